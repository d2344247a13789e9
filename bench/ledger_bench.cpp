// The ledger's two speed bounds, measured in one run on a company database made by the
// creation and the upgrade:
//   - the rebuild of the monthly sums (KSIEGA_SUMY) of a year of N ledger rows, one entry
//     changed before each (so that the sums are computed and stored again), against a
//     hand-written SQLite aggregate over the same table: at most 2x; beside it the rebuild of a
//     ledger unchanged since the last one, which has nothing to compute or write;
//   - the save of one ledger entry into a year of N rows against the same save into an empty
//     year: under 2x.
//
//   ledger_bench [rows]      (default 100000; use a Release build for figures)
//
// Prints the figures and the ratios; the exit code is 1 when a bound is missed.
#include "bench_support.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/books/numbering.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Answers nothing is asked of in the bench (no empty year, no duplicate numbers).
class Quiet : public lidrano::SaveDialog {
public:
    void Required(lidrano::EntryField) override { throw std::runtime_error("required"); }
    void PartnerNotFound(const QString &, int) override { throw std::runtime_error("partner"); }
    void PeriodClosed() override { throw std::runtime_error("period"); }
    std::optional<std::int32_t> AskFirstLp(lidrano::FirstLpOf) override { return 1; }
    bool ConfirmDuplicate() override { return true; }
    void Refuse(const QString &t) override { throw std::runtime_error(t.toStdString()); }
    void Failed(int, const QString &t) override { throw std::runtime_error(t.toStdString()); }
};

// The hand-written aggregate: the same sums over the same table, stepped to the end.
double rawAggregateMs(const QString &path, int repeats)
{
    return bench::RawQueryMs(path,
                             "SELECT miesiac, SUM(sprzedaz_razem), SUM(zakup_towarow+koszty_uboczne), SUM(koszty_razem), "
                             "SUM(sprzedaz_razem-zakup_towarow-koszty_uboczne-koszty_razem) FROM KSIEGA23 "
                             "WHERE miesiac BETWEEN 1 AND 12 GROUP BY miesiac",
                             repeats);
}

// The average of `count` saves of one entry into the working year of the database.
double saveMs(const QString &path, int count, double *firstMs)
{
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::LoadKsiegaNextLp();
    Quiet dialog;
    lidrano::BooksContext ctx = lidrano::BooksContext::FromProgramState();
    int n = 0;
    auto once = [&] {
        lidrano::KsiegaSave s;
        s.row.data = vb::Date::fromYMD(2023, 6, 15);
        s.row.nrDowodu = QStringLiteral("BENCH/%1").arg(++n);
        s.row.kontrahentNazwa = QStringLiteral("Hurtownia");
        s.row.opis = QStringLiteral("Sprzedaż usług");
        s.row.sprzedazTowarow = vb::Currency::fromRaw(1234500);
        s.row.ComputeTotals();
        if (!lidrano::SaveKsiega(s, ctx, dialog).saved())
            throw std::runtime_error("not saved");
    };
    // The first save of a connection also makes the indexes it reads by, once per table.
    *firstMs = bench::TimeMs(1, once);
    std::vector<double> runs;
    for (int i = 0; i < count; ++i)
        runs.push_back(bench::TimeMs(1, once));
    common::CompanyDb.Close();
    return bench::Median(runs);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    vb::SetClock([] { return QDateTime(QDate(2023, 6, 20), QTime(10, 0)); });
    common::Session().TaxYear = 2023;
    common::SelectCompanySection(QString());
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);

    const QString empty = bench::MakeCompany(home.filePath(QStringLiteral("empty.db")));
    const QString full = home.filePath(QStringLiteral("full.db"));
    QFile::copy(empty, full);
    QElapsedTimer t;
    t.start();
    bench::FillYear(full, rows);
    std::printf("filled %d ledger rows in %.0f ms\n", rows, double(t.elapsed()));

    int failed = 0;
    {
        const double raw = rawAggregateMs(full, 7);
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(full);
        std::vector<double> rebuilds;
        for (int i = 0; i < 8; ++i) {
            // An entry changed (and changed back the next time): the sums differ from those stored.
            db.Execute(QStringLiteral("UPDATE ksiega23 SET sprzedaz_razem = sprzedaz_razem + ? WHERE lp = 1"),
                       dao::dbFailOnError, {vb::Currency::fromRaw(i % 2 ? -100 : 100)});
            rebuilds.push_back(bench::TimeMs(1, [&] { lidrano::ZapiszSumy(db, 2023); }));
        }
        const double rebuild = bench::Median(rebuilds);
        const double unchanged = bench::TimeMs(7, [&] { lidrano::ZapiszSumy(db, 2023); });
        const double sums = bench::TimeMs(7, [&] { lidrano::ComputeKsiegaSums(db, 2023); });
        db.Close();
        const double ratio = rebuild / raw;
        std::printf("KSIEGA_SUMY rebuild of %d rows after a change: %.2f ms (the sums alone %.2f ms); hand-written SQLite "
                    "aggregate: %.2f ms; ratio %.2f (bound 2); unchanged since the last rebuild: %.2f ms\n",
                    rows, rebuild, sums, raw, ratio, unchanged);
        failed += ratio > 2.0;
    }
    {
        double firstEmpty = 0, firstFull = 0;
        const double inEmpty = saveMs(empty, 200, &firstEmpty);
        const double inFull = saveMs(full, 200, &firstFull);
        const double ratio = inFull / inEmpty;
        std::printf("save of one entry: empty year %.3f ms, year of %d rows %.3f ms; ratio %.2f (bound 2)\n", inEmpty, rows,
                    inFull, ratio);
        std::printf("  first save of a connection (makes the indexes once): empty %.1f ms, full %.1f ms\n", firstEmpty,
                    firstFull);
        failed += ratio >= 2.0;
    }
    return failed ? 1 : 0;
}
