#pragma once
// Rows of the books put into a test's company as the program stores them: through the year
// tables' one writer with each row type's column table. A seeded row then holds what a save
// would leave (every column its row type knows, the numbers it does not know 0), and a column
// added to a row type reaches the seeded rows too. The builders give a row with the fields most
// tests need; a test sets on the value what it is about.
//
//   testsupport::Books books(common::CompanyDb);                 // the tables of 2023
//   lidrano::KsiegaRow r = testsupport::LedgerRow(1, testsupport::Day(2023, 5, 10), QStringLiteral("FV 1"));
//   r.sprzedazTowarow = vb::Currency::fromRaw(1000000);
//   r.ComputeTotals();
//   const std::int32_t id = books.Add(r);
//
// Rows a writer of the program would never store (a Null where it writes a value, a column of
// another program's layout) are no seeding: a test of a reader or an upgrade writes those with
// its own statement and says why. Header-only: a test links the library of the row types it seeds.
#include "common/yeartables.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/brsale.h"
#include "lidrano/registers/registerrow.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include "platform/dao/dao.h"
#include <gtest/gtest.h>
#include <optional>
#include <type_traits>
#include <vector>

namespace testsupport {

// The base name of a row type's year table.
template <class Row>
struct BooksTableOf;
template <>
struct BooksTableOf<lidrano::KsiegaRow> {
    static constexpr const char *base = "ksiega";
};
template <>
struct BooksTableOf<lidrano::RyczaltRow> {
    static constexpr const char *base = "ryczalt";
};
template <>
struct BooksTableOf<lidrano::SprzedazRow> {
    static constexpr const char *base = "ewidsprz_vat";
};
template <>
struct BooksTableOf<lidrano::ZakupRow> {
    static constexpr const char *base = "ewidzak_vat";
};
template <>
struct BooksTableOf<lidrano::BrRow> {
    static constexpr const char *base = "br";
};

inline vb::Date Day(int year, int month, int day) { return vb::Date::fromYMD(year, month, day); }

// The year tables of one tax year of a company.
class Books {
public:
    explicit Books(dao::Database db, int taxYear = 2023) : db_(std::move(db)), taxYear_(taxYear) {}

