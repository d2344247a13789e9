#pragma once
// How a recordset reaches its rows. Not for use outside platform/dao.
//
// - Keyset: the rows of one table in an order of its columns (a table-type recordset on its
//   current index, a dynaset, a snapshot of one table). Rows are read in chunks when the
//   recordset reaches them, through queries that start after (or before) a row's key, so no
//   statement stays open between calls and opening costs the same on any size of table.
//   A dynaset or snapshot keeps the keys it has reached (Jet's keyset: a walk visits each row
//   once, in the order it was first read, and rows added since the opening by other statements
//   stay out of it); a table-type recordset is a cursor on the live table. Row values are kept
//   in a bounded cache and read again by rowid when needed.
// - MemoryRows: every row read at the opening (queries that are not rows of one table: joins,
//   groups, crosstabs, files read through IN 'file'); a forward-only recordset that meets a
//   write reads the rest of its rows into one.
#include "platform/dao/daoimpl.h"
#include <deque>

namespace dao::detail {

enum class FindFrom { First, Last, Next, Previous };

// A few cells with their own copy of their texts.
class OwnedCells {
public:
    void assign(const Cell *cells, int n);
    void clear() { cells_.clear(), text_.clear(); }
    const Cell *data() const { return cells_.data(); }
    int size() const { return static_cast<int>(cells_.size()); }
    const Cell &operator[](int i) const { return cells_[static_cast<size_t>(i)]; }
    bool empty() const { return cells_.empty(); }

private:
    std::vector<Cell> cells_;
    std::string text_;
};

bool sameCell(const Cell &a, const Cell &b);   // the same stored value, byte for byte

// The state of the data a read saw: this connection's own changes and other connections' commits.
struct DataStamp {
    qint64 changes = -1;
    quint32 version = 0;
    bool operator==(const DataStamp &o) const { return changes == o.changes && version == o.version; }
};
DataStamp stampOf(DatabaseData &d);

// Binds the parameters of `s` that are not the layer's own (":lid..."): the program's values,
// then `more` (a find's criteria, numbered after the query's own values: translateCriteria).
// Raises 3061 when there are too few.
void bindProgramParams(sqlite3_stmt *s, const Params &params, const Params &more = {});
// The columns of a recordset as the translator types its find criteria.
jet::TableShape criteriaShape(const RecordsetData &rs);

class RowSource {
public:
    virtual ~RowSource() = default;
    // Moves; false when there is no such row (the position stays).
    virtual bool first() = 0;
    virtual bool last() = 0;
    virtual bool next() = 0;                    // from the current row; with none, the first
    virtual bool previous() = 0;
    virtual bool empty() = 0;                   // no row left to show
    // The current row's cells (ncols); nullptr when the row was deleted (through the recordset
    // or by another writer).
    virtual const Cell *row() = 0;
    virtual qint64 rowid() const = 0;
    virtual bool deleted() const = 0;           // deleted through this recordset
    virtual void deleteCurrent() = 0;
    // After Update wrote `values` into columns `cols` of the current row.
    virtual void updated(const std::vector<int> &cols, const std::vector<vb::Variant> &values) = 0;
    // After AddNew/Update stored a row; `current`: it becomes the current row. Returns its bookmark.
    virtual QByteArray added(qint64 rowid, const std::vector<vb::Variant> &values, bool current) = 0;
    // The current row changed behind the recordset: its values are read again when next used.
    virtual void forget() = 0;
    virtual int recordCount() = 0;
    virtual int absolutePosition() = 0;
    virtual bool toAbsolute(int pos) = 0;
    virtual QByteArray bookmark() const = 0;
    virtual bool toBookmark(const QByteArray &b) = 0;
    virtual bool find(const QString &criteria, const Params &params, FindFrom from) = 0;
    virtual bool toRowid(qint64 rowid) = 0;     // positions on a row of the table (Seek)
    virtual void reload() = 0;                  // Requery (a keyset reads from the start again)
    virtual bool readWhole() const { return false; }   // rows read at the opening: Requery opens again
    virtual bool hasCurrent() const = 0;

    // row() without a call while the current row's cells stand (a field read on every row of a
    // walk).
    const Cell *currentRow() { return shown_ ? shown_ : row(); }

protected:
    // A source that keeps the current row's cells until the row moves or changes sets this to
    // what row() returns, and clears it then.
    const Cell *shown_ = nullptr;
};

// The parts of a query of one table's rows, for the keyset to build its own queries from.
struct OrderTerm {
    QString expr;       // a column of the table, as the query names it
    bool desc = false;
};
struct QueryParts {
    QString select;     // the select list
    QString from;       // the FROM clause without its keyword
    QString where;      // the condition, or empty
    std::vector<OrderTerm> order;
};
// Splits a translated SELECT into its parts; false when it is not a plain query of one table
// in an order of its columns (DISTINCT, GROUP BY, LIMIT, compound, ordinal or expression terms).
bool splitQuery(const QString &sql, QueryParts &parts);

struct KeysetOptions {
    bool live = false;        // table-type: the live table (no keyset, no cap)
    bool refresh = false;     // dynaset: a row's values are read again when the data changed
    bool appendOnly = false;  // shows only the rows added through it
};
std::unique_ptr<RowSource> makeKeyset(RecordsetData &rs, QueryParts parts, KeysetOptions options);

// Reading a recordset's rows (recordset_open.cpp): the next row of a forward-only stream (false
// at the end); the first row; a query read whole (again); a table in the order of `orderCols`.
bool fetchStream(RecordsetData &rs);
void positionFirst(RecordsetData &rs);
void loadWhole(RecordsetData &rs, bool first);
void openOnTable(RecordsetData &rs, const QStringList &orderCols);

// The open recordset behind a handle (raises 3420); the checks of the recordset's operations.
inline RecordsetData &rsd(const std::shared_ptr<RecordsetData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->requireOpen();
    return *d;
}
void cancelEdit(RecordsetData &rs);
void requireUpdatable(const RecordsetData &rs);

// Every row of `s` (from column `off` on; the first column is the rowid when `withRowid`).
std::unique_ptr<RowSource> makeMemoryRows(RecordsetData &rs, sqlite3_stmt *s, int off, bool withRowid, bool appendOnly);
// Rows read already (a forward-only stream that met a write): `first` is the current row.
std::unique_ptr<RowSource> makeMemoryRows(RecordsetData &rs, const std::vector<vb::Variant> &first, sqlite3_stmt *rest);

} // namespace dao::detail
