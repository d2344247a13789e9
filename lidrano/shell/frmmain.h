#pragma once
// frmMain: lidrano's main window, the multi-document frame with its menus, toolbar and status
// line. It logs rights onto the menus, opens, creates, closes and repairs companies, runs the
// menu commands and manages the child windows.
#include "platform/forms/bars.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/mdi.h"
#include "platform/vb/currency.h"
#include <QList>
#include <QProcess>
#include <QPointer>
#include <QStringList>
#include <array>
#include <map>

namespace lidrano {

class frmMain : public forms::MdiForm {
public:
    static frmMain &Instance();
    static bool IsLoadedNow();
    frmMain();
    ~frmMain() override;

    // The text colours of disabled menu items, on the bar (#E0E0E0) and in the drop-downs
    // (#C0C0FF): readable, and plainly not the black of an enabled item.
    static constexpr const char *DisabledBarText = "#6E6E6E";
    static constexpr const char *DisabledItemText = "#5A5A78";

    // Rights areas of lidrano, in the order the users component returns them.
    static QString RightsAreas();
    static constexpr int AreaCount = 8;

    // ---- public members other windows call
    void SprLogowanie(const QString &User);
    void Menu(bool Jak);
    bool OpenDb(const QString &NazwaFirmy, const QString &NazwaBazy);
    void LoadFirma();
    void mnucloseall_Click();
    void mnuzamknijall_Click();
    // The settings window's "Porządkuj bazę": asks, sets the stored version back to 180 and runs
    // the upgrade again. True when it ran.
    bool PorzadkujBaze();
    long FSyncShell(const QString &strExeName, long intCmdShow);

    // Public variables of the lump-sum computations.
    vb::Currency rOdl_1, rOdl_2, rOdl_3, rOdl_4, rOdl_5, rOdl_6;
    std::int16_t Kwartal = 0;

    // ---- state the commands and tests read
    bool CompanyOpen() const;                       // the Okna bar is visible
    QString CurrentDbPath() const;                  // the open company's file
    static QString OpeningTitle();                  // title of the opening's messages
    const std::array<bool, AreaCount> &Rights() const { return rights_; }
    // The command lines tried for the calculator, in order (the program and one argument).
    void SetCalculatorCommands(const QStringList &commands) { calculatorCommands_ = commands; }
    int RunningPrograms() const;
    void StopPrograms();                            // ends the programs it started (tests)

    // ---- commands (the menu and toolbar handlers)
    void mnufirmatram_Click(int index);
    void mnuopen_Click();
    void mnuclosedb_Click();
    void mnunaprawabazy_Click();
    void mnuuser_Click();
    void mnuochrona_Click();
    void mnukoniec_Click();
    void mnuokno_Click(int index);
    void mnuminall_Click();
    void mnutoolbar_Click();
    void mnustatus_Click();
    void mnujednookno_Click();
    void mnuServer_Click(int index);
    void mnuKalkulator_Click();
    void mnuspis_Click();
    void Toolbar_ButtonClick(int index);
    void ZestawienieMiesieczne(const QString &key, int correctionsIndex);
    void mnuZestawienieRyczaltu_Click();
    void mnuZestawienieRyczaltuKwartal_Click();
    void mnuZestawienieRyczaltuRoczne_Click();

    forms::Toolbar *Toolbar = nullptr;
    forms::ComboBox *lstStart = nullptr;
    forms::PictureBox *status = nullptr;
    forms::Label *lblmsg = nullptr;
    forms::PictureBox *picmsg = nullptr;
    forms::Label *lblRok = nullptr;
    forms::Label *lblidea = nullptr;
    forms::CommonDialog *cmdialog = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Unload(int &cancel) override;

private:
    void buildMenus();
    void buildToolbar();
    void bindCommands();
    void applyMenuStyle();
    void clearStatusLine();   // no company: no year, no status text
    void applyEnabled();
    void CloseDb();
    void showNoCompany();
    bool rerunUpgradeFrom(int version, const QString &question, const QString &title, bool rebuildIndexes = false);
    void closeAllExcept(const QStringList &keep);
    void askDeductions();
    void openWindow(const char *formName, const QString &caption, int arg = 0);
    void entryMenusForCompany();

    bool companyOpen_ = false;
    bool ending_ = false;
    std::array<bool, AreaCount> rights_{};
    QStringList calculatorCommands_;
    std::map<QString, QPointer<QProcess>> programs_;
};

// What "Kalkulator" says when no calculator starts: none of the command lines' programs is
// there, or the one that is there would not start.
QString CalculatorNotFoundText(const QStringList &commands);
QString CalculatorNotStartedText(const QString &program);

} // namespace lidrano
