#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/unsaved_support.h"
#include "common/unsavedentry.h"
#include "common/windows_support.h"
#include "ledger_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/ledger/frmkalendarz.h"
#include "lidrano/ledger/kalendarz.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/frmkontrahenci.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/okna.h"
#include "common/fieldcheck.h"
#include "common/print/amounts.h"
#include "platform/forms/mdi.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

using forms::DialogScript;
using lidrano::frmksiegawpis;
using lidrano::FrmKalendarz;

void press(int qtKey, const QString &text = QString())
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, text), up(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
}

class KsiegaWpis : public ledgertest::Ledger {
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        common::WorkDate = vb::DateSerial(2023, 5, 10);
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        lidrano::RegisterLedgerWindows();
        abc_ = AddPartner(QStringLiteral("ABC"), true);
        lidrano::LoadStaliKontrahenci();
        lidrano::Books().KsiegaNextLp = 5;
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        Ledger::TearDown();
    }
    // The main window's "Lidrano - sprzedaż" / "- zakup".
    frmksiegawpis &Open(int kind)
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmksiegawpis"), QStringLiteral("Księga"), kind));
        return frmksiegawpis::Instance();
    }
    static void Type(frmksiegawpis &f, const char *date, const char *nr, const char *partner, const char *event)
    {
        f.Data[0].SetText(QString::fromUtf8(date));
        f.TxtNrDowodu->SetText(QString::fromUtf8(nr));
        f.lstkontrahent->SetText(QString::fromUtf8(partner));
        f.lstzdarzenie->SetText(QString::fromUtf8(event));
    }
    static void Amount(frmksiegawpis &f, int index, const char *text)
    {
        f.txtKwota[index].SetText(QString::fromUtf8(text));
        f.txtKwota_LostFocus(index);
    }
    std::int32_t abc_ = 0;
};

// A sale typed with a decimal comma: the amount is cut to the grosz as the box is left, the
// total follows, OK stores the row with the number the label showed and the label moves on.
TEST_F(KsiegaWpis, SaleTypedAndSaved)
{
    frmksiegawpis &f = Open(0);
    EXPECT_EQ(f.Caption(), QStringLiteral("Ksiega - sprzedaż"));
    EXPECT_TRUE(f.frmsprzedaz->Enabled());
    EXPECT_FALSE(f.frmzakup->Enabled());
    EXPECT_FALSE(f.frmwydatki->Enabled());
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("10-05-2023"));
    EXPECT_EQ(f.txtKwota[0].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.lstkontrahent->ListCount(), 1);
    EXPECT_FALSE(f.txtKwota[4].Visible());     // advertising: a column before 2007
    EXPECT_FALSE(f.frmKoszty->Visible());       // the 2016 layout is off
    EXPECT_EQ(f.Label17->Caption(), QStringLiteral("[16] Uwagi:"));
    EXPECT_FALSE(f.lstobroty->Visible());
    EXPECT_EQ(f.lstobroty->ListIndex(), 0);      // hidden, still set to the first kind

    Type(f, "12-05-2023", "FV/1/2023", "ABC", "Sprzedaż towarów");
    Amount(f, 0, "1234,567");
    EXPECT_EQ(f.txtKwota[0].Text(), QStringLiteral("1 234,56"));
    EXPECT_EQ(f.LblSprzedazRazem->Caption(), QStringLiteral("1 234,56"));
    Amount(f, 1, "10,5");
    EXPECT_EQ(f.LblSprzedazRazem->Caption(), QStringLiteral("1 245,06"));
    f.cmdok->Click();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT lp FROM ksiega23")).toLong(), 5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kontrahent_id FROM ksiega23")).toLong(), abc_);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_razem FROM ksiega23")).toCurrency(), vb::Currency::fromRaw(12450600));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ksiega23")).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nowa_kol16opis FROM ksiega23")).toString(), QStringLiteral(" "));
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("6"));
    EXPECT_EQ(f.TxtNrDowodu->Text(), QString());
    EXPECT_EQ(f.txtKwota[0].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("12-05-2023"));   // the date stays for the next entry

    // The same document number again: asked, and No writes nothing.
    Type(f, "12-05-2023", "fv/1/2023", "ABC", "Sprzedaż towarów");
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Podwójny zapis"));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(f.TxtNrDowodu->Text(), QStringLiteral("fv/1/2023"));   // left for a correction

    // A date in a closed period is refused.
    Type(f, "12-12-2022", "FV/2/2023", "ABC", "Sprzedaż towarów");
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zamknięty okres"));
    EXPECT_EQ(Count(), 1);

    // An empty required box and a wrong amount stop the save before it starts.
    Type(f, "12-05-2023", "", "ABC", "Sprzedaż towarów");
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("To pole nie może być puste\r\n\r\nPole: [3] Nr dowodu księgowego"));
    Type(f, "12-05-2023", "FV/3/2023", "ABC", "Sprzedaż towarów");
    f.txtKwota[7].SetText(QStringLiteral("12a"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, common::NamingField(QStringLiteral("'12a' nie jest kwotą."), f.txtKwota[7]));
    EXPECT_EQ(Count(), 1);
}

