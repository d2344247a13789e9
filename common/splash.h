#pragma once
// The face of the program: the splash window shown while the program starts and opens its
// first company, and the empty picture panel the main window may place in the bottom-right
// corner of its client area. The look differs a little between the three programs (ProgramLook).
#include "platform/forms/form.h"

namespace common {

// What differs between the programs' splash, about, support and picture windows.
struct ProgramLook {
    QString name;              // "Lidrano"
    QString description;       // what the program is, as the about and support windows say it
    QString windowsText;       // "dla Windows 7 / 8 / 10 / 11"
    QString windowsLabel;      // the label's name: "lblbit", "Label6"
    QString year;              // "2023"
    long splashColor;          // the background button of the splash
    double splashWidth, splashHeight;
    double aboutWidth, aboutHeight;
    long aboutColor;           // the about box's colour once loaded
    QString aboutCaption;      // "Lidrano "
    bool hasSupportWindow;
    double supportHeight;
    QString supportNoteSecond; // the second sentence of the support window's note
    long panelColor;           // the picture panel: the main window's background colour
};
const ProgramLook &CurrentLook();

// "major.minor.revision" of the running program (the application's version).
QString ProgramVersion();

// ---- frmstart: the splash window, borderless and above every other window
class frmstart : public forms::Form {
public:
    static frmstart &Instance() { return forms::instance<frmstart>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmstart>(); }
    frmstart();

    forms::CommandButton *cmd = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::Label *Label3 = nullptr;
    forms::Label *lblwersja = nullptr;
    forms::Label *lblbit = nullptr;
    forms::Label *Label7 = nullptr;
    forms::Label *Label8 = nullptr;

protected:
    void Form_Load() override;
};

// ---- frmglowna_img: the empty picture panel of the main window
class frmglowna_img : public forms::Form {
public:
    static frmglowna_img &Instance() { return forms::instance<frmglowna_img>(); }
    frmglowna_img();

    // Into the bottom-right corner of the main window's client area.
    void PlaceInCorner();
    // The client area was smaller than the panel when it was last placed.
    bool Cramped() const { return cramped_; }

    forms::PictureBox *obrazek_nowy = nullptr;

protected:
    void Form_Load() override;

private:
    bool cramped_ = false;
};

} // namespace common
