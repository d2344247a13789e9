// The main window as a user meets it: start-up with the login, a new company, closing and
// opening it again; rights on the menus; the repair; the launchers and outside programs.
#include "common/login.h"
#include "support/company.h"
#include "common/session.h"
#include "common/messages.h"
#include "common/passwords.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/startup.h"
#include "components/listafirm.h"
#include "components/uzytkownicy.h"
#include "lidrano/modules/modules.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/okna.h"
#include "lidrano/shell/stale.h"
#include "lidrano/shell/start.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell.h"
#include "platform/vb/app.h"
#include "platform/vb/vbfunc.h"
#include "support/sqlitetool.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using forms::DialogScript;
using lidrano::frmMain;

namespace {

// Every test starts from a first start: no users, no company list, no last company.
class MainWindow : public companytest::ProgramStart {
protected:
    void SetUp() override
    {
        ProgramStart::SetUp();
        DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        common::ReleaseInstanceLock();
        QFile::remove(common::InstanceLockPath());
        lidrano::ResetShellRegistry();
        lidrano::InstallModules();
    }
    void TearDown() override
    {
        if (frmMain::IsLoadedNow()) {
            frmMain::Instance().StopPrograms();
            DialogScript::reset();
            frmMain::Instance().Unload(forms::vbFormCode);
        }
        common::SetUzytkownicyFactory({});
        common::ReleaseInstanceLock();
        DialogScript::reset();
        lidrano::ResetShellRegistry();
    }

    // A logged-in start without the start-up (the window and a workspace only).
    frmMain &window()
    {
        common::InitProgramFolders();
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Lidrano2"));
        frmMain &m = frmMain::Instance();
        m.Show();
        return m;
    }

    // A new company made through the menu as the user does it.
    void newCompany(frmMain &m, const QString &name)
    {
        DialogScript::expectForm(QStringLiteral("frmNowaFirma"), [&](forms::Form &f) {
            auto &form = static_cast<components::frmNowaFirma &>(f);
            EXPECT_EQ(form.lstrodzaj->Text(), "Firma standardowa");
            form.txtnazwa->SetText(name);
            form.cmdok->Click();
        });
        m.menu(QStringLiteral("mnufirmatram"), 0)->Click();
    }

    static int count(const QString &sql)
    {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs.EOF() ? 0 : vb::CInt(rs[0].Value());
    }

