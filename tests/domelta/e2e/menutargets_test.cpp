// Every command of domelta's main window leads somewhere, as the program is put together at
// start-up: each menu item opens a registered window or is one of the main window's own
// commands; every window name the windows open by is registered and every print key they print
// with has a body. What is not built yet stands on one list. The toolbar's one button does
// nothing by design.
#include "domelta/shell/shell_support.h"
#include "support/menuwalk.h"
#include "common/print/dispatch.h"
#include "domelta/shell/names.h"
#include "domelta/cash/okna.h"
#include "domelta/printing/druk.h"
#include "domelta/shell/frmglowna.h"

// A named namespace: the aliases below must not meet another file's names in a unity batch.
namespace domeltamenu {

namespace window = domelta::window;

// The main window's own commands (the company and user commands, the windows it shows itself:
// company data, import, cash report, settings, cash balance, contractors, dictionaries, about;
// the window arrangement and the help file), the hidden support item that has no action, and
// what is not built yet: the cash report as a registered window, which the browse window names
// only when no opener of its reports is installed.
const menuwalk::Lists DomeltaCommands = {
    .own = {"mnufirmatram", "mnuopen", "mnuImportWin", "mnuclosedb", "mnuochrona", "mnuuser", "mnukoniec",
            "mnufirmadane", "mnurapkas", "mnuustaw", "mnuBilansKasy", "mnukontrahenci", "mnusl", "mnutoolbar",
            "mnustatus", "mnujednookno", "mnuokno", "mnucloseall", "mnuminall", "mnuspis", "mnuszukaj", "mnuo"},
    .noAction = {"mnuhotline"},
    .notBuiltYet = {window::frmRK},
};

class DomeltaMenuTargets : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        Domelta::SetUp();
        domelta::InstallCashWindows();
        domelta::RegisterDomeltaPrintouts();
        main_ = &domelta::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
    }
    void TearDown() override
    {
        forms::DialogScript::reset();
        main_->Unload(forms::vbFormCode);
        common::print::ResetPrintBodies();
        Domelta::TearDown();
    }
    domelta::frmglowna *main_ = nullptr;
    menuwalk::Recorder rec_;
};

TEST_F(DomeltaMenuTargets, EveryMenuItemReachesARegisteredWindow)
{
    // Every registered window records its opening instead of showing.
    for (const QString &name : domelta::RegisteredWindows())
        domelta::RegisterWindow(name, [this, name] { rec_.opened.insert(name); });
    std::map<QString, menuwalk::Reach> reached;
    for (const menuwalk::Command &cmd : menuwalk::MenuCommands(*main_)) {
        if (!menuwalk::Listed(DomeltaCommands.own, cmd))
            reached[cmd.what] = menuwalk::Run(cmd, rec_);
        menuwalk::Check(cmd, reached[cmd.what], DomeltaCommands,
                        [](const QString &key) { return common::print::HasPrintBody(key); });
    }
    EXPECT_EQ(reached["mnudok(1)"].windows, std::set<QString>{QStringLiteral("frmkpkw")});
    EXPECT_EQ(reached["mnuraporty(10)"].windows, std::set<QString>{window::ReportCriteria(10).toLower()});
}

TEST_F(DomeltaMenuTargets, EveryWindowNameAndPrintKeyInUseIsRegistered)
{
    const QStringList registered = domelta::RegisteredWindows();
    for (const char *name : {window::frmKpKw, window::frmprzegladanie, window::frmKontrahenci, window::frmRK})
        EXPECT_EQ(registered.contains(QString::fromLatin1(name).toLower()), !DomeltaCommands.notBuiltYet.count(name)) << name;
    for (const QString &key : {domelta::KluczKpKw, domelta::KluczRaportKasowy})
        EXPECT_TRUE(common::print::HasPrintBody(key)) << key.toStdString();
}

} // namespace domeltamenu
