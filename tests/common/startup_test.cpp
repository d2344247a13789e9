// The start-up: its warnings, the single-instance lock, the whole run offscreen through the
// login window with scripted answers, and the refusal of a second instance.
#include "common/login.h"
#include "common/passwords.h"
#include "common/splash.h"
#include "common/startup.h"
#include "platform/vb/locale.h"
#include "windows_support.h"
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

namespace commontest {

using forms::DialogScript;

TEST(StartupChecks, DateFormatMustBeDayMonthYearWithDashes)
{
    const std::pair<const char *, bool> cases[] = {
        {"dd-MM-yyyy", true}, {"d-M-yy", true},       {"dd-MM-yy", true},
        {"dd.MM.yyyy", false}, {"dd/MM/yyyy", false}, {"MM-dd-yyyy", false},
        {"yyyy-MM-dd", false}, {"M-d-yyyy", false},
    };
    for (const auto &[format, usable] : cases)
        EXPECT_EQ(common::DateFormatIsUsable(QString::fromLatin1(format)), usable) << format;
    EXPECT_EQ(common::DateFormatWarning(),
              "UWAGA: ustawiony nieprawidłowy format daty.\r\n\r\n"
              "Do prawidłowej pracy niezbędne jest ustawienie formatu daty na 'dd-MM-rrrr'.\r\n"
              "Format daty ustawia się za pomocą:\r\n"
              "Start/Ustawienia/Panel sterowania/Ustawienia regionalne/Zakładka Data.");
}

TEST(StartupChecks, ScreenNarrowerThan11000Twips)
{
    EXPECT_TRUE(common::ScreenTooSmall(10999));
    EXPECT_FALSE(common::ScreenTooSmall(11000));
}

// A users component that logs in whoever the test says, and counts its calls.
class ScriptedUsers : public common::clsUzytkownicy {
public:
    explicit ScriptedUsers(QStringList *log) : log_(log) {}
    void UstawProgram(const QString &program) override { *log_ << QStringLiteral("UstawProgram ") + program; }
    QString Zaloguj() override
    {
        *log_ << QStringLiteral("Zaloguj");
        return QStringLiteral("Jan Kowalski");
    }

private:
    QStringList *log_;
};

class Startup : public Windows {
protected:
    void SetUp() override
    {
        Windows::SetUp();
        common::ReleaseInstanceLock();
        QFile::remove(common::InstanceLockPath());
    }
    void TearDown() override
    {
        if (forms::Form *main = common::MainWindow())
            main->Unload();
        common::SetUzytkownicyFactory({});
        common::ReleaseInstanceLock();
        vb::locale::resetRegional();
        Windows::TearDown();
    }
    QString load(const char *key)
    {
        return vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QString::fromLatin1(key));
    }
};

TEST_F(Startup, FirstStartRunsThroughTheLoginWithTheDefaultPassword)
{
    QStringList rights;
    bool splashAtMainWindow = false;
    common::StartupHooks hooks;
    hooks.applyRights = [&](const QString &user) { rights << user; };

    // On a screen narrower than the layouts need the resolution message comes before the login.
    const bool smallScreen = common::ScreenTooSmall(forms::Screen::Width());
    if (smallScreen)
        DialogScript::expectMsgBox(forms::vbOK);
    // The login: a wrong password, then the default one, which must be changed before the
    // window lets the user in.
    DialogScript::expectForm(QStringLiteral("frmLogin"), [&](forms::Form &f) {
        auto &form = static_cast<common::frmLogin &>(f);
        splashAtMainWindow = forms::instanceLoaded<common::frmstart>();
        EXPECT_FALSE(form.txtnowe->Visible());
        form.txtuzytkownik->SetText(QStringLiteral("Administrator"));
        form.txthaslo->SetText(QStringLiteral("zorb"));
        form.cmdok->Click();
        EXPECT_TRUE(form.IsShown());
        form.txthaslo->SetText(QStringLiteral("Zorb"));
        form.cmdok->Click();
        EXPECT_TRUE(form.txtnowe->Visible());
        form.txtnowe->SetText(QStringLiteral("Nowe-Haslo-1"));
        form.txtpowtorz->SetText(QStringLiteral("Nowe-Haslo-2"));
        form.cmdok->Click();
        EXPECT_TRUE(form.IsShown());
        form.txtpowtorz->SetText(QStringLiteral("Nowe-Haslo-1"));
        form.cmdok->Click();
        EXPECT_FALSE(form.IsShown());
    });
    DialogScript::expectMsgBox(forms::vbOK);   // wrong password
    DialogScript::expectMsgBox(forms::vbOK);   // the default password must be changed
    DialogScript::expectMsgBox(forms::vbOK);   // the two new passwords differ

    ASSERT_EQ(common::Main(hooks), common::StartResult::Started);

    EXPECT_FALSE(splashAtMainWindow) << "the splash is gone before the login";
    EXPECT_EQ(common::UserName, "Administrator");
    EXPECT_EQ(rights, QStringList({"Administrator"}));
    const size_t first = smallScreen ? 1 : 0;
    ASSERT_EQ(DialogScript::shown().size(), first + 4);
    EXPECT_EQ(DialogScript::shown()[first].kind, DialogScript::Kind::Form);
    EXPECT_EQ(DialogScript::shown()[first + 1].prompt, "Nieprawidłowa nazwa użytkownika lub hasło.");
    EXPECT_EQ(DialogScript::shown()[first + 2].prompt, "Hasło startowe należy zmienić. Podaj nowe hasło.");

    // The first run wrote the settings; the new password is kept only as a hash.
    EXPECT_EQ(load("FirstLoad"), "False");
    EXPECT_EQ(load("KomRoz"), "True");
    const QString hash = vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Administrator"));
    EXPECT_FALSE(hash.contains(QStringLiteral("Nowe-Haslo-1")));
    EXPECT_TRUE(common::VerifyPassword(hash, QStringLiteral("Nowe-Haslo-1")));
    EXPECT_EQ(common::CheckLogin(QStringLiteral("Administrator"), QStringLiteral("Zorb")), common::LoginCheck::Wrong);

    // Folders are the data folder's, the workspace is made, the main window is up.
    EXPECT_EQ(common::BaseFolder, vb::App::DataHome() + QStringLiteral("/"));
    EXPECT_EQ(common::DatabaseFolder, vb::App::DataHome() + QStringLiteral("/bazy/"));
    EXPECT_EQ(common::AppWorkspace.Name(), "Lidrano2");
    ASSERT_NE(common::MainWindow(), nullptr);
    EXPECT_EQ(common::MainWindow()->Caption(), "Lidrano - []");
    EXPECT_TRUE(common::MainWindow()->IsShown());
    EXPECT_FALSE(forms::instanceLoaded<common::frmstart>());
    EXPECT_EQ(common::BusyCount(), 0);
    EXPECT_TRUE(QFile::exists(common::InstanceLockPath()));
}

