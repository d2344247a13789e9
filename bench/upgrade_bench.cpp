// Opening a company: the first opening of a new company (creation and upgrade) and an opening
// of a company that is upgraded already.
#include "common/programstate.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString NewFile(const QTemporaryDir &dir, int n) { return dir.path() + QStringLiteral("/firma%1.db").arg(n); }

void OpenUpgraded(const QString &path)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::UpgradeDb(db);
    db.Close();
}

void BM_FirstOpening(benchmark::State &state)
{
    QTemporaryDir dir;
    common::Session().TaxYear = 2023;
    int n = 0;
    for (auto _ : state) {
        const QString path = NewFile(dir, ++n);
        lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
        OpenUpgraded(path);
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

// The creation alone, to tell its share of the first opening.
void BM_CreationOnly(benchmark::State &state)
{
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        const QString path = NewFile(dir, ++n);
        lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreationOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RepeatedOpening(benchmark::State &state)
{
    QTemporaryDir dir;
    common::Session().TaxYear = 2023;
    const QString path = NewFile(dir, 0);
    lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
    OpenUpgraded(path);
    for (auto _ : state)
        OpenUpgraded(path);
}
BENCHMARK(BM_RepeatedOpening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    // A fixed day after 2023: the openings also make the year tables of 2024 to 2026.
    vb::SetClock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
