// Opening a company: the first opening of a new company (creation and upgrade), and the opening
// of an upgraded company holding ten year tables of 50,000 rows against the opening of an empty
// one, in turns within one run (the ratio is what stays of the data's weight on an opening).
#include "pair.h"
#include "common/programstate.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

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
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

void BM_FirstOpening(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        const QString path = NewFile(++n);
        lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
        OpenUpgraded(path);
        state.PauseTiming();
        RemoveFile(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

// The creation alone, to tell its share of the first opening.
void BM_CreationOnly(benchmark::State &state)
{
    int n = 100;
    for (auto _ : state) {
        const QString path = NewFile(++n);
        lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
        state.PauseTiming();
        RemoveFile(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreationOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

QString UpgradedCompany(int n)
{
    const QString path = NewFile(n);
    lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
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

void BM_Reopening(benchmark::State &state)
{
    const QString empty = UpgradedCompany(200);
    const QString full = UpgradedCompany(201);
    FillYears(full, 50000);
    OpenUpgraded(full);   // the rows' first opening, which may fill what they lack
    bench::runPair(state, {{}, [&] { OpenUpgraded(full); }}, {{}, [&] { OpenUpgraded(empty); }}, "full_ms", "empty_ms");
}
BENCHMARK(BM_Reopening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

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
