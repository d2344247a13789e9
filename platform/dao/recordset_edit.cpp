// Writing through a recordset: AddNew, Edit, Update, Delete. An edit is stored only while the
// row is still as the recordset read it: another writer's change in between is reported (Jet's
// 3197), never overwritten.
#include "platform/dao/daoimpl.h"
#include "platform/dao/rowsource.h"
#include <QStringList>
#include <algorithm>

namespace dao {

namespace detail {

namespace {

// Before writing through the recordset: a schema change since its columns were read leaves it
// usable only when its columns are the same.
void checkColumns(RecordsetData &rs)
{
    DatabaseData &d = *rs.db;
    // The generations differ only after a schema change, so the usual write pays for one
    // comparison.
    if (rs.schemaGeneration == d.schemaGeneration || !rs.base)
        return;
    // A table that no longer exists gives null, which counts as changed.
    auto base = d.tableInfo(rs.base->name);
    bool same = base != nullptr;
    for (int c = 0; same && c < rs.ncols; ++c) {
        const ColumnInfo &ci = rs.cols[static_cast<size_t>(c)];
        if (ci.baseCol < 0)
            continue;
        // Each shown column must still have its name at its old position, because baseCol values
        // are positions. A column added at the end passes; one removed in front of a shown column
        // shifts it and is refused.
        const int now = base->columnIndex(rs.base->columns[static_cast<size_t>(ci.baseCol)].name);
        same = now == ci.baseCol;
    }
    if (!same)
        raise(err::ObjectInvalid, QStringLiteral("The definition of '%1' has changed since the recordset was opened: "
                                                 "open the recordset again.")
                                      .arg(rs.name));
    rs.base = base;
    // The kept INSERT was built from the old definition, so insertRow has to prepare it again.
    rs.insertStmt.reset();
    rs.schemaGeneration = d.schemaGeneration;
}

// The base columns the recordset shows, once each (the first column that shows it).
std::vector<int> baseColumns(const RecordsetData &rs)
{
    // Returns positions in the recordset, not in the table: base columns 2, -1, 2, 0 give 0 and 3.
    // Calculated columns are left out, and a repeated column would otherwise appear twice in the
    // INSERT and UPDATE.
    std::vector<int> out, taken;
    for (int c = 0; c < rs.ncols; ++c) {
        const int bc = rs.cols[static_cast<size_t>(c)].baseCol;
        if (bc < 0 || std::find(taken.begin(), taken.end(), bc) != taken.end())
            continue;
        taken.push_back(bc);
        out.push_back(c);
    }
    return out;
}

[[noreturn]] void raiseChanged()
{
    raise(3197, QStringLiteral("The database engine stopped the process because you and another user are attempting "
                               "to change the same data at the same time."));
}

// Lets updateRow tell a deleted row from a changed one when its UPDATE matched nothing.
bool rowExists(DatabaseData &d, const TableInfo &base, qint64 rowid)
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoteName(base.name));
    Stmt s = d.checkout(sql);
    sqlite3_bind_int64(s.get(), 1, rowid);
    bool found = false;
    try {
        found = step(d.db, s.get());
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    return found;
}

// Edit: the row must still be as the recordset read it; when another writer changed it, the
// recordset reads it again and the edit is refused (it can be begun again on the new values).
void checkUnchanged(RecordsetData &rs, const Cell *row)
{
    DatabaseData &d = *rs.db;
    const std::vector<int> cols = baseColumns(rs);
    QStringList names;
    for (int c : cols)
        names << quoteName(rs.base->columns[static_cast<size_t>(rs.cols[static_cast<size_t>(c)].baseCol)].name);
    // A recordset that shows no base column still needs something to select, so that the row's
    // existence is checked.
    if (names.isEmpty())
        names << QStringLiteral("1");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QStringLiteral(", ")), quoteName(rs.base->name));
    Stmt s = d.checkout(sql);
    sqlite3_bind_int64(s.get(), 1, rs.rows->rowid());
    bool found = false, same = true;
    try {
        found = step(d.db, s.get());
        // Selected column i belongs to recordset column cols[i]. The comparison is made before the
        // statement is given back, while it still stands on the row.
        for (size_t i = 0; found && same && i < cols.size(); ++i)
            same = sameCell(cellOf(s.get(), static_cast<int>(i)), row[cols[i]]);
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    if (!found)
        raise(err::RecordDeleted);
    if (!same) {
        // Comes before the raise, so that the next Edit starts from values read anew and not from
        // the same outdated ones.
        rs.rows->forget();
        raiseChanged();
    }
}

} // namespace

} // namespace detail