// F10 saves what was typed in the box that has the focus; Enter moves on from box to box; Esc
// empties the window.
TEST_F(KsiegaWpis, Keys)
{
    frmksiegawpis &f = Open(1);
    commontest::activateWindow(&f);
    Type(f, "15-05-2023", "FZ/7", "ABC", "Zakup towarów");
    f.Data[0].SetFocus();
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f.ActiveControl(), f.TxtNrDowodu);   // the calendar button is passed over

    f.txtKwota[2].SetFocus();
    f.txtKwota[2].SetText(QStringLiteral("99,999"));
    press(Qt::Key_F10);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT zakup_towarow FROM ksiega23")).toCurrency(), vb::Currency::fromRaw(999900));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT zakup FROM ksiega23")).toBool());

    f.TxtNrDowodu->SetText(QStringLiteral("FZ/8"));
    f.TxtNrDowodu->SetFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(f.TxtNrDowodu->Text(), QString());
    EXPECT_EQ(f.TrybDok(), 1);
}

// A purchase posted from the purchase register, loaded for correction: its kind, its origin and
// its stored totals; after Anuluj the window still rewrites the loaded row, by its ID.
TEST_F(KsiegaWpis, CorrectionOfAPostedRow)
{
    lidrano::KsiegaRow posted = testsupport::LedgerRow(3, testsupport::Day(2023, 4, 20), QStringLiteral("FZ/3"));
    posted.zakup = true;
    posted.kontrahentId = abc_;
    posted.kontrahentNazwa = QStringLiteral("ABC");
    posted.opis = QStringLiteral("Zakup materiałów do produkcji wyrobów");
    posted.zakupTowarow = vb::Currency::fromUnits(100);
    posted.kosztyRazem = vb::Currency::fromUnits(999);
    posted.wynagrodzenia = vb::Currency::fromUnits(5);
    posted.skadZapis = lidrano::KsiegaFromPurchases;
    posted.grupa = 2;
    Books().Add(posted);
    Books().Add(testsupport::InMonth(testsupport::LedgerRow(3, std::nullopt, QStringLiteral("inny z tym samym numerem")), 2023, 4));
    frmksiegawpis &f = frmksiegawpis::Instance();
    DialogScript::expectMsgBox(forms::vbOK);   // the event text is longer than 25 characters
    f.Pokaz(3);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Za długi opis"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Ksiega - zakup"));
    EXPECT_TRUE(f.frmzakup->Enabled());
    EXPECT_EQ(f.lblzapisskad->Caption(), QStringLiteral("Zapis z ewidencji zakupów VAT"));
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("3"));
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("20-04-2023"));
    EXPECT_EQ(f.txtKwota[2].Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.LblKosztyRazem->Caption(), QStringLiteral("999,00"));   // as stored
    EXPECT_EQ(f.lstkontrahent->Tag(), QString::number(abc_));
    EXPECT_EQ(f.lstobroty->ListIndex(), 2);
    EXPECT_EQ(f.TrybDok(), 2);

    f.cmdanuluj->Click();
    EXPECT_EQ(f.txtKwota[2].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("3"));
    Type(f, "21-04-2023", "FZ/3", "ABC", "Zakup");
    Amount(f, 5, "200");
    DialogScript::expectMsgBox(forms::vbYes);   // its own number
    f.cmdok->Click();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wynagrodzenia FROM ksiega23 WHERE nr_dowodu = 'FZ/3'")).toCurrency(),
              vb::Currency::fromUnits(200));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT koszty_razem FROM ksiega23 WHERE nr_dowodu = 'FZ/3'")).toCurrency(),
              vb::Currency::fromUnits(200));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT skad_zapis FROM ksiega23 WHERE nr_dowodu = 'FZ/3'")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega23 WHERE lp = 3")).toLong(), 2);
    EXPECT_EQ(f.TrybDok(), 1);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.lblzapisskad->Caption(), QStringLiteral("Zapis z ewidencji zakupów VAT"));   // until the next load
}

