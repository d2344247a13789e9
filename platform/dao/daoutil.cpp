// Errors, statements, the row store and declared types of the database layer.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <QStringEncoder>
#include <cmath>
#include <cstring>
#include <mutex>

namespace dao::detail {

// ---- errors -----------------------------------------------------------------------------

QString standardText(int number)
{
    switch (number) {
    case err::NoCurrentRecord: return QStringLiteral("No current record.");
    case err::DuplicateKey:
        return QStringLiteral("The changes you requested to the table were not successful because they would create "
                              "duplicate values in the index, primary key, or relationship. Change the data in the "
                              "field or fields that contain duplicate data, remove the index, or redefine the index "
                              "to permit duplicate entries and try again.");
    case err::FieldTooSmall:
        return QStringLiteral("The field is too small to accept the amount of data you attempted to add. "
                              "Try inserting or pasting less data.");
    case err::ItemNotFound: return QStringLiteral("Item not found in this collection.");
    case err::UpdateWithoutAddNew: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case err::OperationNotSupported: return QStringLiteral("Operation is not supported for this type of object.");
    case err::TooManyTransactions: return QStringLiteral("Could not start transaction; too many transactions already nested.");
    case err::DiskFull: return QStringLiteral("Not enough space on disk.");
    case err::ReadOnly: return QStringLiteral("Cannot update. Database or object is read-only.");
    case err::NoTransaction:
        return QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.");
    case err::CantExecuteSelect: return QStringLiteral("Cannot execute a select query.");
    case err::NoCurrentIndex: return QStringLiteral("Operation invalid without a current index.");
    case err::InvalidBookmark: return QStringLiteral("Not a valid bookmark.");
    case err::FieldNotUpdatable: return QStringLiteral("Field cannot be updated.");
    case err::RecordDeleted: return QStringLiteral("Record is deleted.");
    case err::TextAfterStatement: return QStringLiteral("Characters found after end of SQL statement.");
    case err::DatabaseExists: return QStringLiteral("Database already exists.");
    case err::Locked: return QStringLiteral("Could not update; currently locked.");
    case err::InvalidOperation: return QStringLiteral("Invalid operation.");
    case err::NoFieldDefined: return QStringLiteral("No field defined--cannot append TableDef or Index.");
    case err::FieldInIndex: return QStringLiteral("Cannot delete a field that is part of an index or is needed by the system.");
    case err::ObjectInvalid: return QStringLiteral("Object invalid or no longer set.");
    case err::DataConversion: return QStringLiteral("Data type conversion error.");
    case err::TypeConversion: return QStringLiteral("Data type mismatch in criteria expression.");
    default: return QStringLiteral("Reserved error (%1); there is no message for this error.").arg(number);
    }
}

void raise(int number, const QString &text) { throw vb::VbError(number, text, QStringLiteral("DAO")); }
void raise(int number) { raise(number, standardText(number)); }

namespace {

std::mutex damagedMutex;
QSet<QString> &damagedFiles()
{
    static QSet<QString> files;
    return files;
}

} // namespace

void setDamaged(const QString &file, bool damaged)
{
    if (file.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(damagedMutex);
    if (damaged)
        damagedFiles().insert(file);
    else
        damagedFiles().remove(file);
}

bool isDamaged(const QString &file)
{
    std::lock_guard<std::mutex> lock(damagedMutex);
    return !damagedFiles().isEmpty() && damagedFiles().contains(file);
}

void raiseDamaged(const QString &file, const QString &what)
{
    raise(err::Damaged, QStringLiteral("The database file '%1' is damaged%2; nothing can be written into it.")
                            .arg(file, what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what)));
}

namespace {

// The name after a constraint's prefix in SQLite's "CHECK constraint failed: len_NAZWA".
QString afterPrefix(const QString &msg, const QString &prefix)
{
    const int at = msg.indexOf(prefix);
    return at < 0 ? QString() : msg.mid(at + prefix.size()).trimmed();
}

} // namespace

QString tooFewParameters(int n) { return QStringLiteral("Too few parameters. Expected %1.").arg(n); }

void raiseSqlite(sqlite3 *db, int rc, const QString &path)
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // A VB or Jet error raised by one of the layer's SQL functions keeps its number.
    int number = 0;
    QString text;
    if (sqlfn::parseError(msg, number, text))
        raise(number, text);
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        raise(err::DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: {
        const QString f = afterPrefix(msg, QStringLiteral("NOT NULL constraint failed:"));
        raise(err::NullInRequired, QStringLiteral("The field '%1' cannot contain a Null value because the Required "
                                                   "property for this field is set to True. Enter a value in this field.")
                                        .arg(f));
    }
    case SQLITE_CONSTRAINT_CHECK: {
        const QString c = afterPrefix(msg, QStringLiteral("CHECK constraint failed:"));
        if (c.startsWith(QLatin1String("len_")))
            raise(err::FieldTooSmall);
        if (c.startsWith(QLatin1String("azl_")))
            raise(err::ZeroLengthNotAllowed, QStringLiteral("Field '%1' cannot be a zero-length string.").arg(c.mid(4)));
        if (c.startsWith(QLatin1String("req_")))
            raise(err::NullInRequired, QStringLiteral("The field '%1' cannot contain a Null value because the Required "
                                                       "property for this field is set to True. Enter a value in this field.")
                                            .arg(c.mid(4)));
        raise(err::General, msg);
    }
    default: break;
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raise(err::Locked, standardText(err::Locked) + QStringLiteral(" (%1)").arg(msg));
    case SQLITE_READONLY: raise(err::ReadOnly);
    case SQLITE_NOTADB: {
        const char *main = db ? sqlite3_db_filename(db, "main") : nullptr;
        raise(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.")
                                     .arg(!path.isEmpty() ? path : QString::fromUtf8(main && *main ? main : "")));
    }
    case SQLITE_CORRUPT: {
        // The file of the connection (an attached file is named by the caller): a page that cannot
        // be read makes the whole file suspect, and no write goes into it from now on.
        const char *main = db ? sqlite3_db_filename(db, "main") : nullptr;
        const QString file = !path.isEmpty() ? QFileInfo(path).absoluteFilePath()
                                             : QString::fromUtf8(main && *main ? main : "");
        setDamaged(file, true);
        raiseDamaged(file, msg);
    }
    case SQLITE_CANTOPEN:
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'. It is already opened exclusively by another "
                                                "user, or you need permission to view its data.")
                                     .arg(path));
    case SQLITE_FULL: raise(err::DiskFull);
    case SQLITE_RANGE: raise(err::General, msg);
    default: break;
    }
    if (msg.startsWith(QLatin1String("no such table: ")))
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure "
                                                 "it exists and that its name is spelled correctly.")
                                      .arg(msg.mid(15)));
    if (msg.startsWith(QLatin1String("no such column: ")))
        raise(err::TooFewParameters, tooFewParameters(1) + QStringLiteral(" Unknown field name: '%1'.").arg(msg.mid(16)));
    if (msg.startsWith(QLatin1String("table ")) && msg.endsWith(QLatin1String(" already exists")))
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(msg.mid(6, msg.size() - 21).remove(QLatin1Char('"'))));
    if (msg.startsWith(QLatin1String("duplicate column name: ")))
        raise(err::FieldExists, QStringLiteral("Field '%1' is defined more than once.").arg(msg.mid(23)));
    if (msg.startsWith(QLatin1String("cannot drop ")) && msg.contains(QLatin1String("column")))
        raise(err::FieldInIndex, standardText(err::FieldInIndex) + QStringLiteral(" (%1)").arg(msg));
    if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("incomplete input")))
        raise(err::SyntaxError, QStringLiteral("Syntax error in query expression (%1).").arg(msg));
    raise(err::General, msg);
}

