#pragma once
// What a register save asks and tells, through the dialog service: the message and input
// boxes of the entry windows, and the contractors dictionary for a partner that the typed name
// does not name. What the ledger's own save asks too is asked in its words.
#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/registers/registersave.h"
#include <functional>

namespace forms {
class Control;
}

namespace lidrano {

class StandardRegisterSaveDialog final : public RegisterSaveDialog {
public:
    // callerForm: the window the dictionary hands a partner back to; fieldControl: the control
    // of a required field, which gets the focus (null: none).
    StandardRegisterSaveDialog(QString callerForm, std::function<forms::Control *(EntryField)> fieldControl);

    void Required(EntryField field) override;
    void PartnerNotFound(const QString &name, int count) override;
    void PeriodClosed() override;
    std::optional<std::int32_t> AskFirstLp(FirstLpOf which) override;
    bool ConfirmDuplicate() override;
    void Refuse(const QString &text) override;
    void Failed(int number, const QString &description) override;

private:
    StandardKsiegaSaveDialog ledger_;   // the ledger save's own words for what both ask and tell
    std::function<forms::Control *(EntryField)> fieldControl_;
};

// The title of the first-number question, as the ledger's own asks it.
inline constexpr char16_t FirstLpQuestionTitle[] = u"Piersze Lp.";

} // namespace lidrano
