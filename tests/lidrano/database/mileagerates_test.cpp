// The rates per km a company is created with: those in force on its day of creation.
#include "lidrano/database/mileagerates.h"
#include <gtest/gtest.h>

namespace {

TEST(MileageRates, InForceOnTheDay)
{
    struct Case {
        int y, m, d;
        std::int64_t upTo900, above900;
        int fromYear, fromMonth, fromDay;
    } const cases[] = {
        {2005, 6, 1, 5214, 8358, 2007, 11, 14},   // before the oldest entry: the oldest
        {2007, 11, 14, 5214, 8358, 2007, 11, 14},
        {2023, 1, 16, 5214, 8358, 2007, 11, 14},  // the day before the change
        {2023, 1, 17, 8900, 11500, 2023, 1, 17},  // the day it takes effect
        {2026, 12, 17, 8900, 11500, 2023, 1, 17},
    };
    for (const Case &c : cases) {
        const lidrano::MileageRates &r = lidrano::MileageRatesOn(vb::Date::fromYMD(c.y, c.m, c.d));
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(r.upTo900, vb::Currency::fromRaw(c.upTo900));
        EXPECT_EQ(r.above900, vb::Currency::fromRaw(c.above900));
        EXPECT_EQ(r.From(), vb::Date::fromYMD(c.fromYear, c.fromMonth, c.fromDay));
    }
}

} // namespace
