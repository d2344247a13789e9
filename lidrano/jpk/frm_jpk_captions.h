#pragma once
// The captions of the JPK window's field boxes: the field's number and its wording on the
// declaration form.

namespace lidrano::jpk {

// P_10 to P_69 (61 is the kind of the future liability); "" for any other number.
const char *FieldCaption(int n);

} // namespace lidrano::jpk
