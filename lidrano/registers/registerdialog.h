#pragma once
// What a register save asks and tells the user, over the dialog service: the message and input
// boxes of the VAT register entry windows (RegisterSaveDialog). What a ledger save asks and tells
// alike (the partner, the period, the duplicate, a refusal, a failure) is the ledger's dialog.
#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/registers/registersave.h"
#include <QString>
#include <functional>

namespace lidrano {

class StandardRegisterSaveDialog : public RegisterSaveDialog {
public:
    // callerForm: the window the contractors dictionary hands a partner back to; focusField
    // puts the focus on the window's box of a field the save requires.
    StandardRegisterSaveDialog(QString callerForm, std::function<void(EntryField)> focusField);

    // The focus on the field, then "To pole nie może być puste".
    void Required(EntryField field) override;
    // "Nie znalazłem kontrahenta - ..." or "Istnieje więcej niż jeden kontrahent o nazwie - ...",
    // then the contractors dictionary for the calling window.
    void PartnerNotFound(const QString &name, int count) override;
    void PeriodClosed() override;
    // The input box titled "Pierwsze Lp." proposing 1.
    std::optional<std::int32_t> AskFirstLp(FirstLpOf which) override;
    // "Podwójny zapis", Yes and No.
    bool ConfirmDuplicate() override;
    void Refuse(const QString &text) override;
    void Failed(int number, const QString &description) override;

private:
    StandardKsiegaSaveDialog ledger_;
    std::function<void(EntryField)> focusField_;
};

} // namespace lidrano
