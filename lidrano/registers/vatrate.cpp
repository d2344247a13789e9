#include "lidrano/registers/vatrate.h"
#include "common/money.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

std::optional<vb::Currency> RateValue(const QString &rate)
{
    vb::Currency value;
    if (!vb::Currency::parse(vb::Trim(rate), value))
        return std::nullopt;
    return value;
}

vb::Currency PercentOf(vb::Currency amount, vb::Currency rate)
{
    return vb::RoundHalfAwayFromZero(common::MulDiv(amount, rate.raw(), 100 * vb::Currency::Scale), 2);
}

vb::Currency FractionOf(vb::Currency amount, int num, int den)
{
    return vb::RoundHalfAwayFromZero(common::MulDiv(amount, num, den), 2);
}

} // namespace lidrano
