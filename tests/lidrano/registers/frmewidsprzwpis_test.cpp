// The sales register entry window driven as the user drives it, offscreen: opened from the main
// window's sales register menu, a sale typed with the keyboard and saved with its ledger posting,
// loaded again for correction, a lump-sum company's sale, the marks and what they change, and the
// layout by kind and tax year.
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/session.h"
#include "common/windows_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "platform/forms/mdi.h"
#include "common/unsavedentry.h"
#include "common/unsaved_support.h"
#include "common/yeartables.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/registerlists.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/registers/sprzedazokna.h"
#include "lidrano/registers/sprzedazrow.h"
#include "support/company.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/textfit.h"
#include "test_ledger.h"
#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

using forms::DialogScript;
using lidrano::FrmEwidSprzWpis;
using lidrano::SprzedazMark;
using lidrano::SprzedazWpis;

// Keys pressed and texts typed in the widget that has the focus.
void press(Qt::Key key)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key);
}
void type(const char *text)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
}

vb::Currency SprzedazCur(const char *text) { return vb::CCur(vb::Variant(QString::fromUtf8(text))); }

class SalesWindow : public commontest::WindowsFixture<companytest::Company> {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        common::WorkDate = vb::DateSerial(2023, 5, 10);
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        lidrano::LoadVatRates();
        lidrano::LoadRyczaltRates();
        lidrano::Books().FixedPartnerCount = 10;
        lidrano::Books().EwidSprzNextLp = 3;
        lidrano::Books().KsiegaNextLp = 5;
        lidrano::Books().RyczaltNextLp = 7;
        abc_ = AddPartner(QStringLiteral("ABC"));
        lidrano::LoadStaliKontrahenci();
        lidrano::RegisterSalesWindows();
    }
    void TearDown() override
    {
        lidrano::SetRegisterLedgerPoster({});
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        WindowsFixture::TearDown();
    }

    std::int32_t AddPartner(const QString &name)
    {
        Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, nazwa1, ulica, kod, miasto, nip, staly) VALUES (?, ?, ?, ?, ?, ?, true)"),
             {name, name + QStringLiteral(" sp. z o.o."), QStringLiteral("Długa 1"), QStringLiteral("00-950"),
              QStringLiteral("Łódź"), QStringLiteral("525-000-00-01")});
        return Scalar(QStringLiteral("SELECT max(id) FROM kontrahenci")).toLong();
    }
    // The main window's "Sprzedaż rachunkowa" (0), "Sprzedaż z akcyzą" (1), "Przychody nie
    // podlegające VAT" (2).
    FrmEwidSprzWpis &Open(int kind)
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("FrmEwidSprzWpis"), QStringLiteral("Ewidencja VAT - sprzedaż"), kind));
        FrmEwidSprzWpis &f = FrmEwidSprzWpis::Instance();
        commontest::activateWindow(&f);
        return f;
    }
    void Head(FrmEwidSprzWpis &f, const char *date, const char *nr)
    {
        f.Data[0].SetText(QString::fromUtf8(date));
        f.Data_LostFocus(0);
        f.txtnrdowodu->SetText(QString::fromUtf8(nr));
        f.lstzdarzenie->SetText(QStringLiteral("Sprzedaż towarów"));
        // Picked in the contractors dictionary: the name, then the ID.
        lidrano::AskPartnerFor(f);
        ASSERT_EQ(lidrano::DeliverPartnerPick(QStringLiteral("ABC"), abc_), lidrano::PartnerPickResult::Delivered);
    }
    // Typed into the amount box and left with Enter, as the user does.
    void Amount(FrmEwidSprzWpis &f, int box, const char *text)
    {
        f.txtKwota[box].SetFocus();
        type(text);
        press(Qt::Key_Return);
    }
    vb::Variant Reg(const char *column, std::int32_t lp = 3)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ewidsprz_vat23 WHERE lp = ?").arg(QString::fromLatin1(column)), {lp});
    }
    vb::Variant Ks(const char *column, std::int32_t lp = 5)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ksiega23 WHERE lp = ?").arg(QString::fromLatin1(column)), {lp});
    }
    std::int32_t Count(const char *table) { return Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toLong(); }

    std::int32_t abc_ = 0;
};

// Every column the row would store from each sale, named where they differ. The window shows
// no partner's address: the save copies it from the dictionary.
void ExpectSameRow(const SprzedazWpis &loaded, SprzedazWpis typed)
{
    typed.kontrahentAdres = loaded.kontrahentAdres;
    const lidrano::SprzedazRow a = lidrano::SprzedazRowOf(loaded), b = lidrano::SprzedazRowOf(typed);
    for (const auto &c : lidrano::SprzedazRow::Columns())
        EXPECT_EQ(vb::CStr(vb::Nz(lidrano::ColumnValue(a, c), QString())), vb::CStr(vb::Nz(lidrano::ColumnValue(b, c), QString())))
            << c.name;
}

