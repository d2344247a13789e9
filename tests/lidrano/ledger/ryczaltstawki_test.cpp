// The lump-sum rates as data: the record's rate columns of each year against the constants the
// company's year tables hold, and against the rates the law of the year had (art. 12 ust. 1 of
// the lump-sum tax act: 20, 17, 8,5, 5,5 and 3 %; 2 % from 2016; 12,5 % on rent over 100 000 zł
// from 2018; from 2021 17 % for the free professions, 15 % and 10 %; from 2022 14 % and 12 %).
#include "ryczalt_support.h"
#include "lidrano/ledger/ryczaltstawki.h"

namespace {

using namespace lidrano;

class RyczaltStawki : public ledgertest::Ryczalt {};

// What the upgrade wrote into each year's constants is what the lists say the columns are.
TEST_F(RyczaltStawki, ColumnsAreTheYearsConstants)
{
    const dao::TableDefs defs = common::CompanyDb.TableDefs();
    int checked = 0;
    for (int year = 2004; year <= 2023; ++year) {
        const QString table = QStringLiteral("stale%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        if (!defs.Contains(table))
            continue;
        const std::span<const int> columns = RyczaltColumnRates(year);
        for (int n = 1; n <= lidrano::RyczaltMaxRates; ++n) {
            const vb::Variant v = Scalar(QStringLiteral("SELECT wartosc FROM %1 WHERE id = ?").arg(table), {40 + n});
            if (n > int(columns.size())) {
                EXPECT_TRUE(v.isNull()) << year << " rate " << n;
                continue;
            }
            ASSERT_FALSE(v.isNull()) << year << " rate " << n;
            EXPECT_EQ(v.toCurrency(), vb::Currency::fromRaw(std::int64_t(columns[std::size_t(n - 1)]) * 1000)) << year << " rate " << n;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Every rate the law of a year had has a column of its year (12,5 % before 2022 in the second,
// beside the 8,5 % of rent); the columns whose rate the law of the year did not have are the
// 10 % up to 2020 and the 20 % of 2021.
TEST_F(RyczaltStawki, EveryRateOfTheLawHasAColumn)
{
    using V = std::vector<int>;
    const struct {
        int year;
        V law;
        V withoutRate;
        bool rentInColumn2;
    } cases[] = {
        {2011, {30, 55, 85, 170, 200}, {100}, false},
        {2015, {30, 55, 85, 170, 200}, {100}, false},
        {2016, {20, 30, 55, 85, 170, 200}, {100}, false},
        {2017, {20, 30, 55, 85, 170, 200}, {100}, false},
        {2018, {20, 30, 55, 85, 125, 170, 200}, {100}, true},
        {2020, {20, 30, 55, 85, 125, 170, 200}, {100}, true},
        {2021, {20, 30, 55, 85, 100, 125, 150, 170}, {200}, true},
        {2022, {20, 30, 55, 85, 100, 120, 125, 140, 150, 170}, {}, false},
        {2024, {20, 30, 55, 85, 100, 120, 125, 140, 150, 170}, {}, false},
    };
    for (const auto &c : cases) {
        const std::span<const int> law = RyczaltLawRates(c.year);
        EXPECT_EQ(V(law.begin(), law.end()), c.law) << c.year;
        EXPECT_EQ(RyczaltRatesWithoutColumn(c.year), V{}) << c.year;
        EXPECT_EQ(RyczaltColumnsWithoutRate(c.year), c.withoutRate) << c.year;
        EXPECT_EQ(RyczaltRentExcessInColumn2(c.year), c.rentInColumn2) << c.year;
        EXPECT_EQ(int(RyczaltColumnRates(c.year).size()), RyczaltRateCount(c.year)) << c.year;
    }
    EXPECT_TRUE(RyczaltLawRates(2003).empty());
}

// A column takes new revenue when the law of the year had its rate: the constant's rate, or the
// column's own when the constant is no rate.
TEST_F(RyczaltStawki, TheColumnsOfferedAreTheLawsRates)
{
    const struct {
        int year, n;
        const char *constant;
        bool offered;
    } cases[] = {
        {2021, 4, "20", false}, {2021, 4, "", false},  {2021, 4, "17", true},  {2021, 5, "17", true},
        {2021, 7, "2", true},   {2021, 8, "15", true}, {2021, 9, "", false},   {2019, 6, "10", false},
        {2019, 7, "2", true},   {2015, 7, "2", false}, {2015, 6, "10", false}, {2021, 6, "10", true},
        {2022, 10, "2", true},  {2022, 9, "17", true}, {2003, 6, "10", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RyczaltColumnOffered(c.year, c.n, QString::fromLatin1(c.constant)), c.offered) << c.year << " " << c.n;
}

TEST_F(RyczaltStawki, RatesAndLabels)
{
    const struct {
        int year, n;
        const char *constant;
        const char *label;
    } cases[] = {
        {2021, 2, "8,5", "Stawka 8,5/12,5%"}, {2018, 2, "8,5", "Stawka 8,5/12,5%"}, {2017, 2, "8,5", "Stawka 8,5%"},
        {2021, 4, "", "Stawka 20%"},          {2021, 8, "", "Stawka 15%"},          {2019, 7, "", "Stawka 2%"},
        {2022, 2, "5,5", "Stawka 5,5%"},      {2022, 9, "", "Stawka 17%"},          {2022, 10, "", "Stawka 2%"},
        {2023, 6, " 12,5 ", "Stawka 12,5%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RyczaltRateLabel(c.year, c.n, RyczaltRateShown(c.year, c.n, QString::fromUtf8(c.constant))),
                  QString::fromUtf8(c.label))
            << c.year << " " << c.n;
    EXPECT_EQ(RyczaltRateShown(2021, 9, QStringLiteral("14")), QString()) << "no ninth column before 2022";
    EXPECT_EQ(RyczaltRateShown(2015, 7, QStringLiteral("2")), QString()) << "no seventh column before 2016";
    EXPECT_EQ(RyczaltRateText(85), QStringLiteral("8.5"));
    EXPECT_EQ(RyczaltRateText(30), QStringLiteral("3"));
}

} // namespace
