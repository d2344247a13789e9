#include "common/dictionaries.h"
#include "common/money.h"
#include "common_support.h"

namespace {

vb::Currency C(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

TEST(Money, TruncateToGroszGoesTowardsMinusInfinity)
{
    const std::pair<const char *, const char *> cases[] = {
        {"12.3456", "12.34"}, {"-12.3456", "-12.35"}, {"0.009", "0"},      {"-0.001", "-0.01"},
        {"12.34", "12.34"},   {"-12.34", "-12.34"},   {"0.005", "0"},      {"-0.005", "-0.01"},
        {"0", "0"},           {"99.9999", "99.99"},   {"-99.9999", "-100"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(C(out), common::TruncateToGrosz(C(in))) << in;
}

TEST(Money, RoundToZlotyTakesHalvesUp)
{
    const std::pair<const char *, const char *> cases[] = {
        {"2.5", "3"},  {"2.49", "2"},  {"-2.5", "-2"}, {"-2.51", "-3"}, {"-2.49", "-2"},
        {"0.5", "1"},  {"-0.5", "0"},  {"0", "0"},     {"1234.4999", "1234"}, {"-1234.5", "-1234"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(C(out), common::RoundToZloty(C(in))) << in;
}

TEST(Money, RoundZlotyByMagnitudeTakesHalvesAwayFromZero)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1000.50", "1001"}, {"-1000.50", "-1001"}, {"-0.50", "-1"}, {"0.49", "0"},      {"-0.49", "0"},
        {"0.4999", "0"},     {"-2.51", "-3"},       {"0", "0"},      {"-1234.4999", "-1234"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(C(out), common::RoundZlotyByMagnitude(C(in))) << in;
}

TEST(Money, RoundToMultipleTakesHalvesUp)
{
    struct Case {
        const char *amount, *unit, *result;
    } cases[] = {
        {"1.2345", "0.01", "1.23"}, {"2.5", "1", "3"},          {"-2.5", "1", "-2"},    {"-2.51", "1", "-3"},
        {"1234.56", "10", "1230"},  {"1235", "10", "1240"},     {"-1235", "10", "-1230"}, {"0.005", "0.01", "0.01"},
        {"-0.005", "0.01", "0"},    {"7.125", "0.25", "7.25"},  {"0", "5", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(C(c.result), common::RoundToMultiple(C(c.amount), C(c.unit))) << c.amount << " by " << c.unit;
    EXPECT_THROW(common::RoundToMultiple(C("5"), C("0")), vb::VbError);
}

TEST(Money, DivideRoundUp)
{
    struct Case {
        std::int32_t total, per, count, rest;
    } cases[] = {
        {31, 15, 3, 1}, {30, 15, 2, 0}, {0, 15, 0, 0}, {1, 30, 1, 1}, {100000, 8, 12500, 0}, {100001, 8, 12501, 1},
    };
    for (const Case &c : cases) {
        std::int32_t count = -7, rest = -7;
        common::DivideRoundUp(c.total, c.per, count, rest);
        EXPECT_EQ(c.count, count) << c.total << "/" << c.per;
        EXPECT_EQ(c.rest, rest) << c.total << "/" << c.per;
    }
    std::int32_t count = 0, rest = 0;
    try {
        common::DivideRoundUp(10, 0, count, rest);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(vb::err::DivisionByZero, e.Number());
    }
}

TEST(Money, NullToZero)
{
    EXPECT_EQ(vb::Currency(), common::NullToZero(vb::Variant(vb::Null)));
    EXPECT_EQ(vb::Currency(), common::NullToZero(vb::Variant()));
    EXPECT_EQ(C("12.5"), common::NullToZero(vb::Variant(QStringLiteral("12,50"))));
    EXPECT_EQ(C("-3"), common::NullToZero(vb::Variant(-3)));
    EXPECT_THROW(common::NullToZero(vb::Variant(QStringLiteral("abc"))), vb::VbError);
}

TEST(SmallHelpers, RemoveDashes)
{
    EXPECT_EQ(QStringLiteral("1234567890"), common::RemoveDashes(QStringLiteral("  123-456-78-90 ")));
    EXPECT_EQ(QStringLiteral("abc"), common::RemoveDashes(QStringLiteral(" abc ")));
    EXPECT_EQ(QString(), common::RemoveDashes(QStringLiteral("--")));
}

TEST(SmallHelpers, RemoveArrayItem)
{
    std::vector<std::int32_t> ids{11, 12, 13, 14};
    common::RemoveArrayItem(ids, 1);
    EXPECT_EQ((std::vector<std::int32_t>{11, 13, 14}), ids);
    ids = {11, 12, 13, 14};
    common::RemoveArrayItem(ids, 3);
    EXPECT_EQ((std::vector<std::int32_t>{11, 12, 13}), ids);
    try {
        common::RemoveArrayItem(ids, 3);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(vb::err::SubscriptOutOfRange, e.Number());
    }
    EXPECT_EQ(3u, ids.size());
}

TEST(SmallHelpers, ZeroTexts)
{
    EXPECT_EQ(QStringLiteral("0,00 zł"), common::ZeroCurrencyText());
    EXPECT_EQ(QStringLiteral("0,00"), common::ZeroKwotaText());
    EXPECT_EQ(QStringLiteral("0"), common::ZeroText());
}

} // namespace
