#pragma once
// Shared state behind the DAO handles and the SQLite helpers the parts of the layer use.
// Not for use outside platform/dao.
#include "platform/dao/dao.h"
#include "platform/dao/jetsql.h"
#include "platform/vb/error.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <cstdint>
#include <sqlite3.h>
#include <array>

namespace dao::detail {

// ---- errors -----------------------------------------------------------------------------

[[noreturn]] void raise(int number, const QString &text);
[[noreturn]] void raise(int number);                     // with the layer's standard text
QString standardText(int number);

// Raises the error SQLite reported on `db` for result code `rc`, with Jet's number where one
// fits. `path` names the file in messages about the file itself.
[[noreturn]] void raiseSqlite(sqlite3 *db, int rc, const QString &path = {});
// Jet's message for a statement given fewer parameters than it names.
QString tooFewParameters(int n);

// The files found damaged in this process (by absolute path), and the error a write into one
// of them raises.
void setDamaged(const QString &file, bool damaged);
bool isDamaged(const QString &file);
[[noreturn]] void raiseDamaged(const QString &file, const QString &what = {});

// ---- statements ---------------------------------------------------------------------------

// An owned prepared statement.
class Stmt {
public:
    Stmt() = default;
    explicit Stmt(sqlite3_stmt *s) : s_(s) {}
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    Stmt(Stmt &&o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Stmt &operator=(Stmt &&o) noexcept
    {
        if (this != &o) {
            reset(o.s_);
            o.s_ = nullptr;
        }
        return *this;
    }
    ~Stmt() { sqlite3_finalize(s_); }
    sqlite3_stmt *get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    void reset(sqlite3_stmt *s = nullptr)
    {
        sqlite3_finalize(s_);
        s_ = s;
    }
    sqlite3_stmt *release()
    {
        sqlite3_stmt *s = s_;
        s_ = nullptr;
        return s;
    }

private:
    sqlite3_stmt *s_ = nullptr;
};

// Prepares one statement; raises the mapped error on failure. When `tailAllowed` is false,
// text after the statement (other than blanks and ';') raises 3142.
Stmt prepare(sqlite3 *db, const QString &sql, bool tailAllowed = false);
// Steps; returns true for a row, false at the end; raises the mapped error otherwise.
bool step(sqlite3 *db, sqlite3_stmt *s);
// Runs a statement without parameters to its end.
void exec(sqlite3 *db, const QString &sql);

// Binds a value in its stored form (see storage.cpp): Boolean -1/0, Currency as an integer of
// ten-thousandths, Date as ISO text. A parameter the translator named ":p<n><code>" is first
// converted to the type of its code as Jet converts a parameter (raising 3464 or 3349); one
// named ":p<n>" alone takes the value as VB sees it (a Currency as a REAL amount).
void bindValue(sqlite3_stmt *s, int index, const vb::Variant &v);
// Binds the parameters: the translator's ":p<n>..." each to params[n-1], other markers in
// order; raises 3061 when fewer values than markers are given.
void bindParams(sqlite3_stmt *s, const Params &params);
// The n of a parameter the translator named ":p<n>..."; 0 for another marker.
int paramPlace(sqlite3_stmt *s, int index);

// Reads column `col` as a value of the DAO type `daoType` (0: by SQLite's storage class).
vb::Variant readValue(sqlite3_stmt *s, int col, int daoType);
// The DAO type (and text size) that result column `index` of a query is read as: the type the
// translator gave it (`types`, jet::Translated::columns, empty when unknown), else the declared
// type of the column it comes from (`stmtCol` of `s`, which may have columns put in front).
// Recordsets take every column's type from here.
int resultType(const std::vector<jet::ColumnType> &types, sqlite3_stmt *s, int stmtCol, int index, int *size);
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" of a date into `out` (24 bytes); returns the length.
int isoDateText(const vb::Date &d, char *out);

// ---- types --------------------------------------------------------------------------------

// DAO type and text size recovered from a declared column type; 0 when not recognised.
int daoTypeFromDecl(const QString &decl, int *size);
// The declared type of a DAO type ("VARCHAR(50)", "CURRENCY", ...).
QString declOfType(int daoType, int size);
int typeByteSize(int daoType);
// Converts a value for storing in a column of the given type (the buffer holds typed values).
// Raises 3421 for a value of the wrong kind, 3163 for a text longer than `size`.
vb::Variant coerce(const vb::Variant &v, int daoType, int size);
// An SQL literal of a value in its stored form (a Currency as its ten-thousandths, a Date as
// ISO text), for DEFAULT clauses and the fills of KeepFilled: the program's own constants only.
QString sqlLiteral(const vb::Variant &v);
QString quoteName(const QString &name);           // "name" with doubled quotes
QString quoteText(const QString &text);           // 'text' with doubled apostrophes

// ---- schema --------------------------------------------------------------------------------

struct ColumnDef {
    QString name;
    int type = 0;
    int size = 0;
    bool autoIncr = false;
    bool required = false;
    bool allowZeroLength = true;
    vb::Variant defaultValue;        // Empty when the column has none
    bool keyPart = false;            // in a primary key that is not an autonumber
};

struct IndexDef {
    QString name;                    // as the programs name it
    QString sqliteName;              // empty for the table's rowid key
    bool primary = false;
    bool unique = false;
    bool isTableKey = false;         // SQLite's PRIMARY KEY of the table (cannot be dropped alone)
    QStringList columns;
};

struct TableInfo {
    QString name;
    QString key;                     // the name in lower case
    QString schema;                  // "main" or an attached alias
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;
    int autoCol = -1;
    int rowidCol = -1;                            // the column that is the rowid, if any
    QHash<QString, int> byName;                   // lower-case names of the columns
    int columnIndex(const QString &name) const;   // case-blind; -1 when missing
};

// ---- handles' state -------------------------------------------------------------------------

struct WorkspaceData {
    QString name;
    std::vector<std::weak_ptr<DatabaseData>> databases;
};

struct CachedStmt {
    sqlite3_stmt *stmt = nullptr;
    quint64 useTick = 0;
};

struct DatabaseData : std::enable_shared_from_this<DatabaseData> {
    ~DatabaseData();

