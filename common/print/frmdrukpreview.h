#pragma once
// frmDrukPreview ("Podgląd wydruku"): the print preview, a child window of the main window. It
// shows the session's preview pages one at a time at their real size, pages through them with
// "<" and ">", scrolls over the page, grows to the main window's size with "+", and prints the
// print-out on the printer with "&Drukuj" in the copies of its own box. Paging only shows pages
// already drawn: it never runs the print body again.
#include "platform/forms/form.h"

class QScrollBar;

namespace common::print {

class frmDrukPreview : public forms::Form {
public:
    static frmDrukPreview &Instance() { return forms::instance<frmDrukPreview>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmDrukPreview>(); }
    frmDrukPreview();

    // Lays out the scroll bars and "+" and sets the scroll ranges for the page shown.
    void Form_Resize() override;
    // The label and the page after the pages changed (the print entry calls it after a pass).
    void ShowPages();

    void cmdmove_Click(int index);   // 0 "<", 1 ">"
    void cmdmax_Click();
    void cmddrukuj_Click();
    void Scrolled();                 // either bar changed: the page follows

    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmddrukuj = nullptr;
    forms::Label *Label1 = nullptr;
    forms::ControlArray<forms::CommandButton> cmdmove;
    forms::Label *txtnumerstrony = nullptr;
    forms::Label *Label2 = nullptr;
    forms::TextBox *txtkopie = nullptr;
    forms::CommandButton *cmdmax = nullptr;
    QScrollBar *suwakpionowy = nullptr;
    QScrollBar *suwakpoziomy = nullptr;

    // Where the page's top-left corner stands in the window, twips: (-horizontal value,
    // 660 - vertical value).
    double PageLeft() const;
    double PageTop() const;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    class PageArea;
    PageArea *area_ = nullptr;
};

// The print entry's use of the window: after a preview pass that drew pages it is made (or
// brought back) in the normal state with the copies in its box, showing the first page; the
// refresh shows the pages again in a window that is open.
void ShowPreviewWindow(int copies);
void RefreshPreviewWindow();

} // namespace common::print
