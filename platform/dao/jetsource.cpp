// Outside database files opened for reading: the private SQLite copy of a Jet file.
#include "platform/dao/jetfile.h"
#include "platform/dao/jetguard.h"
#include "platform/dao/daoimpl.h"
#include "platform/vb/error.h"
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

namespace dao {
using detail::raise;

namespace {

struct Snapshot {
    qint64 size = -1;
    QDateTime modified;
    QString path;
};

// The copies of this process, removed with their folder when the process ends.
struct Snapshots {
    QTemporaryDir dir;
    QHash<QString, Snapshot> byFile;   // by canonical path: two names of one file share a copy
    int made = 0;
};

Snapshots &snapshots()
{
    static Snapshots s;
    return s;
}

QString bracket(const QString &name, const QString &file)
{
    if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')) || name.trimmed().isEmpty())
        raise(err::Damaged, QStringLiteral("The database file '%1' is damaged: it names a table or column '%2'.")
                                .arg(file, name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

void copyJetTables(const JetFile &jet, Database db)
{
    const QString file = db.Name();
    for (const QString &name : jet.TableNames()) {
        // Each row goes into the copy as it is read: the child holds one row, not the table.
        QString sql;
        std::optional<Transaction> tx;
        jet.ReadRows(
            name,
            [&](const SourceTable &t) {
                if (t.columns.empty())
                    return;
                TableDef td = db.CreateTableDef(t.name);
                QStringList cols, marks;
                for (const SourceColumn &c : t.columns) {
                    Field f = td.CreateField(c.name, c.type, c.type == dbText ? std::max(c.size, 1) : 0);
                    if (c.type == dbText || c.type == dbMemo)
                        f.SetAllowZeroLength(true);
                    td.Fields().Append(f);
                    cols << bracket(c.name, file);
                    marks << QStringLiteral("?");
                }
                db.TableDefs().Append(td);
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(bracket(t.name, file), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
                tx.emplace(db);
            },
            [&](const std::vector<vb::Variant> &row) {
                if (!sql.isEmpty())
                    db.Execute(sql, dbFailOnError, row);
            });
        if (tx)
            tx->Commit();
    }
}

QString jetSnapshot(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
    Snapshots &s = snapshots();
    if (!s.dir.isValid())
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1': no temporary folder.").arg(path));
    const QString key = fi.canonicalFilePath();
    auto it = s.byFile.find(key);
    if (it != s.byFile.end() && it->size == fi.size() && it->modified == fi.lastModified()) {
        if (QFileInfo::exists(it->path))
            return it->path;
    }
    const QString copy = s.dir.filePath(QStringLiteral("jet%1.db").arg(++s.made));
    try {
        // mdbtools runs in a child under limits; the copy it leaves is read here.
        runJetReadLimited(path, [&path, &copy] {
            JetFile jet(path);
            Database db = DBEngine::Workspaces(0).CreateDatabase(copy);
            copyJetTables(jet, db);
            db.Close();
        });
    } catch (const vb::VbError &e) {
        QFile::remove(copy);
        if (e.Number() == err::Damaged || e.Number() == err::NotADatabase || e.Number() == err::CantFindFile ||
            e.Number() == err::CantOpenFile)
            throw;
        // A value the copy refuses (a text longer than its column, a number out of range)
        // means the file does not hold together.
        raise(err::Damaged, QStringLiteral("The database file '%1' is damaged: %2").arg(path, e.Description()));
    }
    s.byFile.insert(key, Snapshot{fi.size(), fi.lastModified(), copy});
    return copy;
}

namespace {

constexpr int kSourceCellBytes = 3 * kSourceCellChars;

// A statement of the checks below, or none when SQLite refuses it (a table without row ids).
detail::Stmt prepared(sqlite3 *db, const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return {};
    }
    return detail::Stmt(s);
}

// The row ids of the table in the order asked for; empty when they cannot be read.
std::vector<sqlite3_int64> rowIds(sqlite3 *db, const QString &table, const QString &orderBy)
{
    std::vector<sqlite3_int64> ids;
    const detail::Stmt s = prepared(db, QStringLiteral("SELECT rowid FROM %1 ORDER BY %2rowid")
                                            .arg(table, orderBy.isEmpty() ? QString() : detail::quoteName(orderBy) + u','));
    if (!s)
        return ids;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(s.get(), 0));
    if (rc != SQLITE_DONE)
        ids.clear();
    return ids;
}

// The UTF-16 units (as the program counts characters) of a text value, read a piece at a time.
qint64 textLength(sqlite3_blob *b, bool utf8)
{
    const int bytes = sqlite3_blob_bytes(b);
    if (!utf8)
        return bytes / 2;
    qint64 units = 0;
    static thread_local unsigned char buf[64 * 1024];
    for (int at = 0; at < bytes;) {
        const int n = std::min<int>(static_cast<int>(sizeof buf), bytes - at);
        if (sqlite3_blob_read(b, buf, n, at) != SQLITE_OK)
            break;
        for (int i = 0; i < n; ++i)
            if ((buf[i] & 0xC0) != 0x80)   // a character begins here; from 0xF0, one of two units
                units += buf[i] >= 0xF0 ? 2 : 1;
        at += n;
    }
    return units;
}

// The value of the key column of a row, as the messages show it; Null when it cannot be read.
vb::Variant keyOf(sqlite3 *db, const QString &table, const QString &keyColumn, sqlite3_int64 rowid)
{
    const detail::Stmt s = prepared(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(detail::quoteName(keyColumn), table));
    if (!s)
        return vb::Null;
    sqlite3_bind_int64(s.get(), 1, rowid);
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        return vb::Null;
    switch (sqlite3_column_type(s.get(), 0)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s.get(), 0);
        return v >= INT32_MIN && v <= INT32_MAX ? vb::Variant(static_cast<int>(v)) : vb::Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return sqlite3_column_double(s.get(), 0);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)), sqlite3_column_bytes(s.get(), 0));
    default: return vb::Null;
    }
}

} // namespace