    sqlite3 *db = nullptr;
    QString path;
    QString file;                                 // the absolute path, as the damaged files are known
    bool readOnly = false;
    bool exclusive = false;
    bool wal = false;                             // write-ahead log (local files); else a rollback journal
    quint64 txnSerial = 0;                        // counts the outermost transactions begun
    int transDepth = 0;
    // Transactions that SQLite ended by itself (disk full, I/O error) while the program still
    // holds them open: writes are refused until the program rolls them back.
    int lostDepth = 0;
    int recordsAffected = 0;
    std::vector<RecordsetData *> recordsets;      // open recordsets, closed with the database
    std::weak_ptr<WorkspaceData> workspace;

    // Schema knowledge. A schema change made through this connection refreshes only the tables
    // it touched (the authorizer names them while the statement is prepared); a change made by
    // another connection (the schema version moved by itself) drops it all.
    int schemaVersion = -1;
    quint64 schemaGeneration = 0;                 // moves with every change: recordsets check their columns
    QHash<QString, std::shared_ptr<const TableInfo>> tables;   // key: lower-case name
    QStringList tableNames;
    QHash<QString, QString> tableByKey;           // lower-case name -> stored name
    bool tableNamesLoaded = false;
    QHash<QString, std::shared_ptr<TableDefData>> tableDefs;   // key: lower-case name
    struct SchemaNote {
        QStringList tables;                       // lower-case names of the tables changed
        QStringList made, dropped, altered;       // tables made, dropped, altered (perhaps renamed)
        bool names = false;                       // the names of the tables must be read again
        bool triggers = false;                    // triggers made or dropped: no definition changed
        bool any = false;
    };
    SchemaNote schemaNote;                        // filled by the authorizer

    // The last autonumber each table handed out through AddNew (reserved in the file).
    struct Reservation {
        QString schema, table;
        qint64 last = 0;
        qint64 changesAfter = -1;                 // this connection's change count after it
        quint64 txn = 0;                          // the transaction it was made in (txnSerial)
        qint64 seqRowid = 0;                      // the table's row in sqlite_sequence
        bool pending = false;                     // not written into the sequence yet (in a transaction)
    };
    QHash<QString, Reservation> reservations;
    void writeReservation(const QString &schema, const QString &table, Reservation &r);
    void flushReservations();                     // before another write, and at the commit
    // The row of a reserved number is being stored (`inserting`), or failed to be: returns
    // whether the reservation waited to be written.
    bool insertingReserved(const TableInfo &t, qint64 id, bool inserting);

    // Translations of the Jet SQL texts used lately (a statement run in a loop is read once);
    // they depend on the column types, so a change of the schema drops them.
    QHash<QString, jet::Translated> translations;
    jet::Translated translate(const QString &jetSql);
    // The columns of a table for the translator (schema.cpp); `file` for a "FROM t IN 'file'".
    std::optional<jet::TableShape> tableShape(const QString &table, const QString &file);

