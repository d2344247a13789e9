#pragma once
// The Jet/DAO stand-in over SQLite. Objects are handles with shared state, as DAO objects are
// references in VB: copying a Database or Recordset copies the reference.
//
//   dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
//   dao::Recordset rs = db.OpenRecordset("SELECT * FROM KSIEGA23 WHERE LP = ?", dao::dbOpenDynaset, 0, {lp});
//   rs.AddNew(); rs["LP"] = lp; rs.Update();
//
// Errors raise vb::VbError with Jet's numbers (see dao::err).
// Member names follow DAO (Fields(), TableDefs(), Indexes()); the collection types are dao::Fields etc.
//
// What to know beyond DAO's own rules:
// - Recordsets of one table's rows read them when they are reached, so opening one costs the
//   same on any size of table. A table-type recordset is a cursor on its current index and
//   shows the live table. A dynaset or snapshot is a keyset: a walk visits each row once in the
//   order it first read it, even when the program edits the order's columns meanwhile; rows
//   added after the opening by other statements stay out, those added through the recordset
//   come at its end. A dynaset shows a row's current values; a snapshot those it read (or, for
//   a row it read long ago, those of now). Other queries (joins, groups) are read whole when
//   opened (and on Requery). Forward-only recordsets stream until the connection writes, when
//   they read the rest of their rows first.
// - Edit and Update raise 3197 when another writer changed the row since it was read (the row
//   is read again: a new Edit works on the new values), 3167 when it was deleted.
// - An autonumber shown at AddNew is reserved in the file: no other row, of this connection or
//   another, can take it; a cancelled AddNew leaves its number unused, as in Jet.
// - RecordCount counts the rows reached so far (exact after MoveLast), as in Jet; a table-type
//   recordset always knows its count.
// - BeginTrans takes the file for writing at once. When SQLite ends a transaction by itself
//   (disk full, I/O error), the error says so and every later write raises 3034 until the
//   program rolls the transaction back: nothing is written outside the transaction it meant.
// - A new Text or Memo field refuses the empty text unless AllowZeroLength is set (Jet's
//   default); field properties are fixed once the field is stored.
// - A "FROM t IN 'file'" statement cannot run inside a transaction (SQLite attaches files only
//   outside one).
// - A Database is used by one thread at a time.
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// C's EOF macro would turn Recordset::EOF() into "-1()". <cstdio> is included first so that
// its include guard keeps the macro from coming back; C++ code reads the end of a stream
// through std::char_traits<char>::eof().
#undef EOF

