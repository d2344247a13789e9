// The excise register print-out: the excise rows of the month from either register, 16 a page,
// numbered across the pages, with the sums of base and tax carried; a month without any.
#include "lidrano/printouts/akcyza.h"
#include "lidrano/registers/registertable.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

constexpr double FirstRow = 2298;   // 30 twips under the headings

class Akcyza : public Printouts {
protected:
    void AddRow(const QString &table, int lp, const Pola &pola)
    {
        Insert(table,
               {{"ROK", 2023},
                {"MIESIAC", 3},
                {"LP", lp},
                {"KOREKTA", 0},
                {"GRUPA", -1},
                {"AKCYZA", 1},
                {"DATA_ZDARZENIA", vb::DateSerial(2023, 3, 8)},
                {"DATA_TRANSAKCJI", vb::DateSerial(2023, 3, 7)},
                {"NR_DOWODU", QStringLiteral("FA %1").arg(lp)},
                {"OPIS_ZDARZENIA", QStringLiteral("Paliwo")},
                {"KONTRAHENT_NAZWA", QStringLiteral("Stacja %1").arg(lp)},
                {"KONTRAHENT_ULICA", QStringLiteral("Szosowa 9")},
                {"AKCYZA_STAWKA_N", Zl(2)}},
               pola);
    }
};

