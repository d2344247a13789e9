#pragma once
// frmKontrahenci ("Kontrahenci"): the contractors dictionary. It lists the contractors by
// name, adds, changes and deletes them (kontrahenci.h does the writing) and passes the one
// shown to the window that asked for it. Closing only hides it, except while a company opening
// or an import reloads it.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "vostira/shell/kontrahenci.h"
#include <functional>
#include <vector>

namespace vostira {

class frmKontrahenci : public forms::Form {
public:
    static frmKontrahenci &Instance() { return forms::instance<frmKontrahenci>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmKontrahenci>(); }
    frmKontrahenci();

    void FillLista();
    void PokazZnalezionego(std::int32_t id);
    bool cmdok_Click();
    void cmdwybierz_Click();
    // Unloads for good and loads again (hidden), so that the list is the open company's.
    static void Reload();

    // What a pick does for each caller (the asking windows register theirs); the caller's
    // window must be shown.
    using PickTarget = std::function<bool(const Kontrahent &)>;
    static void SetPickTarget(int caller, PickTarget target);

    const std::vector<std::int32_t> &ContractorIds() const { return ids_; }
    int EditMode() const { return editMode_; }

    forms::ListBox *lstkontrahent = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtnazwa = nullptr, *txtnazwa1 = nullptr, *txtulica = nullptr, *txtkod = nullptr,
                   *txtmiasto = nullptr, *txtNIP = nullptr, *txtbank = nullptr, *txtkonto = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr, *cmdwybierz = nullptr,
                         *cmdSzukaj = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Activate() override;

private:
    void ShowContractor();
    void ClearContractor();
    void SetBrowseMode(bool browse);
    Kontrahent fromBoxes() const;
    std::vector<std::int32_t> ids_;
    std::int32_t shownId_ = 0;
    int editMode_ = 0;
};

} // namespace vostira
