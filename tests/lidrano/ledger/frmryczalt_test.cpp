// The lump-sum record as a new user meets it: entries typed at several rates, the month
// browsed, a row corrected and removed (its register row losing the link, and told so), a row
// of a closed month kept, and the month handed to the record's print-out.
#include "common/fieldcheck.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/print/print_support.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "ryczalt_support.h"
#include "lidrano/ledger/frmryczalt.h"
#include "lidrano/ledger/frmryczaltprzegladanie.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/okna.h"

namespace {

using forms::DialogScript;
using lidrano::frmryczalt;
using lidrano::frmryczaltprzegladanie;

class RyczaltOkna : public ledgertest::Ryczalt {
protected:
    void SetUp() override
    {
        Ryczalt::SetUp();
        common::WorkDate = vb::DateSerial(2023, 5, 10);
        vb::SetClock([] { return QDateTime(QDate(2023, 5, 20), QTime(10, 0)); });
        lidrano::RegisterLedgerWindows();
        lidrano::LoadRyczaltRates();
        common::print::ResetPrintBodies();
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        Ryczalt::TearDown();
    }
    frmryczalt &Open(int kind)
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmryczalt"), QStringLiteral("Ryczałt"), kind));
        return frmryczalt::Instance();
    }
    static void Type(frmryczalt &f, const char *date, const char *nr, const char *event = "Sprzedaż usług")
    {
        f.Data[0].SetText(QString::fromUtf8(date));
        f.TxtNrDowodu->SetText(QString::fromUtf8(nr));
        f.lstkontrahent->SetText(QStringLiteral("ABC"));
        f.lstzdarzenie->SetText(QString::fromUtf8(event));
    }
    static void Amount(frmryczalt &f, int rate, const char *text)
    {
        const int box = frmryczalt::RateBox(rate);
        f.txtKwota[box].SetText(QString::fromUtf8(text));
        f.txtKwota_LostFocus(box);
    }
    frmryczaltprzegladanie &Browse()
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmryczaltprzegladanie"), QStringLiteral("Przeglądanie")));
        frmryczaltprzegladanie &b = frmryczaltprzegladanie::Instance();
        b.Source()->LoadKeys();
        return b;
    }
    // The grid's rows: "nr=lp".
    static QStringList Rows(frmryczaltprzegladanie &b)
    {
        QStringList out;
        for (int r = 1; r < b.Tabela->Rows(); ++r)
            out << b.Tabela->TextMatrix(r, 3) + u'=' + b.Tabela->TextMatrix(r, 0);
        return out;
    }
    static void Choose(forms::ComboBox &list, int index)
    {
        list.SetListIndex(index);
        list.onClick();
    }
    std::int32_t RowId(const QString &nr)
    {
        return Scalar(QStringLiteral("SELECT id FROM ryczalt23 WHERE nr_dowodu = ?"), {nr}).toLong();
    }
};

