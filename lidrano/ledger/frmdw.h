#pragma once
// frmDW ("Dowody wewnętrzne"): one internal document typed, optionally posted to the ledger and
// printed (dowodwewnetrzny.h); "Drukuj DW" then empties the window for the next one.
#include "common/unsavedentry.h"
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
    void Form_QueryUnload(int &cancel, int unloadMode) override { unsaved_.QueryUnload(cancel, unloadMode); }

private:
    void WyczyscDW();
    common::UnsavedEntryGuard unsaved_{*this, [this] { cmdZapisz_Click(); }};
};

} // namespace lidrano
