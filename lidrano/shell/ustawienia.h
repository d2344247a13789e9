#pragma once
// frmUstawienia ("Ustawienia"): the program's print and summary settings, the company
// parameters of tParametry and the working date, shown locked until "Zmień" and stored on OK.
#include "common/print/session.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <QString>
#include <array>

namespace lidrano {

// The print settings the print-outs read (target, fonts, extra margins in whole millimetres):
// those of the print session, read from the program's "Load" settings at first use.
using PrintSettings = common::print::PrintSettings;
PrintSettings &PrintSettingsState();
void ReloadPrintSettings();

class frmUstawienia : public forms::Form {
public:
    static frmUstawienia &Instance() { return forms::instance<frmUstawienia>(); }
    frmUstawienia();

    void ShowSettings();
    // Checks the boxes, then stores everything; false (after telling the user) with nothing stored.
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
};

} // namespace lidrano
