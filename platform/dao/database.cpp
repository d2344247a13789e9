// DBEngine, Workspace and Database: opening files, Execute, transactions.
#include "platform/dao/daoimpl.h"
#include "platform/dao/jetfile.h"
#include "platform/dao/daojet.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>

namespace dao {

namespace detail {

namespace {

constexpr int kMaxTransactions = 5;  // Jet's nesting limit
constexpr int kStmtCacheSize = 64;
constexpr int kTranslationCacheSize = 256;
constexpr int kOpenProbeTimeoutMs = 500;
constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void failOpen(sqlite3 *db, int rc, const QString &path)
{
    try {
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            raise(err::FileLocked, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
        raiseSqlite(db, rc, path);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
}

int execRc(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A file on a network share: SQLite's write-ahead log needs memory shared by every program
// that opens the file, which a share does not give.
bool onNetwork(const QFileInfo &fi)
{
    const QString path = fi.absoluteFilePath();
    if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\")))
        return true;
    const QByteArray type = QStorageInfo(fi.absolutePath()).fileSystemType().toLower();
    for (const char *net : {"nfs", "cifs", "smb", "fuse.sshfs", "sshfs", "9p", "afs", "ceph", "glusterfs", "lustre",
                            "webdav", "davfs", "ncpfs"})
        if (type.startsWith(net))
            return true;
    return false;
}

// The journal of a writable file: a write-ahead log with a full sync for a local file (a
// reported commit survives a power cut, and a single save writes and syncs once); where the log
// cannot work, a rollback journal whose removal at commit is synced with its folder. Returns
// whether the log is used.
bool setJournal(sqlite3 *db, const QFileInfo &fi, bool readOnly)
{
    bool wal = false;
    if (readOnly || onNetwork(fi)) {
        if (!readOnly)
            execRc(db, "PRAGMA journal_mode = DELETE");
    } else {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            wal = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "wal") == 0;
        sqlite3_finalize(s);
    }
    if (readOnly) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            wal = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "wal") == 0;
        sqlite3_finalize(s);
    }
    execRc(db, wal ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = EXTRA");
    return wal;
}

// Notes the tables that a statement being prepared changes the definition of.
int authorize(void *data, int action, const char *a1, const char *a2, const char *, const char *)
{
    auto *d = static_cast<DatabaseData *>(data);
    const char *table = nullptr;
    switch (action) {
    case SQLITE_CREATE_TABLE:
        table = a1;
        d->schemaNote.made << QString::fromUtf8(a1);
        break;
    case SQLITE_DROP_TABLE:
        table = a1;
        d->schemaNote.dropped << QString::fromUtf8(a1);
        break;
    case SQLITE_ALTER_TABLE:       // a1: the schema; a2: the table (renamed or changed)
        table = a2;
        d->schemaNote.altered << QString::fromUtf8(a2);
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
        table = a2;
        break;
    case SQLITE_CREATE_TRIGGER:   // a trigger changes no column, index or type of its table
    case SQLITE_DROP_TRIGGER:
        d->schemaNote.any = d->schemaNote.triggers = true;
        return SQLITE_OK;
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_VIEW:
        d->schemaNote.any = true;
        return SQLITE_OK;
    default: return SQLITE_OK;
    }
    d->schemaNote.any = true;
    if (table)
        d->schemaNote.tables << QString::fromUtf8(table).toLower();
    return SQLITE_OK;
}

int readSchemaVersion(sqlite3 *db)
{
    sqlite3_stmt *s = nullptr;
    int v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return v;
}

// Every transaction nests savepoints (each step of a transaction of the programs, each change of
// the schema), and SQLite keeps the pages they change in a statement journal, written to a
// temporary file once it passes 64 KB: a company's upgrade wrote some 20 MB there page by page.
// The journal is emptied when its outermost savepoint ends, so a few MB held in memory cover it.
// SQLite takes this setting only before its first connection; later it is left as it is.
void keepStatementJournalsInMemory()
{
    static const bool done = [] {
        constexpr int kStatementJournalMemory = 8 * 1024 * 1024;
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kStatementJournalMemory);
        return true;
    }();
    (void)done;
}

} // namespace

std::shared_ptr<DatabaseData> openDatabase(const QString &path, bool exclusive, bool readOnly, bool create)
{
    const QFileInfo fi(path);
    if (path.trimmed().isEmpty())
        raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
    if (create) {
        if (fi.exists())
            raise(err::DatabaseExists);
    } else {
        if (!fi.exists())
            raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
        if (fi.isDir())
            raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'. It is a folder.").arg(path));
    }
    // An absolute path also keeps SQLite from reading a name that starts with "file:" as a URI.
    const QByteArray native = QFile::encodeName(fi.absoluteFilePath());
    // A connection is used by one thread at a time (the programs' user-interface thread):
    // SQLite's per-call locking of the connection is not needed.
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    bool made = false;
    if (create) {
        // The file is made here, its owner's alone from its first byte: a company's books are no
        // one else's to read. SQLite gives its journal and log the rights of the file.
        QFile file(fi.absoluteFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'. %2").arg(path, file.errorString()));
        made = true;
    }
    keepStatementJournalsInMemory();
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(native.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (made)
            QFile::remove(fi.absoluteFilePath());
        failOpen(db, rc, path);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenProbeTimeoutMs);
    sqlfn::registerAll(db);

    if (exclusive) {
        // The lock taken by the first transaction is kept until the file is closed.
        if ((rc = execRc(db, "PRAGMA locking_mode = EXCLUSIVE")) != SQLITE_OK)
            failOpen(db, rc, path);
        if (!readOnly) {
            if ((rc = execRc(db, "BEGIN EXCLUSIVE")) != SQLITE_OK)
                failOpen(db, rc, path);
            if ((rc = execRc(db, "COMMIT")) != SQLITE_OK)
                failOpen(db, rc, path);
        }
    }
    // Reading the schema tells a database from any other file, and a file held by another
    // program from a free one.
    if ((rc = execRc(db, "SELECT count(*) FROM sqlite_master")) != SQLITE_OK)
        failOpen(db, rc, path);
    if (create) {
        // Write the header now: the file is a database from the start.
        if ((rc = execRc(db, "PRAGMA user_version = 0")) != SQLITE_OK)
            failOpen(db, rc, path);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const bool wal = setJournal(db, fi, readOnly);
    // A company's file is read over and over by the same program: keep up to 32 MB of it
    // in memory rather than the 2 MB SQLite keeps by default.
    execRc(db, "PRAGMA cache_size = -32768");

    auto d = std::make_shared<DatabaseData>();
    d->db = db;
    d->path = path;
    d->file = fi.absoluteFilePath();
    d->readOnly = readOnly;
    d->exclusive = exclusive;
    d->wal = wal;
    d->schemaVersion = readSchemaVersion(db);
    sqlite3_set_authorizer(db, authorize, d.get());
    return d;
}

DatabaseData::~DatabaseData() { close(); }

void DatabaseData::close()
{
    if (!db)
        return;
    while (!recordsets.empty())
        recordsets.back()->close();
    if (!sqlite3_get_autocommit(db))
        execRc(db, "ROLLBACK");
    transDepth = 0;
    lostDepth = 0;
    clearCache();
    for (sqlite3_stmt *h : held)
        sqlite3_finalize(h);
    held.clear();
    translations.clear();
    tables.clear();
    tableDefs.clear();
    tableNames.clear();
    tableNamesLoaded = false;
    sqlite3_close_v2(db);
    db = nullptr;
}

void DatabaseData::requireOpen() const
{
    if (!db)
        raise(err::ObjectInvalid);
}

void DatabaseData::requireWritable()
{
    requireOpen();
    if (readOnly)
        raise(err::ReadOnly);
    beforeWrite();
}

void DatabaseData::beforeWrite(bool evenIntoDamaged)
{
    requireOpen();
    // Nothing is written into a file known to be damaged (but the repair of its indexes).
    if (!evenIntoDamaged && !readOnly && isDamaged(file))
        raiseDamaged(file);
    for (RecordsetData *rs : recordsets)
        rs->settle();
    if (lostDepth > 0 || noticeLostTransaction())
        raiseLost();
    flushReservations();
}

bool DatabaseData::noticeLostTransaction()
{
    if (!db || transDepth == 0 || !sqlite3_get_autocommit(db))
        return false;
    lostDepth += transDepth;
    transDepth = 0;
    ++txnSerial;
    for (Reservation &r : reservations)
        r.pending = false;
    // What the transaction did to the schema is gone with it.
    schemaNote = {};
    schemaChanged();
    return true;
}

void DatabaseData::raiseLost(const vb::VbError *cause)
{
    const QString text = QStringLiteral("The database engine ended the transaction after an error and rolled it back: "
                                        "nothing written in it was saved. Roll the transaction back before writing again.");
    if (cause)
        raise(cause->Number(), cause->Description() + QLatin1Char(' ') + text);
    raise(err::NoTransaction, text);
}

Stmt DatabaseData::checkout(const QString &sql)
{
    auto it = stmtCache.find(sql);
    if (it != stmtCache.end()) {
        Stmt s(it->stmt);
        stmtCache.erase(it);
        return s;
    }
    return prepare(db, sql);
}

void DatabaseData::checkin(const QString &sql, Stmt stmt)
{
    if (!stmt || !db)
        return;
    sqlite3_reset(stmt.get());
    sqlite3_clear_bindings(stmt.get());
    if (stmtCache.contains(sql))
        return; // another copy is cached already; this one is finalised
    if (stmtCache.size() >= kStmtCacheSize) {
        auto oldest = stmtCache.begin();
        for (auto it = stmtCache.begin(); it != stmtCache.end(); ++it)
            if (it->useTick < oldest->useTick)
                oldest = it;
        sqlite3_finalize(oldest->stmt);
        stmtCache.erase(oldest);
    }
    stmtCache.insert(sql, CachedStmt{stmt.release(), ++stmtTick});
}

jet::Translated DatabaseData::translate(const QString &jetSql)
{
    checkSchema(); // a translation is only as good as the column types it was made with
    if (auto it = translations.constFind(jetSql); it != translations.cend())
        return *it;
    jet::Translated t = jet::translate(jetSql, [this](const QString &table, const QString &file) { return tableShape(table, file); });
    // Tables of other files may change under the same name: their translations are not kept.
    if (!t.attachments.isEmpty())
        return t;
    if (translations.size() >= kTranslationCacheSize)
        translations.clear();
    translations.insert(jetSql, t);
    return t;
}

HeldStmt::HeldStmt(DatabaseData &d, const char *sql)
{
    sqlite3_stmt *&slot = d.held[sql];
    if (!slot)
        slot = prepare(d.db, QString::fromUtf8(sql)).release();
    s_ = slot;
}

HeldStmt::~HeldStmt()
{
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

void DatabaseData::clearCache()
{
    for (auto &c : stmtCache)
        sqlite3_finalize(c.stmt);
    stmtCache.clear();
    shapes.clear();
}

void DatabaseData::checkSchema()
{
    requireOpen();
    // Inside our own transaction (it holds the file for writing) no other connection can
    // change the schema.
    if (schemaVersion >= 0 && transDepth > 0 && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE)
        return;
    HeldStmt s(*this, "PRAGMA schema_version");
    const int v = step(db, s.get()) ? sqlite3_column_int(s.get(), 0) : 0;
    if (v != schemaVersion) {
        // Changed by another connection: nothing of what is known can be trusted.
        schemaVersion = v;
        tables.clear();
        tableNames.clear();
        tableByKey.clear();
        tableNamesLoaded = false;
        clearCache();
        translations.clear();
        ++schemaGeneration;
    }
}

void DatabaseData::schemaChanged()
{
    const SchemaNote note = std::exchange(schemaNote, {});
    // Statements read their columns when prepared, and translations may hang on the types;
    // triggers alone change neither (SQLite prepares a statement again by itself).
    const bool triggersOnly = note.any && note.triggers && note.tables.isEmpty() && !note.names;
    if (!triggersOnly) {
        clearCache();
        translations.clear();
    }
    ++schemaGeneration;
    if (note.any && (!note.tables.isEmpty() || note.triggers)) {
        for (const QString &t : note.tables)
            tables.remove(t);
    } else {
        tables.clear();
    }
    bool reread = !note.any || note.names;
    if (!reread && tableNamesLoaded && db) {
        // The names follow the tables made and dropped; an altered table that is gone by its
        // name was renamed, and the names are read again.
        // Each table named is looked up (a statement noted may have failed).
        HeldStmt s(*this, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        const auto stored = [&](const QString &t) {
            sqlite3_reset(s.get());
            bindValue(s.get(), 1, t);
            return step(db, s.get()) ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)))
                                     : QString();
        };
        for (const QString &t : note.made + note.dropped) {
            const QString name = stored(t);
            const QString old = tableByKey.value(t.toLower());
            if (name.isEmpty() && !old.isEmpty()) {
                tableByKey.remove(t.toLower());
                tableNames.removeOne(old);
            } else if (!name.isEmpty() && old.isEmpty() && !name.startsWith(QLatin1String("sqlite_"))) {
                tableNames << name;
                tableByKey.insert(name.toLower(), name);
            }
        }
        for (const QString &t : note.altered)
            if (stored(t).isEmpty())
                reread = true;
    }
    if (reread) {
        tableNames.clear();
        tableByKey.clear();
        tableNamesLoaded = false;
    }
    // The held statement: a change of the schema comes hundreds of times in an upgrade.
    schemaVersion = -1;
    if (db) {
        HeldStmt s(*this, "PRAGMA schema_version");
        if (sqlite3_step(s.get()) == SQLITE_ROW)
            schemaVersion = sqlite3_column_int(s.get(), 0);
    }
}

const QStringList &DatabaseData::allTables()
{
    checkSchema();
    if (!tableNamesLoaded) {
        tableNames.clear();
        tableByKey.clear();
        HeldStmt s(*this, "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid");
        while (step(db, s.get())) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)));
            tableNames << name;
            tableByKey.insert(name.toLower(), name);
        }
        tableNamesLoaded = true;
    }
    return tableNames;
}