namespace dao {

using vb::Variant;
using Params = std::vector<vb::Variant>;

// Field types (DAO DataTypeEnum).
enum DataType : int {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6,
    dbDouble = 7, dbDate = 8, dbText = 10, dbMemo = 12,
};

// Recordset types (RecordsetTypeEnum).
enum RecordsetType : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

// Options (RecordsetOptionEnum, execute options).
enum Option : int {
    dbDenyWrite = 1, dbDenyRead = 2, dbReadOnly = 4, dbAppendOnly = 8, dbSeeChanges = 512,
    dbFailOnError = 128,
    dbForwardOnly = 256,  // with dbOpenSnapshot: one read-only pass, as dbOpenForwardOnly
};

// Field attributes.
enum FieldAttribute : int { dbFixedField = 1, dbVariableField = 2, dbAutoIncrField = 16 };

// EditMode.
enum EditMode : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// Jet error numbers the programs test.
namespace err {
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int CantFindFile = 3024;       // database file not found
constexpr int NotADatabase = 3343;       // unrecognized database format
constexpr int Damaged = 3049;            // the file is damaged (its pages or structure)
constexpr int FileLocked = 3045;         // file already in use
constexpr int TableNotFound = 3078;
constexpr int SyntaxError = 3075;        // syntax error in expression / query
constexpr int SqlStatementError = 3129;  // invalid SQL statement
constexpr int FieldTooSmall = 3163;      // text too long for its field
constexpr int ItemNotFound = 3265;       // item not found in this collection
constexpr int ObjectExists = 3010;       // table already exists
constexpr int FieldExists = 3191;        // field defined more than once / already exists
constexpr int TypeConversion = 3464;     // data type mismatch in criteria expression
constexpr int NullInRequired = 3314;     // field cannot contain a Null value
constexpr int ZeroLengthNotAllowed = 3315;
constexpr int UpdateWithoutAddNew = 3020;
constexpr int OperationNotSupported = 3251;
constexpr int TooFewParameters = 3061;
constexpr int General = 3000;            // reserved error, with SQLite's own message
constexpr int TooManyTransactions = 3003;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;           // database or object is read-only
constexpr int NoTransaction = 3034;      // CommitTrans/Rollback without BeginTrans
constexpr int CantOpenFile = 3051;       // no permission, or not a file
constexpr int CantExecuteSelect = 3065;
constexpr int NoCurrentIndex = 3019;     // Seek without an index
constexpr int InvalidBookmark = 3159;
constexpr int FieldNotUpdatable = 3164;
constexpr int RecordDeleted = 3167;
constexpr int TextAfterStatement = 3142;
constexpr int DatabaseExists = 3204;
constexpr int Locked = 3218;             // could not update; currently locked
constexpr int InvalidOperation = 3219;
constexpr int NoFieldDefined = 3264;     // TableDef or Index appended without fields
constexpr int FieldInIndex = 3280;       // column of a primary or several-column index
constexpr int ObjectInvalid = 3420;      // closed or never set
constexpr int DataConversion = 3421;     // value of the wrong kind for the field
constexpr int NumericOverflow = 3349;    // a number too large for its field
} // namespace err

class Field;
class Recordset;
class TableDef;
class Index;
class Database;
class Workspace;

namespace detail {
struct FieldData;
struct RecordsetData;
struct TableDefData;
struct IndexData;
struct DatabaseData;
struct WorkspaceData;

// The handles of one recordset column share a count of their own, without atomic operations (a
// field read on every row of a walk copies one): a Database and everything reached through it
// are used by one thread at a time.
struct ColumnHandles {
    int count = 1;
};
void releaseColumn(ColumnHandles *c) noexcept;

// The fields of a recordset asked for by a C-string name, for Recordset::operator[] to find
// inline (a walk asks for the same literals on every row): the name's address, its text (the
// address may hold another text later) and the column's handle, holding a count of its own.
// Emptied when the recordset closes or reads its columns again.
struct NameSlot {
    const char *p = nullptr;
    ColumnHandles *handle = nullptr;
    char text[32] = {};                 // names of up to 31 bytes; longer ones are not kept
};
struct NameSlots {
    static constexpr std::size_t kSlots = 32;
    NameSlot slot[kSlots];
    static std::size_t home(const char *name)
    {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> 59);
    }
    static bool holds(const NameSlot &s, const char *name)
    {
        if (s.p != name || !s.handle)
            return false;
        const char *a = s.text;
        while (*a && *a == *name)
            ++a, ++name;
        return *a == *name;
    }
};
} // namespace detail

// A column of a table definition, an index or a recordset. On a recordset, assignment
// writes the value of the current row's edit buffer (between AddNew/Edit and Update).
class Field {
public:
    Field();
    QString Name() const;
    int Type() const;                       // DataType
    int Size() const;                       // text length, or the type's byte size
    int Attributes() const;
    void SetAttributes(int a);
    Variant DefaultValue() const;
    void SetDefaultValue(const Variant &v);
    bool AllowZeroLength() const;
    void SetAllowZeroLength(bool b);
    bool Required() const;
    void SetRequired(bool b);
    int OrdinalPosition() const;

    Variant Value() const;
    void SetValue(const Variant &v);
    Field &operator=(const Variant &v) { SetValue(v); return *this; }
    operator Variant() const { return Value(); }

    // Assigning to a named Field variable rebinds the handle; assigning to the field a
    // recordset returns (rs["A"] = other["A"]) writes the value, as in VB.
    Field(const Field &o) : d_(o.d_), c_(o.c_)
    {
        if (c_)
            ++c_->count;
    }
    Field(Field &&o) noexcept : d_(std::move(o.d_)), c_(std::exchange(o.c_, nullptr)) {}
    ~Field()
    {
        if (c_ && --c_->count == 0)
            detail::releaseColumn(c_);
    }
    Field &operator=(const Field &o) &
    {
        Field t(o);
        swap(t);
        return *this;
    }
    Field &operator=(Field &&o) & noexcept
    {
        Field t(std::move(o));
        swap(t);
        return *this;
    }
    Field &operator=(const Field &o) && { SetValue(o.Value()); return *this; }
    Field &operator=(Field &&o) && { SetValue(o.Value()); return *this; }

    // A field of a table definition or an index.
    explicit Field(std::shared_ptr<detail::FieldData> d);
    const std::shared_ptr<detail::FieldData> &data() const { return d_; }
    // A recordset column: takes over one count of `c`.
    explicit Field(detail::ColumnHandles *c) noexcept : c_(c) {}
    detail::ColumnHandles *column() const { return c_; }

private:
    void swap(Field &o) noexcept
    {
        d_.swap(o.d_);
        std::swap(c_, o.c_);
    }

