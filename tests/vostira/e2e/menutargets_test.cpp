// Every command of vostira's main window leads somewhere, as the program is put together at
// start-up: each menu item opens a registered window or is one of the main window's own
// commands; every print key a window prints with has a body. What is not built yet stands on
// one list. The toolbar's one button does nothing by design.
#include "vostira/shell/shell_support.h"
#include "support/menuwalk.h"
#include "common/formhelpers.h"
#include "common/print/dispatch.h"
#include "vostira/printing/dispatch.h"
#include "vostira/shell/names.h"
#include "vostira/reports/instalacja.h"
#include "vostira/server/drukprzelewu.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/start.h"
#include "vostira/transfers/kinds.h"
#include "vostira/transfers/okna.h"

// A named namespace: the aliases below must not meet another file's names in a unity batch.
namespace vostiramenu {

namespace window = vostira::window;
namespace printkey = vostira::printkey;

// The main window's own commands (the company commands, the rights editor and the change of user
// on their hidden items, the window arrangement, the help file and the support and about
// windows it shows itself). Nothing is left to build.
const menuwalk::Lists VostiraCommands = {
    .own = {"mnufirmatram", "mnuopen", "mnuclosedb", "mnuochrona", "mnuuser", "mnukoniec", "mnutoolbar", "mnustatus",
            "mnujednookno", "mnuokno", "mnucloseall", "mnuminall", "mnuspis", "mnuinternet", "mnuhotline", "mnuo"},
    .noAction = {},
    .notBuiltYet = {},
};

class VostiraMenuTargets : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        vostira::InstallWindows();
        vostira::InstallTransferWindows();
        vostira::RegisterTransferPrints();
        vostira::InstallReports();
        vostira::RegisterPrzelewSerweraBody();
        main_ = &vostira::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
    }
    void TearDown() override
    {
        forms::DialogScript::reset();
        forms::DialogScript::expectMsgBox(forms::vbYes);   // "Zakończyć pracę?"
        main_->Unload();
        common::print::ResetPrintBodies();
        Vostira::TearDown();
    }
    // Every registered window records its opening instead of showing.
    void record()
    {
        for (const QString &name : vostira::RegisteredWindows())
            vostira::RegisterWindow(name, [this, name] { rec_.opened.insert(name); });
    }
    vostira::frmglowna *main_ = nullptr;
    menuwalk::Recorder rec_;
};

TEST_F(VostiraMenuTargets, EveryMenuItemReachesARegisteredWindow)
{
    record();
    std::map<QString, menuwalk::Reach> reached;
    const std::vector<menuwalk::Command> all = menuwalk::MenuCommands(*main_);
    for (const menuwalk::Command &cmd : all) {
        if (!menuwalk::Listed(VostiraCommands.own, cmd))
            reached[cmd.what] = menuwalk::Run(cmd, rec_);
        menuwalk::Check(cmd, reached[cmd.what], VostiraCommands,
                        [](const QString &key) { return common::print::HasPrintBody(key); });
    }
    EXPECT_EQ(reached["mnuprzelewy(4)"].windows, std::set<QString>{QStringLiteral("frmprzelew")});
    EXPECT_EQ(reached["mnuraporty(3)"].windows, std::set<QString>{window::ReportCriteria(3).toLower()});
    EXPECT_EQ(reached["mnuustawbar(-1)"].windows, std::set<QString>{QStringLiteral("frmustawienia")});
}

TEST_F(VostiraMenuTargets, EveryPrintKeyInUseHasABody)
{
    std::vector<QString> keys = {printkey::dprzelew, printkey::dprzelewZus, printkey::zbiorowka};
    for (int kind = 1; kind <= 6; ++kind)
        keys.insert(keys.end(), {vostira::TransferPrintChoice(kind).key, vostira::GroupPrintChoice(kind).key});
    for (const QString &key : keys)
        EXPECT_TRUE(common::print::HasPrintBody(key)) << key.toStdString();
}

} // namespace vostiramenu
