#pragma once
// frmPrintkopie ("Wydruk"): the modal copies dialog of the print entry. It proposes the copies
// of the last print-out and whether to preview; OK takes 1 to 99 copies, anything else is
// refused with a message and the dialog stays. It is only hidden when it closes.
#include "platform/forms/form.h"

namespace common::print {

class frmPrintkopie : public forms::Form {
public:
    static frmPrintkopie &Instance() { return forms::instance<frmPrintkopie>(); }
    frmPrintkopie();

    bool Drukowac = false;   // true after OK, false after Anuluj or closing

    forms::Label *Label1 = nullptr;
    forms::TextBox *txtkopie = nullptr;
    forms::CheckBox *chkpodglad = nullptr;
    forms::CommandButton *cmdok = nullptr;
    forms::CommandButton *cmdanuluj = nullptr;

protected:
    void Form_Activate() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    void cmdok_Click();
    void cmdanuluj_Click();
    void txtkopie_LostFocus();
};

// Shows the dialog with the copies and the preview box as given; after OK they hold the
// answer (copies 1 to 99) and the result is true. Cancel or closing: false, nothing changed.
bool AskCopies(int &copies, bool &preview);

} // namespace common::print
