#pragma once
// The partner list print-out: every partner of the dictionary, numbered, in name order.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

// "kontrahenci" (the print parameter is not read).
void DrukujKontrahentow(Printout &p);
// Its heading band (DrukujNaglowkiKontrahentow).
const HeadingBlock &NaglowkiKontrahentow();

} // namespace lidrano::printouts
