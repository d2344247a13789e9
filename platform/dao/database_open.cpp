// Opening a file: the connection with its journal, sync, cache size and schema notes; closing it,
// and the checks every write passes first.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace dao {

namespace detail {

namespace {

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
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const bool wal = setJournal(db, fi, readOnly);
    // The header is written now: the file is a database from the start. The switch to the
    // write-ahead log has written it already, synced, and a second write would sync it again.
    if (create && !wal) {
        if ((rc = execRc(db, "PRAGMA user_version = 0")) != SQLITE_OK)
            failOpen(db, rc, path);
    }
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

} // namespace detail

} // namespace dao
