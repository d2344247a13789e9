// The ledger of a month on one sheet per page: every page drawn, numbered only when there are
// two or more, texts cut to their cells, the sums under the amount columns of each layout, and
// the stock-take block in the left part of the first page.
#include "common/session.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

// Top of the amounts in the first row, in twips. Rows are 454 apart, and the two text lines of a
// row lie around this height, at -113 + 30 and at +113.
constexpr double KsiegaA4FirstRow = 2525;

class KsiegaA4 : public Printouts {
protected:
    // Scripts the two questions in the order they are asked, so it must be called before each
    // Paper. One sheet per page brings no question about the page number, unlike the print-out in
    // two parts.
    void Answers(bool cumulative)
    {
        DialogScript::expectMsgBox(forms::vbYes);   // one sheet
        DialogScript::expectMsgBox(cumulative ? forms::vbYes : forms::vbNo);
    }
};

TEST_F(KsiegaA4, SixteenEntriesFillTwoNumberedSheetsWithTextsCutToTheirCells)
{
    // A sheet holds 15 rows, so the sixteenth entry is the smallest number that needs a second
    // one.
    for (int i = 1; i <= 16; ++i) {
        Ksiega k;
        k.lp = i;
        k.nr = QStringLiteral("FV %1/03/2023/KR").arg(i);
        k.opis = QStringLiteral("Sprzedaż materiałów biurowych");   // 29 characters
        k.nazwa = QStringLiteral("Przedsiębiorstwo Handlowe %1").arg(i);
        k.ulica = QStringLiteral("Aleje Jerozolimskie 123");
        k.uwagi = QStringLiteral("zapłacono gotówką");
        // The raw value counts ten-thousandths: for i = 1 it is 1000100, which is 100,01. The
        // hundredths show which rows went into a sum.
        k.kol[7] = vb::Currency::fromRaw(i * 1000000LL + i * 100LL);   // 100 i + i / 100
        k.kol[8] = Zl(0.5);
        k.kol[9] = k.kol[7] + k.kol[8];
        k.kol[13] = Zl(1000 + i);
        k.kol[14] = Zl(0.25);
        k.kol[15] = k.kol[13] + k.kol[14];
        AddKsiega(k);
    }
    // The only earlier month, with an amount in column 7 alone: that column starts with something
    // carried and the wages start with nothing.
    Ksiega feb;
    feb.month = 2;
    feb.kol[7] = Zl(5000);
    AddKsiega(feb);
    AddRemanent(2023, 1, 1, 1500);
    AddRemanent(2023, 3, 31, 1200.5);

    Answers(true);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto &page : pages) {
        EXPECT_TRUE(page.IsLandscape());
        ExpectInsidePage(page);
    }
    const printer::RecordedPage &p1 = pages[0];
    EXPECT_EQ(Count(p1, QStringLiteral("Podatkowa księga przychodów i rozchodów: Marzec / 2023")), 1);
    const printer::TextOp cols = One(p1, QStringLiteral("(kol.1-16)"));
    EXPECT_TRUE(cols.font.bold);
    EXPECT_NEAR(Right(cols), 14232, 0.01);
    EXPECT_NEAR(Top(cols), 400, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Strona 1"))), 712, 0.01);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Strona 2")), 1);

    // Row 1: the document number and the description cut to 10, name and address to 15.
    const double upper = KsiegaA4FirstRow - 113 + 30, lower = KsiegaA4FirstRow + 113;
    // "FV 1/03/2023/KR" keeps its first 10 characters, and "Przedsiębiorstwo Handlowe 1" its first
    // 15, which drops the last letter of the first word.
    EXPECT_EQ(TextsAt(p1, upper).mid(0, 2), (QStringList{QStringLiteral("FV 1/03/20"), QStringLiteral("Przedsiębiorstw")}));
    EXPECT_EQ(TextsAt(p1, lower).mid(0, 2), (QStringList{QStringLiteral("Sprzedaż m"), QStringLiteral("Aleje Jerozolim")}));
    EXPECT_NEAR(Left(One(p1, QStringLiteral("FV 1/03/20"))), 1729, 0.01);
    // After the cut the names of all rows are alike, so their count is the number of rows on the
    // sheet.
    ASSERT_EQ(Count(p1, QStringLiteral("Przedsiębiorstw")), 15);
    EXPECT_NEAR(Left(All(p1, QStringLiteral("Przedsiębiorstw"))[0]), 2920, 0.01);
    EXPECT_EQ(Count(p1, QStringLiteral("zapłacon")), 0) << "no remarks in the layout from 2016";
    ExpectAmountAt(p1, QStringLiteral("100,01"), InCell(Mm(98)), KsiegaA4FirstRow);
    ExpectAmountAt(p1, QStringLiteral("1 001,00"), InCell(Mm(183)), KsiegaA4FirstRow);   // wages: column 12

    // The sums: page 1 holds rows 1 to 15, carried starts with February.
    const double s = 9307;
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Suma folio"))), 2920, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Razem"))), s + 907, 0.01);
    // Rows 1 to 15 add up to 100 x 120 + 120 / 100 = 12 001,20; with the 5 000,00 of February the
    // running total is 17 001,20.
    ExpectAmountAt(p1, QStringLiteral("12 001,20"), InCell(Mm(98)), s);
    ExpectAmountAt(p1, QStringLiteral("5 000,00"), InCell(Mm(98)), s + 453.6);
    ExpectAmountAt(p1, QStringLiteral("17 001,20"), InCell(Mm(98)), s + 907.2);
    // Wages are 15 x 1000 + 120 = 15 120,00. With nothing carried, the sum of the page and the
    // running total are the same text, so it is found twice and told apart by height.
    const std::vector<printer::TextOp> wages = All(p1, QStringLiteral("15 120,00"));   // nothing carried
    ASSERT_EQ(wages.size(), 2u);
    EXPECT_NEAR(Top(wages[0]), s, 0.01);
    EXPECT_NEAR(Top(wages[1]), s + 907, 0.01);
    EXPECT_NEAR(Right(wages[1]), InCell(10376), 0.01);
    // The running total of page 1 is what page 2 carries; row 16 adds 1 600,16 and gives 18
    // 601,36. The sums stand higher here because they follow the last row, and this sheet has only
    // one.
    ExpectAmountAt(pages[1], QStringLiteral("17 001,20"), InCell(Mm(98)), 2951 + 453.6);
    ExpectAmountAt(pages[1], QStringLiteral("18 601,36"), InCell(Mm(98)), 2951 + 907.2);

    // The stock-takes in the left part of the first page only.
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Remanenty:"))), 85, 0.01);
    EXPECT_EQ(Count(p1, QStringLiteral("pocz.: 01-01-2023")), 1);
    EXPECT_EQ(Count(p1, QStringLiteral("końc.: 31-03-2023")), 1);
    ExpectAmountAt(p1, QStringLiteral("1 500,00 zł"), 2761.8, s + 227);
    ExpectAmountAt(p1, QStringLiteral("1 200,50 zł"), 2761.8, s + 454);
    // The opening stock-take less the closing one: 1 500,00 - 1 200,50.
    ExpectAmountAt(p1, QStringLiteral("299,50 zł"), 2761.8, s + 681);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Remanenty:")), 0);

    // Fifteen entries make one sheet, without a page number.
    Exec(QStringLiteral("DELETE FROM KSIEGA23 WHERE LP=16"));
    // Every Paper needs its own answers, as the earlier ones are used up.
    Answers(false);
    const std::vector<printer::RecordedPage> one = Paper(QStringLiteral("ksiega"), 3);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Count(one[0], QStringLiteral("Strona 1")), 0);
}