using namespace detail;

void Recordset::AddNew()
{
    RecordsetData &rs = rsd(d_);
    requireUpdatable(rs);
    rs.db->requireWritable();
    // May replace rs.base, so it has to run before the defaults and the automatic number are taken
    // from it.
    checkColumns(rs);
    rs.buffer.assign(static_cast<size_t>(rs.ncols), vb::Null);
    rs.dirty.assign(static_cast<size_t>(rs.ncols), 0);
    for (int c = 0; c < rs.ncols; ++c) {
        const ColumnInfo &ci = rs.cols[static_cast<size_t>(c)];
        if (ci.baseCol < 0)
            continue;
        const vb::Variant &dv = rs.base->columns[static_cast<size_t>(ci.baseCol)].defaultValue;
        // An empty Variant means the column has no default and the field stays Null.
        if (!dv.isEmpty())
            rs.buffer[static_cast<size_t>(c)] = dv;
    }
    rs.reservedId = 0;
    if (rs.base->autoCol >= 0) {
        // The new row's number is known at once, and reserved in the file.
        rs.reservedId = rs.db->reserveAutoNumber(*rs.base);
        // The same base column can be shown more than once, and each of its fields gets the
        // number.
        for (int c = 0; c < rs.ncols; ++c)
            if (rs.cols[static_cast<size_t>(c)].baseCol == rs.base->autoCol)
                rs.buffer[static_cast<size_t>(c)] = static_cast<int>(rs.reservedId);
    }
    // Set last, so that a raise above does not begin an AddNew. The current row is not moved.
    rs.editMode = dbEditAdd;
}

void Recordset::Edit()
{
    RecordsetData &rs = rsd(d_);
    requireUpdatable(rs);
    rs.db->requireWritable();
    // Dropping the mode first means that a refused Edit leaves none pending, and that a second
    // Edit starts again from the stored values.
    rs.editMode = dbEditNone;
    rs.requireCurrent();
    checkColumns(rs);
    const Cell *row = rs.rows->row();
    if (!row)
        raise(err::RecordDeleted);
    // Refuses an outdated row before the buffer is filled from it.
    checkUnchanged(rs, row);
    rs.buffer.clear();
    for (size_t c = 0; c < static_cast<size_t>(rs.ncols); ++c)
        rs.buffer.push_back(decode(row[c], rs.cols[c].type));
    // The row as read, for Update to check that it is still so.
    OwnedCells kept;
    // The cells copied into editCells still point at text owned by kept, which ends with this
    // function. The text is therefore moved into editText below.
    kept.assign(row, rs.ncols);
    rs.editCells.assign(kept.data(), kept.data() + kept.size());
    rs.editText.clear();
    size_t bytes = 0;
    for (const Cell &c : rs.editCells)
        bytes += c.kind == Cell::Text ? static_cast<size_t>(c.len) : 0;
    // The whole size is reserved at once because c.p points into editText: growing it during the
    // loop would leave earlier pointers dangling. Texts of 3 and 5 bytes reserve 8, and the second
    // starts at offset 3.
    rs.editText.reserve(bytes);
    for (Cell &c : rs.editCells)
        if (c.kind == Cell::Text) {
            const size_t at = rs.editText.size();
            rs.editText.append(c.p, static_cast<size_t>(c.len));
            c.p = rs.editText.data() + at;
        }
    rs.dirty.assign(static_cast<size_t>(rs.ncols), 0);
    // updateRow writes to this rowid.
    rs.editRowid = rs.rows->rowid();
    rs.editMode = dbEditInProgress;
}

