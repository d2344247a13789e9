#pragma once
// Amounts and fields as the print-outs, the entry windows and the JPK files write them.
#include "platform/vb/currency.h"
#include <QString>

namespace common::print {

// "### ### ##0.00", trimmed, halves away from zero: 1234.5 -> "1 234,50", 0 -> "0,00",
// -7 -> "-7,00"; more than nine whole digits all stand before the first group.
QString FormatKwota(vb::Currency amount);

// As FormatKwota, but "" for an amount of exactly 0 unless the setting DrukZer (section
// "Load", default 1) is 1. While a print-out runs the setting is read once for it; otherwise
// at every call. A DrukZer that is no number raises 13.
QString FormatKwotaDruk(vb::Currency amount);

// The amount rounded to the grosz as FormatKwota rounds it (written back to the caller), as a
// plain JPK number: no group separators, a point, no forced decimals: 1234.5 -> "1234.5",
// 1000 -> "1000", -12.345 -> "-12.35" (and the caller's amount becomes -12.35).
QString FormatKwotaJPK(vb::Currency &amount);

// The format codes of PrintText: 0 the regional currency format, 1 the text read as a date
// (dd-mm-yyyy), 2 the "Standard" number format trimmed, 3 "### ### ### ###" (whole number,
// groups of three, not trimmed), 10 the text unchanged, any other code "".
QString FormatPole(const QString &text, int code);

} // namespace common::print