// A VAT payer keeping the KPiR sells at 23 % with the amounts typed gross: the row completes
// itself as the box is left, OK stores the register row and its ledger posting, and the window
// takes the next entry. Loaded for correction it shows the same sale; the corrected amount
// reaches the posting, which keeps its number.
TEST_F(SalesWindow, GrossSaleAt23SavedPostedAndCorrected)
{
    FrmEwidSprzWpis &f = Open(0);
    EXPECT_TRUE(f.IsShown());
    EXPECT_EQ(f.Caption(), QStringLiteral("Ewidencja VAT - sprzedaż"));
    EXPECT_EQ(f.cmdok->Caption(), QStringLiteral("&OK - [F10]"));
    EXPECT_EQ(f.TrybWpisu(), lidrano::EntryMode::New);
    EXPECT_TRUE(f.Frame1->Visible());
    EXPECT_FALSE(f.Frame2->Visible());
    EXPECT_FALSE(f.Akcyza->Visible());
    EXPECT_TRUE(f.picksiega->Visible());
    EXPECT_FALSE(f.picryczalt->Visible());
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("3"));
    EXPECT_EQ(f.lblwczym->Caption(), QStringLiteral("Lp. w Księdze"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("5"));
    EXPECT_TRUE(f.lblLpwCzym->Visible());
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("10-05-2023"));
    EXPECT_EQ(f.txtKwota[15].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.lstpozycje->Text(), QStringLiteral("Sprzedaz towarow i uslug"));
    EXPECT_EQ(f.lstTYP->Text(), QStringLiteral("---"));
    EXPECT_EQ(f.lstkontrahent->ListCount(), 1);
    EXPECT_EQ(f.lblvat[3]->Caption(), QStringLiteral("23%"));
    EXPECT_EQ(f.txtvat4->Text(), lidrano::Books().VatRates[4]);

    f.chkKierunek->SetValue(forms::vbChecked);   // the user's click
    EXPECT_EQ(f.lblNetto->Caption(), QStringLiteral("Brutto:"));
    EXPECT_EQ(f.lblBrutto->Caption(), QStringLiteral("Netto:"));
    EXPECT_EQ(f.txtKwota[4].Left(), 8100);
    EXPECT_EQ(f.lblkwota[0].Left(), 5100);

    Head(f, "12-05-2023", "FV/1/2023");
    EXPECT_EQ(f.Data[1].Text(), QStringLiteral("12-05-2023"));
    EXPECT_EQ(f.Data[1].SelLength(), 2);
    EXPECT_EQ(f.txtDataDoKPiR->Text(), QStringLiteral("12-05-2023"));
    EXPECT_EQ(f.lstkontrahent->Tag(), QString::number(abc_));
    Amount(f, 15, "123");
    EXPECT_EQ(f.ActiveControl(), &f.txtKwota[16]);
    EXPECT_EQ(f.txtKwota[15].Text(), QStringLiteral("123,00"));
    EXPECT_EQ(f.txtKwota[16].Text(), QStringLiteral("23,00"));
    EXPECT_EQ(f.txtKwota[17].Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.LblRazemNetto->Caption(), QStringLiteral("123,00"));   // under the heading "Brutto:"
    EXPECT_EQ(f.LblRazemVat->Caption(), QStringLiteral("23,00"));
    EXPECT_EQ(f.LblRazemBrutto->Caption(), QStringLiteral("100,00"));
    EXPECT_EQ(f.txtkwotadoksiegi->Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.lblDoZaplaty->Caption(), QStringLiteral("123,00"));
    f.txtZaplaconaKwota->SetFocus();
    type("50");
    press(Qt::Key_Return);
    EXPECT_EQ(f.lblPozostalo->Caption(), QStringLiteral("73,00"));
    f.chkMark[std::size_t(SprzedazMark::TP)]->SetValue(forms::vbChecked);
    f.chkGTU[5]->SetValue(forms::vbChecked);
    const SprzedazWpis typed = f.Wpis();

    f.cmdok->Click();
    ASSERT_EQ(Count("ewidsprz_vat23"), 1) << DialogScript::shown().size();
    EXPECT_EQ(Reg("Brutto_23").toCurrency(), SprzedazCur("123"));
    EXPECT_EQ(Reg("Vat_23").toCurrency(), SprzedazCur("23"));
    EXPECT_EQ(Reg("Netto_23").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(Reg("netto_razem").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(Reg("vat_razem").toCurrency(), SprzedazCur("23"));
    EXPECT_EQ(Reg("brutto_razem").toCurrency(), SprzedazCur("123"));
    EXPECT_EQ(Reg("Kierunek").toLong(), 1);
    EXPECT_EQ(Reg("kontrahent_id").toLong(), abc_);
    EXPECT_EQ(Reg("kontrahent_nip").toString(), QStringLiteral("525-000-00-01"));
    EXPECT_EQ(Reg("zaplacono").toCurrency(), SprzedazCur("50"));
    EXPECT_EQ(Reg("Pozostalo").toCurrency(), SprzedazCur("73"));
    EXPECT_EQ(Reg("TP").toLong(), 1);
    EXPECT_EQ(Reg("GTU06").toLong(), 1);
    EXPECT_EQ(Reg("MIesiac").toLong(), 5);
    ASSERT_EQ(Count("ksiega23"), 1);
    EXPECT_EQ(Ks("sprzedaz_towarow").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(Ks("sprzedaz_razem").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(Ks("skad_zapis").toLong(), 2);
    EXPECT_EQ(Ks("kontrahent_id").toLong(), abc_);
    EXPECT_EQ(Reg("id_w_ksiedze").toLong(), Ks("id").toLong());
    EXPECT_EQ(Reg("kwota_w_ksiedze").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 4);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);

    // Ready for the next entry: numbers on, amounts and marks cleared, dates and direction kept.
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("4"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("6"));
    EXPECT_EQ(f.txtKwota[15].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.txtnrdowodu->Text(), QString());
    EXPECT_EQ(f.lstkontrahent->Text(), QString());
    EXPECT_EQ(f.chkMark[std::size_t(SprzedazMark::TP)]->Value(), forms::vbUnchecked);
    EXPECT_EQ(f.chkKierunek->Value(), forms::vbChecked);
    EXPECT_EQ(f.lblNetto->Caption(), QStringLiteral("Brutto:"));
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("12-05-2023"));
    EXPECT_EQ(f.ActiveControl(), &f.Data[0]);
    EXPECT_EQ(common::BusyCount(), 0);

    // The register browse window's correction: the same form again.
    f.chkKierunek->SetValue(forms::vbUnchecked);   // a later entry typed net
    f.Tryb(2, 0);
    f.Pokaz(3);
    EXPECT_EQ(f.TrybWpisu(), lidrano::EntryMode::Correction);
    const SprzedazWpis loaded = f.Wpis();
    ExpectSameRow(loaded, typed);
    // And the whole form: only the payment date shows the VAT date (no payment date is kept).
    EXPECT_EQ(loaded.id, Reg("id").toLong());
    SprzedazWpis expected = typed;
    expected.id = loaded.id;
    expected.kontrahentAdres = loaded.kontrahentAdres;
    expected.dataPlatnosci = expected.dataZdarzenia;
    EXPECT_TRUE(loaded == expected);
    EXPECT_EQ(f.chkKierunek->Value(), forms::vbChecked);
    EXPECT_EQ(f.lblNetto->Caption(), QStringLiteral("Brutto:"));
    EXPECT_EQ(f.txtKwota[15].Text(), QStringLiteral("123,00"));
    EXPECT_EQ(f.txtKwota[17].Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("3"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.lstkontrahent->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(f.lstkontrahent->Tag(), QString::number(abc_));
    EXPECT_EQ(f.Data[2].Text(), QStringLiteral("12-05-2023"));

    Amount(f, 15, "246");
    EXPECT_EQ(f.txtkwotadoksiegi->Text(), QStringLiteral("200,00"));
    DialogScript::expectMsgBox(forms::vbYes);   // its own document number
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Podwójny zapis"));
    EXPECT_EQ(Count("ewidsprz_vat23"), 1);
    EXPECT_EQ(Reg("Netto_23").toCurrency(), SprzedazCur("200"));
    EXPECT_EQ(Reg("brutto_razem").toCurrency(), SprzedazCur("246"));
    ASSERT_EQ(Count("ksiega23"), 1);
    EXPECT_EQ(Ks("sprzedaz_towarow").toCurrency(), SprzedazCur("200"));
    EXPECT_EQ(Reg("id_w_ksiedze").toLong(), Ks("id").toLong());
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 4);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);
    // After the correction the window takes a new entry.
    EXPECT_EQ(f.TrybWpisu(), lidrano::EntryMode::New);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("4"));
}

