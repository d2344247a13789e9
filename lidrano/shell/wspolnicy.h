#pragma once
// The owners (partners) of the business: the dictionary window frmWspolnicy and the pick list
// frmlistawspolnikow of the declarations. Both lists show the owners in one order (surname,
// first name, then ID, so that equal names keep a fixed order) and every action on a row goes
// by the row's ID.
#include "common/record.h"
#include "platform/forms/form.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace common {
class RecordEditor;
}

namespace lidrano {

// The owners in list order: the key and Nazwisko + " " + Imie1.
std::vector<common::IdName> LoadWspolnicyItems();

// The boxes of the owners window and their columns of WSPOLNICY.
common::FieldTable WspolnikFields();
common::Record LoadWspolnik(std::int32_t id);
// Adds (id 0) or changes an owner in one transaction: the surname and first name are required,
// the share must be an amount (empty: 0), an empty "Powiat:" is stored as one blank.
common::SaveResult SaveWspolnik(std::int32_t id, common::Record values);
common::SaveResult DeleteWspolnik(std::int32_t id);

class frmWspolnicy : public forms::Form {
public:
    static frmWspolnicy &Instance() { return forms::instance<frmWspolnicy>(); }
    static bool IsLoadedNow();
    frmWspolnicy();

    ~frmWspolnicy() override;

    void FillLista();
    void cmdnowy_Click();
    void cmdok_Click();
    void PokazWspolnika();
    void CzyscPola();
    std::int16_t TrybEdycji() const;   // 1 adding, 2 changing, 0 browsing
    std::int32_t SelectedId() const;   // 0: no row chosen

    forms::ListBox *lstwspol = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtNazwisko = nullptr, *txtImie1 = nullptr, *txtpowiat = nullptr, *txtudzial = nullptr,
                   *txtkod = nullptr, *txtdataUr = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    std::unique_ptr<common::RecordEditor> editor_;
};

class frmlistawspolnikow : public forms::Form {
public:
    static frmlistawspolnikow &Instance() { return forms::instance<frmlistawspolnikow>(); }
    frmlistawspolnikow();
    void cmdok_Click();
    void WypelnijListe();
    bool CzyWybrano() const;

    forms::ListBox *lstWsp = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdanuluj = nullptr;
    forms::CheckBox *chkok = nullptr;

protected:
    void Form_Load() override;
};

// Binds the owners dialog of the declarations (SelectWspolnicy) to frmlistawspolnikow.
void InstallOwnersDialog();

} // namespace lidrano
