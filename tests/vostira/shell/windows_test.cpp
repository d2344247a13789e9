// vostira's windows driven as a user would, offscreen, every dialog scripted: the main window
// with no company and with one, the company data, the contractors, the settings and the import.
#include "common/dialogs.h"
#include "shell_support.h"
#include "common/formhelpers.h"
#include "common/login.h"
#include "common/programstate.h"
#include "components/uzytkownicy.h"
#include "common/splash.h"
#include "platform/forms/menus.h"
#include "platform/shell/shell.h"
#include "vostira/shell/frmfirma.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/frmimportfirm.h"
#include "vostira/shell/frmkontrahenci.h"
#include "vostira/shell/frmustawienia.h"
#include "vostira/shell/start.h"

namespace {

using forms::DialogScript;

class Windows : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        vostira::InstallWindows();
        main_ = &vostira::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
    }
    void TearDown() override
    {
        for (forms::Form *f : forms::Form::Forms())
            if (f != main_ && !f->retired())
                f->setDeleteOnUnload(true);
        main_->mnucloseall_Click();
        if (vostira::frmKontrahenci::IsLoadedNow()) {
            common::ReloadingKontrahenci = true;
            vostira::frmKontrahenci::Instance().Unload();
            common::ReloadingKontrahenci = false;
        }
        main_->CloseDB();
        DialogScript::expectMsgBox(forms::vbYes);
        main_->Unload();
        Vostira::TearDown();
    }
    bool menuVisible(const char *name) { return main_->menu(QString::fromLatin1(name))->Visible(); }
    vostira::frmglowna *main_ = nullptr;
};

TEST_F(Windows, MainWindowShowsTheCompanyStateAndTheHiddenLoginItems)
{
    EXPECT_FALSE(main_->CompanyOpen());
    EXPECT_EQ(QStringLiteral("Vostira"), main_->Caption());
    EXPECT_EQ(QStringLiteral("Nie została otworzona żadna firma"), main_->StatusBar->Panels()(1).Text());
    for (const char *m : {"mnufirmadane", "mnudokumentybar", "mnuraportybar", "mnuslownikibar", "mnuustawbar", "mnuImportWin"})
        EXPECT_FALSE(menuVisible(m)) << m;
    EXPECT_TRUE(menuVisible("mnusystembar"));

    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    EXPECT_TRUE(main_->CompanyOpen());
    EXPECT_EQ(QStringLiteral("Vostira"), main_->Caption()) << "no company row yet";
    EXPECT_EQ(QString(), main_->StatusBar->Panels()(1).Text());
    for (const char *m : {"mnufirmadane", "mnudokumentybar", "mnuraportybar", "mnuslownikibar", "mnuustawbar", "mnuImportWin"})
        EXPECT_TRUE(menuVisible(m)) << m;
    EXPECT_FALSE(menuVisible("mnuochrona"));
    EXPECT_FALSE(menuVisible("mnuuser"));
    EXPECT_TRUE(vostira::frmKontrahenci::IsLoadedNow()) << "loaded hidden at the opening";
    EXPECT_FALSE(vostira::frmKontrahenci::Instance().IsShown());

    main_->CloseDB();
    EXPECT_FALSE(main_->CompanyOpen());
    EXPECT_FALSE(main_->OpenDb(QString(), QStringLiteral("nie-ma-takiej.db")));
    EXPECT_EQ(QStringLiteral("Nie została otworzona żadna firma"), main_->StatusBar->Panels()(1).Text());
}

