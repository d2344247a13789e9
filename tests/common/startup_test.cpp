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

// Usable patterns put the day first, then the month, then the year, joined by dashes. The number
// of letters may vary, so d-M-yy passes as dd-MM-yyyy does. The right order with dots or slashes
// fails, and so do dashes with the month or the year in front.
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
    // The bound itself is wide enough: 10999 is too small, 11000 is not.
    EXPECT_TRUE(common::ScreenTooSmall(10999));
    EXPECT_FALSE(common::ScreenTooSmall(11000));
}

// A users component that logs in whoever the test says, and counts its calls.
class ScriptedUsers : public common::clsUzytkownicy {
public:
    // The log is borrowed: the test's list must outlive the component that writes to it.
    explicit ScriptedUsers(QStringList *log) : log_(log) {}
    // Both overrides append to the same list, so a test can check the order of the calls as well
    // as their number.
    void UstawProgram(const QString &program) override { *log_ << QStringLiteral("UstawProgram ") + program; }
    QString Zaloguj() override
    {
        *log_ << QStringLiteral("Zaloguj");
        return QStringLiteral("Jan Kowalski");
    }

private:
    QStringList *log_;
};

// Each test begins with no lock held by this process and no lock file on disk, so that what an
// earlier test left cannot turn a start into AlreadyRunning.
class Startup : public Windows {
protected:
    void SetUp() override
    {
        Windows::SetUp();
        // Released before the file is removed, so that the file is not taken from under a lock
        // this process still holds.
        common::ReleaseInstanceLock();
        QFile::remove(common::InstanceLockPath());
    }
    void TearDown() override
    {
        // A start that went through leaves its main window loaded, while one that ended early may
        // leave none, hence the test for null.
        if (forms::Form *main = common::MainWindow())
            main->Unload();
        // A factory set by a test refers to that test's local list, which is gone by now, so it
        // must not stay for the next start.
        common::SetUzytkownicyFactory({});
        common::ReleaseInstanceLock();
        // The regional settings are shared by the whole process; a date format changed by one test
        // would bring the warning up in another.
        vb::locale::resetRegional();
        Windows::TearDown();
    }
    // Reads one value of the "Load" section. A key that was never written comes back empty, which
    // the tests use to show that a start stored nothing.
    QString load(const char *key)
    {
        return vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QString::fromLatin1(key));
    }
};

