#include "platform/vb/variant.h"
#include <gtest/gtest.h>

using vb::Currency;

TEST(Currency, FromDoubleRoundsTheTypedDecimalHalfToEven)
{
    EXPECT_EQ(Currency::fromDouble(0.285).raw(), 2850);
    EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 0);   // tie to even
    EXPECT_EQ(Currency::fromDouble(0.00015).raw(), 2);   // tie to even
    EXPECT_EQ(Currency::fromDouble(-1234567.89).raw(), -12345678900);
}
