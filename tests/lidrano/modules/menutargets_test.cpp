// Every command of the main window leads somewhere, as the program is put together at start-up:
// each menu item and toolbar button opens a registered window or prints a key that has a body,
// or is one of the main window's own commands or an item that has no action; every window name
// the program opens by and every print key a window prints with reaches a registration. What is
// not built yet stands on one list.
#include "lidrano/analysis/analizadruk.h"
#include "lidrano/shell/names.h"
#include "lidrano/declarations/drukdeklaracji.h"
#include "lidrano/registers/registergrid.h"
#include "lidrano/shell/start.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "modules_support.h"
#include "support/menuwalk.h"
#include <map>
#include <set>

// A named namespace: the aliases below must not meet another file's names in a unity batch.
namespace menutargets {

using namespace modtest;
using lidrano::frmMain;
namespace window = lidrano::window;
namespace printkey = lidrano::printkey;

// The main window's commands: its own (the company and user commands, the repair, the sibling
// programs, the calculator, the window arrangement, the help file and the company choice of
// the toolbar), which open no window of the registry and print nothing; the items without an
// action by design (the thirteen "Sprawozdania VAT" entries, the hidden quick tax, paid VAT,
// tips, payroll and manual items, and the "Deklaracje" button, which runs the Deklaracje bar's
// empty click); and the one list of what is not built yet, meant to shrink to nothing.
const menuwalk::Lists Commands = {
    .own = {"mnufirmatram", "mnuopen", "mnuclosedb", "mnuochrona", "mnuuser", "mnukoniec", "mnunaprawabazy",
            "mnuServer", "mnuKalkulator", "mnutoolbar", "mnustatus", "mnujednookno", "mnuokno", "mnucloseall",
            "mnuminall", "mnuspis", "button 2", "button 13"},
    .noAction = {"mnuSprawozdania", "mnuszybkipodatek", "mnuzaplaconyvat", "mnuporady", "mnuplace", "mnuinstrukcja",
                 "button 10"},
    .notBuiltYet = {},
};

// Every window name the menus, the toolbar and the windows open by.
const char *const OpenedWindows[] = {
    window::frmFirmaDane, window::frmWspolnicy, window::frmRodzajFirmy, window::frmStale, window::FrmNarzedzia,
    window::frmUstawienia, window::FrmWydrukiMiesieczne, window::frmo, window::frmhotline,
    window::frmksiegawpis, window::frmksiegaprzegladanie, window::frmczynnosciprzegladanie,
    window::FrmWartosciPoczatkowe, window::FrmRemanent, window::frmDW, window::frmryczalt,
    window::frmryczaltprzegladanie, window::frmKontrahenci, window::frmrodzaj, window::frmobroty,
    window::FrmEwidSprzWpis, window::FrmEwidZakWpis, window::frmEwidPrzegladanie, window::frmbrwpis,
    window::frmbrrozlicz, window::frmimport_m, window::frmimportKPIRDos, window::FrmImportMagDos,
    window::frmImportKPiRWin, window::frmImportzKadr, window::frmEksport, window::frmDeklaracje,
    window::frmdeklaracjapit5, window::frmdeklaracjapit5L, window::frm_JPK, window::mnuJPK, window::mnuJPK3,
    window::frmAmorWpis, window::frmAmorPrzeg, window::frmMiniPlace, window::frmAnaliza,
    window::frmraport_kryteria, window::frmKMEwid, window::frmKMryczalt, window::frmKMUstawienia,
    window::frmDelegacje,
};

// Every print key a window prints with (the register browse window's keys come from its kinds).
const char *const PrintedKeys[] = {
    printkey::ksiega, printkey::zestawienieobrotow, printkey::kontrahenci, printkey::dw, printkey::dw1,
    printkey::dw2, printkey::dw3, printkey::dw4, printkey::zestawienieTowaryhandlowe,
    printkey::zestawieniesprzedazyBR, printkey::zestawienieVAT, printkey::zestawienieakcyzy,
    printkey::zestawieniezakupow, printkey::BR_rozlicz, printkey::ewidrycz, printkey::zestawienieRYCZALTU,
    printkey::zestawienieRYCZALTUkwartal, printkey::zestawienieRYCZALTUroczne, printkey::amor_raport,
    printkey::amor_OT, printkey::amor_kasacja, printkey::amor_przeszac, printkey::vat7_2003, printkey::vat7_2021,
    printkey::Vat_UE_2003, printkey::pit5_2004, printkey::pit5L_2004, printkey::siatka, printkey::ustawienia,
    printkey::KM_ewidencja, printkey::KM_koszty, printkey::KM_rozliczenie, printkey::KM_ryczalt,
    printkey::DEL_polecenie, lidrano::AnalizaKlucz,
};

class MenuTargets : public Installed<::testing::Test> {
protected:
    void SetUp() override
    {
        lidrano::ResetProgramState();
        companytest::ClearProgramSettings();
        Installed::SetUp();
        // What the start-up registers besides the modules.
        lidrano::RegisterFoundationWindows();
        lidrano::RegisterCompanyWindows();
        lidrano::InstallPrint();
        common::InitProgramFolders();
    }
    void TearDown() override
    {
        forms::Dialogs::setPrinterDialog({});
        Installed::TearDown();
        lidrano::ResetProgramState();
    }

