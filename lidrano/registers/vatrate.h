#pragma once
// The taxes of an amount that the register entry windows work out while the user types: the
// VAT of an amount at a rate given as text (the rate lists hold texts such as "23", "zw"), and
// a percentage of a base (excise, the civil-law tax, the reverse-charge VAT). Every result is
// exact: amounts never pass through floating point.
#include "platform/vb/currency.h"
#include <QString>
#include <optional>

namespace lidrano {

enum class VatFrom { Net, Gross };

// The number a rate text stands for ("23", "7,5", " 8 "); nothing for a text that is no number.
std::optional<vb::Currency> RateValue(const QString &rate);

// The VAT of an amount at a rate (ObliczVat). The texts "0", "zw" and "no" (blanks around them
// ignored) and a text that is no number give 0. From net the VAT is amount × rate / 100, from
// gross amount × rate / (100 + rate); the quotient is taken to four decimals (halves to even,
// as a Currency conversion does) and then rounded to the grosz with halves up:
// 0.005 gives 0.01, -0.005 gives 0.00.
vb::Currency VatOfRate(const QString &rate, vb::Currency amount, VatFrom from = VatFrom::Net);

// rate per cent of the amount, taken to four decimals and rounded to the grosz with halves away
// from zero (as the amount boxes show it): excise tax, civil-law tax, reverse-charge VAT.
vb::Currency PercentOf(vb::Currency amount, vb::Currency rate);

// The amount times a fraction num/den, taken to four decimals and rounded to the grosz with
// halves away from zero: half the VAT, 75 % of a cost.
vb::Currency FractionOf(vb::Currency amount, int num, int den);

} // namespace lidrano
