// VB's number, test and string functions.
#include "platform/vb/vbfunc.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>

using namespace vb;

TEST(Numbers, IntFloorsAndFixTruncates)
{
    struct Case { double in, intOut, fixOut; };
    const Case cases[] = {
        {2.7, 2, 2}, {-2.7, -3, -2}, {-2.0, -2, -2}, {0.5, 0, 0}, {-0.5, -1, 0}, {1e15 + 0.5, 1e15, 1e15},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Int(c.in), c.intOut) << c.in;
        EXPECT_EQ(Fix(c.in), c.fixOut) << c.in;
    }
    EXPECT_EQ(Int(cur("-12.3456")), cur("-13"));
    EXPECT_EQ(Fix(cur("-12.3456")), cur("-12"));
    EXPECT_EQ(Int(cur("12.9999")), cur("12"));

    // The Variant forms keep the type and let Null through.
    EXPECT_EQ(Int(Variant(cur("-0.5"))), Variant(cur("-1")));
    EXPECT_EQ(Fix(Variant(-2.5)), Variant(-2.0));
    EXPECT_EQ(Int(Variant("-2,5")), Variant(-3.0));
    EXPECT_TRUE(Int(Variant(Null)).isNull());
    EXPECT_EQ(Int(Variant(7)), Variant(7));
    EXPECT_EQ(Int(Variant(Date::fromSerial(45000.75))), Variant(Date::fromSerial(45000)));
}

TEST(Numbers, RoundIsHalfToEvenAndExactForCurrency)
{
    struct Case { double in; int n; double out; };
    const Case cases[] = {
        {2.5, 0, 2},     {3.5, 0, 4},     {-2.5, 0, -2},     {-3.5, 0, -4},   {0.125, 2, 0.12},
        {0.135, 2, 0.14}, {2.675, 2, 2.68}, {1.005, 2, 1.0},  {1.0051, 2, 1.01}, {1234.5678, 3, 1234.568},
        {-0.0001, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Round(c.in, c.n), c.out) << c.in << " to " << c.n;
    EXPECT_EQ(Round(cur("2.345"), 2), cur("2.34"));
    EXPECT_EQ(Round(cur("2.355"), 2), cur("2.36"));
    EXPECT_EQ(Round(cur("-2.5")), cur("-2"));
    EXPECT_EQ(Round(cur("1.23456"), 6), cur("1.2346"));
    EXPECT_EQ(Round(Variant(cur("0.125")), 2), Variant(cur("0.12")));
    EXPECT_TRUE(Round(Variant(Null)).isNull());
    EXPECT_EQ(vbErrorOf([] { Round(1.5, -1); }), 5);
}

TEST(Numbers, AbsAndSgn)
{
    EXPECT_EQ(Abs(-2.5), 2.5);
    EXPECT_EQ(Abs(cur("-0.01")), cur("0.01"));
    EXPECT_EQ(Abs(Variant(-5)), Variant(5));
    EXPECT_EQ(Abs(Variant(cur("-3"))), Variant(cur("3")));
    EXPECT_EQ(vbErrorOf([] { Abs(Variant(std::int16_t(-32768))); }), 6);
    EXPECT_TRUE(Abs(Variant(Null)).isNull());
    EXPECT_EQ(Sgn(-0.1), -1);
    EXPECT_EQ(Sgn(0.0), 0);
    EXPECT_EQ(Sgn(cur("0.0001")), 1);
    EXPECT_EQ(Sgn(Variant("-3")), -1);
    EXPECT_EQ(vbErrorOf([] { Sgn(Variant(Null)); }), 94);
}

TEST(Numbers, ValReadsTheLeadingNumberWithAPoint)
{
    struct Case { const char *in; double out; };
    const Case cases[] = {
        {"  1 2 3abc", 123}, {"1.5e3", 1500},  {"-1.5", -1.5}, {"1,5", 1},      {"", 0},
        {".5", 0.5},         {"abc", 0},       {"12e", 12},     {" - 5", -5},    {"1 000", 1000},
        {"3 kg", 3},         {"12.34.56", 12.34}, {"\t7\n", 7}, {"1D2", 100},    {"+4", 4},
        {"05", 5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.in)), c.out) << c.in;
    EXPECT_DOUBLE_EQ(Val(Variant(cur("12.5"))), 12.5);
    EXPECT_EQ(vbErrorOf([] { Val(Variant(Null)); }), 94);
}

