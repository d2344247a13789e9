#pragma once
// The monthly sums that the report window rebuilds for the working year when it opens: the
// ledger's (KSIEGA_SUMY, read by report 3) and the sales register's (EWIDSPRZ_VATSUMY, read by
// report 12). The ledger and the sales register own these rebuilds; they install theirs here.
// Until they do, stand-ins make the same twelve monthly rows of the year.
#include "platform/dao/dao.h"
#include <functional>

namespace lidrano::reports {

using SumsRebuild = std::function<void(dao::Database &db, int year)>;

struct SumsServices {
    SumsRebuild ksiega;       // the ledger's ZapiszSumy
    SumsRebuild sprzedaz;     // the sales register's ZapiszSumy
};

// Installs the services; an empty one goes back to its stand-in.
void SetSumsServices(SumsServices services);
// The ledger's sums, then the sales register's, for the year.
void RebuildSums(dao::Database &db, int year);

// The stand-ins. Each replaces the year's rows in one transaction with one row per month 1-12
// (0 where a month has no entries), corrections included.
// KSIEGA_SUMY: przychody = column 9, zakup = columns 10 + 11, koszty = column 15,
// zysk = 9 − 10 − 11 − 15, over the ledger rows of each month (`miesiac`).
void KsiegaSumyZastepcze(dao::Database &db, int year);
// EWIDSPRZ_VATSUMY: the sums of the register's amount columns of each month, without the
// fiscal-till entries after 1999.
void SprzedazSumyZastepcze(dao::Database &db, int year);

} // namespace lidrano::reports
