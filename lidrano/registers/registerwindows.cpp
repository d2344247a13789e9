#include "lidrano/registers/registerwindows.h"
#include "common/formhelpers.h"
#include "lidrano/registers/frmbrrozlicz.h"
#include "lidrano/registers/frmbrwpis.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

void RegisterRegisterWindows()
{
    RegisterWindow(window::frmEwidPrzegladanie, [](int) { common::ShowOrActivate(frmEwidPrzegladanie::Instance()); });
    RegisterWindow(window::frmbrrozlicz, [](int) { common::ShowOrActivate(frmbrrozlicz::Instance()); });
    RegisterWindow(window::frmbrwpis, [](int) { common::ShowOrActivate(frmbrwpis::Instance()); });
    OnCompanyOpened(QStringLiteral("registers"), [] {
        if (frmEwidPrzegladanie::IsLoadedNow())
            frmEwidPrzegladanie::Instance().ReloadForCompany();
    });
}

namespace {

template <class EntryWindow>
bool openForCorrection(std::int32_t id)
{
    EntryWindow &f = EntryWindow::Instance();
    f.Tryb(int(EntryMode::Correction), 0);
    bool loaded = false;
    try {
        loaded = f.PokazId(id);
    } catch (...) {
        // Nothing to correct: the window takes a new entry, and the caller shows the error.
        f.Tryb(int(EntryMode::New), 0);
        throw;
    }
    // A row that went since it was listed: a new entry too.
    if (!loaded)
        f.Tryb(int(EntryMode::New), 0);
    return loaded;
}

} // namespace

bool OpenCorrection(VatRegister reg, std::int32_t id)
{
    return reg == VatRegister::Purchases ? openForCorrection<FrmEwidZakWpis>(id) : openForCorrection<FrmEwidSprzWpis>(id);
}

} // namespace lidrano
