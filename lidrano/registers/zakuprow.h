#pragma once
// The purchase register row (EWIDZAK_VATyy) as a table of columns over the purchase the entry
// window holds: what a save writes into each column, and what a load for correction gives back.
//
// Every column is written at every save: an invoice (purposes 0 and 1) stores 0 in the columns
// of a bill, a bill stores 0 in the invoice amounts, so a correction that changes the kind
// keeps nothing of the old one. The posting links (ID_W_KSIEDZE, DATA_W_KSIEDZE,
// KWOTA_W_KSIEDZE, ID_W_RYCZALCIE) are the save's; ID is the database's.
#include "lidrano/registers/columnmap.h"
#include "lidrano/registers/linkedposting.h"
#include "lidrano/registers/zakupwpis.h"
#include <span>

namespace lidrano {

std::span<const ColumnDef<ZakupWpis>> ZakupColumns();
// The values of the row's columns for the tax year's table (the 23/8/5 % columns from 2011).
// The VAT of a bill's split (vatS) must have been worked out (RachunekStawki).
ColumnValues ZakupValues(const ZakupWpis &w, int taxYear);

// The purchase of a stored row, for correction, on top of `base` (the window as its reset left
// it). The deducted VAT is the stored one (nothing is recomputed, reverse charge included); the
// posting boxes keep the base's state; the posting's number, date and amount come from the
// posted row; the payment date shows the deduction date.
ZakupWpis LoadZakup(const StoredRow &row, const LinkedPosting &link, ZakupWpis base, int taxYear);

} // namespace lidrano
