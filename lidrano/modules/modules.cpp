#include "lidrano/modules/modules.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/printouts/rejestracja.h"
#include "lidrano/registers/sprzedazsumy.h"
#include "lidrano/reports/install.h"
#include "lidrano/reports/sums.h"

namespace lidrano {

void InstallModules()
{
    printouts::RegisterKsiegaPrintouts();
    RegisterLedgerWindows();
    reports::InstallReports();
    reports::SetSumsServices({
        .ksiega = [](dao::Database &db, int year) { ZapiszSumy(db, year); },
        .sprzedaz = [](dao::Database &db, int year) { ZapiszSumySprzedazy(db, year); },
    });
}

} // namespace lidrano
