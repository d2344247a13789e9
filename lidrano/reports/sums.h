#pragma once
// The monthly sums that the report window rebuilds for the working year when it opens: the
// ledger's (KSIEGA_SUMY, read by report 3) and the sales register's (EWIDSPRZ_VATSUMY, read by
// report 12). The ledger and the sales register own these rebuilds; the program installs them
// here at start-up (lidrano/modules).
#include "platform/dao/dao.h"
#include <functional>

namespace lidrano::reports {

using SumsRebuild = std::function<void(dao::Database &db, int year)>;

struct SumsServices {
    SumsRebuild ksiega;       // the ledger's ZapiszSumy
    SumsRebuild sprzedaz;     // the sales register's ZapiszSumy
};

void SetSumsServices(SumsServices services);
// The ledger's sums, then the sales register's, for the year; one that is not installed leaves
// its table as it is.
void RebuildSums(dao::Database &db, int year);

} // namespace lidrano::reports