// F10 in an amount box not yet left saves what was typed there, its row and totals brought up
// to date first; Enter moves from box to box past the calendar button; Esc empties the entry.
TEST_F(SalesWindow, KeysOfTheWindow)
{
    FrmEwidSprzWpis &f = Open(0);
    f.Data[0].SetFocus();
    type("15-05-2023");
    press(Qt::Key_Return);
    EXPECT_EQ(f.ActiveControl(), &f.Data[1]);
    EXPECT_EQ(f.Data[1].Text(), QStringLiteral("15-05-2023"));
    press(Qt::Key_Return);
    EXPECT_EQ(f.ActiveControl(), f.txtnrdowodu);

    Head(f, "15-05-2023", "FV/7");
    f.txtKwota[18].SetFocus();
    type("100");
    press(Qt::Key_F10);
    ASSERT_EQ(Count("ewidsprz_vat23"), 1);
    EXPECT_EQ(Reg("Netto_8").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(Reg("Vat_8").toCurrency(), SprzedazCur("8"));
    EXPECT_EQ(Reg("Brutto_8").toCurrency(), SprzedazCur("108"));
    EXPECT_EQ(Reg("netto_razem").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(Reg("brutto_razem").toCurrency(), SprzedazCur("108"));
    EXPECT_EQ(Ks("sprzedaz_razem").toCurrency(), SprzedazCur("100"));
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("4"));

    // A text the box refuses is reported once and nothing is saved.
    Head(f, "15-05-2023", "FV/8");
    f.txtKwota[21].SetFocus();
    type("1,2,3");
    DialogScript::expectMsgBox(forms::vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(DialogScript::last().prompt, common::NamingField(QStringLiteral("'1,2,3' nie jest kwotą."), f.txtKwota[21]));
    EXPECT_EQ(Count("ewidsprz_vat23"), 1);
    EXPECT_EQ(f.ActiveControl(), &f.txtKwota[21]);

    press(Qt::Key_Escape);
    EXPECT_EQ(f.txtnrdowodu->Text(), QString());
    EXPECT_EQ(f.txtKwota[21].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.ActiveControl(), &f.Data[0]);
}

// A lump-sum company posts the sale into its lump-sum record at the rate chosen.
TEST_F(SalesWindow, LumpSumCompanyPostsIntoTheLumpSumRecord)
{
    lidrano::Books().KeepsKsiega = false;
    FrmEwidSprzWpis &f = Open(0);
    EXPECT_FALSE(f.picksiega->Visible());
    EXPECT_TRUE(f.picryczalt->Visible());
    EXPECT_EQ(f.lblwczym->Caption(), QStringLiteral("Lp. w Ryczałcie"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("7"));
    EXPECT_EQ(f.lstryczalt->ListCount(), 10);
    EXPECT_EQ(f.lstryczalt->ListIndex(), 1);
    Head(f, "12-05-2023", "R/1");
    Amount(f, 15, "1000");
    EXPECT_EQ(f.txtkwotadoryczaltu->Text(), QStringLiteral("1 000,00"));
    f.lstryczalt->SetListIndex(4);
    f.cmdok->Click();
    ASSERT_EQ(Count("ryczalt23"), 1);
    EXPECT_EQ(Count("ksiega23"), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_5 FROM ryczalt23")).toCurrency(), SprzedazCur("1000"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_razem FROM ryczalt23")).toCurrency(), SprzedazCur("1000"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT lp FROM ryczalt23")).toLong(), 7);
    EXPECT_EQ(Reg("id_w_ksiedze").toLong(), Scalar(QStringLiteral("SELECT id FROM ryczalt23")).toLong());
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("8"));
    EXPECT_EQ(f.lstryczalt->ListIndex(), 1);
}

// A required box left empty is named and gets the focus; the first entry of an empty year asks
// for the first numbers, the ledger's and then the register's (Cancel keeps 1).
TEST_F(SalesWindow, RequiredBoxAndFirstNumbersOfTheYear)
{
    lidrano::Books().EwidSprzNextLp = 1;
    lidrano::Books().KsiegaNextLp = 1;
    FrmEwidSprzWpis &f = Open(0);
    Head(f, "12-05-2023", "");
    Amount(f, 15, "100");
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("To pole nie może być puste\r\n\r\nPole: Nr dowodu księgowego"));
    EXPECT_EQ(f.ActiveControl(), f.txtnrdowodu);
    EXPECT_EQ(Count("ewidsprz_vat23"), 0);

    f.txtnrdowodu->SetText(QStringLiteral("FV/1"));
    DialogScript::expectInputBox(QStringLiteral("100"));
    DialogScript::expectInputBox(QString());
    f.cmdok->Click();
    const auto &shown = DialogScript::shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].prompt, QStringLiteral("Podaj numer pierwszego wpisu do Księgi"));
    EXPECT_EQ(shown.back().prompt, QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Sprzedaży VAT"));
    ASSERT_EQ(Count("ewidsprz_vat23"), 1);
    EXPECT_EQ(Reg("lp", 1).toLong(), 1);
    EXPECT_EQ(Ks("lp", 100).toLong(), 100);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("2"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("101"));
}