// No users factory is set here, so the login goes through the real frmLogin, and the script acts
// as the user inside it. All answers are queued before Main is called, in the order in which the
// windows appear.
TEST_F(Startup, FirstStartRunsThroughTheLoginWithTheDefaultPassword)
{
    QStringList rights;
    // Filled in from within the login script, because once Main has returned it can no longer be
    // seen whether the splash was still loaded at the login.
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
        EXPECT_FALSE(form.txtNewPassword->Visible());
        form.txtUser->SetText(QStringLiteral("Administrator"));
        form.txtPassword->SetText(QStringLiteral("zorb"));
        form.cmdok->Click();
        // A refused password leaves the same window open for another try, so the whole exchange
        // below runs on one form.
        EXPECT_TRUE(form.IsShown());
        form.txtPassword->SetText(QStringLiteral("Zorb"));
        form.cmdok->Click();
        // The right default password does not end the login: this click only brings up the fields
        // for a new one, and a later OK with two equal entries closes the window.
        EXPECT_TRUE(form.txtNewPassword->Visible());
        form.txtNewPassword->SetText(QStringLiteral("Nowe-Haslo-1"));
        form.txtRepeat->SetText(QStringLiteral("Nowe-Haslo-2"));
        form.cmdok->Click();
        EXPECT_TRUE(form.IsShown());
        form.txtRepeat->SetText(QStringLiteral("Nowe-Haslo-1"));
        form.cmdok->Click();
        EXPECT_FALSE(form.IsShown());
    });
    // These come after the form in the queue because the form is shown first and its clicks raise
    // them.
    DialogScript::expectMsgBox(forms::vbOK);   // wrong password
    DialogScript::expectMsgBox(forms::vbOK);   // the default password must be changed
    DialogScript::expectMsgBox(forms::vbOK);   // the two new passwords differ

    ASSERT_EQ(common::Main(hooks), common::StartResult::Started);

    EXPECT_FALSE(splashAtMainWindow) << "the splash is gone before the login";
    EXPECT_EQ(common::UserName, "Administrator");
    EXPECT_EQ(rights, QStringList({"Administrator"}));
    // The resolution message, if it came, takes index 0 and moves the login form to 1. The list
    // then holds 5 entries, otherwise 4: the form and its three messages.
    const size_t first = smallScreen ? 1 : 0;
    ASSERT_EQ(DialogScript::shown().size(), first + 4);
    EXPECT_EQ(DialogScript::shown()[first].kind, DialogScript::Kind::Form);
    EXPECT_EQ(DialogScript::shown()[first + 1].prompt, "Nieprawidłowa nazwa użytkownika lub hasło.");
    EXPECT_EQ(DialogScript::shown()[first + 2].prompt, "Hasło startowe należy zmienić. Podaj nowe hasło.");

    // The first run wrote the settings; the new password is kept only as a hash.
    EXPECT_EQ(load("FirstLoad"), "False");
    EXPECT_EQ(load("KomRoz"), "True");
    // The "Secur" section keeps one entry for each user, under the user's name.
    const QString hash = vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Administrator"));
    EXPECT_FALSE(hash.contains(QStringLiteral("Nowe-Haslo-1")));
    EXPECT_TRUE(common::VerifyPassword(hash, QStringLiteral("Nowe-Haslo-1")));
    // The default password must stop working once a new one is stored.
    EXPECT_EQ(common::CheckLogin(QStringLiteral("Administrator"), QStringLiteral("Zorb")), common::LoginCheck::Wrong);

    // Folders are the data folder's, the workspace is made, the main window is up.
    EXPECT_EQ(common::BaseFolder, vb::App::DataHome() + QStringLiteral("/"));
    // Both folders end with a slash, so a file name can be appended as it is.
    EXPECT_EQ(common::DatabaseFolder, vb::App::DataHome() + QStringLiteral("/bazy/"));
    EXPECT_EQ(common::AppWorkspace.Name(), "Lidrano2");
    ASSERT_NE(common::MainWindow(), nullptr);
    EXPECT_EQ(common::MainWindow()->Caption(), "Lidrano - []");
    EXPECT_TRUE(common::MainWindow()->IsShown());
    EXPECT_FALSE(forms::instanceLoaded<common::frmstart>());
    // A count above zero would mean that a busy state begun during the start was never ended.
    EXPECT_EQ(common::BusyCount(), 0);
    // The lock outlives Main, as it has to guard the program for as long as it runs; here TearDown
    // lets it go.
    EXPECT_TRUE(QFile::exists(common::InstanceLockPath()));
}

TEST_F(Startup, SecondStartSkipsTheFirstRunAndWarnsAboutTheDateFormat)
{
    // "FirstLoad" False marks the first run as done. The stored width is a marker: it must come
    // through the start unchanged, and "Height", which is not set here, must stay empty.
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("FirstLoad"), QStringLiteral("False"));
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("KomRoz"), QStringLiteral("False"));
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("Width"), QStringLiteral("7000"));
    // Dots in place of dashes make the format unusable, which brings up the one message expected
    // below.
    vb::locale::regional().shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QStringList calls;
    // The scripted component logs in without a window, so no login form is queued.
    common::SetUzytkownicyFactory([&] { return std::make_unique<ScriptedUsers>(&calls); });
    QStringList rights;
    common::StartupHooks hooks;
    hooks.applyRights = [&](const QString &user) { rights << user; };
    DialogScript::expectMsgBox(forms::vbOK);

    ASSERT_EQ(common::Main(hooks), common::StartResult::Started);

    // The single entry also shows that no login form was opened.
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
    // A timeout of 0 answers at once instead of waiting. QLockFile objects on one path exclude
    // each other even within a process, so this one can stand in for another program.
    ASSERT_TRUE(other.tryLock(0));
    bool mainWindowShown = false;
    common::StartupHooks hooks;
    // The hook only records that it was called. Returning null is enough, since a refused start
    // must not get this far.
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

