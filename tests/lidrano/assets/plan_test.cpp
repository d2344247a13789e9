// The depreciation plan: exact sums, where it ends, the switch of the reducing-balance method to
// straight-line, the one-off write-off and the low-value limits.
#include "lidrano/assets/plan.h"
#include <gtest/gtest.h>
#include <QString>

using namespace lidrano::assets;
using vb::Currency;

namespace {

Currency PlanC(const char *text)
{
    Currency c;
    EXPECT_TRUE(Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

QString Months(const PlanYear &y)
{
    QStringList out;
    for (const Currency &m : y.miesiace)
        out << QString::number(m.raw() / 10000.0, 'f', 2);
    return out.join(u' ');
}

PlanInput In(const char *value, int stawka, int wsp, Metoda metoda, int rok, int miesiac)
{
    return {PlanC(value), stawka, wsp, metoda, rok, miesiac};
}

} // namespace

// Worked plans, month by month.
struct PlanCase {
    const char *name;
    PlanInput in;
    int rok;
    const char *months;
    const char *konc;
};

class WorkedPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(WorkedPlan, Months)
{
    const PlanCase &c = GetParam();
    const Plan plan = ObliczPlan(c.in);
    const PlanYear *y = plan.Rok(c.rok);
    ASSERT_NE(nullptr, y) << c.name;
    EXPECT_EQ(std::string(c.months), Months(*y).toStdString()) << c.name;
    EXPECT_EQ(PlanC(c.konc), y->wartoscKonc) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Plans, WorkedPlan,
    ::testing::Values(
        PlanCase{"linear half year", In("1200", 5000, 100, Metoda::Liniowa, 2023, 7), 2023,
                 "0.00 0.00 0.00 0.00 0.00 0.00 50.00 50.00 50.00 50.00 50.00 50.00", "900"},
        PlanCase{"linear last months", In("1200", 5000, 100, Metoda::Liniowa, 2023, 7), 2025,
                 "50.00 50.00 50.00 50.00 50.00 50.00 0.00 0.00 0.00 0.00 0.00 0.00", "0"},
        PlanCase{"linear December evens the first year", In("10000", 2000, 100, Metoda::Liniowa, 2023, 4), 2023,
                 "0.00 0.00 0.00 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.64", "8500"},
        PlanCase{"linear full year is the annual amount", In("10000", 2000, 100, Metoda::Liniowa, 2023, 4), 2024,
                 "166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.63", "6500"},
        PlanCase{"linear last month takes what remains", In("10000", 2000, 100, Metoda::Liniowa, 2023, 4), 2028,
                 "166.67 166.67 166.66 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00", "0"},
        PlanCase{"rate of 100 %", In("250000", 10000, 100, Metoda::Liniowa, 2023, 3), 2024,
                 "20833.33 20833.33 0.01 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00", "0"},
        PlanCase{"December start", In("1000", 1000, 100, Metoda::Liniowa, 2026, 12), 2026,
                 "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 8.33", "991.67"},
        PlanCase{"reducing first year with the coefficient", In("10000", 2000, 200, Metoda::Degresywna, 2023, 1), 2023,
                 "333.33 333.33 333.33 333.33 333.33 333.33 333.33 333.33 333.33 333.33 333.33 333.37", "6000"},
        PlanCase{"reducing on the net value", In("10000", 2000, 200, Metoda::Degresywna, 2023, 1), 2024,
                 "200.00 200.00 200.00 200.00 200.00 200.00 200.00 200.00 200.00 200.00 200.00 200.00", "3600"},
        // 3600 x 40 % = 1440 is below 10000 x 20 % = 2000: straight-line at the basic rate.
        PlanCase{"reducing turns straight-line without the coefficient", In("10000", 2000, 200, Metoda::Degresywna, 2023, 1),
                 2025, "166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.63", "1600"},
        PlanCase{"reducing ends straight-line", In("10000", 2000, 200, Metoda::Degresywna, 2023, 1), 2026,
                 "166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 166.67 99.97 0.00 0.00", "0"},
        // A first year of three months: 9000 x 40 % x 3/12 = 900.
        PlanCase{"reducing from October", In("9000", 2000, 200, Metoda::Degresywna, 2026, 10), 2026,
                 "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 300.00 300.00 300.00", "8100"},
        PlanCase{"reducing second year on what is left", In("9000", 2000, 200, Metoda::Degresywna, 2026, 10), 2027,
                 "270.00 270.00 270.00 270.00 270.00 270.00 270.00 270.00 270.00 270.00 270.00 270.00", "4860"}),
    [](const auto &info) {
        QString n = QString::fromLatin1(info.param.name);
        n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return n.toStdString();
    });

// Every plan writes off exactly its value, ends, and chains its years.
TEST(PlanSums, EveryPlanWritesOffTheValueExactly)
{
    const char *values[] = {"0.01", "0.07", "1", "99.99", "1200", "3500.01", "10000", "12345.67", "250000", "999999.99"};
    const int rates[] = {150, 250, 1000, 1400, 2000, 3000, 10000};
    const int coefs[] = {100, 140, 200, 300};
    int checked = 0;
    for (const char *v : values)
        for (int rate : rates)
            for (int coef : coefs)
                for (Metoda m : {Metoda::Liniowa, Metoda::Degresywna})
                    for (int month : {1, 5, 12}) {
                        const Plan plan = ObliczPlan(In(v, rate, coef, m, 2024, month));
                        const QString what = QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(v)).arg(rate).arg(coef)
                                                 .arg(int(m)).arg(month);
                        Currency before = PlanC(v);
                        int year = 2024;
                        for (const PlanYear &y : plan.lata) {
                            EXPECT_EQ(year++, y.rok) << what.toStdString();
                            EXPECT_EQ(before, y.wartoscPocz) << what.toStdString();
                            EXPECT_EQ(y.wartoscPocz - y.Suma(), y.wartoscKonc) << what.toStdString();
                            for (const Currency &a : y.miesiace)
                                EXPECT_GE(a, Currency()) << what.toStdString();
                            before = y.wartoscKonc;
                        }
                        // The value written off to the grosz; only a value whose year at the
                        // basic rate rounds to nothing is left standing.
                        const std::int64_t g = PlanC(v).raw() / 100;
                        const bool roundsToNothing = g * rate * std::min(coef, 100) < 500000;
                        if (!roundsToNothing)
                            EXPECT_EQ(PlanC(v), plan.Suma()) << what.toStdString();
                        else
                            EXPECT_LE(plan.Suma(), PlanC(v)) << what.toStdString();
                        EXPECT_LT(plan.lata.size(), 200u) << what.toStdString();
                        ++checked;
                    }
    EXPECT_GT(checked, 0);
}

TEST(PlanSums, AMonthlyAmountOfNothingEndsThePlan)
{
    // 1 zł at 1 %: 0,01 a year, nothing a month; the plan writes the December amounts and stops
    // as soon as a year would write nothing.
    const Plan tiny = ObliczPlan(In("1", 100, 100, Metoda::Liniowa, 2024, 1));
    EXPECT_LE(tiny.lata.size(), 101u);
    const Plan none = ObliczPlan(In("0.01", 100, 100, Metoda::Liniowa, 2024, 7));
    EXPECT_TRUE(none.lata.empty());
    EXPECT_EQ(StatusPlan, none.status);
}

TEST(PlanSums, NoPlanWithoutValueRateOrCoefficient)
{
    EXPECT_TRUE(ObliczPlan(In("0", 1000, 100, Metoda::Liniowa, 2024, 1)).lata.empty());
    EXPECT_TRUE(ObliczPlan(In("-5", 1000, 100, Metoda::Liniowa, 2024, 1)).lata.empty());
    EXPECT_TRUE(ObliczPlan(In("500", 0, 100, Metoda::Liniowa, 2024, 1)).lata.empty());
    EXPECT_TRUE(ObliczPlan(In("500", 1000, 0, Metoda::Liniowa, 2024, 1)).lata.empty());
}

TEST(PlanSums, RunsPastTheYearsOfTheOldColumns)
{
    const Plan plan = ObliczPlan(In("100000", 250, 100, Metoda::Liniowa, 2026, 2));
    ASSERT_NE(nullptr, plan.Rok(2065));
    EXPECT_EQ(PlanC("100000"), plan.Suma());
    EXPECT_EQ(2066, plan.lata.back().rok);
}

TEST(OneOff, TheWholeValueInTheEntryMonth)
{
    const Plan plan = OdpisJednorazowy(PlanC("3000.004"), 2024, 3);
    ASSERT_EQ(1u, plan.lata.size());
    EXPECT_EQ(StatusJednorazowy, plan.status);
    EXPECT_EQ("0.00 0.00 3000.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00", Months(plan.lata[0]).toStdString());
    EXPECT_EQ(PlanC("3000"), plan.lata[0].wartoscPocz);
    EXPECT_EQ(Currency(), plan.lata[0].wartoscKonc);
}

struct LimitCase {
    int stawka;
    int rok;
    const char *limit;
};

class LowValueLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LowValueLimit, OfTheEntryYear)
{
    const LimitCase &c = GetParam();
    EXPECT_EQ(PlanC(c.limit), LimitOdpisuJednorazowego(c.stawka, c.rok)) << c.stawka << " " << c.rok;
}

INSTANTIATE_TEST_SUITE_P(Limits, LowValueLimit,
                         ::testing::Values(LimitCase{1000, 2012, "3500"}, LimitCase{1000, 2017, "3500"},
                                           LimitCase{1000, 2018, "10000"}, LimitCase{2000, 2026, "10000"},
                                           LimitCase{10000, 2017, "200000"}, LimitCase{10000, 2026, "200000"},
                                           LimitCase{9999, 2026, "10000"}));

TEST(Rounding, ToTheGroszHalvesAwayFromZero)
{
    EXPECT_EQ(PlanC("1.01"), DoGrosza(PlanC("1.005")));
    EXPECT_EQ(PlanC("1"), DoGrosza(PlanC("1.0049")));
    EXPECT_EQ(PlanC("-1.01"), DoGrosza(PlanC("-1.005")));
}