// A ledger write that fails stores nothing of the sale; what was typed stays for another try,
// which the ledger's own writer then posts.
TEST_F(SalesWindow, AFailedLedgerWriteStoresNothing)
{
    lidrano::SetRegisterLedgerPoster([](const lidrano::BooksContext &ctx) {
        auto ledger = std::make_unique<regtest::TestLedger>(ctx.db, ctx.Table(QStringLiteral("ksiega")));
        ledger->failNextWrite = true;
        return ledger;
    });
    FrmEwidSprzWpis &f = Open(0);
    Head(f, "12-05-2023", "FV/1");
    Amount(f, 15, "100");
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Dysk jest pełny"))) << DialogScript::last().prompt.toStdString();
    EXPECT_EQ(Count("ewidsprz_vat23"), 0);
    EXPECT_EQ(Count("ksiega23"), 0);
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 3);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 5);
    EXPECT_EQ(f.txtnrdowodu->Text(), QStringLiteral("FV/1"));   // left for the user

    lidrano::SetRegisterLedgerPoster({});
    f.cmdok->Click();
    EXPECT_EQ(Count("ewidsprz_vat23"), 1);
    EXPECT_EQ(Ks("lp", 5).toLong(), 5);
    EXPECT_EQ(Reg("id_w_ksiedze").toLong(), Ks("id", 5).toLong());
}

