#pragma once
// frmEksport ("Eksport danych do Vostira"): the payment of a stored PIT-5 or VAT-7 declaration
// written as a block of vostira's exchange file (eksportvs.h).
#include "lidrano/exchange/eksportvs.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace lidrano {

class frmEksport : public forms::Form {
public:
    static frmEksport &Instance() { return forms::instance<frmEksport>(); }
    frmEksport();

    void cmdpokaz_Click();
    void cmdzmien_Click();
    void cmdeksport_Click();

    forms::Frame *Frame1 = nullptr, *Frame2 = nullptr;
    forms::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *lblplik = nullptr;
    forms::ComboBox *lsttyp = nullptr, *lstmies = nullptr, *lstrok = nullptr;
    forms::ListBox *lstWybDok = nullptr;
    forms::CommandButton *cmdpokaz = nullptr, *cmdzmien = nullptr, *cmdeksport = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;
    forms::CommonDialog *cmdialog = nullptr;

protected:
    void Form_Load() override;

private:
    exchange::RodzajPlatnosciVs rodzaj() const;
    void wyczyscListe();
    std::vector<exchange::DeklaracjaVs> deklaracje_;   // the declaration of each list position
};

} // namespace lidrano
