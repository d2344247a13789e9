#pragma once
// frmfirma ("Dane firmy"): the company's name, address and identifiers. The boxes map to a
// FirmaRow, saved whole by dane.h: a text too long for its column is refused naming the field,
// and the window stays in the edit state for the correction.
#include "domelta/shell/dane.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace domelta {

class frmfirma : public forms::Form {
public:
    static frmfirma &Instance() { return forms::instance<frmfirma>(); }
    frmfirma();

    bool cmdok_Click();
    FirmaRow RowFromBoxes() const;

    forms::Frame *kartka = nullptr;
    forms::TextBox *txtnazwa = nullptr, *txtnazwa1 = nullptr, *txtulica = nullptr, *txtnrdomu = nullptr,
                   *txtnrlokalu = nullptr, *txtkod = nullptr, *txtmiasto = nullptr, *txtNip = nullptr,
                   *txtPesel = nullptr, *txtRegon = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void showRow();
    void setViewState(bool view);
};

} // namespace domelta
