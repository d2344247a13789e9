// The PIT-5L fields without a window or a database: the kinds of fields and their clearing, the
// law of each year (the flat rate from 2004, the health contribution off the tax up to 2021 and
// off the income, up to a yearly limit, from June 2022, the rounding of the advances), the
// income or loss of each business, and the advance against hand computations: a month, a
// quarter, with the advances carried from before, with a loss, with the deductions, the
// limitation and the liquidation stock-take; the owner's part of the books filled into section H.
#include "common/dictionaries.h"
#include "common/print/amounts.h"
#include "declarations_support.h"
#include "lidrano/declarations/pit5l.h"

namespace {

using namespace lidrano::declarations;
using vb::Currency;

using decltest::Zl;
QString Pit5LKw(const char *amount) { return common::print::FormatKwota(Zl(amount)); }

Pit5LFields ClearedPit5L()
{
    Pit5LFields f;
    WyczyscPola(f);
    return f;
}

QString &at(Pit5LFields &f, int n) { return f[static_cast<std::size_t>(n)]; }

TEST(Pit5LFields, TheKindsOfFields)
{
    const std::vector<int> &amounts = Pit5LAmountFields();
    EXPECT_EQ(amounts.size(), 42u);
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
    for (int n : {19, 33, 36, 42, 47, 51, 56, 60, 65, 69, 74, 78})
        EXPECT_NE(std::find(amounts.begin(), amounts.end(), n), amounts.end()) << n;
    for (int n : {34, 35, 43, 46, 52, 55, 61, 64, 70, 73, 79, 81})
        EXPECT_EQ(std::find(amounts.begin(), amounts.end(), n), amounts.end()) << n;
    EXPECT_EQ(amounts.size() + Pit5LTextFields().size(), Pit5LFieldBoxes().size()) << "every box is an amount or a text";
    EXPECT_EQ(Pit5LFieldBoxes().front(), 19);
    EXPECT_EQ(Pit5LFieldBoxes().back(), 81);
    for (int n : {47, 56, 65, 74})
        EXPECT_TRUE(IsPit5LShareField(n)) << n;
    EXPECT_FALSE(IsPit5LShareField(48));
}

TEST(Pit5LFields, ClearingKeepsTheAttachments)
{
    Pit5LFields f;
    f.fill(QStringLiteral("x"));
    WyczyscPola(f);
    for (int n : {19, 33, 36, 47, 78})
        EXPECT_EQ(at(f, n), common::ZeroKwotaText()) << n;
    for (int n : {34, 35, 43, 46, 52, 73})
        EXPECT_EQ(at(f, n), QString()) << n;
    for (int n = 79; n <= 81; ++n)
        EXPECT_EQ(at(f, n), QStringLiteral("x")) << n;
}

TEST(Pit5LLaw, TheFlatRateOfEachYear)
{
    EXPECT_EQ(FirstFlatTaxYear(), 2004);
    for (int year : {1999, 2002, 2003})
        EXPECT_FALSE(FlatTaxRulesFor(year, 12)) << "no flat rate in " << year;
    for (int year = 2004; year <= 2030; ++year) {
        const std::optional<FlatTaxRules> rules = FlatTaxRulesFor(year, 12);
        ASSERT_TRUE(rules) << year;
        EXPECT_EQ(rules->rate, 1900) << year;
        EXPECT_EQ(rules->roundingUnit, year <= 2005 ? Zl("0.10") : Zl("1")) << year;
    }
}

// Where the health contribution paid since January goes, by the period's last month: off the
// tax up to 2021; nowhere in the advances of January to May 2022 (the first quarter too); off
// the income from the advance for June 2022 (the second quarter too), up to each year's limit.
TEST(Pit5LLaw, TheHealthContributionOfEachPeriod)
{
    const struct {
        int year, endMonth;
        HealthDeduction health;
        const char *limit;
    } cases[] = {
        {2004, 1, HealthDeduction::FromTax, "0"},     {2021, 12, HealthDeduction::FromTax, "0"},
        {2022, 1, HealthDeduction::None, "0"},        {2022, 3, HealthDeduction::None, "0"},
        {2022, 5, HealthDeduction::None, "0"},        {2022, 6, HealthDeduction::FromIncome, "8700"},
        {2022, 12, HealthDeduction::FromIncome, "8700"}, {2023, 1, HealthDeduction::FromIncome, "10200"},
        {2023, 12, HealthDeduction::FromIncome, "10200"}, {2024, 6, HealthDeduction::FromIncome, "11600"},
        {2025, 3, HealthDeduction::FromIncome, "12900"}, {2026, 1, HealthDeduction::FromIncome, "14100"},
        {2027, 12, HealthDeduction::FromIncome, "14100"},
    };
    for (const auto &c : cases) {
        const std::optional<FlatTaxRules> rules = FlatTaxRulesFor(c.year, c.endMonth);
        ASSERT_TRUE(rules) << c.year;
        EXPECT_EQ(rules->health, c.health) << c.year << "/" << c.endMonth;
        if (c.health == HealthDeduction::FromIncome) {
            EXPECT_EQ(rules->healthLimit, Zl(c.limit)) << c.year << "/" << c.endMonth;
        }
    }
}

TEST(Pit5LFields, EachBusinessGivesAnIncomeOrALoss)
{
    const struct {
        const char *revenue, *costs, *income, *loss;
    } cases[] = {{"1000", "400", "600", "0"}, {"400", "1000", "0", "600"}, {"500", "500", "0", "0"}, {"0.005", "0", "0.01", "0"}};
    for (int revenue : {48, 57, 66, 75})
        for (const auto &c : cases) {
            Pit5LFields f = ClearedPit5L();
            at(f, revenue) = Pit5LKw(c.revenue);
            at(f, revenue + 1) = Pit5LKw(c.costs);
            PodzielDochod(f);
            EXPECT_EQ(at(f, revenue + 2), Pit5LKw(c.income)) << revenue << " " << c.revenue << "/" << c.costs;
            EXPECT_EQ(at(f, revenue + 3), Pit5LKw(c.loss)) << revenue << " " << c.revenue << "/" << c.costs;
        }
}

// The advance against a hand computation: the fields given, then the fields expected.
struct Case {
    const char *name;
    int year;
    std::vector<std::pair<int, const char *>> given, expected;
    int endMonth = 12;
};

TEST(Pit5LAdvance, AgainstHandComputations)
{
    const Case cases[] = {
        {"January, the business alone", 2023,
         {{48, "10000"}, {49, "4000"}},
         {{19, "10000"}, {20, "4000"}, {21, "6000"}, {22, "0"}, {25, "6000"}, {27, "6000"}, {28, "1140"}, {30, "1140"},
          {31, "0"}, {32, "1140"}, {33, "1140"}, {39, "1140"}, {41, "1140"}}},
        {"March, with January's and February's advances", 2023,
         {{48, "30000"}, {49, "12000"}, {31, "2280"}},
         {{21, "18000"}, {27, "18000"}, {28, "3420"}, {30, "3420"}, {32, "1140"}, {33, "3420"}, {41, "1140"}}},
        {"an owner's half of the same March", 2023,
         {{48, "15000"}, {49, "6000"}, {31, "1140"}},
         {{21, "9000"}, {27, "9000"}, {28, "1710"}, {32, "570"}, {33, "1710"}, {41, "570"}}},
        {"the second quarter of 2021: contributions, the first quarter's advance", 2021,
         {{48, "60000"}, {49, "20000"}, {24, "3000"}, {29, "2000"}, {31, "4000"}},
         {{21, "40000"}, {25, "37000"}, {27, "37000"}, {28, "7030"}, {29, "2000"}, {30, "5030"}, {32, "1030"}, {33, "5030"},
          {41, "1030"}}},
        {"the same quarter of 2023: the health contribution off the income, not the tax", 2023,
         {{48, "60000"}, {49, "20000"}, {24, "3000"}, {29, "2000"}, {31, "4000"}},
         {{25, "35000"}, {27, "35000"}, {28, "6650"}, {29, "2000"}, {30, "6650"}, {32, "2650"}, {33, "6650"}, {41, "2650"}},
         6},
        {"2023: the health contribution cut to the year's limit", 2023,
         {{48, "100000"}, {29, "12000"}},
         {{29, "10200"}, {25, "89800"}, {27, "89800"}, {28, "17062"}, {30, "17062"}, {32, "17062"}}},
        {"2026: its own limit", 2026,
         {{48, "100000"}, {29, "20000"}},
         {{29, "14100"}, {25, "85900"}, {28, "16321"}, {30, "16321"}}},
        {"June 2022: off the income, up to 8 700", 2022,
         {{48, "100000"}, {29, "9000"}},
         {{29, "8700"}, {25, "91300"}, {28, "17347"}, {30, "17347"}},
         6},
        {"March 2022: deducted nowhere", 2022,
         {{48, "10000"}, {29, "500"}},
         {{29, "0"}, {25, "10000"}, {28, "1900"}, {30, "1900"}, {32, "1900"}},
         3},
        {"four businesses summed", 2023,
         {{48, "1000"}, {49, "100"}, {57, "2000"}, {58, "200"}, {66, "3000"}, {67, "300"}, {75, "500"}, {76, "2000"}},
         {{50, "900"}, {59, "1800"}, {68, "2700"}, {78, "1500"}, {19, "6500"}, {20, "2600"}, {21, "3900"}, {27, "3900"},
          {28, "741"}, {41, "741"}}},
        {"a loss", 2023,
         {{48, "4000"}, {49, "10000"}, {31, "500"}},
         {{21, "0"}, {22, "6000"}, {25, "0"}, {27, "0"}, {28, "0"}, {30, "0"}, {32, "0"}, {33, "500"}, {41, "0"}}},
        {"a loss that the increasing amounts exceed", 2023,
         {{48, "4000"}, {49, "10000"}, {26, "8000"}},
         {{22, "6000"}, {27, "2000"}, {28, "380"}, {32, "380"}}},
        {"a loss equal to the increasing amounts", 2023,
         {{48, "4000"}, {49, "10000"}, {26, "6000"}},
         {{27, "0"}, {28, "0"}}},
        {"neither income nor loss", 2023,
         {{26, "1000.40"}},
         {{21, "0"}, {22, "0"}, {27, "1000"}, {28, "190"}, {32, "190"}}},
        {"a base ending in 50 groszy goes up", 2023,
         {{48, "12345.50"}},
         {{25, "12345.50"}, {27, "12346"}, {28, "2345.74"}, {30, "2345.74"}, {32, "2346"}, {33, "2346"}, {41, "2346"}}},
        {"deductions above the income", 2023,
         {{48, "10000"}, {23, "12000"}},
         {{25, "-2000"}, {27, "-2000"}, {28, "0"}, {32, "0"}, {41, "0"}}},
        {"a health contribution above the tax", 2021,
         {{48, "1000"}, {29, "500"}},
         {{28, "190"}, {29, "190"}, {30, "0"}, {32, "0"}}},
        {"the amount realised above the advance", 2023,
         {{48, "10000"}, {49, "4000"}, {38, "5000"}},
         {{32, "1140"}, {38, "1140"}, {39, "0"}, {41, "0"}}},
        {"the amount realised by a decision", 2023,
         {{48, "10000"}, {49, "4000"}, {36, "5000"}, {37, "1000"}, {38, "140"}, {42, "12"}},
         {{32, "1140"}, {38, "140"}, {39, "1000"}, {41, "1000"}}},
        {"the tax on the liquidation stock-take is paid with the advance", 2023,
         {{48, "10000"}, {49, "4000"}, {40, "250"}},
         {{39, "1140"}, {41, "1390"}}},
        {"negative earlier advances count as none", 2023,
         {{48, "10000"}, {49, "4000"}, {31, "-500"}},
         {{31, "0"}, {32, "1140"}, {33, "1140"}}},
        {"2005: the advance to ten groszy", 2005,
         {{48, "1003"}},
         {{27, "1003"}, {28, "190.57"}, {32, "190.60"}, {33, "190.60"}, {39, "190.60"}, {41, "190.60"}}},
        {"2005: five groszy go up", 2005,
         {{48, "1005"}},
         {{28, "190.95"}, {32, "191"}}},
        {"2005: the health contribution off the tax", 2005,
         {{48, "1003"}, {29, "50"}, {31, "40.03"}},
         {{30, "140.57"}, {32, "100.50"}, {33, "140.50"}}},
        {"2006: the advance to whole złoty", 2006,
         {{48, "1003"}, {31, "100.30"}},
         {{28, "190.57"}, {32, "90"}, {33, "190"}}},
        {"a whole złoty's half goes up", 2023,
         {{48, "1050"}},
         {{28, "199.50"}, {32, "200"}, {41, "200"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Pit5LFields f = ClearedPit5L();
        for (const auto &[n, amount] : c.given)
            at(f, n) = Pit5LKw(amount);
        PodzielDochod(f);
        ObliczPodatek(f, *FlatTaxRulesFor(c.year, c.endMonth));
        for (const auto &[n, amount] : c.expected)
            EXPECT_EQ(at(f, n), Pit5LKw(amount)) << "[" << n << "]";
    }
}

TEST(Pit5LAdvance, TextsThatAreNoAmountsCountAsZero)
{
    Pit5LFields f = ClearedPit5L();
    at(f, 48) = QStringLiteral("10 000,00");
    at(f, 49) = QStringLiteral("abc");
    at(f, 34) = QStringLiteral("DEC/1/2023");
    PodzielDochod(f);
    ObliczPodatek(f, *FlatTaxRulesFor(2023, 12));
    EXPECT_EQ(at(f, 28), Pit5LKw("1900"));
    EXPECT_EQ(at(f, 34), QStringLiteral("DEC/1/2023")) << "texts stay as typed";
}

TEST(Pit5LFilling, TheOwnersPartOfTheBooksAndTheAdvancesBefore)
{
    Pit5LFields f = ClearedPit5L();
    PitBooks books;
    books.share = Zl("50");
    books.identity = {QStringLiteral("5250000001"), QStringLiteral("012345678"), QStringLiteral("Biuro Lipa"), QStringLiteral("Łódź")};
    books.sums = {Zl("20000"), Zl("3000"), Zl("1000")};
    books.stock = {Zl("500"), Zl("1500")};
    FillPit5L(f, {books, Zl("2280")});
    EXPECT_EQ(at(f, 43), QStringLiteral("5250000001"));
    EXPECT_EQ(at(f, 44), QStringLiteral("012345678"));
    EXPECT_EQ(at(f, 45), QStringLiteral("Biuro Lipa"));
    EXPECT_EQ(at(f, 46), QStringLiteral("Łódź"));
    EXPECT_EQ(at(f, 47), QStringLiteral("50"));
    EXPECT_EQ(at(f, 48), Pit5LKw("10000"));
    EXPECT_EQ(at(f, 49), Pit5LKw("1500")) << "half of purchases and costs, plus the opening stock, less the closing one";
    EXPECT_EQ(at(f, 31), Pit5LKw("2280"));

    // A third, to the grosz; no earlier declaration: no advances before.
    books.share = Zl("33.3333");
    books.sums = {Zl("30000"), Zl("0"), Zl("0")};
    books.stock = {};
    FillPit5L(f, {books, std::nullopt});
    EXPECT_EQ(at(f, 47), QStringLiteral("33,3333"));
    EXPECT_EQ(at(f, 48), Pit5LKw("9999.99"));
    EXPECT_EQ(at(f, 31), Pit5LKw("0"));

    // A year without sums leaves the revenue and costs as they are.
    at(f, 48) = Pit5LKw("5");
    FillPit5L(f, {PitBooks{}, std::nullopt});
    EXPECT_EQ(at(f, 47), QStringLiteral("100"));
    EXPECT_EQ(at(f, 48), Pit5LKw("5"));
}

} // namespace