void limitSourceCells(Database db) { sqlite3_limit(db.data()->db, SQLITE_LIMIT_LENGTH, kSourceCellBytes); }

std::optional<OversizedCell> findOversizedCell(Database db, const QString &table, const QString &orderBy,
                                               const QString &keyColumn)
{
    sqlite3 *h = db.data()->db;
    const QString t = detail::quoteName(table);
    std::vector<sqlite3_int64> ids = rowIds(h, t, orderBy);
    if (ids.empty() && !orderBy.isEmpty())
        ids = rowIds(h, t, {});   // the order column is itself too long to be sorted on
    // Each row read whole: a value too long fails the read without being loaded.
    const detail::Stmt row = prepared(h, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(t));
    if (!row)
        return std::nullopt;
    bool utf8 = true;
    if (const detail::Stmt enc = prepared(h, QStringLiteral("PRAGMA encoding")); enc && sqlite3_step(enc.get()) == SQLITE_ROW)
        utf8 = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(enc.get(), 0)), "UTF-8") == 0;
    const QByteArray tableName = table.toUtf8();
    for (size_t place = 0; place < ids.size(); ++place) {
        sqlite3_bind_int64(row.get(), 1, ids[place]);
        const int rc = sqlite3_step(row.get());
        sqlite3_reset(row.get());
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            continue;
        if (rc != SQLITE_TOOBIG)
            return std::nullopt;
        for (int c = 0; c < sqlite3_column_count(row.get()); ++c) {
            const char *name = sqlite3_column_name(row.get(), c);
            sqlite3_blob *b = nullptr;
            if (sqlite3_blob_open(h, "main", tableName.constData(), name, ids[place], 0, &b) != SQLITE_OK) {
                sqlite3_blob_close(b);
                continue;   // no text or binary value
            }
            OversizedCell cell;
            cell.length = sqlite3_blob_bytes(b);
            if (cell.length > kSourceCellBytes) {
                const detail::Stmt type = prepared(h, QStringLiteral("SELECT typeof(%1) FROM %2 WHERE rowid = ?")
                                                          .arg(detail::quoteName(QString::fromUtf8(name)), t));
                if (type) {
                    sqlite3_bind_int64(type.get(), 1, ids[place]);
                    cell.binary = sqlite3_step(type.get()) == SQLITE_ROW &&
                                  qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(type.get(), 0)), "blob") == 0;
                }
                if (!cell.binary)
                    cell.length = textLength(b, utf8);
            }
            sqlite3_blob_close(b);
            if (cell.length <= (cell.binary ? kSourceCellBytes : kSourceCellChars))
                continue;
            cell.row = static_cast<qint64>(place) + 1;
            cell.column = QString::fromUtf8(name);
            cell.key = keyColumn.isEmpty() ? vb::Variant(vb::Null) : keyOf(h, t, keyColumn, ids[place]);
            return cell;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

Database OpenSourceDatabase(const QString &path)
{
    switch (sourceKindOf(path)) {
    case SourceKind::Missing:
        if (!QFileInfo(path).exists())
            raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'.").arg(path));
    case SourceKind::Empty:
        raise(err::NotADatabase, QStringLiteral("The file '%1' is not a database this program can read: the file is empty.")
                                     .arg(path));
    case SourceKind::Foreign:
        raise(err::NotADatabase,
              QStringLiteral("The file '%1' is not a database this program can read: it is neither a Jet nor a SQLite "
                             "database file.")
                  .arg(path));
    case SourceKind::Sqlite: {
        Database db = DBEngine::Workspaces(0).OpenDatabase(path, false, true);
        limitSourceCells(db);
        return db;
    }
    case SourceKind::Jet:
        break;
    }
    Database db = DBEngine::Workspaces(0).OpenDatabase(jetSnapshot(path), false, true);
    db.data()->path = path;   // the program knows the source by its own name
    limitSourceCells(db);
    return db;
}

} // namespace dao