    // Statements whose columns never change (the layer's own queries of the schema), prepared
    // once and kept across schema changes; by the address of their text (see HeldStmt).
    QHash<const char *, sqlite3_stmt *> held;

    // The columns of the queries recordsets opened lately, by SQL text (dropped with the statements).
    QHash<QString, std::shared_ptr<const struct RecordsetShape>> shapes;
    // Whether the queries opened lately are rows of one table, by SQL text (recordset_open.cpp).
    QHash<QString, std::shared_ptr<const struct KeysetPlan>> keysetPlans;

    // Prepared statements of Execute and OpenRecordset, by SQL text.
    QHash<QString, CachedStmt> stmtCache;
    quint64 stmtTick = 0;
    Stmt checkout(const QString &sql);            // a cached statement or a fresh one
    void checkin(const QString &sql, Stmt stmt);  // back to the cache, reset and unbound
    void clearCache();

    void requireOpen() const;
    void requireWritable();                       // also beforeWrite()
    void checkSchema();                           // drops schema knowledge when another connection changed it
    void schemaChanged();                         // after a schema change through this connection
    const QStringList &allTables();
    QString findTable(const QString &name);       // stored spelling, or empty when missing
    std::shared_ptr<const TableInfo> tableInfo(const QString &name, const QString &schema = QStringLiteral("main"));
    qint64 reserveAutoNumber(const TableInfo &t);
    void noteInserted(const TableInfo &t, qint64 id, qint64 changesBefore);
    quint32 dataVersion() const;
    void close();

    // Before anything is written: streams of open recordsets read what they have left (so that
    // they neither see the write nor hold the file), and a transaction that SQLite ended is
    // reported instead of writing outside it.
    void beforeWrite(bool evenIntoDamaged = false);
    // After an error: when SQLite has ended the program's transaction by itself, notes it and
    // returns true.
    bool noticeLostTransaction();
    // Runs a write: beforeWrite(), then `fn`; an error that ended the transaction says so.
    template <class Fn> void writing(Fn &&fn);
    [[noreturn]] void raiseLost(const vb::VbError *cause = nullptr);

    // Runs `fn` inside a savepoint, so that a failure leaves the database as it was.
    template <class Fn> void atomically(Fn &&fn);
};

// The state of an open database handle; raises 3420 (object invalid) for a closed one.
DatabaseData &dbOf(const std::shared_ptr<DatabaseData> &d);

// One of the layer's statements of fixed columns, held by the connection: reset and unbound when
// it leaves scope. `sql` is a literal (its address names the statement).
class HeldStmt {
public:
    HeldStmt(DatabaseData &d, const char *sql);
    ~HeldStmt();
    HeldStmt(const HeldStmt &) = delete;
    HeldStmt &operator=(const HeldStmt &) = delete;
    sqlite3_stmt *get() const { return s_; }

private:
    sqlite3_stmt *s_;
};

template <class Fn> void DatabaseData::writing(Fn &&fn)
{
    beforeWrite();
    try {
        fn();
    } catch (const vb::VbError &e) {
        if (noticeLostTransaction())
            raiseLost(&e);
        throw;
    }
}

template <class Fn> void DatabaseData::atomically(Fn &&fn)
{
    exec(db, QStringLiteral("SAVEPOINT lid_atomic"));
    try {
        fn();
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO lid_atomic; RELEASE lid_atomic", nullptr, nullptr, nullptr);
        throw;
    }
    exec(db, QStringLiteral("RELEASE lid_atomic"));
}

struct FieldData {
    // Definition (of a table definition or an index).
    QString name;
    int type = 0;
    int size = 0;
    int attributes = 0;
    vb::Variant defaultValue;
    bool allowZeroLength = false;  // Jet's default for a new field
    bool required = false;
    int ordinal = 0;
    TableDefData *table = nullptr; // the definition it is appended to, when stored
    bool stored = false;           // part of a stored table: its properties are fixed

    // Column of a recordset.
    RecordsetData *rs = nullptr;
    int col = -1;
};

// What the handles of a recordset column share (Field::column()).
struct ColumnBlock : ColumnHandles {
    FieldData data;
};

// The data behind a handle of either kind; nullptr for a handle never set.
inline FieldData *fieldData(const Field &f)
{
    if (ColumnHandles *c = f.column())
        return &static_cast<ColumnBlock *>(c)->data;
    return f.data().get();
}

struct IndexData {
    QString name;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    std::vector<std::shared_ptr<FieldData>> fields;
    bool stored = false;
};

struct TableDefData : std::enable_shared_from_this<TableDefData> {
    std::weak_ptr<DatabaseData> db;  // set once stored
    std::weak_ptr<DatabaseData> creator;
    QString name;
    bool stored = false;
    // An unsaved definition keeps its fields and indexes here; a stored one reads them from
    // the schema (and caches them by schema version).
    std::vector<std::shared_ptr<FieldData>> fields;
    std::vector<std::shared_ptr<IndexData>> indexes;
    int loadedVersion = -1;
    std::shared_ptr<const TableInfo> loadedInfo;   // the definition the fields were read from

