#include "vostira/transfers/frmzbiorowka.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/names.h"
#include "vostira/shell/druk.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/kinds.h"
#include "vostira/transfers/zaplaty.h"

namespace vostira {

using forms::Kind;

void FillAccountList(forms::ComboBox &list, bool withAll)
{
    list.Clear();
    if (withAll)
        list.AddItem(QStringLiteral("-Wszystkie-"));
    for (int n = 1; n <= AccountSlots; ++n)
        list.AddItem(State().Accounts[std::size_t(n)].bank);
    list.SetListIndex(0);
}

QString AccountNumber(int slot)
{
    if (slot < 1 || slot > AccountSlots)
        return QString();
    return State().Accounts[std::size_t(slot)].konto;
}

CollectiveStatement &CollectiveStatementLines()
{
    static CollectiveStatement s;
    return s;
}

namespace {

const QString Title = QStringLiteral("Zbiorówka");

} // namespace

frmZbiorowka::frmZbiorowka() : Form(QStringLiteral("frmZbiorowka"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "Label1", -1, "Bank/konto:", 120, 160, 1100, 255},
        {Kind::ComboBox, "lstbank", -1, "", 1260, 120, 3300, 315},
        {Kind::Label, "lblbankkonto", -1, "", 1260, 520, 3300, 285},
        {Kind::Frame, "Frame1", -1, "Kwoty z przelewów z dnia:", 120, 960, 5200, 4440},
        {Kind::TextBox, "txtdata", -1, "", 240, 300, 1300, 285, 10, "", "Frame1"},
        {Kind::ListBox, "lstkwoty", -1, "", 240, 720, 2800, 3200, 0, "", "Frame1"},
        {Kind::Label, "Label2", -1, "Razem", 240, 4080, 800, 255, 0, "", "Frame1"},
        {Kind::Label, "lblrazem", -1, "", 1100, 4040, 1940, 285, 0, "", "Frame1"},
        {Kind::CommandButton, "cmdnowa", -1, "&Nowa", 3240, 720, 1700, 375, 0, "", "Frame1"},
        {Kind::CommandButton, "cmdzmien", -1, "", 3240, 1200, 1700, 375, 0, "", "Frame1"},
        {Kind::CommandButton, "cmdusun", -1, "", 3240, 1680, 1700, 375, 0, "", "Frame1"},
        {Kind::CommandButton, "cmdZeruj", -1, "Zeruj listę", 3240, 2160, 1700, 375, 0, "", "Frame1"},
        {Kind::CommandButton, "cmdwystaw", -1, "&Wystaw", 5520, 120, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 5520, 600, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 5520, 1080, 1215, 375},
    });
    SetCaption(Title);
    bind(lstbank, QStringLiteral("lstbank"));
    bind(lblbankkonto, QStringLiteral("lblbankkonto"));
    bind(lblrazem, QStringLiteral("lblrazem"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(lstkwoty, QStringLiteral("lstkwoty"));
    bind(cmdnowa, QStringLiteral("cmdnowa"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdZeruj, QStringLiteral("cmdZeruj"));
    bind(cmdwystaw, QStringLiteral("cmdwystaw"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    lstbank->SetStyle(forms::vbComboDropdownList);
    lblbankkonto->SetBorderStyle(1);
    lblrazem->SetBorderStyle(1);
    lstbank->onClick = [this] {
        lblbankkonto->SetCaption(AccountNumber(lstbank->ListIndex() + 1));
        // Without a valid day the list stays as it is.
        if (vb::IsDate(vb::Variant(txtdata->Text())))
            LoadDayAmounts();
    };
    txtdata->onClick = [this] { reloadOnDate(); };
    txtdata->onLostFocus = [this] { reloadOnDate(); };
    cmdnowa->onClick = [this] { addOrChange(-1); };
    cmdzmien->onClick = [this] {
        if (lstkwoty->ListIndex() < 0) {
            forms::Beep();
            return;
        }
        addOrChange(lstkwoty->ListIndex());
    };
    cmdusun->onClick = [this] {
        const int i = lstkwoty->ListIndex();
        if (i < 0) {
            forms::Beep();
            return;
        }
        if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstkwoty->List(i),
                          forms::vbYesNo | forms::vbQuestion, Title) != forms::vbYes)
            return;
        lstkwoty->RemoveItem(i);
        amounts_.erase(amounts_.begin() + i);
        ShowTotal();
    };
    cmdZeruj->onClick = [this] {
        lstkwoty->Clear();
        amounts_.clear();
        ShowTotal();
    };
    cmdwystaw->onClick = [this] {
        if (amounts_.empty()) {
            forms::Beep();
            return;
        }
        CollectiveStatement &s = CollectiveStatementLines();
        s.bank = lstbank->Text();
        s.konto = lblbankkonto->Caption();
        s.lines.clear();
        for (int i = 0; i < lstkwoty->ListCount(); ++i)
            s.lines << lstkwoty->List(i);
        s.lines << lblrazem->Caption();
        s.data = txtdata->Text();
        DrukujWydruk(printkey::zbiorowka, vb::Variant(0), 1, 0);
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("zbiorowka")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmZbiorowka::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6945, 5865}, .captions = common::ButtonCaptions::WithNewDelete});
    Show();
    txtdata->SetText(common::FormatDate(common::WorkDate));
    FillAccountList(*lstbank);
    lblbankkonto->SetCaption(AccountNumber(1));
    LoadDayAmounts();
    common::SetBusyCursor(-1);
}

void frmZbiorowka::reloadOnDate()
{
    if (common::CheckDateBox(*txtdata))
        LoadDayAmounts();
}

void frmZbiorowka::LoadDayAmounts()
{
    common::SetBusyCursor(0);
    lstkwoty->Clear();
    amounts_.clear();
    try {
        const vb::Date day = vb::CDate(vb::Variant(txtdata->Text()));
        amounts_ = DayTransferAmounts(common::CompanyDb, lstbank->ListIndex() + 1, day);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    for (const vb::Currency &a : amounts_)
        lstkwoty->AddItem(common::FormatCurrency(vb::Variant(a)));
    ShowTotal();
    common::SetBusyCursor(-1);
}

vb::Currency frmZbiorowka::Sum() const { return Total(amounts_); }

void frmZbiorowka::ShowTotal() { lblrazem->SetCaption(common::FormatCurrency(vb::Variant(Sum()))); }

void frmZbiorowka::addOrChange(int index)
{
    QString answer = index < 0 ? QString() : lstkwoty->List(index);
    for (;;) {
        answer = forms::InputBox(index < 0 ? QStringLiteral("Podaj nową kwotę") : QStringLiteral("Podaj nową wartość kwoty"),
                                 Title, answer);
        if (answer.trimmed().isEmpty())
            return;
        QString typed = answer;
        typed.remove(u' ');
        try {
            if (!vb::IsNumeric(vb::Variant(typed)))
                throw vb::VbError(13, QString());
            const vb::Currency amount = vb::CCur(vb::Variant(typed));
            if (index < 0) {
                lstkwoty->AddItem(common::FormatCurrency(vb::Variant(amount)));
                amounts_.push_back(amount);
            } else {
                lstkwoty->SetList(index, common::FormatCurrency(vb::Variant(amount)));
                amounts_[std::size_t(index)] = amount;
            }
            ShowTotal();
            return;
        } catch (const vb::VbError &) {
            forms::MsgBox(QStringLiteral("To nie jest kwota"), forms::vbExclamation, Title);
        }
    }
}

} // namespace vostira