// Another user corrects the entry while this window holds it for correction: the save says so
// and stores nothing.
TEST_F(KsiegaWpis, ACorrectionOfAnEntryChangedElsewhereIsRefused)
{
    lidrano::KsiegaRow stored = testsupport::LedgerRow(3, testsupport::Day(2023, 4, 20), QStringLiteral("FZ/3"));
    stored.zakup = true;
    stored.kontrahentId = abc_;
    stored.kontrahentNazwa = QStringLiteral("ABC");
    stored.opis = QStringLiteral("Zakup");
    stored.wynagrodzenia = vb::Currency::fromUnits(100);
    stored.kosztyRazem = vb::Currency::fromUnits(100);
    Books().Add(stored);
    frmksiegawpis &f = frmksiegawpis::Instance();
    f.Pokaz(3);
    ASSERT_EQ(f.TrybDok(), 2);
    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    other.Execute(QStringLiteral("UPDATE ksiega23 SET opis_zdarzenia = 'Cudza poprawka'"), dao::dbFailOnError);
    other.Close();

    Amount(f, 5, "200");
    DialogScript::expectMsgBox(forms::vbYes);   // its own number
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, lidrano::ChangedMeanwhileText());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wynagrodzenia FROM ksiega23")).toCurrency(), vb::Currency::fromUnits(100));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT opis_zdarzenia FROM ksiega23")).toString(), QStringLiteral("Cudza poprawka"));
    EXPECT_EQ(f.TrybDok(), 2);
}