// The marks and lists that move other controls when the user changes them.
TEST_F(SalesWindow, MarksMoveTheirNeighbours)
{
    FrmEwidSprzWpis &f = Open(0);
    f.lstTYP->SetListIndex(lidrano::TypFP);
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozKol15Sprzedaz);
    f.lstTYP->SetListIndex(lidrano::TypRO);
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozSprzedazTowarow);
    f.chkRapFisk->SetValue(forms::vbChecked);
    f.chkRapFisk->SetValue(forms::vbUnchecked);
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozKol15Sprzedaz);

    f.chkArt100->SetValue(forms::vbChecked);
    EXPECT_EQ(f.Label16->Caption(), QStringLiteral("Dost. poza terytorium kraju"));
    f.chkDostawaPozaTerytorium->SetValue(forms::vbChecked);
    EXPECT_EQ(f.chkArt100->Value(), forms::vbUnchecked);
    f.chkDostawaPozaTerytorium->SetValue(forms::vbUnchecked);
    EXPECT_EQ(f.Label16->Caption(), QStringLiteral("0% - eksp."));
    f.ChkDostawaWW->SetValue(forms::vbChecked);
    EXPECT_EQ(f.Label16->Caption(), QStringLiteral("Dostawa WW."));
    EXPECT_TRUE(f.frmKody->Visible());
    EXPECT_EQ(f.lstKraj[0].ListCount(), 27);
    f.chkOdwrotneObcSprz->SetValue(forms::vbChecked);
    EXPECT_EQ(f.Label13->Caption(), QStringLiteral("Oo"));
    f.chkInneStawki->SetValue(forms::vbChecked);
    EXPECT_TRUE(f.FrmInneStawki->Visible());
    f.ChkZlom->SetValue(forms::vbChecked);
    EXPECT_EQ(f.Label19->Caption(), QStringLiteral("np"));
    EXPECT_EQ(f.ActiveControl(), &f.txtKwota[6]);
    DialogScript::expectMsgBox(forms::vbOK);
    f.lstzdarzenie->SetText(QStringLiteral("Sprzedaż towarów i usług handl."));
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Za długi opis"));

    // Cancel clears the marks of the sale; the direction and the correction mark stay.
    f.ChkKorekta->SetValue(forms::vbChecked);
    f.cmdanuluj->Click();
    EXPECT_EQ(f.ChkKorekta->Value(), forms::vbChecked);
    EXPECT_EQ(f.ChkDostawaWW->Value(), forms::vbUnchecked);
    EXPECT_FALSE(f.frmKody->Visible());
    EXPECT_FALSE(f.FrmInneStawki->Visible());
    EXPECT_EQ(f.Label13->Caption(), QStringLiteral("0% - kraj"));
    EXPECT_EQ(f.Label19->Caption(), QStringLiteral("zw."));
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozSprzedazTowarow);
}

// A stored sale of type FP whose ledger position the user set back to the first one loads with
// that position, not with the one its type would propose.
TEST_F(SalesWindow, LoadKeepsTheStoredLedgerPosition)
{
    FrmEwidSprzWpis &f = Open(0);
    Head(f, "12-05-2023", "FV/1");
    Amount(f, 15, "100");
    f.lstTYP->SetListIndex(lidrano::TypFP);
    f.chkRapFisk->SetValue(forms::vbChecked);
    f.lstpozycje->SetListIndex(lidrano::PozPrzychodyPozostale);
    f.cmdok->Click();
    ASSERT_EQ(Reg("Pozycja").toLong(), lidrano::PozPrzychodyPozostale);
    f.Tryb(2, 0);
    f.Pokaz(3);
    EXPECT_EQ(f.lstTYP->ListIndex(), lidrano::TypFP);
    EXPECT_EQ(f.chkRapFisk->Value(), forms::vbChecked);
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozPrzychodyPozostale);
}

// Another user corrects the sale while this window holds it for correction: the save says so
// and stores nothing, neither the sale nor its posting.
TEST_F(SalesWindow, ACorrectionOfASaleChangedElsewhereIsRefused)
{
    FrmEwidSprzWpis &f = Open(0);
    Head(f, "12-05-2023", "FV/1");
    Amount(f, 15, "123");
    f.cmdok->Click();
    ASSERT_EQ(Count("ewidsprz_vat23"), 1);
    const vb::Currency gross = Reg("brutto_razem").toCurrency(), posted = Ks("sprzedaz_razem").toCurrency();
    f.Tryb(2, 0);
    f.Pokaz(3);

    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    other.Execute(QStringLiteral("UPDATE ewidsprz_vat23 SET uwagi = 'poprawione gdzie indziej'"), dao::dbFailOnError);
    other.Close();

    Amount(f, 15, "246");
    DialogScript::expectMsgBox(forms::vbYes);   // its own document number
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, lidrano::ChangedMeanwhileText());
    EXPECT_EQ(Reg("brutto_razem").toCurrency(), gross);
    EXPECT_EQ(Ks("sprzedaz_razem").toCurrency(), posted);
    EXPECT_EQ(f.TrybWpisu(), lidrano::EntryMode::Correction);
}

