#pragma once
// The print-out of a transfer issued by the automation server: four copies of the blank on
// one landscape page, through vostira's print entry.
#include "vostira/server/formularzprzelewu.h"

namespace vostira {

// Registers the body with the print entry (once per process).
void RegisterPrzelewSerweraBody();

// Prints the transfer on the printer, or on the preview when `destination` is 1; raises when
// the print-out did not run to its end.
void DrukujPrzelewSerwera(const WystawianyPrzelew &w, int destination = 0);

} // namespace vostira
