#pragma once
// frmDW ("Dowody wewnętrzne"): one internal document typed, optionally posted to the ledger and
// printed (dowodwewnetrzny.h); "Drukuj DW" then empties the window for the next one.
#include "platform/forms/form.h"

namespace lidrano {

class frmDW : public forms::Form {
public:
    static frmDW &Instance() { return forms::instance<frmDW>(); }
    static bool IsLoadedNow();
    frmDW();

    void cmdZapisz_Click();
    // The kinds of turnover read again (another company).
    void Przeladuj();

    forms::TextBox *txtdata = nullptr, *txtnumer = nullptr, *txtopis = nullptr, *TxtKwota = nullptr,
                   *txtuwagi = nullptr;
    forms::ComboBox *lstobroty = nullptr;
    forms::CommandButton *cmdZapisz = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void WyczyscDW();
};

} // namespace lidrano
