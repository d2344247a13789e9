/*
 * Shows the questions and messages of a register save. What a ledger save words alike is passed on
 * to the ledger's dialog, so both speak with one voice; only the required field and the first
 * number are handled here.
 */
#include "lidrano/registers/registerdialog.h"
#include "common/numbering.h"
#include "common/settings.h"
#include "platform/forms/dialogs.h"

namespace lidrano {

StandardRegisterSaveDialog::StandardRegisterSaveDialog(QString callerForm, std::function<void(EntryField)> focusField)
    : ledger_(std::move(callerForm)), focusField_(std::move(focusField))
{
}

void StandardRegisterSaveDialog::Required(EntryField field)
{
    // The focus function may be empty, and then only the message appears. The focus moves before
    // the box opens, so the field is ready once it closes.
    if (focusField_)
        focusField_(field);
    forms::MsgBox(QStringLiteral("To pole nie może być puste"), forms::vbOKOnly | forms::vbInformation,
                  common::CurrentProgram().productName);
}

void StandardRegisterSaveDialog::PartnerNotFound(const QString &name, int count) { ledger_.PartnerNotFound(name, count); }

void StandardRegisterSaveDialog::PeriodClosed() { ledger_.PeriodClosed(); }

std::optional<std::int32_t> StandardRegisterSaveDialog::AskFirstLp(FirstLpOf which)
{
    // The raw answer goes to FirstLpAnswer, which decides whether it holds a number.
    return common::FirstLpAnswer(forms::InputBox(FirstLpPrompt(which), QString::fromUtf16(FirstLpTitle), QStringLiteral("1")));
}

bool StandardRegisterSaveDialog::ConfirmDuplicate() { return ledger_.ConfirmDuplicate(); }

void StandardRegisterSaveDialog::Refuse(const QString &text) { ledger_.Refuse(text); }

void StandardRegisterSaveDialog::Failed(int number, const QString &description) { ledger_.Failed(number, description); }

} // namespace lidrano