    static QString artefactFolder()
    {
        const QString env = qEnvironmentVariable("LIDRANO_ARTEFACTS");
        const QString dir = env.isEmpty() ? vb::App::DataHome() + QStringLiteral("/artefacts") : env;
        QDir().mkpath(dir);
        return dir;
    }
};

TEST_F(MainWindow, NewUserLogsInCreatesClosesAndReopensACompany)
{
    const bool smallScreen = common::ScreenTooSmall(forms::Screen::Width());
    if (smallScreen)
        DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
        auto &form = static_cast<common::frmLogin &>(f);
        form.txtUser->SetText(QStringLiteral("Administrator"));
        form.txtPassword->SetText(QString::fromLatin1(common::DefaultAdminPassword));
        form.cmdok->Click();
        form.txtNewPassword->SetText(QStringLiteral("Piekarnia-2024"));
        form.txtRepeat->SetText(QStringLiteral("Piekarnia-2024"));
        form.cmdok->Click();
    });
    DialogScript::expectMsgBox(forms::vbOK);   // the default password must be changed

    ASSERT_EQ(common::Main(lidrano::MainWindowHooks()), common::StartResult::Started);
    ASSERT_FALSE(lidrano::LoginRefused());
    ASSERT_TRUE(frmMain::IsLoadedNow());
    frmMain &m = frmMain::Instance();
    EXPECT_EQ(common::UserName, "Administrator");
    EXPECT_EQ(m.Caption(), "Lidrano - []");
    EXPECT_FALSE(m.CompanyOpen());
    EXPECT_FALSE(m.menu(QStringLiteral("mnudokumentybar"))->Visible());
    EXPECT_TRUE(m.Toolbar->Buttons(2).Enabled());
    EXPECT_FALSE(m.Toolbar->Buttons(7).Enabled());
    const QString hash = vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Administrator"));
    EXPECT_TRUE(common::VerifyPassword(hash, QStringLiteral("Piekarnia-2024")));

    newCompany(m, QStringLiteral("Piekarnia Kowalski"));
    ASSERT_TRUE(m.CompanyOpen());
    EXPECT_EQ(m.Caption(), "Lidrano - [Piekarnia Kowalski]");
    EXPECT_TRUE(m.menu(QStringLiteral("mnudokumentybar"))->Visible());
    EXPECT_TRUE(m.menu(QStringLiteral("mnudokumentybar"))->Enabled());
    EXPECT_EQ(m.menu(QStringLiteral("mnuwpissprzedaz"))->Caption(), "Lidrano - sprzedaż");
    EXPECT_TRUE(m.Toolbar->Buttons(7).Enabled());
    EXPECT_TRUE(m.lblRok->Caption().startsWith(QStringLiteral("Rok podatkowy: ")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM USTAWIENIA")), 1);

    const QString png = QDir(artefactFolder()).filePath(QStringLiteral("lidrano_main_window.png"));
    QFile::remove(png);
    ASSERT_TRUE(m.SaveImage(png));
    EXPECT_GT(QFileInfo(png).size(), 1000);

    m.menu(QStringLiteral("mnuclosedb"))->Click();
    EXPECT_FALSE(m.CompanyOpen());
    EXPECT_EQ(m.Caption(), "Lidrano - []");
    EXPECT_FALSE(m.menu(QStringLiteral("mnuoknabar"))->Visible());

    DialogScript::expectForm(QStringLiteral("frmWyborFirmy"), [](forms::Form &f) {
        auto &form = static_cast<components::frmWyborFirmy &>(f);
        ASSERT_EQ(form.lstfirmy->ListCount(), 1);
        EXPECT_EQ(form.lstfirmy->List(0), "Piekarnia Kowalski");
        form.lstfirmy->SetListIndex(0);
        form.cmdok->Click();
    });
    m.menu(QStringLiteral("mnuopen"), 1)->Click();
    ASSERT_TRUE(m.CompanyOpen());
    EXPECT_EQ(m.Caption(), "Lidrano - [Piekarnia Kowalski]");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM USTAWIENIA")), 1) << "no second settings row";

    DialogScript::expectMsgBox(forms::vbYes);
    m.menu(QStringLiteral("mnukoniec"))->Click();
    EXPECT_EQ(DialogScript::last().prompt, "Zakończyć pracę ?");
    EXPECT_EQ(DialogScript::last().title, "KONIEC ?");
    EXPECT_FALSE(frmMain::IsLoadedNow());
    EXPECT_TRUE(DialogScript::failures().isEmpty());
}

TEST_F(MainWindow, AbandonedLoginEndsTheProgram)
{
    const bool smallScreen = common::ScreenTooSmall(forms::Screen::Width());
    if (smallScreen)
        DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
        auto &form = static_cast<common::frmLogin &>(f);
        form.cmdanuluj->Click();
    });
    ASSERT_EQ(common::Main(lidrano::MainWindowHooks()), common::StartResult::Started);
    EXPECT_TRUE(lidrano::LoginRefused());
    EXPECT_FALSE(frmMain::IsLoadedNow());
}

// "Zmień użytkownika" answered "Anuluj" leaves the user logged in with the rights they had; the
// program goes on and asks nothing.
TEST_F(MainWindow, AChangeOfUserCancelledKeepsTheUser)
{
    frmMain &m = window();
    common::UserName = QStringLiteral("Administrator");
    m.SprLogowanie(common::UserName);
    const bool dokumenty = m.menu(QStringLiteral("mnudokumentybar"))->Enabled();
    DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
        static_cast<common::frmLogin &>(f).cmdanuluj->Click();
    });
    m.menu(QStringLiteral("mnuuser"))->Click();
    EXPECT_TRUE(frmMain::IsLoadedNow()) << "the program goes on";
    EXPECT_EQ(common::UserName, QStringLiteral("Administrator"));
    EXPECT_EQ(m.menu(QStringLiteral("mnudokumentybar"))->Enabled(), dokumenty);
    ASSERT_EQ(DialogScript::shown().size(), 1u) << "the login window only";
    EXPECT_EQ(DialogScript::shown()[0].kind, DialogScript::Kind::Form);
}

