#include "lidrano/ledger/ledgerokna.h"
#include "common/dialogs.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "components/przegladarka.h"
#include "lidrano/ledger/frmkalendarz.h"
#include "lidrano/ledger/frmkontrahenci.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/frmobroty.h"
#include "lidrano/shell/firmaokna.h"
#include "lidrano/shell/okna.h"
#include "platform/shell/shell.h"

namespace lidrano {

namespace {

// The contractors window belongs to the open company: it is made again, hidden, for each one.
void reloadKontrahenci()
{
    common::ReloadingKontrahenci = true;
    try {
        if (frmKontrahenci::IsLoadedNow())
            frmKontrahenci::Instance().Unload(forms::vbFormCode);
    } catch (...) {
        common::ReloadingKontrahenci = false;
        throw;
    }
    common::ReloadingKontrahenci = false;
    (void)frmKontrahenci::Instance();
}

} // namespace

void RegisterLedgerWindows()
{
    RegisterWindow(QStringLiteral("frmksiegawpis"), [](int typDok) { frmksiegawpis::Instance().Tryb(typDok, 1); });
    common::AddEntryForm([]() -> forms::Form & { return frmksiegawpis::Instance(); });
    InstallCalendarDialog();

    RegisterWindow(QStringLiteral("frmKontrahenci"), [](int) { common::ShowOrActivate(frmKontrahenci::Instance()); });
    common::SetPartnerWindowOpener([](bool startNew) {
        frmKontrahenci &f = frmKontrahenci::Instance();
        common::ShowOrActivate(f);
        if (startNew)
            f.cmdnowy_Click();
    });
    common::SetPartnerFoundHandler([](std::int32_t id) { frmKontrahenci::Instance().PokazZnalezionego(id); });
    OnCompanyOpened(QStringLiteral("kontrahenci"), reloadKontrahenci);

    // The kinds are kept by their positions in the entry windows' lists: they are edited with
    // every other window closed, so that no open window keeps a list of the kinds as they were.
    RegisterWindow(QStringLiteral("frmobroty"), [](int) {
        if (CompanyHooks().closeAllWindows)
            CompanyHooks().closeAllWindows();
        common::ShowOrActivate(frmobroty::Instance());
    });
    OnCompanyOpened(QStringLiteral("rodzaje obrotów"), [] {
        if (frmobroty::IsLoadedNow())
            frmobroty::Instance().FillLista();
    });
}

void PokazStronePomocy(forms::Form &owner)
{
    components::clsPrzegladarkaPomocy viewer;
    viewer.UstawAdres(shell::ProgramFolder() + QStringLiteral("\\lidrano.htm"));
    viewer.UstawOkno(&owner);
    viewer.PokazStrone();
}

} // namespace lidrano