    std::shared_ptr<detail::FieldData> d_;
    detail::ColumnHandles *c_ = nullptr;
};

// A collection of fields (of a table definition, an index or a recordset).
class Fields {
public:
    int Count() const;
    Field operator[](int index) const;              // raises 3265 when out of range
    Field operator[](const QString &name) const;    // case-blind; raises 3265 when missing
    Field operator[](const char *name) const;       // the same, without building a QString
    bool Contains(const QString &name) const;       // case-blind probe
    // On a table definition: appends the column (ALTER TABLE when the table exists; raises
    // 3191 when it exists already). On an index: names a column of the index.
    void Append(const Field &f);
    void Delete(const QString &name);               // drops the column
    explicit Fields(std::shared_ptr<void> owner, int kind);

private:
    std::shared_ptr<void> owner_;
    int kind_;
};

class Index {
public:
    Index();
    QString Name() const;
    bool Primary() const;
    void SetPrimary(bool b);
    bool Unique() const;
    void SetUnique(bool b);
    bool IgnoreNulls() const;
    void SetIgnoreNulls(bool b);
    Field CreateField(const QString &name);
    dao::Fields Fields() const;
    explicit Index(std::shared_ptr<detail::IndexData> d);
    const std::shared_ptr<detail::IndexData> &data() const { return d_; }

private:
    std::shared_ptr<detail::IndexData> d_;
};

class Indexes {
public:
    int Count() const;
    Index operator[](int index) const;
    Index operator[](const QString &name) const;
    void Append(const Index &idx);                  // creates the index on a stored table
    void Delete(const QString &name);
    explicit Indexes(std::shared_ptr<detail::TableDefData> owner);

private:
    std::shared_ptr<detail::TableDefData> owner_;
};

class TableDef {
public:
    TableDef();
    QString Name() const;
    Field CreateField(const QString &name, int type, int size = 0);
    Index CreateIndex(const QString &name);
    dao::Fields Fields() const;
    dao::Indexes Indexes() const;
    Variant RecordCount() const;
    explicit TableDef(std::shared_ptr<detail::TableDefData> d);
    const std::shared_ptr<detail::TableDefData> &data() const { return d_; }

private:
    std::shared_ptr<detail::TableDefData> d_;
};

class TableDefs {
public:
    int Count() const;
    TableDef operator[](int index) const;
    TableDef operator[](const QString &name) const; // case-blind; raises 3265 when missing
    bool Contains(const QString &name) const;
    void Append(const TableDef &td);                // creates the table with its fields and indexes
    void Delete(const QString &name);               // drops the table; raises 3265 when missing
    void Refresh();
    explicit TableDefs(std::shared_ptr<detail::DatabaseData> owner);

private:
    std::shared_ptr<detail::DatabaseData> owner_;
};

class Recordset {
public:
    Recordset();
    bool BOF() const;
    bool EOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    int RecordCount() const;                        // rows visited so far; exact after MoveLast
    int AbsolutePosition() const;
    void SetAbsolutePosition(int pos);
    QByteArray Bookmark() const;
    void SetBookmark(const QByteArray &b);
    int EditMode() const;

    dao::Fields Fields() const;
    Field operator[](const QString &name) const;    // the field of the current row, case-blind
    // The same, without building a QString; inline for a name asked for before.
    Field operator[](const char *name) const
    {
        if (names_) {
            const detail::NameSlot &s = names_->slot[detail::NameSlots::home(name)];
            if (detail::NameSlots::holds(s, name)) {
                ++s.handle->count;
                return Field(s.handle);
            }
        }
        return fieldNamed(name);
    }
    Field operator[](int index) const;
    QByteArray LastModified() const;                // bookmark of the row last added or changed
    int Type() const;                               // RecordsetType
    bool Updatable() const;

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();
    void Requery();

    // Dynaset and snapshot: Jet criteria text ("NR = 5 AND NAZWA = 'x'"), with optional values for '?'.
    void FindFirst(const QString &criteria, const Params &params = {});
    void FindLast(const QString &criteria, const Params &params = {});
    void FindNext(const QString &criteria, const Params &params = {});
    void FindPrevious(const QString &criteria, const Params &params = {});
    bool NoMatch() const;

    // Table type: the current index by name ("PrimaryKey" or an index name), then Seek.
    void SetIndex(const QString &indexName);
    void Seek(const QString &comparison, const Params &keys); // "=", "<", "<=", ">", ">="

