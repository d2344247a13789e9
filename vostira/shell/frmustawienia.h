#pragma once
// frmUstawienia ("Ustawienia"): the print settings of the program and of the open company.
// The boxes map to a SettingsValue (ustawienia.h), which OK saves whole.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "vostira/shell/ustawienia.h"

namespace vostira {

class frmUstawienia : public forms::Form {
public:
    static frmUstawienia &Instance() { return forms::instance<frmUstawienia>(); }
    frmUstawienia();

    bool cmdok_Click();
    SettingsValue ValueFromControls() const;
    void cmdZmienFont_Click(int index);

    forms::SSTab *SSTab1 = nullptr;
    forms::ComboBox *lstdrukna = nullptr, *lstDrukarki = nullptr;
    forms::ControlArray<forms::TextBox> txtFont, txtMargin;
    forms::ControlArray<forms::CommandButton> cmdZmienFont;
    forms::ControlArray<forms::OptionButton> optdrukzlgr;
    forms::TextBox *txtDataDzis = nullptr, *txtPlik = nullptr;
    forms::CheckBox *chkDrukDaty = nullptr, *chkDrukWstawiany = nullptr, *chkDrukCzteryOdcinki = nullptr,
                    *chkDrukCzteryNaStronie = nullptr, *ChkDrukSzary = nullptr, *chkDrukStareWzory = nullptr,
                    *chkElixir = nullptr;
    forms::Label *lblPath = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void LoadSettings();
    void FillPrinterList(int stored);
    void SetBrowseMode(bool browse);
    void showFourParts();
};

} // namespace vostira
