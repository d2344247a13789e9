#pragma once
// frmglowna: vostira's main window, the multi-document frame. Its menus open every other
// window; it opens, switches and closes companies (company.h does the work), shows the
// company state in its status bar and asks before the program ends. The login and rights
// items exist but stay hidden, so every menu stays enabled and no user is shown.
#include "components/listafirm.h"
#include "platform/forms/bars.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/mdi.h"
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <memory>

namespace common {
class MainWindowHints;
}

namespace vostira {

class frmglowna : public forms::MdiForm {
public:
    static frmglowna &Instance();
    static bool IsLoadedNow();
    frmglowna();
    ~frmglowna() override;

    // Rights areas, in the order of the rights collection.
    static QString RightsAreas();

    bool OpenDb(const QString &NazwaFirmy, const QString &NazwaBazy);
    void CloseDB();
    void LoadFirma();
    void UkryjMenu(bool Jak);
    void mnucloseall_Click();
    void mnuzamknijall_Click();
    void mnuprzelewy_Click(int index);
    void SprLogowanie(const QString &user);
    // "Ochrona": the rights editor of the program's areas. "Zmień użytkownika": every child
    // window closes, then the login; the user's rights apply to the menus. Both items stay hidden.
    void mnuochrona_Click();
    void mnuuser_Click();
    void mnufirmatram_Click(int index);   // 0 "Nowa firma", 1 "Otwórz firmę..."
    void mnuclosedb_Click() { CloseDB(); }
    void mnukoniec_Click();
    void mnuminall_Click();
    // "Internet": the program's page in the user's browser; when none opens it the user is told.
    void mnuinternet_Click();
    void ToggleOption(const QString &menuName);   // "mnustatus", "mnutoolbar", "mnujednookno"

    // Opens a child window or brings it forward; with "Tylko jedno na raz" every child window
    // closes first and the window opens afresh (so it is named by the accessor that loads it).
    void ShowOrActivate(const std::function<forms::Form &()> &form);

    bool CompanyOpen() const;                  // the Okna menu is visible
    // The company list the company items use (tests give one of their own).
    using CompanyListFactory = std::function<std::unique_ptr<components::clsListaFirm>()>;
    void SetCompanyList(CompanyListFactory factory) { companyList_ = std::move(factory); }
    // Where the company list keeps its files (the program folder).
    static QString ProgramFolder();
    // Sets what exiting does once confirmed (tests: nothing); ends the process by default.
    void SetEndProcess(std::function<void()> end) { endProcess_ = std::move(end); }

    forms::StatusBar *StatusBar = nullptr;
    forms::PictureBox *status = nullptr;
    forms::Label *lblmsg = nullptr;
    forms::PictureBox *picmsg = nullptr;
    forms::PictureBox *toolbar = nullptr;
    forms::CommandButton *Command1 = nullptr;
    forms::TextBox *txtpomoc = nullptr;
    forms::Label *lblidea = nullptr;
    forms::CommonDialog *cmdialog = nullptr;
    forms::Timer *zegar = nullptr;

    // ---- hints (shown only while common::HelpBarShown is set, which vostira never does)
    // Asks for a hint below a control of a form; x, when given, is its left edge in twips.
    void ShowHint(forms::Form &form, const forms::Control &control, const QString &text,
                  std::optional<double> x = std::nullopt);
    void HideHint();
    void zegar_Timer();
    const QString &HintFormName() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    void buildMenus();
    void bindCommands();
    void openWindow(const QString &formName, const QString &caption);
    void reloadContractors();
    void saveMainWindow();
    std::unique_ptr<components::clsListaFirm> companyList();

    CompanyListFactory companyList_;
    std::function<void()> endProcess_;
    std::unique_ptr<common::MainWindowHints> hints_;
    bool companyOpened_ = false;
    bool ending_ = false;
};

// The program's page on the Internet, and what "Internet" says when no browser opens it.
QUrl InternetPage();
QString PageNotOpenedText(const QUrl &page);

// Opens a vostira window by its form name (the windows of this program register themselves
// here); a window not registered says that it is not available yet.
void RegisterWindow(const QString &formName, std::function<void()> opener);
bool OpenWindow(const QString &formName, const QString &caption);
// The form names registered, in lower case (the tests of what the menus reach).
QStringList RegisteredWindows();

} // namespace vostira
