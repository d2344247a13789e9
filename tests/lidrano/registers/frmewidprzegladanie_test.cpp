// The register browse window driven as the user does: the kinds, months, kinds of turnover and
// marks; the cells of both registers; a payment, a correction and a removal on rows whose
// numbers repeat; the print buttons; and that browsing never renumbers a register.
#include "common/print/dispatch.h"
#include "common/print/frmprintkopie.h"
#include "common/print/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/modules/modules.h"
#include "lidrano/registers/registerwindows.h"
#include "lidrano/shell/frmraportmiesiac.h"
#include "lidrano/shell/okna.h"
#include "platform/printer/printer.h"
#include "browse_support.h"
#include <QCoreApplication>

namespace {

using forms::DialogScript;
using namespace lidrano;
using browsetest::Cur;
using browsetest::D;

class BrowseWindow : public browsetest::Browse {
protected:
    void SetUp() override
    {
        Browse::SetUp();
        RegisterRegisterWindows();
        InstallPrintoutChoices();
    }
    void TearDown() override
    {
        SetRegisterLedgerPoster({});
        printouts::SetKsiegaObroty({});
        printouts::SetEwidencjaObroty({});
        common::print::ResetPrintBodies();
        ResetShellRegistry();
        Browse::TearDown();
    }
    frmEwidPrzegladanie &Open()
    {
        EXPECT_TRUE(OpenWindow(QStringLiteral("frmEwidPrzegladanie"), QStringLiteral("Przeglądanie/Korekta Ewidencji")));
        return frmEwidPrzegladanie::Instance();
    }
    // The grid's rows as "nr=lp".
    static QStringList Rows(frmEwidPrzegladanie &f)
    {
        QCoreApplication::processEvents();   // the count of a long result follows the first page
        QStringList out;
        for (int r = 1; r < f.Tabela->Rows(); ++r)
            out << f.Tabela->TextMatrix(r, 2) + u'=' + f.Tabela->TextMatrix(r, 0);
        return out;
    }
    static int Select(frmEwidPrzegladanie &f, const QString &nr)
    {
        for (int r = 1; r < f.Tabela->Rows(); ++r)
            if (f.Tabela->TextMatrix(r, 2) == nr) {
                f.Tabela->SetRow(r);
                return r;
            }
        ADD_FAILURE() << "no row " << nr.toStdString();
        return 0;
    }
    static QString Cell(frmEwidPrzegladanie &f, const QString &nr, int col)
    {
        for (int r = 1; r < f.Tabela->Rows(); ++r)
            if (f.Tabela->TextMatrix(r, 2) == nr)
                return f.Tabela->TextMatrix(r, col);
        ADD_FAILURE() << "no row " << nr.toStdString();
        return {};
    }
};

TEST_F(BrowseWindow, OpensOnThePurchasesOfTheMonthAndFilters)
{
    AddPurchase(1, QStringLiteral("mar"), {{"WYPOSAZENIE", 1}});
    AddPurchase(2, QStringLiteral("mar-kor"), {{"KOREKTA", 1}});
    AddPurchase(3, QStringLiteral("kwi"), {{"MIESIAC", 4}, {"DATA_ZDARZENIA", D(2023, 4, 2)}, {"GRUPA", 1},
                                        {"ROZLICZONY", 1}, {"CZYNNOSC", 1}});
    AddSale(1, QStringLiteral("s-mar"), {{"GRUPA", 1}});
    frmEwidPrzegladanie &f = Open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Ewidencja - przeglądanie"));
    EXPECT_EQ(f.lstmiesiac->ListIndex(), 2) << "March, as the clock says";
    EXPECT_EQ(f.lstmiesiac->ListCount(), 13);
    EXPECT_EQ(f.lsttyp->Text(), QStringLiteral("Zakupy"));
    EXPECT_EQ(f.lsttyp->ListCount(), 6);
    EXPECT_EQ(f.lstobroty->Text(), QStringLiteral("Wszystkie"));
    EXPECT_TRUE(f.lstobroty->Visible());
    EXPECT_TRUE(f.chkWyposazenie->Visible());
    EXPECT_EQ(f.Tabela->Cols(), 41);
    EXPECT_EQ(f.Tabela->TextMatrix(0, 8), QStringLiteral("Netto 22%"));
    EXPECT_EQ(f.Tabela->FixedRows(), 1);
    EXPECT_EQ(Rows(f), QStringList{"mar=1"});

    f.lstmiesiac->SetListIndex(12);
    EXPECT_FALSE(f.cmddrukuj->Enabled());
    EXPECT_EQ(Rows(f), (QStringList{"mar=1", "kwi=3"}));
    f.lstobroty->SetListIndex(1);
    EXPECT_EQ(Rows(f), QStringList{"kwi=3"});
    f.lstobroty->SetListIndex(3);
    f.chkCzynnosc->SetValue(forms::vbChecked);
    EXPECT_EQ(Rows(f), QStringList{"kwi=3"});
    f.chkCzynnosc->SetValue(forms::vbUnchecked);
    f.chkWyposazenie->SetValue(forms::vbChecked);
    EXPECT_EQ(Rows(f), QStringList{"mar=1"});

    // The corrections: the marks hide and, hidden, narrow nothing.
    f.lsttyp->SetListIndex(1);
    EXPECT_FALSE(f.chkWyposazenie->Visible());
    EXPECT_EQ(Rows(f), QStringList{"mar-kor=2"});
    f.lsttyp->SetListIndex(4);
    EXPECT_EQ(Rows(f), QStringList{"kwi=3"});
    f.lsttyp->SetListIndex(2);
    EXPECT_EQ(f.Tabela->Cols(), 37);
    EXPECT_EQ(Rows(f), QStringList{"s-mar=1"});
    f.lsttyp->SetListIndex(5);
    EXPECT_EQ(f.Tabela->Cols(), 37);
    EXPECT_EQ(Rows(f), QStringList());
    EXPECT_EQ(f.Tabela->Rows(), 1) << "the headings alone";
    f.lsttyp->SetListIndex(4);
    EXPECT_EQ(f.Tabela->Cols(), 41);
}

TEST_F(BrowseWindow, CellsOfBothRegisters)
{
    AddSale(1, QStringLiteral("ww"), {{"BRUTTO_RAZEM", Cur("1230")}, {"NETTO0_EXP", Cur("1000")}, {"DOSTAWA_WW", 1},
                                          {"STAWKA4", QStringLiteral("8")}, {"NETTO4", Cur("0")}, {"VAT4", Cur("4")},
                                          {"ZLOM", 1}, {"ZLOM_KWOTA", Cur("77.5")}, {"AKCYZA_STAWKA_N", 5},
                                          {"Netto_23", Cur("1000")}});
    AddSale(2, QStringLiteral("exp"), {{"NETTO0_EXP", Cur("1000")}, {"DOSTAWA_WW", 0},
                                           {"STAWKA4", QStringLiteral("7")}, {"NETTO4", Cur("100")},
                                           {"KONTRAHENT_ULICA", QString()}, {"KONTRAHENT_KOD", QString()},
                                           {"KONTRAHENT_MIASTO", QString()}, {"DATA_ZDARZENIA", vb::Null}});
    AddSale(3, QStringLiteral("null"), {{"NETTO0_EXP", Cur("1000")}, {"DOSTAWA_WW", vb::Null}});
    AddPurchase(1, QStringLiteral("wnt"), {{"RODZAJ_WNT", Cur("1")}, {"KRAJ_Z", 16}, {"KRAJ_DO", 3},
                                        {"OPIS_ZAKUPU", 2}, {"PRZEZNACZENIE_ZAKUPU", 1}, {"STAWKA4", Cur("7.5")},
                                        {"NETTO4", Cur("10")}, {"ZLOM", 0}, {"ZLOM_KWOTA", Cur("500")},
                                        {"STAWKA", Cur("2")}});
    AddPurchase(2, QStringLiteral("paliwo"), {{"CZY_VAT_PALIWA", 1}, {"Oo", 1}, {"OPIS_ZAKUPU", vb::Null},
                                           {"PRZEZNACZENIE_ZAKUPU", 0}});
    frmEwidPrzegladanie &f = Open();
    f.lsttyp->SetListIndex(2);
    ASSERT_EQ(Rows(f), (QStringList{"ww=1", "exp=2", "null=3"}));
    EXPECT_EQ(Cell(f, "ww", 1), QStringLiteral("10-03-2023"));
    EXPECT_EQ(Cell(f, "ww", 3), QStringLiteral("525-000-00-01"));
    EXPECT_EQ(Cell(f, "ww", 5), QStringLiteral("Długa 1 00-950 Łódź"));
    EXPECT_EQ(Cell(f, "ww", 7), QStringLiteral("1 230,00"));
    EXPECT_EQ(Cell(f, "ww", 15), QString()) << "no net at the free rate";
    EXPECT_EQ(Cell(f, "ww", 17), QStringLiteral("4,00"));
    EXPECT_EQ(Cell(f, "ww", 18), QStringLiteral("1 000,00"));
    EXPECT_EQ(Cell(f, "ww", 25), QStringLiteral("0,00"));
    EXPECT_EQ(Cell(f, "ww", 29), QStringLiteral("1 000,00"));
    EXPECT_EQ(Cell(f, "ww", 32), QStringLiteral("5,00"));
    EXPECT_EQ(Cell(f, "ww", 36), QStringLiteral("77,50"));
    EXPECT_EQ(Cell(f, "exp", 1), QString());
    EXPECT_EQ(Cell(f, "exp", 5), QStringLiteral("  "));
    EXPECT_EQ(Cell(f, "exp", 15), QStringLiteral("7"));
    EXPECT_EQ(Cell(f, "exp", 25), QStringLiteral("1 000,00"));
    EXPECT_EQ(Cell(f, "exp", 29), QStringLiteral("0,00"));
    EXPECT_EQ(Cell(f, "null", 25), QStringLiteral("0,00"));
    EXPECT_EQ(Cell(f, "null", 29), QStringLiteral("0,00"));

    f.lsttyp->SetListIndex(0);
    ASSERT_EQ(Rows(f), (QStringList{"wnt=1", "paliwo=2"}));
    EXPECT_EQ(Cell(f, "wnt", 14), QStringLiteral("7,5"));
    EXPECT_EQ(Cell(f, "wnt", 27), QStringLiteral("Towary inwestycyjne"));
    EXPECT_EQ(Cell(f, "wnt", 28), QStringLiteral("Zakupy opodatkowane i zwolnione"));
    EXPECT_EQ(Cell(f, "wnt", 34), QStringLiteral("2,00"));
    EXPECT_EQ(Cell(f, "wnt", 39), QStringLiteral("Wewnątrzwspólnotowe nabycie towarów / DE - CZ"));
    EXPECT_EQ(Cell(f, "wnt", 40), QStringLiteral("0,00"));
    EXPECT_EQ(Cell(f, "paliwo", 14), QString());
    EXPECT_EQ(Cell(f, "paliwo", 27), QString());
    EXPECT_EQ(Cell(f, "paliwo", 28), QStringLiteral("Zakupy opodatkowane"));
    EXPECT_EQ(Cell(f, "paliwo", 39), QStringLiteral("Zakup paliwaOdwrotne obciążenie"));
}

// A year table without the excise columns lists its rows with zero excise cells.
TEST_F(BrowseWindow, ATableWithoutExciseShowsZeros)
{
    AddPurchase(1, QStringLiteral("a"), {{"AKCYZA_PODST", Cur("10")}});
    Exec(QStringLiteral("ALTER TABLE ewidzak_vat23 DROP COLUMN akcyza_podst"));
    frmEwidPrzegladanie &f = Open();
    ASSERT_EQ(Rows(f), QStringList{"a=1"});
    EXPECT_EQ(Cell(f, "a", 29), QStringLiteral("0,00"));
    EXPECT_EQ(Cell(f, "a", 32), QStringLiteral("0,00"));

    // A year without its sales table: the user is told once, the grid stays empty.
    Exec(QStringLiteral("DROP TABLE ewidsprz_vat23"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.lsttyp->SetListIndex(2);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("W bazie firmy nie ma tabeli ewidsprz_vat23: nie ma czego przeglądać."));
    EXPECT_EQ(Rows(f), QStringList());
    f.lstmiesiac->SetListIndex(4);
    EXPECT_EQ(Rows(f), QStringList());
}

// As a new user tries it: the sales of March of one kind of turnover, a payment, a correction
// and a removal, on rows whose numbers repeat; the removed row's ledger posting goes too.
TEST_F(BrowseWindow, PaymentCorrectionAndDeleteActOnTheRowChosen)
{
    const std::int32_t ka = AddLedgerRow(10, D(2023, 3, 10), QStringLiteral("A"));
    const std::int32_t kb = AddLedgerRow(11, D(2023, 3, 10), QStringLiteral("B"));
    AddSale(4, QStringLiteral("A"), {{"GRUPA", 1}, {"BRUTTO_RAZEM", Cur("1000")}, {"ID_W_KSIEDZE", ka}});
    const std::int32_t b = AddSale(4, QStringLiteral("B"), {{"GRUPA", 1}, {"BRUTTO_RAZEM", Cur("1000")},
                                                                 {"ZAPLACONO", Cur("200")}, {"ID_W_KSIEDZE", kb}});
    AddSale(5, QStringLiteral("C"), {{"GRUPA", 0}});
    AddSale(6, QStringLiteral("D"), {{"GRUPA", 1}, {"MIESIAC", 4}, {"DATA_ZDARZENIA", D(2023, 4, 1)}});
    lidrano::Books().EwidSprzNextLp = 50;
    lidrano::Books().KsiegaNextLp = 50;

    frmEwidPrzegladanie &f = Open();
    f.lsttyp->SetListIndex(2);
    f.lstobroty->SetListIndex(1);
    ASSERT_EQ(Rows(f), (QStringList{"A=4", "B=4"}));

    Select(f, QStringLiteral("B"));
    DialogScript::expectInputBox(QStringLiteral("300"));
    f.cmdUzupPlatn->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Podaj wpłacona kwotę: "));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Uzupełnianie zapłat"));
    EXPECT_EQ(Cell(f, "B", 34), QStringLiteral("500,00"));
    EXPECT_EQ(Cell(f, "B", 35), QStringLiteral("500,00"));
    EXPECT_EQ(Cell(f, "A", 34), QStringLiteral("0,00"));

