#pragma once
// frmSlownik: one window for the three dictionaries of the cash documents (registers,
// operations, line texts), chosen by Tryb. Registers can only be renamed. The saves go through
// dane.h, so a name is refused before anything is written when it is empty or too long.
#include "domelta/shell/dane.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include <vector>

namespace domelta {

class frmSlownik : public forms::Form {
public:
    static frmSlownik &Instance() { return forms::instance<frmSlownik>(); }
    frmSlownik();

    // "kasy", "operacja" or "tresc"; any other text leaves the window as it is.
    void Tryb(const QString &co);
    bool cmdok_Click();
    Slownik Current() const { return slownik_; }

    forms::ListBox *lista = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtnazwa = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void fill(bool sorted);
    void showSelected();
    void setViewState(bool view);
    void cmdusun_Click();
    Slownik slownik_ = Slownik::Operacja;
    std::vector<std::int32_t> ids_;
    int pending_ = 0;   // 1 new, 2 change
};

} // namespace domelta
