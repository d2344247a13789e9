// The settlement of one car's year in a mileage record of 100,000 trips of that car (with its
// running costs, another car's trips and the year before beside them), against a hand-written
// SQLite read that sums the same trips and costs month by month and settles them the same way,
// in turns within one run. Bound: the settlement in at most 2x the time of the hand-written read.
//
//   mileage_bench [trips]      (default 100000; use a Release build for figures)
//
// The exit code is 1 when the bound is missed or the two disagree.
#include "bench_support.h"
#include "lidrano/mileage/kmewid.h"
#include "lidrano/mileage/kmrozliczenie.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace {

const QString kMileageMake = QStringLiteral("Opel Astra");
const QString kMileageReg = QStringLiteral("EL 1001");

// Trips of the car spread over 2023, a tenth as many costs, a fifth as many trips of another
// car and of 2022.
void fillMileage(const QString &path, int trips)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    const QString trip = QStringLiteral("INSERT INTO KM_ewid (LP, DATA, MARKA, REJESTRACJA, POJEMNOSC, CenaKM, TRASA, KM, CEL, "
                                        "WARTOSC, KSIEGOWANE) VALUES (?, ?, ?, ?, 1600, 1.15, 'Łódź - Warszawa', ?, 'Klient', ?, "
                                        "False)");
    const QString cost = QStringLiteral("INSERT INTO KM_koszty (LP, DATA, MARKA, REJESTRACJA, POJEMNOSC, FAKTURA, ZACO, WARTOSC, "
                                        "KSIEGOWANE) VALUES (?, ?, ?, ?, 1600, 'FV 1', 'Paliwo', ?, False)");
    const auto addTrip = [&](int i, int year, const QString &make, const QString &reg) {
        const std::int64_t km = 1 + i % 250;
        db.Execute(trip, dao::dbFailOnError,
                   {std::int16_t(1 + i % 30000), vb::Date::fromYMD(year, 1 + i % 12, 1 + i % 28), make, reg,
                    vb::Currency::fromUnits(km), vb::Currency::fromRaw(km * 11500)});
    };
    for (int i = 0; i < trips; ++i)
        addTrip(i, 2023, kMileageMake, kMileageReg);
    for (int i = 0; i < trips / 5; ++i) {
        addTrip(i, 2023, QStringLiteral("Fiat 126p"), QStringLiteral("EL 2002"));
        addTrip(i, 2022, kMileageMake, kMileageReg);
    }
    for (int i = 0; i < trips / 10; ++i)
        db.Execute(cost, dao::dbFailOnError,
                   {std::int16_t(1 + i % 30000), vb::Date::fromYMD(2023, 1 + i % 12, 1 + i % 28), kMileageMake, kMileageReg,
                    vb::Currency::fromRaw(std::int64_t(100000 + (i % 997) * 1234))});
    tx.Commit();
    db.Close();
}

// The hand-written read: each table's sums of the car's year grouped by month, then the lower
// of the running trips value and the running costs, less what the months before added.
std::array<std::int64_t, 12> rawSettlement(sqlite3 *db)
{
    std::array<std::int64_t, 12> trips{}, costs{}, out{};
    for (int t = 0; t < 2; ++t) {
        const char *sql = t == 0 ? "SELECT CAST(substr(DATA, 6, 2) AS INTEGER) AS m, sum(WARTOSC) FROM KM_ewid "
                                   "WHERE MARKA = ?1 AND REJESTRACJA = ?2 AND DATA >= '2023-01-01' AND DATA < '2024-01-01' "
                                   "GROUP BY m"
                                 : "SELECT CAST(substr(DATA, 6, 2) AS INTEGER) AS m, sum(WARTOSC) FROM KM_koszty "
                                   "WHERE MARKA = ?1 AND REJESTRACJA = ?2 AND DATA >= '2023-01-01' AND DATA < '2024-01-01' "
                                   "GROUP BY m";
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        const QByteArray make = kMileageMake.toUtf8(), reg = kMileageReg.toUtf8();
        sqlite3_bind_text(s, 1, make.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, reg.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const int m = sqlite3_column_int(s, 0);
            if (m >= 1 && m <= 12)
                (t == 0 ? trips : costs)[std::size_t(m - 1)] = sqlite3_column_int64(s, 1);
        }
        sqlite3_finalize(s);
    }
    std::int64_t e = 0, k = 0, added = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        e += trips[m];
        k += costs[m];
        const std::int64_t allowed = e >= k ? k : e;
        out[m] = allowed - added;
        added = allowed;
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    const int trips = argc > 1 ? std::atoi(argv[1]) : 100000;
    common::Session().TaxYear = 2023;
    const QString path = bench::MakeCompany(home.filePath(QStringLiteral("km.db")));
    fillMileage(path, trips);

    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    dao::sqlfn::registerAll(raw);
    sqlite3_exec(raw, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // An employee's car: the costs enter up to the trips' value in every year.
    const lidrano::mileage::Samochod car{kMileageMake, kMileageReg, vb::Currency::fromUnits(1600), vb::Currency::fromRaw(11500), 1};

    lidrano::mileage::Rozliczenie settled = lidrano::mileage::RozliczSamochod(db, car, 2023);
    std::array<std::int64_t, 12> rawFigures = rawSettlement(raw);
    std::vector<double> layerRuns, rawRuns;
    for (int i = 0; i < 9; ++i) {
        const bool layerFirst = i % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == layerFirst)
                layerRuns.push_back(bench::TimeMs(1, [&] { settled = lidrano::mileage::RozliczSamochod(db, car, 2023); }));
            else
                rawRuns.push_back(bench::TimeMs(1, [&] { rawFigures = rawSettlement(raw); }));
        }
    }
    db.Close();
    sqlite3_close(raw);
    bool same = true;
    std::int64_t year = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        same = same && settled[m].doKsiegi.raw() == rawFigures[m];
        year += rawFigures[m];
    }
    const double l = bench::Median(layerRuns), r = bench::Median(rawRuns);
    const double ratio = l / std::max(r, 0.001);
    std::printf("settlement of a year of %d trips (%.2f zł to the ledger): settlement %.2f ms, hand-written read %.2f ms, "
                "ratio %.2f (bound 2)%s\n",
                trips, double(year) / 10000.0, l, r, ratio, same ? "" : ", FIGURES DIFFER");
    return same && ratio <= 2.0 ? 0 : 1;
}
