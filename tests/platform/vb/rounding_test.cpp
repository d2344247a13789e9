// The named roundings: one table each, for Currency (exact) and for Double.
#include "platform/vb/rounding.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>

using namespace vb;

namespace {
struct RoundingCase { const char *in; const char *out; };

template <class CurF, class DblF>
void checkRoundings(const std::initializer_list<RoundingCase> &cases, CurF curF, DblF dblF)
{
    for (const RoundingCase &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(curF(cur(c.in)), cur(c.out));
        EXPECT_DOUBLE_EQ(dblF(QString::fromLatin1(c.in).toDouble()), QString::fromLatin1(c.out).toDouble());
    }
}
} // namespace

TEST(Rounding, HalfAwayFromZeroToTheGrosz)
{
    checkRoundings({{"2.345", "2.35"}, {"-2.345", "-2.35"}, {"2.344", "2.34"}, {"-2.344", "-2.34"}, {"0.005", "0.01"},
           {"-0.005", "-0.01"}, {"1.0049", "1"}, {"12.3456", "12.35"}, {"1.005", "1.01"}, {"2.675", "2.68"},
           {"-1.005", "-1.01"}, {"0.125", "0.13"}, {"999.995", "1000"}, {"0", "0"}, {"7", "7"}},
          [](Currency c) { return RoundHalfAwayFromZero(c, 2); }, [](double d) { return RoundHalfAwayFromZero(d, 2); });
    EXPECT_EQ(RoundHalfAwayFromZero(cur("2.5"), 0), cur("3"));
    EXPECT_EQ(RoundHalfAwayFromZero(cur("-2.5"), 0), cur("-3"));
    EXPECT_EQ(RoundHalfAwayFromZero(cur("1.23456"), 4), cur("1.2346"));
}

TEST(Rounding, HalfUpToTheGrosz)
{
    checkRoundings({{"0.005", "0.01"}, {"-0.005", "0"}, {"-0.0051", "-0.01"}, {"2.345", "2.35"}, {"-2.345", "-2.34"},
           {"2.3449", "2.34"}, {"-2.3451", "-2.35"}, {"1.005", "1.01"}, {"0.004", "0"}, {"-0.004", "0"},
           {"10", "10"}},
          [](Currency c) { return RoundHalfUp(c, 2); }, [](double d) { return RoundHalfUp(d, 2); });
    EXPECT_EQ(RoundHalfUp(cur("-2.5"), 0), cur("-2"));
}

TEST(Rounding, CutToGroszGoesDownwards)
{
    checkRoundings({{"12.349", "12.34"}, {"-12.341", "-12.35"}, {"0.009", "0"}, {"-0.001", "-0.01"}, {"10.019", "10.01"},
           {"-10.011", "-10.02"}, {"12.3456", "12.34"}, {"-12.3456", "-12.35"}, {"5", "5"}, {"-5", "-5"},
           {"1234.567", "1234.56"}, {"0.29", "0.29"}},
          [](Currency c) { return CutToGrosz(c); }, [](double d) { return CutToGrosz(d); });
}

TEST(Rounding, ToWholeZlotyHalfUp)
{
    checkRoundings({{"2.5", "3"}, {"2.49", "2"}, {"-2.5", "-2"}, {"-2.51", "-3"}, {"1234.50", "1235"}, {"1234.49", "1234"},
           {"-0.50", "0"}, {"-0.51", "-1"}, {"-1.50", "-1"}, {"-1.51", "-2"}, {"10.50", "11"}, {"-10.50", "-10"},
           {"0", "0"}},
          [](Currency c) { return RoundToWholeZloty(c); }, [](double d) { return RoundToWholeZloty(d); });
}

TEST(Rounding, LargeAmountsStayExactAndOverflowRaises)
{
    EXPECT_EQ(RoundToWholeZloty(cur("922337203685476.5")), cur("922337203685477"));
    EXPECT_EQ(vbErrorOf([] { RoundToWholeZloty(cur("922337203685477.5")); }), 6);
    EXPECT_EQ(CutToGrosz(cur("-922337203685477.5")), cur("-922337203685477.5"));
    EXPECT_EQ(vbErrorOf([] { RoundHalfUp(1.5, -1); }), 5);
}