QString DatabaseData::findTable(const QString &name)
{
    allTables();
    return tableByKey.value(name.toLower());
}

quint32 DatabaseData::dataVersion() const
{
    unsigned int v = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &v);
    return v;
}

// ---- attachments ---------------------------------------------------------------------------

Attachments::Attachments(DatabaseData &db, const QList<QPair<QString, QString>> &files) : db_(db)
{
    try {
        for (const auto &f : files) {
            const QFileInfo fi(f.second);
            if (!fi.exists() || fi.isDir())
                raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(f.second));
            if (!sqlite3_get_autocommit(db.db))
                raise(err::InvalidOperation,
                      QStringLiteral("The file '%1' cannot be read inside a transaction.").arg(f.second));
            Stmt s = prepare(db.db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(f.first)));
            // A Jet file of another program is read through its SQLite copy.
            bindValue(s.get(), 1, sourceKindOf(f.second) == SourceKind::Jet ? jetSnapshot(f.second) : fi.absoluteFilePath());
            step(db.db, s.get());
            aliases_ << f.first;
            const int rc = sqlite3_exec(
                db.db, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quoteName(f.first)).toUtf8().constData(),
                nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                raiseSqlite(db.db, rc, f.second);
        }
    } catch (...) {
        for (const QString &a : aliases_)
            sqlite3_exec(db.db, QStringLiteral("DETACH DATABASE %1").arg(quoteName(a)).toUtf8().constData(), nullptr,
                         nullptr, nullptr);
        throw;
    }
}

