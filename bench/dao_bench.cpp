// What the database layer costs over plain SQLite, on ledger-like rows: each piece of work is
// measured through the layer and done again with raw SQLite calls in the same run.
//
//   dao_bench [--rows=N] [benchmark options]
//
// Both sides start from the same typed values (dates, amounts, texts) and end with them, so
// the raw side also formats dates as ISO text and turns REALs into exact amounts.
#include "platform/dao/dao.h"
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>

namespace {

int gRows = 100000;

struct Row {
    int lp;
    vb::Date data;
    vb::Currency kwota[3];
    QString opis;
};

std::vector<Row> &rows()
{
    static std::vector<Row> r = [] {
        std::vector<Row> out;
        out.reserve(static_cast<size_t>(gRows));
        const QDate start(2023, 1, 1);
        for (int i = 0; i < gRows; ++i) {
            Row row;
            row.lp = i + 1;
            row.data = vb::Date::fromQDate(start.addDays(i % 365));
            row.kwota[0] = vb::Currency::fromRaw(static_cast<std::int64_t>(i % 100000) * 100 + 1);
            row.kwota[1] = vb::Currency::fromRaw(123456789);
            row.kwota[2] = vb::Currency::fromRaw(static_cast<std::int64_t>(i) * 37 % 1000000);
            row.opis = QStringLiteral("Faktura nr %1/2023 za usługi").arg(i + 1);
            out.push_back(row);
        }
        return out;
    }();
    return r;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The raw connections get the settings the layer gives its own, so that only the layer's own
// work is measured.
sqlite3 *openRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    return db;
}

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A new file with an empty LEDGER table made through the layer (its own conventions).
QString emptyLedger(const QString &name)
{
    const QString path = folder().filePath(name);
    QFile::remove(path);
    dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
    dao::TableDef td = db.CreateTableDef(QStringLiteral("LEDGER"));
    dao::Field f = td.CreateField(QStringLiteral("ID"), dao::dbLong);
    f.SetAttributes(dao::dbAutoIncrField);
    td.Fields().Append(f);
    td.Fields().Append(td.CreateField(QStringLiteral("LP"), dao::dbLong));
    td.Fields().Append(td.CreateField(QStringLiteral("DATA"), dao::dbDate));
    for (const char *k : {"KWOTA1", "KWOTA2", "KWOTA3"}) {
        f = td.CreateField(QString::fromLatin1(k), dao::dbCurrency);
        f.SetDefaultValue(0);
        td.Fields().Append(f);
    }
    f = td.CreateField(QStringLiteral("OPIS"), dao::dbText, 50);
    f.SetAllowZeroLength(true);
    td.Fields().Append(f);
    db.TableDefs().Append(td);
    db.Close();
    return path;
}

// ISO text of a date, as a program over raw SQLite would write it.
int isoDate(const vb::Date &d, char *buf)
{
    const QDate q = d.toQDate();
    return std::snprintf(buf, 16, "%04d-%02d-%02d", q.year(), q.month(), q.day());
}

vb::Date parseIso(const unsigned char *p)
{
    auto num = [&](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (p[at + i] - '0');
        return v;
    };
    return vb::Date::fromYMD(num(0, 4), num(5, 2), num(8, 2));
}

vb::Currency currencyOf(sqlite3_stmt *s, int col)
{
    if (sqlite3_column_type(s, col) == SQLITE_INTEGER)
        return vb::Currency::fromRaw(sqlite3_column_int64(s, col) * 10000);
    return vb::Currency::fromRaw(std::llround(sqlite3_column_double(s, col) * 10000.0));
}

void bindCurrency(sqlite3_stmt *s, int i, vb::Currency c)
{
    if (c.raw() % 10000 == 0)
        sqlite3_bind_int64(s, i, c.raw() / 10000);
    else
        sqlite3_bind_double(s, i, static_cast<double>(c.raw()) / 10000.0);
}

// ---- inserting ---------------------------------------------------------------------------------

void BM_Insert_Layer(benchmark::State &state)
{
    const auto &data = rows();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = emptyLedger(QStringLiteral("insert_layer.db"));
        state.ResumeTiming();
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("LEDGER"), dao::dbOpenTable);
        db.BeginTrans();
        for (const Row &r : data) {
            rs.AddNew();
            rs["LP"] = r.lp;
            rs["DATA"] = r.data;
            rs["KWOTA1"] = r.kwota[0];
            rs["KWOTA2"] = r.kwota[1];
            rs["KWOTA3"] = r.kwota[2];
            rs["OPIS"] = r.opis;
            rs.Update();
        }
        db.CommitTrans();
        rs.Close();
        db.Close();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}

