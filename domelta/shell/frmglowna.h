#pragma once
// frmglowna: domelta's main window, the multi-document frame. Its menus open every other
// window; it opens and closes companies (company.h does the work), shows the company menus
// while one is open, applies the logged-in user's rights to them and asks before the program
// ends. The cash desk's windows register themselves (RegisterWindow); a menu item whose window
// is not registered says that it is not available yet.
#include "components/listafirm.h"
#include "platform/forms/bars.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/mdi.h"
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace common {
class MainWindowHints;
}

namespace domelta {

class frmglowna : public forms::MdiForm {
public:
    static frmglowna &Instance();
    static bool IsLoadedNow();
    frmglowna();
    ~frmglowna() override;

    // Rights areas, in the order of the rights collection.
    static QString RightsAreas();
    // The company menus' enabled state for a rights collection: one item allows all, none
    // allows none; items 2 to 6 govern "Dane firmy", Dokumenty, Operacje, Raporty, Słowniki.
    static QList<bool> MenuRights(QList<bool> rights);

    bool OpenDb(const QString &NazwaFirmy, const QString &NazwaBazy);
    void CloseDB();
    void LoadFirma();
    void UkryjMenu(bool hide);
    void mnucloseall_Click();
    void SprLogowanie(const QString &user);
    void mnufirmatram_Click(int index);   // 0 "Nowa firma", 1 "Otwórz firmę..."
    void mnuclosedb_Click();
    void mnuuser_Click();
    void mnuochrona_Click();
    void mnuminall_Click();
    void ToggleOption(const QString &menuName);   // "mnustatus", "mnutoolbar", "mnujednookno"
    void ShowOrActivate(const std::function<forms::Form &()> &form);

    // ---- mouse-over hints (shown only while common::HelpBarShown is set)
    // Asks for a hint below a control of a form; x, when given, is its left edge in twips.
    void ShowHint(forms::Form &form, const forms::Control &control, const QString &text,
                  std::optional<double> x = std::nullopt);
    void HideHint();
    void zegar_Timer();
    const QString &HintFormName() const;

    bool CompanyOpen() const;   // the Okna menu is visible
    using CompanyListFactory = std::function<std::unique_ptr<components::clsListaFirm>()>;
    void SetCompanyList(CompanyListFactory factory) { companyList_ = std::move(factory); }
    static QString ProgramFolder();
    // What exiting does once confirmed (tests: nothing); ends the event loop by default.
    void SetEndProcess(std::function<void()> end) { endProcess_ = std::move(end); }

    forms::StatusBar *StatusBar = nullptr;
    forms::PictureBox *toolbar = nullptr;
    forms::CommandButton *Command1 = nullptr;
    forms::TextBox *txtpomoc = nullptr;
    forms::CommonDialog *CmDialog = nullptr;
    forms::Timer *zegar = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    void bindCommands();
    void saveMainWindow();
    std::unique_ptr<components::clsListaFirm> companyList();

    std::unique_ptr<common::MainWindowHints> hints_;
    CompanyListFactory companyList_;
    std::function<void()> endProcess_;
    bool companyOpened_ = false;
    bool ending_ = false;
};

// Opens a window of the cash desk by its form name (those windows register themselves here); a
// window not registered says that it is not available yet, naming the caption.
void RegisterWindow(const QString &formName, std::function<void()> opener);
bool OpenWindow(const QString &formName, const QString &caption);
// The form names registered, in lower case (the tests of what the menus reach).
QStringList RegisteredWindows();

// domelta's status text: panel 1 of the main window's status bar shows the text followed by
// "..." while the bar is visible (an empty text changes nothing); there is no progress bar. The
// text stays until the next one replaces it.
void ShowStatusProgress(const QString &text);

} // namespace domelta
