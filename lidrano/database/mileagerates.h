#pragma once
// The highest rates per kilometre for a private car used on business, as the minister's
// regulation has set them over the years, each with the day it took effect. A new company starts
// with the rates in force on the day it is created; the rates a company holds afterwards are its
// own (the user's), and no later entry here changes them.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <span>

namespace lidrano {

struct MileageRates {
    int year, month, day;      // in force from this day
    vb::Currency upTo900;      // engine capacity up to and including 900 cm3
    vb::Currency above900;
    vb::Date From() const { return vb::Date::fromYMD(year, month, day); }
};

// Every entry, oldest first.
std::span<const MileageRates> MileageRateHistory();
// The entry in force on a day (the oldest one for a day before it).
const MileageRates &MileageRatesOn(vb::Date day);

} // namespace lidrano
