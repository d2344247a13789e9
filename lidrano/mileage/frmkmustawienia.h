#pragma once
// frmKMUstawienia, "Kilometrówka [Ustawienia]": the company's rates per km, the day they apply
// from, and the lump sum's working days and km limit; pushes new rates into the cars and
// drivers, and empties the mileage records or their dictionaries.
#include "platform/forms/form.h"

namespace lidrano::mileage {

class frmKMUstawienia : public forms::Form {
public:
    static frmKMUstawienia &Instance() { return forms::instance<frmKMUstawienia>(); }
    static bool IsLoadedNow();
    frmKMUstawienia();

    void WczytajUstawieniaKM();
    void cmdOK_Click(int index);
    void cmdUsun_Click(int index);

    forms::ControlArray<forms::TextBox> txtEwid, txtRyczalt;
    forms::TextBox *txtEwidData = nullptr;
    forms::ControlArray<forms::CommandButton> cmdOK, cmdUsun;
    bool ratesChanged = false;

protected:
    void Form_Load() override;
};

} // namespace lidrano::mileage
