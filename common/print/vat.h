#pragma once
// The VAT amount of one amount at one rate, for the register entry forms and the settlement of
// non-invoice sales. It prints nothing.
#include "platform/vb/currency.h"
#include <QString>
#include <optional>

namespace common::print {

// `stawka` is trimmed in place; "0", "zw" and "no" (exactly) give 0. Otherwise the rate is
// read by the regional number rules (a text that is no number raises 13) and, by `sposob`:
// missing or "znetto": VAT = kwota x rate / 100; "zbrutto": VAT = kwota x rate / (100 + rate);
// any other basis shows "Błąd" and gives 0. The quotient is taken to four decimals, then
// rounded to the grosz with halves away from zero, so the VAT of a correction mirrors the VAT
// of the sale (-0.025 gives -0.03 as 0.025 gives 0.03).
vb::Currency ObliczVat(QString &stawka, vb::Currency kwota, const std::optional<QString> &sposob = std::nullopt);

} // namespace common::print
