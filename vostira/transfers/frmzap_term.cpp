#include "vostira/transfers/frmzap_term.h"

#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/cykliczne.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/shell/names.h"
#include "vostira/transfers/zaplaty.h"

namespace vostira {

using forms::Kind;

frmzap_term::frmzap_term() : Form(QStringLiteral("frmzap_term"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::ListBox, "lstzaplaty", -1, "", 120, 120, 2800, 3000},
        {Kind::CommandButton, "cmdwystaw", -1, "&Wystaw", 3060, 120, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 3060, 600, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 3060, 1080, 1215, 375},
    });
    SetCaption(QStringLiteral("Zaplaty terminowe"));
    bind(lstzaplaty, QStringLiteral("lstzaplaty"));
    bind(cmdwystaw, QStringLiteral("cmdwystaw"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdwystaw->onClick = [this] { cmdwystaw_Click(); };
    lstzaplaty->onDblClick = [this] { cmdwystaw_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("zaplatyterminowe")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmzap_term::Form_Load()
{
    common::SetUpWindow(*this, {.size = {4425, 3765}, .captions = common::ButtonCaptions::Plain});
    Show();
    common::SetBusyCursor(-1);
}

void frmzap_term::PokazZaplaty()
{
    lstzaplaty->Clear();
    try {
        for (const DuePayment &p : FindDuePayments(common::CompanyDb, vb::Today()))
            lstzaplaty->AddItem(DueLine(p));
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
}

void frmzap_term::cmdwystaw_Click()
{
    const int i = lstzaplaty->ListIndex();
    if (i < 0) {
        forms::Beep();
        return;
    }
    const QString nazwa = NameFromDueLine(lstzaplaty->List(i));
    std::optional<ScheduledPayment> p;
    try {
        p = ReadScheduledPayment(common::CompanyDb, nazwa);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return;
    }
    if (!p) {
        // Renamed or deleted in the dictionary meanwhile.
        forms::MsgBox(QStringLiteral("Nie ma już zapłaty terminowej '%1'.").arg(nazwa), forms::vbExclamation);
        PokazZaplaty();
        return;
    }
    State().CurrentDocumentMode = 0;
    State().CurrentDocumentKind = p->rodzaj;
    OpenWindow(window::frmprzelew, QStringLiteral("Dokument"));
    frmprzelew &w = frmprzelew::Instance();
    w.SprBank(p->bankFirmy, p->kontoFirmy);
    w.txtnazwa->SetText(p->klientNazwa);
    w.txtnazwa1->SetText(p->klientNazwa1);
    w.txtulica->SetText(p->klientUlica);
    w.txtkod->SetText(p->klientKod);
    w.txtmiasto->SetText(p->klientMiasto);
    w.txtbank->SetText(p->klientBank);
    w.txtkonto->SetText(p->klientKonto);
    w.txtzadokument->SetText(p->zaDokument);
    w.txtwartosc->SetText(common::print::FormatKwota(p->wartosc));
    w.txtdata->SetText(common::FormatDate(vb::Today()));
    // Marked issued when the document is stored, not now.
    w.SetDuePayment(p->nazwa);
    try {
        w.lstbank->SetFocus();
    } catch (const vb::VbError &) {
    }
}

void FindDuePaymentsAtOpening()
{
    std::vector<DuePayment> due;
    try {
        due = FindDuePayments(common::CompanyDb, vb::Today());
    } catch (const vb::VbError &) {
        return;
    }
    if (due.empty())
        return;
    OpenWindow(window::frmzap_term, QStringLiteral("Zapłaty terminowe"));
}

} // namespace vostira