// ---- statements ---------------------------------------------------------------------------

Stmt prepare(sqlite3 *db, const QString &sql, bool tailAllowed)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *s = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()), 0, &s, &tail);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc);
    Stmt st(s);
    if (!s) // only blanks or comments
        raise(err::SqlStatementError, QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', "
                                                     "'SELECT', or 'UPDATE'."));
    if (!tailAllowed && tail) {
        for (const char *p = tail; *p; ++p)
            if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p)))
                raise(err::TextAfterStatement);
    }
    return st;
}

bool step(sqlite3 *db, sqlite3_stmt *s)
{
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const int code = sqlite3_reset(s);
    raiseSqlite(db, code ? code : rc);
}

void exec(sqlite3 *db, const QString &sql)
{
    Stmt s = prepare(db, sql);
    while (step(db, s.get())) {
    }
}

void bindCell(sqlite3_stmt *s, int i, const Cell &c)
{
    switch (c.kind) {
    case Cell::Null: sqlite3_bind_null(s, i); return;
    case Cell::Int: sqlite3_bind_int64(s, i, c.i); return;
    case Cell::Real: sqlite3_bind_double(s, i, c.d); return;
    case Cell::Text: sqlite3_bind_text(s, i, c.p, c.len, SQLITE_STATIC); return;
    }
}