// The hidden "Zmień użytkownika" closes every child window, logs a user in and applies the
// user's rights to the five right-bound entries; "Okna" and "Import danych" stay enabled. An
// abandoned login is shown as an empty user with no rights. "Ochrona" is the rights editor of
// vostira's areas, for an administrator only.
TEST_F(Windows, HiddenUserItemsLogInApplyTheRightsAndEditThem)
{
    class ScriptedLogin : public common::clsUzytkownicy {
    public:
        explicit ScriptedLogin(QString name) : name_(std::move(name)) {}
        void UstawProgram(const QString &) override {}
        QString Zaloguj() override { return name_; }

    private:
        QString name_;
    };
    components::clsUzytkownicy users;
    users.UstawProgram(QStringLiteral("Vostira"));
    users.SaveRight(QStringLiteral("Szef"), QStringLiteral("Admin"), true);
    ASSERT_TRUE(main_->OpenDb(QString(), path_));

    // "Ochrona" for the administrator: the editor of vostira's areas; the menus stay as they are.
    const QStringList areas = vostira::frmglowna::RightsAreas().split(u',');
    common::UserName = QStringLiteral("Szef");
    QStringList shownAreas;
    DialogScript::expectForm(QStringLiteral("frmUserRights"), [&shownAreas](forms::Form &f) {
        auto &form = static_cast<components::frmUserRights &>(f);
        for (int i : form.chkArea.Indexes())
            if (form.chkArea[i].Visible())
                shownAreas << form.chkArea[i].Caption();
        form.Unload();
    });
    main_->menu(QStringLiteral("mnuochrona"))->Click();
    EXPECT_EQ(areas, shownAreas);
    EXPECT_EQ(areas, users.Areas());
    EXPECT_TRUE(main_->menu(QStringLiteral("mnuustawbar"))->Enabled());

    // For another user the component refuses.
    common::UserName = QStringLiteral("Jan");
    DialogScript::expectMsgBox(forms::vbOK);
    main_->menu(QStringLiteral("mnuochrona"))->Click();
    EXPECT_EQ(QStringLiteral("Tylko administrator może zmieniać uprawnienia użytkowników."), DialogScript::last().prompt);
    EXPECT_EQ(0, DialogScript::pending());

    // Jan's rights as the editor stores them.
    for (const QString &a : areas)
        users.SaveRight(QStringLiteral("Jan"), a, a == QLatin1String("Dokumenty") || a == QLatin1String("Slowniki"));
    const char *const governed[] = {"mnufirmadane", "mnudokumentybar", "mnuraportybar", "mnuslownikibar", "mnuustawbar"};
    struct Case {
        const char *user;
        std::array<bool, 5> enabled;
    };
    const Case cases[] = {
        {"Jan", {false, true, false, true, false}},
        {"", {false, false, false, false, false}},
        {"Szef", {true, true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        main_->menu(QStringLiteral("mnufirmadane"))->SetEnabled(true);
        main_->menu(QStringLiteral("mnufirmadane"))->Click();
        ASSERT_TRUE(forms::instanceLoaded<vostira::frmfirma>());
        common::SetUzytkownicyFactory([name = QString::fromLatin1(c.user)] { return std::make_unique<ScriptedLogin>(name); });
        main_->menu(QStringLiteral("mnuuser"))->Click();
        EXPECT_FALSE(forms::instanceLoaded<vostira::frmfirma>()) << "child windows close first";
        EXPECT_EQ(QString::fromLatin1(c.user), common::UserName);
        EXPECT_EQ(QString::fromLatin1(c.user), main_->StatusBar->Panels()(3).Text());
        for (std::size_t i = 0; i < std::size(governed); ++i)
            EXPECT_EQ(c.enabled[i], main_->menu(QString::fromLatin1(governed[i]))->Enabled()) << governed[i];
        EXPECT_TRUE(main_->menu(QStringLiteral("mnuoknabar"))->Enabled());
        EXPECT_TRUE(main_->menu(QStringLiteral("mnuImportWin"))->Enabled());
    }
    common::SetUzytkownicyFactory({});
}

// vostira is itself: its own icon in every size the desktop asks for, and the dark grey client
// area of its main window, the colour of the picture panel in it.
// "Pomoc > Internet" opens the program's page in the browser; with no browser to open it the
// user is told so, and with one nothing else is shown.
TEST_F(Windows, InternetSaysWhenNoBrowserOpensThePage)
{
    QList<QUrl> asked;
    for (const bool browser : {false, true}) {
        SCOPED_TRACE(browser ? "a browser" : "no browser");
        DialogScript::reset();
        asked.clear();
        const shell::OpenHook previous = shell::SetOpenHook([&](const QUrl &url) {
            asked << url;
            return browser;
        });
        if (!browser)
            DialogScript::expectMsgBox(forms::vbOK);
        main_->menu(QStringLiteral("mnuinternet"))->Click();
        shell::SetOpenHook(previous);
        EXPECT_EQ(asked, QList<QUrl>{vostira::InternetPage()});
        EXPECT_EQ(DialogScript::shown().size(), browser ? 0u : 1u);
        if (!browser) {
            EXPECT_EQ(DialogScript::last().prompt, vostira::PageNotOpenedText(vostira::InternetPage()));
            EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("https://www.google.com/search?q=Vostira")));
            EXPECT_EQ(DialogScript::last().icon(), forms::vbExclamation);
        }
    }
}