Attachments::~Attachments()
{
    for (const QString &a : aliases_)
        sqlite3_exec(db_.db, QStringLiteral("DETACH DATABASE %1").arg(quoteName(a)).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
}

namespace {

// ---- statement text ---------------------------------------------------------------------------

// Jet skips the rows an action query refuses for their data unless dbFailOnError is given.
QString withOrIgnore(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^(\\s*)(INSERT|UPDATE)(\\s+)(?!OR\\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    const auto m = re.match(s);
    if (m.hasMatch())
        s.insert(m.capturedEnd(2), QStringLiteral(" OR IGNORE"));
    return s;
}

QString unquoteIdentifier(const QString &t)
{
    if (t.size() >= 2 && ((t.front() == u'"' && t.back() == u'"') || (t.front() == u'`' && t.back() == u'`')))
        return t.mid(1, t.size() - 2).replace(QString(2, t.front()), QString(t.front()));
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']')
        return t.mid(1, t.size() - 2);
    return t;
}

// "ALTER TABLE t DROP [COLUMN] c": the layer drops the column itself (indexes first).
bool matchDropColumn(const QString &sql, QString &table, QString &column)
{
    static const QString ident = QStringLiteral("(\"(?:[^\"]|\"\")+\"|`[^`]+`|\\[[^\\]]+\\]|[^\\s;\"`\\[\\]]+)");
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+") + ident
                                           + QStringLiteral("\\s+DROP\\s+(?:COLUMN\\s+)?") + ident
                                           + QStringLiteral("\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return false;
    table = unquoteIdentifier(m.captured(1));
    column = unquoteIdentifier(m.captured(2));
    if (column.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
        return false;
    return true;
}

// ---- SELECT ... INTO ------------------------------------------------------------------------

void selectInto(DatabaseData &d, const jet::Translated &t, int options, const Params &params)
{
    d.requireWritable();
    Attachments att(d, t.attachments);
    const QString target = t.selectIntoTable;
    if (!d.findTable(target).isEmpty())
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(target));

    Stmt sel = prepare(d.db, t.sql);
    if (!sqlite3_stmt_readonly(sel.get()) || sqlite3_column_count(sel.get()) == 0)
        raise(err::SqlStatementError, QStringLiteral("Invalid SQL statement: SELECT ... INTO needs a query."));
    bindParams(sel.get(), params);
    const int n = sqlite3_column_count(sel.get());
    std::vector<ColumnDef> cols(static_cast<size_t>(n));
    bool haveAuto = false;
    std::vector<int> unknown;
    for (int i = 0; i < n; ++i) {
        ColumnDef &c = cols[static_cast<size_t>(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(sel.get(), i));
        // The translator's type of an expression (a Sum of Currency is Currency); text of no
        // known size is kept whole in a Memo.
        if (i < static_cast<int>(t.columns.size()) && t.columns[static_cast<size_t>(i)].type > 0) {
            c.type = t.columns[static_cast<size_t>(i)].type;
            c.size = c.type == dbText ? t.columns[static_cast<size_t>(i)].size : 0;
            if (c.type == dbText && c.size == 0)
                c.type = dbMemo;
        }
        const char *tbl = sqlite3_column_table_name(sel.get(), i);
        const char *origin = sqlite3_column_origin_name(sel.get(), i);
        const char *schema = sqlite3_column_database_name(sel.get(), i);
        if (tbl && origin) {
            auto info = d.tableInfo(QString::fromUtf8(tbl), QString::fromUtf8(schema ? schema : "main"));
            const int ci = info ? info->columnIndex(QString::fromUtf8(origin)) : -1;
            if (ci >= 0) {
                const ColumnDef &src = info->columns[static_cast<size_t>(ci)];
                c.type = src.type;
                c.size = src.size;
                c.autoIncr = src.autoIncr && !haveAuto;
                haveAuto = haveAuto || c.autoIncr;
            }
        }
        if (c.type == 0) {
            const char *decl = sqlite3_column_decltype(sel.get(), i);
            c.type = daoTypeFromDecl(QString::fromUtf8(decl ? decl : ""), &c.size);
        }
        if (c.type == 0)
            unknown.push_back(i);
    }
    // Expressions take the type of their first value.
    bool anyRow = false;
    while (!unknown.empty() && step(d.db, sel.get())) {
        anyRow = true;
        for (auto it = unknown.begin(); it != unknown.end();) {
            const int st = sqlite3_column_type(sel.get(), *it);
            if (st == SQLITE_NULL) {
                ++it;
                continue;
            }
            ColumnDef &c = cols[static_cast<size_t>(*it)];
            if (st == SQLITE_INTEGER) {
                const qint64 v = sqlite3_column_int64(sel.get(), *it);
                c.type = (v >= INT32_MIN && v <= INT32_MAX) ? dbLong : dbDouble;
            } else {
                c.type = st == SQLITE_FLOAT ? dbDouble : dbMemo;
            }
            it = unknown.erase(it);
        }
    }
    for (int i : unknown)
        cols[static_cast<size_t>(i)].type = dbLong;
    // A query of no rows makes an empty table: the copy of rows, whose preparation costs more
    // than the table's (a year table has a hundred columns and their checks), is left out.
    if (!anyRow && unknown.empty())
        anyRow = step(d.db, sel.get());
    sel.reset();

    QStringList defs;
    for (const ColumnDef &c : cols)
        defs << columnSql(c, true);
    const QString create = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(target), defs.join(QStringLiteral(", ")));
    const QString insert = QStringLiteral("INSERT %1INTO %2 SELECT * FROM (%3)")
                               .arg((options & dbFailOnError) ? QString() : QStringLiteral("OR IGNORE "),
                                    quoteName(target), t.sql);
    const qint64 before = sqlite3_total_changes64(d.db);
    d.atomically([&] {
        exec(d.db, create);
        if (!anyRow) {
            // As the copy would have done, an autonumber starts its count in the file.
            if (haveAuto) {
                HeldStmt seq(d, "INSERT INTO sqlite_sequence (name, seq) VALUES (?1, 0)");
                bindValue(seq.get(), 1, target);
                step(d.db, seq.get());
            }
            return;
        }
        Stmt ins = prepare(d.db, insert);
        bindParams(ins.get(), params);
        while (step(d.db, ins.get())) {
        }
    });
    d.recordsAffected = anyRow ? static_cast<int>(sqlite3_total_changes64(d.db) - before) : 0;
    d.schemaChanged();
}

} // namespace

} // namespace detail

using namespace detail;

// ---- Database ----------------------------------------------------------------------------------

Database::Database() = default;
Database::Database(std::shared_ptr<DatabaseData> d) : d_(std::move(d)) {}

static DatabaseData &dbOf(const std::shared_ptr<DatabaseData> &d)
{
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    return *d;
}

QString Database::Name() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return d_->path;
}

