#include "lidrano/registers/sprzedazcalc.h"
#include "registers_support.h"

namespace {

using lidrano::SprzedazWpis;
using lidrano::VatRow;
using regtest::Cur;

const std::array<QString, 5> Rates2023{QString(), QStringLiteral("22"), QStringLiteral("7"), QStringLiteral("17"),
                                       QStringLiteral("3")};

struct RowCase {
    const char *name;
    VatRow row;
    int box;              // the first box of the row in the sales window
    bool odBrutto;
    const char *typed;
    const char *stawka4;  // the free rate
    const char *netto, *vat, *brutto;
};

// One row typed, every rate of the grid, both directions: the row, the totals and the proposals.
TEST(PrzeliczSprzedaz, EveryRateBothDirections)
{
    const RowCase cases[] = {
        {"23 net", VatRow::R23, 15, false, "100", "3", "100", "23", "123"},
        {"23 net halves", VatRow::R23, 15, false, "100.05", "3", "100.05", "23.01", "123.06"},
        {"23 gross", VatRow::R23, 15, true, "123", "3", "100", "23", "123"},
        {"8 net", VatRow::R8, 18, false, "50", "3", "50", "4", "54"},
        {"8 gross", VatRow::R8, 18, true, "100", "3", "92.59", "7.41", "100"},
        {"5 net", VatRow::R5, 21, false, "200", "3", "200", "10", "210"},
        {"5 gross", VatRow::R5, 21, true, "210", "3", "200", "10", "210"},
        {"rate 1 of the year", VatRow::Inna1, 0, false, "100", "3", "100", "22", "122"},
        {"rate 2 of the year", VatRow::Inna2, 1, true, "107", "3", "100", "7", "107"},
        {"rate 3 of the year", VatRow::Inna3, 2, false, "10", "3", "10", "1.7", "11.7"},
        {"free rate 7", VatRow::Wolna, 3, false, "100", "7", "100", "7", "107"},
        {"free rate empty", VatRow::Wolna, 3, false, "100", "", "100", "0", "100"},
        {"free rate zw", VatRow::Wolna, 3, false, "100", "zw", "100", "0", "100"},
        {"correction net", VatRow::R23, 15, false, "-100", "3", "-100", "-23", "-123"},
        {"correction gross", VatRow::R8, 18, true, "-108", "3", "-100", "-8", "-108"},
    };
    for (const RowCase &c : cases) {
        SprzedazWpis w;
        w.kierunek = c.odBrutto ? 1 : 0;
        w.grid.stawka4 = QString::fromUtf8(c.stawka4);
        lidrano::TypedAmount(w.grid[c.row], c.odBrutto) = Cur(c.typed);
        w.zaplacono = Cur("50");
        lidrano::PrzeliczSprzedaz(w, c.box, Rates2023);
        const lidrano::VatAmounts &a = w.grid[c.row];
        EXPECT_EQ(a.netto, Cur(c.netto)) << c.name;
        EXPECT_EQ(a.vat, Cur(c.vat)) << c.name;
        EXPECT_EQ(a.brutto, Cur(c.brutto)) << c.name;
        EXPECT_EQ(w.nettoRazem, a.netto) << c.name;
        EXPECT_EQ(w.vatRazem, a.vat) << c.name;
        EXPECT_EQ(w.bruttoRazem, a.brutto) << c.name;
        EXPECT_EQ(w.kwotaDoKsiegi, a.netto) << c.name;
        EXPECT_EQ(w.kwotaDoRyczaltu, a.netto) << c.name;
        EXPECT_EQ(w.doZaplaty, a.brutto) << c.name;
        EXPECT_EQ(w.pozostalo, a.brutto - Cur("50")) << c.name;
    }
}

TEST(PrzeliczSprzedaz, VatTypedByHandStaysAndTheOtherAmountFollows)
{
    SprzedazWpis w;
    w.grid[VatRow::R8].netto = Cur("100");
    lidrano::PrzeliczSprzedaz(w, 18, Rates2023);
    EXPECT_EQ(w.grid[VatRow::R8].vat, Cur("8"));
    w.grid[VatRow::R8].vat = Cur("10");
    lidrano::PrzeliczSprzedaz(w, 19, Rates2023);
    EXPECT_EQ(w.grid[VatRow::R8].vat, Cur("10"));
    EXPECT_EQ(w.grid[VatRow::R8].brutto, Cur("110"));
    EXPECT_EQ(w.vatRazem, Cur("10"));

    // Leaving the amount paid refreshes the summary only: the typed VAT of another row stays.
    w.grid[VatRow::Inna2].netto = Cur("100");
    lidrano::PrzeliczSprzedaz(w, 1, Rates2023);
    w.grid[VatRow::Inna2].vat = Cur("1");
    lidrano::PrzeliczSprzedaz(w, 8, Rates2023);
    w.zaplacono = Cur("20");
    lidrano::PrzeliczSumySprzedazy(w);
    EXPECT_EQ(w.grid[VatRow::Inna2].vat, Cur("1"));
    EXPECT_EQ(w.pozostalo, Cur("191"));   // 110 + 101 - 20

    // A third box left changes nothing in its row.
    w.grid[VatRow::R8].brutto = Cur("999");
    lidrano::PrzeliczSprzedaz(w, 20, Rates2023);
    EXPECT_EQ(w.grid[VatRow::R8].vat, Cur("10"));
    EXPECT_EQ(w.bruttoRazem, Cur("999") + Cur("101"));
}

TEST(PrzeliczSprzedaz, ZeroRateExportAndExemptCountInNetAndGrossNotInVat)
{
    SprzedazWpis w;
    w.grid[VatRow::R23].netto = Cur("100");
    lidrano::PrzeliczSprzedaz(w, 15, Rates2023);
    w.sprzZw = Cur("200");
    w.netto0Kraj = Cur("10");
    w.netto0Exp = Cur("-5");
    lidrano::PrzeliczSprzedaz(w, 6, Rates2023);
    EXPECT_EQ(w.nettoRazem, Cur("305"));
    EXPECT_EQ(w.vatRazem, Cur("23"));
    EXPECT_EQ(w.bruttoRazem, Cur("328"));
    EXPECT_EQ(w.kwotaDoKsiegi, Cur("305"));
    // Paying more than is due leaves a negative remainder.
    w.zaplacono = Cur("400");
    lidrano::PrzeliczSumySprzedazy(w);
    EXPECT_EQ(w.pozostalo, Cur("-72"));
}

TEST(PrzeliczSprzedaz, RevenueWithoutVatIsProposedForBothPostings)
{
    SprzedazWpis w;
    w.rodzaj = lidrano::PrzychodyBezVat;
    w.bezVat = Cur("1234.56");
    lidrano::PrzyjmijPrzychodBezVat(w);
    EXPECT_EQ(w.kwotaDoKsiegi, Cur("1234.56"));
    EXPECT_EQ(w.kwotaDoRyczaltu, Cur("1234.56"));
    // The amount paid does not take the proposal away.
    w.zaplacono = Cur("10");
    lidrano::PrzeliczSumySprzedazy(w);
    EXPECT_EQ(w.kwotaDoKsiegi, Cur("1234.56"));
}

TEST(PrzeliczAkcyzeSprzedazy, TaxFromBaseAndRateThenTheBaseGoesToTheGrid)
{
    SprzedazWpis w;
    w.akcyzaPodst = Cur("1000");
    w.akcyzaStawka = Cur("3.1");
    EXPECT_FALSE(lidrano::PrzeliczAkcyzeSprzedazy(w, 1, false));
    EXPECT_EQ(w.akcyzaPodatek, Cur("31"));
    w.akcyzaStawka = Cur("12.3456");
    w.akcyzaPodst = Cur("100");
    lidrano::PrzeliczAkcyzeSprzedazy(w, 1, false);
    EXPECT_EQ(w.akcyzaPodatek, Cur("12.35"));   // 12.3456 to the grosz
    // The tax box left with no rate: the window says so, the base goes to the grid all the same.
    EXPECT_TRUE(lidrano::PrzeliczAkcyzeSprzedazy(w, 2, true));
    EXPECT_EQ(w.grid[VatRow::Inna1].netto, Cur("100"));
    w.kierunek = 1;
    w.akcyzaPodst = Cur("50");
    EXPECT_FALSE(lidrano::PrzeliczAkcyzeSprzedazy(w, 2, false));
    EXPECT_EQ(w.grid[VatRow::Inna1].brutto, Cur("50"));
}

TEST(GridBoxes, EveryBoxOfBothWindowsHasItsPlace)
{
    for (int r = 0; r < lidrano::VatRowCount; ++r) {
        const std::array<int, 3> boxes = lidrano::SalesRowBoxes(VatRow(r));
        for (int c = 0; c < 3; ++c) {
            const auto box = lidrano::SalesGridBox(boxes[std::size_t(c)]);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->index, r);
            EXPECT_EQ(int(box->column), c);
        }
    }
    EXPECT_EQ(lidrano::SalesGridBox(6)->column, lidrano::BoxColumn::Unrated);
    EXPECT_FALSE(lidrano::SalesGridBox(24));
    EXPECT_EQ(lidrano::PurchaseGridBox(27)->index, int(VatRow::R23));
    EXPECT_EQ(lidrano::PurchaseGridBox(6)->column, lidrano::BoxColumn::Vat);
    EXPECT_EQ(lidrano::PurchaseGridBox(5)->column, lidrano::BoxColumn::Unrated);
    EXPECT_FALSE(lidrano::PurchaseGridBox(14));
}

} // namespace