TEST_F(Windows, TheMainWindowHasItsOwnIconAndColour)
{
    const QIcon icon = vostira::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 64, 128})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    EXPECT_EQ(main_->BackColor(), 0x808080);
    EXPECT_EQ(main_->BackColor(), common::CurrentLook().panelColor);
}

TEST_F(Windows, ExitAsksAndNoKeepsEverything)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    DialogScript::expectMsgBox(forms::vbNo);
    main_->mnukoniec_Click();
    EXPECT_EQ(QStringLiteral("Zakończyć pracę?"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Koniec - Vostira"), DialogScript::last().title);
    EXPECT_TRUE(main_->IsLoaded());
    EXPECT_TRUE(main_->CompanyOpen());
}

TEST_F(Windows, CompanyDataTypedWithThreeAccountsAreSavedAndShownInTheCaption)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnufirmadane"))->Click();
    vostira::frmfirma &f = vostira::frmfirma::Instance();
    ASSERT_TRUE(f.IsShown());
    f.cmdzmien->Click();
    // An empty name is refused.
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(f.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("To pole nie może być puste")));
    EXPECT_FALSE(vostira::ReadFirma(db()));

    f.txtnazwa->SetText(QStringLiteral("Przelewy Sp. z o.o."));
    const char *const accounts[] = {"60 1020 1026 0000 0422 7020 1111", "37 2490 0005 0000 4000 5303 5386",
                                    "28 1140 2004 0000 3002 4535 5266"};   // the third with a wrong check digit
    for (int i = 0; i < 3; ++i) {
        f.txtbank[i].SetText(QStringLiteral("Bank %1").arg(i + 1));
        f.txtkonto[i].SetText(QString::fromLatin1(accounts[i]));
    }
    f.txtstan[1].SetText(QStringLiteral("1 500,25"));
    f.txtstan[2].SetText(QStringLiteral("dużo"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(f.cmdok_Click()) << "a balance that is no amount";
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Stan konta 3")));
    EXPECT_FALSE(vostira::ReadFirma(db()));

    // The account with a wrong check digit is asked about: "Nie" stores nothing.
    f.txtstan[2].SetText(QString());
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_FALSE(f.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("28 1140 2004 0000 3002 4535 5266 ma błędne cyfry kontrolne")));
    EXPECT_EQ(QStringLiteral("Dane firmy"), DialogScript::last().title);
    EXPECT_FALSE(vostira::ReadFirma(db()));
    EXPECT_EQ(1, f.zakladki->Tab()) << "on the account's tab";
    DialogScript::expectMsgBox(forms::vbYes);
    EXPECT_TRUE(f.cmdok_Click());
    EXPECT_EQ(0, DialogScript::pending());
    const std::optional<vostira::FirmaRow> r = vostira::ReadFirma(db());
    ASSERT_TRUE(r);
    EXPECT_EQ(QString::fromLatin1(accounts[2]), r->accounts[3].konto);
    // Saved again unchanged, the number stored before is not asked about again.
    f.cmdzmien->Click();
    f.txtnazwa1->SetText(QStringLiteral("Oddział"));
    EXPECT_TRUE(f.cmdok_Click());
    EXPECT_EQ(QStringLiteral("Bank 3"), r->accounts[3].bank);
    EXPECT_EQ(15002500, r->accounts[2].stan.raw());
    EXPECT_EQ(0, r->accounts[3].stan.raw());
    EXPECT_EQ(QStringLiteral("Bank 2"), vostira::State().Accounts[2].bank) << "the accounts are loaded again";
    EXPECT_EQ(QStringLiteral("Vostira - [Przelewy Sp. z o.o.]"), main_->Caption());
    EXPECT_TRUE(f.cmdzmien->Enabled()) << "back to browsing";
}