    // Cancel, and a reply that is no amount: nothing is written.
    Select(f, QStringLiteral("B"));
    DialogScript::expectInputBox(QString());
    f.cmdUzupPlatn->Click();
    DialogScript::expectInputBox(QStringLiteral("sto"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdUzupPlatn->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("'sto' nie jest kwotą."));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT zaplacono FROM ewidsprz_vat23 WHERE id = ?"), {b}).toCurrency(), Cur("500"));

    // The sales entry window takes B, not A, the first row of its number.
    Select(f, QStringLiteral("B"));
    f.cmdzmien->Click();
    ASSERT_TRUE(FrmEwidSprzWpis::IsLoadedNow());
    FrmEwidSprzWpis &sale = FrmEwidSprzWpis::Instance();
    EXPECT_EQ(sale.TrybWpisu(), EntryMode::Correction);
    EXPECT_EQ(sale.txtnrdowodu->Text(), QStringLiteral("B"));
    EXPECT_EQ(sale.lbllp->Caption(), QStringLiteral("4"));
    EXPECT_EQ(sale.Wpis().id, b);
    EXPECT_EQ(sale.lblLpwCzym->Caption(), QStringLiteral("11")) << "its own posting";
    sale.Unload();

    Select(f, QStringLiteral("B"));
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy usunąć wskazany wpis ?"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Kasowanie wpisu"));
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 4);

    Select(f, QStringLiteral("B"));
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(Rows(f), QStringList{"A=4"});
    EXPECT_EQ(Numbers(QStringLiteral("ewidsprz_vat23")), (QStringList{"A=4", "C=5", "D=6"}));
    EXPECT_TRUE(Has(QStringLiteral("ksiega23"), ka));
    EXPECT_FALSE(Has(QStringLiteral("ksiega23"), kb));
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 7) << "read again from the rows left";
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 11);

    // The heading row: nothing happens.
    f.Tabela->SetRow(0);
    f.cmdusun->Click();
    f.cmdUzupPlatn->Click();
    f.cmdzmien->Click();
    EXPECT_FALSE(FrmEwidSprzWpis::IsLoadedNow());
}

