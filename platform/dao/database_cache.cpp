// What a connection keeps between statements: prepared statements, translations of Jet SQL, and
// what it knows of the file's tables, each dropped when the schema changes.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"

namespace dao {

namespace detail {

namespace {

constexpr int kStmtCacheSize = 64;
constexpr int kTranslationCacheSize = 256;

} // namespace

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

} // namespace detail

Database::ChangeStamp Database::Changes() const
{
    detail::DatabaseData &d = detail::dbOf(d_);
    ChangeStamp s;
    s.changes = sqlite3_total_changes64(d.db);
    // The pragmas read the file as a read transaction begun now sees it: another program's
    // commit shows at once.
    {
        detail::HeldStmt version(d, "PRAGMA data_version");
        if (detail::step(d.db, version.get()))
            s.version = sqlite3_column_int64(version.get(), 0);
    }
    {
        detail::HeldStmt schema(d, "PRAGMA schema_version");
        if (detail::step(d.db, schema.get()))
            s.schema = sqlite3_column_int64(schema.get(), 0);
    }
    return s;
}

namespace detail {

quint32 DatabaseData::dataVersion() const
{
    unsigned int v = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &v);
    return v;
}

} // namespace detail

} // namespace dao
