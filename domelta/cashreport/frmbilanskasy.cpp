#include "domelta/cashreport/frmbilanskasy.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "domelta/cashreport/balance.h"
#include "domelta/cash/kasa.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

using forms::Kind;

namespace {

const forms::ControlRow BilansControls[] = {
    {Kind::Label, "Label1", -1, "Dla kasy:", 120, 150, 1000, 255},
    {Kind::ComboBox, "lstKasy", -1, "", 1200, 120, 1800, 315},
    {Kind::Label, "Label2", -1, "Do dnia:", 120, 560, 1000, 255},
    {Kind::TextBox, "txtdata", -1, "", 1200, 530, 1200, 285, 10},
    {Kind::Label, "Label3", -1,
     "Program usunie wszystkie dokumenty KP i KW do wpisanej daty, zastąpi je sumą oraz wyzeruje numerację dokumentów",
     120, 950, 3300, 900},
    {Kind::CommandButton, "cmdok", -1, "&Wykonaj", 3550, 120, 1215, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "&Pomoc", 3550, 560, 1215, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "&Zamknij", 3550, 1000, 1215, 375},
};

} // namespace

frmBilansKasy::frmBilansKasy() : Form(QStringLiteral("frmBilansKasy"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls(BilansControls, int(std::size(BilansControls)));
    SetCaption(QStringLiteral("Bilans Kasy"));
    bind(lstKasy, QStringLiteral("lstKasy"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(Label3, QStringLiteral("Label3"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    Label3->SetWordWrap(true);
    lstKasy->SetStyle(forms::vbComboDropdownList);
    common::FilterBoxKeys(*txtdata, common::KeysDate);
    txtdata->onLostFocus = [this] { common::CheckDateBox(*txtdata); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("bilanskasy")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmBilansKasy::Form_Load()
{
    common::SetUpWindow(*this, {.size = {4965, 2550}});
    try {
        FillKasyCombo(*lstKasy, common::CompanyDb);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    txtdata->SetText(common::FormatDate(vb::Today()));
    common::SetBusyCursor(-1);
}

bool frmBilansKasy::cmdok_Click()
{
    const int kasa = lstKasy->ListIndex() + 1;
    vb::Date date;
    bool valid = kasa >= 1 && common::CheckDateText(txtdata->Text()).ok;
    if (valid) {
        try {
            date = vb::Variant(txtdata->Text()).toDate().dateOnly();
        } catch (const vb::VbError &) {
            valid = false;
        }
    }
    if (!valid) {
        // Nothing is touched without a register and a real date.
        forms::MsgBox(QStringLiteral("'%1' nie jest datą.").arg(txtdata->Text()), forms::vbExclamation);
        common::SelectAllText(*txtdata);
        return false;
    }
    const QString name = lstKasy->Text();
    if (forms::MsgBox(CashBalanceQuestion(name, date), forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      QStringLiteral("Bilans kasy")) != forms::vbYes)
        return false;
    const bool reset = forms::MsgBox(CashBalanceNumberingQuestion(name), forms::vbYesNo | forms::vbQuestion,
                                     QStringLiteral("Bilans kasy")) == forms::vbYes;
    common::SetBusyCursor(1);
    try {
        RunCashBalance(common::CompanyDb, kasa, date, reset);
    } catch (...) {
        common::SetBusyCursor(-1);
        forms::MsgBox(QStringLiteral("Bilans kasy nie został wykonany. Żadne dane nie zostały zmienione."),
                      forms::vbExclamation);
        common::ShowTrappedError();
        return false;
    }
    common::SetBusyCursor(-1);
    forms::MsgBox(QStringLiteral("Operacja zakończona pomyślnie."), forms::vbInformation);
    return true;
}

} // namespace domelta
