// Recordsets: table, dynaset, snapshot and forward-only.
//
// Table, dynaset and snapshot recordsets of one table's rows read them in chunks when they are
// reached (rowsource.h: a table-type recordset is a cursor on its index, a dynaset or snapshot a
// keyset); other queries are read whole when opened. Updatable recordsets write through each
// row's rowid, and an edit checks that nobody changed the row since it was read. Forward-only
// recordsets stream their statement until the connection writes.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include "platform/dao/rowsource.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>

namespace dao {

namespace detail {

namespace {

constexpr int kFieldsOfRecordset = 3;  // the kind code of dao::Fields over a recordset

} // namespace

// ---- state ---------------------------------------------------------------------------------

RecordsetData::RecordsetData() = default;

// A recordset still open goes through close(), which also takes it out of db->recordsets, so that
// list keeps no pointer to a destroyed object. Emptying the name slots a second time does no harm:
// emptySlot leaves a null handle behind, so no count is given back twice.
RecordsetData::~RecordsetData()
{
    if (open)
        close();
    clearNames();
    // Handles kept beyond the recordset raise 3420 from now on.
    for (const Field &f : fields)
        if (f.column())
            fieldData(f)->rs = nullptr;
}

// Puts a new handle block for the column into its place in fields. The block points back at this
// recordset, which is why the destructor has to null rs in handles that outlive it.
const Field &RecordsetData::makeField(int col)
{
    auto *b = new ColumnBlock;
    b->data.rs = this;
    b->data.col = col;
    Field &f = fields[static_cast<size_t>(col)];
    f = Field(static_cast<ColumnHandles *>(b));
    return f;
}

// Undoes the new in makeField. The handle has to be the base part of a ColumnBlock, since it is
// cast down and deleted as one.
void releaseColumn(ColumnHandles *c) noexcept
{
    delete static_cast<ColumnBlock *>(c);
}

// Leaves fields and cols in place: a Field the program still holds finds open false and raises
// ObjectInvalid. Setting bof and eof along with dropping rows matters to Field::Value, which takes
// both being false as its sign that there is a row to read.
void RecordsetData::close()
{
    open = false;
    clearNames();
    stream.reset();
    insertStmt.reset();
    rows.reset();
    buffer.clear();
    editMode = dbEditNone;
    bof = eof = true;
    if (db)
        std::erase(db->recordsets, this);
}

// While streaming, the current row is streamRow and rows is not consulted. Otherwise rows must
// exist and stand on a row before it is asked whether that row was deleted.
void RecordsetData::requireCurrent() const
{
    requireOpen();
    if (bof || eof)
        raise(err::NoCurrentRecord);
    if (!streamed && (!rows || !rows->hasCurrent()))
        raise(err::NoCurrentRecord);
    if (!streamed && rows->deleted())
        raise(err::RecordDeleted);
}

// During AddNew or Edit the buffer answers, so the program reads back what it has set before
// Update. This comes before the bof and eof test because AddNew also works on an empty recordset,
// where both are true.
vb::Variant RecordsetData::value(int col) const
{
    if (!open)
        raise(err::ObjectInvalid);
    if (editMode != dbEditNone)
        return buffer[static_cast<size_t>(col)];
    if (bof || eof)
        raise(err::NoCurrentRecord);
    if (streamed)
        return streamRow[static_cast<size_t>(col)];
    const Cell *row = rows->row();
    if (!row)
        raise(err::RecordDeleted);
    return decode(row[col], cols[static_cast<size_t>(col)].type);
}

// Stores into the buffer only; the file is written by Update. The value is converted to the
// column's type and size here, so a conversion that fails raises at the assignment and leaves the
// buffer and the dirty mark as they were. Calculated columns (no base column) and automatic
// numbers are refused.
void RecordsetData::setValue(int col, const vb::Variant &v)
{
    requireOpen();
    if (editMode == dbEditNone)
        raise(err::UpdateWithoutAddNew);
    const ColumnInfo &c = cols[static_cast<size_t>(col)];
    if (c.baseCol < 0 || c.autoIncr)
        raise(err::FieldNotUpdatable, standardText(err::FieldNotUpdatable) + QStringLiteral(" ('%1')").arg(c.name));
    buffer[static_cast<size_t>(col)] = coerce(v, c.type, c.size);
    dirty[static_cast<size_t>(col)] = 1;
}

// Tries the name as given, then in lower case, so a name in another case is found only through a
// lower case key in byName.
int RecordsetData::columnOf(const QString &name) const
{
    auto it = byName.constFind(name);
    if (it == byName.cend())
        it = byName.constFind(name.toLower());
    if (it == byName.cend())
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: field '%1'.").arg(name));
    return *it;
}

namespace {

// Gives back the count a name slot holds of its column's handle and empties the slot.
void emptySlot(NameSlot &s) noexcept
{
    if (s.handle && --s.handle->count == 0)
        releaseColumn(s.handle);
    s = NameSlot();
}

} // namespace

// Looks in the name slots first, so a repeated literal costs neither a QString nor a search in
// byName. Probing starts at the home slot and wraps: from home 30 it looks at 30, 31, 0, 1 and so
// on. A hit raises the handle's count before the Field is built on it, as the Field holds one of
// its own.
Field RecordsetData::fieldNamed(const char *name)
{
    // Open addressing: the few literals a loop uses (placed side by side in the program's data,
    // where one home slot may well serve two of them) each keep a slot of their own.
    constexpr size_t n = NameSlots::kSlots;
    static_assert(n == 32, "NameSlots::home gives 5 bits");
    const size_t home = NameSlots::home(name);
    for (size_t i = 0; i < n; ++i) {
        NameSlot &s = names.slot[(home + i) % n];
        if (NameSlots::holds(s, name)) {
            ++s.handle->count;
            return Field(s.handle);
        }
        // An empty slot ends the search: a new name goes into the first empty slot on this same
        // path, and slots are emptied for good only all together, in clearNames, so no gap can
        // hide a name further on.
        if (!s.p)
            break;
    }
    // An unknown name raises here, before a slot is touched.
    const Field &f = field(columnOf(QString::fromUtf8(name)));
    const size_t len = std::strlen(name);
    // Only a name that fits with its closing zero is kept; a longer one is looked up by columnOf
    // on each call.
    if (len < sizeof(NameSlot::text)) {
        NameSlot *free = nullptr;
        for (size_t i = 0; i < n && !free; ++i) {
            NameSlot &s = names.slot[(home + i) % n];
            // A slot with the same address but other text belongs to a buffer that has been filled
            // with a new name. It is taken over, so one address does not use up several slots.
            if (!s.p || s.p == name)
                free = &s;
        }
        // With all 32 slots taken by other names, the one at home gives way.
        if (!free)
            free = &names.slot[home];
        // Must come before the slot is filled, or the count held for the old handle would be lost
        // and its block never freed.
        emptySlot(*free);
        free->p = name;
        std::memcpy(free->text, name, len + 1);
        free->handle = f.column();
        // The slot holds a count of its own, which emptySlot gives back.
        ++free->handle->count;
    }
    return f;
}

void RecordsetData::clearNames() noexcept
{
    for (NameSlot &s : names.slot)
        emptySlot(s);
}

// A forward-only stream that meets a write reads the rest of its rows first: its statement
// would otherwise see what is written, and hold the file's read (and this connection's
// implicit transaction) open for as long as the walk lasts.
void RecordsetData::settle()
{
    if (!streamed || !stream)
        return;
    std::unique_ptr<RowSource> kept;
    try {
        // streamRow is handed over with the statement because it has already been fetched from it:
        // the kept rows begin with the current row. If reading fails the statement is dropped, so
        // it does not stay open on the file.
        kept = makeMemoryRows(*this, streamRow, stream.get());
    } catch (...) {
        stream.reset();
        throw;
    }
    db->checkin(streamSql, std::move(stream));
    stream.reset();
    rows = std::move(kept);
    // Stands on the row that was current in the stream, so the program sees no move.
    rows->first();
    streamed = false;
    // With 5 rows passed, streamCount becomes 4 and RecordCount adds what rows counts, starting
    // with the fifth.
    streamCount -= 1;   // the current row is counted by the rows kept now
}


// Clearing the mode is enough: buffer and dirty are filled afresh by AddNew and Edit, and value()
// reads the buffer only while a mode is set.
void cancelEdit(RecordsetData &rs)
{
    rs.editMode = dbEditNone;
}

void requireUpdatable(const RecordsetData &rs)
{
    rs.requireOpen();
    if (!rs.updatable)
        raise(err::ReadOnly);
}

namespace {

void requireScrollable(const RecordsetData &rs)
{
    rs.requireOpen();
    if (rs.forwardOnly)
        raise(err::OperationNotSupported);
}

// ---- moving ----------------------------------------------------------------------------------

void setEof(RecordsetData &rs)
{
    // bof becomes true as well when no row is left. Both flags together mean an empty recordset,
    // which insertRow relies on to make a first row current.
    rs.eof = true;
    rs.bof = rs.rows ? rs.rows->empty() : false;
}

void setBof(RecordsetData &rs)
{
    rs.bof = true;
    rs.eof = rs.rows ? rs.rows->empty() : false;
}

} // namespace

} // namespace detail

using namespace detail;

// ---- Field values ----------------------------------------------------------------------------

Field::Field(std::shared_ptr<FieldData> d) : d_(std::move(d)) {}

Variant Field::Value() const
{
    const FieldData *f = fieldData(*this);
    if (!f)
        raise(err::ObjectInvalid);
    if (f->col < 0)
        raise(err::InvalidOperation);
    // rs is null once the recordset is destroyed, and open is false once it is closed; a handle
    // may outlive either.
    RecordsetData *rs = f->rs;
    if (!rs || !rs->open)
        raise(err::ObjectInvalid);
    // A field read on a row of a keyset or of rows read whole (the loop of every walk): straight
    // to the row's cells; an edit, a stream or no current row take value()'s way.
    if (rs->editMode == dbEditNone && !rs->bof && !rs->eof && !rs->streamed) {
        // rows needs no null test here: close() sets bof and eof when it drops rows, and settle()
        // fills rows before it clears streamed.
        const Cell *row = rs->rows->row();
        if (!row)
            raise(err::RecordDeleted);
        return decode(row[f->col], rs->cols[static_cast<size_t>(f->col)].type);
    }
    return rs->value(f->col);
}

void Field::SetValue(const Variant &v)
{
    const FieldData *f = fieldData(*this);
    if (!f)
        raise(err::ObjectInvalid);
    if (f->col < 0)
        raise(err::InvalidOperation);
    if (!f->rs || !f->rs->open)
        raise(err::ObjectInvalid);
    f->rs->setValue(f->col, v);
}

// ---- Recordset ---------------------------------------------------------------------------------

Recordset::Recordset() = default;
// names_ points into the data that d_ keeps alive. It is taken from d_ and not from d, which is
// empty after the move, so d_ has to be declared before names_.
Recordset::Recordset(std::shared_ptr<RecordsetData> d) : d_(std::move(d)), names_(d_ ? &d_->names : nullptr) {}

bool Recordset::BOF() const { return rsd(d_).bof; }
bool Recordset::EOF() const { return rsd(d_).eof; }

void Recordset::MoveFirst()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    // A forward-only recordset cannot go back. Before its first move it already stands on the
    // first row, so there is nothing to do.
    if (rs.forwardOnly) {
        if (rs.streamMoved)
            raise(err::OperationNotSupported);
        if (rs.bof && rs.eof)
            raise(err::NoCurrentRecord);
        return;
    }
    if (!rs.rows->first()) {
        rs.bof = rs.eof = true;
        raise(err::NoCurrentRecord);
    }
    rs.bof = rs.eof = false;
}

