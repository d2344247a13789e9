/*
 * Opens the company-level windows and holds the callbacks through which they reach the main
 * window. The hooks live in one shared object that starts from defaults(), is filled in by the
 * main window while it loads, and can be put back by a reset. RegisterCompanyWindows ties form
 * names to the Show functions, so opening by name and calling an opener directly end at the same
 * instance.
 */
#include "lidrano/shell/firmaokna.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "components/listafirm.h"
#include "lidrano/shell/firmadane.h"
#include "lidrano/shell/narzedzia.h"
#include "lidrano/shell/okna.h"
#include "common/print/dispatch.h"
#include "lidrano/shell/rodzajdzialalnosci.h"
#include "lidrano/shell/stale.h"
#include "lidrano/shell/ustawienia.h"
#include "lidrano/shell/wspolnicy.h"

namespace lidrano {

namespace {
CompanyWindowHooks defaults()
{
    // Only renameCompany gets a body. The other hooks stay empty, and calling an empty
    // std::function throws, so a caller tests a hook first.
    CompanyWindowHooks h;
    h.renameCompany = [](const QString &file, const QString &name) {
        components::clsListaFirm lista;
        lista.UstawKatalog(common::DatabaseFolder);
        lista.ZmienNazweFirmy(file, name);
    };
    return h;
}
} // namespace

CompanyWindowHooks &CompanyHooks()
{
    static CompanyWindowHooks h = defaults();
    return h;
}

// Assigns over the same object, so references taken earlier stay valid and see the defaults.
void ResetCompanyHooks() { CompanyHooks() = defaults(); }

void ResetProgramState()
{
    common::ResetProgramState();
    common::print::ResetSession();
    ResetShellRegistry();
    ResetCompanyHooks();
}

void ShowFirmaDane() { common::ShowOrActivate(frmFirmaDane::Instance()); }

void ShowWspolnicy()
{
    // The owners window is kept loaded; the menu shows the kept instance.
    common::ShowOrActivate(frmWspolnicy::Instance());
}

void ShowStale() { common::ShowOrActivate(frmStale::Instance()); }
void ShowNarzedzia() { common::ShowOrActivate(FrmNarzedzia::Instance()); }

void ShowUstawienia() { common::ShowOrActivate(frmUstawienia::Instance()); }
void ShowRodzajFirmy() { common::ShowOrActivate(frmRodzajFirmy::Instance()); }

void RegisterCompanyWindows()
{
    // The registry's int argument is ignored by these openers: none of the windows has a variant
    // to choose.
    RegisterWindow(QStringLiteral("frmFirmaDane"), [](int) { ShowFirmaDane(); });
    RegisterWindow(QStringLiteral("frmWspolnicy"), [](int) { ShowWspolnicy(); });
    RegisterWindow(QStringLiteral("frmStale"), [](int) { ShowStale(); });
    RegisterWindow(QStringLiteral("FrmNarzedzia"), [](int) { ShowNarzedzia(); });
    RegisterWindow(QStringLiteral("frmUstawienia"), [](int) { ShowUstawienia(); });
    RegisterWindow(QStringLiteral("frmRodzajFirmy"), [](int) { ShowRodzajFirmy(); });
    InstallOwnersDialog();
    common::print::RegisterPrintBody(QStringLiteral("ustawienia"), DrukujUstawienia);
    // Every company open fills the owners list and WspolnicyIds, loading the window hidden.
    OnCompanyOpened(QStringLiteral("lista wspólników"), [] { frmWspolnicy::Instance().FillLista(); });
}

} // namespace lidrano
