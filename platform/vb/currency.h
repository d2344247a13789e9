#pragma once
// Currency: VB's 64-bit fixed point with four decimal places. Kept as an integer count of
// ten-thousandths so that no amount ever passes through floating point in our arithmetic.
#include <QString>
#include <compare>
#include <cstdint>

namespace vb {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static Currency fromUnits(std::int64_t units);               // whole złoty; overflow raises 6
    static Currency fromDouble(double value);                    // CCur: half to even at the 4th decimal; overflow raises 6
    // Exact decimal text with '.' or ',' as the separator, optional sign, up to any number of
    // decimals (rounded half to even at the 4th). Returns false on anything else and when the
    // amount is outside the range of Currency.
    static bool parse(const QString &text, Currency &out);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    std::int64_t wholeUnits() const { return raw_ / Scale; }     // truncated toward zero

    // Plain digits with '.' and no trailing zeros ("1234.5", "-0.01", "0"); for SQL text and logs.
    QString toPlainString() const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(std::int64_t n) const;
    Currency operator*(Currency o) const;                        // VB Currency*Currency: half to even
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    double operator/(Currency o) const;                          // a Double, as in VB; /0 raises 11 (0/0 raises 6)

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    std::int64_t raw_ = 0;
};

} // namespace vb