void BM_Insert_Raw(benchmark::State &state)
{
    const auto &data = rows();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = emptyLedger(QStringLiteral("insert_raw.db"));
        state.ResumeTiming();
        sqlite3 *db = openRaw(path);
        sqlite3_stmt *ins = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO LEDGER (LP, DATA, KWOTA1, KWOTA2, KWOTA3, OPIS) VALUES (?, ?, ?, ?, ?, ?)", -1,
                                 &ins, nullptr),
              db);
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        char iso[16];
        for (const Row &r : data) {
            sqlite3_bind_int(ins, 1, r.lp);
            sqlite3_bind_text(ins, 2, iso, isoDate(r.data, iso), SQLITE_TRANSIENT);
            for (int k = 0; k < 3; ++k)
                bindCurrency(ins, 3 + k, r.kwota[k]);
            sqlite3_bind_text16(ins, 6, r.opis.utf16(), static_cast<int>(r.opis.size() * 2), SQLITE_TRANSIENT);
            check(sqlite3_step(ins), db);
            sqlite3_reset(ins);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_finalize(ins);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}

// ---- reading -----------------------------------------------------------------------------------

// The ledger that the reading benchmarks share, filled once.
const QString &fullLedger()
{
    static const QString path = [] {
        const QString p = emptyLedger(QStringLiteral("full.db"));
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(p);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("LEDGER"), dao::dbOpenDynaset, dao::dbAppendOnly);
        db.BeginTrans();
        for (const Row &r : rows()) {
            rs.AddNew();
            rs["LP"] = r.lp;
            rs["DATA"] = r.data;
            rs["KWOTA1"] = r.kwota[0];
            rs["KWOTA2"] = r.kwota[1];
            rs["KWOTA3"] = r.kwota[2];
            rs["OPIS"] = r.opis;
            rs.Update();
        }
        db.CommitTrans();
        db.Close();
        return p;
    }();
    return path;
}

void BM_SumByMonth_Layer(benchmark::State &state)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(fullLedger());
    vb::Currency total;
    for (auto _ : state) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Month(DATA), Sum(KWOTA1) FROM LEDGER GROUP BY Month(DATA)"),
                                             dao::dbOpenSnapshot);
        int months = 0;
        while (!rs.EOF()) {
            total += rs[1].Value().toCurrency();
            ++months;
            rs.MoveNext();
        }
        if (months != 12)
            state.SkipWithError("expected 12 months");
    }
    benchmark::DoNotOptimize(total);
}

void BM_SumByMonth_Raw(benchmark::State &state)
{
    sqlite3 *db = openRaw(fullLedger());
    vb::Currency total;
    for (auto _ : state) {
        sqlite3_stmt *s = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT CAST(strftime('%m', DATA) AS INTEGER), sum(KWOTA1) FROM LEDGER "
                                     "GROUP BY CAST(strftime('%m', DATA) AS INTEGER)",
                                 -1, &s, nullptr),
              db);
        int months = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            total += currencyOf(s, 1);
            ++months;
        }
        sqlite3_finalize(s);
        if (months != 12)
            state.SkipWithError("expected 12 months");
    }
    benchmark::DoNotOptimize(total);
    sqlite3_close(db);
}

void BM_WalkSnapshot_Layer(benchmark::State &state)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(fullLedger());
    std::int64_t sum = 0;
    for (auto _ : state) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM LEDGER"), dao::dbOpenSnapshot);
        while (!rs.EOF()) {
            const vb::Variant lp = rs["LP"].Value();
            const vb::Variant data = rs["DATA"].Value();
            const vb::Variant k1 = rs["KWOTA1"].Value();
            const vb::Variant k2 = rs["KWOTA2"].Value();
            const vb::Variant opis = rs["OPIS"].Value();
            sum += lp.get<std::int32_t>() + static_cast<std::int64_t>(data.get<vb::Date>().serial()) + k1.get<vb::Currency>().raw()
                   + k2.get<vb::Currency>().raw() + opis.get<QString>().size();
            rs.MoveNext();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * gRows);
}

void BM_WalkSnapshot_Raw(benchmark::State &state)
{
    sqlite3 *db = openRaw(fullLedger());
    std::int64_t sum = 0;
    for (auto _ : state) {
        sqlite3_stmt *s = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT * FROM LEDGER", -1, &s, nullptr), db);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const int lp = sqlite3_column_int(s, 1);
            const vb::Date data = parseIso(sqlite3_column_text(s, 2));
            const vb::Currency k1 = currencyOf(s, 3);
            const vb::Currency k2 = currencyOf(s, 4);
            const QString opis = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 6)), sqlite3_column_bytes(s, 6));
            sum += lp + static_cast<std::int64_t>(data.serial()) + k1.raw() + k2.raw() + opis.size();
        }
        sqlite3_finalize(s);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * gRows);
    sqlite3_close(db);
}

BENCHMARK(BM_Insert_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Insert_Raw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SumByMonth_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SumByMonth_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkSnapshot_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkSnapshot_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0) {
            gRows = std::atoi(argv[i] + 7);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
