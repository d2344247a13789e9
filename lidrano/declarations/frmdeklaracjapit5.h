#pragma once
// frmdeklaracjapit5 ("Deklaracje"): the PIT-5 advance declaration of one owner for the month or
// quarter chosen in the declarations window. At load it asks whether to subtract the
// tax-reducing amount, then computes the declaration (pit5obliczenie.h) for the period it takes
// from the declarations window once; every field of its six tabs can then be corrected and the
// totals, the tax and the advance follow (pit5.h). "Zapisz" stores it (pit5zapis.h), "Zapisz i
// drukuj" stores it and prints, "Przelew" hands the amount to pay to vostira.
//
// It is opened only from the declarations window (OpenPit5 is registered under its name);
// opened again while it is loaded it only comes to the front.
#include "lidrano/declarations/pit5zapis.h"
#include "lidrano/declarations/pitwindow.h"
#include "platform/forms/tabs.h"
#include <optional>

namespace lidrano::declarations {

// What "Generuj deklarację" does for "PIT-5" and "PIT-5 (kwartalny)": the window for the
// declarations window's period, which is loaded first when it is not. A year other than the
// working year opens nothing: the declarations window has said so ("Zmień rok podatkowy na bieżący").
void OpenPit5();

class frmdeklaracjapit5 : public PitWindow {
public:
    static frmdeklaracjapit5 &Instance() { return forms::instance<frmdeklaracjapit5>(); }
    static bool IsLoadedNow();
    frmdeklaracjapit5();

    // ---- The declaration as the window holds it
    bool OdliczacUlge() const { return odliczacUlge_; }
    bool NizszyPodatek() const { return nizszyPodatek_; }
    Pit5Fields Pola() const;
    void UstawPola(const Pit5Fields &f);
    Pit5Declaration Deklaracja() const;
    // The values of the last declaration stored, for the form print-out.
    const std::optional<Pit5PrintValues> &WartosciDruku() const { return wartosci_; }

    // ---- Buttons
    bool WypelnijNaglowek() override;   // "Zapisz": the print values, then the rows; false when not stored

    // ---- Controls
    forms::ControlArray<forms::ComboBox> lstsposob;
    forms::ControlArray<forms::CommandButton> cmddodaj;
    forms::SSTab *ZakladkiPit5 = nullptr;
    forms::Label *lbldeklaracjapit5 = nullptr, *Label57 = nullptr, *Label58 = nullptr;
    forms::TextBox *txtodlicz1 = nullptr, *txtodlicz2 = nullptr;
    forms::CommandButton *cmdzapiszpit5 = nullptr, *cmddrukujpit5 = nullptr, *cmdprzelew = nullptr, *cmdpomocpit5 = nullptr,
                         *cmdkoniecpit5 = nullptr;

protected:
    void Form_Load() override;
    PitDeclarationPrint doWydruku() const override;

private:
    void createLayout();
    void WyczyscPola();
    void ObliczDeklaracje();
    void ObliczPodatek();
    void txtwart_LostFocus(int index);
    void dodajSkladke(int which);   // the contribution box 1 (field 34) or 2 (field 46)

    bool odliczacUlge_ = false;
    bool nizszyPodatek_ = false;
    Pit5Rules rules_;
    std::optional<Pit5PrintValues> wartosci_;
};

} // namespace lidrano::declarations
