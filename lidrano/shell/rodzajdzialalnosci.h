#pragma once
// frmRodzajFirmy ("Rodzaj firmy"): the form of taxation, the VAT registers and the first entry
// numbers of the registers, written to the company's settings section on OK.
#include "platform/forms/form.h"

namespace lidrano {

class frmRodzajFirmy : public forms::Form {
public:
    static frmRodzajFirmy &Instance() { return forms::instance<frmRodzajFirmy>(); }
    frmRodzajFirmy();
    // Writes the seven keys; false (after the message) when a number box does not hold a whole number.
    bool Zapisz();

    forms::ControlArray<forms::OptionButton> optksiega;
    forms::CheckBox *chkvat = nullptr;
    forms::Label *lblksiegaryczalt = nullptr;
    forms::PictureBox *picewidencja = nullptr;
    forms::TextBox *txtKsiegaFirstLP = nullptr, *txtEwidSprzFirstLp = nullptr, *txtEwidZakFirstLp = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdpomoc = nullptr;

protected:
    void Form_Load() override;
};

} // namespace lidrano
