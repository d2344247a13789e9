#pragma once
// FrmWartosciPoczatkowe ("Wartości początkowe w Księdze"): the opening values of the working
// year's ledger (wartoscipoczatkowe.h), shown for browsing and changed after "&Zmień".
#include "platform/forms/form.h"
#include <cstdint>

namespace lidrano {

class FrmWartosciPoczatkowe : public forms::Form {
public:
    static FrmWartosciPoczatkowe &Instance() { return forms::instance<FrmWartosciPoczatkowe>(); }
    static bool IsLoadedNow();
    FrmWartosciPoczatkowe();

    // Shows the stored opening values (zero amounts, today's date and the next entry number
    // when the year has none).
    void Pokaz();
    void cmdzmien_Click();
    void cmdok_Click();
    void cmdanuluj_Click();
    void txtKwota_LostFocus(int Index);
    // The stored row shown (0: the year has none yet).
    std::int32_t StoredId() const { return storedId_; }

    forms::Label *lbllp = nullptr, *LblSprzedazRazem = nullptr, *LblKosztyRazem = nullptr;
    forms::ControlArray<forms::TextBox> Data;
    forms::ControlArray<forms::TextBox> txtKwota;
    forms::TextBox *TxtUwagi = nullptr;
    forms::ComboBox *lstobroty = nullptr;
    forms::PictureBox *picwartosci = nullptr, *Picture1 = nullptr;
    forms::Frame *frmsprzedaz = nullptr, *frmzakup = nullptr, *frmwydatki = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void ZablokujWartosci(bool lock);
    void WyczyscWartosci();
    void PrzeliczRazem(int Index);
    bool ZapiszWartosci();
    void readRowState();

    std::int32_t storedId_ = 0;
};

} // namespace lidrano
