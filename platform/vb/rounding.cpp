/*
 * Rounds an amount to a number of decimals under one of several rules, by two separate routes. A
 * Currency stays an integer count of ten-thousandths from start to end, while a double is turned
 * into decimal digits, rounded there and turned back. The public functions only pick the rule and
 * the decimals.
 */
#include "platform/vb/rounding.h"
#include "platform/vb/decimal.h"
#include "platform/vb/error.h"
#include <cmath>

namespace vb {

namespace {

using detail::RoundMode;

Currency roundCurrency(Currency amount, int decimals, RoundMode mode)
{
    if (decimals < 0)
        raise(err::InvalidProcedureCall);
    if (decimals >= 4)
        return amount;
    // One step of the last kept decimal, in ten-thousandths: 2 decimals give 100, 0 decimals give
    // 10000.
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    return Currency::fromRaw(detail::roundToMultiple(amount.raw(), unit, mode));
}

double roundDouble(double value, int decimals, RoundMode mode)
{
    if (decimals < 0)
        raise(err::InvalidProcedureCall);
    // Infinity and NaN have no digits to round, so they are stopped before the conversion.
    if (!std::isfinite(value))
        raise(err::Overflow);
    detail::Decimal d = detail::Decimal::fromDouble(value);
    d.round(decimals, mode);
    return d.toDouble();
}

} // namespace

Currency RoundHalfAwayFromZero(Currency amount, int decimals) { return roundCurrency(amount, decimals, RoundMode::HalfAwayFromZero); }
double RoundHalfAwayFromZero(double value, int decimals) { return roundDouble(value, decimals, RoundMode::HalfAwayFromZero); }
Currency RoundHalfUp(Currency amount, int decimals) { return roundCurrency(amount, decimals, RoundMode::HalfUp); }
double RoundHalfUp(double value, int decimals) { return roundDouble(value, decimals, RoundMode::HalfUp); }
Currency CutToGrosz(Currency amount) { return roundCurrency(amount, 2, RoundMode::Floor); }
double CutToGrosz(double value) { return roundDouble(value, 2, RoundMode::Floor); }
Currency RoundToWholeZloty(Currency amount) { return roundCurrency(amount, 0, RoundMode::HalfUp); }
double RoundToWholeZloty(double value) { return roundDouble(value, 0, RoundMode::HalfUp); }

} // namespace vb
