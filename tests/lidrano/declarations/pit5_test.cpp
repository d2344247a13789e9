// The PIT-5 fields without a window or a database: clearing, the income or loss of each
// revenue/costs pair, and the tax routine from the sums of sections K, L and M to the amount to
// pay, with its base, its deductions, the advances and their rounding; the cases where older
// formulas took the reducing amount twice or at the wrong bases.
#include "common/dictionaries.h"
#include "common/print/amounts.h"
#include "declarations_support.h"
#include "lidrano/declarations/pit5.h"

namespace {

using namespace lidrano::declarations;
using vb::Currency;

using decltest::Zl;
QString Kw(const char *amount) { return common::print::FormatKwota(Zl(amount)); }

Pit5Fields Cleared()
{
    Pit5Fields f;
    WyczyscPola(f);
    return f;
}

// The routine of a monthly declaration of December of the year.
std::optional<Currency> Routine(Pit5Fields &f, int year, bool relief, int month = 12)
{
    PodzielDochod(f);
    return ObliczPodatek(f, Pit5RulesFor({year, month, 0}, false), relief);
}

TEST(Pit5Fields, TheKindsOfFields)
{
    EXPECT_EQ(Pit5AmountFields().size(), 74u);
    EXPECT_EQ(Pit5AmountFields().front(), 19);
    EXPECT_EQ(Pit5AmountFields().back(), 145);
    for (int n : {36, 38, 49, 55, 56, 64, 67, 73, 76, 100, 107, 108, 116, 124, 132, 139, 146, 149, 82, 99})
        EXPECT_FALSE(IsPit5AmountField(n)) << n;
    for (int n : {19, 35, 37, 39, 48, 50, 54, 57, 63, 68, 72, 77, 81, 109, 115, 125, 131, 134, 138, 141, 145})
        EXPECT_TRUE(IsPit5AmountField(n)) << n;
    const std::vector<int> boxes = Pit5FieldBoxes();
    EXPECT_EQ(boxes.size(), 74u + Pit5TextFields().size());
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), 108), 0) << "a list, not a box";
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), 90), 0);
}

TEST(Pit5Fields, ClearingKeepsTheAttachments)
{
    Pit5Fields f;
    f.fill(QStringLiteral("x"));
    WyczyscPola(f);
    EXPECT_EQ(f[19], common::ZeroKwotaText());
    EXPECT_EQ(f[145], common::ZeroKwotaText());
    EXPECT_EQ(f[36], QString());
    EXPECT_EQ(f[64], QString());
    EXPECT_EQ(f[140], QString());
    for (int n = 146; n <= 149; ++n)
        EXPECT_EQ(f[static_cast<std::size_t>(n)], QStringLiteral("x")) << n;
}

TEST(Pit5Fields, EachRevenueAndItsCostsGiveAnIncomeOrALoss)
{
    struct Pair {
        int revenue, costs, income, loss;
    };
    const Pair pairs[] = {{69, 70, 71, 72}, {78, 79, 80, 81}, {110, 111, 112, 113}, {126, 127, 128, 129}, {135, 136, 137, 138},
                          {142, 143, 144, 145}};
    const struct {
        const char *revenue, *costs, *income, *loss;
    } cases[] = {{"1000", "400", "600", "0"}, {"400", "1000", "0", "600"}, {"500", "500", "0", "0"}, {"0,005", "0", "0,01", "0"}};
    for (const Pair &p : pairs)
        for (const auto &c : cases) {
            Pit5Fields f = Cleared();
            f[static_cast<std::size_t>(p.revenue)] = QString::fromLatin1(c.revenue);
            f[static_cast<std::size_t>(p.costs)] = QString::fromLatin1(c.costs);
            PodzielDochod(f);
            EXPECT_EQ(f[static_cast<std::size_t>(p.income)], Kw(c.income)) << p.revenue << " " << c.revenue << "/" << c.costs;
            EXPECT_EQ(f[static_cast<std::size_t>(p.loss)], Kw(c.loss)) << p.revenue << " " << c.revenue << "/" << c.costs;
        }
}

TEST(Pit5Tax, AllEmptyGivesZeroEverywhere)
{
    Pit5Fields f = Cleared();
    EXPECT_FALSE(Routine(f, 2023, true));
    for (int n : {19, 20, 21, 22, 27, 29, 33, 42, 44, 45, 51, 53, 54, 60, 62})
        EXPECT_EQ(f[static_cast<std::size_t>(n)], common::ZeroKwotaText()) << n;
}