    std::shared_ptr<DatabaseData> database() const; // raises 3420 when gone
    void load();                                    // refreshes fields/indexes of a stored table
};

// A value as SQLite keeps it: Null, an integer, a REAL or a text in UTF-8. Rows of a
// recordset are kept in this form and turned into Variants of the column's type when read.
struct Cell {
    enum Kind : quint8 { Null, Int, Real, Text };
    union {
        qint64 i;
        double d;
        const char *p;
    };
    qint32 len = 0;
    Kind kind = Null;
    Cell() : i(0) {}
};

// The value of column `col` of the statement's row, written into `c`; a text points into the
// row. Inline: it runs for every value a recordset reads. Each field is stored on its own so
// that a copy into a row's cells is not made through a stack temporary read back at another
// width (a stalled load on every cell of a walk).
inline void readCell(sqlite3_stmt *s, int col, Cell &c)
{
    // The layer opens its connections without SQLite's per-connection mutex, where a column's
    // value object may be read directly: one call to find the value instead of one per access.
    sqlite3_value *v = sqlite3_column_value(s, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        c.i = 0;
        c.len = 0;
        c.kind = Cell::Null;
        break;
    case SQLITE_INTEGER:
        c.i = sqlite3_value_int64(v);
        c.len = 0;
        c.kind = Cell::Int;
        break;
    case SQLITE_FLOAT:
        c.d = sqlite3_value_double(v);
        c.len = 0;
        c.kind = Cell::Real;
        break;
    default:
        c.p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        c.len = sqlite3_value_bytes(v);
        c.kind = Cell::Text;
        break;
    }
}

inline Cell cellOf(sqlite3_stmt *s, int col)
{
    Cell c;
    readCell(s, col, c);
    return c;
}

vb::Variant decodeAny(const Cell &c, int daoType);
// A cell as the value of a column of DAO type `daoType`. Inline for the values most fields hold
// (a field read on every row of a walk); decodeAny() gives the same for them and decodes the rest.
inline vb::Variant decode(const Cell &c, int daoType)
{
    if (c.kind == Cell::Int) {
        if (daoType == dbLong && c.i >= INT32_MIN && c.i <= INT32_MAX)
            return static_cast<int>(c.i);
        if (daoType == dbCurrency)
            return vb::Currency::fromRaw(c.i);
    } else if (c.kind == Cell::Text && (daoType == dbText || daoType == dbMemo)) {
        return QString::fromUtf8(c.p, c.len);
    }
    return decodeAny(c, daoType);
}
void bindCell(sqlite3_stmt *s, int index, const Cell &c);

// The cells of a recordset's rows, row after row, and the bytes of their texts, in blocks of
// fixed size: growing never moves what was read, and the blocks go back to a pool for the
// next recordset instead of to the system (which would make it fault fresh pages in).
class CellStore {
public:
    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr size_t kShift = 12;               // 4096 cells of 16 bytes per block
    static constexpr size_t kCells = size_t(1) << kShift;

    CellStore() = default;
    CellStore(const CellStore &) = delete;
    CellStore &operator=(const CellStore &) = delete;
    ~CellStore() { clear(); }

    size_t size() const { return size_; }
    const Cell &operator[](size_t i) const { return blocks_[i >> kShift][i & (kCells - 1)]; }
    void push(const Cell &c);                          // copies the text
    void pushValue(const vb::Variant &v);              // in its stored form
    void setValue(size_t i, const vb::Variant &v);
    void truncate(size_t n) { size_ = n < size_ ? n : size_; }   // cells hold no resources
    void clear();

    static void *takeBlock();
    static void giveBlock(void *b);

private:
    Cell stored(const Cell &c);
    Cell encode(const vb::Variant &v);
    const char *copyText(const char *p, size_t n);
    char *reserveText(size_t n, bool &big);           // room for up to n bytes