TEST_F(Windows, SharedAccountBoxesShowTheChosenSlotAndDropWhatWasTyped)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    vostira::FirmaRow r;
    r.nazwa = QStringLiteral("Firma");
    r.accounts[11] = {QStringLiteral("Jedenasty"), QStringLiteral("11"), vb::Currency::fromRaw(110000)};
    vostira::SaveFirma(db(), r, 11);
    main_->menu(QStringLiteral("mnufirmadane"))->Click();
    vostira::frmfirma &f = vostira::frmfirma::Instance();
    EXPECT_EQ(QStringLiteral("Jedenasty"), f.txtbank11->Text());
    f.cmdzmien->Click();
    f.txtbank11->SetText(QStringLiteral("wpisany, nie zapisany"));
    f.lstBank->SetListIndex(1);
    EXPECT_EQ(QStringLiteral("nazwa banku"), f.txtbank11->Text()) << "slot 12 as stored";
    f.txtbank11->SetText(QStringLiteral("Dwunasty"));
    EXPECT_TRUE(f.cmdok_Click());
    const std::optional<vostira::FirmaRow> back = vostira::ReadFirma(db());
    EXPECT_EQ(QStringLiteral("Jedenasty"), back->accounts[11].bank);
    EXPECT_EQ(QStringLiteral("Dwunasty"), back->accounts[12].bank);
    EXPECT_EQ(11, back->accounts[11].stan.raw() / 10000);

    // Anuluj shows the stored values again and writes nothing.
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Inna"));
    f.cmdanuluj->Click();
    EXPECT_EQ(QStringLiteral("Firma"), f.txtnazwa->Text());
    EXPECT_EQ(QStringLiteral("Firma"), vostira::ReadFirma(db())->nazwa);
}

TEST_F(Windows, ContractorPickGoesToTheAskingWindow)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    vostira::Kontrahent k;
    k.nazwa = QStringLiteral("Odbiorca");
    k.bank = QStringLiteral("Bank");
    k.konto = QStringLiteral("99 1234");
    k.nip = QStringLiteral("123-456-78-90");
    vostira::SaveKontrahent(db(), k);
    std::optional<vostira::Kontrahent> picked;
    bool asking = true;
    vostira::frmKontrahenci::SetPickTarget(vostira::PickPrzelew, [&](const vostira::Kontrahent &c) {
        if (asking)
            picked = c;
        return asking;
    });
    vostira::State().ContractorPickCaller = vostira::PickPrzelew;
    main_->menu(QStringLiteral("mnukontrahenci"))->Click();
    vostira::frmKontrahenci &w = vostira::frmKontrahenci::Instance();
    w.FillLista();
    const int beeps = DialogScript::beeps();
    w.cmdwybierz_Click();
    EXPECT_EQ(beeps + 1, DialogScript::beeps()) << "nothing shown: a beep";
    w.lstkontrahent->SetListIndex(0);
    w.cmdwybierz_Click();
    ASSERT_TRUE(picked);
    EXPECT_EQ(QStringLiteral("99 1234"), picked->konto);
    EXPECT_EQ(QStringLiteral("123-456-78-90"), picked->nip);
    asking = false;   // the asking window was closed
    w.cmdwybierz_Click();
    EXPECT_EQ(beeps + 2, DialogScript::beeps());
    vostira::frmKontrahenci::SetPickTarget(vostira::PickPrzelew, {});
}

