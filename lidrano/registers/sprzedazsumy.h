#pragma once
// The monthly sums of the sales register (table EWIDSPRZ_VATSUMY, all years together): for each
// month of a year the sums of eighteen amount columns over the year's register rows, fiscal-till
// rows left out. Derived data: rebuilt for a whole year whenever the report window opens.
#include "lidrano/registers/registercolumns.h"
#include "platform/dao/dao.h"

namespace lidrano {

// The summed columns, in the order of the table; the sums table names them, with ROK and
// MIESIAC, as the register does.
inline constexpr const char *SprzedazSumyColumns[] = {
    ewidsprzcol::NETTO1,      ewidsprzcol::VAT1,       ewidsprzcol::BRUTTO1,     ewidsprzcol::NETTO2,    ewidsprzcol::VAT2,
    ewidsprzcol::BRUTTO2,     ewidsprzcol::NETTO3,     ewidsprzcol::VAT3,        ewidsprzcol::BRUTTO3,   ewidsprzcol::NETTO4,
    ewidsprzcol::VAT4,        ewidsprzcol::BRUTTO4,    ewidsprzcol::NETTO0_KRAJ, ewidsprzcol::NETTO0_EXP, ewidsprzcol::SPRZ_ZW,
    ewidsprzcol::NETTO_RAZEM, ewidsprzcol::VAT_RAZEM,  ewidsprzcol::BRUTTO_RAZEM,
};

// Rebuilds the year (ZapiszSumy): afterwards it has exactly twelve rows, one per month, each
// sum over the rows of that month whose RAPORT_FISK is 0 (empty and fiscal-till rows are left
// out), 0 for a month without rows; an empty sum anywhere in the table becomes 0. One
// transaction: a failure (a missing year table) leaves the table as it was and is raised.
void ZapiszSumySprzedazy(dao::Database db, int rok);

} // namespace lidrano
