// The tax of the PIT-5 in every tax year the program knows, checked against the scale of
// art. 27 of the PIT act as it was published for that year (the constant and the rate of each
// bracket, the reducing amount included where the law includes it), at 0, at each threshold
// less 1, at it, 1 above it, and far above; with the tax-reducing amount and without it, where
// the scale must then run on without a jump at any threshold. The tax is read from field [45]
// of a declaration whose only figure is the revenue, so the whole routine is under test.
#include "declarations_support.h"
#include "lidrano/declarations/pit5.h"
#include "lidrano/declarations/pit5skala.h"
#include "common/print/amounts.h"

namespace {

using namespace lidrano::declarations;
using vb::Currency;

using decltest::Zl;

// One bracket as the act publishes it: the tax is `constant` plus `rate` (hundredths of a per
// cent) of the excess over `over`; the first bracket's constant is minus the reducing amount.
struct Published {
    std::int64_t over;
    const char *constant;
    int rate;
};

struct YearLaw {
    int year;
    int month, quarter;       // the period whose advance is computed
    bool lowerRate;           // the lower rate of the period chosen
    const char *reduction;    // the tax-reducing amount the first bracket subtracts
    bool reducedAbove;        // the upper constants include it (else the upper brackets are not reduced)
    std::vector<Published> brackets;
};

// The scales as published in each year's act; the advances of 2017-2021 above the first
// threshold are not reduced, 2019 from October (or by choice for September and the third
// quarter) at 17,75 %, 2022 up to May and in the first quarter at 17 %.
const std::vector<YearLaw> &Law()
{
    static const std::vector<YearLaw> law = [] {
        std::vector<YearLaw> l;
        const auto three = [&](int year, std::int64_t t1, std::int64_t t2, const char *r, const char *c2, const char *c3) {
            l.push_back({year, 12, 0, false, r, true, {{0, nullptr, 1900}, {t1, c2, 3000}, {t2, c3, 4000}}});
        };
        three(1999, 29624, 59248, "394.80", "5233.76", "14120.96");
        three(2000, 32736, 65472, "436.20", "5783.64", "15604.44");
        three(2001, 37024, 74048, "493.32", "6541.24", "17648.44");
        three(2002, 37024, 74048, "518.16", "6516.40", "17623.60");
        for (int y = 2003; y <= 2006; ++y)
            three(y, 37024, 74048, "530.08", "6504.48", "17611.68");
        three(2007, 43405, 85528, "572.54", "7674.41", "20311.31");
        three(2008, 44490, 85528, "586.85", "7866.25", "20177.65");
        for (int y = 2009; y <= 2016; ++y)
            l.push_back({y, 12, 0, false, "556.02", true, {{0, nullptr, 1800}, {85528, "14839.02", 3200}}});
        for (int y = 2017; y <= 2018; ++y)
            l.push_back({y, 12, 0, false, "556.02", false, {{0, nullptr, 1800}, {85528, "15395.04", 3200}}});
        const YearLaw at18{2019, 8, 0, false, "556.02", false, {{0, nullptr, 1800}, {85528, "15395.04", 3200}}};
        const YearLaw at1775{2019, 10, 0, false, "548.30", false, {{0, nullptr, 1775}, {85528, "15181.22", 3200}}};
        for (auto [month, quarter, lower, lowerScale] : {std::tuple{8, 0, false, false}, std::tuple{9, 0, false, false},
                                                         std::tuple{9, 0, true, true}, std::tuple{10, 0, false, true},
                                                         std::tuple{12, 0, false, true}, std::tuple{0, 2, true, false},
                                                         std::tuple{0, 3, false, false}, std::tuple{0, 3, true, true},
                                                         std::tuple{0, 4, false, true}}) {
            YearLaw y = lowerScale ? at1775 : at18;
            y.month = month;
            y.quarter = quarter;
            y.lowerRate = lower;
            l.push_back(y);
        }
        for (int y = 2020; y <= 2021; ++y)
            l.push_back({y, 12, 0, false, "525.12", false, {{0, nullptr, 1700}, {85528, "14539.76", 3200}}});
        const YearLaw at17{2022, 5, 0, false, "5100", true, {{0, nullptr, 1700}, {120000, "15300", 3200}}};
        const YearLaw at12{2022, 6, 0, false, "3600", true, {{0, nullptr, 1200}, {120000, "10800", 3200}}};
        for (auto [month, quarter, first] : {std::tuple{1, 0, true}, std::tuple{5, 0, true}, std::tuple{6, 0, false},
                                             std::tuple{7, 0, false}, std::tuple{12, 0, false}, std::tuple{0, 1, true},
                                             std::tuple{0, 2, false}, std::tuple{0, 4, false}}) {
            YearLaw y = first ? at17 : at12;
            y.month = month;
            y.quarter = quarter;
            l.push_back(y);
        }
        for (int y = 2023; y <= 2026; ++y)
            l.push_back({y, 12, 0, false, "3600", true, {{0, nullptr, 1200}, {120000, "10800", 3200}}});
        return l;
    }();
    return law;
}

QString periodName(const YearLaw &y)
{
    return QStringLiteral("%1 %2%3%4")
        .arg(y.year)
        .arg(y.quarter ? QStringLiteral("Q%1").arg(y.quarter) : QStringLiteral("m%1").arg(y.month))
        .arg(y.lowerRate ? QStringLiteral(" lower rate") : QString())
        .arg(QString());
}

// The published tax of a base of whole złoty, to the grosz (halves up), never below 0; without
// relief the reducing amount is added back where the published constant took it off.
Currency publishedTax(const YearLaw &y, std::int64_t base, bool relief)
{
    std::size_t i = 0;
    while (i + 1 < y.brackets.size() && base > y.brackets[i + 1].over)
        ++i;
    const Published &b = y.brackets[i];
    const Currency reduction = Zl(y.reduction);
    Currency tax = b.constant ? Zl(b.constant) : -reduction;
    tax += Currency::fromRaw((base - b.over) * b.rate);
    if (!relief && (i == 0 || y.reducedAbove))
        tax += reduction;
    const std::int64_t grosze = (tax.raw() + 50) / 100;   // halves up, for a positive tax
    return tax <= Currency() ? Currency() : Currency::fromRaw(grosze * 100);
}

// Field [45] of a declaration whose only figure is the revenue `base`.
Currency routineTax(const YearLaw &y, std::int64_t base, bool relief)
{
    Pit5Fields f;
    WyczyscPola(f);
    f[69] = common::print::FormatKwota(Currency::fromUnits(base));
    PodzielDochod(f);
    ObliczPodatek(f, Pit5RulesFor({y.year, y.month, y.quarter}, y.lowerRate), relief);
    EXPECT_EQ(f[44], common::print::FormatKwota(Currency::fromUnits(base)));
    return Pit5Amount(f, 45);
}

TEST(Pit5Scale, EveryYearTaxesAsItsPublishedScale)
{
    for (const YearLaw &y : Law()) {
        std::vector<std::int64_t> bases = {0, 1000, 1000000};
        for (std::size_t i = 1; i < y.brackets.size(); ++i)
            for (std::int64_t d : {-1, 0, 1})
                bases.push_back(y.brackets[i].over + d);
        for (bool relief : {true, false})
            for (std::int64_t base : bases)
                EXPECT_EQ(routineTax(y, base, relief), publishedTax(y, base, relief))
                    << periodName(y).toStdString() << ", base " << base << (relief ? ", relief" : ", no relief");
    }
}

TEST(Pit5Scale, WithoutTheReducingAmountTheTaxRunsOnAtEveryThreshold)
{
    for (const YearLaw &y : Law()) {
        for (std::size_t i = 1; i < y.brackets.size(); ++i) {
            const std::int64_t t = y.brackets[i].over;
            const Currency below = routineTax(y, t - 1, false), at = routineTax(y, t, false), above = routineTax(y, t + 1, false);
            const auto near = [](Currency step, int rate) {
                return std::llabs(step.raw() - rate) <= 100;   // one złoty at the rate, to the grosz
            };
            EXPECT_TRUE(near(at - below, y.brackets[i - 1].rate)) << periodName(y).toStdString() << " up to " << t;
            EXPECT_TRUE(near(above - at, y.brackets[i].rate)) << periodName(y).toStdString() << " over " << t;
        }
    }
}

TEST(Pit5Scale, EveryYearOfTheProgramHasItsLaw)
{
    EXPECT_EQ(FirstBuiltInYear(), 1999);
    EXPECT_EQ(LastBuiltInYear(), 2026);
    for (int year = 1999; year <= 2026; ++year)
        EXPECT_NE(BuiltInScales(year), nullptr) << year;
    EXPECT_EQ(BuiltInScales(1998), nullptr);
    EXPECT_EQ(BuiltInScales(2027), nullptr);
}

TEST(Pit5Scale, TheLowerRateOf2019IsOfferedForSeptemberAndTheThirdQuarterOnly)
{
    const TaxYearScales &y2019 = *BuiltInScales(2019);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(OfferedLowerScale(y2019, month) != nullptr, month == 9) << month;
    EXPECT_EQ(OfferedLowerScale(y2019, 9)->brackets.front().rate, 1775);
    for (int year = 1999; year <= 2026; ++year) {
        if (year == 2019)
            continue;
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(OfferedLowerScale(*BuiltInScales(year), month), nullptr) << year << "-" << month;
    }
}

TEST(Pit5Scale, AdvancesAreRoundedToTenGroszyBefore2006AndToZlotyFrom2006)
{
    EXPECT_EQ(AdvanceRoundingUnit(1999), Zl("0.10"));
    EXPECT_EQ(AdvanceRoundingUnit(2005), Zl("0.10"));
    EXPECT_EQ(AdvanceRoundingUnit(2006), Zl("1"));
    EXPECT_EQ(AdvanceRoundingUnit(2026), Zl("1"));
    for (int year = 1999; year <= 2026; ++year)
        EXPECT_EQ(BuiltInScales(year)->roundingUnit, AdvanceRoundingUnit(year)) << year;
}

// ---- The scale of a year's constants (the years after the last one built in)

std::array<Currency, 5> amounts(std::initializer_list<const char *> values)
{
    std::array<Currency, 5> a{};
    std::size_t i = 0;
    for (const char *v : values)
        a[i++] = Zl(v);
    return a;
}

TEST(Pit5Scale, ConstantsAreReadAsAScaleWithEveryBracketReachable)
{
    struct Case {
        const char *what;
        std::array<Currency, 5> thresholds, rates;
        const char *row22;
        int year;
        std::int64_t base;
        bool relief;
        const char *tax;
    };
    const Case cases[] = {
        // Two brackets and nothing more: the top one is reached without repeating its threshold.
        {"top bracket, no repeat", amounts({"0", "120000", "0", "0", "0"}), amounts({"12", "32"}), "3600", 2027, 150000, true,
         "20400"},
        {"at the threshold", amounts({"0", "120000"}), amounts({"12", "32"}), "3600", 2027, 120000, true, "10800"},
        {"no relief", amounts({"0", "120000"}), amounts({"12", "32"}), "3600", 2027, 150000, false, "24000"},
        // The old tables repeat the last threshold in the next row: one bracket, not an empty one.
        {"repeated threshold", amounts({"0", "37024", "74048", "74048", "0"}), amounts({"19", "30", "40", "0", "0"}), "530.08", 2027,
         100000, true, "27992.48"},
        // A fourth bracket is reached as well.
        {"four brackets", amounts({"0", "37024", "74048", "600000"}), amounts({"19", "30", "40", "50"}), "0", 2027, 700000, false,
         "278522.56"},
        // Row 22 of the tables before 2003 holds a monthly amount.
        {"monthly reducing amount", amounts({"0", "37024", "74048"}), amounts({"19", "30", "40"}), "43.18", 2002, 10000, true,
         "1381.84"},
        {"fractional rate", amounts({"0", "85528"}), amounts({"17.75", "32"}), "0", 2027, 1000, false, "177.50"},
    };
    for (const Case &c : cases) {
        const TaxScale s = ScaleFromConstants(c.thresholds, c.rates, Zl(c.row22), c.year);
        EXPECT_EQ(TaxByScale(s, Currency::fromUnits(c.base), c.relief), Zl(c.tax)) << c.what;
    }
}

TEST(Pit5Scale, ABaseBelowZeroIsTaxedAsZero)
{
    const TaxScale &s = ScaleFor(*BuiltInScales(2023), 12, false);
    EXPECT_EQ(TaxByScale(s, Currency::fromUnits(-5000), false), Currency());
    EXPECT_EQ(TaxByScale(s, Currency::fromUnits(-5000), true), -Zl("3600")) << "the routine makes a negative tax 0";
}

} // namespace