bool Database::IsOpen() const { return d_ && d_->db; }

namespace detail {
namespace {

// Transactions are the layer's (BeginTrans, CommitTrans, Rollback, the Transaction guard): a
// statement that began or ended one behind its back would make the two disagree.
bool controlsTransaction(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

void executeTranslated(DatabaseData &d, const jet::Translated &t, int options, const Params &params)
{
    if (!t.selectIntoTable.isEmpty()) {
        selectInto(d, t, options, params);
        return;
    }
    QString table, column;
    if (t.attachments.isEmpty() && matchDropColumn(t.sql, table, column)) {
        d.requireWritable();
        const QString stored = d.findTable(table);
        if (stored.isEmpty())
            raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'. "
                                                     "Make sure it exists and that its name is spelled correctly.")
                                          .arg(table));
        dropColumn(d, stored, column);
        d.recordsAffected = 0;
        return;
    }
    const QString q = (options & dbFailOnError) ? t.sql : withOrIgnore(t.sql);
    std::unique_ptr<Attachments> att;
    if (!t.attachments.isEmpty())
        att = std::make_unique<Attachments>(d, t.attachments);
    d.schemaNote = {};
    Stmt s = att ? prepare(d.db, q) : d.checkout(q);
    if (sqlite3_stmt_readonly(s.get()) && sqlite3_column_count(s.get()) > 0)
        raise(err::CantExecuteSelect);
    // A statement that changes the schema (its preparation named the tables) is not kept.
    const bool ddl = d.schemaNote.any;
    if (ddl) {
        const DatabaseData::SchemaNote note = d.schemaNote;
        d.checkSchema();
        d.schemaNote = note;
    }
    bindParams(s.get(), params);
    const qint64 before = sqlite3_total_changes64(d.db);
    try {
        while (step(d.db, s.get())) {
        }
    } catch (...) {
        if (ddl)
            d.schemaChanged();
        else if (!att)
            d.checkin(q, std::move(s));
        throw;
    }
    d.recordsAffected = static_cast<int>(sqlite3_total_changes64(d.db) - before);
    if (ddl) {
        s.reset();
        d.schemaChanged();
    } else if (!att) {
        d.checkin(q, std::move(s));
    }
}

} // namespace
} // namespace detail

