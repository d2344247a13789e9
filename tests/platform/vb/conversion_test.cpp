// VB's conversions of Variants: CInt, CLng, CCur, CDbl, CStr, CDate, CBool.
#include "platform/vb/vbfunc.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>

using namespace vb;

namespace {
// Expected: a value, or a VB error number when error != 0.
struct IntCase { Variant in; std::int32_t out; int error; };
} // namespace

TEST(Conversion, CIntRoundsHalfToEvenAndRaises)
{
    const IntCase cases[] = {
        {2.5, 2, 0},       {3.5, 4, 0},         {-2.5, -2, 0},          {-3.5, -4, 0},
        {0.5, 0, 0},       {1.5, 2, 0},         {2.5000001, 3, 0},      {"2,5", 2, 0},
        {"3,5", 4, 0},     {"1 234,5", 1234, 0}, {cur("2.5"), 2, 0},    {cur("3.5"), 4, 0},
        {cur("-2.5"), -2, 0}, {32767.4, 32767, 0}, {-32768.5, -32768, 0}, {Variant(), 0, 0},
        {true, -1, 0},     {false, 0, 0},
        {32767.5, 0, 6},   {-32768.6, 0, 6},    {cur("40000"), 0, 6},   {1e300, 0, 6},
        {Null, 0, 94},     {"abc", 0, 13},      {"", 0, 13},            {"2.5x", 0, 13},
    };
    for (const IntCase &c : cases) {
        SCOPED_TRACE(c.in.isNull() ? std::string("Null") : c.in.toString().toStdString());
        if (c.error) {
            EXPECT_EQ(vbErrorOf([&] { CInt(c.in); }), c.error);
        } else {
            EXPECT_EQ(CInt(c.in), c.out);
        }
    }
}

TEST(Conversion, CLngRoundsHalfToEvenAndRaises)
{
    const IntCase cases[] = {
        {2.5, 2, 0},         {-2.5, -2, 0},       {1234567.5, 1234568, 0}, {cur("1234566.5"), 1234566, 0},
        {"-7,5", -8, 0},     {2147483647.4, 2147483647, 0}, {-2147483648.5, -2147483647 - 1, 0},
        {2147483647.5, 0, 6}, {cur("3000000000"), 0, 6}, {Null, 0, 94},    {"x", 0, 13},
    };
    for (const IntCase &c : cases) {
        SCOPED_TRACE(c.in.isNull() ? std::string("Null") : c.in.toString().toStdString());
        if (c.error) {
            EXPECT_EQ(vbErrorOf([&] { CLng(c.in); }), c.error);
        } else {
            EXPECT_EQ(CLng(c.in), c.out);
        }
    }
}

TEST(Conversion, CCurRoundsHalfToEvenAtTheFourthDecimalAndRaises)
{
    struct Case { Variant in; const char *out; int error; };
    const Case cases[] = {
        {0.00005, "0", 0},        {0.00015, "0.0002", 0},  {0.285, "0.285", 0},   {-0.00025, "-0.0002", 0},
        {"1 234,56", "1234.56", 0}, {"1234.56", "1234.56", 0}, {"-0,5", "-0.5", 0}, {"1 234,50 zł", "1234.5", 0},
        {12, "12", 0},            {true, "-1", 0},         {Variant(), "0", 0},   {1234567.89, "1234567.89", 0},
        {1e15, nullptr, 6},       {"1e20", nullptr, 6},    {"abc", nullptr, 13},  {"", nullptr, 13},
        {Null, nullptr, 94},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.isNull() ? std::string("Null") : c.in.toString().toStdString());
        if (c.error) {
            EXPECT_EQ(vbErrorOf([&] { CCur(c.in); }), c.error);
        } else {
            EXPECT_EQ(CCur(c.in), cur(c.out));
        }
    }
}

TEST(Conversion, CDblReadsPolishText)
{
    EXPECT_DOUBLE_EQ(CDbl("1 234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(CDbl("1234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(CDbl("-0,5"), -0.5);
    EXPECT_DOUBLE_EQ(CDbl(true), -1.0);
    EXPECT_DOUBLE_EQ(CDbl(cur("0.1")), 0.1);
    EXPECT_DOUBLE_EQ(CDbl(Date::fromYMD(2000, 1, 1)), 36526.0);
    EXPECT_EQ(vbErrorOf([] { CDbl("1,2,3"); }), 13);
    EXPECT_EQ(vbErrorOf([] { CDbl(Null); }), 94);
}

TEST(Conversion, CStrUsesThePolishRegionalRules)
{
    struct Case { Variant in; const char *out; };
    const Case cases[] = {
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,3"},
        {-0.5, "-0,5"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {cur("1234.5"), "1234,5"},
        {cur("-0.0001"), "-0,0001"},
        {Variant(std::int16_t(-5)), "-5"},
        {70000, "70000"},
        {true, "True"},
        {Variant(), ""},
        {Date::fromYMD(2023, 3, 5), "05-03-2023"},
        {Date::fromYMDHMS(2023, 3, 5, 14, 30, 0), "05-03-2023 14:30:00"},
        {Date::fromSerial(0.5), "12:00:00"},
        {Date(), "00:00:00"},
        {"tekst", "tekst"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CStr(c.in), QString::fromUtf8(c.out));
    EXPECT_EQ(vbErrorOf([] { CStr(Null); }), 94);
}

TEST(Conversion, CDateReadsPolishDatesAndChecksTheRange)
{
    struct Case { Variant in; Date out; int error; };
    const Case cases[] = {
        {"5-3-2023", Date::fromYMD(2023, 3, 5), 0},
        {"05-03-2023", Date::fromYMD(2023, 3, 5), 0},
        {"05/03/2023", Date::fromYMD(2023, 3, 5), 0},
        {"05.03.2023", Date::fromYMD(2023, 3, 5), 0},
        {"2023-03-05", Date::fromYMD(2023, 3, 5), 0},
        {"05-03-2023 14:30", Date::fromYMDHMS(2023, 3, 5, 14, 30, 0), 0},
        {"1-1-99", Date::fromYMD(1999, 1, 1), 0},
        {"1-1-29", Date::fromYMD(2029, 1, 1), 0},
        {"1-1-30", Date::fromYMD(1930, 1, 1), 0},
        {"29-02-2024", Date::fromYMD(2024, 2, 29), 0},
        {"12:30", Date::fromSerial(45000 / 86400.0), 0},
        {45000, Date::fromYMD(2023, 3, 15), 0},
        {cur("2"), Date::fromYMD(1900, 1, 1), 0},
        {"29-02-2023", Date(), 13},
        {"29-02-1900", Date(), 13},
        {"2023-13-01", Date(), 13},
        {"05-03-2023 25:00", Date(), 13},
        {"abc", Date(), 13},
        {1e10, Date(), 6},
        {Null, Date(), 94},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.isNull() ? std::string("Null") : c.in.toString().toStdString());
        if (c.error) {
            EXPECT_EQ(vbErrorOf([&] { CDate(c.in); }), c.error);
        } else {
            EXPECT_EQ(CDate(c.in), c.out);
        }
    }
}

TEST(Conversion, CBool)
{
    EXPECT_TRUE(CBool("Prawda"));
    EXPECT_TRUE(CBool("true"));
    EXPECT_FALSE(CBool("Fałsz"));
    EXPECT_FALSE(CBool("0"));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_TRUE(CBool(cur("0.0001")));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_EQ(vbErrorOf([] { CBool("tak"); }), 13);
    EXPECT_EQ(vbErrorOf([] { CBool(Null); }), 94);
}