void Recordset::MoveLast()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.forwardOnly) {
        if (rs.eof)
            raise(err::NoCurrentRecord);
        rs.streamMoved = true;
        if (rs.streamed) {
            // Read to the end, keeping the last row as the current one.
            while (rs.stream) {
                // fetchStream overwrites streamRow, even when it finds no further row, so a copy
                // is taken before each fetch and put back at the end.
                const std::vector<vb::Variant> keep = rs.streamRow;
                if (!fetchStream(rs)) {
                    rs.streamRow = keep;
                    break;
                }
            }
        } else {
            rs.rows->last();
        }
        return;
    }
    if (!rs.rows->last()) {
        rs.bof = rs.eof = true;
        raise(err::NoCurrentRecord);
    }
    rs.bof = rs.eof = false;
}

// From before the first row this goes to the first one. Stepping off the last row sets eof without
// an error; only a further MoveNext raises NoCurrentRecord.
void Recordset::MoveNext()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.eof)
        raise(err::NoCurrentRecord);
    if (rs.forwardOnly) {
        rs.streamMoved = true;
        const bool more = rs.streamed ? fetchStream(rs) : rs.rows->next();
        if (!more) {
            rs.eof = true;
            rs.bof = false;
        }
        return;
    }
    const bool ok = rs.bof ? rs.rows->first() : rs.rows->next();
    if (ok)
        rs.bof = rs.eof = false;
    else
        setEof(rs);
}