// QLockFile takes over a lock file whose process no longer runs, so a crash does not block the
// next start. It can tell this only for its own host, hence the real machine name in the file. The
// process id is far above any that Linux gives out.
TEST_F(Startup, ALockLeftByAProgramThatIsGoneIsTakenOver)
{
    QFile stale(common::InstanceLockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The lock file's own layout: the process id, the program's name and the host.
    stale.write(QByteArray("2147483000\nlidrano\n") + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing writes the buffered text to disk; before that the lock could find the file empty.
    stale.close();
    EXPECT_TRUE(common::AcquireInstanceLock());
    EXPECT_TRUE(common::AcquireInstanceLock()) << "the holder may ask again";
    QLockFile second(common::InstanceLockPath());
    EXPECT_FALSE(second.tryLock(0)) << "now this process holds it";
    common::ReleaseInstanceLock();
    // The same object that was just refused now gets the lock, so it was the hold that stopped it
    // and not something about the path.
    EXPECT_TRUE(second.tryLock(0));
}

// A data folder that cannot be written is no other running instance: the user is told which
// folder, once, and the program ends.
TEST_F(Startup, ADataFolderThatCannotBeWrittenIsReportedAsSuch)
{
    const QByteArray saved = qgetenv("LIDRANO_HOME");
    const QString blocker = QString::fromUtf8(saved) + QStringLiteral("/plik");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));   // a file where a folder should be
    file.close();
    // The data folder is placed below a plain file, so it cannot be created by anyone, not even by
    // a user whom file permissions do not stop.
    qputenv("LIDRANO_HOME", (blocker + QStringLiteral("/dane")).toUtf8());
    common::ReleaseInstanceLock();
    DialogScript::expectMsgBox(forms::vbOK);
    const common::StartResult result = common::Main();
    // Restored before the checks: a failing ASSERT returns from the test at once and would leave
    // the wrong folder set for the tests that follow.
    qputenv("LIDRANO_HOME", saved);
    QFile::remove(blocker);

    EXPECT_EQ(result, common::StartResult::CannotStart);
    ASSERT_EQ(DialogScript::shown().size(), 1u) << "one message";
    EXPECT_NE(DialogScript::last().prompt, "Program jest już uruchomiony.");
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Program nie może zapisywać w swoim folderze danych ")));
    EXPECT_TRUE(DialogScript::last().prompt.contains(blocker + QStringLiteral("/dane")));
    EXPECT_EQ(DialogScript::last().icon(), forms::vbCritical);
    EXPECT_EQ(common::MainWindow(), nullptr);
    EXPECT_FALSE(forms::instanceLoaded<common::frmstart>());
}

