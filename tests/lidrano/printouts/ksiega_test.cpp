// The ledger of a month in two parts: pages of both parts, rows at their columns, the sums of
// the page, the carried sums (from the earlier months of the working year and the chosen group,
// and from earlier pages) and the running totals, the chosen page, the stock-take block, the
// layouts of the tax years, and a month with nothing to print.
#include "lidrano/printouts/ksiega.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

constexpr double FirstRow = 2525;

class KsiegaDwieCzesci : public Printouts {
protected:
    // Row i of March: column 7 = 100 i + i/100, 8 = 10 i, 9 = 7 + 8, 10 = 3 i, 13 = 1000 + i,
    // 14 = 0.50, 15 = 13 + 14.
    Ksiega Row(int i)
    {
        Ksiega k;
        k.lp = i;
        k.day = 1 + i % 28;
        k.nr = QStringLiteral("FV %1/03").arg(i);
        k.nazwa = QStringLiteral("Kontrahent %1").arg(i);
        k.kol[7] = vb::Currency::fromRaw(i * 1000000LL + i * 100LL);
        k.kol[8] = vb::Currency::fromRaw(i * 100000LL);
        k.kol[9] = k.kol[7] + k.kol[8];
        k.kol[10] = vb::Currency::fromRaw(i * 30000LL);
        k.kol[13] = vb::Currency::fromRaw((1000 + i) * 10000LL);
        k.kol[14] = Zl(0.5);
        k.kol[15] = k.kol[13] + k.kol[14];
        return k;
    }
    void AddMarch(int rows)
    {
        for (int i = 1; i <= rows; ++i)
            AddKsiega(Row(i));
    }
    // The one-sheet question (No), the cumulative question, the page question.
    void Answers(bool cumulative, const QString &page = QStringLiteral("0"))
    {
        DialogScript::expectMsgBox(forms::vbNo);
        DialogScript::expectMsgBox(cumulative ? forms::vbYes : forms::vbNo);
        DialogScript::expectInputBox(page);
    }
};

