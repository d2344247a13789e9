// The ledger analysis window on a year of N ledger rows (numbered in date order, the partner
// one of 50 names in turn), filtered by the partner's name, against a hand-written SQLite query
// that reads the rows of the same first screen, in one run:
//   - filter: the window's query of its boxes (the boxes read, the condition built, the query
//     run and the first screen's rows read into the grid), as a change of tab runs it;
//   - the change of tab itself (the toolkit's change of page included), and with the grid drawn;
//   - the count: the keys of the whole result, read once control is back in the event loop;
//   - the last row: scrolled to and drawn.
// The bound: the filtered year's first screen on 100 000 rows within 2x the hand-written query
// (changing the page and drawing the grid are the toolkit's work at any size and are reported
// beside it).
//
//   analysis_bench [rows ...]      (default 1000 100000 1000000; use a Release build for figures)
//
// The exit code is 1 when the bound is missed.
#include "bench_support.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "lidrano/analysis/frmanaliza.h"
#include "lidrano/books/bookssession.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"
#include "platform/vb/vbfunc.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

using lidrano::frmAnaliza;

constexpr int kRepeats = 15;
constexpr int kPartners = 50;
const QString kPartner = QStringLiteral("Kontrahent 7");

QAbstractItemView *viewOf(frmAnaliza &f) { return static_cast<QAbstractItemView *>(f.Tabela->widget()); }
void paint(frmAnaliza &f) { bench::Paint(f.Tabela->widget()); }
void settle() { bench::Settle(); }

// Each row's partner one of kPartners names in turn, so that one name is every 50th row.
void namePartners(const QString &path)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    db.Execute(QStringLiteral("UPDATE KSIEGA23 SET KONTRAHENT_NAZWA = 'Kontrahent ' & (LP MOD %1)").arg(kPartners),
               dao::dbFailOnError);
    db.Close();
}

// The same columns, rows and order as the window's first screen.
QString rawFirstScreen(int lastLp, int rows)
{
    const QString columns = lidrano::KsiegaLayoutColumns(lidrano::AnalizaGridLayout()).join(QStringLiteral(", "));
    return QStringLiteral("SELECT id, %1 FROM KSIEGA23 WHERE rok = 2023 AND lp >= 1 AND lp <= %2 AND "
                          "data_zdarzenia >= '1999-01-01' AND data_zdarzenia <= '2023-12-31' AND "
                          "kontrahent_nazwa = '%3' ORDER BY lp, id LIMIT %4")
        .arg(columns)
        .arg(lastLp)
        .arg(kPartner)
        .arg(rows);
}

struct Figures {
    double filter = 0;        // the query of the boxes run, the first screen's rows read into the grid
    double raw = 0;           // the hand-written query of the first screen
    double tab = 0;           // the change of tab that runs the query
    double tabDrawn = 0;      // and the grid drawn
    double keys = 0;          // the whole result's keys, from the event loop
    double lastRow = 0;       // to the last row, drawn
    int screen = 0, found = 0;
};

// The change to the result's tab, timed; `then` runs inside the timing.
template <class F>
double timedTab(frmAnaliza &f, F &&then)
{
    f.Zakladki->SetTab(0);
    settle();
    QElapsedTimer t;
    t.start();
    f.Zakladki->SetTab(1);
    then(f);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    settle();
    return ms;
}

Figures measure(const QString &path, int rows)
{
    Figures fig;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::Books().KsiegaNextLp = rows + 1;
    frmAnaliza &f = frmAnaliza::Instance();
    f.Show();
    f.lstkontrahent->SetText(kPartner);
    // Once, untimed: fonts, statements and the index of the numbers the window makes.
    timedTab(f, [&](frmAnaliza &w) {
        paint(w);
        fig.screen = bench::VisibleRows(viewOf(w));
    });
    // The hand-written query runs beside each query of the window, so that the machine's load
    // weighs on both.
    bench::RawQuery raw(path, rawFirstScreen(rows, fig.screen));
    std::vector<double> filters, raws, tabs, drawn;
    for (int i = 0; i < kRepeats; ++i) {
        raws.push_back(raw.Run());
        filters.push_back(bench::TimeMs(1, [&] {
            if (!f.BudujZapytanieAnalizy(false) || f.Tabela->Rows() < 2)
                throw std::runtime_error("nothing listed");
        }));
        settle();
        raws.push_back(raw.Run());
        tabs.push_back(timedTab(f, [](frmAnaliza &) {}));
        drawn.push_back(timedTab(f, paint));
    }
    fig.filter = bench::Median(filters);
    fig.raw = bench::Median(raws);
    fig.tab = bench::Median(tabs);
    fig.tabDrawn = bench::Median(drawn);

    f.Zakladki->SetTab(0);
    f.Zakladki->SetTab(1);
    fig.keys = bench::TimeMs(1, [] { QCoreApplication::processEvents(); });
    fig.lastRow = bench::TimeMs(1, [&] { bench::ToLastRow(*f.Tabela); });
    fig.found = f.Tabela->Rows() - 1;
    if (fig.found != rows / kPartners + (rows % kPartners >= 7 ? 1 : 0))
        throw std::runtime_error("the partner's rows are not all listed");
    f.Unload();
    settle();
    common::CompanyDb.Close();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    bench::GridBench env(argc, argv, QDate(2023, 12, 31));
    const std::vector<int> sizes = bench::RowCounts(argc, argv);

    const QString empty = bench::MakeCompany(env.File(QStringLiteral("empty.db")));
    int failed = 0;
    for (int rows : sizes) {
        const QString path = env.File(QStringLiteral("rows%1.db").arg(rows));
        QFile::copy(empty, path);
        QElapsedTimer t;
        t.start();
        bench::FillYear(path, rows);
        namePartners(path);
        const double fillMs = double(t.elapsed());
        const Figures fig = measure(path, rows);
        const double ratio = fig.filter / fig.raw;
        std::printf("%d ledger rows (filled in %.0f ms), filtered by the partner: %d rows, first screen %d rows:\n", rows,
                    fillMs, fig.found, fig.screen);
        std::printf("  hand-written query of the first screen: %.2f ms\n", fig.raw);
        std::printf("  the window's query of its boxes, its first screen read into the grid: %.2f ms, ratio %.2f%s\n",
                    fig.filter, ratio, rows == 100000 ? " (bound 2)" : "");
        std::printf("  the change of tab that runs it: %.2f ms; and the grid drawn: %.2f ms\n", fig.tab, fig.tabDrawn);
        std::printf("  the whole result's count (its keys, after the first screen): %.1f ms; to the last row, drawn: %.2f ms\n",
                    fig.keys, fig.lastRow);
        if (rows == 100000)
            failed += ratio > 2.0;
        QFile::remove(path);
    }
    if (!forms::DialogScript::failures().isEmpty())
        std::printf("unexpected dialogs: %s\n", qPrintable(forms::DialogScript::failures().join(u'\n')));
    return failed || !forms::DialogScript::failures().isEmpty() ? 1 : 0;
}
