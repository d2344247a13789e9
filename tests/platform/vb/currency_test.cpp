#include "platform/vb/variant.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>
#include <limits>

using vb::Currency;

TEST(Currency, FromDoubleRoundsTheTypedDecimalHalfToEven)
{
    EXPECT_EQ(Currency::fromDouble(0.285).raw(), 2850);
    EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 0);   // tie to even
    EXPECT_EQ(Currency::fromDouble(0.00015).raw(), 2);   // tie to even
    EXPECT_EQ(Currency::fromDouble(-1234567.89).raw(), -12345678900);
}

TEST(Currency, SumsAndProductsStayExact)
{
    Currency sum;
    const Currency grosz = Currency::fromDouble(0.01);
    for (int i = 0; i < 100000; ++i)
        sum += grosz;
    EXPECT_EQ(sum, Currency::fromUnits(1000));

    const Currency amount = Currency::fromDouble(1234567.89);
    EXPECT_EQ((amount * 1000).raw(), 12345678900000LL);
    EXPECT_EQ((amount * Currency::fromUnits(1000)).raw(), 12345678900000LL);
    EXPECT_EQ(amount * 1000 - amount * 999, amount);
}

TEST(Currency, CurrencyTimesCurrencyRoundsHalfToEvenAtTheFourthDecimal)
{
    EXPECT_EQ(cur("0.0001") * cur("0.5"), cur("0"));       // 0.00005 → 0
    EXPECT_EQ(cur("0.0003") * cur("0.5"), cur("0.0002"));  // 0.00015 → 0.0002
    EXPECT_EQ(cur("-0.0003") * cur("0.5"), cur("-0.0002"));
    EXPECT_EQ(cur("123.45") * cur("0.23"), cur("28.3935"));
}

TEST(Currency, OverflowAndDivisionRaise)
{
    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(vbErrorOf([&] { (void)(max + cur("0.0001")); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(min - cur("0.0001")); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(cur("1") - min); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(-min); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(max * 2); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)Currency::fromDouble(1e15); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)Currency::fromUnits(1000000000000000LL); }), 6);
    EXPECT_EQ(vbErrorOf([&] { (void)(cur("1") / Currency()); }), 11);
    EXPECT_EQ(vbErrorOf([&] { (void)(Currency() / Currency()); }), 6);
    EXPECT_DOUBLE_EQ(cur("1") / cur("4"), 0.25);
}

TEST(Currency, ParseAndPlainText)
{
    struct Case { const char *text; bool ok; std::int64_t raw; };
    const Case cases[] = {
        {"1234.5678", true, 12345678}, {"1234,5", true, 12345000}, {"-0.01", true, -100},
        {"+7", true, 70000},           {".5", true, 5000},         {"0.00005", true, 0},
        {"0.00015", true, 2},          {"0.000151", true, 2},      {"1.5e-05", true, 0},
        {"2.5e3", true, 25000000},     {"922337203685477", true, 9223372036854770000LL},
        {"", false, 0},                {"abc", false, 0},          {"1.2.3", false, 0},
        {"922337203685477.5807", true, std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477.5808", true, std::numeric_limits<std::int64_t>::min()},
        {"922337203685477.5808", false, 0}, {"-922337203685477.58086", false, 0},
        {"12a", false, 0},             {"1e99", false, 0},         {"99999999999999999999", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Currency out;
        EXPECT_EQ(Currency::parse(QString::fromUtf8(c.text), out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out.raw(), c.raw);
        }
    }
    EXPECT_EQ(cur("1234.5").toPlainString(), QStringLiteral("1234.5"));
    EXPECT_EQ(cur("-0.01").toPlainString(), QStringLiteral("-0.01"));
    EXPECT_EQ(Currency().toPlainString(), QStringLiteral("0"));
    EXPECT_EQ(Currency::fromRaw(std::numeric_limits<std::int64_t>::min()).toPlainString(),
              QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(cur("-12.3456").wholeUnits(), -12);
}