    dao::Database &Database() { return db_; }
    template <class Row>
    QString Table() const
    {
        return common::YearTableName(QString::fromLatin1(BooksTableOf<Row>::base), taxYear_);
    }
    // Stores the row as a new one (its number as it stands); returns its ID. A row the writer
    // refuses is a fault of the test: it fails, and nothing is stored.
    template <class Row>
    std::int32_t Add(Row row)
    {
        if constexpr (std::is_same_v<Row, lidrano::BrRow>)
            lidrano::EnsureBrColumns(db_, Table<Row>());   // as the sale's save does first
        lidrano::YearTableWriter writer(db_, Table<Row>(), taxYear_);
        if (const QString problem = writer.FitProblem(row); !problem.isEmpty()) {
            ADD_FAILURE() << "seeded row refused: " << problem.toStdString();
            return 0;
        }
        return writer.Insert(row);
    }
    // Stores the rows in one transaction, in their order; returns their IDs.
    template <class Row>
    std::vector<std::int32_t> AddAll(const std::vector<Row> &rows)
    {
        std::vector<std::int32_t> ids;
        ids.reserve(rows.size());
        dao::Transaction tx(db_);
        for (const Row &row : rows)
            ids.push_back(Add(row));
        tx.Commit();
        return ids;
    }

private:
    dao::Database db_;
    int taxYear_;
};

// The row type's column of that name (letter case ignored); none when it has no such column.
template <class Row>
const lidrano::TableColumn<Row> *ColumnNamed(const QString &name)
{
    for (const lidrano::TableColumn<Row> &c : Row::Columns())
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Sets the column of that name from a value as stored; a name the row type has no column for
// fails the test.
template <class Row>
void SetColumn(Row &row, const QString &name, const vb::Variant &value)
{
    if (const lidrano::TableColumn<Row> *c = ColumnNamed<Row>(name))
        lidrano::SetColumnValue(row, *c, value);
    else
        ADD_FAILURE() << "no column " << name.toStdString() << " in a row of " << BooksTableOf<Row>::base;
}

// Stores the row into a company file not open as the company (through a connection of its own).
template <class Row>
std::int32_t AddToFile(const QString &file, const Row &row, int taxYear = 2023)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
    const std::int32_t id = Books(db, taxYear).Add(row);
    db.Close();
    return id;
}

// The columns of a row by name, for the tests that describe rows as columns and values.
using ColumnValues = std::vector<std::pair<QString, vb::Variant>>;

// Stores a row given as columns: the row type's through the writer (a Null leaves the row type's
// empty value), then the columns the row type leaves to another save (SPRZ_BR, which the
// non-invoice sales write into their register rows) as that save writes them.
template <class Row>
std::int32_t AddColumnsOf(Books &books, const ColumnValues &values)
{
    Row row;
    ColumnValues others;
    for (const auto &[name, value] : values) {
        if (!ColumnNamed<Row>(name))
            others.push_back({name, value});
        else if (!value.isNull())
            SetColumn(row, name, value);
    }
    const std::int32_t id = books.Add(row);
    for (const auto &[name, value] : others)
        books.Database().Execute(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE ID = ?").arg(books.Table<Row>(), name),
                                 dao::dbFailOnError, {value, id});
    return id;
}

// Stores a row given as columns into a year table named by its base and year ("EWIDSPRZ_VAT23",
// "ksiega19"); returns its ID.
inline std::int32_t AddColumns(dao::Database db, const QString &table, const ColumnValues &values)
{
    const int year = 2000 + table.right(2).toInt();
    const QString base = table.left(table.size() - 2).toLower();
    Books books(std::move(db), year);
    if (base == QLatin1String(BooksTableOf<lidrano::KsiegaRow>::base))
        return AddColumnsOf<lidrano::KsiegaRow>(books, values);
    if (base == QLatin1String(BooksTableOf<lidrano::RyczaltRow>::base))
        return AddColumnsOf<lidrano::RyczaltRow>(books, values);
    if (base == QLatin1String(BooksTableOf<lidrano::SprzedazRow>::base))
        return AddColumnsOf<lidrano::SprzedazRow>(books, values);
    if (base == QLatin1String(BooksTableOf<lidrano::ZakupRow>::base))
        return AddColumnsOf<lidrano::ZakupRow>(books, values);
    ADD_FAILURE() << "not a year table of the books: " << table.toStdString();
    return 0;
}

// ---- Builders: the number, the date (month and year with it) and the document number. A row
// without a date keeps the empty date its row type holds; InMonth gives it a month.

inline lidrano::KsiegaRow LedgerRow(std::int32_t lp, std::optional<vb::Date> date = std::nullopt, const QString &nr = {})
{
    lidrano::KsiegaRow r;
    r.lp = lp;
    if (date)
        r.SetDate(*date);
    r.nrDowodu = nr;
    return r;
}

inline lidrano::RyczaltRow LumpSumRow(std::int32_t lp, std::optional<vb::Date> date = std::nullopt, const QString &nr = {})
{
    lidrano::RyczaltRow r;
    r.lp = lp;
    if (date)
        r.SetDate(*date);
    r.nrDowodu = nr;
    return r;
}

// A register row dated with its VAT or deduction date.
template <class Row>
Row RegisterRow(std::int32_t lp, std::optional<vb::Date> date, const QString &nr)
{
    Row r;
    r.lp = lp;
    r.dataZdarzenia = date;
    r.miesiac = lidrano::MonthOf(date);
    r.rok = lidrano::YearOf(date);
    r.nrDowodu = nr;
    return r;
}
inline lidrano::SprzedazRow SaleRow(std::int32_t lp, std::optional<vb::Date> date = std::nullopt, const QString &nr = {})
{
    return RegisterRow<lidrano::SprzedazRow>(lp, date, nr);
}
inline lidrano::ZakupRow PurchaseRow(std::int32_t lp, std::optional<vb::Date> date = std::nullopt, const QString &nr = {})
{
    return RegisterRow<lidrano::ZakupRow>(lp, date, nr);
}

// The row of a month of a year whatever its date.
template <class Row>
Row InMonth(Row r, int year, int month)
{
    r.rok = std::int16_t(year);
    r.miesiac = std::int16_t(month);
    return r;
}

// A non-invoice sale of a gross amount.
inline lidrano::BrRow NonInvoiceSaleRow(std::int32_t lp, vb::Date date, const QString &nr, vb::Currency kwota, int grupa = 0)
{
    lidrano::BrRow r;
    r.lp = lp;
    r.dataBr = date;
    r.miesiac = std::int16_t(vb::Month(date));
    r.rok = std::int16_t(vb::Year(date));
    r.nrDowodu = nr;
    r.kwota = kwota;
    r.grupa = std::int16_t(grupa);
    return r;
}

} // namespace testsupport