// The mirror of MoveNext: from past the end it goes to the last row, stepping off the first row
// sets bof, and only a further call raises.
void Recordset::MovePrevious()
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (rs.bof)
        raise(err::NoCurrentRecord);
    const bool ok = rs.eof ? rs.rows->last() : rs.rows->previous();
    if (ok)
        rs.bof = rs.eof = false;
    else
        setBof(rs);
}

void Recordset::Move(int rows)
{
    RecordsetData &rs = rsd(d_);
    // Move(0) goes nowhere, but it still requires a current row and drops a pending edit.
    if (rows == 0) {
        rs.requireCurrent();
        cancelEdit(rs);
        return;
    }
    if (rows < 0)
        requireScrollable(rs);
    if (rows > 0 && rs.eof)
        raise(err::NoCurrentRecord);
    for (int i = 0; i < std::abs(rows); ++i) {
        if (rows > 0)
            MoveNext();
        else
            MovePrevious();
        // Stops at either end, as one more step would raise. Move(5) on the third of four rows
        // steps to the fourth, then to eof, and returns without an error.
        if (rs.bof || rs.eof)
            break;
    }
}

// A forward-only recordset that settle() has turned into kept rows adds the two counts: the rows
// passed while streaming and those counted by rows since.
int Recordset::RecordCount() const
{
    const RecordsetData &rs = rsd(d_);
    if (rs.streamed)
        return rs.streamCount;
    if (rs.forwardOnly)
        return rs.streamCount + rs.rows->recordCount();
    return rs.rows->recordCount();
}

