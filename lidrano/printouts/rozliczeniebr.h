#pragma once
// The settlement of non-invoice sales on one portrait page ("BR_rozlicz"): the company block, the
// date, the title with the settled month and year, the amount settled, and a table of the rates
// with their shares and amounts closed by the totals, as the settlement window holds them.
#include "lidrano/printouts/wydruki.h"
#include "lidrano/registers/brsettlement.h"
#include "platform/vb/date.h"

namespace lidrano::printouts {

// The settlement `s` of month 1-12 of `year`, dated `date`.
void DrukujRozliczenieBR(Printout &p, const BrSettlement &s, int month, int year, vb::Date date);

// The body of "BR_rozlicz": the settlement window's settlement, month and working year, dated
// DocumentDate. A window that is not open prints an empty settlement.
void DrukujRozliczenieBROkna(Printout &p);

} // namespace lidrano::printouts
