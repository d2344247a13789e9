#include "lidrano/ledger/ledgerokna.h"
#include "common/formhelpers.h"
#include "lidrano/ledger/frmkalendarz.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

void RegisterLedgerWindows()
{
    RegisterWindow(QStringLiteral("frmksiegawpis"), [](int typDok) { frmksiegawpis::Instance().Tryb(typDok, 1); });
    common::AddEntryForm([]() -> forms::Form & { return frmksiegawpis::Instance(); });
    InstallCalendarDialog();
}

} // namespace lidrano