TEST_F(MainWindow, EmptyUserNameIsRefusedByTheLogin)
{
    common::InitAdminRights();
    DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
        auto &form = static_cast<common::frmLogin &>(f);
        form.txtUser->SetText(QStringLiteral("   "));
        form.txtPassword->SetText(QString::fromLatin1(common::DefaultAdminPassword));
        form.cmdok->Click();
        EXPECT_TRUE(form.IsShown());
        form.cmdanuluj->Click();
    });
    DialogScript::expectMsgBox(forms::vbOK);
    components::clsUzytkownicy users;
    users.UstawProgram(QStringLiteral("Lidrano"));
    EXPECT_EQ(users.Zaloguj(), "");
}

TEST_F(MainWindow, RightsEnableTheMenusOfEveryArea)
{
    frmMain &m = window();
    components::clsUzytkownicy users;
    users.UstawProgram(QStringLiteral("Lidrano"));
    const QStringList areas = frmMain::RightsAreas().split(u',');
    for (const QString &a : areas)
        users.SaveRight(QStringLiteral("Jan"), a, a != QLatin1String("Admin") && a != QLatin1String("Raporty"));
    users.SaveRight(QStringLiteral("Admin"), QStringLiteral("Admin"), true);

    struct Case {
        const char *user;
        int items;                       // what the component returns
        bool dokumenty, raporty, slowniki, ochrona;
    } cases[] = {
        {"Admin", 1, true, true, true, true},
        {"Nikt", 0, false, false, false, false},
        {"Jan", 8, true, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        QList<bool> list;
        users.PobierzUprawnienia(QString::fromLatin1(c.user), list);
        EXPECT_EQ(list.size(), c.items);
        m.SprLogowanie(QString::fromLatin1(c.user));
        EXPECT_EQ(m.menu(QStringLiteral("mnudokumentybar"))->Enabled(), c.dokumenty);
        EXPECT_EQ(m.menu(QStringLiteral("mnuraportybar"))->Enabled(), c.raporty);
        EXPECT_EQ(m.menu(QStringLiteral("mnuslownikibar"))->Enabled(), c.slowniki);
        EXPECT_EQ(m.menu(QStringLiteral("mnuochrona"))->Enabled(), c.ochrona);
        EXPECT_TRUE(m.menu(QStringLiteral("mnuoknabar"))->Enabled());
        EXPECT_TRUE(m.menu(QStringLiteral("mnuimportwin"))->Enabled());
    }
}

TEST_F(MainWindow, OnlyAnAdministratorOpensTheRightsEditorAndPasswordsAreHashed)
{
    components::clsUzytkownicy users;
    users.UstawProgram(QStringLiteral("Lidrano"));
    QString areas = frmMain::RightsAreas();

    QString jan = QStringLiteral("Jan");
    DialogScript::expectMsgBox(forms::vbOK);
    users.EdytujUprawnienia(jan, areas);
    EXPECT_EQ(DialogScript::last().kind, DialogScript::Kind::MsgBox);

    users.SaveRight(QStringLiteral("Szef"), QStringLiteral("Admin"), true);
    QString szef = QStringLiteral("Szef");
    DialogScript::expectForm(QStringLiteral("frmUserRights"), [](forms::Form &f) {
        auto &form = static_cast<components::frmUserRights &>(f);
        EXPECT_EQ(form.chkArea[6].Caption(), "Słowniki");
        form.cboUser->SetText(QStringLiteral("Ksiegowa"));
        form.chkArea[2].SetValue(forms::vbChecked);   // Dokumenty
        form.cmdok->Click();                            // no password for a new user
        EXPECT_TRUE(form.IsShown());
        form.txtPassword->SetText(QStringLiteral("tajne-haslo"));
        form.txtRepeat->SetText(QStringLiteral("tajne-haslo"));
        form.cmdok->Click();
    });
    DialogScript::expectMsgBox(forms::vbOK);
    users.EdytujUprawnienia(szef, areas);
    const QString hash = vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Ksiegowa"));
    EXPECT_FALSE(hash.contains(QStringLiteral("tajne")));
    EXPECT_TRUE(common::VerifyPassword(hash, QStringLiteral("tajne-haslo")));
    EXPECT_TRUE(users.HasRight(QStringLiteral("Ksiegowa"), QStringLiteral("Dokumenty")));
    EXPECT_FALSE(users.HasRight(QStringLiteral("Ksiegowa"), QStringLiteral("Admin")));
}

TEST_F(MainWindow, RepairAsksFirstAndKeepsTheEntries)
{
    frmMain &m = window();
    newCompany(m, QStringLiteral("Warsztat"));
    ASSERT_TRUE(m.CompanyOpen());
    common::CompanyDb.Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA) VALUES ('Dostawca')"));
    const int version = count(QStringLiteral("SELECT wersja FROM tWersja"));

    DialogScript::expectMsgBox(forms::vbNo);
    m.menu(QStringLiteral("mnunaprawabazy"))->Click();
    EXPECT_EQ(DialogScript::last().title, "Naprawa bazy");
    EXPECT_EQ(count(QStringLiteral("SELECT wersja FROM tWersja")), version);

    // Another program rebuilt the text indexes in an order of its own; the repair puts them back.
    for (const char *name : {"Alfa", "Beta", "Ćma", "Omega", "Żuraw"})
        common::CompanyDb.Execute(QStringLiteral("INSERT INTO KM_kierowcy (NAZWISKO) VALUES (?)"), dao::dbFailOnError,
                                  {QString::fromUtf8(name)});
    const QString file = common::CompanyDb.Name();
    ASSERT_EQ(testsupport::ReindexInForeignOrder(file), 0);
    EXPECT_NE(testsupport::IntegrityCheck(file), QStringLiteral("ok"));
    DialogScript::expectMsgBox(forms::vbYes);
    m.menu(QStringLiteral("mnunaprawabazy"))->Click();
    EXPECT_EQ(testsupport::IntegrityCheck(file), QStringLiteral("ok"));
    EXPECT_EQ(count(QStringLiteral("SELECT wersja FROM tWersja")), version);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM KONTRAHENCI WHERE NAZWA = 'Dostawca'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM USTAWIENIA")), 1);
}