void Database::Execute(const QString &sql, int options, const Params &params)
{
    DatabaseData &d = dbOf(d_);
    const jet::Translated t = d.translate(sql);
    if (t.isCrosstab())
        raise(err::CantExecuteSelect);
    if (controlsTransaction(t.sql))
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: transactions are begun and ended with BeginTrans, "
                                                    "CommitTrans and Rollback."));
    d.writing([&] { executeTranslated(d, t, options, params); });
}

int Database::RecordsAffected() const { return dbOf(d_).recordsAffected; }

Recordset Database::OpenRecordset(const QString &source, int type, int options, const Params &params)
{
    dbOf(d_);
    return Recordset(openRecordset(d_, source, type, options, params));
}

dao::TableDefs Database::TableDefs() const
{
    dbOf(d_);
    return dao::TableDefs(d_);
}

TableDef Database::CreateTableDef(const QString &name)
{
    dbOf(d_);
    auto td = std::make_shared<TableDefData>();
    td->name = name;
    td->creator = d_;
    return TableDef(td);
}

void Database::BeginTrans()
{
    DatabaseData &d = dbOf(d_);
    d.beforeWrite();
    if (d.transDepth >= kMaxTransactions)
        raise(err::TooManyTransactions);
    if (d.transDepth == 0) {
        // The outermost transaction takes the file for writing at once: a save that reads
        // first and writes after cannot then find another program's commit in between.
        exec(d.db, d.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        ++d.txnSerial;
    } else {
        exec(d.db, QStringLiteral("SAVEPOINT lid_trans_%1").arg(d.transDepth + 1));
    }
    ++d.transDepth;
}

void Database::CommitTrans()
{
    DatabaseData &d = dbOf(d_);
    if (d.transDepth == 0 && d.lostDepth == 0)
        raise(err::NoTransaction);
    d.writing([&] {
        if (d.transDepth == 1)
            exec(d.db, QStringLiteral("COMMIT"));
        else
            exec(d.db, QStringLiteral("RELEASE lid_trans_%1").arg(d.transDepth));
    });
    --d.transDepth;
}

void Database::Rollback()
{
    DatabaseData &d = dbOf(d_);
    if (d.lostDepth > 0) {
        // SQLite has rolled it back already.
        --d.lostDepth;
        return;
    }
    if (d.transDepth == 0)
        raise(err::NoTransaction);
    for (RecordsetData *rs : d.recordsets)
        rs->settle();
    const int version = d.schemaVersion;
    try {
        if (d.transDepth == 1) {
            exec(d.db, QStringLiteral("ROLLBACK"));
        } else {
            exec(d.db, QStringLiteral("ROLLBACK TO lid_trans_%1").arg(d.transDepth));
            exec(d.db, QStringLiteral("RELEASE lid_trans_%1").arg(d.transDepth));
        }
    } catch (...) {
        if (!d.noticeLostTransaction())
            throw;
        --d.lostDepth;
        return;
    }
    --d.transDepth;
    ++d.txnSerial;
    if (d.transDepth == 0)
        for (DatabaseData::Reservation &r : d.reservations)
            r.pending = false;
    // What the rolled-back statements did to the schema is gone again.
    d.checkSchema();
    if (d.schemaVersion != version) {
        d.schemaNote = {};
        d.schemaChanged();
    }
}

bool Database::InTransaction() const { return d_ && d_->db && (d_->transDepth > 0 || d_->lostDepth > 0); }

Transaction::Transaction(Database db) : db_(std::move(db))
{
    db_.BeginTrans();
    depth_ = db_.data()->transDepth;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        // Only its own transaction, and those begun inside it and left open: never one that
        // was open before it.
        const auto &d = db_.data();
        while (d && d->db && d->transDepth + d->lostDepth >= depth_)
            db_.Rollback();
    } catch (...) {
        // Nothing more can be done from a destructor; the error that brought us here is the one
        // the caller sees.
    }
}

