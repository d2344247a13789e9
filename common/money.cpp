#include "common/money.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace common {

vb::Currency TruncateToGrosz(vb::Currency amount) { return vb::CutToGrosz(amount); }

vb::Currency RoundToZloty(vb::Currency amount) { return vb::RoundToWholeZloty(amount); }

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

vb::Currency NullToZero(const vb::Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return vb::Currency();
    return vb::CCur(value);
}

} // namespace common
