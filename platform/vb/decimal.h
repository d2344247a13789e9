#pragma once
// A number as its decimal digits, for rounding and formatting without binary noise.
// Currency and whole numbers convert exactly; a Double converts through its first 15
// significant digits, which is the precision VB shows and rounds a Double at.
#include "platform/vb/currency.h"
#include <QByteArray>
#include <cstdint>

namespace vb::detail {

enum class RoundMode {
    HalfEven,          // VB's CInt, CLng, CCur, Round
    HalfAwayFromZero,  // VB's Format
    HalfUp,            // towards plus infinity: Int(x + 0.5)
    Floor,             // Int
    Truncate,          // Fix
};

struct Decimal {
    bool negative = false;
    QByteArray whole;  // ASCII digits without leading zeros; empty for a zero whole part
    QByteArray frac;   // ASCII digits without trailing zeros

    static Decimal fromInteger(std::int64_t v);
    static Decimal fromCurrency(Currency c);
    static Decimal fromDouble(double d, int significant = 15);   // d must be finite

    bool isZero() const { return whole.isEmpty() && frac.isEmpty(); }
    void round(int decimals, RoundMode mode);                    // decimals >= 0
    void shift(int places);                                      // multiply by 10^places
    double toDouble() const;
    bool toCurrency(Currency &out) const;                        // false when out of range
};

// raw rounded to a multiple of unit (unit > 0) by the given mode; overflow raises 6.
std::int64_t roundToMultiple(std::int64_t raw, std::int64_t unit, RoundMode mode);

} // namespace vb::detail