void Transaction::Commit()
{
    if (done_)
        raise(err::NoTransaction);
    const auto &d = db_.data();
    if (!d || !d->db || d->transDepth + d->lostDepth != depth_)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: a transaction begun inside this one is still open."));
    db_.CommitTrans();
    done_ = true;
}

void Database::Close()
{
    if (!d_ || !d_->db)
        raise(err::ObjectInvalid);
    d_->close();
}

// ---- Workspace and DBEngine -----------------------------------------------------------------

Workspace::Workspace() = default;
Workspace::Workspace(std::shared_ptr<WorkspaceData> d) : d_(std::move(d)) {}

static WorkspaceData &wsOf(const std::shared_ptr<WorkspaceData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    return *d;
}

QString Workspace::Name() const { return wsOf(d_).name; }

Database Workspace::OpenDatabase(const QString &path, bool exclusive, bool readOnly)
{
    WorkspaceData &w = wsOf(d_);
    auto d = openDatabase(path, exclusive, readOnly, false);
    d->workspace = d_;
    std::erase_if(w.databases, [](const std::weak_ptr<DatabaseData> &p) { return p.expired(); });
    w.databases.push_back(d);
    return Database(d);
}

Database Workspace::CreateDatabase(const QString &path)
{
    WorkspaceData &w = wsOf(d_);
    auto d = openDatabase(path, false, false, true);
    d->workspace = d_;
    std::erase_if(w.databases, [](const std::weak_ptr<DatabaseData> &p) { return p.expired(); });
    w.databases.push_back(d);
    return Database(d);
}