// A row of the closed January is not removed; a row whose posting cannot be read is not opened
// for correction (the error is shown); a row that went since it was listed is neither removed
// nor corrected: the user is told and the list shows what is left.
TEST_F(BrowseWindow, DeleteAndCorrectionOfARowClosedUnreadableOrGone)
{
    const std::int32_t k = AddLedgerRow(1, D(2023, 3, 10), QStringLiteral("posted"));
    AddPurchase(1, QStringLiteral("jan"), {{"MIESIAC", 1}, {"DATA_ZDARZENIA", D(2023, 1, 10)}});
    const std::int32_t posted = AddPurchase(2, QStringLiteral("posted"), {{"ID_W_KSIEDZE", k}});
    frmEwidPrzegladanie &f = Open();
    f.lstmiesiac->SetListIndex(12);
    ASSERT_EQ(Rows(f), (QStringList{"jan=1", "posted=2"}));

    Select(f, QStringLiteral("jan"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zamknięty okres"));
    EXPECT_EQ(Count(QStringLiteral("ewidzak_vat23")), 2);

    SetRegisterLedgerPoster([](const BooksContext &) { return std::make_unique<browsetest::UnreadableLedger>(); });
    Select(f, QStringLiteral("posted"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdzmien->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Dysk jest pełny"))) << DialogScript::last().prompt.toStdString();
    ASSERT_TRUE(FrmEwidZakWpis::IsLoadedNow());
    EXPECT_EQ(FrmEwidZakWpis::Instance().TrybDok(), EntryMode::New) << "nothing loaded: a new entry";
    SetRegisterLedgerPoster({});

    Exec(QStringLiteral("DELETE FROM ewidzak_vat23 WHERE id = ?"), {posted});
    Select(f, QStringLiteral("posted"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdzmien->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Tego wpisu nie ma już w ewidencji."));
    ASSERT_TRUE(FrmEwidZakWpis::IsLoadedNow());
    EXPECT_EQ(FrmEwidZakWpis::Instance().TrybDok(), EntryMode::New) << "nothing to correct: a new entry";
    EXPECT_EQ(Rows(f), QStringList{"jan=1"});
    EXPECT_TRUE(Has(QStringLiteral("ksiega23"), k));
}

// Rows stored without a number (Lp 0) are listed as they are: neither register is renumbered,
// and nothing is asked.
TEST_F(BrowseWindow, BrowsingLeavesTheNumberingUntouched)
{
    AddPurchase(0, QStringLiteral("z0"), {{"DATA_ZDARZENIA", D(2023, 3, 20)}});
    AddPurchase(3, QStringLiteral("z3"), {{"DATA_ZDARZENIA", D(2023, 3, 1)}});
    AddSale(0, QStringLiteral("s0"));
    AddSale(9, QStringLiteral("s9"), {{"DATA_ZDARZENIA", D(2023, 3, 1)}});
    frmEwidPrzegladanie &f = Open();
    EXPECT_EQ(Rows(f), (QStringList{"z0=0", "z3=3"}));
    f.lsttyp->SetListIndex(2);
    EXPECT_EQ(Rows(f), (QStringList{"s0=0", "s9=9"}));
    f.lstmiesiac->SetListIndex(12);
    f.Refresh();
    EXPECT_EQ(Numbers(QStringLiteral("ewidzak_vat23")), (QStringList{"z0=0", "z3=3"}));
    EXPECT_EQ(Numbers(QStringLiteral("ewidsprz_vat23")), (QStringList{"s0=0", "s9=9"}));
    EXPECT_TRUE(DialogScript::shown().empty());
}

TEST_F(BrowseWindow, PrintButtonsPassTheKeyOfTheKindAndTheMonth)
{
    printer::SimulatePrinters({});
    common::print::ResetSession();
    QStringList printed;
    common::print::SetFallbackDispatcher([&](common::print::Printout &) {
        const common::print::PrintSession &s = common::print::Session();
        printed << s.WydrukKlucz + u' ' + s.WydrukParametr.toString() + u' ' + printouts::EwidencjaObroty().text;
    });
    auto confirmCopies = [] {
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &form) {
            static_cast<common::print::frmPrintkopie &>(form).cmdok->Click();
        });
    };
    frmEwidPrzegladanie &f = Open();
    f.lstobroty->SetListIndex(1);
    confirmCopies();
    f.cmddrukuj->Click();
    f.chkWyposazenie->SetValue(forms::vbChecked);
    confirmCopies();
    f.cmddrukuj->Click();
    f.lsttyp->SetListIndex(3);
    f.lstmiesiac->SetListIndex(4);
    confirmCopies();
    f.cmddrukuj->Click();
    DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &form) {
        auto &m = static_cast<lidrano::frmRaportMiesiac &>(form);
        m.lstmies->SetListIndex(10);
        m.cmdok->Click();
    });
    confirmCopies();
    f.cmdDrukujAkcyze->Click();
    DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &form) {
        static_cast<lidrano::frmRaportMiesiac &>(form).cmdanuluj->Click();
    });
    f.cmdDrukujAkcyze->Click();
    // The unsettled lists print nothing and ask nothing.
    f.lsttyp->SetListIndex(5);
    f.cmddrukuj->Click();
    f.cmdDrukujAkcyze->Click();
    EXPECT_EQ(printed, (QStringList{"ewidzakup 3 Obroty 2", "ewidzakupWyposazenie 3 Obroty 2", "ewidsprzedazkor 5 Obroty 2",
                                    "ewidakcsprz 11 Obroty 2"}));
    common::print::SetFallbackDispatcher({});
}

// Another company opened: the window lists its rows with its kinds of turnover.
TEST_F(BrowseWindow, ACompanyOpenedReloadsTheWindow)
{
    AddPurchase(1, QStringLiteral("a"));
    frmEwidPrzegladanie &f = Open();
    ASSERT_EQ(Rows(f), QStringList{"a=1"});
    Exec(QStringLiteral("INSERT INTO obroty (nazwa) VALUES ('Nowe')"));
    AddPurchase(2, QStringLiteral("b"));
    EXPECT_TRUE(RunCompanyOpenedListeners().isEmpty());
    EXPECT_EQ(f.lstobroty->ListCount(), 5);
    EXPECT_EQ(Rows(f), (QStringList{"a=1", "b=2"}));
}

} // namespace
