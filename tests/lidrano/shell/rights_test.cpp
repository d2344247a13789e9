// Rights on the windows: a user with one right reaches through the menus, the toolbar and their
// keys only the windows of that right, whichever command stands where.
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/startup.h"
#include "components/uzytkownicy.h"
#include "support/company.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/modules/modules.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/okna.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include <QFile>
#include <gtest/gtest.h>
#include <set>

using forms::DialogScript;
using lidrano::frmMain;

namespace {

// The menu commands that open no window: the company and user commands, the print launchers,
// the window arrangement, the calculator and the help file.
const std::set<QString> NotWindows = {
    "mnufirmatram", "mnuopen", "mnuclosedb", "mnuochrona", "mnuuser", "mnukoniec", "mnunaprawabazy", "amraporty",
    "mnuServer", "mnuZestawienieVat", "mnuZestawienieZakupow", "mnuZestawienieTowaryHandlowe",
    "mnuZestawienieSprzedazyBR", "mnuZestawienieAkcyzy", "mnuZestawienieObrotow", "mnuZestawienieRyczaltu",
    "mnuZestawienieRyczaltuKwartal", "mnuZestawienieRyczaltuRoczne", "mnuKalkulator", "mnutoolbar", "mnustatus",
    "mnujednookno", "mnuokno", "mnucloseall", "mnuminall", "mnuspis",
};

class Rights : public companytest::ProgramStart {
protected:
    void SetUp() override
    {
        ProgramStart::SetUp();
        DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        common::ReleaseInstanceLock();
        QFile::remove(common::InstanceLockPath());
        lidrano::ResetShellRegistry();
        lidrano::InstallModules();
        common::InitProgramFolders();
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Lidrano2"));
    }
    void TearDown() override
    {
        if (frmMain::IsLoadedNow()) {
            frmMain::Instance().StopPrograms();
            DialogScript::reset();
            frmMain::Instance().Unload(forms::vbFormCode);
        }
        common::ReleaseInstanceLock();
        DialogScript::reset();
        lidrano::ResetShellRegistry();
    }

    // Every window a command can open records its opening instead of showing.
    void recordOpenings()
    {
        QStringList names = lidrano::RegisteredWindows();
        for (int area = 1; area <= frmMain::AreaCount; ++area)
            names << lidrano::WindowsOfArea(area);
        for (const QString &name : names)
            lidrano::RegisterWindow(name, [this, form = name.toLower()](int) { opened_.insert(form); });
        // No entry window is loaded to be hidden before another opens.
        common::SetEntryForms({});
    }

    // Runs every window command of the menus (disabled ones too, as a key or a stale menu would)
    // and every toolbar button; the windows that opened, and each refusal checked on the way.
    std::set<QString> walk(frmMain &m)
    {
        std::set<QString> reached;
        const auto run = [&](const QString &what, const std::function<void()> &command) {
            SCOPED_TRACE(what.toStdString());
            DialogScript::reset();
            DialogScript::expectMsgBox(forms::vbOK);
            opened_.clear();
            command();
            if (!DialogScript::shown().empty()) {
                const QString prompt = DialogScript::last().prompt;
                EXPECT_TRUE(opened_.empty()) << what.toStdString();
                if (prompt.endsWith(QStringLiteral("nie jest jeszcze dostępna w tej wersji programu.")))
                    opened_.insert(prompt);   // a window no area governs, of a part not built yet
                else
                    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Nie masz uprawnień do funkcji")))
                        << what.toStdString() << ": " << prompt.toStdString();
            }
            reached.insert(opened_.begin(), opened_.end());
        };
        for (forms::Control *c : m.Controls()) {
            auto *item = dynamic_cast<forms::Menu *>(c);
            if (!item || item->submenu() || item->Caption() == QLatin1String("-") || NotWindows.count(item->Name()))
                continue;
            const QString what = item->Name() + QLatin1Char('(') + QString::number(item->Index()) + QLatin1Char(')');
            run(what, [&] {
                if (item->Index() >= 0)
                    m.arrayData(item->Name())->events.onClick(item->Index());
                else
                    item->onClick();
            });
        }
        for (int button = 1; button <= 14; ++button)
            if (button != 2 && button != 13)   // the company choice and the help file
                run(QStringLiteral("button %1").arg(button), [&] { m.Toolbar_ButtonClick(button); });
        return reached;
    }