TEST_F(Akcyza, TheSalesExciseRowsAreNumberedAcrossPagesAndTheirSumsCarried)
{
    // The rate column as the register's entry leaves it: with decimals.
    lidrano::PrepareRegisterTable(common::CompanyDb, QStringLiteral("EWIDSPRZ_VAT23"));
    // lp 101 to 117; one a correction, one of another group; rows without excise stay out.
    for (int i = 1; i <= 17; ++i)
        AddRow(QStringLiteral("EWIDSPRZ_VAT23"), 100 + i,
               {{"AKCYZA_PODST", Zl(100 + i)}, {"AKCYZA_PODATEK", Zl(i)}, {"KOREKTA", i == 5 ? 1 : 0}, {"GRUPA", i == 6 ? 2 : -1}});
    AddRow(QStringLiteral("EWIDSPRZ_VAT23"), 50, {{"AKCYZA", 0}, {"AKCYZA_PODST", Zl(5000)}});
    Exec(QStringLiteral("UPDATE EWIDSPRZ_VAT23 SET AKCYZA_STAWKA_N=?, OPIS_ZDARZENIA=? WHERE LP=101"),
         {Zl(1.5), QStringLiteral("Sprzedaż oleju opałowego do celów grzewczych")});
    Exec(QStringLiteral("UPDATE EWIDSPRZ_VAT23 SET AKCYZA_STAWKA_N=NULL WHERE LP=102"));

    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidakcsprz"), 3);   // no page question
    ASSERT_EQ(pages.size(), 2u);
    for (const auto &page : pages)
        ExpectInsidePage(page);
    const printer::RecordedPage &p1 = pages[0];
    const printer::TextOp title = One(p1, QStringLiteral("Ewidencja akcyzy - sprzedaż za miesiąc: Marzec / 2023"));
    EXPECT_EQ(title.font.size, 12);
    EXPECT_TRUE(title.font.bold);
    EXPECT_NEAR(Top(title), 500, 0.01);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("część 1"))), Tw(12190.5), 0.01);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("Strona 1"))), Tw(12190.5), 0.01);
    EXPECT_EQ(Count(p1, QStringLiteral("Adres kontrahenta")), 1);
    EXPECT_EQ(Count(p1, QStringLiteral("Stacja 50")), 0);

    // Row 1 (8 points): its number over its register number, the dates, document over description,
    // the partner, the rate with four decimals, base over tax; a long description is set smaller
    // to keep to its column, whole.
    EXPECT_EQ(TextsAt(p1, FirstRow), (QStringList{"1", "08-03-2023", "FA 101", "Stacja 101", "101,00"}));
    const QStringList second = TextsAt(p1, FirstRow + 227);
    ASSERT_EQ(second.size(), 6);
    EXPECT_EQ(second[0], QStringLiteral("101"));
    EXPECT_EQ(second[2], QStringLiteral("Sprzedaż oleju opałowego do celów grzewczych"));
    EXPECT_EQ(second.mid(3), (QStringList{"Szosowa 9", "1,5000", "1,00"}));
    for (const printer::TextOp &t : All(p1, second[2])) {
        EXPECT_LT(t.font.size, 8);
        EXPECT_LT(Right(t), 4820 - 15);
    }
    EXPECT_EQ(One(p1, QStringLiteral("FA 101")).font.size, 8);
    ExpectAmountOnLine(p1, QStringLiteral("1"), InCell(850.5), FirstRow);
    ExpectAmountOnLine(p1, QStringLiteral("08-03-2023"), InCell(1984.5), FirstRow);
    ExpectAmountOnLine(p1, QStringLiteral("1,5000"), InCell(10773), FirstRow + 227);
    ExpectAmountOnLine(p1, QStringLiteral("0,0000"), InCell(10773), FirstRow + 454 + 227);
    ExpectAmountOnLine(p1, QStringLiteral("101,00"), InCell(12190.5), FirstRow);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("FA 101"))), Tw(2069.55), 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Stacja 101"))), Tw(4904.55), 0.01) << "1.5 mm right of its line";

    // Page 1: rows 1 to 16, base 1600 + 136, tax 136; nothing carried.
    const double y1 = FirstRow + 16 * 454;
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Suma folio"))), y1 + 113, 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Suma folio"))), Tw(7456.05), 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Razem"))), Tw(y1 + 907.2 + 113), 0.01);
    for (double dy : {0.0, 907.2}) {
        ExpectAmountOnLine(p1, QStringLiteral("1 736,00"), InCell(12190.5), y1 + dy);
        ExpectAmountOnLine(p1, QStringLiteral("136,00"), InCell(12190.5), y1 + dy + 227);
    }
    // The box starts on the rule under the last row, 24 twips above where the next row would be.
    EXPECT_TRUE(HasLine(p1, 0, y1 - 24, 12190, y1 - 24));
    EXPECT_TRUE(HasLine(p1, 7371, y1 - 24, 12190, y1 - 24));
    EXPECT_TRUE(HasLine(p1, 7371, y1 + 1337, 12190, y1 + 1337));
    EXPECT_TRUE(HasLine(p1, 10773, y1 - 24, 10773, y1 + 1337));

    // Page 2: row 17 numbered on, the sums of page 1 carried.
    const printer::RecordedPage &p2 = pages[1];
    EXPECT_EQ(Count(p2, QStringLiteral("Strona 2")), 1);
    EXPECT_EQ(TextsAt(p2, FirstRow).front(), QStringLiteral("17"));
    EXPECT_EQ(TextsAt(p2, FirstRow + 227).front(), QStringLiteral("117"));
    const double y2 = FirstRow + 454;
    ExpectAmountOnLine(p2, QStringLiteral("117,00"), InCell(12190.5), y2);
    ExpectAmountOnLine(p2, QStringLiteral("17,00"), InCell(12190.5), y2 + 227);
    ExpectAmountOnLine(p2, QStringLiteral("1 736,00"), InCell(12190.5), y2 + 453.6);
    ExpectAmountOnLine(p2, QStringLiteral("136,00"), InCell(12190.5), y2 + 453.6 + 227);
    ExpectAmountOnLine(p2, QStringLiteral("1 853,00"), InCell(12190.5), y2 + 907.2);
    ExpectAmountOnLine(p2, QStringLiteral("153,00"), InCell(12190.5), y2 + 907.2 + 227);
}

TEST_F(Akcyza, ThePurchaseExciseRegisterReadsThePurchasesAndAnEmptyMonthSaysSo)
{
    AddRow(QStringLiteral("EWIDZAK_VAT23"), 4, {{"AKCYZA_PODST", Zl(80)}, {"AKCYZA_PODATEK", Zl(8)}});
    AddRow(QStringLiteral("EWIDSPRZ_VAT23"), 5, {{"AKCYZA_PODST", Zl(90)}});
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidakczak"), 3);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Ewidencja akcyzy - zakup za miesiąc: Marzec / 2023")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Stacja 4")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Stacja 5")), 0);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Data sprz.")), 1) << "the same headings";

    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("ewidakcsprz"), 4).empty());
    EXPECT_EQ(DialogScript::last().prompt,
              QStringLiteral("Ewidencja akcyzy - sprzedaż za miesiąc: Kwiecień / 2023 nie zawiera zapisów."));
}

} // namespace
