// Every window of the program, opened offscreen with an open company in a main window of the
// smallest size the program is made for: the text of each label, button, check box, option
// button and frame fits its control in the program's font, every control lies whole inside its
// window and clear of the others, and every child window inside the main window
// (support/windowwalk.h).
//
// Windows opened through the main window's registry (okna.h) take part as soon as they are
// registered; the dialogs that other code shows modal are listed in ModalWindows below.
#include "common/about.h"
#include "common/dialogs.h"
#include "common/formhelpers.h"
#include "common/login.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/splash.h"
#include "components/listafirm.h"
#include "components/uzytkownicy.h"
#include "support/company.h"
#include "lidrano/modules/modules.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/okna.h"
#include "lidrano/shell/start.h"
#include "lidrano/shell/wspolnicy.h"
#include "lidrano/registers/sprzedazokna.h"
#include "lidrano/registers/zakupokna.h"
#include "support/windowwalk.h"
#include <QApplication>
#include <QDir>
#include <map>

namespace {

using Opener = std::function<forms::Form &()>;

// Windows shown modal by the code that needs them, each as its instance (loaded, not shown).
const std::vector<std::pair<const char *, Opener>> &ModalWindows()
{
    static const std::vector<std::pair<const char *, Opener>> list = {
        {"frmLogin", [] () -> forms::Form & { return common::frmLogin::Instance(); }},
        {"frmUserRights", [] () -> forms::Form & { return components::frmUserRights::Instance(); }},
        {"frmNowaFirma", [] () -> forms::Form & { return components::frmNowaFirma::Instance(); }},
        {"frmWyborFirmy", [] () -> forms::Form & { return components::frmWyborFirmy::Instance(); }},
        {"frmKryteriaDaty", [] () -> forms::Form & { return common::frmKryteriaDaty::Instance(); }},
        {"frmSzukaj", [] () -> forms::Form & { return common::frmSzukaj::Instance(); }},
        {"frmlistawspolnikow", [] () -> forms::Form & { return lidrano::frmlistawspolnikow::Instance(); }},
        {"frmstart", [] () -> forms::Form & { return common::frmstart::Instance(); }},
        {"frmPrintkopie", [] () -> forms::Form & { return common::print::frmPrintkopie::Instance(); }},
        {"frmDrukPreview", [] () -> forms::Form & { return common::print::frmDrukPreview::Instance(); }},
    };
    return list;
}

class WindowsFit : public companytest::Company {
protected:
    void SetUp() override
    {
        if (!windowwalk::InWalk())
            GTEST_SKIP() << "walked in a process of its own (EveryWindowShowsItsControlsWhole...)";
        Company::SetUp();
        windowwalk::ExpectWalkScreen();
        lidrano::ResetShellRegistry();
        (void)lidrano::MainWindowHooks();   // registers every window the program has
        lidrano::InstallModules();
        // The main window opens the company itself, in the frame the windows open in.
        if (common::CompanyDb.IsOpen())
            common::CompanyDb.Close();
        lidrano::frmMain &m = lidrano::frmMain::Instance();
        common::SetMainWindow(&m);   // as the start-up makes it the windows' frame
        m.Show();
        windowwalk::MaximiseMainWindow(m);
        ASSERT_TRUE(m.OpenDb(QString(), path_));
    }
    void TearDown() override
    {
        if (!windowwalk::InWalk())
            return;
        if (lidrano::frmMain::IsLoadedNow())
            lidrano::frmMain::Instance().Unload(forms::vbFormCode);
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        Company::TearDown();
    }

    static void expectLoadedFormsFit(QStringList &checked) { windowwalk::ExpectLoadedWindowsWhole(checked, QStringLiteral("lidrano")); }
};

TEST_F(WindowsFit, Walk)
{
    QStringList checked;
    const QStringList registered = lidrano::RegisteredWindows();
    ASSERT_FALSE(registered.isEmpty());
    // Windows that say something when they open on a new company: the activities window finds
    // no table of activities in it; the PIT-5 asks whether to subtract the tax-reducing amount.
    const std::map<QString, int> speaking = {{QStringLiteral("frmczynnosciprzegladanie"), forms::vbOK},
                                             {QStringLiteral("frmdeklaracjapit5"), forms::vbNo}};
    // Menu commands that first ask in a modal dialog (cancelled here): the dialog takes part.
    const std::map<QString, QString> asking = {{QStringLiteral("mnujpk3"), QStringLiteral("frmJPKmiesiac")},
                                               {QStringLiteral("mnujpk"), QStringLiteral("frmRaportMiesiac")}};
    // Windows that open their file dialog as they load (cancelled here).
    const QStringList choosingFile = {QStringLiteral("frmimportzkadr")};
    for (const QString &name : registered) {
        SCOPED_TRACE(name.toStdString());
        if (choosingFile.contains(name))
            forms::DialogScript::expectOpenFile(QString());
        if (const auto it = speaking.find(name); it != speaking.end())
            forms::DialogScript::expectMsgBox(it->second);
        if (const auto it = asking.find(name); it != asking.end())
            forms::DialogScript::expectForm(it->second, [](forms::Form &f) { f.Hide(); });
        lidrano::OpenWindow(name, name);
        QCoreApplication::processEvents();
        expectLoadedFormsFit(checked);
    }
    for (const auto &[name, open] : ModalWindows()) {
        SCOPED_TRACE(name);
        forms::Form &f = open();
        EXPECT_EQ(f.Name(), QString::fromLatin1(name));
        if (!checked.contains(f.Name())) {
            checked << f.Name();
            windowwalk::ExpectModalWindowWhole(f, QStringLiteral("lidrano"));
        }
        expectLoadedFormsFit(checked);
    }
    for (const QString &name : registered) {
        const QString form = asking.count(name) ? asking.at(name) : name;
        EXPECT_TRUE(checked.contains(form, Qt::CaseInsensitive)) << form.toStdString() << " did not load";
    }
}

TEST(WindowsWalk, EveryWindowShowsItsControlsWholeOnAFullScreen) { windowwalk::RunWalkOnScreen(QStringLiteral("WindowsFit.Walk"), 1.0); }

TEST(WindowsWalk, EveryWindowShowsItsControlsWholeAt125Percent) { windowwalk::RunWalkOnScreen(QStringLiteral("WindowsFit.Walk"), 1.25); }

// The same walk on a real X server with a window manager, as the user sees it.
TEST(WindowsWalk, EveryWindowShowsItsControlsWholeOnARealDisplay) { windowwalk::RunWalkOnDisplay(QStringLiteral("WindowsFit.Walk"), 1.0); }

TEST(WindowsWalk, EveryWindowShowsItsControlsWholeOnARealDisplayAt125Percent)
{
    windowwalk::RunWalkOnDisplay(QStringLiteral("WindowsFit.Walk"), 1.25);
}

} // namespace