    // A print key reaches a body of its own or one of the declarations' dispatcher.
    static bool printable(const QString &key)
    {
        return common::print::HasPrintBody(key) || lidrano::declarations::DeclarationKeys().contains(key);
    }

    // Every registered window records its opening instead of showing, every print records its
    // key, and the month dialog answers OK.
    void record()
    {
        for (const QString &name : lidrano::RegisteredWindows())
            lidrano::RegisterWindow(name, [this, name](int) { rec_.opened.insert(name); });
        lidrano::SetPrintEntry([this](const QString &key, vb::Variant &, int) {
            rec_.printed.insert(key);
            return true;
        });
        lidrano::SetMonthDialog([] { return true; });
        common::SetEntryForms({});   // nothing loaded to hide before an entry window opens
    }

    // The launchers ask for a quarter and the lump-sum deductions.
    menuwalk::Reach run(const menuwalk::Command &cmd)
    {
        return menuwalk::Run(cmd, rec_, [] {
            for (int i = 0; i < 7; ++i)
                forms::DialogScript::expectInputBox(QStringLiteral("1"));
        });
    }

    // The menu items and the toolbar's buttons (not its separators).
    static std::vector<menuwalk::Command> commands(frmMain &m)
    {
        std::vector<menuwalk::Command> out = menuwalk::MenuCommands(m);
        for (int i = 1; i <= m.Toolbar->ButtonCount(); ++i) {
            forms::ToolButton &b = m.Toolbar->Buttons(i);
            if (b.Style() != forms::ToolButton::tbrSeparator && b.Style() != forms::ToolButton::tbrPlaceholder)
                out.push_back({QStringLiteral("button %1").arg(i), {}, [&m, &b] { m.Toolbar->onButtonClick(b); }});
        }
        return out;
    }

    menuwalk::Recorder rec_;
};

TEST_F(MenuTargets, EveryMenuItemAndToolbarButtonReachesARegisteredWindowOrPrintBody)
{
    frmMain &m = frmMain::Instance();
    m.Show();
    record();
    lidrano::Books().IsVatPayer = true;

    // The entry and browse items open the ledger's windows or the lump-sum record's.
    const std::vector<menuwalk::Command> all = commands(m);
    std::map<QString, menuwalk::Reach> reached;
    for (const bool ksiega : {true, false}) {
        lidrano::Books().KeepsKsiega = ksiega;
        for (const menuwalk::Command &cmd : all)
            if (!menuwalk::Listed(Commands.own, cmd))
                reached[cmd.what].add(run(cmd));
    }
    for (const menuwalk::Command &cmd : all)
        menuwalk::Check(cmd, reached[cmd.what], Commands, printable);

    EXPECT_EQ(reached["mnudanefirmy(-1)"].windows, std::set<QString>{QStringLiteral("frmfirmadane")});
    EXPECT_EQ(reached["mnuwpissprzedaz(-1)"].windows,
              (std::set<QString>{QStringLiteral("frmksiegawpis"), QStringLiteral("frmryczalt")}));
    EXPECT_EQ(reached["mnuZestawienieRyczaltuKwartal(-1)"].keys, std::set<QString>{printkey::zestawienieRYCZALTUkwartal});
    EXPECT_EQ(reached["button 7"].windows, std::set<QString>{QStringLiteral("frmewidsprzwpis")});
}

TEST_F(MenuTargets, EveryWindowNameAndPrintKeyInUseIsRegistered)
{
    for (const char *name : OpenedWindows)
        EXPECT_TRUE(Commands.notBuiltYet.count(QString::fromLatin1(name)) || lidrano::IsWindowRegistered(QString::fromLatin1(name))) << name;
    std::vector<QString> keys(std::begin(PrintedKeys), std::end(PrintedKeys));
    for (const lidrano::RegisterKind &kind : lidrano::RegisterKinds())
        for (const char *key : {kind.printKey, kind.equipmentPrintKey, kind.excisePrintKey})
            if (key)
                keys.push_back(QString::fromLatin1(key));
    for (const QString &key : keys)
        EXPECT_TRUE(Commands.notBuiltYet.count(key) || printable(key)) << key.toStdString();
}

TEST_F(MenuTargets, AMenuItemOfAWindowNobodyRegistersIsFound)
{
    frmMain &m = frmMain::Instance();
    lidrano::UnregisterWindow(QString::fromLatin1(window::frmKMEwid));
    record();
    const menuwalk::Reach r = run({QStringLiteral("mnukmewid(-1)"), QStringLiteral("mnukmewid"),
                                   [&m] { m.menu(QStringLiteral("mnukmewid"))->onClick(); }});
    EXPECT_TRUE(r.windows.empty());
    EXPECT_EQ(r.unavailable, std::set<QString>{lidrano::NotAvailableText(QStringLiteral("Ewidencja wyjazdów"))});
}

} // namespace menutargets