TEST_F(MainWindow, ACompanyThatCannotBeOpenedIsNamedOnceAndNothingOfTheLastStays)
{
    frmMain &m = window();
    companytest::MakeTemplate();
    const QString good = common::DatabaseFolder + QStringLiteral("sklep.db");
    QFile::remove(good);
    QFile::copy(companytest::TemplatePath(), good);
    ASSERT_TRUE(m.OpenDb(QString(), good));
    ASSERT_TRUE(m.CompanyOpen());
    EXPECT_EQ(common::StatusProgressLast(), 100) << "the opening showed its progress to the end";
    EXPECT_EQ(common::Company().name, QStringLiteral("Firma testowa"));
    lidrano::ShowStale();
    ASSERT_TRUE(forms::instanceLoaded<lidrano::frmStale>());

    const QString bad = common::DatabaseFolder + QStringLiteral("notatki.db");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Lista zakupów: chleb, mleko.\n");
    }
    const size_t before = DialogScript::shown().size();
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(m.OpenDb(QString(), bad));
    ASSERT_EQ(DialogScript::shown().size(), before + 1);
    EXPECT_TRUE(DialogScript::last().prompt.contains(QDir::toNativeSeparators(bad)));
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("nie jest bazą danych firmy")));
    EXPECT_EQ(DialogScript::last().title, frmMain::OpeningTitle());
    EXPECT_FALSE(m.CompanyOpen());
    EXPECT_EQ(m.Caption(), "Lidrano - []");
    EXPECT_FALSE(common::Company().present);
    EXPECT_FALSE(common::CompanyDb.IsOpen());
    EXPECT_FALSE(forms::instanceLoaded<lidrano::frmStale>()) << "no window keeps the last company's values";
}

