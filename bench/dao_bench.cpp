// What the database layer costs over plain SQLite, on rows as wide as a ledger year (70
// columns). Every benchmark does one piece of work through the layer and the same work with raw
// SQLite calls, alternately within each repetition, and reports both times and their ratio
// (medians): the two sides always share the machine's state of the moment.
//
//   dao_bench [--sizes=10000,100000,1000000] [benchmark options]
//
// The raw side opens its files with the layer's connection settings (flags, cache, journal mode
// as the file holds it, synchronous) and, like the layer, starts from typed values (dates,
// amounts, texts) and ends with them. The peak memory of a walk is measured in a fresh process
// of this program for each side (--walk-memory=layer|raw --file=...), which prints it.
// The sorted reads compare the layer with itself: a read sorted on a column without an index
// against the same read in the order of the primary key (bound: 2).
#include "pair.h"
#include "platform/dao/dao.h"
#include "platform/dao/sqlfunctions.h"
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using bench::runPair;

std::vector<int> gSizes = {10000, 100000, 1000000};
QString gSelf;

// ---- the ledger-like table ---------------------------------------------------------------------

// ID autonumber, 7 fields of a document, 50 amounts, 10 small numbers, 2 dates: 70 columns.
constexpr int kAmounts = 50;
constexpr int kNumbers = 10;

struct Column {
    QString name;
    int type;
    int size;
};

const std::vector<Column> &columns()   // without ID
{
    static const std::vector<Column> cols = [] {
        std::vector<Column> c = {{QStringLiteral("LP"), dao::dbLong, 0},
                                 {QStringLiteral("MIESIAC"), dao::dbInteger, 0},
                                 {QStringLiteral("DATA"), dao::dbDate, 0},
                                 {QStringLiteral("NR_DOWODU"), dao::dbText, 20},
                                 {QStringLiteral("KONTRAHENT"), dao::dbText, 50},
                                 {QStringLiteral("OPIS"), dao::dbText, 50},
                                 {QStringLiteral("NIP"), dao::dbText, 13}};
        for (int i = 1; i <= kAmounts; ++i)
            c.push_back({QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), dao::dbCurrency, 0});
        for (int i = 1; i <= kNumbers; ++i)
            c.push_back({QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), dao::dbInteger, 0});
        c.push_back({QStringLiteral("DATA_WPLYWU"), dao::dbDate, 0});
        c.push_back({QStringLiteral("DATA_ZAPLATY"), dao::dbDate, 0});
        return c;
    }();
    return cols;
}

