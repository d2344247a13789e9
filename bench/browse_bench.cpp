// The ledger browse window on a year of N ledger rows (numbered in date order, a twelfth of them
// in each month), against a hand-written SQLite query that reads the rows of the same first
// screen, in one run:
//   - open: the window loads (its controls, lists and query of the current month, June) with
//     its first screen's rows read into the grid; and the same with the grid drawn;
//   - refresh: a change of filter runs the query again and draws the grid, for the month and
//     for the whole year;
//   - the count: the keys of the whole result, read once control is back in the event loop;
//   - the last row: scrolled to and drawn, with the rows the grid's source then holds.
// The bound: the open window's first screen read on 100 000 rows within 2x the hand-written
// query (drawing the grid is the toolkit's work at any size and is reported beside it).
//
//   browse_bench [rows ...]      (default 1000 100000 1000000; use a Release build for figures)
//
// The exit code is 1 when the bound is missed.
#include "bench_support.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

using lidrano::frmksiegaprzegladanie;

constexpr int kRepeats = 15;

QAbstractItemView *viewOf(frmksiegaprzegladanie &f) { return static_cast<QAbstractItemView *>(f.Tabela->widget()); }
void paint(frmksiegaprzegladanie &f) { bench::Paint(f.Tabela->widget()); }
int visibleRows(frmksiegaprzegladanie &f) { return bench::VisibleRows(viewOf(f)); }
void settle() { bench::Settle(); }

// The same columns, rows and order as the window's first screen.
QString rawFirstScreen(int month, int rows)
{
    const QString columns = lidrano::KsiegaLayoutColumns(lidrano::KsiegaGridLayout(2023)).join(QStringLiteral(", "));
    return QStringLiteral("SELECT id, %1 FROM KSIEGA23 WHERE rok = 2023%2 ORDER BY lp, id LIMIT %3")
        .arg(columns, month ? QStringLiteral(" AND miesiac = %1").arg(month) : QString())
        .arg(rows);
}

struct Figures {
    double open = 0;          // the window loaded, its first screen's rows read into the grid
    double openDrawn = 0;     // and the grid drawn
    double rawMonth = 0;      // the hand-written query of June's first screen
    double refreshMonth = 0, refreshYear = 0, rawYear = 0;   // a filter change, the grid drawn
    double keysYear = 0;      // the whole year's keys, from the event loop
    double lastRow = 0;       // to the last row, drawn
    int screen = 0, cached = 0;
};

// Opens the window, times `then` after the open, and closes it again.
template <class F>
double timedOpen(F &&then)
{
    QElapsedTimer t;
    t.start();
    frmksiegaprzegladanie &f = frmksiegaprzegladanie::Instance();
    f.Show();
    then(f);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    f.Unload();
    settle();
    return ms;
}

Figures measure(const QString &path, int rows)
{
    Figures fig;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // Once, untimed: fonts, statements and the index of the numbers the window makes.
    timedOpen([&](frmksiegaprzegladanie &f) {
        paint(f);
        fig.screen = visibleRows(f);
    });
    // The hand-written query runs beside each open, so that the machine's load weighs on both.
    bench::RawQuery rawMonth(path, rawFirstScreen(6, fig.screen)), rawYear(path, rawFirstScreen(0, fig.screen));
    std::vector<double> opens, drawn, raws, rawsYear;
    for (int i = 0; i < kRepeats; ++i) {
        raws.push_back(rawMonth.Run());
        opens.push_back(timedOpen([](frmksiegaprzegladanie &f) {
            if (f.Tabela->Rows() < 2)
                throw std::runtime_error("nothing listed");
        }));
        raws.push_back(rawMonth.Run());
        drawn.push_back(timedOpen(paint));
        rawsYear.push_back(rawYear.Run());
    }
    fig.open = bench::Median(opens);
    fig.openDrawn = bench::Median(drawn);
    fig.rawMonth = bench::Median(raws);
    fig.rawYear = bench::Median(rawsYear);

    frmksiegaprzegladanie &f = frmksiegaprzegladanie::Instance();
    f.Show();
    settle();
    auto refresh = [&] {
        f.Odswiez();
        paint(f);
    };
    fig.refreshMonth = bench::TimeMs(kRepeats, refresh);
    settle();
    f.lstmiesiac->SetListIndex(12);
    settle();
    fig.refreshYear = bench::TimeMs(kRepeats, refresh);
    fig.keysYear = bench::TimeMs(1, [] { QCoreApplication::processEvents(); });
    fig.lastRow = bench::TimeMs(1, [&] { bench::ToLastRow(*f.Tabela); });
    fig.cached = f.Source()->CachedRows();
    if (f.Tabela->Rows() != rows + 1)
        throw std::runtime_error("the whole year is not listed");
    f.Unload();
    settle();
    common::CompanyDb.Close();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    bench::GridBench env(argc, argv, QDate(2023, 6, 20));
    const std::vector<int> sizes = bench::RowCounts(argc, argv);
    lidrano::Books().ObrotyFlag = 1;
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);

    const QString empty = bench::MakeCompany(env.File(QStringLiteral("empty.db")));
    int failed = 0;
    for (int rows : sizes) {
        const QString path = env.File(QStringLiteral("rows%1.db").arg(rows));
        QFile::copy(empty, path);
        QElapsedTimer t;
        t.start();
        bench::FillYear(path, rows);
        const double fillMs = double(t.elapsed());
        const Figures fig = measure(path, rows);
        const double ratio = fig.open / fig.rawMonth;
        std::printf("%d ledger rows (filled in %.0f ms), first screen %d rows:\n", rows, fillMs, fig.screen);
        std::printf("  hand-written query of June's first screen: %.2f ms\n", fig.rawMonth);
        std::printf("  the window opened on June, its first screen read: %.2f ms, ratio %.2f%s\n", fig.open, ratio,
                    rows == 100000 ? " (bound 2)" : "");
        std::printf("  the same and the grid drawn: %.2f ms, ratio %.2f\n", fig.openDrawn, fig.openDrawn / fig.rawMonth);
        std::printf("  refresh June, drawn: %.2f ms; refresh the whole year, drawn: %.2f ms (hand-written %.2f ms)\n",
                    fig.refreshMonth, fig.refreshYear, fig.rawYear);
        std::printf("  the whole year's count (its keys, after the first screen): %.1f ms; to the last row, drawn: "
                    "%.2f ms, rows held %d of %d\n",
                    fig.keysYear, fig.lastRow, fig.cached, rows);
        if (rows == 100000)
            failed += ratio > 2.0;
        QFile::remove(path);
    }
    if (!forms::DialogScript::failures().isEmpty())
        std::printf("unexpected dialogs: %s\n", qPrintable(forms::DialogScript::failures().join(u'\n')));
    return failed || !forms::DialogScript::failures().isEmpty() ? 1 : 0;
}
