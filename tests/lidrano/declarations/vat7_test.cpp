// The VAT declaration computed from register sums and answers, without a database: the
// rounding of each field, the acquisitions at the two rates, reverse charge and scrap, the
// deduction coefficient, and the totals that decide between tax to pay and a surplus.
#include "lidrano/declarations/vat7.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>

namespace {

using namespace lidrano::declarations;
using vb::Currency;

Currency VatZl(const char *amount)
{
    Currency c;
    EXPECT_TRUE(Currency::parse(QString::fromLatin1(amount), c)) << amount;
    return c;
}

VatFields ClearedVat()
{
    VatFields f;
    ClearVatFields(f);
    return f;
}

struct Vat7Case {
    const char *name;
    std::function<void(VatPeriodFigures &, VatAnswers &)> given;
    std::map<int, QString> expected;
};

// Each case computed on a cleared page; its fields compared.
template <std::size_t N>
void Compute(const Vat7Case (&cases)[N])
{
    for (const Vat7Case &c : cases) {
        VatPeriodFigures r;
        VatAnswers a;
        c.given(r, a);
        VatFields f = ClearedVat();
        ComputeVat7Fields(r, a, f);
        for (const auto &[n, text] : c.expected)
            EXPECT_EQ(f[static_cast<size_t>(n)], text) << c.name << ": [" << n << "]";
    }
}

TEST(Vat7, EachFieldIsRoundedAsItIsWritten)
{
    const Vat7Case cases[] = {
        {"art. 100 services and non-taxable sales abroad, each rounded first",
         [](VatPeriodFigures &r, VatAnswers &) {
             r.art100 = VatZl("100.40");
             r.nonTaxableOutside = VatZl("0.40");
         },
         {{12, "100"}}},
        {"two rate columns added before rounding",
         [](VatPeriodFigures &r, VatAnswers &) { r.rate8 = NetVat{VatZl("0.60"), VatZl("0.50")}; },
         {{17, "1"}, {18, "1"}}},
        {"a free rate and the 5 % column: added, rounded after",
         [](VatPeriodFigures &r, VatAnswers &) {
             r.freeRates = {{QStringLiteral("5"), VatZl("100.40"), VatZl("5.02")}};
             r.rate5 = NetVat{VatZl("0.40"), VatZl("0.02")};
         },
         {{15, "100"}, {16, "5"}}},
        {"every free rate of the period counts, each rounded",
         [](VatPeriodFigures &r, VatAnswers &) {
             r.freeRates = {{QStringLiteral("7"), VatZl("0"), VatZl("7")},
                            {QStringLiteral("5"), VatZl("10.50"), VatZl("0.50")},
                            {QStringLiteral("3"), VatZl("20.50"), VatZl("1.50")}};
         },
         {{15, "32"}, {16, "3"}}},
        {"halves away from zero, below zero alike",
         [](VatPeriodFigures &r, VatAnswers &) {
             r.exempt = VatZl("1000.50");
             r.outsideCountry = VatZl("0.49");
             r.domestic0 = VatZl("-1000.50");
             r.art129 = VatZl("-0.50");
             r.intraSupply = VatZl("-0.49");
         },
         {{10, "1001"}, {11, "0"}, {13, "-1001"}, {14, "-1"}, {21, "0"}}},
    };
    Compute(cases);
}

TEST(Vat7, AcquisitionsReverseChargeAndInputTax)
{
    const Vat7Case cases[] = {
        {"kind 1 only: [24] at the second rate, the carried taxes at the first",
         [](VatPeriodFigures &r, VatAnswers &a) {
             r.acquisitions = VatZl("1000");
             r.acquisitionsFixed = VatZl("500");
             r.acquisitionsOther = VatZl("500");
             r.fixedAssets = NetVat{VatZl("500"), VatZl("0")};
             a.stawkaWnt = 8;
             a.stawkaWnt5 = 23;
         },
         {{23, "1000"}, {24, "230"}, {38, "0"}, {44, "40"}, {46, "40"}}},
        {"the second rate not answered: no tax on the acquisitions",
         [](VatPeriodFigures &r, VatAnswers &a) {
             r.acquisitions = VatZl("1000");
             r.acquisitionsArt103 = VatZl("0");
             a.stawkaWnt = 23;
             a.stawkaWnt5 = 0;
         },
         {{23, "1000"}, {24, "0"}, {38, "0"}}},
        {"kinds 1 and 5: their nets rounded and added, [38] the kind-5 tax",
         [](VatPeriodFigures &r, VatAnswers &a) {
             r.acquisitions = VatZl("1000.40");
             r.acquisitionsArt103 = VatZl("500.60");
             a.stawkaWnt = 23;
             a.stawkaWnt5 = 23;
         },
         {{23, "1501"}, {24, "345"}, {38, "115"}}},
        {"the coefficient on investment goods and on purchases for taxed and exempt sales",
         [](VatPeriodFigures &r, VatAnswers &a) {
             r.fixedAssets = NetVat{VatZl("4000"), VatZl("1000")};
             r.deductedTaxed = VatZl("500");
             r.deductedMixed = VatZl("200");
             r.otherPurchases = VatPeriodFigures::Other{VatZl("3000"), VatZl("400.50")};
             a.wspolczynnik = VatZl("0.85");
         },
         {{43, "4000"}, {44, "850"}, {45, "2600"}, {46, "670"}}},
        {"reverse charge: the tax owed once in [35], at another rate 8 % more in [35] and in [46]",
         [](VatPeriodFigures &r, VatAnswers &a) {
             r.reverseChargePurchases = NetVat{VatZl("5000"), VatZl("1150")};
             r.deductedTaxed = VatZl("1150");
             a.kwotaOoInnaStawka = VatZl("1000");
         },
         {{34, "5000"}, {35, "1230"}, {46, "1230"}}},
        {"scrap sales join the buyer's reverse charge; [31] the reverse-charge sales",
         [](VatPeriodFigures &r, VatAnswers &) {
             r.scrapSales = VatZl("300");
             r.reverseChargePurchases = NetVat{};
             r.reverseChargeSales = VatZl("700");
         },
         {{31, "700"}, {34, "300"}, {35, "0"}}},
        {"the carry-over as typed",
         [](VatPeriodFigures &, VatAnswers &a) { a.pole42 = QStringLiteral("1 234"); },
         {{42, "1 234"}}},
    };
    Compute(cases);
}

TEST(Vat7, AStepThePeriodsReadingPassedOverLeavesItsFieldsAsTheyWere)
{
    VatFields f = ClearedVat();
    for (int n : {23, 25, 26, 34, 35, 43, 44, 45})
        f[static_cast<size_t>(n)] = QStringLiteral("7");
    VatPeriodFigures r;   // acquisitions, imports, reverse charge and input tax not read
    ComputeVat7Fields(r, VatAnswers{}, f);
    for (int n : {23, 25, 26, 34, 35, 43, 44, 45})
        EXPECT_EQ(f[static_cast<size_t>(n)], QStringLiteral("7")) << "[" << n << "]";
    EXPECT_EQ(f[10], QStringLiteral("0"));
}

TEST(Vat7, TheTotalsDecideBetweenTaxToPayAndASurplus)
{
    struct Totals {
        const char *name;
        std::map<int, QString> typed;
        std::map<int, QString> expected;
    };
    // [20] stands for the output tax ([41]) and [42] for the input tax ([51]).
    const Totals cases[] = {
        {"tax to pay", {{20, "2000"}, {42, "500"}}, {{41, "2000"}, {51, "500"}, {54, "1500"}, {56, "0"}, {62, "0"}}},
        {"a surplus, part refunded", {{20, "1000"}, {42, "1200"}, {55, "50"}, {57, "100"}},
         {{52, "0"}, {53, "0"}, {54, "0"}, {56, "250"}, {62, "150"}}},
        {"deductions above the tax leave [54] below zero", {{20, "1000"}, {42, "400"}, {52, "100"}, {53, "600"}},
         {{53, "600"}, {54, "-100"}, {56, "0"}}},
        {"no tax to pay clears the deductions", {{20, "1000"}, {42, "1000"}, {52, "7"}, {53, "8"}, {57, "30"}},
         {{52, "0"}, {53, "0"}, {54, "0"}, {56, "0"}, {62, "-30"}}},
        {"a text that is no amount counts as nothing", {{20, "1000"}, {42, "abc"}, {40, "5000"}},
         {{40, "0"}, {51, "0"}, {54, "1000"}}},
        {"the \"of which\" fields are not added, [38] and [39] are taken off",
         {{10, "100"}, {12, "50"}, {14, "60"}, {34, "7"}, {24, "300"}, {38, "100"}, {39, "20"}},
         {{40, "107"}, {41, "180"}}},
    };
    for (const Totals &c : cases) {
        VatFields f = ClearedVat();
        for (const auto &[n, text] : c.typed)
            f[static_cast<size_t>(n)] = text;
        PrzeliczSumy(f);
        for (const auto &[n, text] : c.expected)
            EXPECT_EQ(f[static_cast<size_t>(n)], text) << c.name << ": [" << n << "]";
        const VatFields once = f;
        PrzeliczSumy(f);
        EXPECT_EQ(f, once) << c.name << ": the totals follow the fields, not themselves";
    }
}

TEST(Vat7, PeriodsOfTheThreeKinds)
{
    VatPeriod march{VatKind::Vat7, 3, 1, 2023, 2023};
    EXPECT_EQ(MonthCondition(SalesMonths(march)), QStringLiteral("miesiac=3"));
    EXPECT_EQ(StorageMonth(march), 3);
    EXPECT_EQ(PreviousPeriodMonth(march), 2);

    VatPeriod q2{VatKind::Vat7K, 5, 2, 2023, 2023};
    EXPECT_EQ(MonthCondition(SalesMonths(q2)), QStringLiteral("(miesiac=4 OR miesiac=5 OR miesiac=6)"));
    EXPECT_EQ(StorageMonth(q2), 6) << "a quarter is stored under its last month, whatever the month list shows";
    EXPECT_EQ(PreviousPeriodMonth(q2), 3);
    EXPECT_LE(PreviousPeriodMonth(VatPeriod{VatKind::Vat7K, 5, 1, 2023, 2023}), 0) << "never the year before";
    EXPECT_LE(PreviousPeriodMonth(VatPeriod{VatKind::Vat7, 1, 1, 2023, 2023}), 0);

    // In 2004 the sales of the second quarter begin in May; VAT-7K's purchases take the quarter.
    VatPeriod q2of2004{VatKind::Vat7K, 1, 2, 2005, 2004};
    EXPECT_EQ(SalesMonths(q2of2004), (std::vector<int>{5, 6}));
    EXPECT_EQ(PurchaseMonths(q2of2004), (std::vector<int>{4, 5, 6}));
    VatPeriod ueOf2004{VatKind::VatUE, 1, 2, 2005, 2004};
    EXPECT_EQ(PurchaseMonths(ueOf2004), (std::vector<int>{5, 6}));
    EXPECT_EQ(InputMonths(ueOf2004), (std::vector<int>{4, 5, 6}));

    EXPECT_TRUE(BeforeFirstPeriod(VatPeriod{VatKind::Vat7, 9, 1, 2003, 2003}));
    EXPECT_FALSE(BeforeFirstPeriod(VatPeriod{VatKind::Vat7, 10, 1, 2003, 2003}));
    EXPECT_TRUE(BeforeFirstPeriod(VatPeriod{VatKind::Vat7K, 1, 2, 2004, 2004}));
    EXPECT_FALSE(BeforeFirstPeriod(VatPeriod{VatKind::Vat7K, 1, 3, 2004, 2004}));
    EXPECT_FALSE(UsesRateSetB(VatPeriod{VatKind::Vat7, 1, 1, 2015, 2023}));
    EXPECT_TRUE(UsesRateSetB(VatPeriod{VatKind::Vat7, 1, 1, 2024, 2024})) << "the years after 2023 keep the rates apart";
}

TEST(Vat7, AnswersAsTheUserTypesThem)
{
    EXPECT_EQ(ReadRateAnswer(QStringLiteral("22,5")), 23);
    EXPECT_EQ(ReadRateAnswer(QStringLiteral(" 8 ")), 8);
    for (const char *refused : {"", "abc", "40000"})
        EXPECT_FALSE(ReadRateAnswer(QString::fromLatin1(refused))) << refused;
    EXPECT_EQ(ReadAmountAnswer(QStringLiteral("0,85")), VatZl("0.85"));
    EXPECT_FALSE(ReadAmountAnswer(QString()));

    EXPECT_EQ(ProposedCoefficient(VatZl("0.5"), VatZl("0.8765")), VatZl("0.88"));
    EXPECT_EQ(ProposedCoefficient(VatZl("0.5"), VatZl("0")), VatZl("1"));
    EXPECT_EQ(ProposedCoefficient(VatZl("0"), std::nullopt), VatZl("1")) << "a new window starts from 100 %";
    EXPECT_EQ(ProposedCoefficient(VatZl("0.7"), std::nullopt), VatZl("0.7")) << "the window keeps its coefficient";
    EXPECT_EQ(ProposedCarryOver(VatZl("1234.50")), QStringLiteral("1235"));
    EXPECT_EQ(ProposedCarryOver(VatZl("1234.49")), QStringLiteral("1234"));
    EXPECT_EQ(VatOoInnaStawka(VatZl("1000")), VatZl("80"));
    EXPECT_EQ(VatOoInnaStawka(VatZl("0.5625")), VatZl("0.05"));
}

} // namespace