// The values of row `i`, in the order of columns().
std::vector<vb::Variant> rowValues(int i)
{
    static const QDate start(2023, 1, 1);
    std::vector<vb::Variant> v;
    v.reserve(columns().size());
    const vb::Date day = vb::Date::fromQDate(start.addDays(i % 365));
    v.emplace_back(i + 1);
    v.emplace_back(static_cast<std::int16_t>(i % 365 / 31 + 1));
    v.emplace_back(day);
    v.emplace_back(QStringLiteral("FV %1/2023").arg(i + 1));
    v.emplace_back(QStringLiteral("Kontrahent nr %1 sp. z o.o.").arg(i % 997));
    v.emplace_back(QStringLiteral("Faktura za usługi nr %1").arg(i + 1));
    v.emplace_back(QStringLiteral("526-000-%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
    for (int k = 0; k < kAmounts; ++k)
        v.emplace_back(vb::Currency::fromRaw(static_cast<std::int64_t>((i * 37 + k * 101) % 1000000) * 100 + (k % 3 ? 0 : 1)));
    for (int k = 0; k < kNumbers; ++k)
        v.emplace_back(static_cast<std::int16_t>((i + k) % 7));
    v.emplace_back(day);
    v.emplace_back(day);
    return v;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A new file holding the empty table LEDGER, made through the layer: ID the primary key, LP
// and DATA indexed.
QString emptyLedger(const QString &name)
{
    const QString path = folder().filePath(name);
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
    dao::TableDef td = db.CreateTableDef(QStringLiteral("LEDGER"));
    dao::Field id = td.CreateField(QStringLiteral("ID"), dao::dbLong);
    id.SetAttributes(dao::dbAutoIncrField);
    td.Fields().Append(id);
    for (const Column &c : columns()) {
        dao::Field f = td.CreateField(c.name, c.type, c.size);
        if (c.type == dao::dbText)
            f.SetAllowZeroLength(true);
        if (c.type == dao::dbCurrency || c.type == dao::dbInteger)
            f.SetDefaultValue(0);
        td.Fields().Append(f);
    }
    const auto index = [&](const QString &name, const QString &column, bool primary) {
        dao::Index x = td.CreateIndex(name);
        x.SetPrimary(primary);
        x.SetUnique(primary);
        x.Fields().Append(x.CreateField(column));
        td.Indexes().Append(x);
    };
    index(QStringLiteral("PrimaryKey"), QStringLiteral("ID"), true);
    index(QStringLiteral("LP"), QStringLiteral("LP"), false);
    index(QStringLiteral("DATA"), QStringLiteral("DATA"), false);
    db.TableDefs().Append(td);
    db.Close();
    return path;
}

QString insertSql()
{
    QStringList names, marks;
    for (const Column &c : columns()) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO LEDGER (%1) VALUES (%2)").arg(names.join(u','), marks.join(u','));
}

// Rows from..to-1 written through the layer's Execute, in one transaction.
void fillThroughLayer(dao::Database &db, int from, int to)
{
    const QString sql = insertSql();
    dao::Transaction tx(db);
    for (int i = from; i < to; ++i)
        db.Execute(sql, dao::dbFailOnError, rowValues(i));
    tx.Commit();
}

// The ledger of `rows` rows, made once per run and shared by the reading benchmarks.
const QString &fullLedger(int rows)
{
    static std::map<int, QString> files;
    QString &path = files[rows];
    if (path.isEmpty()) {
        path = emptyLedger(QStringLiteral("full%1.db").arg(rows));
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
        for (int at = 0; at < rows; at += 100000)
            fillThroughLayer(db, at, std::min(rows, at + 100000));
        db.Close();
    }
    return path;
}

// ---- the raw side ------------------------------------------------------------------------------

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The layer's connection settings: no per-call mutex, its busy time-out and cache, full sync;
// the journal mode is the one the file holds (the layer stores it in the file).
sqlite3 *openRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        throw std::runtime_error("cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    check(sqlite3_exec(db, "PRAGMA cache_size = -32768; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr), db);
    return db;
}

struct RawStmt {
    RawStmt(sqlite3 *db, const char *sql)
    {
        check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
    }
    ~RawStmt() { sqlite3_finalize(s); }
    sqlite3_stmt *s = nullptr;
};

void rawExec(sqlite3 *db, const char *sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

// Values as the layer stores them: amounts as integers of ten-thousandths, dates as ISO text.
void bindRaw(sqlite3_stmt *s, int i, const vb::Variant &v)
{
    switch (v.type()) {
    case vb::VarType::Currency: sqlite3_bind_int64(s, i, v.get<vb::Currency>().raw()); return;
    case vb::VarType::Date: {
        const QDate q = v.get<vb::Date>().toQDate();
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", q.year(), q.month(), q.day());
        sqlite3_bind_text(s, i, buf, n, SQLITE_TRANSIENT);
        return;
    }
    case vb::VarType::String: {
        const QString &t = v.get<QString>();
        sqlite3_bind_text16(s, i, t.utf16(), static_cast<int>(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case vb::VarType::Integer: sqlite3_bind_int(s, i, v.get<std::int16_t>()); return;
    case vb::VarType::Long: sqlite3_bind_int(s, i, v.get<std::int32_t>()); return;
    default: sqlite3_bind_null(s, i); return;
    }
}

vb::Currency rawCurrency(sqlite3_stmt *s, int col) { return vb::Currency::fromRaw(sqlite3_column_int64(s, col)); }

vb::Date rawDate(sqlite3_stmt *s, int col)
{
    const unsigned char *p = sqlite3_column_text(s, col);
    auto num = [&](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (p[at + i] - '0');
        return v;
    };
    return vb::Date::fromYMD(num(0, 4), num(5, 2), num(8, 2));
}

QString rawText(sqlite3_stmt *s, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
}

void rawInsertRow(sqlite3 *db, sqlite3_stmt *ins, int i)
{
    const std::vector<vb::Variant> v = rowValues(i);
    for (size_t k = 0; k < v.size(); ++k)
        bindRaw(ins, static_cast<int>(k) + 1, v[k]);
    check(sqlite3_step(ins), db);
    sqlite3_reset(ins);
}

// ---- the layer side ----------------------------------------------------------------------------

void layerAddRow(dao::Recordset &rs, int i)
{
    const std::vector<vb::Variant> v = rowValues(i);
    rs.AddNew();
    for (size_t k = 0; k < v.size(); ++k)
        rs[columns()[k].name] = v[k];
    rs.Update();
}

// ---- inserting ---------------------------------------------------------------------------------

// `rows` rows into an empty table, in one transaction.
void BM_InsertEmpty(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString layerFile = QStringLiteral("insert_layer.db"), rawFile = QStringLiteral("insert_raw.db");
    QString path;
    runPair(state,
            {[&] { path = emptyLedger(layerFile); },
             [&] {
                 dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
                 dao::Recordset rs = db.OpenRecordset(QStringLiteral("LEDGER"), dao::dbOpenTable);
                 dao::Transaction tx(db);
                 for (int i = 0; i < rows; ++i)
                     layerAddRow(rs, i);
                 tx.Commit();
                 rs.Close();
                 db.Close();
             }},
            {[&] { path = emptyLedger(rawFile); },
             [&] {
                 sqlite3 *db = openRaw(path);
                 {
                     RawStmt ins(db, insertSql().toUtf8().constData());
                     rawExec(db, "BEGIN");
                     for (int i = 0; i < rows; ++i)
                         rawInsertRow(db, ins.s, i);
                     rawExec(db, "COMMIT");
                 }
                 sqlite3_close(db);
             }});
}

// 10,000 rows into a table that holds `rows` rows already; the added rows are removed again
// between the repetitions.
void BM_InsertFull(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    constexpr int added = 10000;
    const QString &path = fullLedger(rows);
    const auto removeAdded = [&] {
        sqlite3 *db = openRaw(path);
        rawExec(db, QStringLiteral("DELETE FROM LEDGER WHERE LP > %1").arg(rows).toUtf8().constData());
        sqlite3_close(db);
    };
    runPair(state,
            {removeAdded,
             [&] {
                 dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
                 dao::Recordset rs = db.OpenRecordset(QStringLiteral("LEDGER"), dao::dbOpenTable);
                 dao::Transaction tx(db);
                 for (int i = rows; i < rows + added; ++i)
                     layerAddRow(rs, i);
                 tx.Commit();
                 rs.Close();
                 db.Close();
             }},
            {removeAdded, [&] {
                 sqlite3 *db = openRaw(path);
                 {
                     RawStmt ins(db, insertSql().toUtf8().constData());
                     rawExec(db, "BEGIN");
                     for (int i = rows; i < rows + added; ++i)
                         rawInsertRow(db, ins.s, i);
                     rawExec(db, "COMMIT");
                 }
                 sqlite3_close(db);
             }});
    removeAdded();
}

// ---- reading -----------------------------------------------------------------------------------

void BM_GroupedSum(benchmark::State &state)
{
    const QString &path = fullLedger(static_cast<int>(state.range(0)));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    sqlite3 *raw = openRaw(path);
    vb::Currency total;
    runPair(state,
            {{}, [&] {
                 dao::Recordset rs = db.OpenRecordset(
                     QStringLiteral("SELECT Month(DATA), Sum(K01), Sum(K02) FROM LEDGER GROUP BY Month(DATA)"), dao::dbOpenSnapshot);
                 for (; !rs.EOF(); rs.MoveNext())
                     total += rs[1].Value().toCurrency() + rs[2].Value().toCurrency();
             }},
            {{}, [&] {
                 RawStmt s(raw, "SELECT CAST(strftime('%m', DATA) AS INTEGER), sum(K01), sum(K02) FROM LEDGER "
                                "GROUP BY CAST(strftime('%m', DATA) AS INTEGER)");
                 while (sqlite3_step(s.s) == SQLITE_ROW)
                     total += rawCurrency(s.s, 1) + rawCurrency(s.s, 2);
             }});
    benchmark::DoNotOptimize(total);
    sqlite3_close(raw);
}

const char *const kWalkSql = "SELECT LP, DATA, K01, K02, OPIS FROM LEDGER";

std::int64_t walkLayer(dao::Database &db, const QString &sql, int type)
{
    std::int64_t sum = 0;
    dao::Recordset rs = db.OpenRecordset(sql, type);
    for (; !rs.EOF(); rs.MoveNext()) {
        const vb::Variant lp = rs["LP"].Value(), data = rs["DATA"].Value(), k1 = rs["K01"].Value(), k2 = rs["K02"].Value(),
                          opis = rs["OPIS"].Value();
        sum += lp.get<std::int32_t>() + static_cast<std::int64_t>(data.get<vb::Date>().serial()) + k1.get<vb::Currency>().raw()
               + k2.get<vb::Currency>().raw() + opis.get<QString>().size();
    }
    return sum;
}

std::int64_t walkRaw(sqlite3 *db, const char *sql)
{
    std::int64_t sum = 0;
    RawStmt s(db, sql);
    const int n = sqlite3_column_count(s.s);
    auto col = [&](const char *name) {
        for (int i = 0; i < n; ++i)
            if (std::strcmp(sqlite3_column_name(s.s, i), name) == 0)
                return i;
        return -1;
    };
    const int lp = col("LP"), data = col("DATA"), k1 = col("K01"), k2 = col("K02"), opis = col("OPIS");
    while (sqlite3_step(s.s) == SQLITE_ROW)
        sum += sqlite3_column_int(s.s, lp) + static_cast<std::int64_t>(rawDate(s.s, data).serial())
               + rawCurrency(s.s, k1).raw() + rawCurrency(s.s, k2).raw() + rawText(s.s, opis).size();
    return sum;
}

// Five fields of every row, through a snapshot.
void BM_WalkFiveFields(benchmark::State &state)
{
    const QString &path = fullLedger(static_cast<int>(state.range(0)));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    sqlite3 *raw = openRaw(path);
    std::int64_t sum = 0;
    runPair(state, {{}, [&] { sum += walkLayer(db, QString::fromLatin1(kWalkSql), dao::dbOpenSnapshot); }},
            {{}, [&] { sum += walkRaw(raw, kWalkSql); }});
    benchmark::DoNotOptimize(sum);
    sqlite3_close(raw);
}

// One row saved through a recordset opened on the table (open, AddNew, Update, close) against
// one INSERT prepared and run; each in its own implicit transaction.
void saveOneRow(benchmark::State &state, int type)
{
    const int rows = static_cast<int>(state.range(0));
    constexpr int saves = 20;
    const QString &path = fullLedger(rows);
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    sqlite3 *raw = openRaw(path);
    int next = rows;
    const QString sql = insertSql();
    runPair(state,
            {{}, [&] {
                 for (int k = 0; k < saves; ++k) {
                     dao::Recordset rs = db.OpenRecordset(QStringLiteral("LEDGER"), type);
                     layerAddRow(rs, next++);
                     rs.Close();
                 }
             }},
            {{}, [&] {
                 for (int k = 0; k < saves; ++k) {
                     RawStmt ins(raw, sql.toUtf8().constData());
                     rawInsertRow(raw, ins.s, next++);
                 }
             }});
    state.counters["saves"] = saves;
    db.Close();
    rawExec(raw, QStringLiteral("DELETE FROM LEDGER WHERE LP > %1").arg(rows).toUtf8().constData());
    sqlite3_close(raw);
}

void BM_SaveRowTable(benchmark::State &state) { saveOneRow(state, dao::dbOpenTable); }
void BM_SaveRowDynaset(benchmark::State &state) { saveOneRow(state, dao::dbOpenDynaset); }

// A single-row save in its own transaction, through a recordset the form keeps open.
void BM_SaveInTransaction(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    constexpr int saves = 20;
    const QString &path = fullLedger(rows);
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("LEDGER"), dao::dbOpenTable);
    sqlite3 *raw = openRaw(path);
    RawStmt ins(raw, insertSql().toUtf8().constData());
    int next = rows;
    runPair(state,
            {{}, [&] {
                 for (int k = 0; k < saves; ++k) {
                     dao::Transaction tx(db);
                     layerAddRow(rs, next++);
                     tx.Commit();
                 }
             }},
            {{}, [&] {
                 for (int k = 0; k < saves; ++k) {
                     rawExec(raw, "BEGIN");
                     rawInsertRow(raw, ins.s, next++);
                     rawExec(raw, "COMMIT");
                 }
             }});
    state.counters["saves"] = saves;
    rs.Close();
    db.Close();
    sqlite3_finalize(std::exchange(ins.s, nullptr));
    rawExec(raw, QStringLiteral("DELETE FROM LEDGER WHERE LP > %1").arg(rows).toUtf8().constData());
    sqlite3_close(raw);
}

// FindFirst on a dynaset of the whole table for a row near its end, against the query for the
// same row: on an indexed field (LP) and on one without an index (NR_DOWODU).
void findFirst(benchmark::State &state, const char *field)
{
    const int rows = static_cast<int>(state.range(0));
    constexpr int finds = 10;
    const QString &path = fullLedger(rows);
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    sqlite3 *raw = openRaw(path);
    // The text columns compare in the program's collation, which a program that searches them
    // has to register (nothing else of the layer's functions is used here).
    dao::sqlfn::registerAll(raw);
    const bool byLp = std::strcmp(field, "LP") == 0;
    const auto target = [&](int k) {
        const int i = rows - 1 - k * 7;
        return byLp ? vb::Variant(i + 1) : vb::Variant(QStringLiteral("FV %1/2023").arg(i + 1));
    };
    const QString criteria = QString::fromLatin1(field) + QStringLiteral(" = ?");
    const QByteArray rawSql = QStringLiteral("SELECT * FROM LEDGER WHERE %1 = ?").arg(QString::fromLatin1(field)).toUtf8();
    std::int64_t sum = 0;
    runPair(state,
            {{}, [&] {
                 dao::Recordset rs = db.OpenRecordset(QStringLiteral("LEDGER"), dao::dbOpenDynaset);
                 for (int k = 0; k < finds; ++k) {
                     rs.FindFirst(criteria, {target(k)});
                     sum += rs["K01"].Value().toCurrency().raw();
                 }
                 rs.Close();
             }},
            {{}, [&] {
                 RawStmt s(raw, rawSql.constData());
                 for (int k = 0; k < finds; ++k) {
                     bindRaw(s.s, 1, target(k));
                     if (sqlite3_step(s.s) == SQLITE_ROW)
                         sum += rawCurrency(s.s, 8).raw();
                     sqlite3_reset(s.s);
                 }
             }});
    benchmark::DoNotOptimize(sum);
    db.Close();
    sqlite3_close(raw);
}

void BM_FindFirstIndexed(benchmark::State &state) { findFirst(state, "LP"); }
void BM_FindFirstScanning(benchmark::State &state) { findFirst(state, "NR_DOWODU"); }

// ---- a sorted read -------------------------------------------------------------------------------

// A contractors table of `rows` rows made once per run: ID the primary key, the name without an
// index, in an order that has nothing to do with the IDs.
const QString &contractors(int rows)
{
    static std::map<int, QString> files;
    QString &path = files[rows];
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("kontrahenci%1.db").arg(rows));
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
        db.Execute(QStringLiteral("CREATE TABLE KONTRAHENCI (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, NAZWA TEXT(50), "
                                  "NAZWA1 TEXT(50), ULICA TEXT(40), KOD TEXT(6), MIASTO TEXT(20), NIP TEXT(20), STALY YESNO)"));
        const QString sql = QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, NAZWA1, ULICA, KOD, MIASTO, NIP, STALY) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        const QStringList first = {QStringLiteral("Żuraw"), QStringLiteral("Łoś"), QStringLiteral("Ćma"), QStringLiteral("Adamczyk"),
                                   QStringLiteral("nowak"), QStringLiteral("Ślusarz"), QStringLiteral("Kowalski")};
        dao::Transaction tx(db);
        for (int i = 0; i < rows; ++i) {
            const int k = static_cast<int>((static_cast<qint64>(i) * 7919) % rows);
            db.Execute(sql, dao::dbFailOnError,
                       {QStringLiteral("%1 %2 sp. z o.o.").arg(first[k % first.size()]).arg(k), QStringLiteral("Oddział %1").arg(i % 13),
                        QStringLiteral("ul. Długa %1").arg(i % 200), QStringLiteral("00-%1").arg(i % 1000, 3, 10, QLatin1Char('0')),
                        QStringLiteral("Miasto %1").arg(i % 50), QStringLiteral("526-000-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                        i % 10 == 0});
        }
        tx.Commit();
        db.Close();
    }
    return path;
}

// Every row read through a snapshot, as a dictionary list reads it: sorted on the name, which
// has no index, against the same read in the order of the IDs.
void sortedRead(benchmark::State &state, const char *columns)
{
    const QString &path = contractors(static_cast<int>(state.range(0)));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    const QString select = QStringLiteral("SELECT %1 FROM KONTRAHENCI ORDER BY ").arg(QLatin1String(columns));
    std::int64_t sum = 0;
    const auto read = [&](const QString &order) {
        dao::Recordset rs = db.OpenRecordset(select + order, dao::dbOpenSnapshot, dao::dbReadOnly);
        for (; !rs.EOF(); rs.MoveNext())
            sum += rs["ID"].Value().get<std::int32_t>() + rs["NAZWA"].Value().get<QString>().size();
        rs.Close();
    };
    bench::runPair(state, {{}, [&] { read(QStringLiteral("NAZWA, ID")); }}, {{}, [&] { read(QStringLiteral("ID")); }},
                   "by_name_ms", "by_id_ms");
    benchmark::DoNotOptimize(sum);
    db.Close();
}

void BM_SortedReadTwoFields(benchmark::State &state) { sortedRead(state, "ID, NAZWA"); }
void BM_SortedReadAllFields(benchmark::State &state) { sortedRead(state, "*"); }

// ---- peak memory of a walk, each side in a fresh process -----------------------------------------

// The child reports its own peak (the kernel's figure for a child process would also count
// the memory of this one, which it shares until it starts the program).
long peakKilobytesOf(const QString &side, const QString &file)
{
    const QByteArray command = "'" + QFile::encodeName(gSelf) + "' --walk-memory=" + side.toUtf8() + " '--file="
                               + QFile::encodeName(file) + "'";
    FILE *child = popen(command.constData(), "r");
    if (!child)
        throw std::runtime_error("cannot start the walk");
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, child) != nullptr;
    if (pclose(child) != 0 || !read)
        throw std::runtime_error("the walk failed");
    return std::atol(line);
}

long ownPeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void BM_WalkPeakMemory(benchmark::State &state)
{
    const QString &path = fullLedger(static_cast<int>(state.range(0)));
    long layer = 0, raw = 0;
    for (auto _ : state) {
        layer = peakKilobytesOf(QStringLiteral("layer"), path);
        raw = peakKilobytesOf(QStringLiteral("raw"), path);
    }
    state.counters["layer_MB"] = layer / 1024.0;
    state.counters["raw_MB"] = raw / 1024.0;
    state.counters["ratio"] = raw > 0 ? double(layer) / double(raw) : 0;
}

// The child's part: every row of the table walked, five fields read.
int walkForMemory(const QString &side, const QString &file)
{
    const QByteArray all = "SELECT * FROM LEDGER";
    if (side == QLatin1String("layer")) {
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
        benchmark::DoNotOptimize(walkLayer(db, QString::fromLatin1(all), dao::dbOpenSnapshot));
        db.Close();
    } else {
        sqlite3 *db = openRaw(file);
        benchmark::DoNotOptimize(walkRaw(db, all.constData()));
        sqlite3_close(db);
    }
    std::printf("%ld\n", ownPeakKilobytes());
    return 0;
}

void registerAll()
{
    // More repetitions of the quicker pieces: their medians hold against a busy machine.
    const auto sized = [](const char *name, auto fn, int heavy, std::initializer_list<int> only = {}) {
        for (int n : gSizes)
            if (only.size() == 0 || std::find(only.begin(), only.end(), n) != only.end())
                benchmark::RegisterBenchmark(name, fn)
                    ->Arg(n)
                    ->Iterations(n >= 1000000 ? heavy : n >= 100000 ? 2 * heavy + 1 : 6 * heavy + 1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
    };
    sized("InsertEmpty", BM_InsertEmpty, 3);
    sized("InsertFull", BM_InsertFull, 3);
    sized("GroupedSum", BM_GroupedSum, 5);
    sized("WalkFiveFields", BM_WalkFiveFields, 5);
    sized("SaveRowTable", BM_SaveRowTable, 5, {1000000});
    sized("SaveRowDynaset", BM_SaveRowDynaset, 5, {1000000});
    sized("SaveInTransaction", BM_SaveInTransaction, 5, {100000});
    sized("FindFirstIndexed", BM_FindFirstIndexed, 5, {100000});
    sized("FindFirstScanning", BM_FindFirstScanning, 5, {100000});
    // The sorted reads are sized by their own table (50,000 contractors), whatever --sizes says.
    benchmark::RegisterBenchmark("SortedReadTwoFields", BM_SortedReadTwoFields)
        ->Arg(50000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SortedReadAllFields", BM_SortedReadAllFields)
        ->Arg(50000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WalkPeakMemory", BM_WalkPeakMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    gSelf = QString::fromLocal8Bit(argv[0]);
    QString walkSide, walkFile;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--sizes=")) {
            gSizes.clear();
            for (const QByteArray &n : a.mid(8).split(','))
                gSizes.push_back(n.toInt());
        } else if (a.startsWith("--walk-memory=")) {
            walkSide = QString::fromLatin1(a.mid(14));
        } else if (a.startsWith("--file=")) {
            walkFile = QFile::decodeName(a.mid(7));
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!walkSide.isEmpty())
        return walkForMemory(walkSide, walkFile);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data()))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
