#pragma once
// frmUstawienia ("Ustawienia"): the program's print and summary settings, the company
// parameters of tParametry and the working date, shown locked until "Zmień" and stored on OK.
#include "common/record.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <QString>
#include <memory>

namespace common {
class RecordEditor;
}

namespace lidrano {

// The controls of the window and the values they show: the print settings and switches of the
// program's "Load" section (DrukujNa, FontPodglad, FontDruk, FontLista, DodLewyMarginesDruku,
// DodGornyMarginesDruku, CalaSprzedaz, UbruttowienieZ, DrukZer, RyczaltStawka, MsgNauka), the
// columns of tParametry (OBROTY, AKCYZA, KSIEGA, VAT, Baza_Domelta, Baza_Vostira,
// Wystaw_Domelta, Wystaw_Vostira, KatalogJPK) and the working values WorkDate and NowaKsiega.
// The save's record also holds "Drukarka", the chosen printer's name ("" for none).
common::FieldTable UstawieniaFields();
// The values in force; the partner programs' databases show their default path when empty,
// and every path absolute.
common::Record LoadUstawienia();
// Checks the working date and the margins and makes a missing JPK folder (one level); then the
// parameters in one transaction, paths inside the data folder relative to it; then the
// settings, the printer and the company session. Nothing is stored when a check fails.
common::SaveResult SaveUstawienia(common::Record values);

class frmUstawienia : public forms::Form {
public:
    static frmUstawienia &Instance() { return forms::instance<frmUstawienia>(); }
    frmUstawienia();
    ~frmUstawienia() override;

    void ShowSettings();
    // Stores the boxes (SaveUstawienia); false, after telling the user, with nothing stored.
    bool SaveSettings();
    void LockSettings(bool locked);
    void FillPrinterList();

    forms::SSTab *SSTab1 = nullptr;
    forms::ControlArray<forms::Frame> kartka;
    forms::ComboBox *lstdrukna = nullptr, *lstDrukarki = nullptr, *lstCalaSprzedaz = nullptr, *lst_stawki_ryczaltu = nullptr;
    forms::ControlArray<forms::TextBox> txtFont, txtMargin, txtServerPath;
    forms::ControlArray<forms::CommandButton> cmdZmienFont;
    forms::ControlArray<forms::CheckBox> chkServery;
    forms::TextBox *txtDataDzis = nullptr, *txtKatalogJPK = nullptr;
    forms::CheckBox *chkObroty = nullptr, *chkAkcyza = nullptr, *chkKsiega = nullptr, *chkVAT = nullptr,
                    *chkUbruttowienieZ = nullptr, *chkDrukZer = nullptr, *chkNowaKsiega = nullptr, *chknauka = nullptr,
                    *Check1 = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr, *cmdporzadkuj = nullptr;

protected:
    void Form_Load() override;

private:
    std::unique_ptr<common::RecordEditor> editor_;
};

} // namespace lidrano