// ---- the row store ------------------------------------------------------------------------

namespace {

constexpr size_t kPooledBlocks = 512; // 32 MB kept for the next recordsets

// The blocks kept for the next recordsets, freed when the program ends (a recordset closed
// after that gives its blocks straight back to the system).
struct BlockPool {
    std::mutex mutex;
    std::vector<void *> blocks;
    ~BlockPool();
};
constinit bool poolClosed = false;
constinit BlockPool pool;

BlockPool::~BlockPool()
{
    std::lock_guard lock(mutex);
    for (void *b : blocks)
        ::operator delete(b);
    blocks.clear();
    poolClosed = true;
}

} // namespace

void *CellStore::takeBlock()
{
    if (!poolClosed) {
        std::lock_guard lock(pool.mutex);
        if (!pool.blocks.empty()) {
            void *b = pool.blocks.back();
            pool.blocks.pop_back();
            return b;
        }
    }
    return ::operator new(kBlockBytes);
}

void CellStore::giveBlock(void *b)
{
    if (!poolClosed) {
        std::lock_guard lock(pool.mutex);
        if (pool.blocks.size() < kPooledBlocks) {
            pool.blocks.push_back(b);
            return;
        }
    }
    ::operator delete(b);
}

char *CellStore::reserveText(size_t n, bool &big)
{
    big = n > kBlockBytes / 4;
    if (big) {
        char *b = static_cast<char *>(::operator new(n));
        bigTexts_.push_back(b);
        return b;
    }
    if (textUsed_ + n > kBlockBytes) {
        textBlocks_.push_back(takeBlock());
        textUsed_ = 0;
    }
    return static_cast<char *>(textBlocks_.back()) + textUsed_;
}

const char *CellStore::copyText(const char *p, size_t n)
{
    if (n == 0)
        return "";
    bool big;
    char *at = reserveText(n, big);
    std::memcpy(at, p, n);
    if (!big)
        textUsed_ += n;
    return at;
}

Cell CellStore::stored(const Cell &c)
{
    if (c.kind != Cell::Text)
        return c;
    Cell t = c;
    t.p = copyText(c.p, static_cast<size_t>(c.len));
    return t;
}

Cell CellStore::encode(const vb::Variant &v)
{
    Cell c;
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: break;
    case vb::VarType::Boolean: c.kind = Cell::Int; c.i = v.get<bool>() ? -1 : 0; break;
    case vb::VarType::Integer: c.kind = Cell::Int; c.i = v.get<std::int16_t>(); break;
    case vb::VarType::Long: c.kind = Cell::Int; c.i = v.get<std::int32_t>(); break;
    case vb::VarType::Byte: c.kind = Cell::Int; c.i = v.get<std::uint8_t>(); break;
    case vb::VarType::Single: c.kind = Cell::Real; c.d = static_cast<double>(v.get<float>()); break;
    case vb::VarType::Double: c.kind = Cell::Real; c.d = v.get<double>(); break;
    case vb::VarType::Currency: c.kind = Cell::Int; c.i = v.get<vb::Currency>().raw(); break; // see storage.cpp
    case vb::VarType::Date: {
        char buf[24];
        const int n = isoDateText(v.get<vb::Date>(), buf);
        c.kind = Cell::Text;
        c.len = n;
        c.p = copyText(buf, static_cast<size_t>(n));
        break;
    }
    case vb::VarType::String: {
        // Straight into the text blocks, without a QByteArray between.
        const QString &str = v.get<QString>();
        c.kind = Cell::Text;
        if (str.isEmpty()) {
            c.p = "";
            break;
        }
        QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        bool big;
        char *out = reserveText(static_cast<size_t>(utf8.requiredSpace(str.size())), big);
        char *end = utf8.appendToBuffer(out, str);
        c.p = out;
        c.len = static_cast<qint32>(end - out);
        if (!big)
            textUsed_ += static_cast<size_t>(c.len);
        break;
    }
    }
    return c;
}

