#pragma once
// The question for a report period: a whole year, one month of a year or a range of days,
// asked in the date-range dialog ("Zakres dat").
#include "common/uihooks.h"
#include "platform/vb/date.h"
#include <cstdint>

namespace common {

// Offers "Rok:" when year is not 0, "Miesiąc:" when month is not 0, "Dzień od - do:" when
// dateFrom is given; the last offered option starts selected. After OK writes back and returns
// 1 (year), 2 (year and month) or 3 (dateFrom and dateTo); after Anuluj returns 0 and writes
// nothing. A day range whose boxes do not both hold dates is not taken: 0, nothing written.
std::uint8_t AskDateRange(DateRangeDialog &dialog, std::int16_t &year, std::int16_t &month,
                          vb::Date *dateFrom = nullptr, vb::Date *dateTo = nullptr);
// The same on a dialog made by the bound factory (uihooks.h); 0 when none is bound.
std::uint8_t AskDateRange(std::int16_t &year, std::int16_t &month, vb::Date *dateFrom = nullptr,
                          vb::Date *dateTo = nullptr);

} // namespace common
