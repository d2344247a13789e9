#pragma once
// The ledger analysis print-out: the entries of the working year that match the analysis
// filter, every filter the window shows included (the kind of turnover too), on one landscape
// sheet per page in the ledger's columns 1 to 16, 15 entries a page, each page closed by the
// sums of the page ("Suma folio"), the sums carried from the earlier pages ("Przeniesienie z
// folio") and the running total ("Razem"). The column headings are those of the ledger's
// one-sheet print-out, by the working year.
#include "lidrano/analysis/analiza.h"
#include "common/print/printout.h"

namespace lidrano {

// The report key of the print-out.
inline constexpr const char *AnalizaKlucz = "analiza";

// Draws the print-out of the filter; nothing when no entry matches.
void DrukujAnalize(common::print::Printout &p, const AnalizaFilter &filter);

// Prints the filter's entries straight to the destination of the print settings (printer or
// preview), without the copies dialog, through the print entry. True when it ran to its end.
bool DrukujAnalizeFiltru(const AnalizaFilter &filter);

// Registers the print-out's body with the print framework.
void RegisterAnalizaPrintout();

} // namespace lidrano
