#pragma once
// The codes a register save stores must be on their lists: the windows only ever give such
// codes, and a code outside its list (a ledger column of 7, a kind of sale 9) would be stored as
// given and posted as a row of zeros. A save refuses it before anything is written.
#include "lidrano/registers/sprzedazwpis.h"
#include "lidrano/registers/zakupwpis.h"
#include <QString>

namespace lidrano {

// The first code of the sale (kind, ledger column, document type, the marks and boxes, the kind
// of turnover among the company's `kindsOfTurnover`) that is not on its list, as a message naming
// the field; empty when every code is.
QString SprzedazCodeProblem(const SprzedazWpis &w, int kindsOfTurnover);
// The same for a purchase (kind, kind of purchase, purpose, description, ledger column, document
// type, countries, the marks and boxes, the kind of turnover).
QString ZakupCodeProblem(const ZakupWpis &w, int kindsOfTurnover);

} // namespace lidrano
