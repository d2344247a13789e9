// VB's date values and date functions across month ends and leap years
// (Gregorian: 1900 is not a leap year, 2000 and 2024 are).
#include "platform/vb/vbfunc.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>

using namespace vb;

namespace {
Date ymd(int y, int m, int d) { return Date::fromYMD(y, m, d); }
Date ymdhms(int y, int m, int d, int hh, int mm, int ss) { return Date::fromYMDHMS(y, m, d, hh, mm, ss); }
} // namespace

TEST(Dates, SerialsCountDaysFromTheEndOf1899)
{
    EXPECT_EQ(ymd(1899, 12, 30).serial(), 0);
    EXPECT_EQ(ymd(1900, 1, 1).serial(), 2);
    EXPECT_EQ(ymd(1900, 3, 1).serial(), 61);
    EXPECT_EQ(ymd(2000, 1, 1).serial(), 36526);
    EXPECT_EQ(ymd(2024, 2, 29).serial(), 45351);
    EXPECT_EQ(ymd(1899, 12, 29).serial(), -1);
    // Before day zero the time still counts forward within the day: -1.75 is 29-12-1899 18:00.
    const Date before = ymdhms(1899, 12, 29, 18, 0, 0);
    EXPECT_EQ(before.serial(), -1.75);
    EXPECT_EQ(before.day(), 29);
    EXPECT_EQ(before.hour(), 18);
    EXPECT_EQ(vbErrorOf([] { ymd(1900, 2, 29); }), 5);
    EXPECT_EQ(vbErrorOf([] { ymd(2023, 2, 29); }), 5);
    EXPECT_EQ(vbErrorOf([] { ymdhms(2023, 1, 1, 24, 0, 0); }), 5);
    EXPECT_EQ(ymd(2000, 2, 29).day(), 29);
}

TEST(Dates, PartsAndWeekday)
{
    const Date d = ymdhms(2023, 3, 5, 14, 7, 9); // a Sunday
    EXPECT_EQ(Year(d), 2023);
    EXPECT_EQ(Month(d), 3);
    EXPECT_EQ(Day(d), 5);
    EXPECT_EQ(Hour(d), 14);
    EXPECT_EQ(Minute(d), 7);
    EXPECT_EQ(Second(d), 9);
    EXPECT_EQ(Weekday(d), 1);
    EXPECT_EQ(Weekday(ymd(2023, 3, 6)), 2);
    EXPECT_EQ(Weekday(ymd(2023, 3, 4)), 7);
    EXPECT_EQ(Weekday(ymd(2023, 3, 6), 2), 1);  // Monday first
    EXPECT_EQ(Weekday(ymd(2023, 3, 5), 2), 7);
    EXPECT_EQ(Year(Variant("05-03-2023")), 2023);
    EXPECT_EQ(vbErrorOf([] { Year(Variant(Null)); }), 94);
}

