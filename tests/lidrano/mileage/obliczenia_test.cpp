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

// From 2019 the owner's own car outside the business assets enters with 20 % of its costs,
// trips or none; an employee's car keeps the km limit; a company car's share the record cannot
// tell; up to 2018 every car had the km limit.
TEST(Settlement, TheRuleOfTheYearAndTheOwner)
{
    struct Case {
        int year, owner;
        ZasadaKosztow rule;
    } const cases[] = {
        {2018, 0, ZasadaKosztow::LimitPrzebiegu}, {2018, 1, ZasadaKosztow::LimitPrzebiegu},
        {2018, 2, ZasadaKosztow::LimitPrzebiegu}, {2019, 0, ZasadaKosztow::Nieustalona},
        {2019, 1, ZasadaKosztow::LimitPrzebiegu}, {2019, 2, ZasadaKosztow::DwadziesciaProcent},
        {2023, 2, ZasadaKosztow::DwadziesciaProcent}, {2023, 0, ZasadaKosztow::Nieustalona},
        {2023, 7, ZasadaKosztow::Nieustalona},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZasadaKosztowSamochodu(c.year, c.owner), c.rule) << c.year << " owner " << c.owner;
}

TEST(Settlement, TwentyPerCentOfTheCostsSoFarToTheGrosz)
{
    struct Case {
        const char *name;
        std::array<std::int64_t, 12> costs, expected;   // ten-thousandths
    } const cases[] = {
        // 300,00 in January, nothing in February, 500,00 in March: 60,00, 0,00, 100,00, whatever the trips.
        {"worked", {3000000, 0, 5000000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {600000, 0, 1000000, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // 100,03 a month: 20,006 -> 20,01; 40,012 -> 40,01 (adds 20,00); 60,018 -> 60,02 (adds 20,01).
        {"grosze", {1000300, 1000300, 1000300, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {200100, 200000, 200100, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // 0,0249 zł: 0,00498 -> 0,00 (a rounding to ten-thousandths first would give 0,01).
        {"no double rounding", {249, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // 0,025 zł: 0,005 -> 0,01, halves away from zero; a correction of -0,05: -0,01 -> -0,02 in February.
        {"halves", {250, -500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, -200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Currency, 12> e{}, k{};
        for (std::size_t i = 0; i < 12; ++i) {
            e[i] = Z(1);   // trips of 1 zł a month: no limit any more
            k[i] = C(c.costs[i]);
        }
        const Rozliczenie r = Rozlicz(e, k, ZasadaKosztow::DwadziesciaProcent);
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_EQ(r[i].doKsiegi, C(c.expected[i])) << "month " << i + 1;
    }
    // The rule the record cannot tell works out nothing.
    const Rozliczenie unknown = Rozlicz({Z(100)}, {Z(300)}, ZasadaKosztow::Nieustalona);
    EXPECT_FALSE(unknown.KwotyZnane());
    EXPECT_EQ(unknown[0].doKsiegi, Currency());
    EXPECT_EQ(unknown[0].koszty, Z(300));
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

// The lump sum less 1/22 for each working day of absence, whatever the month's working days.
TEST(LumpSum, ReducedByOneTwentySecondADayOfAbsence)
{
    struct Case {
        std::int64_t limit, rate, absence;   // ten-thousandths
        std::int64_t km, value;              // ten-thousandths
        std::int64_t listKm, printKm;
    } const cases[] = {
        // 500 km, 0,8358 zł, 2 days off: 500 × 20/22 = 454,5455 km; 417,90 × 20/22 = 379,909 -> 379,91.
        {5000000, 8358, 20000, 4545455, 3799100, 455, 454},
        {5000000, 8358, 0, 5000000, 4179000, 500, 500},
        // 700 km, 1,15 zł, 3 days off (in a month of 20 working days too): 700 × 19/22 =
        // 604,5455 km; 805,00 × 19/22 = 695,227 -> 695,23 (not 805,00 × 17/20 = 684,25).
        {7000000, 11500, 30000, 6045455, 6952300, 605, 604},
        // Half a day off: 300 × 21,5/22 = 293,1818 km; 345,00 × 21,5/22 = 337,159 -> 337,16.
        {3000000, 11500, 5000, 2931818, 3371600, 293, 293},
        // Absent 22 days or more: nothing is left, never a negative sum.
        {5000000, 8358, 220000, 0, 0, 0, 0},
        {5000000, 8358, 250000, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " absence " << c.absence);
        const WynikRyczaltu w = ObliczRyczalt(C(c.limit), C(c.rate), C(c.absence));
        EXPECT_EQ(w.km, C(c.km));
        EXPECT_EQ(w.wartosc, C(c.value));
        EXPECT_EQ(KmNaLiscie(C(c.limit), C(c.absence)), c.listKm);
        EXPECT_EQ(KmNaWydruku(C(c.limit), C(c.absence)), c.printKm);
    }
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
