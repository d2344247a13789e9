#pragma once
// The dictionaries of the kinds of sale (RSPRZEDAZ) and purchase (RZAKUP) and the window
// frmrodzaj that edits either of them; after every change the program-wide copy is reloaded.
#include "common/programstate.h"
#include "platform/forms/form.h"
#include <QString>
#include <vector>

namespace lidrano {

// The table for Tryb's argument ("Rsprzedaz" or "Rzakup", any case); empty for anything else.
QString RodzajTable(const QString &co);
std::vector<common::IdName> LoadRodzaje(const QString &table);   // by name, equal names by ID
// Adds (id 0) or renames a kind in one transaction; returns its ID. Raises the database's error.
std::int32_t SaveRodzaj(const QString &table, std::int32_t id, const QString &nazwa);
void DeleteRodzaj(const QString &table, std::int32_t id);
// RsprzedazList or RzakupList from the table.
void ReloadRodzajList(const QString &table);

class frmrodzaj : public forms::Form {
public:
    static frmrodzaj &Instance() { return forms::instance<frmrodzaj>(); }
    frmrodzaj();
    void Tryb(const QString &Co);
    void cmdok_Click();
    QString Table() const { return table_; }
    bool Editing() const { return mode_ != 0; }

    forms::ListBox *lista = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtnazwa = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_KeyDown(int &keyCode, int shift) override;
    void Form_KeyPress(int &keyAscii) override;

private:
    void fill();
    void pokaz();
    void stan(bool browsing);
    void usun();
    QString table_;
    std::vector<std::int32_t> ids_;
    int mode_ = 0;   // 0 browsing, 1 adding, 2 changing
};

} // namespace lidrano
