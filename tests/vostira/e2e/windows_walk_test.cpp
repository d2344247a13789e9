// Every window of vostira, opened through the menus of its main window with a company open, as
// the user opens it, shows its controls whole (support/windowwalk.h): on a 1600 x 1000 screen at
// 100 % and at 125 %. The dialogs the program shows modal take part too.
#include "vostira/shell/shell_support.h"
#include "support/menuwalk.h"
#include "support/windowwalk.h"
#include "common/dialogs.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/splash.h"
#include "components/listafirm.h"
#include "components/uzytkownicy.h"
#include "vostira/printing/dispatch.h"
#include "vostira/reports/instalacja.h"
#include "vostira/server/drukprzelewu.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/start.h"
#include "vostira/transfers/okna.h"

namespace vostirawalk {

// The main window's commands that open no window of their own: the company commands, the
// window arrangement, the web page and the hidden login items.
const std::set<QString> NoWindow = {"mnufirmatram", "mnuopen", "mnuclosedb", "mnukoniec", "mnuochrona", "mnuuser",
                                    "mnutoolbar",   "mnustatus", "mnujednookno", "mnuokno", "mnucloseall", "mnuminall",
                                    "mnuinternet",  "mnuspis"};

class VostiraWalk : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        if (!windowwalk::InWalk())
            GTEST_SKIP() << "walked in a process of its own";
        Vostira::SetUp();
        windowwalk::ExpectWalkScreen();
        vostira::InstallWindows();
        vostira::InstallTransferWindows();
        vostira::RegisterTransferPrints();
        vostira::InstallReports();
        vostira::RegisterPrzelewSerweraBody();
        main_ = &vostira::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
        main_->Show();
        windowwalk::MaximiseMainWindow(*main_);
        ASSERT_TRUE(main_->OpenDb(QString(), path_));
    }
    void TearDown() override
    {
        if (!windowwalk::InWalk())
            return;
        forms::DialogScript::reset();
        forms::DialogScript::expectMsgBox(forms::vbYes);   // "Zakończyć pracę?"
        main_->Unload();
        common::print::ResetPrintBodies();
        Vostira::TearDown();
    }
    vostira::frmglowna *main_ = nullptr;
    components::clsUzytkownicy users_;
};

TEST_F(VostiraWalk, Windows)
{
    // The windows shown modal by the code that needs them, each as its instance.
    const std::vector<std::function<forms::Form &()>> modal = {
        [] () -> forms::Form & { return common::print::frmPrintkopie::Instance(); },
        [] () -> forms::Form & { return common::print::frmDrukPreview::Instance(); },
        [] () -> forms::Form & { return common::frmKryteriaDaty::Instance(); },
        [] () -> forms::Form & { return common::frmSzukaj::Instance(); },
        [] () -> forms::Form & { return components::frmNowaFirma::Instance(); },
        [] () -> forms::Form & { return components::frmWyborFirmy::Instance(); },
        [] () -> forms::Form & { return common::frmstart::Instance(); },
        // The rights window as Ochrona opens it for an administrator: with the program's areas.
        [this] () -> forms::Form & {
            users_.UstawProgram(common::CurrentProgram().productName);
            components::frmUserRights &f = components::frmUserRights::Instance();
            f.Prepare(&users_, vostira::frmglowna::RightsAreas().split(u','), QStringLiteral("Admin"));
            return f;
        },
    };
    windowwalk::WalkEveryWindow(*main_, NoWindow, modal,
                                {"frmprzelew", "frmfirma", "frmKontrahenci", "frmUstawienia", "frmo", "frmhotline"},
                                QStringLiteral("vostira"));
}

TEST(VostiraWindowsWalk, EveryWindowShowsItsControlsWholeOnAFullScreen)
{
    windowwalk::RunWalkOnScreen(QStringLiteral("VostiraWalk.Windows"), 1.0);
}

TEST(VostiraWindowsWalk, EveryWindowShowsItsControlsWholeAt125Percent)
{
    windowwalk::RunWalkOnScreen(QStringLiteral("VostiraWalk.Windows"), 1.25);
}

// The same walk on a real X server with a window manager, as the user sees it.
TEST(VostiraWindowsWalk, EveryWindowShowsItsControlsWholeOnARealDisplay)
{
    windowwalk::RunWalkOnDisplay(QStringLiteral("VostiraWalk.Windows"), 1.0);
}

TEST(VostiraWindowsWalk, EveryWindowShowsItsControlsWholeOnARealDisplayAt125Percent)
{
    windowwalk::RunWalkOnDisplay(QStringLiteral("VostiraWalk.Windows"), 1.25);
}

} // namespace vostirawalk
