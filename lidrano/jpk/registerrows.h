#pragma once
// What the register parts of every JPK file share: a read-only pass over a query of the
// registers, the values of a row's columns (an empty flag, amount or date as the rules test
// them), the amounts as the files write them, the texts a row must carry (its document and its
// dates) and the sales amounts K_10 to K_22 of a sales register row, worked out one way for
// every file.
#include "lidrano/jpk/xmlwriter.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace lidrano::jpk {

// One read-only pass over a query, its columns (or expressions) by position:
// "SELECT <columns> FROM <rest>" with the parameters bound.
class RowPass {
public:
    RowPass(dao::Database &db, const QStringList &columns, const QString &rest, const dao::Params &params);
    ~RowPass();
    RowPass(const RowPass &) = delete;
    RowPass &operator=(const RowPass &) = delete;
    bool atEnd() const { return rs_.EOF(); }
    void next() { rs_.MoveNext(); }
    vb::Variant operator[](int i) const { return fields_[std::size_t(i)].Value(); }

private:
    dao::Recordset rs_;
    std::vector<dao::Field> fields_;
};

// The columns bracketed, for a query (some names are words of the query language: IMP).
QStringList Bracketed(std::initializer_list<const char *> columns);

// A flag or kind column: Null is -1, equal to no value the rules test.
int Flag(const vb::Variant &v);
vb::Currency Amount(const vb::Variant &v);
std::optional<vb::Date> ColumnDate(const vb::Variant &v);

// The amount as the files write it: rounded to the grosz (which the caller's amount becomes,
// for the controls to sum what the rows show).
XmlValue AmountValue(vb::Currency &c);

// A tax number as typed, without its dashes and blanks (its prefix, if any, kept).
QString BareTaxNumber(const vb::Variant &nip);

// Whether nothing of the text would stay in a token of the file.
bool EmptyToken(const QString &t);

extern const QString SalesRegisterName;      // "Ewidencja sprzedaży"
extern const QString PurchaseRegisterName;   // "Ewidencja zakupów"

// Stops the file: the register, the row's number and what to fill in.
[[noreturn]] void RowError(const QString &registerName, const vb::Variant &lp, const QString &what);
// The document number of a row; a row without one stops the file.
XmlValue RowDocument(const QString &registerName, const vb::Variant &lp, const vb::Variant &number);

// The kind of document of a row (the register's Typ): 0 (or empty) for none, 1 to 3 for the
// kinds the files name; any other code stops the file, naming the row.
int RowDocumentType(const QString &registerName, const vb::Variant &lp, const vb::Variant &type);

// The dates a schema takes for a row's date.
struct DateRange {
    QDate from, to;
};
// A date of a row within the schema's range; a missing date or one outside stops the file
// ("brak daty <which>", "data <which> ... jest spoza zakresu").
XmlValue RowDate(const QString &registerName, const vb::Variant &lp, const std::optional<vb::Date> &d, const QString &which,
                 const DateRange &range);

// A control record: the number of rows and the tax total (rounded to the grosz).
void WriteControl(XmlWriter &x, const char *name, const char *countName, std::int64_t rows, const char *taxName,
                  vb::Currency total);

// ---- The sales amounts of a sales register row
// Its columns, in this order, read by ReadSaleAmounts from the position given.
QStringList SaleAmountColumns();
inline constexpr int SaleAmountColumnCount = 20;

struct SaleAmounts {
    vb::Currency k10;                   // exempt
    vb::Currency k11, k12;              // outside the country; of it under art. 100
    std::optional<vb::Currency> k13;    // domestic 0 %: only for a row that has such an amount
    vb::Currency k15, k16, k17, k18, k19, k20;   // 5 %, 8 %, 23 %: net and tax
    vb::Currency k21, k22;              // intra-Community supply; export
};
// The marks choose where the 0 % amount abroad goes; the free rate goes to the fields of its
// rate (RateClass), the other rates' rows 1 and 2 to the 23 and 8 % fields.
SaleAmounts ReadSaleAmounts(const RowPass &r, int first);
// K_10, K_11, K_12, K_13 (when there is one), K_15 to K_22, each rounded to the grosz in `k`.
void WriteSaleAmounts(XmlWriter &x, SaleAmounts &k);

} // namespace lidrano::jpk
