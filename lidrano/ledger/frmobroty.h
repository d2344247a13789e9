#pragma once
// frmobroty, the dictionary of the kinds of turnover "Rodzaje obrotów" (table OBROTY): a list of
// names, one name in the box, "Nowy", "Zmień", "Usuń", "OK", "Anuluj" on the record editor over
// the data functions of obroty.h. A window of its own, not a child of the main window; closing it
// only hides it.
#include "common/record.h"
#include "platform/forms/form.h"
#include <cstdint>
#include <memory>

namespace common {
class RecordEditor;
}

namespace lidrano {

class frmobroty : public forms::Form {
public:
    static frmobroty &Instance() { return forms::instance<frmobroty>(); }
    static bool IsLoadedNow();
    frmobroty();
    ~frmobroty() override;

    // Shows the window and selects the kind with that ID; nothing more when no row has it.
    void PokazZnalezionego(std::int32_t Id);
    // The list again from the table (by name), no row chosen, the box empty, browsing.
    void FillLista();
    void cmdnowy_Click();
    void cmdok_Click();
    bool Editing() const;
    std::int32_t SelectedId() const;   // 0: no row chosen

    forms::ListBox *lstobroty = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtNazwa = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    std::unique_ptr<common::RecordEditor> editor_;
};

} // namespace lidrano