TEST(Dates, DateSerialOverflowsLikeVb)
{
    struct Case { int y, m, d; Date out; };
    const Case cases[] = {
        {2023, 13, 1, ymd(2024, 1, 1)},   {2023, 0, 1, ymd(2022, 12, 1)},   {2023, -1, 1, ymd(2022, 11, 1)},
        {2023, 3, 0, ymd(2023, 2, 28)},   {2024, 3, 0, ymd(2024, 2, 29)},   {2000, 3, 0, ymd(2000, 2, 29)},
        {1900, 3, 0, ymd(1900, 2, 28)},   {2023, 1, 32, ymd(2023, 2, 1)},   {2023, 2, 29, ymd(2023, 3, 1)},
        {2024, 2, 29, ymd(2024, 2, 29)},  {2023, 1, 0, ymd(2022, 12, 31)},  {2023, 1, -1, ymd(2022, 12, 30)},
        {2023, 25, 1, ymd(2025, 1, 1)},   {99, 1, 1, ymd(1999, 1, 1)},      {5, 1, 1, ymd(2005, 1, 1)},
        {30, 6, 15, ymd(1930, 6, 15)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.out) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(vbErrorOf([] { DateSerial(10000, 1, 1); }), 5);
    EXPECT_EQ(TimeSerial(14, 30, 0), ymdhms(1899, 12, 30, 14, 30, 0));
    EXPECT_EQ(TimeSerial(25, 0, 0), ymdhms(1899, 12, 31, 1, 0, 0));
}

TEST(Dates, DateAddClampsToTheMonthEnd)
{
    struct Case { const char *iv; int n; Date in, out; };
    const Case cases[] = {
        {"m", 1, ymd(2023, 1, 31), ymd(2023, 2, 28)},     {"m", 1, ymd(2024, 1, 31), ymd(2024, 2, 29)},
        {"m", 1, ymd(2000, 1, 31), ymd(2000, 2, 29)},     {"m", 1, ymd(1900, 1, 31), ymd(1900, 2, 28)},
        {"m", -1, ymd(2023, 3, 31), ymd(2023, 2, 28)},    {"m", 12, ymd(2023, 5, 15), ymd(2024, 5, 15)},
        {"m", 1, ymd(2023, 12, 15), ymd(2024, 1, 15)},    {"yyyy", 1, ymd(2024, 2, 29), ymd(2025, 2, 28)},
        {"yyyy", 4, ymd(2024, 2, 29), ymd(2028, 2, 29)},  {"yyyy", -100, ymd(2000, 2, 29), ymd(1900, 2, 28)},
        {"q", 1, ymd(2023, 11, 30), ymd(2024, 2, 29)},    {"q", -1, ymd(2023, 5, 31), ymd(2023, 2, 28)},
        {"d", 1, ymd(2023, 12, 31), ymd(2024, 1, 1)},     {"d", 1, ymd(2024, 2, 28), ymd(2024, 2, 29)},
        {"d", 1, ymd(1900, 2, 28), ymd(1900, 3, 1)},      {"d", -1, ymd(2000, 3, 1), ymd(2000, 2, 29)},
        {"y", 2, ymd(2023, 2, 28), ymd(2023, 3, 2)},      {"ww", 1, ymd(2023, 2, 25), ymd(2023, 3, 4)},
        {"M", 1, ymd(2023, 1, 31), ymd(2023, 2, 28)},
        {"m", 1, ymdhms(2023, 1, 31, 10, 30, 0), ymdhms(2023, 2, 28, 10, 30, 0)},
        {"h", 25, ymd(2023, 12, 31), ymdhms(2024, 1, 1, 1, 0, 0)},
        {"n", -1, ymd(2024, 3, 1), ymdhms(2024, 2, 29, 23, 59, 0)},
        {"s", 61, ymdhms(2023, 1, 1, 23, 59, 0), ymdhms(2023, 1, 2, 0, 0, 1)},
        {"h", -1, ymd(1899, 12, 30), ymdhms(1899, 12, 29, 23, 0, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateAdd(QString::fromLatin1(c.iv), c.n, c.in), c.out) << c.iv << " " << c.n << " " << c.in.toIsoString().toStdString();
    EXPECT_EQ(vbErrorOf([] { DateAdd(QStringLiteral("x"), 1, ymd(2023, 1, 1)); }), 5);
    EXPECT_EQ(vbErrorOf([] { DateAdd(QStringLiteral("yyyy"), 8000, ymd(2023, 1, 1)); }), 5);
}

TEST(Dates, DateDiffCountsBoundaries)
{
    struct Case { const char *iv; Date a, b; std::int64_t out; };
    const Case cases[] = {
        {"d", ymd(2024, 2, 28), ymd(2024, 3, 1), 2},       {"d", ymd(2023, 2, 28), ymd(2023, 3, 1), 1},
        {"d", ymd(1900, 2, 28), ymd(1900, 3, 1), 1},       {"d", ymd(2000, 2, 28), ymd(2000, 3, 1), 2},
        {"d", ymd(2023, 1, 1), ymd(2024, 1, 1), 365},      {"d", ymd(2024, 1, 1), ymd(2025, 1, 1), 366},
        {"d", ymdhms(2023, 1, 1, 23, 59, 0), ymdhms(2023, 1, 2, 0, 1, 0), 1},
        {"d", ymd(2023, 3, 1), ymd(2023, 2, 1), -28},
        {"m", ymd(2023, 1, 31), ymd(2023, 2, 1), 1},       {"m", ymd(2023, 3, 15), ymd(2023, 1, 15), -2},
        {"m", ymd(2022, 12, 31), ymd(2024, 1, 1), 13},     {"yyyy", ymd(2023, 12, 31), ymd(2024, 1, 1), 1},
        {"yyyy", ymd(2023, 1, 1), ymd(2023, 12, 31), 0},   {"q", ymd(2023, 3, 31), ymd(2023, 4, 1), 1},
        {"q", ymd(2023, 1, 1), ymd(2023, 3, 31), 0},       {"q", ymd(2022, 11, 1), ymd(2023, 2, 1), 1},
        {"ww", ymd(2023, 3, 4), ymd(2023, 3, 5), 1},       {"ww", ymd(2023, 3, 5), ymd(2023, 3, 11), 0},
        {"ww", ymd(2023, 3, 5), ymd(2023, 3, 12), 1},      {"ww", ymd(2023, 3, 12), ymd(2023, 3, 4), -2},
        {"w", ymd(2023, 3, 1), ymd(2023, 3, 14), 1},       {"w", ymd(2023, 3, 1), ymd(2023, 3, 15), 2},
        {"h", ymdhms(2023, 1, 1, 10, 59, 0), ymdhms(2023, 1, 1, 11, 0, 0), 1},
        {"n", ymdhms(2023, 1, 1, 10, 0, 59), ymdhms(2023, 1, 1, 10, 1, 0), 1},
        {"s", ymd(2023, 1, 1), ymd(2023, 1, 2), 86400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateDiff(QString::fromLatin1(c.iv), c.a, c.b), c.out)
            << c.iv << " " << c.a.toIsoString().toStdString() << " " << c.b.toIsoString().toStdString();
    EXPECT_EQ(DateDiff(QStringLiteral("ww"), ymd(2023, 3, 5), ymd(2023, 3, 6), 2), 1); // Monday first
    EXPECT_EQ(vbErrorOf([] { DateDiff(QStringLiteral("x"), ymd(2023, 1, 1), ymd(2023, 1, 2)); }), 5);
}

TEST(Dates, DateValueAndTimeValue)
{
    EXPECT_EQ(DateValue(QStringLiteral("05-03-2023 14:30")), ymd(2023, 3, 5));
    EXPECT_EQ(DateValue(Variant(ymdhms(2023, 3, 5, 14, 30, 0))), ymd(2023, 3, 5));
    EXPECT_EQ(TimeValue(QStringLiteral("14:30:15")), Date::fromSerial((14 * 3600 + 30 * 60 + 15) / 86400.0));
    EXPECT_EQ(TimeValue(QStringLiteral("05-03-2023 06:00")), Date::fromSerial(0.25));
    EXPECT_EQ(vbErrorOf([] { DateValue(QStringLiteral("31-02-2023")); }), 13);
    EXPECT_EQ(vbErrorOf([] { DateValue(Variant(Null)); }), 94);
}

class Clock : public ::testing::Test {
protected:
    void TearDown() override { ResetClock(); }
};

TEST_F(Clock, NowTodayAndTimeReadTheInjectedClock)
{
    SetClock([] { return QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)); });
    EXPECT_EQ(Now(), ymdhms(2024, 2, 29, 13, 45, 10));
    EXPECT_EQ(Today(), ymd(2024, 2, 29));
    EXPECT_EQ(Time(), Date::fromSerial((13 * 3600 + 45 * 60 + 10) / 86400.0));
    EXPECT_EQ(Year(Now()), 2024);
    SetClock([] { return QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)); });
    EXPECT_EQ(DateAdd(QStringLiteral("s"), 1, Now()), ymd(2024, 1, 1));
}
