#pragma once
// The taxes of an amount that the register entry windows work out while the user types, other
// than the VAT of a rate (common/vat.h): the number a rate text stands for, and a percentage or
// a share of an amount (excise, the civil-law tax, the reverse-charge VAT, half the VAT). Every
// result is exact: amounts never pass through floating point.
#include "platform/vb/currency.h"
#include <QString>
#include <optional>

namespace lidrano {

// The number a rate text stands for ("23", "7,5", " 8 "); nothing for a text that is no number.
std::optional<vb::Currency> RateValue(const QString &rate);

// rate per cent of the amount, taken to four decimals and rounded to the grosz with halves away
// from zero (as the amount boxes show it): excise tax, civil-law tax, reverse-charge VAT.
vb::Currency PercentOf(vb::Currency amount, vb::Currency rate);

// The amount times a fraction num/den, taken to four decimals and rounded to the grosz with
// halves away from zero: half the VAT, 75 % of a cost.
vb::Currency FractionOf(vb::Currency amount, int num, int den);

} // namespace lidrano
