#include "lidrano/registers/registerdialog.h"
#include "common/closedperiod.h"
#include "common/dictionaries.h"
#include "common/messages.h"
#include "common/numbering.h"
#include "common/settings.h"
#include "platform/forms/dialogs.h"

namespace lidrano {

StandardRegisterSaveDialog::StandardRegisterSaveDialog(QString callerForm, std::function<void(EntryField)> focusField)
    : caller_(std::move(callerForm)), focusField_(std::move(focusField))
{
}

void StandardRegisterSaveDialog::Required(EntryField field)
{
    if (focusField_)
        focusField_(field);
    forms::MsgBox(QStringLiteral("To pole nie może być puste"), forms::vbOKOnly | forms::vbInformation,
                  common::CurrentProgram().productName);
}

void StandardRegisterSaveDialog::PartnerNotFound(const QString &name, int count) { common::AskForKontrahent(caller_, name, count); }

void StandardRegisterSaveDialog::PeriodClosed() { common::ShowPeriodClosed(); }

std::optional<std::int32_t> StandardRegisterSaveDialog::AskFirstLp(FirstLpOf which)
{
    return common::FirstLpAnswer(forms::InputBox(FirstLpPrompt(which), QString::fromUtf16(FirstLpTitle), QStringLiteral("1")));
}

bool StandardRegisterSaveDialog::ConfirmDuplicate()
{
    return forms::MsgBox(QStringLiteral("Prawdopodobnie taki zapis już istnieje. Czy chcesz go zaksięgować ?"), forms::vbYesNo,
                         QStringLiteral("Podwójny zapis")) == forms::vbYes;
}

void StandardRegisterSaveDialog::Refuse(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
}

void StandardRegisterSaveDialog::Failed(int number, const QString &description) { common::ShowTrappedError(number, description); }

} // namespace lidrano
