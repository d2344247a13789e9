#pragma once
// The one writer of the year tables of the books (the ledger KSIEGAyy, the VAT registers
// EWIDSPRZ_VATyy and EWIDZAK_VATyy, the lump-sum record ryczaltyy): a row type with its column
// table (columntable.h) goes in and out through it, whichever window or save writes it.
//
// A save checks first and writes last. Before its transaction: EnsureIndexes, FitProblem,
// HasDocument, Read. Inside it: Lock first (the numbers read next are then the latest, and no
// other program adds a row until the commit), then NextLp, Insert, Update, Delete.
//
//   YearTableWriter w(ctx.db, ctx.Table("ksiega"), ctx.taxYear);
//   w.EnsureIndexes();
//   if (QString p = w.FitProblem(row, columns); !p.isEmpty()) { ...refuse... }
//   dao::Transaction tx(ctx.db);
//   w.Lock();
//   row.lp = w.NextLp(*ctx.ksiegaNextLp);
//   w.Insert(row, columns);
//   tx.Commit();
//   *ctx.ksiegaNextLp = row.lp + 1;                 // only after the commit
#include "common/dbhelpers.h"
#include "lidrano/books/columntable.h"
#include "platform/dao/dao.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lidrano {

// Reads the current row of a recordset over a table into `row`: every column of the row type's
// table that the recordset has with a value, and the ID. Null, a column the recordset lacks and a
// value that does not read as its member's kind leave the member as it was; `read` says which
// columns were read.
template <class Row>
void ReadColumns(const dao::Recordset &rs, Row &row, ColumnSet *read = nullptr);

class YearTableWriter {
public:
    // The table of a tax year: the year decides which columns its layout has (a writer that only
    // locks, reads and removes may give 0).
    YearTableWriter(dao::Database db, QString table, int taxYear);
    const QString &Table() const { return table_; }
    int TaxYear() const { return taxYear_; }

    // Makes the indexes that the numbering and the document lookup read (LP, NR_DOWODU) where the
    // table lacks them. Outside a transaction; a file that takes no index still works, only slower.
    void EnsureIndexes();
    // The first value of the row that cannot be stored, as a message naming the table, column or
    // field; empty when everything fits. Refused: a column of the year's layout that the table
    // lacks (it has been changed by hand, and writing on would lose the value silently); a value
    // for a column that an earlier year's table genuinely lacks; a value its column cannot hold
    // (a text too long, a number out of range).
    template <class Row>
    QString FitProblem(const Row &row, ColumnSet columns = ColumnSet::All()) const
    {
        return fitProblem(cells(row, columns));
    }
    // Whether a row other than `exceptId` has the document number (letter case ignored, as the
    // database compares text).
    bool HasDocument(const QString &nrDowodu, std::int32_t exceptId = 0) const;
    // The row with that ID as stored; nothing when there is none.
    template <class Row>
    std::optional<Row> Read(std::int32_t id, ColumnSet *read = nullptr) const;
    // The row with that ID read on top of `row` (ReadColumns); false when there is none. A load
    // for correction takes `stamp` of the same read (common::RowStamp: every column, those the
    // row type does not know too).
    template <class Row>
    bool ReadInto(std::int32_t id, Row &row, ColumnSet *read = nullptr, QByteArray *stamp = nullptr) const;
    // The stamp of the row with that ID as stored now; empty when there is none. A correction
    // compares it, under the lock, with the stamp of its load.
    QByteArray Stamp(std::int32_t id) const;
    // The ID of the first row numbered lp (by ID); nothing when there is none.
    std::optional<std::int32_t> IdOfLp(std::int32_t lp) const;
    // The highest number of the table, 0 for an empty one.
    std::int32_t MaxLp() const;

    // ---- inside the caller's transaction
    // Takes the file's write lock. Call it first in the transaction.
    void Lock();
    // The number of a new row, read under the lock: the highest number + 1; the counter only for
    // a table without numbered rows (the first number the company set or the user gave). A counter
    // kept in memory goes stale when another window or program adds or renumbers rows: taking it
    // would repeat a number or leave a gap.
    std::int32_t NextLp(std::int32_t counter) const;
    // Adds the row with its number as it stands; returns its ID (also set in row.id). Number
    // columns the row does not write get 0 (the year tables are copies that lost their defaults,
    // and a new row of the template would hold 0 there).
    template <class Row>
    std::int32_t Insert(Row &row, ColumnSet columns = ColumnSet::All())
    {
        row.id = insert(cells(row, columns));
        return row.id;
    }
    // Rewrites the columns given of the row with that ID; raises 3021 when there is none. The
    // other columns keep their stored values.
    template <class Row>
    void Update(std::int32_t id, const Row &row, ColumnSet columns = ColumnSet::All())
    {
        update(id, cells(row, columns));
    }
    // Removes the row with that ID; raises 3021 when there is none.
    void Delete(std::int32_t id);

private:
    struct Cell {
        const char *name;
        const char *field;
        bool inLayout;      // the year's layout has the column
        bool empty;         // the row holds the column's empty value
        vb::Variant value;
    };
    using Cells = std::vector<Cell>;

    template <class Row>
    Cells cells(const Row &row, ColumnSet columns) const
    {
        Cells out;
        const auto table = Row::Columns();
        out.reserve(table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            if (columns.has(i))
                out.push_back({table[i].name, table[i].field, table[i].InLayoutOf(taxYear_), HoldsEmptyValue(row, table[i]),
                               ColumnValue(row, table[i])});
        return out;
    }
    QString fitProblem(const Cells &cells) const;
    std::int32_t insert(const Cells &cells);
    void update(std::int32_t id, const Cells &cells);
    void write(dao::Recordset &rs, const Cells &cells, bool fresh) const;
    dao::Recordset openRow(std::int32_t id) const;

    mutable dao::Database db_;   // a handle: reading through it changes nothing of the writer
    QString table_;
    int taxYear_;
};

// ---- Template definitions

template <class Row>
void ReadColumns(const dao::Recordset &rs, Row &row, ColumnSet *read)
{
    ColumnSet got;
    const dao::Fields fields = rs.Fields();
    if (fields.Contains(QStringLiteral("ID"))) {
        const vb::Variant id = rs[QStringLiteral("ID")].Value();
        if (!id.isNull())
            row.id = id.toLong();
    }
    const auto table = Row::Columns();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QString name = QString::fromLatin1(table[i].name);
        if (!fields.Contains(name))
            continue;
        try {
            const vb::Variant v = rs[name].Value();
            if (v.isNull() || v.isEmpty())
                continue;
            SetColumnValue(row, table[i], v);
            got = got.with(i);
        } catch (const vb::VbError &) {
            // A value of another kind (a row written by another program) leaves the member.
        }
    }
    if (read)
        *read = got;
}

template <class Row>
bool YearTableWriter::ReadInto(std::int32_t id, Row &row, ColumnSet *read, QByteArray *stamp) const
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE id = ?").arg(table_), dao::dbOpenSnapshot,
                                          dao::dbReadOnly, {id});
    const bool found = !rs.EOF();
    if (found)
        ReadColumns(rs, row, read);
    if (stamp)
        *stamp = found ? common::RowStamp(rs) : QByteArray();
    rs.Close();
    return found;
}

template <class Row>
std::optional<Row> YearTableWriter::Read(std::int32_t id, ColumnSet *read) const
{
    Row row;
    if (!ReadInto(id, row, read))
        return std::nullopt;
    return row;
}

} // namespace lidrano
