#pragma once
// The monthly sums of the ledger, table KSIEGA_SUMY. The ledger keeps no running totals: whoever
// reads the sums of a year (the report window, the PIT declarations) first rebuilds them here.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <array>
#include <cstdint>

namespace lidrano {

struct KsiegaMonthSums {
    vb::Currency przychody;   // revenue: [9]
    vb::Currency zakup;       // purchases: [10] + [11]
    vb::Currency koszty;      // expenses: [14]
    vb::Currency zysk;        // result: [9] - [10] - [11] - [14]
};

// The sums of the twelve months (element 0 is January) over every row of the year's ledger
// table ("ksiega" and the year's last two digits) whose MIESIAC is that month, whatever its
// kind, origin, correction mark or kind of turnover; a month without rows sums to 0. The
// database sums the rows; a missing table raises the database's error.
std::array<KsiegaMonthSums, 12> ComputeKsiegaSums(dao::Database &db, int rok);

// Rebuilds the twelve rows of the year in KSIEGA_SUMY from the year's ledger table, in one
// transaction: a failure leaves the earlier rows and is raised. Other years' rows stay (a Null
// sum among them becomes 0, as every rebuild has done). When the table holds those rows already
// nothing is written.
void ZapiszSumy(dao::Database &db, int rok);
void ZapiszSumy(int rok);   // in CompanyDb

} // namespace lidrano