TEST_F(RyczaltOkna, EntriesAtSeveralRatesThenBrowsedByMonth)
{
    lidrano::Books().RyczaltNextLp = 1;
    frmryczalt &f = Open(0);
    EXPECT_EQ(f.Caption(), QStringLiteral("Ryczałt - sprzedaż"));
    EXPECT_TRUE(f.frmsprzedaz->Enabled());
    EXPECT_FALSE(f.frmzakup->Enabled());
    EXPECT_FALSE(f.Data[1].Visible());
    EXPECT_EQ(f.lblrycz[1]->Caption(), QStringLiteral("Stawka 3%"));
    EXPECT_EQ(f.lblrycz[9]->Caption(), QStringLiteral("Stawka 17%"));
    EXPECT_TRUE(f.txtKwota[9].Visible());
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("1"));

    Type(f, "12-05-2023", "R/1");
    Amount(f, 1, "1234,567");
    EXPECT_EQ(f.txtKwota[0].Text(), QStringLiteral("1 234,56")) << "cut, not rounded";
    Amount(f, 4, "200");
    Amount(f, 9, "");
    EXPECT_EQ(f.txtKwota[9].Text(), QString()) << "an emptied box stays empty";
    f.cmdok->Click();
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_razem FROM ryczalt23")).toCurrency(), Zl("1434.56"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_4 FROM ryczalt23")).toCurrency(), Zl("200"));
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("2"));
    EXPECT_EQ(f.TxtNrDowodu->Text(), QString());

    Type(f, "03-06-2023", "R/2");
    Amount(f, 7, "50");
    f.cmdok->Click();
    // An amount that is no amount is refused at the box.
    Type(f, "20-05-2023", "R/3");
    f.txtKwota[frmryczalt::RateBox(2)].SetText(QStringLiteral("12a"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt,
              common::NamingField(QStringLiteral("'12a' nie jest kwotą."), f.txtKwota[frmryczalt::RateBox(2)]));
    Amount(f, 2, "10");
    f.cmdok->Click();
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 3);

    // A purchase shows its own frame and the purchase date.
    f.cmdkoniec->Click();
    frmryczalt &z = Open(1);
    EXPECT_EQ(z.Caption(), QStringLiteral("Ryczałt - zakup"));
    EXPECT_TRUE(z.Data[1].Visible());
    EXPECT_TRUE(z.frmzakup->Enabled());

    frmryczaltprzegladanie &b = Browse();
    EXPECT_EQ(b.Tabela->Cols(), 20);
    EXPECT_EQ(b.lstmiesiac->ListIndex(), 4) << "the current month";
    EXPECT_EQ(Rows(b), (QStringList{"R/1=1", "R/3=3"}));
    Choose(*b.lstmiesiac, 5);
    b.Source()->LoadKeys();
    EXPECT_EQ(Rows(b), (QStringList{"R/2=2"}));
    Choose(*b.lstmiesiac, 12);
    b.Source()->LoadKeys();
    EXPECT_EQ(Rows(b), (QStringList{"R/1=1", "R/2=2", "R/3=3"}));
}

// A row corrected from the browse window is rewritten in place and keeps its number; the next
// OK adds a new row with the next number.
TEST_F(RyczaltOkna, CorrectionFromTheBrowseWindow)
{
    AddRow(1, 5, QStringLiteral("A"));
    const std::int32_t b1 = AddRow(2, 5, QStringLiteral("B"));
    lidrano::Books().RyczaltNextLp = 3;
    frmryczaltprzegladanie &b = Browse();
    b.Tabela->SetRow(2);
    b.cmdzmien->Click();
    frmryczalt &f = frmryczalt::Instance();
    EXPECT_EQ(f.TrybDok(), 2);
    EXPECT_EQ(f.EditedId(), b1);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("2"));
    EXPECT_EQ(f.TxtNrDowodu->Text(), QStringLiteral("B"));
    EXPECT_EQ(f.txtKwota[0].Text(), QStringLiteral("100,00"));
    f.TxtNrDowodu->SetText(QStringLiteral("B2"));
    Amount(f, 1, "150");
    f.cmdok->Click();
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 2);
    EXPECT_EQ(RowId(QStringLiteral("B2")), b1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT lp FROM ryczalt23 WHERE id = ?"), {b1}).toLong(), 2);
    EXPECT_EQ(f.TrybDok(), 1);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("3"));
}

// Removing a row posted from the purchase register: the question names the register row, Yes
// removes the one row and the register row loses its link; the next number follows the highest
// left. A row of a closed month is not removed: the user is told, nothing changes.
TEST_F(RyczaltOkna, DeleteFromTheBrowseWindow)
{
    AddRow(1, 5, QStringLiteral("A"));
    const std::int32_t linked = AddRow(2, 5, QStringLiteral("B"));
    const std::int32_t purchase = AddPurchaseLinkedTo(linked, QStringLiteral("FZ/5"));
    frmryczaltprzegladanie &b = Browse();
    b.Tabela->SetRow(2);
    DialogScript::expectMsgBox(forms::vbYes);
    b.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Kasowanie wpisu"));
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("dowód FZ/5")));
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT id_w_ryczalcie FROM ewidzak_vat23 WHERE id = ?"), {purchase}).toLong(), 0);
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 2);
    b.Source()->LoadKeys();
    EXPECT_EQ(Rows(b), (QStringList{"A=1"}));

    // No: nothing goes.
    b.Tabela->SetRow(1);
    DialogScript::expectMsgBox(forms::vbNo);
    b.cmdusun->Click();
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1);

    // A closed month: told, nothing removed.
    AddRow(3, 3, QStringLiteral("marzec"));
    Choose(*b.lstmiesiac, 2);
    b.Source()->LoadKeys();
    ASSERT_EQ(Rows(b), (QStringList{"marzec=3"}));
    b.Tabela->SetRow(1);
    DialogScript::expectMsgBox(forms::vbOK);
    b.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zamknięty okres"));
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 2);
}

