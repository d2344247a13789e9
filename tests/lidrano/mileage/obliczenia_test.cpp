// The mileage computations over values: the settlement of a car's year, the lump sum of a
// driver's month, the trip value, the rate by capacity and the settings typed in the window.
#include "lidrano/mileage/kmewid.h"
#include "lidrano/mileage/kmrozliczenie.h"
#include "lidrano/mileage/kmryczalt.h"
#include "lidrano/mileage/kmustawienia.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::mileage;
using vb::Currency;

Currency C(std::int64_t tenThousandths) { return Currency::fromRaw(tenThousandths); }
Currency Z(std::int64_t zloty) { return Currency::fromUnits(zloty); }

TEST(Settlement, LowerOfCumulativeTripsAndCostsLessWhatEarlierMonthsAdded)
{
    struct Case {
        const char *name;
        std::array<std::int64_t, 12> trips, costs, expected;   // whole złoty
    } const cases[] = {
        // Trips 100 and costs 300 in January; 400 of trips in February; 500 of costs in March.
        {"worked", {100, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {300, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 200, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"costs below the trips", {500, 500, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"trips below the costs", {10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 40}, {900, 900, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 40}},
        // A correcting cost makes the month's amount negative.
        {"negative correction", {500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {300, -100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {300, -100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Currency, 12> e{}, k{};
        for (int i = 0; i < 12; ++i) {
            e[i] = Z(c.trips[i]);
            k[i] = Z(c.costs[i]);
        }
        const Rozliczenie r = Rozlicz(e, k);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(r[i].miesiac, i + 1);
            EXPECT_EQ(r[i].ewidencja, e[i]);
            EXPECT_EQ(r[i].koszty, k[i]);
            EXPECT_EQ(r[i].doKsiegi, Z(c.expected[i])) << "month " << i + 1;
        }
    }
}

TEST(Settlement, PostingProposals)
{
    struct Case {
        int year, month, lastDay;
    } const cases[] = {{2024, 4, 30}, {2024, 2, 29}, {2023, 2, 28}, {2100, 2, 28}, {2000, 2, 29}, {2024, 12, 31}, {2024, 1, 31}};
    for (const Case &c : cases)
        EXPECT_EQ(LastDayOfMonth(c.year, c.month), vb::Date::fromYMD(c.year, c.month, c.lastDay)) << c.year << "-" << c.month;
    EXPECT_EQ(ProposedNumber(5, 2024), QStringLiteral("KILOM. 5/2024"));
    EXPECT_EQ(ProposedDescription(5), QStringLiteral("Kilom./ 5"));
    EXPECT_EQ(ProposedDwNumber(5), QStringLiteral("1/5/KILOM/00"));
    EXPECT_EQ(ConfirmText(5, C(3794500)), QStringLiteral("Mam zaksięgować miesiąc: Maj\rKwota: 379,45 zł"));
}

TEST(LumpSum, ReducedLimitAndValue)
{
    struct Case {
        std::int64_t limit, rate, days, absence;   // limit, days and absence in ten-thousandths too
        std::int64_t km, value;                    // ten-thousandths
        std::int64_t listKm, printKm;
    } const cases[] = {
        // 500 km, 0,8358 zł, 22 days, 2 days off: 454,5455 km; 417,90 × 20/22 = 379,909 -> 379,91.
        {5000000, 8358, 220000, 20000, 4545455, 3799100, 455, 454},
        {5000000, 8358, 220000, 0, 5000000, 4179000, 500, 500},
        {5000000, 8358, 220000, 220000, 0, 0, 0, 0},                    // absent all month
        {5000000, 8358, 220000, 250000, -681818, -569900, -68, -69},    // more days off than working days
        {3000000, 11500, 210000, 5000, 2928571, 3367900, 293, 292},     // half a day off
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "absence " << c.absence);
        const std::optional<WynikRyczaltu> w = ObliczRyczalt(C(c.limit), C(c.rate), C(c.days), C(c.absence));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->km, C(c.km));
        EXPECT_EQ(w->wartosc, C(c.value));
        EXPECT_EQ(KmNaLiscie(C(c.limit), C(c.absence), C(c.days)), c.listKm);
        EXPECT_EQ(KmNaWydruku(C(c.limit), C(c.absence), C(c.days)), c.printKm);
    }
}

TEST(LumpSum, ZeroWorkingDaysIsRefusedNotDivided)
{
    EXPECT_FALSE(ObliczRyczalt(Z(500), C(8358), Currency(), Z(2)));
    EXPECT_EQ(KmNaLiscie(Z(500), Z(2), Currency()), 0);
    EXPECT_EQ(KmNaWydruku(Z(500), Z(2), Currency()), 0);
}

TEST(LumpSum, KmTypedByHand) { EXPECT_EQ(WartoscZKm(Z(400), C(8358)), C(3343200)); }

TEST(Trips, ValueToTheGroszHalvesAwayFromZero)
{
    struct Case {
        std::int64_t km, rate, value;   // ten-thousandths
    } const cases[] = {
        {370000, 8358, 309200},   // 37 km × 0,8358 = 30,9246
        {10000, 8900, 8900},
        {50000, 10, 100},         // 0,005 -> 0,01
        {-50000, 10, -100},       // below zero away from zero too
        {30000, 15, 0},           // 0,0045 -> 0,00
    };
    for (const Case &c : cases)
        EXPECT_EQ(TripValue(C(c.km), C(c.rate)), C(c.value)) << c.km << " × " << c.rate;
}

TEST(Rates, ByEngineCapacity)
{
    const Currency s1 = C(8900), s2 = C(11500);
    struct Case {
        std::optional<std::int64_t> capacity;
        Currency expected;
    } const cases[] = {{9000000, s1}, {9000100, s2}, {0, s1}, {13980000, s2}, {std::nullopt, s2}};
    for (const Case &c : cases)
        EXPECT_EQ(RateFor(c.capacity ? std::optional<Currency>(C(*c.capacity)) : std::nullopt, s1, s2), c.expected);
}

TEST(Rates, SettingsTypedInTheWindow)
{
    struct Case {
        UstawieniaTexts texts;
        bool ok;
        const char *problemStart;
    } const cases[] = {
        {{"0,8900", "1,1500", "17-01-2023", "22", "500"}, true, ""},
        {{" 0,89 ", "1 , 15", "17-01-2023", "21", "300"}, true, ""},
        {{"abc", "1,15", "17-01-2023", "22", "500"}, false, "Stawka \"<= 900"},
        {{"0,89", "", "17-01-2023", "22", "500"}, false, "Stawka \"> 900"},
        {{"0,89", "-1", "17-01-2023", "22", "500"}, false, "Stawka \"> 900"},
        {{"0,89", "1,15", "31-02-2023", "22", "500"}, false, "Obowiązuje od dnia"},
        {{"0,89", "1,15", "17-01-2023", "0", "500"}, false, "Liczba dni roboczych"},
        {{"0,89", "1,15", "17-01-2023", "21,5", "500"}, false, "Liczba dni roboczych"},
        {{"0,89", "1,15", "17-01-2023", "22", "x"}, false, "Limit KM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.stawka1.toStdString() + "|" + c.texts.stawka2.toStdString() + "|" + c.texts.ryczaltDni.toStdString());
        const ParsedUstawienia p = ParseUstawienia(c.texts);
        EXPECT_EQ(p.value.has_value(), c.ok);
        if (c.ok)
            EXPECT_TRUE(p.problem.isEmpty()) << p.problem.toStdString();
        else
            EXPECT_TRUE(p.problem.startsWith(QString::fromUtf8(c.problemStart))) << p.problem.toStdString();
    }
    const ParsedUstawienia p = ParseUstawienia({"0,89", "1,15", "17-01-2023", "22", "500"});
    ASSERT_TRUE(p.value);
    EXPECT_EQ(p.value->stawka1, C(8900));
    EXPECT_EQ(p.value->stawka2, C(11500));
    EXPECT_EQ(p.value->dataStawki, vb::Date::fromYMD(2023, 1, 17));
    EXPECT_EQ(p.value->ryczaltDni, 22);
    EXPECT_EQ(p.value->ryczaltKm, Z(500));
}

} // namespace
