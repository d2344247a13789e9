// The JPK_V7M writer's bound, measured in one run on a company database made by the creation
// and the upgrade: writing the file of a month with N sales and N purchase rows takes at most
// 2x a hand-written SQLite read of the same rows plus writing the same bytes (through the same
// temporary-file-and-rename), and the writer's memory does not grow with the rows (the peak
// growth while writing a month of N rows against a month of N/10 rows).
//
//   jpk_bench [rows]      (default 100000; use a Release build for figures)
//
// Prints the figures and the ratio; the exit code is 1 when a bound is missed.
#include "bench_timing.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/jpk/companydata.h"
#include "lidrano/jpk/v7file.h"
#include "platform/dao/dao.h"
#include "platform/vb/safefile.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

void makeCompany(const QString &path)
{
    lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::UpgradeDb(db);
    db.Execute(QStringLiteral("UPDATE firma SET nip=?, kod_us=?, prawna_fizyczna=?, nazwa=?, email=?, telefon=?"),
               dao::dbFailOnError,
               {QStringLiteral("5260001246"), QStringLiteral("1471"), false, QStringLiteral("Firma & Syn"),
                QStringLiteral("biuro@firma.pl"), QStringLiteral("221234567")});
    db.Close();
}

// N sales (23 %, some with GTU and procedure marks) and N purchases in the month, through the layer.
void fill(const QString &path, int month, int n)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    for (int i = 0; i < n; ++i) {
        const vb::Date date = vb::Date::fromYMD(2023, month, 1 + i % 28);
        const vb::Currency a = vb::Currency::fromRaw(std::int64_t(i % 9973) * 100 + 10000);
        const vb::Currency v = vb::Currency::fromRaw(std::int64_t(i % 9973) * 23 + 2300);
        const QString nr = QStringLiteral("FV/%1/%2/2023").arg(i + 1).arg(month);
        const QString nip = i % 7 == 0 ? QStringLiteral("DE123456789") : QStringLiteral("526-000-12-46");
        const QString nazwa = QStringLiteral("Kontrahent %1 & Syn <sp. j.>").arg(i % 500);
        db.Execute(QStringLiteral("INSERT INTO ewidsprz_vat23 (miesiac, rok, lp, data_zdarzenia, nr_dowodu, kontrahent_nazwa, "
                                  "kontrahent_nip, netto_23, vat_23, netto_razem, vat_razem, raport_fisk, typ, gtu06, tp) "
                                  "VALUES (?, 2023, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                   dao::dbFailOnError,
                   {month, i + 1, date, nr, nazwa, nip, a, v, a, v, i % 3 == 0 ? 1 : 0, i % 5 == 0 ? 1 : 0, i % 11 == 0 ? 1 : 0});
        db.Execute(QStringLiteral("INSERT INTO ewidzak_vat23 (miesiac, rok, lp, data_zdarzenia, data_transakcji, nr_dowodu, "
                                  "kontrahent_nazwa, kontrahent_nip, netto_23, vat_23, netto_razem, vat_razem, vat_odliczony, "
                                  "rodzaj_wnt, opis_zakupu, typ) VALUES (?, 2023, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)"),
                   dao::dbFailOnError, {month, i + 1, date, date, nr, nazwa, nip, a, v, a, v, v, i % 10 == 0 ? 2 : 1});
    }
    tx.Commit();
    db.Close();
}

lidrano::jpk::V7FileTask task(const QString &folder, int month)
{
    lidrano::jpk::V7FileTask z;
    z.choice.year = 2023;
    z.choice.month = month;
    lidrano::jpk::WyczyscPola(z.fields);
    lidrano::jpk::PrzeliczSumy(z.fields);
    z.company = lidrano::jpk::FileCompanyData();
    z.taxYear = 2023;
    z.workDate = vb::Date::fromYMD(2024, 3, 15);
    z.createdAt = QDateTime(QDate(2024, 3, 15), QTime(10, 0), QTimeZone(3600));
    z.folder = folder;
    z.rate = vb::Currency::fromUnits(23);
    return z;
}