// 2021: eight rate columns; the boxes of a new entry are the rates the law of 2021 had, without
// the 20 % it no longer had (the free professions paid 17 %) and with its 2 % and 15 %; rate 2
// is labelled with the rent's 12,5 %. The browse window shows all eight columns.
TEST_F(RyczaltOkna, YearWithEightRates)
{
    common::Session().TaxYear = 2021;
    lidrano::LoadRyczaltRates();
    frmryczalt &f = Open(0);
    const struct {
        int n;
        const char *label;   // nullptr: no box
    } boxes[] = {{1, "Stawka 3%"}, {2, "Stawka 8,5/12,5%"}, {3, "Stawka 5,5%"}, {4, nullptr},  {5, "Stawka 17%"},
                 {6, "Stawka 10%"}, {7, "Stawka 2%"},       {8, "Stawka 15%"},  {9, nullptr}, {10, nullptr}};
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.n);
        EXPECT_EQ(f.lblrycz[std::size_t(b.n)]->Visible(), b.label != nullptr);
        EXPECT_EQ(f.txtKwota[frmryczalt::RateBox(b.n)].Visible(), b.label != nullptr);
        if (b.label) {
            EXPECT_EQ(f.lblrycz[std::size_t(b.n)]->Caption(), QString::fromUtf8(b.label));
        }
    }
    // The boxes shown stand one after another: 17 % takes the place 20 % had.
    EXPECT_EQ(f.txtKwota[frmryczalt::RateBox(5)].Left(), f.txtKwota[frmryczalt::RateBox(1)].Left());
    frmryczaltprzegladanie &b = Browse();
    EXPECT_EQ(b.Tabela->Cols(), 18);
    EXPECT_EQ(b.Tabela->TextMatrix(0, 8), QStringLiteral("8,5 %"));
    EXPECT_EQ(b.Tabela->TextMatrix(0, 10), QStringLiteral("20 %"));
    EXPECT_EQ(b.Tabela->TextMatrix(0, 13), QStringLiteral("2 %"));
    EXPECT_EQ(b.Tabela->TextMatrix(0, 14), QStringLiteral("15 %"));
    EXPECT_EQ(b.Tabela->TextMatrix(0, 15), QStringLiteral("Prz. ogółem"));
}

// A row of 2021 written at 20 % before the law's change shows its 20 % box when corrected, so
// that its revenue can be moved to 17 %; the next new entry has no such box again.
TEST_F(RyczaltOkna, ARowAtADroppedRateShowsThatRateWhenCorrected)
{
    if (!common::CompanyDb.TableDefs().Contains(QStringLiteral("ryczalt21")))
        GTEST_SKIP() << "the company has no table of 2021";
    const std::int32_t id = YearWithARowAt20();
    lidrano::LoadRyczaltRates();
    frmryczalt &f = Open(0);
    ASSERT_TRUE(f.PokazId(id));
    const int box20 = frmryczalt::RateBox(4), box17 = frmryczalt::RateBox(5);
    EXPECT_TRUE(f.txtKwota[box20].Visible());
    EXPECT_EQ(f.txtKwota[box20].Text(), QStringLiteral("100,00"));
    Amount(f, 4, "0");
    Amount(f, 5, "100");
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_5 FROM ryczalt21 WHERE id = ?"), {id}).toCurrency(), Zl("100"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_4 FROM ryczalt21 WHERE id = ?"), {id}).toCurrency(), Zl("0"));
    EXPECT_EQ(f.TrybDok(), 1);
    EXPECT_FALSE(f.txtKwota[box20].Visible()) << "a new entry again";
    EXPECT_TRUE(f.txtKwota[box17].Visible());
}

// "Drukuj" prints the record of the month chosen, as the print entry's key "ewidrycz".
TEST_F(RyczaltOkna, PrintsTheMonthChosen)
{
    QStringList printed;
    common::print::RegisterPrintBody(QStringLiteral("ewidrycz"),
                                     [&](common::print::Printout &p) { printed << vb::CStr(p.Parametr()); });
    frmryczaltprzegladanie &b = Browse();
    Choose(*b.lstmiesiac, 2);
    printtest::ExpectCopies(1, false);
    b.cmddrukuj->Click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("3")});
}

} // namespace