// The partner picked in the dictionary reaches the combo, name first and ID second, and the save
// takes it by its ID even where the name is not unique; typing forgets it.
TEST_F(KsiegaWpis, PartnerPickedInTheDictionary)
{
    AddPartner(QStringLiteral("ABC"));   // a second partner of the name
    frmksiegawpis &f = Open(0);
    Type(f, "12-05-2023", "FV/9", "", "Usługa");
    f.cmdLista->Click();
    EXPECT_EQ(common::PartnerListCaller, QStringLiteral("frmksiegawpis"));
    lidrano::frmKontrahenci &k = lidrano::frmKontrahenci::Instance();
    ASSERT_TRUE(k.IsShown());
    k.PokazZnalezionego(abc_);
    EXPECT_EQ(k.txtNazwa->Text(), QStringLiteral("ABC"));
    k.cmdwybierz->Click();
    EXPECT_FALSE(k.IsShown());
    EXPECT_EQ(f.lstkontrahent->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(f.lstkontrahent->Tag(), QString::number(abc_));
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kontrahent_id FROM ksiega23")).toLong(), abc_);

    // Typed, the same name names two partners: the user is sent to the dictionary to choose one.
    Type(f, "12-05-2023", "FV/10", "ABC", "Usługa");
    EXPECT_EQ(f.lstkontrahent->Tag(), QStringLiteral("0"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Istnieje więcej niż jeden kontrahent o nazwie - ABC"));
    EXPECT_TRUE(k.IsShown());
    EXPECT_FALSE(k.Editing());
    EXPECT_EQ(Count(), 1);

    // Named by nobody: the dictionary starts a new partner with the typed name, which OK adds
    // and hands back to the entry, whose save then finds it.
    Type(f, "12-05-2023", "FV/11", "Nowak", "Usługa");
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie znalazłem kontrahenta - Nowak"));
    ASSERT_TRUE(k.Editing());
    EXPECT_EQ(k.txtNazwa->Text(), QStringLiteral("Nowak"));
    k.cmdok->Click();
    EXPECT_FALSE(k.IsShown());
    const std::int32_t nowak = Scalar(QStringLiteral("SELECT id FROM kontrahenci WHERE nazwa = 'Nowak'")).toLong();
    EXPECT_EQ(f.lstkontrahent->Tag(), QString::number(nowak));
    f.cmdok->Click();
    EXPECT_EQ(Count(), 2);
}

// The calendar button: the day chosen in the calendar, or the working date after Cancel; the
// calendar opens next on what it showed last.
TEST_F(KsiegaWpis, DateFromTheCalendar)
{
    frmksiegawpis &f = Open(0);
    DialogScript::expectForm(QStringLiteral("FrmKalendarz"), [](forms::Form &form) {
        auto &k = static_cast<FrmKalendarz &>(form);
        EXPECT_EQ(k.lstrok->Text(), QStringLiteral("2024"));   // the clock's day
        EXPECT_EQ(k.AktDzien, 15);
        k.lstrok->SetText(QStringLiteral("2020"));
        k.lstmies->SetListIndex(0);
        k.lbldzien[lidrano::MonthGridOf(2020, 1).CellOf(31)].fireClick();
        k.lstmies->SetListIndex(1);   // February 2020: the day becomes the 29th
        EXPECT_EQ(k.AktDzien, 29);
        EXPECT_EQ(k.txtdata->Caption(), QStringLiteral("29-02-2020"));
        k.cmdok->Click();
    });
    f.cmdKalendarz->Click();
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("29-02-2020"));
    EXPECT_EQ(f.Data[0].Tag(), QStringLiteral("data"));

    f.Data[0].SetText(QStringLiteral("01-01-2023"));
    DialogScript::expectForm(QStringLiteral("FrmKalendarz"), [](forms::Form &form) {
        auto &k = static_cast<FrmKalendarz &>(form);
        EXPECT_EQ(k.lstrok->Text(), QStringLiteral("2020"));
        EXPECT_EQ(k.lstmies->ListIndex(), 1);
        EXPECT_EQ(k.AktDzien, 29);
        k.lstrok->SetText(QStringLiteral("2021"));
        EXPECT_EQ(k.AktDzien, 28);
        k.lstmies->SetListIndex(7);   // August 2021 begins on a Sunday
        EXPECT_FALSE(k.lbldzien[5].Visible());
        EXPECT_EQ(k.lbldzien[6].Caption(), QStringLiteral("1"));
        EXPECT_EQ(k.lbldzien[36].Caption(), QStringLiteral("31"));
        EXPECT_TRUE(k.lbldzien[36].Visible());
        k.cmdanuluj->Click();
    });
    f.cmdKalendarz->Click();
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("10-05-2023"));   // Cancel: the working date
}

// A typed entry is not lost by closing the window: "Koniec" (its access key Alt+K), Ctrl+F4 and
// the close box ask first. "Anuluj" goes back to the entry as typed, "Nie" discards it, "Tak" saves it
// and closes, and a save that stops (a required box empty) keeps the window. A window holding
// nothing typed, or just saved, closes without a question.
TEST_F(KsiegaWpis, ClosingATypedEntryAsksFirst)
{
    using commontest::CloseBy;
    forms::MdiForm frame;
    frame.Move(0, 0, 15000, 11000);
    frame.Show();
    struct Case {
        CloseBy how;
        const char *nr;   // the document number typed
        int answer;       // 0: no question
        bool closes;
        int rows;
    } cases[] = {
        {CloseBy::Koniec, "FV/1", forms::vbCancel, false, 0},   {CloseBy::CtrlF4, "FV/1", forms::vbCancel, false, 0},
        {CloseBy::CloseBox, "FV/1", forms::vbCancel, false, 0}, {CloseBy::Koniec, "FV/1", forms::vbNo, true, 0},
        {CloseBy::CtrlF4, "FV/1", forms::vbNo, true, 0},      {CloseBy::CloseBox, "FV/1", forms::vbNo, true, 0},
        {CloseBy::CtrlF4, "FV/1", forms::vbYes, true, 1},     {CloseBy::Koniec, "", forms::vbYes, false, 0},
        {CloseBy::Koniec, nullptr, 0, true, 0},                 {CloseBy::CtrlF4, nullptr, 0, true, 0},
        {CloseBy::CloseBox, nullptr, 0, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(commontest::CloseByName(c.how)) + " " + (c.nr ? c.nr : "untouched"));
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        DialogScript::reset();
        frmksiegawpis &f = Open(0);
        commontest::activateWindow(&frame);
        f.ZOrder();
        if (c.nr) {
            Type(f, "12-05-2023", c.nr, "ABC", "Sprzedaż towarów");
            Amount(f, 0, "100");
        }
        f.TxtUwagi->SetFocus();
        QCoreApplication::processEvents();
        if (c.answer)
            DialogScript::expectMsgBox(c.answer);
        if (c.nr && !*c.nr)
            DialogScript::expectMsgBox(forms::vbOK);   // the save's own "To pole nie może być puste"
        commontest::CloseWindowBy(f, c.how);
        EXPECT_EQ(frmksiegawpis::IsLoadedNow(), !c.closes);
        EXPECT_EQ(Count(), c.rows);
        EXPECT_EQ(DialogScript::pending(), 0);
        if (c.answer) {
            ASSERT_FALSE(DialogScript::shown().empty());
            EXPECT_EQ(DialogScript::shown().front().prompt, common::UnsavedEntryText());
            EXPECT_EQ(DialogScript::shown().front().buttonSet(), forms::vbYesNoCancel);
        } else {
            EXPECT_TRUE(DialogScript::shown().empty());
        }
        if (!c.closes) {
            EXPECT_EQ(f.TxtNrDowodu->Text(), QString::fromUtf8(c.nr));   // as typed
            EXPECT_EQ(f.txtKwota[0].Text(), QStringLiteral("100,00"));
            f.Unload(forms::vbAppWindows);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A stored row loaded for correction and left as loaded holds nothing typed; changed, it does.
    const std::int32_t lp = 40;
    AddWpis({.lp = lp});
    for (const bool change : {false, true}) {
        DialogScript::reset();
        frmksiegawpis &f = Open(0);
        f.Pokaz(lp);
        ASSERT_EQ(f.TrybDok(), 2);
        if (change)
            f.TxtUwagi->SetText(QStringLiteral("poprawione"));
        if (change)
            DialogScript::expectMsgBox(forms::vbNo);
        f.cmdkoniec->Click();
        EXPECT_FALSE(frmksiegawpis::IsLoadedNow());
        EXPECT_EQ(DialogScript::shown().size(), change ? 1u : 0u);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frame.Unload(forms::vbAppWindows);
}

// Right after a save the emptied window holds nothing of the user's: passing through its boxes
// and "Koniec" clicked close it without a question; a remark typed afterwards is asked about.
TEST_F(KsiegaWpis, AfterASaveTheEmptiedWindowClosesWithoutAsking)
{
    forms::MdiForm frame;
    frame.Move(0, 0, 15000, 11000);
    frame.Show();
    for (const bool typeAfter : {false, true}) {
        SCOPED_TRACE(typeAfter ? "typed after the save" : "nothing typed");
        DialogScript::reset();
        frmksiegawpis &f = Open(0);
        commontest::activateWindow(&frame);
        f.ZOrder();
        f.Data[0].SetFocus();
        Type(f, "12-05-2023", typeAfter ? "FV/2/2023" : "FV/1/2023", "ABC", "Sprzedaż towarów");
        Amount(f, 0, "100");
        f.cmdok->Click();
        ASSERT_EQ(f.TxtNrDowodu->Text(), QString());
        EXPECT_GT(commontest::PassThroughEveryBox(f), 5);
        f.Data[0].SetFocus();
        if (typeAfter) {
            f.TxtUwagi->SetText(QStringLiteral("dopisane"));
            DialogScript::expectMsgBox(forms::vbNo);
        }
        commontest::ClickKoniec(f);
        EXPECT_FALSE(frmksiegawpis::IsLoadedNow());
        EXPECT_EQ(DialogScript::shown().size(), typeAfter ? 1u : 0u);
        commontest::flushEvents();
    }
    EXPECT_EQ(Count(), 2);
    frame.Unload(forms::vbAppWindows);
}

// "Dokument korygujący" stays ticked for the next entry, as the emptying leaves it: while it is
// ticked it stands out, and cleared it looks as designed again.
TEST_F(KsiegaWpis, AKeptCorrectionMarkStandsOut)
{
    frmksiegawpis &f = Open(0);
    const long designBack = f.ChkKorekta->BackColor();
    EXPECT_FALSE(f.ChkKorekta->FontBold());
    Type(f, "12-05-2023", "KOR/1", "ABC", "Korekta sprzedaży");
    Amount(f, 0, "-10");
    f.ChkKorekta->SetValue(forms::vbChecked);
    f.cmdok->Click();
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT korekta FROM ksiega23")).toLong(), 1);
    EXPECT_EQ(f.TxtNrDowodu->Text(), QString());
    EXPECT_EQ(f.ChkKorekta->Value(), forms::vbChecked);
    EXPECT_TRUE(f.ChkKorekta->FontBold());
    EXPECT_EQ(f.ChkKorekta->BackColor(), long(forms::vbYellow));
    f.ChkKorekta->SetValue(forms::vbUnchecked);
    EXPECT_FALSE(f.ChkKorekta->FontBold());
    EXPECT_EQ(f.ChkKorekta->BackColor(), designBack);
}

// Columns 7 and 8 of 9·10^14 each: their total is more than an amount holds. The second is
// refused with a message however the box is left, the window stays usable, and nothing is saved
// with a total that wrapped.
TEST_F(KsiegaWpis, AnAmountWhoseTotalOverflowsIsRefused)
{
    frmksiegawpis &f = Open(0);
    commontest::activateWindow(&f);
    struct Way {
        const char *name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Enter", [] { press(Qt::Key_Return, QStringLiteral("\r")); }},
        {"Tab", [] { press(Qt::Key_Tab); }},
        {"a click elsewhere", [&f] { f.TxtUwagi->SetFocus(); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        DialogScript::reset();
        Amount(f, 0, "900000000000000");
        f.txtKwota[1].SetFocus();
        f.txtKwota[1].SetText(QStringLiteral("900000000000000"));
        DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_NO_THROW(way.leave());
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        EXPECT_EQ(DialogScript::last().prompt, common::AmountTooLargeText(QStringLiteral("900000000000000")));
        EXPECT_TRUE(common::InputError);
        EXPECT_EQ(f.txtKwota[1].Text(), QStringLiteral("0,00"));
        EXPECT_TRUE(f.txtKwota[1].HasFocus()) << "back in the box";
        EXPECT_EQ(f.LblSprzedazRazem->Caption(), common::print::FormatKwota(vb::Currency::fromUnits(900000000000000)));
        EXPECT_TRUE(f.IsLoaded());
    }
    // F10 with the huge amount typed again: refused before anything is saved.
    Type(f, "15-05-2023", "FV/9", "ABC", "Sprzedaż");
    f.txtKwota[1].SetFocus();
    f.txtKwota[1].SetText(QStringLiteral("900000000000000"));
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(f.IsLoaded());
}

// The click on OK that leaves a box whose amount is refused saves nothing: the user is told,
// the focus is back in the box, and no row is stored (it used to store [7] = [9] =
// 900 000 000 000 000,00 at once). The next click stores what the window then shows.
TEST_F(KsiegaWpis, AnAmountRefusedByTheClickOnOKIsNeverSaved)
{
    frmksiegawpis &f = Open(0);
    commontest::activateWindow(&f);
    Type(f, "15-05-2023", "FV/9", "ABC", "Sprzedaż");
    f.txtKwota[0].SetFocus();
    f.txtKwota[0].SetText(QStringLiteral("900000000000000"));
    press(Qt::Key_Tab);
    f.txtKwota[1].SetFocus();
    f.txtKwota[1].SetText(QStringLiteral("900000000000000"));
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    QTest::mouseClick(f.cmdok->widget(), Qt::LeftButton);
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, common::AmountTooLargeText(QStringLiteral("900000000000000")));
    EXPECT_EQ(Count(), 0) << "the click that was refused saves nothing";
    EXPECT_TRUE(f.txtKwota[1].HasFocus());
    EXPECT_EQ(f.txtKwota[1].Text(), QStringLiteral("0,00"));
    QTest::mouseClick(f.cmdok->widget(), Qt::LeftButton);
    ASSERT_EQ(Count(), 1);
    const vb::Currency huge = vb::Currency::fromUnits(900000000000000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_towarow FROM ksiega23")).toCurrency(), huge);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_pozostale FROM ksiega23")).toCurrency(), vb::Currency());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_razem FROM ksiega23")).toCurrency(), huge);
}

// OK checks every amount again as the boxes hold it: amounts typed without leaving their boxes
// whose total is more than an amount holds are refused, and nothing is stored.
TEST_F(KsiegaWpis, OKChecksTheAmountsAgain)
{
    frmksiegawpis &f = Open(0);
    Type(f, "15-05-2023", "FV/9", "ABC", "Sprzedaż");
    f.txtKwota[0].SetText(QStringLiteral("900000000000000"));
    f.txtKwota[1].SetText(QStringLiteral("800000000000000"));
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok_Click();
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt,
              common::AmountTooLargeText(common::print::FormatKwota(vb::Currency::fromUnits(900000000000000))));
    EXPECT_EQ(Count(), 0);
}

// A description typed past its length is said when the box is left, not while typing: no key
// goes to the message. A description the window loads is warned about at once.
TEST_F(KsiegaWpis, ATooLongDescriptionIsSaidWhenTheBoxIsLeft)
{
    frmksiegawpis &f = Open(0);
    commontest::activateWindow(&f);
    const QString longText = QStringLiteral("Sprzedaż towarów handlowych - partia druga");
    f.lstzdarzenie->SetFocus();
    for (QChar c : longText)
        press(c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
    EXPECT_TRUE(DialogScript::shown().empty()) << "nothing while typing";
    EXPECT_EQ(f.lstzdarzenie->Text(), longText) << "no keystroke eaten";
    DialogScript::expectMsgBox(forms::vbOK);
    press(Qt::Key_Tab);
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Za długi opis"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zdarzenie gospodarcze"));
    EXPECT_EQ(f.lstzdarzenie->Text(), longText) << "the text is not cut";

    DialogScript::expectMsgBox(forms::vbOK);
    f.lstzdarzenie->SetText(longText + QStringLiteral(" i trzecia"));
    EXPECT_EQ(DialogScript::shown().size(), 2u);
}

} // namespace