// The same rows read by hand: the sales query, the purchase groups and the purchase rows, each
// value of each row taken from SQLite; then the file's bytes written as a whole file (vb::WriteWholeFile).
double rawMs(const QString &dbPath, const QByteArray &bytes, const QString &out, int month, int repeats)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    const QByteArray m = QByteArray::number(month);
    const QByteArray sprzedaz =
        "SELECT lp, kontrahent_nip, kontrahent_nazwa, nr_dowodu, data_zdarzenia, typ, dostawa_ww, art100, dostawapoza, oosprz, "
        "sprz_zw, netto0_exp, netto0_kraj, netto1, vat1, netto2, vat2, netto4, vat4, stawka4, netto_23, vat_23, netto_8, vat_8, "
        "netto_5, vat_5, gtu01, gtu02, gtu03, gtu04, gtu05, gtu06, gtu07, gtu08, gtu09, gtu10, gtu11, gtu12, gtu13, wstoee, ied, "
        "tp, ttwnt, ttd, mrt, mruz, i42, i63, bspv, bspvdostawa, bmpvprowizja FROM ewidsprz_vat23 WHERE rok=2023 AND miesiac=" +
        m + " AND raport_fisk=0 ORDER BY id";
    const QByteArray grupy = "SELECT lp, kontrahent_nip, kontrahent_nazwa, nr_dowodu, data_zdarzenia, rodzaj_wnt, netto_razem, "
                             "vat_razem FROM ewidzak_vat23 WHERE rok=2023 AND miesiac=" + m + " AND rodzaj_wnt IN (1,3,4,5,6,7) ORDER BY id";
    const QByteArray zakupy =
        "SELECT lp, kontrahent_nip, kontrahent_nazwa, nr_dowodu, data_transakcji, data_zdarzenia, typ, imp, opis_zakupu, "
        "rodzaj_wnt, oo, netto_razem, vat_razem, vat_odliczony, netto0, netto_23, netto_8, netto_5, netto1, netto2, netto3, "
        "netto4, vat_23, vat_8, vat_5, vat1, vat2, vat3, vat4 FROM ewidzak_vat23 WHERE rok=2023 AND miesiac=" + m + " ORDER BY id";
    const double ms = bench::TimeMs(repeats, [&] {
        std::int64_t guard = 0;
        for (const QByteArray *sql : {&sprzedaz, &grupy, &zakupy}) {
            sqlite3_stmt *s = nullptr;
            if (sqlite3_prepare_v2(db, sql->constData(), -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
                    guard += sqlite3_column_type(s, c) == SQLITE_TEXT ? sqlite3_column_bytes(s, c) : sqlite3_column_int64(s, c);
            sqlite3_finalize(s);
        }
        if (!vb::WriteWholeFile(out, bytes))
            throw std::runtime_error("cannot write");
        if (guard == 42)
            std::puts("");
    });
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    qputenv("LIDRANO_HOME", dir.path().toUtf8());
    vb::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    common::Session().TaxYear = 2023;
    const QString path = dir.filePath(QStringLiteral("firma.db"));
    makeCompany(path);
    std::printf("filling %d sales and %d purchase rows into March and a tenth of them into April...\n", rows, rows);
    fill(path, 3, rows);
    fill(path, 4, std::max(1, rows / 10));

    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    const QString folder = dir.filePath(QStringLiteral("jpk"));
    // The writer's peak memory: a small month first, then the full one.
    const double before = bench::PeakMegabytes();
    lidrano::jpk::WriteV7File(common::CompanyDb, task(folder, 4));
    const double afterSmall = bench::PeakMegabytes();
    QString file;
    const double writeMs = bench::TimeMs(3, [&] { file = lidrano::jpk::WriteV7File(common::CompanyDb, task(folder, 3)); });
    const double afterFull = bench::PeakMegabytes();
    common::CompanyDb.Close();

    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = f.readAll();
    f.close();
    const double raw = rawMs(path, bytes, dir.filePath(QStringLiteral("raw.xml")), 3, 3);
    const double ratio = writeMs / raw;
    const double growthSmall = afterSmall - before, growthFull = afterFull - before;
    std::printf("JPK_V7M of %d sales and %d purchase rows (%.1f MB): %.0f ms; hand-written read and write %.0f ms; ratio "
                "%.2f (bound 2)\n",
                rows, rows, bytes.size() / 1048576.0, writeMs, raw, ratio);
    std::printf("peak memory growth while writing: %.1f MB for %d rows, %.1f MB for %d rows (bound: 16 MB more)\n",
                growthSmall, std::max(1, rows / 10) * 2, growthFull, rows * 2);
    const bool ok = ratio <= 2.0 && growthFull <= growthSmall + 16.0;
    return ok ? 0 : 1;
}
