#pragma once
// frmJPKmiesiac ("JPK - wybór miesiąca"): the small modal dialog in which the JPK_VAT (3)
// command asks for the month of the file and whether it is the month's first file. Both
// buttons only hide it, so the next showing keeps the user's last choice; OK answers, Anuluj,
// Esc and the close box cancel.
#include "platform/forms/form.h"
#include <optional>

namespace lidrano::jpk {

struct JpkMonthChoice {
    int month = 1;               // 1-12
    bool firstFile = true;       // chkNumerJPK ticked
};

class frmJPKmiesiac : public forms::Form {
public:
    static frmJPKmiesiac &Instance() { return forms::instance<frmJPKmiesiac>(); }
    frmJPKmiesiac();

    // Shows the dialog modally: the month (also left in SelectedMonth) and the box after OK;
    // nothing when it was cancelled.
    std::optional<JpkMonthChoice> Pokaz();

    forms::Frame *kartka = nullptr;   // kartka(1): "Za miesiąc"
    forms::ComboBox *lstmies = nullptr;
    forms::CheckBox *chkNumerJPK = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdanuluj = nullptr;

protected:
    void Form_Load() override;

private:
    bool accepted_ = false;
};

} // namespace lidrano::jpk
