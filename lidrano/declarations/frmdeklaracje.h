#pragma once
// frmDeklaracje ("Deklaracje"): the hub of the tax declarations. On its choice page the user
// picks the kind (PIT-5, PIT-5L and their quarterly kinds open the PIT windows; VAT-7, VAT-7K
// and VAT-UE are computed here) and its year and month or quarter; on its field page the VAT
// declaration's fields, filled from the registers (vat7.h), can be corrected while the totals
// follow, then stored (deklaracje.h) and printed, and the tax to pay handed to vostira.
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/vat7.h"
#include "lidrano/declarations/vatdeclprint.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "platform/vb/currency.h"
#include <QString>

namespace lidrano::declarations {

class frmDeklaracje : public forms::Form {
public:
    static frmDeklaracje &Instance() { return forms::instance<frmDeklaracje>(); }
    static bool IsLoadedNow();
    frmDeklaracje();

    // ---- Read by the PIT windows and the declaration prints
    int ChosenKind() const;                // the index of the chosen kind option
    int Year() const;                      // the year list's year (0 when none is chosen)
    int Month() const;                     // 1-12
    int Quarter() const;                   // 1-4, 0 when none is chosen
    bool FullForm() const;                 // print style "Pełny"
    // The declaration as it goes to print: the values last filled, the print style, the kind,
    // the purpose, sections F and G, and the company's seat for the VAT-UE.
    VatDeclarationPrint DoWydruku() const;

    // ---- Operations of the window
    void cmdoblicz_Click();                // "Generuj deklarację"
    void cmddrukujvat7_Click();            // "Drukuj": store, read the template, print, store again
    void cmdprzelew_Click();               // "Przelew": the tax to pay to vostira
    bool PrzepiszDoTablicy();              // "Zapisz": the values filled and the declaration stored
    void cmdDrukujDw_Click();              // "Drukuj DW": the internal documents of VAT not deducted
    void VAT7_edeklaracja_Click();         // "e - deklaracja": the hand-over
    void cmddrukujsiatke_Click();          // " Wydruk siatki współrzędnych"
    void cmdEditWzor_Click();              // "Edytuj wzór": the template in the user's editor
    // The layout template read into the layout records (the PIT windows call it before printing).
    bool Init(const QString &nazwa);
    // The declaration's value n (1-77); setting one rewrites the kind's value file.
    QString cVAT(int index) const;
    void SetcVAT(int index, const QString &value);
    // Whether the program runs as a 32-bit program on 64-bit Windows: never, here.
    bool Is64bit() const { return false; }

    // The field page as values, and back (field [n] is box n).
    VatFields Pola() const;
    void UstawPola(const VatFields &fields);
    VatPeriod Okres() const;
    vb::Currency WspolczynnikVat() const { return wspolczynnik_; }

    // ---- Controls
    forms::ControlArray<forms::PictureBox> Kartka;
    forms::ControlArray<forms::OptionButton> opttyp, optPelny, OptCel, Opt69;
    forms::ControlArray<forms::TextBox> txtKwota, txt1, txt2, txt3, txt4, txt5;
    forms::ControlArray<forms::Label> lblPole;
    forms::TabStrip *zakladki = nullptr;
    forms::SSTab *ZakladkiVat7 = nullptr;
    forms::ComboBox *lstrok = nullptr, *lstmies = nullptr, *lstkwartal = nullptr;
    forms::Label *lblrok = nullptr, *lblmies = nullptr, *lbldeklaracjavat7 = nullptr;
    forms::CheckBox *chk63 = nullptr, *chk64 = nullptr, *chk65 = nullptr, *chk66 = nullptr, *chk67 = nullptr,
                    *chk68 = nullptr, *chk69 = nullptr;
    forms::CommandButton *cmdoblicz = nullptr, *cmdkoniec = nullptr, *cmdPomoc = nullptr, *cmdEditWzor = nullptr,
                         *cmddrukujsiatke = nullptr, *cmddrukujvat7 = nullptr, *cmdkoniecvat7 = nullptr,
                         *cmdpomocvat7 = nullptr, *cmdprzelew = nullptr, *cmdzapiszvat7 = nullptr, *cmdDrukujDw = nullptr,
                         *VAT7_edeklaracja = nullptr;

protected:
    void Form_Load() override;

private:
    void createLayout();
    void opttyp_Click(int index);
    void txtKwota_LostFocus(int index);
    void pokazStrone(int strona);
    void WyczyscPola();
    bool ObliczDeklaracje(const VatPeriod &okres);
    VatAnswers zapytaj(const VatPeriod &okres, const VatPeriodFigures &figures);
    void PrzeliczSumy();
    void ZapiszDeklaracje();

    QString nazwaPlikuWartosci_;
    vb::Currency wspolczynnik_;   // the deduction coefficient, kept between computations
    VatDeclarationWatch stored_;  // the period's stored rows when the figures were computed
};

} // namespace lidrano::declarations
