#pragma once
// frm_JPK ("JPK"): the JPK_V7M or JPK_V7K file of a month or quarter. Every pick of a period or
// of the kind computes the declaration part from the working year's VAT registers; the user may
// type over any field, and the totals follow. "Zapisz plik JPK" writes the file into the JPK
// folder and stores the declaration; "Drukuj" stores it and prints the VAT-7 form.
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/jpk/declarationfields.h"
#include "lidrano/jpk/v7period.h"
#include "platform/forms/form.h"
#include "platform/vb/currency.h"
#include <vector>

namespace forms {
class SSTab;
}

namespace lidrano::jpk {

class frm_JPK : public forms::Form {
public:
    static frm_JPK &Instance() { return forms::instance<frm_JPK>(); }
    frm_JPK();

    // The picks and the fields as the controls hold them.
    V7Choice Choice() const;
    DeclarationFields Fields() const;
    void SetFields(const DeclarationFields &fields);

    void cmdPlikJPK_Click();
    void cmdDrukujVAT7_Click();

    // The deduction coefficient of the last computation (0 before the first).
    vb::Currency WspolczynnikVAT;

    forms::ControlArray<forms::OptionButton> opt_typ;
    forms::ComboBox *lst_ROK_VAT = nullptr, *lst_MIES_VAT = nullptr, *lst_KWART_VAT = nullptr,
                    *lst_Kwart_Mies_VAT = nullptr, *lst_cel = nullptr, *lstCzescKorekty = nullptr;
    forms::Label *lab_miesiac = nullptr, *lab_kwartal = nullptr, *lblKwartMies = nullptr;
    forms::CheckBox *chkDeklaracjaEwidencja = nullptr;
    forms::CheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr;
    forms::SSTab *SSTab1 = nullptr;
    forms::Frame *Frame1 = nullptr, *Frame2 = nullptr;
    forms::ControlArray<forms::TextBox> txtKwota;
    forms::ControlArray<forms::Label> lblKwota;
    forms::TextBox *txtRodzajPrzyszlego = nullptr, *txt_ORDZU = nullptr;
    forms::CommandButton *cmdoblicz = nullptr, *cmdPlikJPK = nullptr, *cmdDrukujVAT7 = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void clearFields();
    // Computes the fields for the sales of these months (the purchases follow the lists).
    void ObliczDeklaracje(const std::vector<int> &salesMonths);
    void showKind(bool quarterly);
    void afterLeavingBox(int n);
    bool yearMatches();
    bool quiet_ = false;   // picks made by the window itself compute nothing
    declarations::VatDeclarationWatch stored_;   // the period's stored rows when the figures were computed
};

// Registers the window with the main window's three JPK_V7 menu items, and the two JPK_VAT
// commands of its menu.
void RegisterJpkWindows();

} // namespace lidrano::jpk
