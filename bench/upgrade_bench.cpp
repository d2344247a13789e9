// Opening a company: the first opening of a new company (creation and upgrade, as the program
// does them: the working year is the current one) against building the same schema from one SQL
// script with raw SQLite, with the median and spread of each; the same by the whole upgrade
// history (a company made at version 1); the opening of an upgraded company holding
// ten year tables of 50,000 rows against the opening of an empty one, in turns within one run
// (the ratio is what stays of the data's weight on an opening); and the check of the pages that
// every opening runs, on a company of 60,000 rows, against the rest of its opening.
#include "common/session.h"
#include "pair.h"
#include "common/programstate.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/newcompany/newcompany.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/dao/sqlfunctions.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString NewFile(int n) { return folder().path() + QStringLiteral("/firma%1.db").arg(n); }

void OpenUpgraded(const QString &path)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::UpgradeDb(db);
    db.Close();
}

void RemoveFile(const QString &path)
{
    if (path.isEmpty())
        return;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// The day of the bench's clock: a new company is created and first opened on it.
vb::Date BenchDay() { return vb::Date::fromQDate(QDate(2026, 6, 15)); }

// The working year of a new company's first opening, as the program sets it: the current year.
class FirstOpeningYear {
public:
    FirstOpeningYear() : kept_(common::Session().TaxYear) { common::Session().TaxYear = 2026; }
    ~FirstOpeningYear() { common::Session().TaxYear = kept_; }

private:
    std::int16_t kept_;
};

// A new company as the program makes it, and one made at version 1 that goes through every step.
void CreateCompany(const QString &path) { lidrano::clsBazaNowejFirmy(BenchDay).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1)); }
void CreateAtVersion1(const QString &path)
{
    lidrano::clsStrukturaBazy({}, BenchDay).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
}

void BM_FirstOpeningByHistory(benchmark::State &state)
{
    const FirstOpeningYear year;
    int n = 0;
    for (auto _ : state) {
        const QString path = NewFile(++n);
        CreateAtVersion1(path);
        OpenUpgraded(path);
        state.PauseTiming();
        RemoveFile(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpeningByHistory)->Unit(benchmark::kMillisecond)->Iterations(5);

// The creation alone, to tell its share of the first opening.
void BM_CreationOnly(benchmark::State &state)
{
    const FirstOpeningYear year;
    int n = 100;
    for (auto _ : state) {
        const QString path = NewFile(++n);
        CreateCompany(path);
        state.PauseTiming();
        RemoveFile(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreationOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

QString UpgradedCompany(int n)
{
    const QString path = NewFile(n);
    CreateAtVersion1(path);
    OpenUpgraded(path);
    return path;
}

// The ledger and the sales register of 2019 to 2023 with `rows` rows each, written as the
// program writes them (the columns it does not name take their defaults).
void FillYears(const QString &path, int rows)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    for (int year = 2019; year <= 2023; ++year) {
        const QString yy = QString::number(year % 100);
        for (const QString &base : {QStringLiteral("KSIEGA"), QStringLiteral("EWIDSPRZ_VAT")}) {
            const QString sql = QStringLiteral("INSERT INTO %1%2 (MIESIAC, ROK, LP, DATA_ZDARZENIA, NR_DOWODU, OPIS_ZDARZENIA) "
                                               "VALUES (?, ?, ?, ?, ?, ?)")
                                    .arg(base, yy);
            dao::Transaction tx(db);
            for (int i = 0; i < rows; ++i) {
                const QDate day = QDate(year, 1, 1).addDays(i % 365);
                db.Execute(sql, dao::dbFailOnError,
                           {vb::Variant(static_cast<std::int16_t>(day.month())), vb::Variant(static_cast<std::int16_t>(year)),
                            vb::Variant(i + 1), vb::Variant(vb::Date::fromQDate(day)),
                            vb::Variant(QStringLiteral("FV %1/%2").arg(i + 1).arg(year)),
                            vb::Variant(QStringLiteral("Sprzedaż towarów"))});
            }
            tx.Commit();
        }
    }
    db.Close();
}

// The schema and rows of a company after its first opening, as one script of SQL statements.
QByteArray ScriptOf(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::sqlfn::registerAll(db);
    QByteArray script = "BEGIN;\n";
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        script += reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
        script += ";\n";
    }
    sqlite3_finalize(s);
    script += "COMMIT;\n";
    sqlite3_close(db);
    return script;
}

// The baseline of a first opening: a new file made with raw SQLite from one script of the same
// schema, in the journal mode and sync the layer uses.
void BuildFromScript(const QString &path, const QByteArray &script)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    dao::sqlfn::registerAll(db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
    char *error = nullptr;
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("the script failed: %s", error);
    sqlite3_close(db);
}

// The first opening (creation and upgrade) against the one-script baseline, in turns: the
// medians, their ratio, and the spread (slowest less fastest) of each side's runs.
void BM_FirstOpeningAgainstScript(benchmark::State &state)
{
    const FirstOpeningYear year;
    const QString model = NewFile(300);
    CreateCompany(model);
    OpenUpgraded(model);
    const QByteArray script = ScriptOf(model);
    int n = 300;
    QString layerFile, rawFile;
    std::vector<double> opening, baseline;
    bench::runPair(state,
                   {[&] { RemoveFile(layerFile); layerFile = NewFile(++n); },
                    [&] {
                        const double t = bench::seconds([&] {
                            CreateCompany(layerFile);
                            OpenUpgraded(layerFile);
                        });
                        opening.push_back(t * 1e3);
                    }},
                   {[&] { RemoveFile(rawFile); rawFile = NewFile(++n); },
                    [&] { baseline.push_back(bench::seconds([&] { BuildFromScript(rawFile, script); }) * 1e3); }},
                   "first_opening_ms", "script_ms");
    const auto spread = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()); };
    state.counters["first_opening_spread_ms"] = spread(opening);
    state.counters["script_spread_ms"] = spread(baseline);
    RemoveFile(layerFile);
    RemoveFile(rawFile);
}
BENCHMARK(BM_FirstOpeningAgainstScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Reopening(benchmark::State &state)
{
    const QString empty = UpgradedCompany(200);
    const QString full = UpgradedCompany(201);
    FillYears(full, 50000);
    OpenUpgraded(full);   // the rows' first opening, which may fill what they lack
    bench::runPair(state, {{}, [&] { OpenUpgraded(full); }}, {{}, [&] { OpenUpgraded(empty); }}, "full_ms", "empty_ms");
}
BENCHMARK(BM_Reopening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The check of the pages at an opening, on a company of 60,000 rows, against the rest of the
// opening (the upgrade's work of every opening).
void BM_OpeningCheck(benchmark::State &state)
{
    const QString full = UpgradedCompany(400);
    FillYears(full, 6000);
    OpenUpgraded(full);
    bench::runPair(state,
                   {{}, [&] {
                        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(full, false, true);
                        if (!db.CheckIntegrity().isEmpty())
                            qFatal("a sound company was found damaged");
                        db.Close();
                    }},
                   {{}, [&] { OpenUpgraded(full); }}, "check_ms", "opening_ms");
}
BENCHMARK(BM_OpeningCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    common::Session().TaxYear = 2023;
    // A fixed day after 2023: the openings also make the year tables of 2024 to 2026.
    vb::SetClock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