TEST(Pit5Tax, BusinessesAndRentalsAreSummedIntoSectionC)
{
    Pit5Fields f = Cleared();
    f[69] = Kw("1000");   f[70] = Kw("100");
    f[78] = Kw("2000");   f[79] = Kw("200");
    f[110] = Kw("3000");  f[111] = Kw("300");
    f[126] = Kw("4000");  f[127] = Kw("400");
    f[135] = Kw("500");   f[136] = Kw("50");
    f[142] = Kw("600");   f[143] = Kw("900");
    Routine(f, 2023, false);
    EXPECT_EQ(f[19], Kw("10000"));
    EXPECT_EQ(f[20], Kw("1000"));
    EXPECT_EQ(f[21], Kw("9000"));
    EXPECT_EQ(f[23], Kw("1100"));
    EXPECT_EQ(f[24], Kw("950"));
    EXPECT_EQ(f[25], Kw("150"));
    EXPECT_EQ(f[26], Kw("0"));
    EXPECT_EQ(f[27], Kw("11100"));
    EXPECT_EQ(f[28], Kw("1950"));
    EXPECT_EQ(f[29], Kw("9150"));
    EXPECT_EQ(f[144], Kw("0"));
    EXPECT_EQ(f[145], Kw("300"));
}

TEST(Pit5Tax, TheBase)
{
    struct Case {
        const char *what, *revenue, *costs, *deduction35, *increase43, *base;
    };
    const Case cases[] = {
        {"income plus the increase", "50000", "8500.50", "0", "0", "41500"},   // 41 499,50 to whole złoty, halves up
        {"income less a deduction", "50000", "8000", "1000.51", "0", "40999"},
        {"a loss below the increase", "1000", "3000", "0", "5000", "3000"},
        {"a loss above the increase", "1000", "9000", "0", "5000", "0"},
        {"deductions above the income", "1000", "0", "5000", "0", "-4000"},
    };
    for (const Case &c : cases) {
        Pit5Fields f = Cleared();
        f[69] = Kw(c.revenue);
        f[70] = Kw(c.costs);
        f[35] = Kw(c.deduction35);
        f[43] = Kw(c.increase43);
        Routine(f, 2023, false);
        EXPECT_EQ(f[44], Kw(c.base)) << c.what;
    }
    // A negative base is taxed as none.
    Pit5Fields f = Cleared();
    f[69] = Kw("1000");
    f[35] = Kw("5000");
    Routine(f, 2023, false);
    EXPECT_EQ(f[45], Kw("0"));
}

TEST(Pit5Tax, DeductionsFromTheTaxAndTheAdvance)
{
    // 2023: 60 000 of income, 12 % less 3 600 = 3 600.
    const auto base = [] {
        Pit5Fields f = Cleared();
        f[69] = Kw("60000");
        return f;
    };
    {
        Pit5Fields f = base();
        f[47] = Kw("1000,40");
        f[52] = Kw("1500");
        EXPECT_FALSE(Routine(f, 2023, true));
        EXPECT_EQ(f[45], Kw("3600"));
        EXPECT_EQ(f[51], Kw("2599.60"));
        EXPECT_EQ(f[53], Kw("1100"));
        EXPECT_EQ(f[54], Kw("2600"));
        EXPECT_EQ(f[60], Kw("1100"));
        EXPECT_EQ(f[62], Kw("1100"));
    }
    {   // Deductions equal to the tax: no warning, nothing left.
        Pit5Fields f = base();
        f[47] = Kw("3000");
        f[48] = Kw("600");
        EXPECT_FALSE(Routine(f, 2023, true));
        EXPECT_EQ(f[51], Kw("0"));
    }
    {   // Above it: the most that can be deducted is said; the tax after deductions is 0.
        Pit5Fields f = base();
        f[48] = Kw("3000");
        f[50] = Kw("600,01");
        const std::optional<Currency> most = Routine(f, 2023, true);
        ASSERT_TRUE(most);
        EXPECT_EQ(*most, Zl("3600"));
        EXPECT_EQ(TooLargeDeductionText(*most), QStringLiteral("Za duża kwota odliczeń od podatku. Maksymalna kwota odliczeń: 3 600,00"));
        EXPECT_EQ(f[51], Kw("0"));
    }
    {   // More paid before than due since January: no advance, the sum stays.
        Pit5Fields f = base();
        f[52] = Kw("4000");
        Routine(f, 2023, true);
        EXPECT_EQ(f[53], Kw("0"));
        EXPECT_EQ(f[54], Kw("4000"));
    }
    {   // The limitation by a decision and the flat tax on the liquidation stock-take.
        Pit5Fields f = base();
        f[59] = Kw("4000");
        f[61] = Kw("250");
        Routine(f, 2023, true);
        EXPECT_EQ(f[53], Kw("3600"));
        EXPECT_EQ(f[60], Kw("-400"));
        EXPECT_EQ(f[62], Kw("-150"));
    }
}

