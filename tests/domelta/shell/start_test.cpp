// domelta's start with the login: an abandoned login ends the program before its main window
// stays up; a user's rights enable the company menus.
#include "common/login.h"
#include "common/passwords.h"
#include "common/settings.h"
#include "common/splash.h"
#include "common/startup.h"
#include "components/uzytkownicy.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/start.h"
#include "platform/forms/menus.h"
#include "shell_support.h"

namespace {

using forms::DialogScript;

class Start : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        Domelta::SetUp();
        common::ReleaseInstanceLock();
        QFile::remove(common::InstanceLockPath());
    }
    void TearDown() override
    {
        if (domelta::frmglowna::IsLoadedNow()) {
            domelta::frmglowna::Instance().CloseDB();
            domelta::frmglowna::Instance().Unload(forms::vbFormCode);
        }
        for (forms::Form *f : forms::Form::Forms())
            if (!f->retired())
                f->setDeleteOnUnload(true);
        common::SetUzytkownicyFactory({});
        common::ReleaseInstanceLock();
        Domelta::TearDown();
    }
};

// domelta is itself: its own icon in every size the desktop asks for, and the dark grey client
// area of its main window, the colour of the picture panel in it.
TEST_F(Start, TheMainWindowHasItsOwnIconAndColour)
{
    const QIcon icon = domelta::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 64, 128})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    EXPECT_EQ(domelta::frmglowna::Instance().BackColor(), common::CurrentLook().panelColor);
}

TEST_F(Start, AbandonedLoginEndsTheProgram)
{
    if (common::ScreenTooSmall(forms::Screen::Width()))
        DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
        static_cast<common::frmLogin &>(f).cmdanuluj->Click();
    });
    ASSERT_EQ(common::Main(domelta::MainWindowHooks()), common::StartResult::Started);
    EXPECT_TRUE(domelta::LoginRefused());
    EXPECT_FALSE(domelta::frmglowna::IsLoadedNow());
    EXPECT_TRUE(common::IsDefaultPasswordHash(
        vb::GetSetting(QStringLiteral("Domelta"), QStringLiteral("Secur"), QStringLiteral("Administrator"))))
        << "the first run stored the default password's hash only";
}

TEST_F(Start, RightsOfTheUserEnableTheCompanyMenus)
{
    domelta::frmglowna &m = domelta::frmglowna::Instance();
    m.SetEndProcess([] {});
    m.Show();
    ASSERT_TRUE(m.OpenDb(QString(), path_));
    components::clsUzytkownicy users;
    users.UstawProgram(QStringLiteral("Domelta"));
    for (const QString &a : domelta::frmglowna::RightsAreas().split(u','))
        users.SaveRight(QStringLiteral("Jan"), a, a == QStringLiteral("Dokumenty") || a == QStringLiteral("Slowniki"));
    m.SprLogowanie(QStringLiteral("Jan"));
    const std::pair<const char *, bool> expected[] = {{"mnufirmadane", false},  {"mnudokumentybar", true},
                                                      {"mnuoperacjebar", false}, {"mnuraportybar", false},
                                                      {"mnuslownikibar", true},  {"mnuoknabar", true},
                                                      {"mnuImportWin", true}};
    for (const auto &[menu, on] : expected)
        EXPECT_EQ(on, m.menu(QString::fromLatin1(menu))->Enabled()) << menu;
}

} // namespace
