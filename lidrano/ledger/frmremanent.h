#pragma once
// FrmRemanent ("Remanent"): the stock-takes of every year (remanenty.h) in a list, added,
// changed and removed. Closing only hides the window; it is unloaded when the program ends.
// When another company opens, a loaded window reads its list again (it never shows or acts on
// the previous company's stock-takes).
#include "platform/forms/form.h"
#include <cstdint>
#include <vector>

namespace lidrano {

class FrmRemanent : public forms::Form {
public:
    static FrmRemanent &Instance() { return forms::instance<FrmRemanent>(); }
    static bool IsLoadedNow();
    FrmRemanent();

    // Reads the list again (nothing selected) and empties the fields.
    void FillLista();
    void cmdnowy_Click();
    void cmdok_Click();
    void txtKwota_LostFocus();
    // The list and the window back to browsing, for another company (the company open).
    void Przeladuj();

    // The ID behind each line of the list.
    const std::vector<std::int32_t> &Ids() const { return ids_; }

    forms::ListBox *lstremanent = nullptr;
    forms::Frame *frame1 = nullptr;
    forms::TextBox *txtdata = nullptr, *txtKwota = nullptr, *txtuwagi = nullptr;
    forms::ComboBox *lstobroty = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    void ZablokujRemanent(bool lock);
    void WyczyscRemanent();
    void PokazRemanent();
    bool ZapiszRemanent();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmdanuluj_Click();
    std::int32_t selectedId() const;

    std::vector<std::int32_t> ids_;
    int tryb_ = 0;   // 1 a new stock-take, 2 the selected one changed
};

} // namespace lidrano