// The health contribution paid ([46]) came off the tax up to 2021; from 2022 a taxpayer on the
// scale deducts it nowhere: the field keeps what was paid and the tax stays whole.
TEST(Pit5Tax, TheHealthContributionComesOffTheTaxOnlyUpTo2021)
{
    const struct {
        int year, month;
        const char *tax, *afterDeductions;
    } cases[] = {
        // 60 000 by the scale of each year, with the reducing amount.
        {2020, 12, "9674.88", "8674.88"},   {2021, 1, "9674.88", "8674.88"}, {2021, 12, "9674.88", "8674.88"},
        {2022, 1, "5100", "5100"},          {2022, 7, "3600", "3600"},       {2023, 12, "3600", "3600"},
        {2026, 12, "3600", "3600"},
    };
    for (const auto &c : cases) {
        Pit5Fields f = Cleared();
        f[69] = Kw("60000");
        f[46] = Kw("1000");
        Routine(f, c.year, true, c.month);
        EXPECT_EQ(f[45], Kw(c.tax)) << c.year << "/" << c.month;
        EXPECT_EQ(f[46], Kw("1000")) << c.year << "/" << c.month << ": the field keeps what was paid";
        EXPECT_EQ(f[51], Kw(c.afterDeductions)) << c.year << "/" << c.month;
    }
    // From 2022 a contribution above the tax is no deduction too large.
    Pit5Fields f = Cleared();
    f[69] = Kw("60000");
    f[46] = Kw("5000");
    EXPECT_FALSE(Routine(f, 2023, true));
    EXPECT_EQ(f[51], Kw("3600"));
    for (int year : {2021, 2022, 2027})
        EXPECT_EQ(HealthContributionFromTax(year), year <= 2021) << year;
}

TEST(Pit5Tax, AdvancesAreRoundedAsTheLawOfTheirYear)
{
    // 10 000 at 19 % less 530,08 is 1 369,92 in 2005 and 2006; the health contribution leaves
    // the advance at a few groszy: to full ten groszy up to 2005 (below five groszy dropped,
    // five and more up), to whole złoty (halves up) from 2006.
    const struct {
        int year;
        const char *healthContribution, *advance;
    } cases[] = {
        {2005, "0.47", "1369.50"}, {2005, "0.42", "1369.50"}, {2005, "0.48", "1369.40"}, {2005, "0.54", "1369.40"},
        {2006, "0.42", "1370"},    {2006, "0.43", "1369"},
    };
    for (const auto &c : cases) {
        Pit5Fields f = Cleared();
        f[69] = Kw("10000");
        f[46] = Kw(c.healthContribution);
        Routine(f, c.year, true);
        EXPECT_EQ(f[45], Kw("1369.92")) << c.year;
        EXPECT_EQ(f[53], Kw(c.advance)) << c.year << " less " << c.healthContribution;
        EXPECT_EQ(f[62], Kw(c.advance)) << c.year << " less " << c.healthContribution;
    }
}

// Cases where the tax formulas of old versions of the form differed from the act: the law's
// figure is what the declaration must show.
TEST(Pit5Tax, TheReducingAmountIsTakenOnceAndOnlyWhereTheLawTakesIt)
{
    struct Case {
        const char *what;
        int year, month;
        std::int64_t base;
        bool relief;
        const char *tax;
    };
    const Case cases[] = {
        {"2001, a base equal to the upper threshold stays in the middle bracket", 2001, 12, 74048, true, "17648.44"},
        {"2001, one złoty above it", 2001, 12, 74049, true, "17648.84"},
        {"2002, the upper bracket already holds the reducing amount", 2002, 12, 100000, true, "28004.40"},
        {"2007, likewise", 2007, 12, 100000, true, "26100.11"},
        {"2001, the middle bracket without the reducing amount", 2001, 12, 50000, false, "10927.36"},
        {"2009, above the threshold without the reducing amount", 2009, 12, 85529, false, "15395.36"},
        {"2015, the reducing amount does not slide in the advances", 2015, 12, 100000, true, "19470.06"},
        {"2015, nor vanish above 127 000", 2015, 12, 127001, true, "28110.38"},
        {"2018, the advances above the threshold are not reduced", 2018, 12, 100000, true, "20026.08"},
        {"2020, 525,12 below the threshold", 2020, 12, 50000, true, "7974.88"},
        {"2020, not reduced above it", 2020, 12, 100000, true, "19170.80"},
        {"2022 March, 17 % up to the threshold", 2022, 3, 100000, true, "11900"},
        {"2022 March, 15 300 above it", 2022, 3, 150000, true, "24900"},
        {"2022 July, the reducing amount taken once", 2022, 7, 150000, true, "20400"},
        {"2023, without the reducing amount above the threshold", 2023, 12, 150000, false, "24000"},
    };
    for (const Case &c : cases) {
        Pit5Fields f = Cleared();
        f[69] = common::print::FormatKwota(Currency::fromUnits(c.base));
        Routine(f, c.year, c.relief, c.month);
        EXPECT_EQ(f[45], Kw(c.tax)) << c.what;
    }
}

TEST(Pit5Tax, RunningTwiceChangesNothing)
{
    Pit5Fields f = Cleared();
    f[69] = Kw("123456.78");
    f[70] = Kw("23456.12");
    f[34] = Kw("5000");
    f[46] = Kw("3000");
    f[52] = Kw("4000");
    Routine(f, 2023, true);
    const Pit5Fields once = f;
    Routine(f, 2023, true);
    EXPECT_EQ(f, once);
}

TEST(Pit5Fields, AContributionIsAddedToThePreviousMonths)
{
    EXPECT_EQ(ContributionTotal(Zl("1200.50"), Zl("400.25")), Zl("1600.75"));
    EXPECT_EQ(ContributionTotal(std::nullopt, Zl("400.25")), Zl("400.25"));
}

} // namespace