    QString Name() const;
    explicit Recordset(std::shared_ptr<detail::RecordsetData> d);
    Recordset(const Recordset &) = default;
    Recordset &operator=(const Recordset &) = default;
    // A moved-from handle keeps no way into the recordset it gave away.
    Recordset(Recordset &&o) noexcept : d_(std::move(o.d_)), names_(std::exchange(o.names_, nullptr)) {}
    Recordset &operator=(Recordset &&o) noexcept
    {
        d_ = std::move(o.d_);
        names_ = std::exchange(o.names_, nullptr);
        return *this;
    }
    ~Recordset() = default;

private:
    Field fieldNamed(const char *name) const;

    std::shared_ptr<detail::RecordsetData> d_;
    detail::NameSlots *names_ = nullptr;   // of *d_
};

class Database {
public:
    Database();
    QString Name() const;                           // the file path
    bool IsOpen() const;

    // Runs a Jet SQL action statement. Without dbFailOnError, rows refused for their data are
    // skipped and counted as not affected; syntax and missing-object errors always raise.
    void Execute(const QString &sql, int options = 0, const Params &params = {});
    int RecordsAffected() const;

    // `source` is a table name or a Jet SQL SELECT.
    Recordset OpenRecordset(const QString &source, int type = dbOpenDynaset, int options = 0,
                            const Params &params = {});

    dao::TableDefs TableDefs() const;
    TableDef CreateTableDef(const QString &name);

    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const;

    // Rebuilds every index of the file (the company repair): an index that another program
    // left in an order of its own is put back in the layer's.
    void RebuildIndexes();

    // Checks the pages and structure of the file (SQLite's quick check) and returns what is
    // wrong, nothing for a sound file. A file found damaged, here or by any statement that met
    // a damaged page, refuses every write of this process (err::Damaged) until a check finds it
    // sound again; RebuildIndexes, the repair, is still allowed.
    QStringList CheckIntegrity();
    bool IsDamaged() const;

    // Keeps columns of a table free of Null for good: rows that hold Null in them take `value`
    // now (with `fromColumn`, the value of that column of the same row instead), and so does
    // every row written later with Null in them, at once. Columns the table lacks are passed
    // over. Returns false when the columns were kept so already: then nothing is read or
    // written, whatever the size of the table. (The company upgrade's fills at every opening.)
    bool KeepFilled(const QString &table, const QStringList &columns, const Variant &value,
                    const QString &fromColumn = {});

    // Runs statements written by the program in SQLite's own dialect (no Jet translation, no
    // parameters), all or none of them; transactions stay the layer's (the script begins or
    // ends none). For a schema made elsewhere, such as a new company's tables.
    void ExecuteScript(const QByteArray &sql);

    // What tells one state of the file from another as this connection sees it: the rows it
    // changed itself, the commits of other connections (other programs included) and the
    // schema. Two equal stamps of one connection mean that nothing was written in between.
    struct ChangeStamp {
        qint64 changes = -1;
        qint64 version = -1;
        qint64 schema = -1;
        bool operator==(const ChangeStamp &) const = default;
    };
    ChangeStamp Changes() const;

    void Close();

    explicit Database(std::shared_ptr<detail::DatabaseData> d);
    const std::shared_ptr<detail::DatabaseData> &data() const { return d_; }

private:
    std::shared_ptr<detail::DatabaseData> d_;
};

// A transaction for one save: begun at construction, rolled back when it leaves scope without
// Commit() (an exception, an early return), so a failed save never leaves half its rows.
// It rolls back only its own transaction (with any begun inside it and left open), never one
// that was open before it; Commit() refuses while a transaction begun inside it is open.
//
//   dao::Transaction tx(db);
//   ... writes ...
//   tx.Commit();
class Transaction {
public:
    explicit Transaction(Database db);
    ~Transaction();
    void Commit();
    bool Committed() const { return done_; }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database db_;
    int depth_ = 0;       // the nesting depth of its own transaction
    bool done_ = false;
};

class Workspace {
public:
    Workspace();
    QString Name() const;
    // Opens a company database. Raises 3024 when the file is missing, 3343 when it is not a
    // database, 3045 when another program holds it exclusively.
    Database OpenDatabase(const QString &path, bool exclusive = false, bool readOnly = false);
    // Creates a new, empty database file; raises 3204 when the file exists.
    Database CreateDatabase(const QString &path);
    void BeginTrans();                              // on every database of the workspace
    void CommitTrans();
    void Rollback();
    void Close();
    explicit Workspace(std::shared_ptr<detail::WorkspaceData> d);

private:
    std::shared_ptr<detail::WorkspaceData> d_;
};

namespace DBEngine {
Workspace Workspaces(int index);                    // 0: the default workspace
Workspace CreateWorkspace(const QString &name, const QString &user = QStringLiteral("admin"),
                          const QString &password = {});
} // namespace DBEngine

} // namespace dao