TEST_F(MainWindow, QuarterOutsideOneToFourIsRefused)
{
    frmMain &m = window();
    QStringList printed;
    lidrano::SetPrintEntry([&](const QString &key, vb::Variant &param, int destination) {
        printed << key + u' ' + vb::CStr(param) + u' ' + QString::number(destination);
        return true;
    });
    DialogScript::expectInputBox(QStringLiteral("7"));
    DialogScript::expectMsgBox(forms::vbOK);
    m.mnuZestawienieRyczaltuKwartal_Click();
    EXPECT_TRUE(printed.isEmpty());

    DialogScript::expectInputBox(QString());   // cancelled: no quarter was ever given
    DialogScript::expectMsgBox(forms::vbOK);
    m.mnuZestawienieRyczaltuKwartal_Click();
    EXPECT_TRUE(printed.isEmpty());

    DialogScript::expectInputBox(QStringLiteral("2"));
    for (const char *answer : {"100,456", "", "abc", "5", "0", "1 000"})
        DialogScript::expectInputBox(QString::fromLatin1(answer));
    m.mnuZestawienieRyczaltuKwartal_Click();
    EXPECT_EQ(printed, QStringList({"zestawienieRYCZALTUkwartal 2 2"}));
    EXPECT_EQ(m.rOdl_1, vb::Currency::fromRaw(1004600));
    EXPECT_EQ(m.rOdl_2, vb::Currency());
    EXPECT_EQ(m.rOdl_3, vb::Currency());
    EXPECT_EQ(m.rOdl_6, vb::Currency::fromUnits(1000));
}

TEST_F(MainWindow, OutsideProgramsStartOnceAndMissingSiblingsAreReported)
{
    frmMain &m = window();
    m.SetCalculatorCommands({QStringLiteral("no-such-calculator-x"), QStringLiteral("sleep 30")});
    m.mnuKalkulator_Click();
    m.mnuKalkulator_Click();
    EXPECT_EQ(m.RunningPrograms(), 1);
    m.StopPrograms();

    for (int k : {0, 1}) {
        DialogScript::expectMsgBox(forms::vbOK);
        m.mnuServer_Click(k);
        EXPECT_EQ(DialogScript::last().prompt, "Brak zainstalowanego programu Vostira/Domelta");
    }
}

// A server that cannot be reached safely (its folder or its peer another user's, error 70) is
// told in the words that name the folder; any other failure is the program missing.
TEST_F(MainWindow, AFolderOfAnotherUserIsToldNotTakenForAMissingProgram)
{
    struct Throwing : lidrano::ISerwer {
        int number;
        explicit Throwing(int n) : number(n) {}
        void UruchomZBaza(const QString &) override
        {
            vb::raise(number, QStringLiteral("Nie można połączyć się z programem Vostira: folder /tmp/runtime-jan "
                                             "należy do innego użytkownika (uid 1001)."));
        }
    };
    const struct {
        int number;
        const char *told;
    } cases[] = {
        {70, "Nie można połączyć się z programem Vostira: folder /tmp/runtime-jan należy do innego użytkownika (uid 1001)."},
        {429, "Brak zainstalowanego programu Vostira/Domelta"},
        {462, "Brak zainstalowanego programu Vostira/Domelta"},
    };
    frmMain &m = window();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        lidrano::SetSerwerFactory([&](const QString &) { return std::make_unique<Throwing>(c.number); });
        DialogScript::expectMsgBox(forms::vbOK);
        m.mnuServer_Click(0);
        EXPECT_EQ(DialogScript::last().prompt, QString::fromUtf8(c.told));
    }
    lidrano::SetSerwerFactory(nullptr);
}