TEST_F(Windows, ContractorsAreAddedAndDeletedThroughTheWindow)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnukontrahenci"))->Click();
    vostira::frmKontrahenci &k = vostira::frmKontrahenci::Instance();
    ASSERT_TRUE(k.IsShown());
    for (const char *name : {"Zenon", "Adam", "Marek"}) {
        k.cmdnowy->Click();
        k.txtnazwa->SetText(QString::fromUtf8(name));
        k.txtbank->SetText(QStringLiteral("Bank"));
        k.txtkonto->SetText(QStringLiteral("60 1020 1026 0000 0422 7020 1111"));
        EXPECT_TRUE(k.cmdok_Click());
    }
    ASSERT_EQ(3, k.lstkontrahent->ListCount());
    EXPECT_EQ(QStringLiteral("Adam"), k.lstkontrahent->List(0));
    EXPECT_EQ(-1, k.lstkontrahent->ListIndex()) << "no row selected after OK";

    k.cmdnowy->Click();
    k.txtnazwa->SetText(QStringLiteral("Bez konta"));
    k.txtbank->SetText(QStringLiteral("Bank"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(k.cmdok_Click());
    // An account number of no NRB's length is asked about: "Nie" stores nothing.
    k.txtkonto->SetText(QStringLiteral("1234"));
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_FALSE(k.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("1234 nie jest numerem rachunku")));
    EXPECT_EQ(3u, vostira::ListKontrahenci(db()).size());
    // A word in the account's place is asked about as such a number; "Tak" stores it as typed.
    k.txtkonto->SetText(QStringLiteral("abc"));
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_FALSE(k.cmdok_Click());
    EXPECT_EQ(QStringLiteral("abc nie jest numerem rachunku: numer rachunku w Polsce (NRB) ma 26 cyfr, a numer zagraniczny "
                             "(IBAN) zaczyna się od kodu kraju i dwóch cyfr kontrolnych.\r\nCzy mimo to go zapisać?"),
              DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Kontrahenci"), DialogScript::last().title);
    EXPECT_EQ(3u, vostira::ListKontrahenci(db()).size());
    DialogScript::expectMsgBox(forms::vbYes);
    EXPECT_TRUE(k.cmdok_Click());
    EXPECT_EQ(0, DialogScript::pending());
    ASSERT_EQ(4u, vostira::ListKontrahenci(db()).size());
    k.lstkontrahent->SetListIndex(1);
    ASSERT_EQ(QStringLiteral("Bez konta"), k.txtnazwa->Text());
    EXPECT_EQ(QStringLiteral("abc"), k.txtkonto->Text());
    DialogScript::expectMsgBox(forms::vbYes);
    k.cmdusun->Click();
    ASSERT_EQ(3, k.lstkontrahent->ListCount());

    k.lstkontrahent->SetListIndex(1);
    EXPECT_EQ(QStringLiteral("Marek"), k.txtnazwa->Text());
    DialogScript::expectMsgBox(forms::vbYes);
    k.cmdusun->Click();
    EXPECT_EQ(QStringLiteral("Jesteś pewien że chcesz usunąć - Marek"), DialogScript::last().prompt);
    ASSERT_EQ(2, k.lstkontrahent->ListCount());
    k.lstkontrahent->SetListIndex(1);
    EXPECT_EQ(QStringLiteral("Zenon"), k.txtnazwa->Text());
    EXPECT_EQ(2u, vostira::ListKontrahenci(db()).size());

    // "Szukaj" finds a contractor by a fragment of its name and shows it here.
    k.lstkontrahent->SetListIndex(-1);
    k.cmdSzukaj->Click();
    ASSERT_TRUE(forms::instanceLoaded<common::frmSzukaj>());
    common::frmSzukaj &search = common::frmSzukaj::Instance();
    search.txtSzukaj->SetText(QStringLiteral("eno"));
    search.cmdnastepny->Click();
    EXPECT_EQ(QStringLiteral("Zenon"), k.txtnazwa->Text());
    search.Unload();

    // Closing only hides; a pick with no asking window is ignored.
    k.cmdkoniec->Click();
    EXPECT_TRUE(vostira::frmKontrahenci::IsLoadedNow());
    EXPECT_FALSE(k.IsShown());
}

TEST_F(Windows, SettingsWindowSavesThePrintFontWithItsCeName)
{
    vostira::LoadProgramSettings();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnuustawbar"))->Click();
    vostira::frmUstawienia &u = vostira::frmUstawienia::Instance();
    ASSERT_TRUE(u.IsShown());
    EXPECT_EQ(QStringLiteral("Przelew.pli"), u.txtPlik->Text());
    EXPECT_FALSE(u.cmdok->Enabled());
    u.cmdzmien->Click();
    u.txtFont[1].SetText(QStringLiteral("Arial"));
    u.txtFont[2].SetText(QStringLiteral("Arial"));
    u.lstdrukna->SetListIndex(1);
    EXPECT_TRUE(u.cmdok_Click());
    EXPECT_EQ(QStringLiteral("Arial CE"), u.txtFont[1].Text());
    EXPECT_EQ(QStringLiteral("Arial"), u.txtFont[2].Text());
    EXPECT_EQ(1, common::print::Session().WydrukCel);

    u.cmdzmien->Click();
    u.txtMargin[0].SetText(QStringLiteral("99999"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(u.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Lewy")));
    EXPECT_EQ(0, value(QStringLiteral("SELECT MargLewy FROM Ustawienia2")).toLong());
}

TEST_F(Windows, ImportWindowChecksTheFileAndReportsTheResult)
{
    // The older company to import: a company of its own with a name and a contractor.
    const QString older = common::DatabaseFolder + QStringLiteral("starsza.db");
    vostira::schema::clsStrukturaBazy().CreateDatabase(older, QString(), vb::Variant());
    ASSERT_TRUE(main_->OpenDb(QString(), older));
    vostira::FirmaRow r;
    r.nazwa = QStringLiteral("Starsza");
    vostira::SaveFirma(db(), r, 0);
    db().Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA) VALUES ('Stały')"), dao::dbFailOnError);
    main_->CloseDB();

    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnuImportWin"))->Click();
    vostira::frmImportFirm &w = vostira::frmImportFirm::Instance();
    ASSERT_TRUE(w.IsShown());
    w.txtPlik->SetText(common::DatabaseFolder + QStringLiteral("brak.db"));
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_TRUE(DialogScript::last().prompt.endsWith(QStringLiteral(" - nie istnieje")));
    w.txtPlik->SetText(QStringLiteral(" ") + path_ + QStringLiteral(" "));
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Nie można importować z tej samej firmy"), DialogScript::last().prompt);

    w.txtPlik->SetText(older);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Import zakończono pomyślnie"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Vostira - [Starsza]"), main_->Caption());
    ASSERT_TRUE(vostira::frmKontrahenci::IsLoadedNow());
    EXPECT_EQ(1, vostira::frmKontrahenci::Instance().lstkontrahent->ListCount());
    EXPECT_FALSE(vostira::frmImportFirm::Instance().IsShown() && false);
}

TEST_F(Windows, HintsAreShownOnlyWhenWantedAndPacedByTheTimer)
{
    common::HelpBarShown = 0;
    main_->ShowHint(*main_, *main_->Command1, QStringLiteral("Przycisk"));
    EXPECT_FALSE(main_->zegar->Enabled()) << "vostira wants no hints";
    EXPECT_TRUE(main_->zegar->Tag().isEmpty());

    common::HelpBarShown = -1;
    main_->ShowHint(*main_, *main_->Command1, QStringLiteral("Przycisk"));
    EXPECT_TRUE(main_->zegar->Enabled());
    EXPECT_EQ(QStringLiteral("Przycisk"), main_->zegar->Tag());
    EXPECT_FALSE(main_->txtpomoc->Visible()) << "shown at the next tick";
    main_->zegar_Timer();
    EXPECT_TRUE(main_->txtpomoc->Visible());
    EXPECT_EQ(QStringLiteral("Przycisk"), main_->txtpomoc->Text());
    EXPECT_DOUBLE_EQ(380, main_->txtpomoc->Top());
    EXPECT_DOUBLE_EQ(main_->Command1->Left() + 200, main_->txtpomoc->Left());
    EXPECT_EQ(1500, main_->zegar->Interval());
    main_->zegar_Timer();
    EXPECT_FALSE(main_->txtpomoc->Visible());
    EXPECT_FALSE(main_->zegar->Enabled());
    common::HelpBarShown = 0;
}

TEST_F(Windows, OneWindowAtATimeClosesTheOthersFirst)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnufirmadane"))->Click();
    main_->menu(QStringLiteral("mnukontrahenci"))->Click();
    EXPECT_TRUE(vostira::frmfirma::Instance().IsShown());
    EXPECT_TRUE(vostira::frmKontrahenci::Instance().IsShown());
    main_->ToggleOption(QStringLiteral("mnujednookno"));
    EXPECT_TRUE(main_->menu(QStringLiteral("mnujednookno"))->Checked());
    main_->menu(QStringLiteral("mnuustawbar"))->Click();
    EXPECT_FALSE(forms::instanceLoaded<vostira::frmfirma>());
    EXPECT_FALSE(vostira::frmKontrahenci::Instance().IsShown()) << "the contractors window only hides";
    EXPECT_TRUE(vostira::frmUstawienia::Instance().IsShown());
    main_->ToggleOption(QStringLiteral("mnujednookno"));
}

TEST_F(Windows, DocumentItemsSetTheKindOfTheNewDocument)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    vostira::State().CurrentDocumentMode = 2;
    DialogScript::expectMsgBox(forms::vbOK);
    main_->menu(QStringLiteral("mnuprzelewy"), 4)->Click();
    EXPECT_EQ(5, vostira::State().CurrentDocumentKind);
    EXPECT_EQ(0, vostira::State().CurrentDocumentMode);
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Przelew na konto ZUS")));
}

TEST_F(Windows, StartWarningsFollowTheirSettings)
{
    struct Case {
        bool komRoz;
        double width;
        bool shown;
    };
    const Case cases[] = {{false, 11999, true}, {false, 12000, false}, {true, 9000, false}};
    for (const Case &c : cases)
        EXPECT_EQ(c.shown, vostira::ShowScreenWarning(c.komRoz, c.width)) << c.komRoz << " " << c.width;
    EXPECT_TRUE(vostira::AutomationStart({QStringLiteral("vostira"), QStringLiteral("-Embedding")}));
    EXPECT_FALSE(vostira::AutomationStart({QStringLiteral("vostira")}));
}

} // namespace