int Recordset::AbsolutePosition() const
{
    const RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    if (rs.bof || rs.eof || !rs.rows->hasCurrent())
        return -1;
    return rs.rows->absolutePosition();
}

// A pending edit is dropped even when the position turns out to be invalid; bof and eof change
// only on success.
void Recordset::SetAbsolutePosition(int pos)
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (pos < 0 || !rs.rows->toAbsolute(pos))
        raise(3001, QStringLiteral("Invalid argument."));
    rs.bof = rs.eof = false;
}

QByteArray Recordset::Bookmark() const
{
    const RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    rs.requireCurrent();
    return rs.rows->bookmark();
}

void Recordset::SetBookmark(const QByteArray &b)
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (!rs.rows->toBookmark(b))
        raise(err::InvalidBookmark);
    rs.bof = rs.eof = false;
}

// Empty until a row has been stored through this recordset; insertRow and updateRow set it.
QByteArray Recordset::LastModified() const
{
    const RecordsetData &rs = rsd(d_);
    if (rs.lastModified.isEmpty())
        raise(err::NoCurrentRecord);
    return rs.lastModified;
}

int Recordset::EditMode() const { return rsd(d_).editMode; }
int Recordset::Type() const { return rsd(d_).type; }
bool Recordset::Updatable() const { return rsd(d_).updatable; }
QString Recordset::Name() const { return rsd(d_).name; }

dao::Fields Recordset::Fields() const
{
    rsd(d_);
    // The pointer loses its type here, so the kind code goes with it to say what it points to.
    return dao::Fields(std::static_pointer_cast<void>(d_), kFieldsOfRecordset);
}

Field Recordset::operator[](const QString &name) const
{
    RecordsetData &rs = rsd(d_);
    return rs.field(rs.columnOf(name));
}

Field Recordset::fieldNamed(const char *name) const
{
    return rsd(d_).fieldNamed(name);
}

Field Recordset::operator[](int index) const
{
    RecordsetData &rs = rsd(d_);
    if (index < 0 || index >= rs.ncols)
        raise(err::ItemNotFound);
    return rs.field(index);
}

void Recordset::Close()
{
    if (!d_ || !d_->open)
        raise(err::ObjectInvalid);
    d_->close();
}

// Streams, forward-only recordsets and rows read whole run their query again. Others reload their
// row source in place and go to its first row. The null test on rows has to stand before
// readWhole().
void Recordset::Requery()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.streamed || !rs.rows || rs.forwardOnly || rs.rows->readWhole()) {
        loadWhole(rs, false);
        return;
    }
    rs.rows->reload();
    positionFirst(rs);
}

namespace {

// A search without a match reports through noMatch and leaves bof and eof as they were. A pending
// edit is dropped either way.
void find(RecordsetData &rs, const QString &criteria, const Params &params, FindFrom from)
{
    rs.requireOpen();
    if (rs.type == dbOpenTable || rs.forwardOnly)
        raise(err::OperationNotSupported);
    cancelEdit(rs);
    const bool found = rs.rows->find(criteria, params, from);
    rs.noMatch = !found;
    if (found)
        rs.bof = rs.eof = false;
}

} // namespace