TEST(Tests, IsNumericFollowsThePolishRules)
{
    struct Case { Variant in; bool out; };
    const Case cases[] = {
        {"1 234,56", true},  {"1234,56", true},  {"-0,5", true}, {"1234.56", true}, {"1 234,56 zł", true},
        {" 7 ", true},       {"abc", false},     {"", false},    {"1,2,3", false},  {"12a", false},
        {Variant(), true},   {Variant(Null), false}, {Date::fromYMD(2023, 1, 1), false},
        {5, true},           {cur("1"), true},   {true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsNumeric(c.in), c.out) << (c.in.isNull() ? "Null" : c.in.toString().toStdString());
}

TEST(Tests, IsDateIsNullIsEmptyNz)
{
    EXPECT_TRUE(IsDate("05-03-2023"));
    EXPECT_TRUE(IsDate(Date::fromYMD(2023, 3, 5)));
    EXPECT_FALSE(IsDate("31-02-2023"));
    EXPECT_FALSE(IsDate("abc"));
    EXPECT_FALSE(IsDate(5));
    EXPECT_FALSE(IsDate(Null));
    EXPECT_TRUE(IsNull(Null));
    EXPECT_FALSE(IsNull(Variant()));
    EXPECT_TRUE(IsEmpty(Variant()));
    EXPECT_FALSE(IsEmpty(""));
    EXPECT_EQ(Nz(Null, 0), Variant(0));
    EXPECT_EQ(Nz(cur("5"), 0), Variant(cur("5")));
    EXPECT_TRUE(Nz(Null).isEmpty());
}

TEST(Strings, PiecesAreOneBasedAndCheckTheirArguments)
{
    EXPECT_EQ(Left(QStringLiteral("Zażółć"), 3), QStringLiteral("Zaż"));
    EXPECT_EQ(Left(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(Right(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 4), QStringLiteral("def"));
    EXPECT_EQ(Mid(QStringLiteral("abc"), 5), QString());
    EXPECT_EQ(Mid(QStringLiteral("abc"), 2, 0), QString());
    EXPECT_EQ(Len(QStringLiteral("Łódź")), 4);
    EXPECT_EQ(vbErrorOf([] { Mid(QStringLiteral("abc"), 0); }), 5);
    EXPECT_EQ(vbErrorOf([] { Mid(QStringLiteral("abc"), 1, -2); }), 5);
    EXPECT_EQ(vbErrorOf([] { Left(QStringLiteral("abc"), -1); }), 5);
    EXPECT_EQ(vbErrorOf([] { Right(QStringLiteral("abc"), -1); }), 5);
}

TEST(Strings, TrimCaseAndPadding)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QStringLiteral("\ta \t")), QStringLiteral("\ta \t")); // VB trims blanks only
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(UCase(QStringLiteral("zażółć gęślą jaźń")), QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"));
    EXPECT_EQ(LCase(QStringLiteral("ŁÓDŹ")), QStringLiteral("łódź"));
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    EXPECT_EQ(String(3, QChar(u'-')), QStringLiteral("---"));
    EXPECT_EQ(String(2, QStringLiteral("xyz")), QStringLiteral("xx"));
    EXPECT_EQ(vbErrorOf([] { Space(-1); }), 5);
    EXPECT_EQ(vbErrorOf([] { String(2, QString()); }), 5);
}

TEST(Strings, InStrInStrRevAndReplace)
{
    const QString s = QStringLiteral("abcabc");
    EXPECT_EQ(InStr(s, QStringLiteral("c")), 3);
    EXPECT_EQ(InStr(4, s, QStringLiteral("c")), 6);
    EXPECT_EQ(InStr(7, s, QStringLiteral("c")), 0);
    EXPECT_EQ(InStr(s, QStringLiteral("x")), 0);
    EXPECT_EQ(InStr(s, QString()), 1);
    EXPECT_EQ(InStr(QString(), QStringLiteral("a")), 0);
    EXPECT_EQ(InStr(QStringLiteral("ABC"), QStringLiteral("b")), 0);
    EXPECT_EQ(InStr(QStringLiteral("ABC"), QStringLiteral("b"), CompareMethod::Text), 2);
    EXPECT_EQ(InStr(QStringLiteral("łódź"), QStringLiteral("ÓDŹ"), CompareMethod::Text), 2);
    EXPECT_EQ(vbErrorOf([&] { InStr(0, s, QStringLiteral("a")); }), 5);

    EXPECT_EQ(InStrRev(s, QStringLiteral("bc")), 5);
    EXPECT_EQ(InStrRev(s, QStringLiteral("bc"), 4), 2);
    EXPECT_EQ(InStrRev(s, QStringLiteral("bc"), 2), 0);
    EXPECT_EQ(InStrRev(s, QStringLiteral("x")), 0);
    EXPECT_EQ(InStrRev(s, QStringLiteral("BC"), -1, CompareMethod::Text), 5);
    EXPECT_EQ(vbErrorOf([&] { InStrRev(s, QStringLiteral("a"), 0); }), 5);

    EXPECT_EQ(Replace(QStringLiteral("1 234 567,89"), QStringLiteral(" "), QString()), QStringLiteral("1234567,89"));
    EXPECT_EQ(Replace(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+"), 3), QStringLiteral("b+c"));
    EXPECT_EQ(Replace(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+"), 1, 1), QStringLiteral("a+b-c"));
    EXPECT_EQ(Replace(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("xAx"));
    EXPECT_EQ(Replace(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("x"), 1, -1, CompareMethod::Text),
              QStringLiteral("xxx"));
    EXPECT_EQ(Replace(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(Strings, ChrAndAscUseTheCentralEuropeanCodePage)
{
    struct Case { int code; char16_t ch; };
    const Case cases[] = {
        {65, u'A'}, {185, u'ą'}, {165, u'Ą'}, {179, u'ł'}, {163, u'Ł'}, {230, u'ć'}, {234, u'ę'}, {241, u'ń'},
        {243, u'ó'}, {156, u'ś'}, {159, u'ź'}, {191, u'ż'}, {175, u'Ż'}, {128, u'€'}, {160, u'\u00a0'}, {13, u'\r'},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Chr(c.code), QString(QChar(c.ch))) << c.code;
        EXPECT_EQ(Asc(QString(QChar(c.ch))), c.code) << c.code;
    }
    EXPECT_EQ(Asc(QStringLiteral("中")), 63);
    EXPECT_EQ(ChrW(0x0142), QStringLiteral("ł"));
    EXPECT_EQ(AscW(QStringLiteral("ł")), 0x0142);
    EXPECT_EQ(vbErrorOf([] { Chr(256); }), 5);
    EXPECT_EQ(vbErrorOf([] { Asc(QString()); }), 5);
}

TEST(Strings, StrWritesAPointAndALeadingBlank)
{
    struct Case { Variant in; const char *out; };
    const Case cases[] = {
        {123, " 123"},         {-123, "-123"},      {-1.5, "-1.5"},    {0.5, " .5"},        {-0.5, "-.5"},
        {1234.5, " 1234.5"},   {cur("1234.5"), " 1234.5"}, {cur("-0.25"), "-.25"}, {0, " 0"}, {1e20, " 1E+20"},
        {"2,5", " 2.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Str(c.in), QString::fromUtf8(c.out)) << c.out;
}
