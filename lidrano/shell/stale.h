#pragma once
// The tax constants of the working year (table STALE + the year's two digits) and the window
// frmStale ("Stałe  i zmienne") in which the user views and changes them, with its print-out.
#include "common/record.h"
#include "platform/forms/form.h"
#include "platform/vb/currency.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace common {
class RecordEditor;
}

namespace common::print {
class Printout;
}

namespace lidrano {

struct StalaRow {
    std::int32_t id = 0;
    std::int16_t typ = 0;
    QString nazwa;
    vb::Currency wartosc;
    QString opis;
};

// The constants of one category (0 Podatki, 1 VAT, 2 Ryczałt; -1 all) of the working year, by
// name (equal names by ID).
std::vector<StalaRow> LoadStale(int typ);
// The boxes of the window and their columns: NAZWA and WARTOSC (an amount) are required.
common::FieldTable StalaFields();
common::Record LoadStala(std::int32_t id);
// Writes one constant of the working year (NAZWA, WARTOSC, OPIS of the record) in one
// transaction; a row the year's table does not have is reported as the database's 3021.
common::SaveResult SaveStala(std::int32_t id, common::Record values);
// The list line: name padded or cut to 30, the value right-aligned in 12, two blanks, the remark.
QString StalaLine(const StalaRow &row);
// VatRates and RyczaltRates from the working year's table; a rate the year does not have
// (a lump-sum rate of a column its table lacks) becomes an empty text.
void ReloadYearRates();

// The print body of the report key "ustawienia": every constant of the working year by name on
// one portrait page under the company block.
void DrukujUstawienia(common::print::Printout &p);

class frmStale : public forms::Form {
public:
    static frmStale &Instance() { return forms::instance<frmStale>(); }
    frmStale();

    // "Drukuj": the constants through the print entry (the dialog proposes the preview).
    void cmddrukuj_Click();
    ~frmStale() override;
    void cmdok_Click();
    bool Changing() const;

    forms::ComboBox *lstkat = nullptr;
    forms::Label *lblRok = nullptr;
    forms::ListBox *lista = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtnazwa = nullptr, *txtwartosc = nullptr, *txtopis = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmddrukuj = nullptr,
                         *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void wybierzKategorie();
    std::unique_ptr<common::RecordEditor> editor_;
};

} // namespace lidrano
