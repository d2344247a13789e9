#include "lidrano/ledger/frmremanent.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/remanenty.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

const forms::ControlRow kRemanentControls[] = {
    {Kind::ListBox, "lstremanent", -1, "", 60, 60, 2895, 3975},
    {Kind::Frame, "frame1", -1, "", 3060, 0, 2775, 2175},
    {Kind::Label, "Label1", -1, "Data wpisu:", 120, 300, 1020, 255, 0, "", "frame1"},
    {Kind::TextBox, "txtdata", -1, "", 1200, 240, 1455, 285, 10, "data", "frame1"},
    {Kind::Label, "Label2", -1, "Wartość:", 120, 660, 1020, 255, 0, "", "frame1"},
    {Kind::TextBox, "txtKwota", -1, "", 1200, 600, 1455, 285, 15, "cur", "frame1"},
    {Kind::Label, "Label3", -1, "Uwagi:", 120, 1020, 1020, 255, 0, "", "frame1"},
    {Kind::TextBox, "txtuwagi", -1, "", 120, 1290, 2535, 285, 50, "", "frame1"},
    {Kind::ComboBox, "lstobroty", -1, "", 120, 1680, 2535, 315, 0, "", "frame1"},
    {Kind::CommandButton, "cmdnowy", -1, "", 5940, 60, 1215, 375},
    {Kind::CommandButton, "cmdzmien", -1, "", 5940, 480, 1215, 375},
    {Kind::CommandButton, "cmdusun", -1, "", 5940, 900, 1215, 375},
    {Kind::CommandButton, "cmdok", -1, "", 5940, 1500, 1215, 375},
    {Kind::CommandButton, "cmdanuluj", -1, "", 5940, 1920, 1215, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "", 5940, 2760, 1215, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "", 5940, 3600, 1215, 375},
};

void selectDay(forms::TextBox &box)
{
    box.SetSelStart(0);
    box.SetSelLength(2);
}

} // namespace

bool FrmRemanent::IsLoadedNow() { return forms::instanceLoaded<FrmRemanent>(); }

