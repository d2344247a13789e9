#pragma once
// The dictionaries of the kinds of sale (RSPRZEDAZ) and purchase (RZAKUP) and the window
// frmrodzaj that edits either of them; after every change the program-wide copy is reloaded.
#include "common/record.h"
#include "platform/forms/form.h"
#include <QString>
#include <memory>
#include <vector>

namespace common {
class RecordEditor;
}

namespace lidrano {

// The table for Tryb's argument ("Rsprzedaz" or "Rzakup", any case); empty for anything else.
QString RodzajTable(const QString &co);
// The name box and its column NAZWA (required).
common::FieldTable RodzajFields();
std::vector<common::IdName> LoadRodzaje(const QString &table);   // by name, equal names by ID
// Adds (id 0) or renames a kind in one transaction (the record holds NAZWA); reports its ID. A
// name the database refuses as a duplicate: "Taki element już istnieje".
common::SaveResult SaveRodzaj(const QString &table, std::int32_t id, const common::Record &values);
// A deletion the database refuses: "Nie możesz skasować tego elementu. ..."
common::SaveResult DeleteRodzaj(const QString &table, std::int32_t id);
// RsprzedazList or RzakupList of the company session from the table.
void ReloadRodzajList(const QString &table);

class frmrodzaj : public forms::Form {
public:
    static frmrodzaj &Instance() { return forms::instance<frmrodzaj>(); }
    frmrodzaj();
    ~frmrodzaj() override;
    void Tryb(const QString &Co);
    void cmdok_Click();
    QString Table() const { return table_; }
    bool Editing() const;

    forms::ListBox *lista = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtnazwa = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    QString table_;
    std::unique_ptr<common::RecordEditor> editor_;
};

} // namespace lidrano
