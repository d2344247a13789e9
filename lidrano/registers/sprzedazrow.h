#pragma once
// The sales register row (EWIDSPRZ_VATyy) as a table of columns over the sale the entry window
// holds: what a save writes into each column, and what a load for correction gives back.
//
// Every column is written at every save (a correction never keeps an old value the form no
// longer shows): the VAT amounts of revenue not subject to VAT are 0, the excise of a sale
// without excise is 0. The posting links (ID_W_KSIEDZE, DATA_W_KSIEDZE, KWOTA_W_KSIEDZE) are the
// save's; ID is the database's; SPRZ_BR belongs to the non-invoice sales and keeps its value.
#include "lidrano/registers/columnmap.h"
#include "lidrano/registers/linkedposting.h"
#include "lidrano/registers/sprzedazwpis.h"
#include <optional>
#include <span>

namespace lidrano {

std::span<const ColumnDef<SprzedazWpis>> SprzedazColumns();
// The values of the row's columns for the tax year's table (the 23/8/5 % columns from 2011,
// WSTO_EE and IED from 2022).
ColumnValues SprzedazValues(const SprzedazWpis &w, int taxYear);

// The sale of a stored row, for correction, on top of `base` (the window as its reset left it:
// what the row does not hold stays as there). The posting boxes keep the base's state; the
// posting's number, date, amount and lump-sum rate come from the posted row; the payment date
// shows the VAT date. The stored ledger position is applied last, so nothing a loaded mark
// would propose replaces it. Nothing is recomputed: the totals are the stored ones.
SprzedazWpis LoadSprzedaz(const StoredRow &row, const LinkedPosting &link, SprzedazWpis base, int taxYear);

} // namespace lidrano
