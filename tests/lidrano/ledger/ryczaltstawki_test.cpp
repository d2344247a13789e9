// The lump-sum rates as data: the record's rate columns of each year against the constants the
// company's year tables hold, and against the rates the law of the year had.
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
        for (int n = 1; n <= 9; ++n) {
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

// Where the record and the law part: the years' rates that have no column, the columns whose
// rate the law no longer had. A change of either list shows here.
TEST_F(RyczaltStawki, DeviationsFromTheLaw)
{
    using V = std::vector<int>;
    const struct {
        int year;
        V withoutColumn;
        V withoutRate;
    } cases[] = {
        {2010, {}, {}},
        {2016, {20}, {}},
        {2019, {20, 125}, {}},
        {2021, {20, 125, 150}, {200}},
        {2022, {20}, {}},
        {2024, {20}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RyczaltRatesWithoutColumn(c.year), c.withoutColumn) << c.year;
        EXPECT_EQ(RyczaltColumnsWithoutRate(c.year), c.withoutRate) << c.year;
    }
    EXPECT_TRUE(RyczaltLawRates(2003).empty());
}

TEST_F(RyczaltStawki, RatesAndLabels)
{
    const struct {
        int year, n;
        const char *constant;
        const char *label;
    } cases[] = {
        {2021, 2, "8,5", "Stawka 8,5/12,5%"}, {2021, 4, "", "Stawka 20%"},   {2022, 2, "5,5", "Stawka 5,5%"},
        {2022, 9, "", "Stawka 17%"},          {2023, 6, " 12,5 ", "Stawka 12,5%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RyczaltRateLabel(c.year, c.n, RyczaltRateShown(c.year, c.n, QString::fromUtf8(c.constant))),
                  QString::fromUtf8(c.label))
            << c.year << " " << c.n;
    EXPECT_EQ(RyczaltRateShown(2021, 7, QStringLiteral("14")), QString()) << "no seventh column before 2022";
    EXPECT_EQ(RyczaltRateText(85), QStringLiteral("8.5"));
    EXPECT_EQ(RyczaltRateText(30), QStringLiteral("3"));
}

} // namespace
