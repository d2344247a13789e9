#pragma once
// The monthly sums of the sales register (table EWIDSPRZ_VATSUMY, all years together): for each
// month of a year the sums of eighteen amount columns over the year's register rows, fiscal-till
// rows left out. Derived data: rebuilt for a whole year whenever the report window opens.
#include "platform/dao/dao.h"

namespace lidrano {

// The summed columns, in the order of the table.
inline constexpr const char *SprzedazSumyColumns[] = {
    "netto1", "vat1", "brutto1", "netto2", "vat2", "brutto2", "netto3", "vat3", "brutto3",
    "netto4", "vat4", "brutto4", "netto0_kraj", "netto0_exp", "sprz_zw", "netto_razem", "vat_razem", "brutto_razem",
};

// Rebuilds the year (ZapiszSumy): afterwards it has exactly twelve rows, one per month, each
// sum over the rows of that month whose RAPORT_FISK is 0 (empty and fiscal-till rows are left
// out), 0 for a month without rows; an empty sum anywhere in the table becomes 0. One
// transaction: a failure (a missing year table) leaves the table as it was and is raised.
void ZapiszSumySprzedazy(dao::Database db, int rok);

} // namespace lidrano
