#pragma once
// vostira's own field helpers beside the shared checks of common/fieldcheck.h (amount, postal
// code, all tagged fields) and the amount reading of common/formhelpers.h, which it uses as they are.
#include "platform/vb/currency.h"
#include <QString>

namespace forms {
class ComboBox;
}

namespace vostira {

// Adds the years 1995 .. 2023 (and on to the current year when it is later) and shows the
// current year. What the box held stays.
void FillYearCombo(forms::ComboBox &combo);

} // namespace vostira
