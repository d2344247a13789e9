#pragma once
// frmFirmaDane ("Dane firmy"): the one row of table FIRMA, shown read-only until "Zmień",
// checked and written on OK in one transaction, shown again from the table on "Anuluj".
#include "common/record.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <memory>
#include <vector>

namespace common {
class RecordEditor;
}

namespace lidrano {

// The boxes of the window and their columns of FIRMA.
common::FieldTable FirmaFields();
// The one row of FIRMA (an empty record when the table has none). The tax office's bank and
// account of an older company, kept in BANK_NAZWA_US and BANK_KONTO_US, show when the columns
// of today are empty.
common::Record LoadFirma();
// Writes the row of FIRMA (adding it when the table has none) in one transaction: the name is
// required and the dates must be dates; an empty date keeps the stored one. After the write the
// company list gets the name, trimmed.
common::SaveResult SaveFirma(common::Record values);

class frmFirmaDane : public forms::Form {
public:
    static frmFirmaDane &Instance() { return forms::instance<frmFirmaDane>(); }
    frmFirmaDane();
    ~frmFirmaDane() override;

    void cmdok_Click();
    // Shows the stored row; writes the boxes (true when the row was stored); locks or unlocks.
    void PokazDaneFirmy();
    bool ZapiszDaneFirmy();
    void BlokujEdycje(bool locked);

    forms::SSTab *zakladki = nullptr;
    forms::ControlArray<forms::PictureBox> Kartka;
    forms::PictureBox *picosoba = nullptr;
    forms::TextBox *txtnazwa = nullptr, *txtkod = nullptr, *txtpesel = nullptr, *txtnip = nullptr;
    forms::TextBox *txtforma_prawna = nullptr, *txtEmail = nullptr, *txtKodUS = nullptr, *txtKodKraju = nullptr;
    forms::TextBox *txtdataurodzenia = nullptr, *txtorg_rej_data_rejestracji = nullptr, *txtdatarozpoczecia = nullptr;
    forms::TextBox *txtusbanknazwa = nullptr, *txtusbankkonto = nullptr;
    forms::Label *lblnip = nullptr, *lblforma_prawna = nullptr;
    forms::CheckBox *chkplatnikvat = nullptr, *chkfizyczna = nullptr;
    forms::ComboBox *lstokres = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_KeyPress(int &keyAscii) override;

private:
    void dependentControls();
    // Enter: the next field that can be typed into, in the order the pages show them, the page
    // turned to it; after the last field the first one again (OK is pressed, never reached).
    bool enterToNextField();
    bool reachable(const forms::Control *c) const;
    int pageOf(const forms::Control *c) const;
    std::unique_ptr<common::RecordEditor> editor_;
    std::vector<forms::Control *> fields_;   // every field, page by page, as the user reads them
};

} // namespace lidrano
