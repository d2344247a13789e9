// The fixed Polish regional rules: what a user may type as a number, an amount or a date.
#include "platform/vb/locale.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>

using namespace vb;

TEST(Locale, ParseNumberTakesWhatAPolishUserTypes)
{
    struct Case { const char *text; double value; };
    const Case cases[] = {
        {"1 234,56", 1234.56},     {"1234,56", 1234.56},        {"-0,5", -0.5},
        {"1234.56", 1234.56},      {"1\u00a0234,56", 1234.56},  {"1\u202f234,56", 1234.56},
        {"  12  ", 12},            {"+5", 5},                   {"1 234 567,891", 1234567.891},
        {"1 234,50 zł", 1234.5},   {"1234,50zł", 1234.5},       {"-1 234,50 zł", -1234.5},
        {",5", 0.5},               {"5,", 5},                   {"1e3", 1000},
        {"1,5E-2", 0.015},         {"0", 0},                    {"-0", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        double d = -999;
        ASSERT_TRUE(locale::parseNumber(QString::fromUtf8(c.text), d));
        EXPECT_DOUBLE_EQ(d, c.value);
    }
}

TEST(Locale, ParseNumberRefusesGarbage)
{
    const char *cases[] = {
        "",        " ",        "abc",      "1,2,3",   "1.234,56", "12a",   "1 234,5 6", "--1",
        "-",       ",",        "1  234",   "zł",      "1-",       "1 ,5",  "\u0661\u0662", "1e",
        "1e5.5",   "0x10",     "(5)",      "1 zł 2",  "12 a",     "e5",
    };
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        double d;
        EXPECT_FALSE(locale::parseNumber(QString::fromUtf8(c), d));
        Currency cy;
        EXPECT_FALSE(locale::parseCurrency(QString::fromUtf8(c), cy));
    }
}

TEST(Locale, ParseCurrencyIsExact)
{
    struct Case { const char *text; std::int64_t raw; };
    const Case cases[] = {
        {"1 234,5678", 12345678}, {"0,00005", 0},      {"0,00015", 2},     {"-1 234,56", -12345600},
        {"1234.56", 12345600},    {"0,1", 1000},       {"1 234,57 zł", 12345700},
        {"922 337 203 685 477", 9223372036854770000LL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Currency out;
        ASSERT_TRUE(locale::parseCurrency(QString::fromUtf8(c.text), out));
        EXPECT_EQ(out.raw(), c.raw);
    }
    Currency out;
    EXPECT_FALSE(locale::parseCurrency(QStringLiteral("1e20"), out));
}

TEST(Locale, ParseDate)
{
    struct Case { const char *text; bool ok; int y, m, d, hh, mm, ss; };
    const Case cases[] = {
        {"05-03-2023", true, 2023, 3, 5, 0, 0, 0},      {"5-3-2023", true, 2023, 3, 5, 0, 0, 0},
        {"5/3/2023", true, 2023, 3, 5, 0, 0, 0},        {"5.3.2023", true, 2023, 3, 5, 0, 0, 0},
        {"2023-03-05", true, 2023, 3, 5, 0, 0, 0},      {" 2023-03-05 14:30:15 ", true, 2023, 3, 5, 14, 30, 15},
        {"05-03-2023 7:05", true, 2023, 3, 5, 7, 5, 0}, {"1-1-99", true, 1999, 1, 1, 0, 0, 0},
        {"1-2-99", true, 1999, 2, 1, 0, 0, 0},          {"29-02-2000", true, 2000, 2, 29, 0, 0, 0},
        {"31-02-2023", false},                          {"29-02-2100", false},
        {"2023-13-01", false},                          {"abc", false},
        {"05-03-2023 24:00", false},                    {"", false},
        {"05-03", false},                               {"05-03-2023x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Date d;
        ASSERT_EQ(locale::parseDate(QString::fromUtf8(c.text), d), c.ok);
        if (c.ok) {
            EXPECT_EQ(d, Date::fromYMDHMS(c.y, c.m, c.d, c.hh, c.mm, c.ss));
        }
    }
}

TEST(Locale, TheStartUpDateCheckSeesDayMonthYear)
{
    // The programs read "1-1-99" and "1-2-99" as dates and expect dashes and day-month order.
    Date a, m;
    ASSERT_TRUE(locale::parseDate(QStringLiteral("1-1-99"), a));
    ASSERT_TRUE(locale::parseDate(QStringLiteral("1-2-99"), m));
    EXPECT_EQ(locale::dateToString(a), QStringLiteral("01-01-1999"));
    EXPECT_EQ(m.month(), 2);
}

TEST(Locale, NumberAndCurrencyText)
{
    EXPECT_EQ(locale::numberToString(1234.5, 15), QStringLiteral("1234,5"));
    EXPECT_EQ(locale::numberToString(0, 15), QStringLiteral("0"));
    EXPECT_EQ(locale::numberToString(1.0 / 3, 15), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(locale::currencyToString(cur("120000")), QStringLiteral("120000"));
    EXPECT_EQ(locale::currencyToString(cur("0.1")), QStringLiteral("0,1"));
}
