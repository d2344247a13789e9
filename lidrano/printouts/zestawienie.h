#pragma once
// The monthly turnover summary of the ledger: its figures as a value, and the print body.
#include "lidrano/printouts/wydruki.h"
#include <array>

namespace lidrano::printouts {

struct ZestawienieObrotow {
    // By ledger column 7 to 16: the earlier months of the year, the month, the year so far.
    std::array<vb::Currency, 17> E{}, M{}, C{};
    vb::Currency KE, KM, KC;    // costs total: columns 10 + 11 + the expenses total, to the grosz
    vb::Currency RE, RM, RC;    // revenue less costs (from 2008 the costs as absolute values)
    vb::Currency R0, R1;        // opening and closing stock-take
    vb::Currency KR, RR;        // costs corrected by the stock-takes, and revenue less them
};

// The sums of the year's ledger rows by their event dates: before the month and in the month.
ZestawienieObrotow ComputeZestawienieObrotow(int month, int year);
// KR = KC + opening - closing, RR = the year's revenue - KR (to the grosz).
void ApplyStockTakes(ZestawienieObrotow &z, vb::Currency opening, vb::Currency closing);

// "zestawienieobrotow": the month is the print parameter, the print date DocumentDate.
void DrukujZestawienieObrotow(Printout &p);

} // namespace lidrano::printouts
