#include "domelta/cash/okna.h"
#include "domelta/shell/names.h"
#include "domelta/cashreport/frmrk.h"

#include "common/formhelpers.h"
#include "domelta/cash/frmkpkw.h"
#include "domelta/cash/frmprzegladanie.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/frmkontrahenci.h"
#include "domelta/shell/state.h"
#include "platform/vb/error.h"

namespace domelta {

namespace {

void showCashWindow(forms::Form &(*form)())
{
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().ShowOrActivate([form]() -> forms::Form & { return form(); });
    else
        common::ShowOrActivate(form());
}

} // namespace

void InstallCashWindows()
{
    // The caller has set the kind and the mode; Init reads them once the window is in front
    // (bringing it there may first close the other windows).
    RegisterWindow(window::frmKpKw, [] {
        const std::int16_t kind = State().CashDocKind;
        const std::int16_t mode = State().CashDocMode;
        showCashWindow([]() -> forms::Form & { return frmKpKw::Instance(); });
        State().CashDocKind = kind;
        State().CashDocMode = mode;
        frmKpKw::Instance().Init();
    });
    SetCashReportOpener([](int tryb, std::int32_t id) {
        showCashWindow([]() -> forms::Form & { return frmRK::Instance(); });
        frmRK::Instance().Tryb(tryb);
        frmRK::Instance().PokazDok(id);
    });
    RegisterWindow(window::frmprzegladanie,
                   [] { showCashWindow([]() -> forms::Form & { return frmprzegladanie::Instance(); }); });
    RegisterWindow(window::frmKontrahenci, [] {
        showCashWindow([]() -> forms::Form & { return frmKontrahenci::Instance(); });
        try {
            frmKontrahenci::Instance().lstkontrahent->SetFocus();
        } catch (const vb::VbError &) {
        }
    });
    frmKontrahenci::SetPickTarget(PartnerKpKw, [](const Kontrahent &k) {
        if (!frmKpKw::IsLoadedNow() || !frmKpKw::Instance().IsShown())
            return false;
        frmKpKw &w = frmKpKw::Instance();
        w.txtnazwa->SetText(k.nazwa);
        w.txtNazwa1->SetText(k.nazwa1);
        w.txtulica->SetText(k.ulica);
        w.txtkod->SetText(k.kod);
        w.txtmiasto->SetText(k.miasto);
        w.txtnip->SetText(k.nip);
        showCashWindow([]() -> forms::Form & { return frmKpKw::Instance(); });
        try {
            w.lstOperacja->SetFocus();
        } catch (const vb::VbError &) {
        }
        return true;
    });
    frmKontrahenci::SetPickTarget(PartnerPrzegladanie, [](const Kontrahent &k) {
        if (!frmprzegladanie::IsLoadedNow() || !frmprzegladanie::Instance().IsShown())
            return false;
        frmprzegladanie &w = frmprzegladanie::Instance();
        w.lblkontrahentid->SetCaption(QString::number(k.id));
        w.txtkontrahent->SetText(k.nazwa);
        showCashWindow([]() -> forms::Form & { return frmprzegladanie::Instance(); });
        try {
            w.lstKasy->SetFocus();
        } catch (const vb::VbError &) {
        }
        return true;
    });
}

} // namespace domelta