TEST_F(KsiegaA4, EachTaxYearLayoutPutsTheAmountsAndTheGridInItsColumns)
{
    struct Case {
        int year;
        // Indexed by the slot number itself, so the entries 0 to 6 are only filling. Where slot 12
        // is 0, the later slots move one column to the left: slot 13 stands at 183 mm instead of
        // 200.
        std::array<double, 17> column;   // right edge (mm) of slots 7 to 16; 0 not printed
        double border;                   // right end of the row grid and dotted lines (twips)
    } cases[] = {
        {2006, {0, 0, 0, 0, 0, 0, 0, 98, 115, 132, 149, 166, 183, 200, 217, 234, 251}, 14232},
        {2015, {0, 0, 0, 0, 0, 0, 0, 98, 115, 132, 149, 166, 0, 183, 200, 217, 234}, 15082},
        {2016, {0, 0, 0, 0, 0, 0, 0, 98, 115, 132, 149, 166, 0, 183, 200, 217, 234}, 15082},
    };
    // Copied before the loop, while this test has not yet added a row.
    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA06"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        common::Session().TaxYear = static_cast<std::int16_t>(c.year);
        AddSlotRow(QStringLiteral("uwaga do zapisu"));
        Answers(false);
        const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
        ASSERT_EQ(pages.size(), 1u);
        const printer::RecordedPage &p = pages[0];
        ExpectInsidePage(p);
        for (int slot = 7; slot <= 16; ++slot) {
            const std::vector<printer::TextOp> found = All(p, SlotAmount(slot));
            const double x = c.column[static_cast<size_t>(slot)];
            // A printed amount is found three times: in its row, in the sum of the page and in the
            // running total. The single row and the answer No to the cumulative question make the
            // three equal.
            ASSERT_EQ(found.size(), x ? 3u : 0u) << "slot " << slot;
            for (const printer::TextOp &t : found)
                EXPECT_NEAR(Right(t), Tw(InCell(Mm(x))), 0.01) << slot;
        }
        // Without this flag a page with no dotted line at all would pass the check of their right
        // ends.
        bool dotted = false;
        for (const Line &l : Lines(p))
            if (l.style == 2) {
                dotted = true;
                EXPECT_EQ(l.x2, c.border);
            }
        EXPECT_TRUE(dotted);
        if (c.year >= 2016) {
            EXPECT_EQ(Count(p, QStringLiteral("uwaga do")), 0) << "no remarks from 2016";
            // The research value on the row's line of amounts, its description above it.
            const printer::TextOp value = One(p, QStringLiteral("17,17")), opis = One(p, QStringLiteral("B+R"));
            EXPECT_NEAR(Right(value), InCell(15082), 0.01);
            EXPECT_NEAR(Top(value), KsiegaA4FirstRow, 0.01);
            EXPECT_NEAR(Left(opis), 13368, 0.01);
            EXPECT_NEAR(Top(opis), KsiegaA4FirstRow - 113 + 30, 0.01);
        } else {
            // The remark "uwaga do zapisu" is cut to 8 characters.
            EXPECT_NEAR(Left(One(p, QStringLiteral("uwaga do"))), 14262, 0.01);
            EXPECT_EQ(Count(p, QStringLiteral("17,17")), 0);
        }
        // Each case counts on a single row; one left behind would change the sums of a later case
        // that reads the same table.
        Exec(QStringLiteral("DELETE FROM ") + YearTable());
    }
}

} // namespace
