#pragma once
// FrmWydrukiMiesieczne ("Zestaw comiesięcznych wydruków"): the month's registers ticked once
// and printed one after another through the print entry, each with its own copies dialog.
#include "platform/forms/form.h"
#include <QString>
#include <vector>

namespace lidrano::printouts {

// The report keys of the ticked boxes, in the fixed order ledger (or lump-sum record),
// purchases, purchase corrections, sales, sales corrections.
struct ZestawMiesieczny {
    bool ksiega = false, ewidZak = false, ewidZakKor = false, ewidSprz = false, ewidSprzKor = false;
};
std::vector<QString> KluczeZestawu(const ZestawMiesieczny &zestaw, bool keepsKsiega);

// Registers the window with the main window's opener registry under its form name.
void RegisterMonthlyPrintWindow();

class FrmWydrukiMiesieczne : public forms::Form {
public:
    static FrmWydrukiMiesieczne &Instance() { return forms::instance<FrmWydrukiMiesieczne>(); }
    FrmWydrukiMiesieczne();

    forms::Label *Label1 = nullptr;
    forms::ComboBox *lstmiesiac = nullptr;
    forms::CheckBox *chkKsiega = nullptr;
    forms::CheckBox *chkewidZak = nullptr;
    forms::CheckBox *chkewidZakKor = nullptr;
    forms::CheckBox *chkewidSprz = nullptr;
    forms::CheckBox *chkewidSprzKor = nullptr;
    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmdDrukuj = nullptr;
    forms::CommandButton *cmdpomoc = nullptr;
    forms::CommandButton *cmdkoniec = nullptr;

    void cmdDrukuj_Click();

protected:
    void Form_Load() override;

private:
    bool keepsKsiega_ = true;   // the company kind at load
};

} // namespace lidrano::printouts
