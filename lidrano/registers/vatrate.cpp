#include "lidrano/registers/vatrate.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

// num / den in ten-thousandths, halves to even (what taking a quotient to Currency does).
vb::Currency quotient(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        r += den;
        --q;   // floor
    }
    // q is the floor; step up when the rest is above a half, or exactly a half and q is odd.
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        ++q;
    return vb::Currency::fromRaw(static_cast<std::int64_t>(q));
}

constexpr __int128 Scale = vb::Currency::Scale;

} // namespace

std::optional<vb::Currency> RateValue(const QString &rate)
{
    vb::Currency value;
    if (!vb::Currency::parse(vb::Trim(rate), value))
        return std::nullopt;
    return value;
}

vb::Currency VatOfRate(const QString &rate, vb::Currency amount, VatFrom from)
{
    const QString r = vb::Trim(rate);
    if (r == QLatin1String("0") || r == QLatin1String("zw") || r == QLatin1String("no"))
        return {};
    const std::optional<vb::Currency> value = RateValue(r);
    if (!value)
        return {};
    const __int128 product = static_cast<__int128>(amount.raw()) * value->raw();
    // amount × rate / 100 in ten-thousandths: raw × rateRaw / (100 × Scale);
    // amount × rate / (100 + rate): raw × rateRaw / (100 × Scale + rateRaw).
    const __int128 den = from == VatFrom::Net ? 100 * Scale : 100 * Scale + value->raw();
    if (den == 0)
        return {};
    return vb::RoundHalfUp(quotient(product, den), 2);
}

vb::Currency PercentOf(vb::Currency amount, vb::Currency rate)
{
    const __int128 product = static_cast<__int128>(amount.raw()) * rate.raw();
    return vb::RoundHalfAwayFromZero(quotient(product, 100 * Scale), 2);
}

vb::Currency FractionOf(vb::Currency amount, int num, int den)
{
    return vb::RoundHalfAwayFromZero(quotient(static_cast<__int128>(amount.raw()) * num, den), 2);
}

} // namespace lidrano
