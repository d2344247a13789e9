#pragma once
// vostira's own field helpers beside the shared checks of common/fieldcheck.h (amount, postal
// code, all tagged fields), which it uses as they are.
#include "platform/vb/currency.h"
#include <QString>

namespace forms {
class ComboBox;
}

namespace vostira {

// The amount of a typed text: the caller's text is trimmed and loses every blank; an empty
// text is 0. A text that is no amount raises the conversion error (13) to the caller, which
// checked the text before or handles the error.
vb::Currency ParseAmount(QString &text);

// Adds the years 1995 .. 2023 (and on to the current year when it is later) and shows the
// current year. What the box held stays.
void FillYearCombo(forms::ComboBox &combo);

} // namespace vostira
