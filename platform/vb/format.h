#pragma once
// VB's Format under the programs' fixed Polish regional rules (decimal comma, blank between
// groups of three digits, dd-mm-yyyy, "zł").
//
// Number patterns: 0 (digit), # (digit if any), . (decimal separator, shown even with no
// decimals after it), , (digit grouping), % (times 100), literals, "quoted text", \x; up to
// three sections positive;negative;zero. A blank between two digit placeholders of the whole
// part groups digits as the Polish system does: "### ### ##0.00" of 1234567.891 gives
// "1 234 567,89" and of 0.5 gives "0,50". Rounding is half away from zero on the decimal
// digits (Currency exactly; a Double through its 15 significant digits). A negative number
// that rounds to zero shows without its minus sign.
//
// Named formats (any case): "General Number", "Currency" ("1 234,57 zł", "-1 234,57 zł"),
// "Fixed" ("1234,57"), "Standard" ("1 234,57"), "Percent" ("12,35%"), "General Date",
// "Short Date" (dd-mm-yyyy), "Long Date" ("5 marca 2023"), "Long Time", "Short Time".
//
// Date patterns: d dd ddd dddd, m mm mmm mmmm (Polish month names; m after h is the minute),
// yy yyyy, q, h hh, n nn, s ss, / (date separator), : (time separator), other characters as
// literals. Text patterns: @ (a character or a blank), & (a character or nothing), < >.
//
// A text value formats as the number or date it reads as; a text that is neither comes back
// unchanged. Null and Empty give "". An empty pattern gives CStr of the value.
#include "platform/vb/variant.h"
#include <QString>

namespace vb {

QString Format(const Variant &value, const QString &pattern = QString());

} // namespace vb