void CellStore::push(const Cell &c)
{
    if ((size_ & (kCells - 1)) == 0 && (size_ >> kShift) == blocks_.size())
        blocks_.push_back(static_cast<Cell *>(takeBlock()));
    blocks_[size_ >> kShift][size_ & (kCells - 1)] = stored(c);
    ++size_;
}

void CellStore::pushValue(const vb::Variant &v)
{
    if ((size_ & (kCells - 1)) == 0 && (size_ >> kShift) == blocks_.size())
        blocks_.push_back(static_cast<Cell *>(takeBlock()));
    blocks_[size_ >> kShift][size_ & (kCells - 1)] = encode(v);
    ++size_;
}

void CellStore::setValue(size_t i, const vb::Variant &v) { blocks_[i >> kShift][i & (kCells - 1)] = encode(v); }

void CellStore::clear()
{
    for (Cell *b : blocks_)
        giveBlock(b);
    for (void *b : textBlocks_)
        giveBlock(b);
    for (void *b : bigTexts_)
        ::operator delete(b);
    blocks_.clear();
    textBlocks_.clear();
    bigTexts_.clear();
    size_ = 0;
    textUsed_ = kBlockBytes;
}

// ---- types --------------------------------------------------------------------------------

int daoTypeFromDecl(const QString &declIn, int *size)
{
    const QString decl = declIn.trimmed().toUpper();
    if (size)
        *size = 0;
    if (decl.isEmpty())
        return 0;
    QString base = decl;
    int n = 0;
    const int paren = decl.indexOf(QLatin1Char('('));
    if (paren >= 0) {
        base = decl.left(paren).trimmed();
        const int close = decl.indexOf(QLatin1Char(')'), paren);
        n = decl.mid(paren + 1, close - paren - 1).trimmed().toInt();
    }
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *nm : names)
            if (base == QLatin1String(nm))
                return true;
        return false;
    };
    if (is({"BIT", "BOOLEAN", "BOOL", "YESNO", "LOGICAL"}))
        return dbBoolean;
    if (is({"TINYINT", "BYTE"}))
        return dbByte;
    if (is({"SMALLINT", "SHORT", "INT2"}))
        return dbInteger;
    if (is({"INTEGER", "INT", "LONG", "COUNTER", "AUTOINCREMENT", "INT4"}))
        return dbLong;
    if (is({"CURRENCY", "MONEY"}))
        return dbCurrency;
    if (is({"REAL", "SINGLE", "FLOAT4"}))
        return dbSingle;
    if (is({"DOUBLE", "FLOAT", "FLOAT8", "NUMERIC", "DECIMAL", "DOUBLE PRECISION"}))
        return dbDouble;
    if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        return dbDate;
    if (is({"VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "CHARACTER", "STRING", "ALPHANUMERIC"})
        || (base == QLatin1String("TEXT") && paren >= 0)) {
        if (size)
            *size = n > 0 ? n : 255;
        return dbText;
    }
    if (is({"TEXT", "MEMO", "LONGTEXT", "CLOB", "NOTE", "LONGCHAR"}))
        return dbMemo;
    return 0;
}

QString declOfType(int daoType, int size)
{
    switch (daoType) {
    case dbBoolean: return QStringLiteral("BIT");
    case dbByte: return QStringLiteral("TINYINT");
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("INTEGER");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("REAL");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case dbMemo: return QStringLiteral("TEXT");
    default: raise(err::DataConversion, QStringLiteral("Field type %1 is not supported.").arg(daoType));
    }
}

int typeByteSize(int daoType)
{
    switch (daoType) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    default: return 0;
    }
}

QString quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString quoteText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

int TableInfo::columnIndex(const QString &n) const
{
    if (!byName.isEmpty())
        return byName.value(n.toLower(), -1);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace dao::detail
