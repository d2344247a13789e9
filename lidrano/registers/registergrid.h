#pragma once
// The grid of the register browse window as data: which register each item of its kind list
// shows and how, and the columns of each register per tax year with the cell each column
// makes of a stored row.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace lidrano {

enum class VatRegister : std::uint8_t { Purchases, Sales };

// The base of the register's year tables ("ewidzak_vat", "ewidsprz_vat").
QString RegisterTableBase(VatRegister r);

// ---- The kinds of the window's list `lsttyp`, in list order
struct RegisterKind {
    const char *item;                // the list's text (UTF-8)
    VatRegister reg;
    std::int16_t correction;         // the rows' KOREKTA
    bool marks;                      // "Tylko wyposażenie" and "Tylko czynności cyw.-prawne" show and apply
    bool unsettledOnly;              // unsettled documents only
    const char *printKey;            // the print key of "&Drukuj"; null: nothing prints
    const char *equipmentPrintKey;   // the key while "Tylko wyposażenie" is ticked; null: as printKey
    const char *excisePrintKey;      // the print key of "Drukuj akcyzę"; null: nothing prints
};
inline constexpr int RegisterKindCount = 6;
const std::array<RegisterKind, RegisterKindCount> &RegisterKinds();
// The kind at a list position; positions outside the list count as the first.
const RegisterKind &RegisterKindAt(int position);

// ---- The grid's columns
enum class RegisterCell : std::uint8_t {
    Text,                 // the column's value as text ("" for an empty one)
    Date,                 // dd-mm-yyyy; "" for an empty date
    Address,              // street, postal code and town, one blank between them
    Amount,               // "### ### ##0.00"; an empty amount shows 0,00
    Zero,                 // 0,00 (the column is not in that year's table)
    SaleFreeRate,         // the sale's free rate STAWKA4 as stored; "" when it or NETTO4 is empty or 0
    PurchaseFreeRate,     // the purchase's free rate STAWKA4 as a plain number; "" when it or NETTO4 is 0
    Export,               // NETTO0_EXP when DOSTAWA_WW is 0, else 0,00
    IntraEuSupply,        // NETTO0_EXP when DOSTAWA_WW is 1, else 0,00
    Scrap,                // ZLOM_KWOTA when ZLOM is not 0, else 0,00
    PurchaseDescription,  // the text of the code in OPIS_ZAKUPU
    PurchasePurpose,      // the text of the code in PRZEZNACZENIE_ZAKUPU
    KindAndCountries,     // the kind of purchase, fuel and reverse-charge marks, the countries
};

struct RegisterGridColumn {
    const char *header;    // UTF-8; with `rate` the year's VAT rate and "%" follow it
    int width;             // twips
    int alignment;         // forms::MSFlexGrid::Alignment
    RegisterCell kind;
    const char *column;    // the register column shown, for the kinds that show one
    int rate = 0;          // 1-3: the header names that VAT rate of the year
};

// The columns of a register in a tax year: 41 for purchases, 37 for sales; the amounts at
// 23, 8 and 5 % are zero before 2011, whose tables lack them.
const std::vector<RegisterGridColumn> &RegisterGridLayout(VatRegister r, int taxYear);
// The header of a column with the year's VAT rates (rates[1..3]).
QString RegisterColumnHeader(const RegisterGridColumn &c, const std::array<QString, 5> &vatRates);
// The register columns the layout reads, each once, in its order.
QStringList RegisterLayoutColumns(const std::vector<RegisterGridColumn> &layout);

// The cells of the rows of a result whose fields are `fields`, in order (the names the query
// selected). A column the result lacks reads as empty, so the excise cells of a table without
// excise show 0,00. A value that cannot be read leaves its cell empty; every cell stays under
// its own header. The layout must outlive the reader.
class RegisterCellReader {
public:
    RegisterCellReader(const std::vector<RegisterGridColumn> &layout, const QStringList &fields);
    QStringList Cells(const dao::Recordset &row) const;

private:
    const std::vector<RegisterGridColumn> *layout_;
    std::vector<std::vector<int>> fields_;   // per layout column: the field of each value it reads, -1 none
};

// The "Rodzaj/Kraj" text of a purchase: its texts one after another, without separators.
QString KindAndCountriesText(vb::Currency rodzajWnt, int vatPaliwa, int oo, int krajZ, int krajDo);

} // namespace lidrano
