#pragma once
// frmUstawienia ("Ustawienia"): the settings of the company (registers shown, number texts, two
// documents per page, a register's next numbers) and of the program (print target, printer,
// fonts, margins, the account suggestion). The boxes map to the values of ustawienia.h, which
// refuse a value that is no whole number or out of range before anything is written.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"

namespace domelta {

class frmUstawienia : public forms::Form {
public:
    static frmUstawienia &Instance() { return forms::instance<frmUstawienia>(); }
    frmUstawienia();

    bool cmdok_Click();
    void ShowValues();

    forms::SSTab *SSTab1 = nullptr;
    forms::TextBox *txtIleKas = nullptr, *txtNrR1 = nullptr, *txtNrR2 = nullptr;
    forms::CheckBox *chkKonto = nullptr, *chkDwaKp = nullptr;
    forms::ComboBox *lstdrukna = nullptr, *lstDrukarki = nullptr, *lstKasy = nullptr;
    forms::ControlArray<forms::TextBox> txtFont, txtMargin, txtnr;
    forms::ControlArray<forms::CommandButton> cmdZmienFont;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    static constexpr double DesignWidth = 7140, DesignTabWidth = 5600, DesignPageWidth = 5300, DesignButtonsLeft = 5800;
    void fitTabRow();   // the tab control as wide as its tabs need, the buttons beside it
    void setViewState(bool view);
    void showNumbers();
    void cmdZmienFont_Click(int index);
    double windowWidth_ = DesignWidth;
};

} // namespace domelta