FrmRemanent::FrmRemanent() : Form(QStringLiteral("FrmRemanent"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Remanent"));
    createControls(kRemanentControls, int(std::size(kRemanentControls)));
    bind(lstremanent, QStringLiteral("lstremanent"));
    bind(frame1, QStringLiteral("frame1"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(txtuwagi, QStringLiteral("txtuwagi"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    txtKwota->SetAlignment(forms::vbRightJustify);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    cmdanuluj->SetCancel(true);

    lstremanent->onClick = [this] { PokazRemanent(); };
    common::FilterBoxKeys(*txtdata, common::KeysDate);
    txtdata->onLostFocus = [this] {
        if (common::CheckDateBox(*txtdata) && txtKwota->CanTakeFocus())
            common::SelectAllText(*txtKwota);
    };
    txtKwota->onGotFocus = [this] { common::SelectAllText(*txtKwota); };
    common::FilterBoxKeys(*txtKwota, common::KeysAmount);
    txtKwota->onLostFocus = [this] { txtKwota_LostFocus(); };
    cmdnowy->onClick = [this] { cmdnowy_Click(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { cmdanuluj_Click(); };
    cmdpomoc->onClick = [this] { ShowLedgerHelp(*this); };
    cmdkoniec->onClick = [this] { Hide(); };
}

void FrmRemanent::Form_Load()
{
    common::SetUpWindow(*this, {.size = {7305, 4605},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10});
    Przeladuj();
    common::SetBusyCursor(-1);
}

void FrmRemanent::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The window lives as long as the program: any other close only hides it.
    if (unloadMode == forms::vbAppWindows || unloadMode == forms::vbAppTaskManager || unloadMode == forms::vbFormMDIForm)
        return;
    cancel = 1;
    Hide();
}

void FrmRemanent::Przeladuj()
{
    // Kinds first: a stock-take shown selects its kind in the list.
    FillObrotyList(*lstobroty, false);
    FillLista();
    ZablokujRemanent(true);
}

void FrmRemanent::FillLista()
{
    lstremanent->SetVisible(false);
    lstremanent->Clear();
    ids_.clear();
    try {
        for (const RemanentLine &line : LoadRemanentList(common::CompanyDb)) {
            lstremanent->AddItem(line.text);
            ids_.push_back(line.id);
        }
    } catch (...) {
        common::ShowTrappedError();
    }
    lstremanent->SetVisible(true);
    WyczyscRemanent();
}

void FrmRemanent::WyczyscRemanent()
{
    txtdata->SetText(common::FormatDate(common::WorkDate));
    selectDay(*txtdata);
    txtKwota->SetText(common::ZeroCurrencyText());
    txtuwagi->SetText(QString());
}

std::int32_t FrmRemanent::selectedId() const
{
    const int i = lstremanent->ListIndex();
    return i >= 0 && i < static_cast<int>(ids_.size()) ? ids_[static_cast<std::size_t>(i)] : 0;
}

void FrmRemanent::PokazRemanent()
{
    const std::int32_t id = selectedId();
    if (id == 0)
        return;
    std::optional<Remanent> r;
    try {
        r = LoadRemanent(common::CompanyDb, id);
    } catch (...) {
        common::ShowTrappedError();
    }
    if (!r)
        return;
    txtdata->SetText(common::FormatDate(r->data));
    txtKwota->SetText(common::FormatCurrency(r->wartosc));
    txtuwagi->SetText(r->uwagi);
    if (r->grupa >= 0 && r->grupa < lstobroty->ListCount())
        lstobroty->SetListIndex(r->grupa);
}

void FrmRemanent::ZablokujRemanent(bool lock)
{
    frame1->SetEnabled(!lock);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lstremanent, cmdnowy, cmdusun, cmdzmien})
        c->SetEnabled(lock);
    cmdok->SetEnabled(!lock);
    cmdanuluj->SetEnabled(!lock);
    if (lock) {
        if (lstremanent->CanTakeFocus())
            lstremanent->SetFocus();
    } else if (txtdata->CanTakeFocus()) {
        txtdata->SetFocus();
        selectDay(*txtdata);
    }
}

void FrmRemanent::cmdnowy_Click()
{
    ZablokujRemanent(false);
    WyczyscRemanent();
    tryb_ = 1;
}

void FrmRemanent::cmdzmien_Click()
{
    if (selectedId() == 0) {
        forms::Beep();
        return;
    }
    ZablokujRemanent(false);
    tryb_ = 2;
}

void FrmRemanent::txtKwota_LostFocus()
{
    if (vb::Trim(txtKwota->Text()).isEmpty() || !common::CheckAmountBox(*txtKwota))
        return;
    QString text = txtKwota->Text();
    txtKwota->SetText(common::FormatCurrency(common::ParseAmount(text)));
}

bool FrmRemanent::ZapiszRemanent()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtdata, txtKwota}))
        return false;
    Remanent r;
    r.id = tryb_ == 2 ? selectedId() : 0;
    r.data = vb::CDate(vb::Variant(vb::Trim(txtdata->Text())));
    QString amount = txtKwota->Text();
    r.wartosc = common::ParseAmount(amount);
    r.uwagi = txtuwagi->Text();
    r.grupa = std::int16_t(lstobroty->ListIndex());
    const RemanentSaveResult result = SaveRemanent(common::CompanyDb, r);
    switch (result.status) {
    case RemanentSaveStatus::Saved: return true;
    case RemanentSaveStatus::DateTaken:
        forms::MsgBox(result.message, forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
        // A new stock-take starts again; a changed one keeps what was typed, to be given another date.
        if (tryb_ == 1)
            FillLista();
        return false;
    case RemanentSaveStatus::DoesNotFit:
        forms::MsgBox(result.message, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
        return false;
    case RemanentSaveStatus::Gone:
        forms::MsgBox(result.message, forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
        FillLista();
        ZablokujRemanent(true);
        return false;
    }
    return false;
}

void FrmRemanent::cmdok_Click()
{
    common::SetBusyCursor(0);
    try {
        if (ZapiszRemanent()) {
            FillLista();
            ZablokujRemanent(true);
        }
    } catch (...) {
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

void FrmRemanent::cmdusun_Click()
{
    const int i = lstremanent->ListIndex();
    if (selectedId() == 0) {
        forms::Beep();
        return;
    }
    if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstremanent->List(i),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
        return;
    try {
        DeleteRemanent(common::CompanyDb, ids_[static_cast<std::size_t>(i)]);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    lstremanent->RemoveItem(i);
    common::RemoveArrayItem(ids_, i);
    WyczyscRemanent();
    ZablokujRemanent(true);
}

void FrmRemanent::cmdanuluj_Click()
{
    ZablokujRemanent(true);
    PokazRemanent();
}

} // namespace lidrano
