#pragma once
// The lump-sum revenue record of one month ("ewidrycz"): landscape pages of 15 entries, each
// entry 8 mm high with its texts on an upper, a middle and a lower line, the revenue split over
// the year's lump-sum rate columns, the revenue total and the purchase amount, and under the
// rows of every page the page sums, the sums carried from the earlier pages and the running
// totals.
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

// The kind of turnover that the lump-sum browse window (frmryczaltprzegladanie) shows in its
// list when the record is printed; while none is installed, or the window is closed, every
// kind prints (the monthly print set prints with the browse window closed).
void SetRyczaltObroty(ObrotyProvider provider);
WyborObrotow RyczaltObroty();

// "ewidrycz": the month is the print parameter. A month without entries (of the chosen kind)
// prints nothing and says so.
void DrukujEwidencjeRyczaltu(Printout &p);
// The column headings of the record's page, from 20 mm to 40 mm below the origin, with the
// rate captions of the working year (RyczaltRates).
void DrukujNaglowkiRyczaltu(Printout &p);

} // namespace lidrano::printouts
