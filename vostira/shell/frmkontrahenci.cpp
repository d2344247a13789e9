#include "vostira/shell/frmkontrahenci.h"
#include "common/nrb.h"

#include "common/dialogs.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "vostira/shell/firma.h"
#include "vostira/shell/state.h"
#include <map>

namespace vostira {

using forms::Kind;

namespace {

std::map<int, frmKontrahenci::PickTarget> &pickTargets()
{
    static std::map<int, frmKontrahenci::PickTarget> t;
    return t;
}

} // namespace

void frmKontrahenci::SetPickTarget(int caller, PickTarget target) { pickTargets()[caller] = std::move(target); }

frmKontrahenci::frmKontrahenci() : Form(QStringLiteral("frmKontrahenci"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::ListBox, "lstkontrahent", -1, "", 120, 120, 3300, 4000},
        {Kind::Frame, "Frame1", -1, "Dane:", 3540, 60, 4200, 3500},
        {Kind::Label, "Label1", -1, "Nazwa:", 120, 300, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtnazwa", -1, "", 1050, 260, 3000, 285, 50, "", "Frame1"},
        {Kind::Label, "Label2", -1, "Nazwa cd.", 120, 660, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtnazwa1", -1, "", 1050, 620, 3000, 285, 50, "", "Frame1"},
        {Kind::Label, "Label3", -1, "Ulica:", 120, 1020, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtulica", -1, "", 1050, 980, 3000, 285, 40, "", "Frame1"},
        {Kind::Label, "Label4", -1, "Kod:", 120, 1380, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtkod", -1, "", 1050, 1340, 800, 285, 6, "", "Frame1"},
        {Kind::Label, "Label5", -1, "Miasto:", 1950, 1380, 700, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtmiasto", -1, "", 2650, 1340, 1400, 285, 20, "", "Frame1"},
        {Kind::Label, "Label6", -1, "NIP:", 120, 1740, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtNIP", -1, "", 1050, 1700, 1800, 285, 13, "", "Frame1"},
        {Kind::Label, "Label7", -1, "Bank:", 120, 2100, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtbank", -1, "", 1050, 2060, 3000, 285, 40, "", "Frame1"},
        {Kind::Label, "Label8", -1, "Konto:", 120, 2460, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtkonto", -1, "", 1050, 2420, 3000, 285, 40, "", "Frame1"},
        {Kind::CommandButton, "cmdwybierz", -1, "&Wybierz", 3540, 3660, 1215, 375},
        {Kind::CommandButton, "cmdSzukaj", -1, "Szukaj", 4860, 3660, 1215, 375},
        {Kind::CommandButton, "cmdnowy", -1, "", 7920, 120, 1215, 375},
        {Kind::CommandButton, "cmdzmien", -1, "", 7920, 560, 1215, 375},
        {Kind::CommandButton, "cmdusun", -1, "", 7920, 1000, 1215, 375},
        {Kind::CommandButton, "cmdok", -1, "", 7920, 1440, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 7920, 1880, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 7920, 2320, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 7920, 2760, 1215, 375},
    });
    SetCaption(QStringLiteral("Kontrahenci"));
    bind(lstkontrahent, QStringLiteral("lstkontrahent"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(txtnazwa1, QStringLiteral("txtnazwa1"));
    bind(txtulica, QStringLiteral("txtulica"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtmiasto, QStringLiteral("txtmiasto"));
    bind(txtNIP, QStringLiteral("txtNIP"));
    bind(txtbank, QStringLiteral("txtbank"));
    bind(txtkonto, QStringLiteral("txtkonto"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(cmdwybierz, QStringLiteral("cmdwybierz"));
    bind(cmdSzukaj, QStringLiteral("cmdSzukaj"));
    common::FilterBoxKeys(*txtkod, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    lstkontrahent->onClick = [this] { ShowContractor(); };
    lstkontrahent->onDblClick = [this] { cmdwybierz_Click(); };
    cmdnowy->onClick = [this] {
        SetBrowseMode(false);
        ClearContractor();
        editMode_ = 1;
    };
    cmdzmien->onClick = [this] {
        if (lstkontrahent->ListIndex() < 0) {
            forms::Beep();
            return;
        }
        SetBrowseMode(false);
        editMode_ = 2;
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        SetBrowseMode(true);
        ShowContractor();
    };
    cmdusun->onClick = [this] {
        const int i = lstkontrahent->ListIndex();
        if (i < 0) {
            forms::Beep();
            return;
        }
        if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstkontrahent->List(i),
                          forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
            return;
        try {
            DeleteKontrahent(common::CompanyDb, ids_[std::size_t(i)]);
        } catch (const vb::VbError &) {
            common::ShowTrappedError();
            return;
        }
        lstkontrahent->RemoveItem(i);
        ids_.erase(ids_.begin() + i);
        lstkontrahent->SetListIndex(-1);
        shownId_ = 0;
        ClearContractor();
        SetBrowseMode(true);
    };
    cmdwybierz->onClick = [this] { cmdwybierz_Click(); };
    cmdSzukaj->onClick = [] {
        // Each match the search window finds is shown here.
        common::SetPartnerFoundHandler([](std::int32_t id) { frmKontrahenci::Instance().PokazZnalezionego(id); });
        common::ShowOrActivate(common::frmSzukaj::Instance());
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("slownikkontrahentow")); };
    cmdkoniec->onClick = [this] { Hide(); };
}

void frmKontrahenci::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9300, 4695}, .captions = common::ButtonCaptions::WithNewDelete});
    FillLista();
    SetBrowseMode(true);
    common::SetBusyCursor(-1);
}

void frmKontrahenci::Form_QueryUnload(int &cancel, int unloadMode) { common::HideInsteadOfUnload(*this, cancel, unloadMode); }

void frmKontrahenci::Form_Activate()
{
    if (State().ContractorListStale)
        FillLista();
}

void frmKontrahenci::Reload()
{
    common::ReloadingKontrahenci = true;
    if (IsLoadedNow())
        Instance().Unload();
    common::ReloadingKontrahenci = false;
    if (common::CompanyDb.IsOpen())
        Instance();   // loaded, not shown
}

void frmKontrahenci::FillLista()
{
    lstkontrahent->Clear();
    ids_.clear();
    State().ContractorListStale = false;
    if (common::CompanyDb.IsOpen()) {
        try {
            for (const KontrahentName &k : ListKontrahenci(common::CompanyDb)) {
                lstkontrahent->AddItem(k.nazwa);
                ids_.push_back(k.id);
            }
        } catch (const vb::VbError &) {
            common::ShowTrappedError();
        }
    }
    shownId_ = 0;
    ClearContractor();
}

void frmKontrahenci::ShowContractor()
{
    const int i = lstkontrahent->ListIndex();
    if (i < 0 || std::size_t(i) >= ids_.size())
        return;
    std::optional<Kontrahent> k;
    try {
        k = ReadKontrahent(common::CompanyDb, ids_[std::size_t(i)]);
    } catch (const vb::VbError &) {
    }
    if (!k)
        return;
    shownId_ = k->id;
    txtnazwa->SetText(k->nazwa);
    txtnazwa1->SetText(k->nazwa1);
    txtulica->SetText(k->ulica);
    txtkod->SetText(k->kod);
    txtmiasto->SetText(k->miasto);
    txtNIP->SetText(k->nip);
    txtbank->SetText(k->bank);
    txtkonto->SetText(k->konto);
}

void frmKontrahenci::PokazZnalezionego(std::int32_t id)
{
    if (!common::IsFormShown(*this))
        Show();
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) {
            lstkontrahent->SetListIndex(int(i));
            return;
        }
}

void frmKontrahenci::ClearContractor()
{
    for (forms::TextBox *b : {txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto, txtNIP, txtbank, txtkonto})
        b->SetText(QString());
}

void frmKontrahenci::SetBrowseMode(bool browse)
{
    for (forms::Control *c : std::initializer_list<forms::Control *>{lstkontrahent, cmdwybierz, cmdSzukaj, cmdnowy, cmdusun, cmdzmien})
        c->SetEnabled(browse);
    Frame1->SetEnabled(!browse);
    cmdok->SetEnabled(!browse);
    cmdanuluj->SetEnabled(!browse);
    if (!IsShown())
        return;
    if (browse)
        lstkontrahent->SetFocus();
    else
        txtnazwa->SetFocus();
}

Kontrahent frmKontrahenci::fromBoxes() const
{
    Kontrahent k;
    k.id = editMode_ == 2 ? shownId_ : 0;
    k.nazwa = txtnazwa->Text();
    k.nazwa1 = txtnazwa1->Text();
    k.ulica = txtulica->Text();
    k.kod = txtkod->Text();
    k.miasto = txtmiasto->Text();
    k.nip = txtNIP->Text();
    k.bank = txtbank->Text();
    k.konto = txtkonto->Text();
    return k;
}

bool frmKontrahenci::cmdok_Click()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtnazwa, txtbank, txtkonto}))
        return false;
    try {
        const Kontrahent k = fromBoxes();
        // An account number typed anew is asked about when it fails the check (its check digits,
        // or a word in its place); one stored before and left as it was is not asked about again.
        std::optional<Kontrahent> before;
        if (k.id != 0)
            before = ReadKontrahent(common::CompanyDb, k.id);
        if (!(before && before->konto == k.konto) && !common::ConfirmNrb(k.konto, Caption())) {
            common::SelectAllText(*txtkonto);
            return false;
        }
        SaveKontrahent(common::CompanyDb, k);
    } catch (const FieldRefused &e) {
        forms::MsgBox(e.Message(), forms::vbExclamation, QStringLiteral("Błąd"));
        return false;
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return false;
    }
    ClearContractor();
    FillLista();
    SetBrowseMode(true);
    return true;
}

void frmKontrahenci::cmdwybierz_Click()
{
    if (txtnazwa->Text().isEmpty() || cmdok->Enabled()) {
        forms::Beep();
        return;
    }
    const int caller = State().ContractorPickCaller;
    if (caller < PickPrzelew || caller > PickZaplaty)
        return;
    const auto it = pickTargets().find(caller);
    Kontrahent k = fromBoxes();
    k.id = shownId_;
    if (it == pickTargets().end() || !it->second || !it->second(k))
        forms::Beep();
}

} // namespace vostira
