#pragma once
// frmdeklaracjapit5L ("Deklaracje"): the PIT-5L advance declaration (the flat rate) of one
// owner for the month or quarter chosen in the declarations window. At load it computes the
// declaration for the period it takes from the declarations window once: the owner's part of
// the ledger's sums since January, the stock-takes if the user wants them, the advances due
// before from the owner's previous declaration (pit5l.h); every field of its four tabs can
// then be corrected and the income, the base, the tax and the advance follow. "Drukuj" stores
// it (pit5lstorage.h) and prints the PIT-5L form, in full or the values alone at the places of
// the layout template, as the declarations window chooses; "Przelew" hands the amount to pay
// to vostira.
//
// It is opened only from the declarations window (OpenPit5L is registered under its name);
// opened again while it is loaded it only comes to the front.
#include "lidrano/declarations/pit5lstorage.h"
#include "lidrano/declarations/pitwindow.h"
#include "platform/forms/tabs.h"
#include <optional>

namespace lidrano::declarations {

// What "Generuj deklarację" does for "PIT-5L" and "PIT-5L (kwartalny)": the window for the
// declarations window's period, which is loaded first when it is not. A year other than the
// working year opens nothing (the declarations window has said so), nor does a year before the
// flat rate existed (the user is told).
void OpenPit5L();

class frmdeklaracjapit5L : public PitWindow {
public:
    static frmdeklaracjapit5L &Instance() { return forms::instance<frmdeklaracjapit5L>(); }
    static bool IsLoadedNow();
    frmdeklaracjapit5L();

    // ---- The declaration as the window holds it
    Pit5LFields Pola() const;
    void UstawPola(const Pit5LFields &f);
    Pit5LDeclaration Deklaracja() const;
    // The values of the last declaration stored, for the form print-out.
    const std::optional<Pit5LPrintValues> &WartosciDruku() const { return wartosci_; }

    // ---- Buttons
    bool WypelnijNaglowek() override;   // the print values, then the rows; false when not stored

    // ---- Controls
    forms::SSTab *ZakladkiPit5L = nullptr;
    forms::Label *lbldeklaracjapit5L = nullptr;
    forms::CommandButton *cmddrukujpit5L = nullptr, *cmdprzelew = nullptr, *cmdpomocpit5L = nullptr, *cmdkoniecpit5L = nullptr;

protected:
    void Form_Load() override;
    PitDeclarationPrint doWydruku() const override;

private:
    void createLayout();
    void WyczyscPola();
    void ObliczDeklaracje();
    void ObliczPodatek();
    void txtwart_LostFocus(int index);

    std::optional<FlatTaxRules> rules_;
    std::optional<Pit5LPrintValues> wartosci_;
};

} // namespace lidrano::declarations
