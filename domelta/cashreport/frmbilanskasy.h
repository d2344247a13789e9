#pragma once
// frmBilansKasy ("Bilans Kasy"): closes a register's books up to a date (balance.h does the
// work). It asks before anything is deleted, and separately whether the register's numbering
// starts again at 1.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace domelta {

class frmBilansKasy : public forms::Form {
public:
    static frmBilansKasy &Instance() { return forms::instance<frmBilansKasy>(); }
    frmBilansKasy();

    // "Wykonaj": true when the balance ran and was stored.
    bool cmdok_Click();

    forms::ComboBox *lstKasy = nullptr;
    forms::TextBox *txtdata = nullptr;
    forms::Label *Label3 = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
};

} // namespace domelta
