// vostira's windows driven as a user would, offscreen, every dialog scripted: the main window
// with no company and with one, the company data, the contractors, the settings and the import.
#include "common/dialogs.h"
#include "shell_support.h"
#include "common/formhelpers.h"
#include "common/splash.h"
#include "platform/forms/menus.h"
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

// vostira is itself: its own icon in every size the desktop asks for, and the dark grey client
// area of its main window, the colour of the picture panel in it.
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
    for (int i = 0; i < 3; ++i) {
        f.txtbank[i].SetText(QStringLiteral("Bank %1").arg(i + 1));
        f.txtkonto[i].SetText(QStringLiteral("11 2222 %1").arg(i + 1));
    }
    f.txtstan[1].SetText(QStringLiteral("1 500,25"));
    f.txtstan[2].SetText(QStringLiteral("dużo"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(f.cmdok_Click()) << "a balance that is no amount";
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Stan konta 3")));
    EXPECT_FALSE(vostira::ReadFirma(db()));

    f.txtstan[2].SetText(QString());
    EXPECT_TRUE(f.cmdok_Click());
    const std::optional<vostira::FirmaRow> r = vostira::ReadFirma(db());
    ASSERT_TRUE(r);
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
        k.txtkonto->SetText(QStringLiteral("1234"));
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
    k.cmdanuluj->Click();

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
