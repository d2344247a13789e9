// DBEngine, Workspace and Database: opening files, Execute, transactions.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(native.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
        failOpen(db, rc, path);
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
    // A company's file is read over and over by the same program: keep up to 32 MB of it
    // in memory rather than the 2 MB SQLite keeps by default.
    execRc(db, "PRAGMA cache_size = -32768");

    auto d = std::make_shared<DatabaseData>();
    d->db = db;
    d->path = path;
    d->readOnly = readOnly;
    d->exclusive = exclusive;
    return d;
}

DatabaseData::~DatabaseData() { close(); }

void DatabaseData::close()
{
    if (!db)
        return;
    while (!recordsets.empty())
        recordsets.back()->close();
    if (transDepth > 0)
        execRc(db, "ROLLBACK");
    transDepth = 0;
    clearCache();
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

void DatabaseData::requireWritable() const
{
    requireOpen();
    if (readOnly)
        raise(err::ReadOnly);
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

void DatabaseData::clearCache()
{
    for (auto &c : stmtCache)
        sqlite3_finalize(c.stmt);
    stmtCache.clear();
}

void DatabaseData::checkSchema()
{
    requireOpen();
    Stmt s = checkout(QStringLiteral("PRAGMA schema_version"));
    const int v = step(db, s.get()) ? sqlite3_column_int(s.get(), 0) : 0;
    checkin(QStringLiteral("PRAGMA schema_version"), std::move(s));
    if (v != schemaVersion) {
        schemaVersion = v;
        tables.clear();
        tableNames.clear();
        tableNamesLoaded = false;
        translations.clear();
    }
}

void DatabaseData::schemaChanged()
{
    schemaVersion = -1;
    tables.clear();
    tableNames.clear();
    tableNamesLoaded = false;
    translations.clear();
}

const QStringList &DatabaseData::allTables()
{
    checkSchema();
    if (!tableNamesLoaded) {
        tableNames.clear();
        Stmt s = prepare(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
        while (step(db, s.get()))
            tableNames << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)));
        tableNamesLoaded = true;
    }
    return tableNames;
}

QString DatabaseData::findTable(const QString &name)
{
    for (const QString &t : allTables())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

quint32 DatabaseData::dataVersion() const
{
    unsigned int v = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &v);
    return v;
}

qint64 DatabaseData::reserveAutoNumber(const TableInfo &t)
{
    Reservation &r = reservations[t.key];
    const qint64 changes = sqlite3_total_changes64(db);
    // Inside our own write transaction nobody else can add rows; when this connection has
    // changed nothing since the last number and no other connection has committed since (the
    // file's data version is the same), the next one follows it.
    if (r.last > 0 && r.changesAfter == changes && r.dataVersion == dataVersion() &&
        sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE)
        return ++r.last;
    qint64 top = r.last;
    {
        const QString q = QStringLiteral("SELECT max(rowid) FROM %1.%2").arg(quoteName(t.schema), quoteName(t.name));
        Stmt s = checkout(q);
        if (step(db, s.get()))
            top = std::max<qint64>(top, sqlite3_column_int64(s.get(), 0));
        checkin(q, std::move(s));
    }
    {
        // The sequence remembers numbers of rows deleted since: those are never given again.
        const QString q = QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ?").arg(quoteName(t.schema));
        sqlite3_stmt *raw = nullptr;
        const QByteArray u = q.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), -1, &raw, nullptr) == SQLITE_OK) {
            Stmt s(raw);
            bindValue(s.get(), 1, t.name);
            if (step(db, s.get()))
                top = std::max<qint64>(top, sqlite3_column_int64(s.get(), 0));
        }
    }
    r.last = top + 1;
    r.changesAfter = changes;
    r.dataVersion = dataVersion();
    return r.last;
}

void DatabaseData::noteInserted(const TableInfo &t, qint64 id)
{
    Reservation &r = reservations[t.key];
    r.last = std::max(r.last, id);
    r.changesAfter = sqlite3_total_changes64(db);
    r.dataVersion = dataVersion();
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
            bindValue(s.get(), 1, fi.absoluteFilePath());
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
    while (!unknown.empty() && step(d.db, sel.get())) {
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
        Stmt ins = prepare(d.db, insert);
        bindParams(ins.get(), params);
        while (step(d.db, ins.get())) {
        }
    });
    d.recordsAffected = static_cast<int>(sqlite3_total_changes64(d.db) - before);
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

void Database::Execute(const QString &sql, int options, const Params &params)
{
    DatabaseData &d = dbOf(d_);
    const jet::Translated t = d.translate(sql);
    if (t.isCrosstab())
        raise(err::CantExecuteSelect);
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
    Stmt s = att ? prepare(d.db, q) : d.checkout(q);
    if (sqlite3_stmt_readonly(s.get()) && sqlite3_column_count(s.get()) > 0)
        raise(err::CantExecuteSelect);
    bindParams(s.get(), params);
    const qint64 before = sqlite3_total_changes64(d.db);
    try {
        while (step(d.db, s.get())) {
        }
    } catch (...) {
        if (!att)
            d.checkin(q, std::move(s));
        throw;
    }
    d.recordsAffected = static_cast<int>(sqlite3_total_changes64(d.db) - before);
    if (!att)
        d.checkin(q, std::move(s));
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
    if (d.transDepth >= kMaxTransactions)
        raise(err::TooManyTransactions);
    exec(d.db, QStringLiteral("SAVEPOINT lid_trans_%1").arg(d.transDepth + 1));
    ++d.transDepth;
}

void Database::CommitTrans()
{
    DatabaseData &d = dbOf(d_);
    if (d.transDepth == 0)
        raise(err::NoTransaction);
    exec(d.db, QStringLiteral("RELEASE lid_trans_%1").arg(d.transDepth));
    --d.transDepth;
}

void Database::Rollback()
{
    DatabaseData &d = dbOf(d_);
    if (d.transDepth == 0)
        raise(err::NoTransaction);
    exec(d.db, QStringLiteral("ROLLBACK TO lid_trans_%1").arg(d.transDepth));
    exec(d.db, QStringLiteral("RELEASE lid_trans_%1").arg(d.transDepth));
    --d.transDepth;
    // What the rolled-back statements did to the schema is gone again.
    d.schemaChanged();
}

bool Database::InTransaction() const { return d_ && d_->db && d_->transDepth > 0; }

Transaction::Transaction(Database db) : db_(std::move(db)) { db_.BeginTrans(); }

Transaction::~Transaction()
{
    if (done_ || !db_.InTransaction())
        return;
    try {
        db_.Rollback();
    } catch (...) {
        // Nothing more can be done from a destructor; the error that brought us here is the one
        // the caller sees.
    }
}

void Transaction::Commit()
{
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
