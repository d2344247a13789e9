#pragma once
// Money arithmetic shared by windows, declarations, files and print-outs. Each name means one
// rule; all of them are exact on Currency (no floating point but where a rule says so).
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"
#include <cstdint>

namespace common {

// Cut down to whole grosze, towards minus infinity: 12.3456 -> 12.34, -12.3456 -> -12.35.
vb::Currency TruncateToGrosz(vb::Currency amount);

// To whole złoty with halves up: 2.5 -> 3, 2.49 -> 2, -2.5 -> -2, -2.51 -> -3.
vb::Currency RoundToZloty(vb::Currency amount);

// To whole złoty as the Tax Ordinance rounds (art. 63), by the magnitude: a half and more away
// from zero, less towards it, below zero alike. 1000.50 -> 1001, -1000.50 -> -1001,
// -0.49 -> 0. The whole-złoty fields of the VAT declarations and the JPK files.
vb::Currency RoundZlotyByMagnitude(vb::Currency amount);

// To a multiple of the unit with halves up: Int(amount / unit + 0.5) × unit, the quotient
// taken to four decimals. 1.2345 by 0.01 -> 1.23; 1234.56 by 10 -> 1230. A unit of 0 raises 11 (6 for 0 by 0, as VB).
vb::Currency RoundToMultiple(vb::Currency amount, vb::Currency unit);

// The number of groups of `per` that `total` needs, and the remainder (the sign of total):
// 31 rows at 15 a page -> count 3, rest 1. A `per` of 0 raises 11.
void DivideRoundUp(std::int32_t total, std::int32_t per, std::int32_t &count, std::int32_t &rest);

// amount × num / den taken to four decimals with halves to even, as taking a quotient to
// Currency does, but exactly (no floating point). A den of 0 raises 11 (6 for 0 by 0, as VB); a
// result out of Currency's range raises 6.
vb::Currency MulDiv(vb::Currency amount, std::int64_t num, std::int64_t den);

// 0 for Null and Empty, else the value as Currency (the text "12,50" gives 12.5; a text that is
// no number raises 13).
vb::Currency NullToZero(const vb::Variant &value);

} // namespace common
