#pragma once
// frmAmorWpis ("Środki trwałe - wprowadzanie"): the card of one fixed asset. It enters a new asset
// or changes the one the browse window hands it (Tryb, Pokaz), and saves it with its plan
// (karta.h). The card remembers the ID of the asset it loaded: a save of a change writes that
// asset whatever number is typed, and "Anuluj" or a save return it to a new asset.
#include "platform/forms/form.h"
#include <cstdint>

namespace lidrano {

class frmAmorWpis : public forms::Form {
public:
    static frmAmorWpis &Instance() { return forms::instance<frmAmorWpis>(); }
    static bool IsLoadedNow();
    frmAmorWpis();

    // Shows the card (the arguments are the caller's mode and number; Pokaz loads the asset).
    void Tryb(int trybDok, const QString &num);
    // Loads the asset with the number for a change; a number no asset has is told, and the card
    // stays a new asset.
    void Pokaz(const QString &numer);
    void cmdok_Click();
    void cmdanuluj_Click();
    // Saves the card; true when the asset was written.
    bool ZapiszSrodek();

    int Mode() const { return mode_; }
    std::int32_t LoadedId() const { return loadedId_; }
    const QString &LastSaved() const { return lastSaved_; }

    forms::Label *Label1 = nullptr, *lblOstatni = nullptr;
    forms::TextBox *txtNazwa = nullptr, *txtnr_ewid = nullptr, *txtnr_krst = nullptr, *txtOpis = nullptr,
                   *txtDataWprow = nullptr, *txtDataRozp = nullptr, *txtStawka = nullptr, *txtWspolczynnik = nullptr,
                   *txtWartosc = nullptr, *txtWartoscPodat = nullptr, *txtUmorzenie = nullptr;
    forms::ControlArray<forms::OptionButton> optMetoda;
    forms::ComboBox *lstobroty = nullptr;
    forms::CheckBox *chkOkresowa = nullptr, *chkBlokada = nullptr;
    forms::ControlArray<forms::TextBox> txtdata_okres, txtdata_blokada;
    forms::CommandButton *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void WyczyscKarte();
    int mode_ = 1;                 // 1 new asset, 2 change of the loaded one
    std::int32_t loadedId_ = 0;
    QString lastSaved_;
};

} // namespace lidrano