TEST_F(KsiegaDwieCzesci, SixteenRowsPrintBothPartsOnTwoPagesEachWithTheSumsCarriedFromPageToPage)
{
    AddMarch(16);
    // February of the working year starts the carried sums; February of 2022 in the same table does not.
    Ksiega feb;
    feb.month = 2;
    feb.kol[7] = Zl(5000);
    feb.kol[8] = Zl(250);
    feb.kol[9] = Zl(5250);
    feb.kol[10] = Zl(700);
    feb.kol[13] = Zl(2000);
    feb.kol[14] = Zl(99);
    feb.kol[15] = Zl(2099);
    AddKsiega(feb);
    feb.rok = 2022;
    AddKsiega(feb);

    Answers(true);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
    ASSERT_EQ(pages.size(), 4u);
    for (const auto &page : pages) {
        EXPECT_TRUE(page.IsLandscape());
        ExpectInsidePage(page);
    }
    const QString title = QStringLiteral("Podatkowa księga przychodów i rozchodów: Marzec / 2023");
    EXPECT_EQ(Count(pages[0], title), 1);
    EXPECT_EQ(Count(pages[2], title), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("część 1 (kol.1-6)")), 1);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Strona 2")), 1);
    EXPECT_EQ(Count(pages[2], QStringLiteral("część 2 (kol.7-17)")), 1);
    EXPECT_EQ(Count(pages[2], QStringLiteral("Strona 1")), 1);
    EXPECT_EQ(Count(pages[3], QStringLiteral("Strona 2")), 1);
    EXPECT_NEAR(Right(One(pages[3], QStringLiteral("Strona 2"))), 13665, 0.01);

    // Part 1, row 1: number, date, document, partner and description at their columns.
    const printer::RecordedPage &p1 = pages[0];
    EXPECT_NEAR(Right(All(p1, QStringLiteral("1")).back()), 567, 0.01);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("02-03-2023"))), 1758, 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("FV 1/03"))), 1858, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("FV 1/03"))), FirstRow - 113 + 30, 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Kontrahent 1"))), 4111, 0.01);
    EXPECT_NEAR(Top(All(p1, QStringLiteral("Długa 1 Łódź")).front()), FirstRow + 113, 0.01);
    EXPECT_EQ(Count(p1, QStringLiteral("Długa 1 Łódź")), 15);
    // Row 15 is the last of page 1, row 16 alone on page 2.
    EXPECT_NEAR(Top(One(p1, QStringLiteral("FV 15/03"))), FirstRow + 14 * 454 - 113 + 30, 0.01);
    EXPECT_EQ(Count(pages[1], QStringLiteral("FV 16/03")), 1);
    EXPECT_EQ(Count(pages[1], QStringLiteral("FV 1/03")), 0);

    // The labels of the sums stand on part 1, the amounts on part 2 on the same lines.
    const double s1 = 9307, s2 = 2951;   // 2525 + 15 x 454 - 0.5 mm; 2525 + 454 - 0.5 mm
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Suma folio"))), s1, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Przeniesienie z folio"))), s1 + 454, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Razem"))), s1 + 907, 0.01);
    EXPECT_NEAR(Top(One(pages[1], QStringLiteral("Suma folio"))), s2, 0.01);

    // Part 2, page 1: row 1 and the three sums lines (page 1 = rows 1 to 15; carried = February).
    const printer::RecordedPage &q1 = pages[2];
    ExpectAmountAt(q1, QStringLiteral("100,01"), Mm(26), FirstRow);
    ExpectAmountAt(q1, QStringLiteral("10,00"), Mm(42), FirstRow);
    ExpectAmountAt(q1, QStringLiteral("110,01"), Mm(58), FirstRow);
    ExpectAmountAt(q1, QStringLiteral("3,00"), Mm(74), FirstRow);
    ExpectAmountAt(q1, QStringLiteral("1 001,00"), Mm(106), FirstRow);   // wages: column 12 from 2007
    ExpectAmountAt(q1, QStringLiteral("1 001,50"), Mm(138), FirstRow);   // expenses total: column 14
    ExpectAmountAt(q1, QStringLiteral("12 001,20"), Mm(26), s1);
    ExpectAmountAt(q1, QStringLiteral("1 200,00"), Mm(42), s1);
    ExpectAmountAt(q1, QStringLiteral("13 201,20"), Mm(58), s1);
    ExpectAmountAt(q1, QStringLiteral("360,00"), Mm(74), s1);
    ExpectAmountAt(q1, QStringLiteral("15 120,00"), Mm(106), s1);
    ExpectAmountAt(q1, QStringLiteral("7,50"), Mm(122), s1);
    ExpectAmountAt(q1, QStringLiteral("15 127,50"), Mm(138), s1);
    ExpectAmountAt(q1, QStringLiteral("5 000,00"), Mm(26), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("250,00"), Mm(42), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("5 250,00"), Mm(58), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("700,00"), Mm(74), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("2 000,00"), Mm(106), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("99,00"), Mm(122), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("2 099,00"), Mm(138), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("17 001,20"), Mm(26), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("1 450,00"), Mm(42), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("18 451,20"), Mm(58), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("1 060,00"), Mm(74), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("17 120,00"), Mm(106), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("106,50"), Mm(122), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("17 226,50"), Mm(138), s1 + 907.2);

    // Part 2, page 2: row 16; carried = page 1's running totals.
    const printer::RecordedPage &q2 = pages[3];
    // One row: its amount stands on its row and again on the page's sums line.
    const std::vector<printer::TextOp> row16 = All(q2, QStringLiteral("1 600,16"));
    ASSERT_EQ(row16.size(), 2u);
    EXPECT_NEAR(Top(row16[0]), FirstRow, 0.01);
    EXPECT_NEAR(Top(row16[1]), s2, 0.01);
    EXPECT_NEAR(Right(row16[1]), 1474, 0.01);
    ExpectAmountAt(q2, QStringLiteral("17 001,20"), Mm(26), s2 + 453.6);
    ExpectAmountAt(q2, QStringLiteral("18 601,36"), Mm(26), s2 + 907.2);
    ExpectAmountAt(q2, QStringLiteral("20 211,36"), Mm(58), s2 + 907.2);   // 18 451,20 + 1 760,16
}

} // namespace
