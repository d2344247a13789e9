#pragma once
// frmKontrahenci, the contractors dictionary "Kontrahenci": the partners of table KONTRAHENCI in
// a list, one partner in the boxes, "Nowy", "Zmień", "Usuń", "OK", "Anuluj" on the record
// editor over the data functions of kontrahenci.h, the search, the list print-out, and the pick
// into the window that asked for a partner (partnerpick.h). The window lives as long as the
// company is open: closing it only hides it, and every company open loads it again.
#include "common/record.h"
#include "platform/forms/form.h"
#include <cstdint>
#include <memory>

namespace common {
class RecordEditor;
}

namespace lidrano {

class frmKontrahenci : public forms::Form {
public:
    static frmKontrahenci &Instance() { return forms::instance<frmKontrahenci>(); }
    static bool IsLoadedNow();
    frmKontrahenci();
    ~frmKontrahenci() override;

    // Shows the window and the partner with that ID (the search window's find); nothing more
    // when no row has it.
    void PokazZnalezionego(std::int32_t Id);
    // The list again from the table, no row chosen, the boxes empty.
    void FillLista();
    // "&Nowy": a new partner named after the asking window's partner box.
    void cmdnowy_Click();
    // "&OK": saves the new or changed partner; a new one added for a window goes into it.
    void cmdok_Click();
    // "&Wybierz" (and a double click on the list): the shown partner into the asking window.
    void cmdwybierz_Click();
    bool Editing() const;
    std::int32_t SelectedId() const;   // 0: no row chosen

    forms::ListBox *lstkontrahent = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtNazwa = nullptr, *txtnazwa1 = nullptr, *txtulica = nullptr, *txtkod = nullptr,
                   *txtmiasto = nullptr, *txtnip = nullptr;
    forms::CheckBox *ChkStaly = nullptr;
    forms::CommandButton *cmdszukaj = nullptr, *cmdwybierz = nullptr, *cmdnowy = nullptr, *cmdzmien = nullptr,
                         *cmdusun = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmddrukuj = nullptr,
                         *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    common::SaveResult save(std::int32_t id, const common::Record &values);
    void cmdanuluj_Click();
    void syncPickButtons();

    std::unique_ptr<common::RecordEditor> editor_;
    std::int32_t idZapisanego_ = 0;   // the partner the last good OK wrote
};

} // namespace lidrano
