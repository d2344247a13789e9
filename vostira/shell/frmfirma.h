#pragma once
// frmfirma ("Dane firmy"): the company row with its 40 bank accounts, browsed and edited. The
// boxes map to a FirmaRow (firma.h), which OK saves whole.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "vostira/shell/firma.h"
#include <optional>

namespace vostira {

class frmfirma : public forms::Form {
public:
    static frmfirma &Instance() { return forms::instance<frmfirma>(); }
    frmfirma();

    // OK: checks and saves; true when the row was stored (the window then browses).
    bool cmdok_Click();
    // The row the boxes hold now (the shared boxes for the slot chosen in lstBank). A balance
    // that is no amount gives nothing: the box is selected and the message names its field.
    std::optional<FirmaRow> RowFromBoxes();
    int SharedSlot() const;   // 11..40

    forms::SSTab *zakladki = nullptr;
    forms::TextBox *txtnazwa = nullptr, *txtnazwa1 = nullptr, *txtulica = nullptr, *txtnrdomu = nullptr,
                   *txtnrlokalu = nullptr, *txtkod = nullptr, *txtmiasto = nullptr, *txtNIP = nullptr,
                   *txtnazwaskrocona = nullptr, *txtnazwaskroconacd = nullptr, *txtIdentyfikatorZus = nullptr,
                   *txtIdentyfikatorPodatki = nullptr;
    forms::ComboBox *lstTypIdentZus = nullptr, *lstTypIdentPodatki = nullptr, *lstBank = nullptr;
    forms::ControlArray<forms::TextBox> txtbank, txtkonto, txtstan;
    forms::TextBox *txtbank11 = nullptr, *txtkonto11 = nullptr, *txtstan11 = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void ShowCompany();
    void ShowSharedSlot();
    void SetBrowseMode(bool browse);
    // Asks about each account number typed anew whose check digits fail; false (its box
    // selected) when the user does not want it stored.
    bool accountsConfirmed(const FirmaRow &row);
    std::optional<FirmaRow> stored_;
};

} // namespace vostira