    std::vector<Cell *> blocks_;
    size_t size_ = 0;
    std::vector<void *> textBlocks_;
    std::vector<void *> bigTexts_;
    size_t textUsed_ = kBlockBytes;
};

struct ColumnInfo {
    QString name;
    int type = 0;                  // DAO type; 0: by storage class
    int size = 0;
    int attributes = 0;
    int baseCol = -1;              // column of the base table, when updatable
    bool autoIncr = false;
};

class RowSource;

// The columns of a recordset, as read from its query.
struct RecordsetShape {
    std::vector<ColumnInfo> cols;
    QHash<QString, int> byName;                        // exact, lower-case and table-qualified names
};

struct RecordsetData : std::enable_shared_from_this<RecordsetData> {
    RecordsetData();
    ~RecordsetData();

    std::shared_ptr<DatabaseData> db;
    QString name;
    int type = dbOpenDynaset;
    bool open = true;
    bool updatable = false;
    bool hasRowid = false;         // the rows are read with their rowid (updatable, or table-type)
    bool appendOnly = false;
    bool forwardOnly = false;

    std::vector<ColumnInfo> cols;
    std::vector<jet::ColumnType> resultTypes;          // the translator's types of the query's columns
    std::vector<Field> fields;                         // handles made when first asked for (field())
    QHash<QString, int> byName;                        // exact and lower-case names
    NameSlots names;                                   // fields asked for by C-string names
    int ncols = 0;
    quint64 schemaGeneration = 0;                      // of the database when the columns were read

    // The rows (see rowsource.h); a forward-only recordset streams its statement instead.
    std::unique_ptr<RowSource> rows;
    bool bof = true, eof = true;
    QByteArray lastModified;                           // bookmark

    // Streaming (forward-only): the current row only.
    std::vector<vb::Variant> streamRow;
    Stmt stream;
    bool streamed = false;          // forward-only over a live statement
    QString streamSql;
    bool streamMoved = false;
    int streamCount = 0;

    // Base table of an updatable recordset.
    std::shared_ptr<const TableInfo> base;
    Stmt insertStmt;
    std::vector<int> insertCols;                       // base columns of the INSERT, in order

    // Edit buffer.
    int editMode = dbEditNone;
    std::vector<vb::Variant> buffer;
    std::vector<quint8> dirty;
    qint64 reservedId = 0;
    qint64 editRowid = 0;
    std::vector<Cell> editCells;                       // the row as read at Edit (texts in editText)
    std::string editText;

    bool noMatch = false;

    // What opened it (Requery).
    QString sql;
    Params params;
    QList<QPair<QString, QString>> attachments;
    QString indexName;
    QStringList indexCols;

    // Inline, as field(): they run for every field a program reads.
    void requireOpen() const
    {
        // Closing a database closes its recordsets first (DatabaseData::close): an open
        // recordset's connection is open.
        if (!open)
            raise(err::ObjectInvalid);
    }
    void requireCurrent() const;
    vb::Variant value(int col) const;
    void setValue(int col, const vb::Variant &v);
    int columnOf(const QString &name) const;           // raises 3265
    // The field of a C-string name (raises 3265), kept in `names` for the next time.
    Field fieldNamed(const char *name);
    void clearNames() noexcept;
    // The handle of column `col`, kept as a Field: handing out a copy is all a field access costs.
    const Field &field(int col)
    {
        const Field &f = fields[static_cast<size_t>(col)];
        return f.column() ? f : makeField(col);
    }
    const Field &makeField(int col);
    // Before the connection writes: a live stream reads the rest of its rows.
    void settle();
    void close();
};

// ---- glue between the parts of the layer ---------------------------------------------------

std::shared_ptr<DatabaseData> openDatabase(const QString &path, bool exclusive, bool readOnly, bool create);
std::shared_ptr<RecordsetData> openRecordset(const std::shared_ptr<DatabaseData> &db, const QString &source,
                                             int type, int options, const Params &params);
void createTable(DatabaseData &db, TableDefData &td);
void addColumn(DatabaseData &db, const QString &table, const FieldData &f);
void dropColumn(DatabaseData &db, const QString &table, const QString &column);
void createIndex(DatabaseData &db, const QString &table, const IndexData &idx);
void dropIndex(DatabaseData &db, const QString &table, const QString &index);
// Drops the triggers of KeepFilled on `table` (a column they name is about to go); the next
// KeepFilled makes them again.
void dropKeptFills(DatabaseData &db, const QString &table);
QString columnSql(const ColumnDef &c, bool inCreate);

// RAII attachment of the files of "FROM t IN 'path'" for one statement.
class Attachments {
public:
    Attachments(DatabaseData &db, const QList<QPair<QString, QString>> &files);
    ~Attachments();
    Attachments(const Attachments &) = delete;
    Attachments &operator=(const Attachments &) = delete;

private:
    DatabaseData &db_;
    QStringList aliases_;
};

} // namespace dao::detail
