#include "domelta/shell/frmkontrahenci.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "domelta/shell/state.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include <map>

namespace domelta {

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
        {Kind::ListBox, "lstkontrahent", -1, "", 120, 120, 3300, 3500},
        {Kind::Frame, "Frame1", -1, "Dane:", 3540, 60, 4200, 2500},
        {Kind::Label, "Label1", 0, "Nazwa:", 120, 300, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtnazwa", -1, "", 1050, 260, 3000, 285, 50, "", "Frame1"},
        {Kind::Label, "Label1", 1, "Nazwa cd.", 120, 660, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtnazwa1", -1, "", 1050, 620, 3000, 285, 50, "", "Frame1"},
        {Kind::Label, "Label1", 2, "Ulica:", 120, 1020, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtulica", -1, "", 1050, 980, 3000, 285, 40, "", "Frame1"},
        {Kind::Label, "Label1", 3, "Kod:", 120, 1380, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtkod", -1, "", 1050, 1340, 800, 285, 6, "", "Frame1"},
        {Kind::Label, "Label1", 4, "Miasto:", 1950, 1380, 700, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtmiasto", -1, "", 2650, 1340, 1400, 285, 20, "", "Frame1"},
        {Kind::Label, "Label1", 5, "NIP:", 120, 1740, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtNip", -1, "", 1050, 1700, 1800, 285, 13, "", "Frame1"},
        {Kind::CommandButton, "cmdwybierz", -1, "&Wybierz   (F4)", 3540, 2700, 1700, 375},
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
    bind(txtNip, QStringLiteral("txtNip"));
    bind(cmdwybierz, QStringLiteral("cmdwybierz"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);
    common::FilterBoxKeys(*txtkod, common::KeysCode);
    lstkontrahent->onClick = [this] { showSelected(); };
    lstkontrahent->onDblClick = [this] { cmdwybierz_Click(); };
    cmdnowy->onClick = [this] {
        setViewState(false);
        clearBoxes();
        pending_ = 1;
    };
    cmdzmien->onClick = [this] {
        if (lstkontrahent->ListIndex() < 0) {
            forms::Beep();
            return;
        }
        setViewState(false);
        pending_ = 2;
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        setViewState(true);
        showSelected();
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
            DeleteKontrahent(common::CompanyDb, rows_[std::size_t(i)].id);
        } catch (const vb::VbError &) {
            common::ShowTrappedError();
            return;
        }
        lstkontrahent->RemoveItem(i);
        rows_.erase(rows_.begin() + i);
        lstkontrahent->SetListIndex(-1);
        clearBoxes();
        setViewState(true);
    };
    cmdwybierz->onClick = [this] { cmdwybierz_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("slownikkontrahentow")); };
    cmdkoniec->onClick = [this] { Hide(); };
}

void frmKontrahenci::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9300, 4110}, .captions = common::ButtonCaptions::WithNewDelete});
    FillLista();
    setViewState(true);
    common::SetBusyCursor(-1);
}

void frmKontrahenci::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The close box only hides the window; the program's own unloads close it.
    if (unloadMode == forms::vbFormControlMenu) {
        cancel = 1;
        Hide();
    }
}

void frmKontrahenci::Form_Activate()
{
    if (State().KontrahenciChanged)
        FillLista();
}

void frmKontrahenci::FillLista()
{
    State().KontrahenciChanged = false;
    lstkontrahent->Clear();
    rows_.clear();
    try {
        rows_ = ReadKontrahenci(common::CompanyDb);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    for (const Kontrahent &k : rows_)
        lstkontrahent->AddItem(k.nazwa);
    clearBoxes();
}

void frmKontrahenci::clearBoxes()
{
    for (forms::TextBox *b : {txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto, txtNip})
        b->SetText(QString());
}

void frmKontrahenci::showSelected()
{
    const int i = lstkontrahent->ListIndex();
    if (i < 0 || std::size_t(i) >= rows_.size()) {
        clearBoxes();
        return;
    }
    const Kontrahent &k = rows_[std::size_t(i)];
    txtnazwa->SetText(k.nazwa);
    txtnazwa1->SetText(k.nazwa1);
    txtulica->SetText(k.ulica);
    txtkod->SetText(k.kod);
    txtmiasto->SetText(k.miasto);
    txtNip->SetText(k.nip);
}

void frmKontrahenci::setViewState(bool view)
{
    Frame1->SetEnabled(!view);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lstkontrahent, cmdwybierz, cmdnowy, cmdusun, cmdzmien})
        c->SetEnabled(view);
    cmdok->SetEnabled(!view);
    cmdanuluj->SetEnabled(!view);
}

Kontrahent frmKontrahenci::fromBoxes() const
{
    Kontrahent k;
    k.nazwa = txtnazwa->Text();
    k.nazwa1 = txtnazwa1->Text();
    k.ulica = txtulica->Text();
    k.kod = txtkod->Text();
    k.miasto = txtmiasto->Text();
    k.nip = txtNip->Text();
    return k;
}

bool frmKontrahenci::cmdok_Click()
{
    Kontrahent k = fromBoxes();
    if (pending_ == 2) {
        const int i = lstkontrahent->ListIndex();
        if (i < 0 || std::size_t(i) >= rows_.size())
            return false;
        k.id = rows_[std::size_t(i)].id;
    }
    try {
        SaveKontrahent(common::CompanyDb, k);
    } catch (const FieldRefused &e) {
        forms::MsgBox(e.Message(), forms::vbInformation);
        return false;
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return false;
    }
    FillLista();
    setViewState(true);
    return true;
}

void frmKontrahenci::cmdwybierz_Click()
{
    if (txtnazwa->Text().isEmpty() || cmdok->Enabled()) {
        forms::Beep();
        return;
    }
    const int caller = State().PartnerListCaller;
    if (caller != PartnerPrzegladanie && caller != PartnerKpKw)
        return;
    const int i = lstkontrahent->ListIndex();
    Kontrahent k = fromBoxes();
    if (i >= 0 && std::size_t(i) < rows_.size())
        k.id = rows_[std::size_t(i)].id;
    const auto it = pickTargets().find(caller);
    if (it == pickTargets().end() || !it->second || !it->second(k))
        forms::Beep();
}

} // namespace domelta
