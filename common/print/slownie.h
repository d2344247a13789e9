#pragma once
// Measures the cash and transfer forms share: the height of one line in the current font, and
// a text (the amount in words) broken at blanks into a field of a given width.
#include "common/print/printout.h"
#include <QString>
#include <cstdint>

namespace common::print {

// The height of "Wy" in the target's current font, 35 twips less on the preview, as a whole
// twip; 0 without a target.
std::int32_t GetLineHeight(const Printout &p);

// The text in a field `width` twips wide from (x, y), at most five lines broken at blanks (the
// blank itself dropped); y moves one "Wy" height down after each line. Text left after five
// lines: "Druk słownie - Za mało wierszy!" and the rest is left out. A field too narrow for a
// word raises 5. Nothing for an empty text or without a target.
void PrintTextInWidth(Printout &p, const QString &text, std::int32_t x, std::int32_t &y, std::int32_t width);

} // namespace common::print
