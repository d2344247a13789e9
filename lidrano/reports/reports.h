#pragma once
// lidrano's on-screen reports of the working tax year, as functions over the database and the
// criteria: the ledger reports 0-5, the VAT register reports 10-19 and the payment reports 20
// and 21. Each appends its data rows and totals rows to `out`; a failing query stops it where
// it happened (the rows appended so far stay) and raises the database's error.
//
// Amounts in the data rows are money texts ("1 234,50"), totals are currency texts
// ("1 234,50 zł"); a total adds the amounts as shown, each rounded to the grosz.
#include "common/report/criteria.h"
#include "common/report/reportdata.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"

namespace lidrano::reports {

using common::report::ReportCriteria;
using common::report::Rows;

struct ReportContext {
    dao::Database db;
    ReportCriteria kryteria;
    int taxYear = 0;          // selects the year tables and the month of "Miesiąc"
};

// 0 "przychody", 1 "zakupy", 2 "koszty" (entries of the ledger, corrections left out), 3 the
// year by months from KSIEGA_SUMY, 4 the column sums of the period, 5 the column sums month by
// month and of the year.
void Ksiega(int nr, const ReportContext &c, Rows &out);
// 10 sales, 11 purchases (corrections left out), 12 the sales sums by rate slot from
// EWIDSPRZ_VATSUMY, 13-15 purchases by kind, 16-18 purchases by purpose, 19 sales with VAT of
// 0 or more. Fiscal-till sales are left out of 10 and 19 after 1999.
void EwidencjeVat(int nr, const ReportContext &c, Rows &out);
// 20 and 21: the invoices of the sales and purchase registers with their paid and remaining
// amounts; the total is the sum of the remaining amounts.
void SprzedazPlatnosci(const ReportContext &c, Rows &out);
void ZakupPlatnosci(const ReportContext &c, Rows &out);

// The report of a number, as the report window fills it; a number without a report adds nothing.
void ObliczRaport(int nr, const ReportContext &c, Rows &out);

// The amount as a list shows it, read back: rounded to the grosz with halves away from zero.
vb::Currency AsShown(vb::Currency amount);

} // namespace lidrano::reports