TEST_F(Startup, SecondStartSkipsTheFirstRunAndWarnsAboutTheDateFormat)
{
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("FirstLoad"), QStringLiteral("False"));
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("KomRoz"), QStringLiteral("False"));
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("Width"), QStringLiteral("7000"));
    vb::locale::regional().shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QStringList calls;
    common::SetUzytkownicyFactory([&] { return std::make_unique<ScriptedUsers>(&calls); });
    QStringList rights;
    common::StartupHooks hooks;
    hooks.applyRights = [&](const QString &user) { rights << user; };
    DialogScript::expectMsgBox(forms::vbOK);

    ASSERT_EQ(common::Main(hooks), common::StartResult::Started);

    ASSERT_EQ(DialogScript::shown().size(), 1u) << "KomRoz False: the screen is not examined";
    EXPECT_EQ(DialogScript::last().prompt, common::DateFormatWarning());
    EXPECT_EQ(DialogScript::last().title, "Lidrano");
    EXPECT_EQ(DialogScript::last().icon(), forms::vbInformation);
    EXPECT_EQ(load("Width"), "7000") << "no first run the second time";
    EXPECT_TRUE(load("Height").isEmpty());
    EXPECT_EQ(calls, QStringList({"UstawProgram Lidrano", "Zaloguj"}));
    EXPECT_EQ(common::UserName, "Jan Kowalski");
    EXPECT_EQ(rights, QStringList({"Jan Kowalski"}));
}

TEST_F(Startup, AnotherRunningInstanceIsRefused)
{
    // Another lidrano of this user holds the lock.
    QLockFile other(common::InstanceLockPath());
    ASSERT_TRUE(other.tryLock(0));
    bool mainWindowShown = false;
    common::StartupHooks hooks;
    hooks.showMainWindow = [&]() -> forms::Form * {
        mainWindowShown = true;
        return nullptr;
    };
    DialogScript::expectMsgBox(forms::vbOK);

    EXPECT_EQ(common::Main(hooks), common::StartResult::AlreadyRunning);

    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, "Program jest już uruchomiony.");
    EXPECT_EQ(DialogScript::last().title, "Koniec");
    EXPECT_EQ(DialogScript::last().icon(), forms::vbInformation);
    EXPECT_FALSE(mainWindowShown);
    EXPECT_FALSE(forms::instanceLoaded<common::frmstart>()) << "the splash goes with the refused process";
    EXPECT_TRUE(load("FirstLoad").isEmpty()) << "nothing else happens";
    EXPECT_EQ(common::BusyCount(), 0);
    other.unlock();
}

TEST_F(Startup, ALockLeftByAProgramThatIsGoneIsTakenOver)
{
    QFile stale(common::InstanceLockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The lock file's own layout: the process id, the program's name and the host.
    stale.write(QByteArray("2147483000\nlidrano\n") + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_TRUE(common::AcquireInstanceLock());
    EXPECT_TRUE(common::AcquireInstanceLock()) << "the holder may ask again";
    QLockFile second(common::InstanceLockPath());
    EXPECT_FALSE(second.tryLock(0)) << "now this process holds it";
    common::ReleaseInstanceLock();
    EXPECT_TRUE(second.tryLock(0));
}

} // namespace commontest
