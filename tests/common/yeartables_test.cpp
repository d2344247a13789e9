#include "common/session.h"
#include "common/yeartables.h"
#include "common_support.h"

namespace {

class YearTables : public commontest::WithDatabase {
protected:
    void MakeStale()
    {
        Exec(QStringLiteral("CREATE TABLE stale23 (ID LONG, WARTOSC CURRENCY, OPIS TEXT(50))"));
        const std::pair<int, const char *> rows[] = {{31, "23"}, {32, "8"},  {33, "5"},    {34, "0"},   {41, "17"},
                                                     {42, "15"}, {43, "14"}, {44, "12.5"}, {45, "12"},  {46, "10"},
                                                     {47, "8.5"}, {48, "5.5"}, {49, "3"}, {22, "30000"}};
        for (const auto &[id, value] : rows) {
            vb::Currency c;
            vb::Currency::parse(QString::fromLatin1(value), c);
            Exec(QStringLiteral("INSERT INTO stale23 (ID, WARTOSC) VALUES (?, ?)"), {id, c});
        }
    }
};

TEST(YearTableNames, BaseAndTwoDigitsOfTheYear)
{
    common::Session().TaxYear = 2023;
    EXPECT_EQ(QStringLiteral("ksiega23"), common::GetYearTable(QStringLiteral("ksiega")));
    EXPECT_EQ(QStringLiteral("KSIEGA23"), common::GetYearTable(QStringLiteral("KSIEGA")));
    common::Session().TaxYear = 2009;
    EXPECT_EQ(QStringLiteral("ksiega09"), common::GetYearTable(QStringLiteral("ksiega")));
    EXPECT_EQ(QStringLiteral("STALE99"), common::YearTableName(QStringLiteral("STALE"), 1999));
    EXPECT_EQ(QStringLiteral("br31"), common::YearTableName(QStringLiteral("br"), 2031));
    common::Session().TaxYear = 0;
}

TEST(Calendar, YearListsRunToTheCurrentYearAndAtLeastTo2023)
{
    commontest::SetToday(2021, 6, 1);
    std::vector<int> years = common::YearListYears(1999);
    EXPECT_EQ(25u, years.size());
    EXPECT_EQ(1999, years.front());
    EXPECT_EQ(2023, years.back());

    commontest::SetToday(2027, 1, 1);
    years = common::YearListYears(1998);
    EXPECT_EQ(30u, years.size());
    EXPECT_EQ(1998, years.front());
    EXPECT_EQ(2027, years.back());
    EXPECT_EQ(2027, common::CurrentYear());
    vb::ResetClock();
}

TEST(Calendar, GregorianLeapYears)
{
    const std::pair<int, bool> cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true},
                                          {2028, true},  {2100, false}, {2400, true}};
    for (const auto &[year, leap] : cases) {
        EXPECT_EQ(leap, common::IsLeapYear(year)) << year;
        EXPECT_EQ(leap ? 29 : 28, common::DaysInMonth(year, 2)) << year;
    }
    EXPECT_EQ(31, common::DaysInMonth(2024, 1));
    EXPECT_EQ(30, common::DaysInMonth(2024, 4));
    EXPECT_EQ(31, common::DaysInMonth(2024, 12));
    EXPECT_EQ(0, common::DaysInMonth(2024, 13));
}

TEST_F(YearTables, ConstantsOfTheWorkingYear)
{
    common::Session().TaxYear = 2023;
    MakeStale();
    const std::vector<vb::Variant> v = common::ReadStaleValues({22, 31, 47});
    ASSERT_EQ(3u, v.size());
    EXPECT_EQ(vb::Currency::fromUnits(30000), v[0].toCurrency());
    EXPECT_EQ(vb::Currency::fromUnits(23), v[1].toCurrency());
    EXPECT_EQ(vb::Currency::fromRaw(85000), v[2].toCurrency());
}

TEST_F(YearTables, AMissingConstantIsAnErrorNotAnotherRowsValue)
{
    common::Session().TaxYear = 2023;
    MakeStale();
    try {
        common::ReadStaleValues({31, 35});
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(dao::err::NoCurrentRecord, e.Number());
        EXPECT_TRUE(e.Description().contains(QStringLiteral("35"))) << e.Description().toStdString();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("stale23"))) << e.Description().toStdString();
    }
    EXPECT_THROW(common::ReadStaleValue(1), vb::VbError);
}

} // namespace
