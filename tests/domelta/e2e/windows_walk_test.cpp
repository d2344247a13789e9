// Every window of domelta, opened through the menus of its main window with a company open that
// holds a cash document, as the user opens it, shows its controls whole (support/windowwalk.h):
// on a 1600 x 1000 screen at 100 % and at 125 %, the cash report's list of documents included.
// The dialogs the program shows modal take part too.
#include "domelta/shell/shell_support.h"
#include "support/menuwalk.h"
#include "support/windowwalk.h"
#include "common/dialogs.h"
#include "common/login.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/splash.h"
#include "components/listafirm.h"
#include "components/uzytkownicy.h"
#include "domelta/cash/okna.h"
#include "domelta/printing/druk.h"
#include "domelta/shell/frmglowna.h"

namespace domeltawalk {

// The main window's commands that open no window of their own: the company and user commands,
// the window arrangement and the help file. "Ochrona" opens the users component's rights
// editor only for an administrator: the walk opens it with domelta's areas among the modal ones.
const std::set<QString> NoWindow = {"mnufirmatram", "mnuopen",     "mnuclosedb",   "mnukoniec", "mnuochrona",
                                    "mnuuser",      "mnutoolbar",  "mnustatus",    "mnujednookno", "mnuokno",
                                    "mnucloseall",  "mnuminall",   "mnuspis",      "mnuszukaj"};

class DomeltaWalk : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        if (!windowwalk::InWalk())
            GTEST_SKIP() << "walked in a process of its own";
        Domelta::SetUp();
        windowwalk::ExpectWalkScreen();
        domelta::InstallCashWindows();
        domelta::RegisterDomeltaPrintouts();
        main_ = &domelta::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
        main_->Show();
        windowwalk::MaximiseMainWindow(*main_);
        ASSERT_TRUE(main_->OpenDb(QString(), path_));
        // A document of the month, so that the lists show a row with a date and an amount.
        db().Execute(QStringLiteral("INSERT INTO kpkw (RODZAJ, NR_KASY, DATA_DOKUMENTU, WARTOSC, NUMER, NUMER_R, OPERACJA, "
                                    "KLIENT_NAZWA) VALUES ('KP', 1, ?, ?, 1, '01/2024', 'wpłata', 'Hurtownia Spożywcza')"),
                     dao::dbFailOnError, {vb::Variant(vb::Today()), vb::Variant(vb::Currency::fromUnits(123456))});
    }
    void TearDown() override
    {
        if (!windowwalk::InWalk())
            return;
        forms::DialogScript::reset();
        main_->Unload(forms::vbFormCode);
        common::print::ResetPrintBodies();
        Domelta::TearDown();
    }
    domelta::frmglowna *main_ = nullptr;
    components::clsUzytkownicy users_;
};

TEST_F(DomeltaWalk, Windows)
{
    // The windows shown modal by the code that needs them, each as its instance.
    const std::vector<std::function<forms::Form &()>> modal = {
        [] () -> forms::Form & { return common::print::frmPrintkopie::Instance(); },
        [] () -> forms::Form & { return common::print::frmDrukPreview::Instance(); },
        [] () -> forms::Form & { return common::frmKryteriaDaty::Instance(); },
        [] () -> forms::Form & { return common::frmSzukaj::Instance(); },
        [] () -> forms::Form & { return common::frmLogin::Instance(); },
        [] () -> forms::Form & { return components::frmNowaFirma::Instance(); },
        [] () -> forms::Form & { return components::frmWyborFirmy::Instance(); },
        [] () -> forms::Form & { return common::frmstart::Instance(); },
        // The rights window as Ochrona opens it for an administrator: with the program's areas.
        [this] () -> forms::Form & {
            users_.UstawProgram(common::CurrentProgram().productName);
            components::frmUserRights &f = components::frmUserRights::Instance();
            f.Prepare(&users_, domelta::frmglowna::RightsAreas().split(u','), QStringLiteral("Administrator"));
            return f;
        },
    };
    windowwalk::WalkEveryWindow(*main_, NoWindow, modal,
                                {"frmKpKw", "frmRK", "frmprzegladanie", "frmfirma", "frmBilansKasy", "frmo",
                                 "frmUserRights"},
                                QStringLiteral("domelta"));
}

TEST(DomeltaWindowsWalk, EveryWindowShowsItsControlsWholeOnAFullScreen)
{
    windowwalk::RunWalkOnScreen(QStringLiteral("DomeltaWalk.Windows"), 1.0);
}

TEST(DomeltaWindowsWalk, EveryWindowShowsItsControlsWholeAt125Percent)
{
    windowwalk::RunWalkOnScreen(QStringLiteral("DomeltaWalk.Windows"), 1.25);
}

// The same walk on a real X server with a window manager, as the user sees it.
TEST(DomeltaWindowsWalk, EveryWindowShowsItsControlsWholeOnARealDisplay)
{
    windowwalk::RunWalkOnDisplay(QStringLiteral("DomeltaWalk.Windows"), 1.0);
}

TEST(DomeltaWindowsWalk, EveryWindowShowsItsControlsWholeOnARealDisplayAt125Percent)
{
    windowwalk::RunWalkOnDisplay(QStringLiteral("DomeltaWalk.Windows"), 1.25);
}

} // namespace domeltawalk
