#include "common/money.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <limits>

namespace common {

vb::Currency TruncateToGrosz(vb::Currency amount) { return vb::CutToGrosz(amount); }

vb::Currency RoundToZloty(vb::Currency amount) { return vb::RoundToWholeZloty(amount); }

vb::Currency RoundZlotyByMagnitude(vb::Currency amount) { return vb::RoundHalfAwayFromZero(amount, 0); }

vb::Currency RoundToMultiple(vb::Currency amount, vb::Currency unit)
{
    const vb::Currency q = vb::Currency::fromDouble(amount / unit);
    return vb::Int(q + vb::Currency::fromRaw(vb::Currency::Scale / 2)) * unit;
}

void DivideRoundUp(std::int32_t total, std::int32_t per, std::int32_t &count, std::int32_t &rest)
{
    if (per == 0)
        vb::raise(vb::err::DivisionByZero);
    count = total / per;
    rest = total % per;
    if (rest != 0)
        ++count;
}

vb::Currency MulDiv(vb::Currency amount, std::int64_t num, std::int64_t den)
{
    __int128 n = static_cast<__int128>(amount.raw()) * num;
    __int128 d = den;
    if (d == 0)
        vb::raise(n == 0 ? vb::err::Overflow : vb::err::DivisionByZero);
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        r += d;
        --q;   // the floor
    }
    // Up from the floor when the rest is above a half, or exactly a half and the floor is odd.
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        vb::raise(vb::err::Overflow);
    return vb::Currency::fromRaw(static_cast<std::int64_t>(q));
}

vb::Currency NullToZero(const vb::Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return vb::Currency();
    return vb::CCur(value);
}

} // namespace common
