#pragma once
// The VAT amount of one amount at one rate given as text, for the register entry windows and
// their saves and for the settlement of non-invoice sales. It prints nothing.
#include "platform/vb/currency.h"
#include <QString>
#include <optional>

namespace common {

// `stawka` is trimmed in place; "0", "zw" and "no" (exactly) give 0. Otherwise the rate is read
// by the regional number rules (a text that is no number raises 13) and, by `sposob`: missing or
// "znetto": VAT = kwota x rate / 100; "zbrutto": VAT = kwota x rate / (100 + rate); any other
// basis shows "Błąd" and gives 0. The product is a Currency product, the quotient is taken to
// four decimals (halves to even, as a Currency conversion does) and then rounded to the grosz
// with halves away from zero: 0.025 gives 0.03, -0.025 gives -0.03 (a correction's VAT mirrors the
// sale's). Every step is exact: no amount passes through floating point.
vb::Currency ObliczVat(QString &stawka, vb::Currency kwota, const std::optional<QString> &sposob = std::nullopt);

} // namespace common