// An excise sale: the tax from base and rate, the base handed to the first other rate; a tax
// box left without a rate says so.
TEST_F(SalesWindow, ExciseSale)
{
    FrmEwidSprzWpis &f = Open(1);
    EXPECT_TRUE(f.Akcyza->Visible());
    EXPECT_EQ(f.txtAkcyza[1].Text(), QStringLiteral("0,0000"));
    f.txtAkcyza[0].SetFocus();
    type("1000");
    press(Qt::Key_Tab);
    EXPECT_EQ(f.txtAkcyza[0].Text(), QStringLiteral("1 000,00"));
    EXPECT_EQ(f.ActiveControl(), &f.txtAkcyza[1]);
    type("3,1");
    press(Qt::Key_Tab);
    EXPECT_EQ(f.txtAkcyza[2].Text(), QStringLiteral("31,0000"));
    EXPECT_EQ(f.ActiveControl(), &f.txtAkcyza[2]);
    press(Qt::Key_Tab);
    EXPECT_EQ(f.txtAkcyza[2].Text(), QStringLiteral("31,00"));
    EXPECT_EQ(f.txtKwota[0].Text(), QStringLiteral("1 000,00"));

    f.txtAkcyza[1].SetText(QString());
    f.txtAkcyza[2].SetFocus();
    DialogScript::expectMsgBox(forms::vbOK);
    press(Qt::Key_Tab);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Brak stawki akcyzy"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Akcyza"));
    EXPECT_EQ(f.ActiveControl(), &f.txtAkcyza[1]);
}

// Revenue not subject to VAT: its own frame, "Przychody pozostale", and the amount proposed
// for the posting.
TEST_F(SalesWindow, RevenueWithoutVat)
{
    FrmEwidSprzWpis &f = Open(2);
    EXPECT_FALSE(f.Frame1->Visible());
    EXPECT_TRUE(f.Frame2->Visible());
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozPrzychodyPozostale);
    f.txtBezVat->SetText(QStringLiteral("1234,567"));
    f.txtBezVat_LostFocus();
    EXPECT_EQ(f.txtkwotadoksiegi->Text(), QStringLiteral("1 234,56"));
    Head(f, "12-05-2023", "P/1");
    f.cmdok->Click();
    EXPECT_EQ(Reg("SPRZ_NIEOPODAT").toCurrency(), SprzedazCur("1234.56"));
    EXPECT_EQ(Reg("Rodzaj").toLong(), 2);
    EXPECT_EQ(Ks("sprzedaz_pozostale").toCurrency(), SprzedazCur("1234.56"));
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozSprzedazTowarow);   // the reset's, the layout stays
    EXPECT_TRUE(f.Frame2->Visible());
}

