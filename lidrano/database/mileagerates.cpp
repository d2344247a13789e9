#include "lidrano/database/mileagerates.h"
#include <iterator>

namespace lidrano {

namespace {

const MileageRates kHistory[] = {
    {2007, 11, 14, vb::Currency::fromRaw(5214), vb::Currency::fromRaw(8358)},
    {2023, 1, 17, vb::Currency::fromRaw(8900), vb::Currency::fromRaw(11500)},
};

} // namespace

std::span<const MileageRates> MileageRateHistory() { return kHistory; }

const MileageRates &MileageRatesOn(vb::Date day)
{
    const MileageRates *found = &kHistory[0];
    for (const MileageRates &r : kHistory)
        if (!(day.dateOnly() < r.From()))
            found = &r;
    return *found;
}

} // namespace lidrano
