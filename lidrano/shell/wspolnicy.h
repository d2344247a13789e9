#pragma once
// The owners (partners) of the business: the dictionary window frmWspolnicy and the pick list
// frmlistawspolnikow of the declarations. Both lists show the owners in one order (surname,
// first name, then ID, so that equal names keep a fixed order) and every action on a row goes
// by the row's ID.
#include "platform/forms/form.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace lidrano {

struct WspolnikItem {
    std::int32_t id = 0;
    QString text;   // Nazwisko + " " + Imie1
};
// The owners in list order.
std::vector<WspolnikItem> LoadWspolnicyItems();

class frmWspolnicy : public forms::Form {
public:
    static frmWspolnicy &Instance() { return forms::instance<frmWspolnicy>(); }
    static bool IsLoadedNow();
    frmWspolnicy();

    void FillLista();
    void cmdnowy_Click();
    void cmdok_Click();
    void PokazWspolnika();
    bool ZapiszWspolnika();
    void BlokujEdycje(bool locked);
    void CzyscPola();
    std::int16_t TrybEdycji = 0;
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
    void usun();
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
