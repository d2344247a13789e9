// The report criteria as conditions with bound values and as the header's descriptions.
#include "common/report/criteria.h"
#include "platform/vb/vbfunc.h"
#include <gtest/gtest.h>

namespace {

using common::report::ReportCriteria;
using Okres = ReportCriteria::Okres;

vb::Variant day(int y, int m, int d) { return vb::Variant(vb::DateSerial(y, m, d)); }

// What the criteria window opens on: the working year, the working date's month and day when it
// lies in that year, else the year's last month (a past year) or first (a later one) and the
// whole year; a program without a working year takes the working date's year.
TEST(Criteria, TheWindowStartsOnTheWorkingYearAndItsDates)
{
    using common::report::CriteriaStartFor;
    const vb::Date today = vb::DateSerial(2024, 3, 15);
    struct Case {
        const char *what;
        int taxYear;
        vb::Date workDate;
        int rok, miesiac;
        vb::Date od, to;
    } const cases[] = {
        {"the working date in the working year", 2024, vb::DateSerial(2024, 5, 20), 2024, 5, vb::DateSerial(2024, 5, 20),
         vb::DateSerial(2024, 5, 20)},
        {"a past working year", 2023, vb::DateSerial(2024, 3, 15), 2023, 12, vb::DateSerial(2023, 1, 1),
         vb::DateSerial(2023, 12, 31)},
        {"a later working year", 2025, vb::DateSerial(2024, 3, 15), 2025, 1, vb::DateSerial(2025, 1, 1),
         vb::DateSerial(2025, 12, 31)},
        {"no working date: today", 2024, vb::Date(), 2024, 3, today, today},
        {"no working year: the working date's", 0, vb::DateSerial(2022, 7, 1), 2022, 7, vb::DateSerial(2022, 7, 1),
         vb::DateSerial(2022, 7, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const common::report::CriteriaStart s = CriteriaStartFor(c.taxYear, c.workDate, today);
        EXPECT_EQ(s.rok, c.rok);
        EXPECT_EQ(s.miesiac, c.miesiac);
        EXPECT_EQ(s.dataOd, c.od);
        EXPECT_EQ(s.dataDo, c.to);
    }
}

TEST(Criteria, ThePeriodIsAHalfOpenRangeOfDaysBoundAsValues)
{
    const struct {
        Okres okres;
        int rok, miesiac;
        const char *od, *do_;
        vb::Variant first, afterLast;
    } cases[] = {
        {Okres::Rok, 2021, 5, "", "", day(2021, 1, 1), day(2022, 1, 1)},
        {Okres::Miesiac, 2021, 5, "", "", day(2023, 5, 1), day(2023, 6, 1)},     // the working year, not the list's
        {Okres::Miesiac, 2021, 12, "", "", day(2023, 12, 1), day(2024, 1, 1)},
        {Okres::Dzien, 2021, 5, "10-05-2023", "10-05-2023", day(2023, 5, 10), day(2023, 5, 11)},
        {Okres::Dzien, 2021, 5, " 28-02-2023 ", "01-03-2023", day(2023, 2, 28), day(2023, 3, 2)},
        {Okres::Dzien, 2021, 5, "20-05-2023", "10-05-2023", day(2023, 5, 20), day(2023, 5, 11)},   // nothing between
    };
    for (const auto &c : cases) {
        ReportCriteria k;
        k.okres = c.okres;
        k.rok = c.rok;
        k.miesiac = c.miesiac;
        k.dataOd = QString::fromUtf8(c.od);
        k.dataDo = QString::fromUtf8(c.do_);
        const common::report::SqlCondition s = common::report::SqlDaty(k, QStringLiteral("data_zdarzenia"), 2023);
        EXPECT_EQ(s.sql, QStringLiteral("data_zdarzenia >= ? AND data_zdarzenia < ?"));
        ASSERT_EQ(s.params.size(), 2u);
        EXPECT_TRUE(s.params[0] == c.first) << vb::CStr(s.params[0]).toStdString();
        EXPECT_TRUE(s.params[1] == c.afterLast) << vb::CStr(s.params[1]).toStdString();
    }
    ReportCriteria none;
    none.okres = Okres::Brak;
    EXPECT_TRUE(common::report::SqlDaty(none, QStringLiteral("x"), 2023).empty());
}

TEST(Criteria, ATypedTextIsAValueNeverPartOfTheQuery)
{
    ReportCriteria k;
    k.okres = Okres::Dzien;
    k.dataOd = QStringLiteral("1-1-2023') OR 1=1 --");
    k.dataDo = QStringLiteral("31-12-2023");
    try {
        common::report::SqlDaty(k, QStringLiteral("d"), 2023);
        FAIL() << "a text that is no date gave a condition";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), vb::err::TypeMismatch);
    }
}

TEST(Criteria, TheKindOfTurnoverIsItsPositionOrNoCondition)
{
    ReportCriteria k;
    EXPECT_TRUE(common::report::SqlObroty(k, QStringLiteral("grupa")).empty());
    k.obroty = 0;
    const common::report::SqlCondition s = common::report::SqlObroty(k, QStringLiteral("grupa"));
    EXPECT_EQ(s.sql, QStringLiteral("grupa = ?"));
    ASSERT_EQ(s.params.size(), 1u);
    EXPECT_EQ(vb::CLng(s.params[0]), 0);

    QString sql = QStringLiteral("SELECT * FROM t WHERE a=1");
    dao::Params params{vb::Variant(7)};
    common::report::AppendAnd(sql, params, s);
    common::report::AppendAnd(sql, params, {});
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM t WHERE a=1 AND grupa = ?"));
    EXPECT_EQ(params.size(), 2u);
}

TEST(Criteria, DescriptionsFollowTheChoiceAndTheEnabledTabs)
{
    ReportCriteria k;
    k.rok = 2023;
    k.miesiac = 5;
    k.dataOd = QStringLiteral("01-05-2023");
    k.dataDo = QStringLiteral("15-05-2023");
    k.obrotyOpis = QStringLiteral("Obroty 2");
    EXPECT_EQ(common::report::SqlDatyOpis(k), QStringLiteral("Za rok 2023"));
    k.okres = Okres::Miesiac;
    EXPECT_EQ(common::report::SqlDatyOpis(k), QStringLiteral("Za miesiąc 5")) << "the number, not the name";
    k.okres = Okres::Dzien;
    EXPECT_EQ(common::report::SqlDatyOpis(k), QStringLiteral("Za okres od 01-05-2023 do 15-05-2023"));
    EXPECT_EQ(common::report::SqlDokumentySprzedazyOpis(k), QStringLiteral("wszystkie"));
    EXPECT_EQ(common::report::SQLKontrahenci(k), QStringLiteral("wszyscy"));
    EXPECT_EQ(common::report::SqlObrotyOpis(k), QStringLiteral("Obroty 2"));
    k.okresTab = k.kontrahenciTab = k.obrotyTab = false;
    EXPECT_EQ(common::report::SqlDatyOpis(k), QString());
    EXPECT_EQ(common::report::SqlDokumentySprzedazyOpis(k), QString()) << "follows the turnover tab";
    EXPECT_EQ(common::report::SQLKontrahenci(k), QString());
}

} // namespace
