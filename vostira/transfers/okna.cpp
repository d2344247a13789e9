#include "vostira/transfers/okna.h"

#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/frmimport.h"
#include "vostira/shell/frmkontrahenci.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/frmprzegladanie.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/frmslzapl_term.h"
#include "vostira/transfers/frmzap_term.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/shell/names.h"

namespace vostira {

namespace {

void show(forms::Form &(*form)())
{
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().ShowOrActivate([form]() -> forms::Form & { return form(); });
    else
        common::ShowOrActivate(form());
}

} // namespace

void InstallTransferWindows()
{
    RegisterWindow(window::frmZbiorowka, [] { show([]() -> forms::Form & { return frmZbiorowka::Instance(); }); });
    // The menu has set the kind and the mode: the window's first load must not undo them.
    RegisterWindow(window::frmprzelew, [] {
        const std::int16_t mode = State().CurrentDocumentMode;
        const std::int16_t kind = State().CurrentDocumentKind;
        frmprzelew &w = frmprzelew::Instance();
        State().CurrentDocumentMode = mode;
        State().CurrentDocumentKind = kind;
        w.SetDuePayment(QString());
        w.Init();
        show([]() -> forms::Form & { return frmprzelew::Instance(); });
    });
    // A transfer taken from an exchange file fills the transfer window the user has open, which
    // keeps its kind, its mode and its other fields; with none open, a new bank transfer (the
    // first kind) opens. The block leaves the file only once the transfer is stored.
    SetImportDoPrzelewu([](const BlokVs &b, std::function<void()> saved) {
        if (!frmprzelew::IsLoadedNow() || !common::IsFormShown(frmprzelew::Instance())) {
            State().CurrentDocumentMode = 0;
            State().CurrentDocumentKind = 1;
            OpenWindow(window::frmprzelew, QStringLiteral("Dokument"));
        }
        frmprzelew &w = frmprzelew::Instance();
        w.txtnazwa->SetText(b.nazwa);
        w.txtnazwa1->SetText(b.nazwa1);
        w.txtulica->SetText(b.ulica);
        w.txtkod->SetText(b.kod);
        w.txtmiasto->SetText(b.miasto);
        w.txtbank->SetText(b.bank);
        w.txtkonto->SetText(b.konto);
        w.txtzadokument->SetText(b.tytul);
        w.txtwartosc->SetText(common::print::FormatKwota(b.wartosc));
        if (!b.data.trimmed().isEmpty())
            w.txtdata->SetText(b.data.trimmed());
        w.SetOnStored(std::move(saved));
        show([]() -> forms::Form & { return frmprzelew::Instance(); });
    });
    RegisterWindow(window::frmzap_term, [] {
        show([]() -> forms::Form & { return frmzap_term::Instance(); });
        frmzap_term::Instance().PokazZaplaty();
    });
    RegisterWindow(window::frmprzegladanie,
                   [] { show([]() -> forms::Form & { return frmprzegladanie::Instance(); }); });
    frmKontrahenci::SetPickTarget(PickPrzegladanie, [](const Kontrahent &k) {
        if (!frmprzegladanie::IsLoadedNow() || !frmprzegladanie::Instance().IsShown())
            return false;
        frmprzegladanie &w = frmprzegladanie::Instance();
        w.lblkontrahentid->SetCaption(QString::number(k.id));
        w.txtkontrahent->SetText(k.nazwa);
        show([]() -> forms::Form & { return frmprzegladanie::Instance(); });
        // The next criterion after the contractor is the bank account.
        try {
            w.lstbank->SetFocus();
        } catch (const vb::VbError &) {
        }
        return true;
    });
    RegisterWindow(window::frmslzapl_term,
                   [] { show([]() -> forms::Form & { return frmslzapl_term::Instance(); }); });
    frmKontrahenci::SetPickTarget(PickZaplaty, [](const Kontrahent &k) {
        if (!frmslzapl_term::IsLoadedNow() || !frmslzapl_term::Instance().IsShown())
            return false;
        frmslzapl_term &w = frmslzapl_term::Instance();
        w.txtnazwa->SetText(k.nazwa);
        w.txtnazwa1->SetText(k.nazwa1);
        w.txtulica->SetText(k.ulica);
        w.txtkod->SetText(k.kod);
        w.txtmiasto->SetText(k.miasto);
        w.txtbank->SetText(k.bank);
        w.txtkonto->SetText(k.konto);
        show([]() -> forms::Form & { return frmslzapl_term::Instance(); });
        return true;
    });
    RegisterWindow(window::FindDuePayments, [] { FindDuePaymentsAtOpening(); });
    frmKontrahenci::SetPickTarget(PickPrzelew, [](const Kontrahent &k) {
        if (!frmprzelew::IsLoadedNow() || !frmprzelew::Instance().IsShown())
            return false;
        frmprzelew &w = frmprzelew::Instance();
        w.txtnazwa->SetText(k.nazwa);
        w.txtnazwa1->SetText(k.nazwa1);
        w.txtulica->SetText(k.ulica);
        w.txtkod->SetText(k.kod);
        w.txtmiasto->SetText(k.miasto);
        w.txtNIP->SetText(k.nip);
        w.txtbank->SetText(k.bank);
        w.txtkonto->SetText(k.konto);
        show([]() -> forms::Form & { return frmprzelew::Instance(); });
        try {
            if (State().CurrentDocumentKind == 6)
                w.lstOkresRok->SetFocus();
            else
                w.txtzadokument->SetFocus();
        } catch (const vb::VbError &) {
        }
        return true;
    });
}

} // namespace vostira
