#pragma once
// The named roundings of the bookkeeping: each name means exactly one rule.
// Currency versions are exact (integer arithmetic on ten-thousandths). Double versions
// round the value's decimal digits (its first 15 significant digits, as VB shows a Double),
// so that 1.005 rounds as the 1.005 the user typed and not as its binary neighbour.
#include "platform/vb/currency.h"

namespace vb {

// Halves away from zero: 2.345 → 2.35, -2.345 → -2.35 (the rounding of Format's patterns).
Currency RoundHalfAwayFromZero(Currency amount, int decimals = 2);
double RoundHalfAwayFromZero(double value, int decimals = 2);

// Halves up, towards plus infinity, i.e. Int(x × 10^n + 0.5) / 10^n:
// 0.005 → 0.01, -0.005 → 0.00, -0.006 → -0.01.
Currency RoundHalfUp(Currency amount, int decimals = 2);
double RoundHalfUp(double value, int decimals = 2);

// Cut down to whole grosze, towards minus infinity, i.e. Int(x × 100) / 100:
// 12.349 → 12.34, -12.341 → -12.35.
Currency CutToGrosz(Currency amount);
double CutToGrosz(double value);

// To whole złoty with halves up, i.e. Int(x + 0.5): 2.5 → 3, -2.5 → -2, -2.51 → -3.
Currency RoundToWholeZloty(Currency amount);
double RoundToWholeZloty(double value);

} // namespace vb
