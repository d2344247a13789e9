// Opening the report window on a year of 100,000 ledger rows (and 20,000 sales register rows):
// the monthly sums rebuilt by the window's load, then the first report (5, the ledger's column
// sums month by month and of the year) set up and filled, against hand-written SQLite
// aggregates that give the same figures (the two monthly sums and the report's sums), in one
// run. Prints both times (the median of three) and their ratio; fails above 2.
//
//   QT_QPA_PLATFORM=offscreen bench/report_bench
#include "common/programstate.h"
#include "common/report/frmraport.h"
#include "common/session.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/modules/modules.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include "bench_timing.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

using bench::Median;

constexpr int LedgerRows = 100000;
constexpr int SalesRows = 20000;
constexpr int Year = 2023;

vb::Currency amount(int i, int salt) { return vb::Currency::fromRaw(static_cast<std::int64_t>((i * 7919 + salt * 104729) % 5000000) * 100); }

void fill(dao::Database &db)
{
    dao::Transaction tx(db);
    const QString ledger = QStringLiteral(
        "INSERT INTO ksiega23 (lp, rok, miesiac, data_zdarzenia, kontrahent_nazwa, korekta, grupa, sprzedaz_towarow, "
        "sprzedaz_pozostale, sprzedaz_razem, zakup_towarow, koszty_uboczne, reprezentacja, wynagrodzenia, "
        "pozostale_wydatki, koszty_razem, kol_16) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < LedgerRows; ++i) {
        const int month = i % 12 + 1;
        const vb::Currency s7 = amount(i, 1), s8 = amount(i, 2), k12 = amount(i, 6), k13 = amount(i, 7), k14 = amount(i, 8);
        db.Execute(ledger, dao::dbFailOnError,
                   {i + 1, std::int16_t(Year), std::int16_t(month), vb::Variant(vb::DateSerial(Year, month, i % 28 + 1)),
                    QStringLiteral("Kontrahent %1").arg(i % 500), std::int16_t(i % 3), s7, s8, s7 + s8, amount(i, 4),
                    amount(i, 5), k12, k13, k14, k12 + k13 + k14, amount(i, 9)});
    }
    const QString sales = QStringLiteral(
        "INSERT INTO ewidsprz_vat23 (lp, rok, miesiac, data_zdarzenia, nr_dowodu, korekta, grupa, raport_fisk, netto1, vat1, "
        "brutto1, netto_razem, vat_razem, brutto_razem) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < SalesRows; ++i) {
        const int month = i % 12 + 1;
        const vb::Currency n = amount(i, 11), v = amount(i, 12);
        db.Execute(sales, dao::dbFailOnError,
                   {i + 1, std::int16_t(Year), std::int16_t(month), vb::Variant(vb::DateSerial(Year, month, i % 28 + 1)),
                    QStringLiteral("FV/%1").arg(i), std::int16_t(i % 50 == 0 ? 1 : 0), n, v, n + v, n, v, n + v});
    }
    tx.Commit();
}

// The window as the criteria window opens it: the load rebuilds the sums, then report 5.
double throughTheWindow()
{
    QElapsedTimer t;
    t.start();
    common::report::ReportCriteria k;
    k.rok = Year;
    common::report::frmraport::Pokaz(5, k);
    const double s = t.nsecsElapsed() / 1e9;
    if (common::report::frmraport::Instance().Lista->ListItems().Count() != 13)
        std::fprintf(stderr, "report 5 did not show its 13 rows\n");
    common::report::frmraport::Instance().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return s;
}

// Every row of the statement, every column read as a number.
double runAggregate(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        return 0;
    }
    double check = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            check += sqlite3_column_double(st, c);
    sqlite3_finalize(st);
    return check;
}

double handWritten(const QString &path)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    double check = runAggregate(db, "SELECT miesiac, SUM(sprzedaz_razem), SUM(zakup_towarow + koszty_uboczne), "
                                    "SUM(koszty_razem), SUM(sprzedaz_razem - zakup_towarow - koszty_uboczne - koszty_razem) "
                                    "FROM ksiega23 GROUP BY miesiac");
    check += runAggregate(db, "SELECT miesiac, SUM(netto1), SUM(vat1), SUM(brutto1), SUM(netto2), SUM(vat2), SUM(brutto2), "
                              "SUM(netto3), SUM(vat3), SUM(brutto3), SUM(netto4), SUM(vat4), SUM(brutto4), "
                              "SUM(netto0_kraj), SUM(netto0_exp), SUM(sprz_zw), SUM(netto_razem), SUM(vat_razem), "
                              "SUM(brutto_razem) FROM ewidsprz_vat23 WHERE raport_fisk = 0 GROUP BY miesiac");
    check += runAggregate(db, "SELECT miesiac, SUM(sprzedaz_towarow), SUM(sprzedaz_pozostale), SUM(sprzedaz_razem), "
                              "SUM(zakup_towarow), SUM(koszty_uboczne), SUM(reprezentacja), SUM(wynagrodzenia), "
                              "SUM(pozostale_wydatki), SUM(koszty_razem), SUM(kol_16) FROM ksiega23 WHERE rok = 2023 "
                              "GROUP BY miesiac");
    sqlite3_close(db);
    const double s = t.nsecsElapsed() / 1e9;
    if (check == 0)
        std::fprintf(stderr, "the aggregates read nothing\n");
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    forms::DialogScript::enable();
    vb::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });

    const QString path = home.filePath(QStringLiteral("firma.db"));
    lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
    common::Session().TaxYear = Year;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::UpgradeDb(common::CompanyDb);
    fill(common::CompanyDb);
    lidrano::InstallModules();

    std::vector<double> window, sqlite;
    for (int run = 0; run < 3; ++run) {
        window.push_back(throughTheWindow());
        sqlite.push_back(handWritten(path));
    }
    const double w = Median(window), s = Median(sqlite);
    const double ratio = w / s;
    std::printf("hand-written SQLite aggregates: %.3f s\nreport window (sums + report 5): %.3f s\nratio: %.2f (at most 2)\n",
                s, w, ratio);
    common::CompanyDb.Close();
    return ratio <= 2.0 ? 0 : 1;
}