// "Kalkulator" on a machine whose programs the lookup scripts: with no calculator it says so,
// naming what it looked for; with one that will not start it names that one; with one that
// starts it says nothing.
TEST_F(MainWindow, TheCalculatorSaysWhenNoneStarts)
{
    frmMain &m = window();
    const QString runs = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(runs.isEmpty());
    const struct {
        const char *what;
        std::map<QString, QString> installed;   // name looked up -> the program found
        QString message;                        // empty: none shown
    } cases[] = {
        {"no calculator", {}, QStringLiteral("*")},
        {"one that will not start", {{QStringLiteral("xcalc"), QStringLiteral("/nonexistent/bin/xcalc")}},
         lidrano::CalculatorNotStartedText(QStringLiteral("/nonexistent/bin/xcalc"))},
        {"one that starts", {{QStringLiteral("kcalc"), runs}}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        const shell::FindHook previous = shell::SetFindHook([&](const QString &name) {
            const auto it = c.installed.find(name);
            return it == c.installed.end() ? QString() : it->second;
        });
        if (!c.message.isEmpty())
            DialogScript::expectMsgBox(forms::vbOK);
        m.mnuKalkulator_Click();
        shell::SetFindHook(previous);
        m.StopPrograms();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(DialogScript::shown().empty());
            continue;
        }
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        EXPECT_EQ(DialogScript::last().icon(), forms::vbExclamation);
        if (c.message == QStringLiteral("*")) {
            const QString said = DialogScript::last().prompt;
            EXPECT_TRUE(said.startsWith(QStringLiteral("Nie znaleziono programu kalkulatora."))) << said.toStdString();
            for (const char *name : {"gnome-calculator", "kcalc", "xcalc"})
                EXPECT_TRUE(said.contains(QString::fromLatin1(name))) << name;
        } else {
            EXPECT_EQ(DialogScript::last().prompt, c.message);
        }
    }
    EXPECT_EQ(lidrano::CalculatorNotFoundText({QStringLiteral("kcalc"), QStringLiteral("sleep 30")}),
              QStringLiteral("Nie znaleziono programu kalkulatora.\r\nSzukano programów: kcalc, sleep."));
}

TEST_F(MainWindow, WindowsOfLaterPartsSayTheyAreNotAvailableUntilRegistered)
{
    frmMain &m = window();
    DialogScript::expectMsgBox(forms::vbOK);
    m.menu(QStringLiteral("mnudanefirmy"))->onClick();
    EXPECT_EQ(DialogScript::last().prompt, lidrano::NotAvailableText(QStringLiteral("Dane firmy")));
    int opened = 0;
    lidrano::RegisterWindow(QStringLiteral("frmFirmaDane"), [&](int) { ++opened; });
    m.menu(QStringLiteral("mnudanefirmy"))->onClick();
    EXPECT_EQ(opened, 1);
}

TEST_F(MainWindow, TheJpkVatItemsAskForTheMonthOfTheirFile)
{
    frmMain &m = window();
    // "&Raporty" shows the (3) layout's item; the (2) layout's stays hidden.
    EXPECT_EQ(m.menu(QStringLiteral("mnuJPK3"))->Caption(), "JPK VAT (3) - do września 2020");
    EXPECT_FALSE(m.menu(QStringLiteral("mnuJPK"))->Visible());
    DialogScript::expectForm(QStringLiteral("frmJPKmiesiac"), [](forms::Form &f) { f.Hide(); });
    m.menu(QStringLiteral("mnuJPK3"))->onClick();
    DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &f) { f.Hide(); });
    m.menu(QStringLiteral("mnuJPK"))->onClick();
    ASSERT_EQ(DialogScript::shown().size(), 2u);
    EXPECT_EQ(DialogScript::shown()[0].kind, DialogScript::Kind::Form);
    EXPECT_EQ(DialogScript::shown()[1].kind, DialogScript::Kind::Form);
}

TEST_F(MainWindow, CloseBoxAsksAndCancelKeepsTheWindow)
{
    frmMain &m = window();
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_FALSE(m.Unload(forms::vbFormControlMenu));
    EXPECT_EQ(DialogScript::last().title, "Koniec?");
    EXPECT_TRUE(frmMain::IsLoadedNow());
}

} // namespace