namespace {

void insertRow(RecordsetData &rs)
{
    DatabaseData &d = *rs.db;
    const TableInfo &base = *rs.base;
    // The statement is prepared for the first new row and used again for later ones. insertCols
    // lists what to bind in the order of the marks, with -1 for the reserved number: an automatic
    // ID in column 0 followed by two plain columns gives -1, 1, 2.
    if (!rs.insertStmt) {
        rs.insertCols.clear();
        QStringList names, marks;
        if (base.autoCol >= 0) {
            rs.insertCols.push_back(-1);
            names << quoteName(base.columns[static_cast<size_t>(base.autoCol)].name);
            marks << QStringLiteral("?");
        }
        for (int c : baseColumns(rs)) {
            const int bc = rs.cols[static_cast<size_t>(c)].baseCol;
            // Already named first, with the reserved number.
            if (bc == base.autoCol)
                continue;
            rs.insertCols.push_back(c);
            names << quoteName(base.columns[static_cast<size_t>(bc)].name);
            marks << QStringLiteral("?");
        }
        // SQLite accepts no empty column list, so a row without named columns needs this form.
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(base.name))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteName(base.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        rs.insertStmt = prepare(d.db, sql);
    }
    sqlite3_stmt *s = rs.insertStmt.get();
    int p = 1;
    for (int c : rs.insertCols) {
        if (c < 0)
            sqlite3_bind_int64(s, p++, rs.reservedId);
        else
            bindValue(s, p++, rs.buffer[static_cast<size_t>(c)]);
    }
    // Must be read before the step, as noteInserted is given the count from before the insert.
    const qint64 changesBefore = sqlite3_total_changes64(d.db);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        // sqlite3_reset returns the error of the failed step; rc serves when it returns none. The
        // statement is reset and its bindings cleared on failure too, so it can be used again.
        const int code = sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        raiseSqlite(d.db, code ? code : rc);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    const qint64 id = base.autoCol >= 0 ? rs.reservedId : sqlite3_last_insert_rowid(d.db);
    if (base.autoCol >= 0)
        d.noteInserted(base, id, changesBefore);
    // A key that SQLite numbered itself reads back with its number.
    if (base.autoCol < 0 && base.rowidCol >= 0)
        for (int c = 0; c < rs.ncols; ++c)
            if (rs.cols[static_cast<size_t>(c)].baseCol == base.rowidCol && rs.buffer[static_cast<size_t>(c)].isNull())
                rs.buffer[static_cast<size_t>(c)] = static_cast<int>(id);
    // An empty recordset gets its first row as the current one.
    const bool current = rs.bof && rs.eof && !rs.appendOnly && rs.rows->empty();
    rs.lastModified = rs.rows->added(id, rs.buffer, current);
    if (current)
        rs.bof = rs.eof = false;
    // Reached only when all has succeeded. After a failed insert the mode and the buffer remain,
    // so the program can correct a value and call Update again.
    rs.editMode = dbEditNone;
}

void updateRow(RecordsetData &rs)
{
    DatabaseData &d = *rs.db;
    const TableInfo &base = *rs.base;
    QStringList sets, checks;
    std::vector<int> changed;
    const std::vector<int> cols = baseColumns(rs);
    for (int c : cols) {
        const QString name = quoteName(base.columns[static_cast<size_t>(rs.cols[static_cast<size_t>(c)].baseCol)].name);
        if (rs.dirty[static_cast<size_t>(c)]) {
            changed.push_back(c);
            sets << name + QStringLiteral(" = ?");
        }
        // IS lets Null match Null, which = would not. COLLATE BINARY overrides the column's own
        // collation, so that a change from abc to ABC counts as a change even in a column that
        // ignores case.
        checks << name + QStringLiteral(" IS ? COLLATE BINARY");
    }
    // With nothing assigned there is nothing to write, and the row is not compared with the file.
    if (changed.empty()) {
        rs.lastModified = rs.rows->bookmark();
        rs.editMode = dbEditNone;
        return;
    }
    // Written only while the row is as it was read: another writer's change in between is
    // reported, never overwritten.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3")
                            .arg(quoteName(base.name), sets.join(QStringLiteral(", ")), checks.join(QStringLiteral(" AND ")));
    Stmt s = d.checkout(sql);
    try {
        // Values are bound in the order of the marks: new values, rowid, then the cells as read.
        // One changed column out of three gives 1 for the new value, 2 for the rowid and 3 to 5
        // for the old cells.
        int p = 1;
        for (int c : changed)
            bindValue(s.get(), p++, rs.buffer[static_cast<size_t>(c)]);
        sqlite3_bind_int64(s.get(), p++, rs.editRowid);
        for (int c : cols)
            bindCell(s.get(), p++, rs.editCells[static_cast<size_t>(c)]);
        step(d.db, s.get());
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    // No row changed means that the WHERE matched none: the row is gone, or one of its values
    // differs from what Edit read.
    if (sqlite3_changes(d.db) == 0) {
        if (!rowExists(d, base, rs.editRowid))
            raise(err::RecordDeleted);
        rs.rows->forget();
        raiseChanged();
    }
    std::vector<int> shown;
    std::vector<vb::Variant> values;
    for (int c : changed) {
        const int bc = rs.cols[static_cast<size_t>(c)].baseCol;
        // The new value goes to each recordset column that shows this base column, so that they
        // keep agreeing in the current row.
        for (int o = 0; o < rs.ncols; ++o)
            if (rs.cols[static_cast<size_t>(o)].baseCol == bc) {
                shown.push_back(o);
                values.push_back(rs.buffer[static_cast<size_t>(c)]);
            }
    }
    rs.rows->updated(shown, values);
    rs.lastModified = rs.rows->bookmark();
    rs.editMode = dbEditNone;
}

} // namespace

void Recordset::Update()
{
    RecordsetData &rs = rsd(d_);
    if (rs.editMode == dbEditNone)
        raise(err::UpdateWithoutAddNew);
    DatabaseData &d = *rs.db;
    // Announced only for AddNew on a table with an automatic number. It is taken back below only
    // when the write fails; a successful insert goes through noteInserted.
    const bool reserved = rs.editMode == dbEditAdd && rs.base->autoCol >= 0 && d.insertingReserved(*rs.base, rs.reservedId, true);
    try {
        // insertRow and updateRow clear editMode at their end, so an error leaves the edit pending
        // for another Update or for CancelUpdate.
        d.writing([&] {
            if (rs.editMode == dbEditAdd)
                insertRow(rs);
            else
                updateRow(rs);
        });
    } catch (...) {
        if (reserved)
            d.insertingReserved(*rs.base, rs.reservedId, false);
        throw;
    }
}

// Unlike cancelEdit, which the moves call whether or not an edit is pending, this raises when
// there is none.
void Recordset::CancelUpdate()
{
    RecordsetData &rs = rsd(d_);
    if (rs.editMode == dbEditNone)
        raise(err::UpdateWithoutAddNew);
    rs.editMode = dbEditNone;
}

void Recordset::Delete()
{
    RecordsetData &rs = rsd(d_);
    requireUpdatable(rs);
    rs.db->requireWritable();
    cancelEdit(rs);
    rs.requireCurrent();
    DatabaseData &d = *rs.db;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(rs.base->name));
    d.writing([&] {
        Stmt s = d.checkout(sql);
        sqlite3_bind_int64(s.get(), 1, rs.rows->rowid());
        try {
            step(d.db, s.get());
        } catch (...) {
            d.checkin(sql, std::move(s));
            throw;
        }
        d.checkin(sql, std::move(s));
    });
    // Runs only after the write has succeeded, since an error leaves through the raise above. bof
    // and eof are not touched: the program has to move on to another row by itself.
    rs.rows->deleteCurrent();
}

} // namespace dao