    static std::string text(const std::set<QString> &windows)
    {
        return QStringList(windows.begin(), windows.end()).join(QStringLiteral(", ")).toStdString();
    }

    std::set<QString> opened_;
};

TEST_F(Rights, AUserWithOneRightOpensOnlyTheWindowsOfThatRight)
{
    frmMain &m = frmMain::Instance();
    m.Show();
    lidrano::Books().IsVatPayer = true;
    lidrano::Books().KeepsKsiega = true;
    recordOpenings();

    components::clsUzytkownicy users;
    users.UstawProgram(QStringLiteral("Lidrano"));
    const QStringList areas = frmMain::RightsAreas().split(u',');
    ASSERT_EQ(areas.size(), frmMain::AreaCount);
    users.SaveRight(QStringLiteral("Szef"), QStringLiteral("Admin"), true);   // one item: every area
    m.SprLogowanie(QStringLiteral("Szef"));
    const std::set<QString> all = walk(m);
    for (const char *w : {"frm_jpk", "frmwspolnicy", "frmfirmadane", "frmewidsprzwpis", "frmkontrahenci", "frmustawienia"})
        EXPECT_TRUE(all.count(QString::fromLatin1(w))) << w;

    for (int right = 1; right <= frmMain::AreaCount; ++right) {
        const QString user = QStringLiteral("Jeden%1").arg(right);
        SCOPED_TRACE(areas[right - 1].toStdString());
        for (int area = 1; area <= frmMain::AreaCount; ++area)
            users.SaveRight(user, areas[area - 1], area == right);
        m.SprLogowanie(user);
        // The administrator may do everything.
        std::set<QString> expected;
        for (const QString &w : all)
            if (const int area = lidrano::WindowRightsArea(w); right == 1 || area == 0 || area == right)
                expected.insert(w);
        EXPECT_EQ(text(walk(m)), text(expected));
    }
}

TEST_F(Rights, JpkUnderReportsAndOwnersUnderCompanyFollowTheirRights)
{
    struct Case {
        const char *menu;
        const char *form;
        const char *right;
    } cases[] = {
        {"mnuJPK_v7m", "frm_JPK", "Deklaracje"},
        {"mnuJPK_v7k", "frm_JPK", "Deklaracje"},
        {"mnuwspolnicy", "frmWspolnicy", "Dane firmy"},
    };
    frmMain &m = frmMain::Instance();
    m.Show();
    recordOpenings();
    components::clsUzytkownicy users;
    users.UstawProgram(QStringLiteral("Lidrano"));
    const QStringList areas = frmMain::RightsAreas().split(u',');
    for (const QString &a : areas)
        users.SaveRight(QStringLiteral("Raporty"), a, a == QLatin1String("Raporty"));
    m.SprLogowanie(QStringLiteral("Raporty"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_FALSE(m.menu(QString::fromLatin1(c.menu))->Enabled());
        DialogScript::reset();
        DialogScript::expectMsgBox(forms::vbOK);
        opened_.clear();
        m.menu(QString::fromLatin1(c.menu))->onClick();
        EXPECT_TRUE(opened_.empty());
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        EXPECT_TRUE(DialogScript::last().prompt.contains(QString::fromUtf8(c.right))) << DialogScript::last().prompt.toStdString();
    }
    // A window opened for an open window of the user's right: the contractors of the analysis.
    opened_.clear();
    DialogScript::reset();
    EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmKontrahenci"), QStringLiteral("Kontrahenci"), 0, QStringLiteral("frmAnaliza")));
    EXPECT_EQ(opened_, std::set<QString>{QStringLiteral("frmkontrahenci")});
    EXPECT_TRUE(DialogScript::shown().empty());
}

} // namespace