void Recordset::FindFirst(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::First); }
void Recordset::FindLast(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::Last); }
void Recordset::FindNext(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::Next); }
void Recordset::FindPrevious(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::Previous); }
bool Recordset::NoMatch() const { return rsd(d_).noMatch; }

void Recordset::SetIndex(const QString &indexName)
{
    RecordsetData &rs = rsd(d_);
    if (rs.type != dbOpenTable)
        raise(err::OperationNotSupported);
    auto info = rs.db->tableInfo(rs.base->name);
    if (!info)
        raise(err::TableNotFound);
    for (const IndexDef &k : info->indexes) {
        if (k.name.compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        // Reached only for an index that exists: an unknown name raises with the current index,
        // the order and a pending edit unchanged. The index's own spelling is stored, whatever
        // case the caller used.
        cancelEdit(rs);
        rs.indexName = k.name;
        rs.indexCols = k.columns;
        // A table-type recordset shows its rows in the order of its current index.
        openOnTable(rs, k.columns);
        return;
    }
    raise(3800, QStringLiteral("'%1' is not an index in this table.").arg(indexName));
}

// Finds the nearest matching row with a query of its own that returns only the rowid, then moves
// the row source there.
void Recordset::Seek(const QString &comparison, const Params &keys)
{
    RecordsetData &rs = rsd(d_);
    if (rs.type != dbOpenTable)
        raise(err::OperationNotSupported);
    if (rs.indexName.isEmpty())
        raise(err::NoCurrentIndex);
    cancelEdit(rs);
    const QString op = comparison.trimmed();
    // op goes into the SQL text as it stands, so nothing but these five comparisons may get past
    // this test.
    if (op != QLatin1String("=") && op != QLatin1String("<") && op != QLatin1String("<=") && op != QLatin1String(">")
        && op != QLatin1String(">="))
        raise(3001, QStringLiteral("Invalid argument: Seek comparison '%1'.").arg(comparison));
    // Fewer keys than index columns compare by the leading columns; surplus keys are ignored. Two
    // keys on an index over A, B and C give (A, B) >= (?, ?).
    const int nk = std::min(static_cast<int>(keys.size()), static_cast<int>(rs.indexCols.size()));
    if (nk == 0)
        raise(3001, QStringLiteral("Invalid argument: Seek needs a key."));
    QStringList lhs, rhs, order;
    // For < and <= the order is turned round, so that LIMIT 1 picks the row nearest to the key.
    // With keys 10, 20 and 30, "<" 25 finds 20 and ">=" 25 finds 30.
    const bool down = op.startsWith(u'<');
    for (int i = 0; i < nk; ++i) {
        lhs << quoteName(rs.indexCols[i]);
        rhs << QStringLiteral("?");
    }
    // All index columns take part in the order, also those without a key, and rowid settles ties,
    // so equal keys always give the same row.
    for (const QString &c : rs.indexCols)
        order << quoteName(c) + (down ? QStringLiteral(" DESC") : QString());
    order << (down ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    // Several columns compare as a row value, from left to right: (A, B) > (2, 5) matches (2, 6)
    // and also (3, 1).
    const QString where = nk == 1 ? lhs[0] + QLatin1Char(' ') + op + QStringLiteral(" ?")
                                  : QStringLiteral("(%1) %2 (%3)").arg(lhs.join(QStringLiteral(", ")), op, rhs.join(QStringLiteral(", ")));
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                            .arg(quoteName(rs.base->name), where, order.join(QStringLiteral(", ")));
    DatabaseData &d = *rs.db;
    Stmt s = d.checkout(sql);
    for (int i = 0; i < nk; ++i) {
        const int bc = rs.base->columnIndex(rs.indexCols[i]);
        // The key is brought to its column's type, so that a number passed as text compares as a
        // number. A column not found in the base table gets its key as given.
        const vb::Variant key = bc >= 0 ? coerce(keys[static_cast<size_t>(i)], rs.base->columns[static_cast<size_t>(bc)].type, 0)
                                        : keys[static_cast<size_t>(i)];
        bindValue(s.get(), i + 1, key);
    }
    bool found = false;
    qint64 rowid = 0;
    try {
        found = step(d.db, s.get());
        if (found)
            rowid = sqlite3_column_int64(s.get(), 0);
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    // A row the query found counts as a match only if the row source can move to it. Otherwise bof
    // and eof stay as they were.
    rs.noMatch = !(found && rs.rows->toRowid(rowid));
    if (!rs.noMatch)
        rs.bof = rs.eof = false;
}

} // namespace dao