// Which JPK_V7 marks the window shows in each tax year; the GTU codes show in every year.
TEST_F(SalesWindow, MarksShownByTaxYear)
{
    struct Case {
        int year;
        bool sw, ee, mpp, wstoee, ied;
    };
    const Case cases[] = {
        {2020, true, true, true, false, false},
        {2021, true, true, true, false, false},
        {2022, false, false, false, true, true},
        {2023, false, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        common::Session().TaxYear = std::int16_t(c.year);
        FrmEwidSprzWpis &f = Open(0);
        const auto shown = [&f](SprzedazMark m) { return f.chkMark[std::size_t(m)]->Visible(); };
        EXPECT_EQ(shown(SprzedazMark::SW), c.sw);
        EXPECT_EQ(shown(SprzedazMark::EE), c.ee);
        EXPECT_EQ(shown(SprzedazMark::MPP), c.mpp);
        EXPECT_EQ(shown(SprzedazMark::WSTOEE), c.wstoee);
        EXPECT_EQ(shown(SprzedazMark::IED), c.ied);
        for (SprzedazMark m : {SprzedazMark::TP, SprzedazMark::TTWNT, SprzedazMark::BMPVPROWIZJA})
            EXPECT_TRUE(shown(m));
        for (forms::CheckBox *gtu : f.chkGTU)
            EXPECT_TRUE(gtu->Visible());
        // Each pair shares its place: one of them in a year.
        EXPECT_EQ(f.chkMark[std::size_t(SprzedazMark::WSTOEE)]->Top(), f.chkMark[std::size_t(SprzedazMark::SW)]->Top());
        EXPECT_EQ(f.chkMark[std::size_t(SprzedazMark::IED)]->Top(), f.chkMark[std::size_t(SprzedazMark::EE)]->Top());
        f.Unload();
    }
}

// Every caption fits its control, in the layouts of both kinds of company and with the longest
// captions the marks give.
TEST_F(SalesWindow, EveryCaptionFits)
{
    for (bool keepsKsiega : {true, false}) {
        SCOPED_TRACE(keepsKsiega);
        lidrano::Books().KeepsKsiega = keepsKsiega;
        FrmEwidSprzWpis &f = Open(1);
        f.chkArt100->SetValue(forms::vbChecked);
        f.chkKierunek->SetValue(forms::vbChecked);
        f.ensurePolished();
        // For review by eye, as the check of every window keeps them.
        if (const QString dir = qEnvironmentVariable("LIDRANO_ARTEFACTS"); !dir.isEmpty()) {
            QDir().mkpath(dir + QStringLiteral("/windows"));
            f.SaveImage(dir + QStringLiteral("/windows/FrmEwidSprzWpis_%1.png").arg(keepsKsiega ? "ksiega" : "ryczalt"));
            f.ZakladkiSPRZEDAZ->SetTab(1);
            f.SaveImage(dir + QStringLiteral("/windows/FrmEwidSprzWpis_oznaczenia.png"));
            f.ZakladkiSPRZEDAZ->SetTab(0);
        }
        const auto problems = forms::TextFitProblems(f);
        EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(f.Name(), problems).toStdString();
        EXPECT_LE(f.Frame3->Left() + f.Frame3->Width(), f.ScaleWidth());
        EXPECT_LE(f.picksiega->Top() + f.picksiega->Height(), f.ScaleHeight());
        f.Unload();
    }
}

// A typed sale is not lost by closing the window: an untouched window closes at once by each
// way; a typed one asks, "Anuluj" keeps the sale as typed, "Nie" discards it.
TEST_F(SalesWindow, ClosingATypedSaleAsksFirst)
{
    using commontest::CloseBy;
    forms::MdiForm frame;
    frame.Move(0, 0, 15000, 11000);
    frame.Show();
    for (CloseBy how : {CloseBy::Koniec, CloseBy::CtrlF4, CloseBy::CloseBox}) {
        SCOPED_TRACE(commontest::CloseByName(how));
        FrmEwidSprzWpis &f = Open(0);
        f.txtnrdowodu->SetFocus();
        commontest::CloseWindowBy(f, how);
        EXPECT_FALSE(FrmEwidSprzWpis::IsLoadedNow());
        EXPECT_TRUE(DialogScript::shown().empty());
        commontest::flushEvents();
    }
    FrmEwidSprzWpis &f = Open(0);
    Head(f, "12-05-2023", "FV/1/2023");
    Amount(f, 15, "100");
    DialogScript::expectMsgBox(forms::vbCancel);
    commontest::CloseWindowBy(f, CloseBy::Koniec);
    ASSERT_TRUE(FrmEwidSprzWpis::IsLoadedNow());
    EXPECT_EQ(DialogScript::last().prompt, common::UnsavedEntryText());
    EXPECT_EQ(f.txtnrdowodu->Text(), QStringLiteral("FV/1/2023"));
    EXPECT_EQ(f.txtKwota[15].Text(), QStringLiteral("100,00"));
    DialogScript::expectMsgBox(forms::vbNo);
    commontest::CloseWindowBy(f, CloseBy::CtrlF4);
    EXPECT_FALSE(FrmEwidSprzWpis::IsLoadedNow());
    EXPECT_EQ(Count("ewidsprz_vat23"), 0);
    commontest::flushEvents();
    frame.Unload(forms::vbAppWindows);
}

// Right after a save the emptied window holds nothing of the user's: passing through its boxes
// (the kept sale date left, which proposes the other dates again) and "Koniec" close it without
// a question; a number typed afterwards is asked about.
TEST_F(SalesWindow, AfterASaveTheEmptiedWindowClosesWithoutAsking)
{
    forms::MdiForm frame;
    frame.Move(0, 0, 15000, 11000);
    frame.Show();
    for (const bool typeAfter : {false, true}) {
        SCOPED_TRACE(typeAfter ? "typed after the save" : "nothing typed");
        DialogScript::reset();
        FrmEwidSprzWpis &f = Open(0);
        Head(f, "12-05-2023", typeAfter ? "FV/2/2023" : "FV/1/2023");
        Amount(f, 15, "100");
        f.cmdok->Click();
        ASSERT_EQ(f.txtnrdowodu->Text(), QString());
        DialogScript::reset();
        EXPECT_GT(commontest::PassThroughEveryBox(f), 20);
        f.Data[0].SetFocus();
        if (typeAfter) {
            f.txtnrdowodu->SetText(QStringLiteral("FV/9/2023"));
            DialogScript::expectMsgBox(forms::vbNo);
        }
        commontest::ClickKoniec(f);
        EXPECT_FALSE(FrmEwidSprzWpis::IsLoadedNow());
        EXPECT_EQ(DialogScript::shown().size(), typeAfter ? 1u : 0u);
        if (typeAfter && !DialogScript::shown().empty()) {
            EXPECT_EQ(DialogScript::last().prompt, common::UnsavedEntryText());
        }
        commontest::flushEvents();
    }
    EXPECT_EQ(Count("ewidsprz_vat23"), 2);
    frame.Unload(forms::vbAppWindows);
}

// The marks the emptying keeps for the next sale stand out while ticked.
TEST_F(SalesWindow, KeptMarksStandOut)
{
    FrmEwidSprzWpis &f = Open(0);
    for (forms::CheckBox *box : {f.ChkKorekta, f.chkKierunek, f.chkDostawaPozaTerytorium}) {
        SCOPED_TRACE(box->Name().toStdString());
        const long designBack = box->BackColor();
        EXPECT_FALSE(box->FontBold());
        box->SetValue(forms::vbChecked);
        f.cmdanuluj->Click();   // emptied for the next sale
        EXPECT_EQ(box->Value(), forms::vbChecked);
        EXPECT_TRUE(box->FontBold());
        EXPECT_EQ(box->BackColor(), long(forms::vbYellow));
        box->SetValue(forms::vbUnchecked);
        EXPECT_FALSE(box->FontBold());
        EXPECT_EQ(box->BackColor(), designBack);
    }
}

// A 23 % net of 900 000 000 000 000: its gross is more than an amount holds. The amount is
// refused with a message however the box is left; the row stays whole (no VAT or gross from a
// wrapped sum) and the window goes on; OK then saves nothing of it.
TEST_F(SalesWindow, ANetWhoseGrossOverflowsIsRefused)
{
    FrmEwidSprzWpis &f = Open(0);
    Head(f, "12-05-2023", "FV/2/2023");
    struct Way {
        const char *name;
        Qt::Key key;
    };
    for (const Way &way : {Way{"Enter", Qt::Key_Return}, Way{"Tab", Qt::Key_Tab}}) {
        SCOPED_TRACE(way.name);
        DialogScript::reset();
        f.txtKwota[15].SetText(QString());
        f.txtKwota[15].SetFocus();
        type("900000000000000");
        DialogScript::expectMsgBox(forms::vbOK);
        press(way.key);
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        EXPECT_EQ(DialogScript::last().prompt, common::AmountTooLargeText(QStringLiteral("900000000000000")));
        EXPECT_EQ(f.txtKwota[15].Text(), QStringLiteral("0,00"));
        EXPECT_EQ(f.txtKwota[16].Text(), QStringLiteral("0,00"));
        EXPECT_EQ(f.txtKwota[17].Text(), QStringLiteral("0,00"));
        EXPECT_EQ(f.LblRazemBrutto->Caption(), QStringLiteral("0,00"));
        EXPECT_TRUE(f.IsShown());
    }
    // A sale that fits still completes itself afterwards.
    f.txtKwota[15].SetText(QString());
    Amount(f, 15, "100");
    EXPECT_EQ(f.txtKwota[17].Text(), QStringLiteral("123,00"));
    EXPECT_EQ(Count("ewidsprz_vat23"), 0);
}

// The click on OK that leaves a box whose amount is refused saves nothing (it used to store the
// sale at once); OK checks the row again, and a row whose amounts disagree is refused: 100,00
// at 8 % is 8,00 of VAT and 108,00 gross, not the 92,59 typed over the gross.
TEST_F(SalesWindow, AnAmountRefusedOrAmountsThatDisagreeAreNeverSaved)
{
    FrmEwidSprzWpis &f = Open(0);
    Head(f, "12-05-2023", "FV/2/2023");
    Amount(f, 18, "100");
    EXPECT_EQ(f.txtKwota[20].Text(), QStringLiteral("108,00"));
    f.txtKwota[18].SetText(QString());
    f.txtKwota[18].SetFocus();
    type("900000000000000");
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    QTest::mouseClick(f.cmdok->widget(), Qt::LeftButton);
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, common::AmountTooLargeText(QStringLiteral("900000000000000")));
    EXPECT_EQ(Count("ewidsprz_vat23"), 0) << "the click that was refused saves nothing";
    EXPECT_TRUE(f.txtKwota[18].HasFocus());

    f.txtKwota[18].SetText(QString());
    Amount(f, 18, "100");
    f.txtKwota[20].SetText(QString());
    Amount(f, 20, "92,59");
    EXPECT_EQ(f.LblRazemBrutto->Caption(), QStringLiteral("92,59"));
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("W stawce 8%: netto 100,00 i VAT 8,00 nie dają kwoty brutto 92,59")))
        << DialogScript::last().prompt.toStdString();
    EXPECT_EQ(Count("ewidsprz_vat23"), 0);
    EXPECT_EQ(Count("ksiega23"), 0);
}

// A description typed past its length is said when the box is left, not at the keystroke that
// passed it: no key typed after it is lost.
TEST_F(SalesWindow, ATooLongDescriptionIsSaidWhenTheBoxIsLeft)
{
    FrmEwidSprzWpis &f = Open(0);
    f.lstzdarzenie->SetText(QString());
    f.lstzdarzenie->SetFocus();
    type("Sprzedaz towarow handlowych partia druga");
    EXPECT_TRUE(DialogScript::shown().empty());
    EXPECT_EQ(f.lstzdarzenie->Text(), QStringLiteral("Sprzedaz towarow handlowych partia druga"));
    DialogScript::expectMsgBox(forms::vbOK);
    press(Qt::Key_Tab);
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Za długi opis"));
}

} // namespace