// A damaged settings file is named once, before anything else fails on it.
TEST_F(Startup, ADamagedSettingsFileIsNamedOnceAndTheProgramEnds)
{
    // Opening a file for writing does not create its folder, and no start has run yet that could
    // have made it.
    QDir().mkpath(vb::App::DataHome() + QStringLiteral("/settings"));
    QFile ini(vb::SettingsFilePath(QStringLiteral("Halvik")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ListaFirm]\nLd=1\n[Sld1\n");
    ini.close();
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_EQ(common::Main(), common::StartResult::CannotStart);
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_TRUE(DialogScript::last().prompt.contains(QDir::toNativeSeparators(ini.fileName())
                                                     + QStringLiteral(" (błąd w wierszu 3)")))
        << DialogScript::last().prompt.toStdString();
    EXPECT_TRUE(load("FirstLoad").isEmpty()) << "nothing was written";
    EXPECT_TRUE(common::AcquireInstanceLock()) << "the lock was let go";
}

// A first start killed after "FirstLoad" but before the Administrator's password (as earlier
// versions wrote them) does not lock everyone out: the next start writes the password.
TEST_F(Startup, AnInterruptedFirstStartNeverLocksTheAdministratorOut)
{
    // "FirstLoad" False with no stored password is the interrupted state: the start takes the
    // first run as done, and the login must work all the same.
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("FirstLoad"), QStringLiteral("False"));
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("KomRoz"), QStringLiteral("False"));
    // With a usable date format and the screen check off no warning comes, so the one message
    // queued belongs to the login.
    vb::locale::regional().shortDateFormat = QStringLiteral("dd-MM-yyyy");
    DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
        auto &form = static_cast<common::frmLogin &>(f);
        form.txtUser->SetText(QStringLiteral("Administrator"));
        form.txtPassword->SetText(QStringLiteral("Zorb"));
        form.cmdok->Click();
        EXPECT_TRUE(form.txtNewPassword->Visible()) << "the default password is accepted, to be changed";
        // Main must still answer Started when the user gives up at the password change.
        form.cmdanuluj->Click();
    });
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_EQ(common::Main(), common::StartResult::Started);
    EXPECT_EQ(DialogScript::last().prompt, "Hasło startowe należy zmienić. Podaj nowe hasło.");

    // The first run itself is one write: the settings file holds all of it.
    QFile::remove(vb::SettingsFilePath(QStringLiteral("Lidrano2")));
    common::InitProgramSettingsOnFirstRun();
    EXPECT_EQ(load("FirstLoad"), "False");
    EXPECT_TRUE(common::IsPasswordHash(
        vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Administrator"))));
    // Both bits are tested together: read access for the group or for others leaves a value other
    // than zero and fails.
    EXPECT_FALSE(QFile::permissions(vb::SettingsFilePath(QStringLiteral("Lidrano2")))
                 & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        << "the password hashes are the owner's alone";
}

// A login runs the password hash once; a damaged stored hash is reported, naming the file.
TEST_F(Startup, ALoginHashesOnceAndReportsADamagedPassword)
{
    // The settings are prepared directly, without Main, so that only the login component is under
    // test.
    common::InitProgramSettings();
    common::ChangePassword(QStringLiteral("Administrator"), QStringLiteral("Mocne-Haslo-7"));
    const QString good = vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Administrator"));
    // The last five characters give way to one "#", so the entry exists but is no longer a whole
    // hash. It must be told apart from a wrong password.
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Jan"), good.left(good.size() - 5) + QStringLiteral("#"));

    int runs = 0;
    DialogScript::expectForm(QStringLiteral("frmLogin"), [&](forms::Form &f) {
        auto &form = static_cast<common::frmLogin &>(f);
        form.txtUser->SetText(QStringLiteral("Jan"));
        form.txtPassword->SetText(QStringLiteral("cokolwiek"));
        form.cmdok->Click();
        EXPECT_TRUE(form.IsShown());
        form.txtUser->SetText(QStringLiteral("Administrator"));
        form.txtPassword->SetText(QStringLiteral("Mocne-Haslo-7"));
        // Taken right before the click, so that hashing done earlier, while the password was set
        // or in the try as Jan, does not count.
        const int before = common::PasswordHashRuns();
        form.cmdok->Click();
        runs = common::PasswordHashRuns() - before;
    });
    // One answer is enough: the damaged entry brings a message, the correct login none.
    DialogScript::expectMsgBox(forms::vbOK);
    const std::unique_ptr<common::clsUzytkownicy> users = common::CreateUzytkownicy();
    users->UstawProgram(QStringLiteral("Lidrano"));
    EXPECT_EQ(users->Zaloguj(), "Administrator");
    EXPECT_EQ(runs, 1);
    // Index 0 is the login form itself, so the message its first click raised is at index 1.
    EXPECT_TRUE(DialogScript::shown()[1].prompt.startsWith(QStringLiteral("Zapisane hasło użytkownika \"Jan\" jest uszkodzone")));
    EXPECT_TRUE(DialogScript::shown()[1].prompt.contains(QDir::toNativeSeparators(vb::SettingsFilePath(QStringLiteral("Lidrano2")))));
    EXPECT_EQ(common::CheckLogin(QStringLiteral("Jan"), QStringLiteral("x")), common::LoginCheck::Damaged);
    // A name with no entry counts as a wrong login; Damaged is kept for an entry that is there but
    // cannot be used.
    EXPECT_EQ(common::CheckLogin(QStringLiteral("Nikt"), QStringLiteral("x")), common::LoginCheck::Wrong);
}

} // namespace commontest
