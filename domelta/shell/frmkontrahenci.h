#pragma once
// frmKontrahenci ("Kontrahenci"): the contractors of the open company. The boxes map to a
// Kontrahent saved whole by dane.h (a text too long for its column is refused naming the
// field). Koniec only hides the window, so its list survives between uses; a pick goes to the
// window that asked for one (PartnerListCaller), which the cash desk's windows register.
#include "domelta/shell/dane.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include <functional>
#include <vector>

namespace domelta {

class frmKontrahenci : public forms::Form {
public:
    static frmKontrahenci &Instance() { return forms::instance<frmKontrahenci>(); }
    frmKontrahenci();

    // What a pick does for a caller (1 the browse window, 2 the cash document window): false
    // when that window is not shown (the pick beeps).
    using PickTarget = std::function<bool(const Kontrahent &)>;
    static void SetPickTarget(int caller, PickTarget target);

    void FillLista();
    bool cmdok_Click();
    void cmdwybierz_Click();

    forms::ListBox *lstkontrahent = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtnazwa = nullptr, *txtnazwa1 = nullptr, *txtulica = nullptr, *txtkod = nullptr,
                   *txtmiasto = nullptr, *txtNip = nullptr;
    forms::CommandButton *cmdwybierz = nullptr, *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr,
                         *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Activate() override;

private:
    void showSelected();
    void clearBoxes();
    void setViewState(bool view);
    Kontrahent fromBoxes() const;
    std::vector<Kontrahent> rows_;   // parallel to the list
    int pending_ = 0;                // 1 new, 2 change
};

} // namespace domelta