static std::vector<Database> openDatabases(WorkspaceData &w)
{
    std::vector<Database> out;
    for (const auto &p : w.databases)
        if (auto d = p.lock(); d && d->db)
            out.emplace_back(d);
    return out;
}

void Workspace::BeginTrans()
{
    for (Database &db : openDatabases(wsOf(d_)))
        db.BeginTrans();
}

void Workspace::CommitTrans()
{
    const auto dbs = openDatabases(wsOf(d_));
    if (std::none_of(dbs.begin(), dbs.end(), [](const Database &db) { return db.InTransaction(); }))
        raise(err::NoTransaction);
    for (Database db : dbs)
        if (db.InTransaction())
            db.CommitTrans();
}

void Workspace::Rollback()
{
    const auto dbs = openDatabases(wsOf(d_));
    if (std::none_of(dbs.begin(), dbs.end(), [](const Database &db) { return db.InTransaction(); }))
        raise(err::NoTransaction);
    for (Database db : dbs)
        if (db.InTransaction())
            db.Rollback();
}

void Workspace::Close()
{
    for (Database &db : openDatabases(wsOf(d_)))
        db.Close();
}

namespace DBEngine {

Workspace Workspaces(int index)
{
    static const auto defaultWorkspace = [] {
        auto w = std::make_shared<WorkspaceData>();
        w->name = QStringLiteral("#Default Workspace#");
        return w;
    }();
    if (index != 0)
        raise(err::ItemNotFound);
    return Workspace(defaultWorkspace);
}

Workspace CreateWorkspace(const QString &name, const QString &, const QString &)
{
    auto w = std::make_shared<WorkspaceData>();
    w->name = name;
    return Workspace(w);
}

} // namespace DBEngine

} // namespace dao
