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
#include "browse_support.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

using lidrano::frmksiegaprzegladanie;

constexpr int kRepeats = 15;

void paint(frmksiegaprzegladanie &f) { bench::PaintGrid(*f.Tabela); }

// The same columns, rows and order as the window's first screen, on a connection of its own.
class RawFirstScreen {
public:
    RawFirstScreen(const QString &path, int month, int rows) : raw_(path)
    {
        const QString columns = lidrano::KsiegaLayoutColumns(lidrano::KsiegaGridLayout(2023)).join(QStringLiteral(", "));
        sql_ = QStringLiteral("SELECT id, %1 FROM KSIEGA23 WHERE rok = 2023%2 ORDER BY lp, id LIMIT %3")
                   .arg(columns, month ? QStringLiteral(" AND miesiac = %1").arg(month) : QString())
                   .arg(rows)
                   .toUtf8();
    }
    double Run() { return raw_.Read(sql_); }

private:
    bench::RawReader raw_;
    QByteArray sql_;
};

struct Figures {
    double open = 0;          // the window loaded, its first screen's rows read into the grid
    double openDrawn = 0;     // and the grid drawn
    double rawMonth = 0;      // the hand-written query of June's first screen
    double refreshMonth = 0, refreshYear = 0, rawYear = 0;   // a filter change, the grid drawn
    double keysYear = 0;      // the whole year's keys, from the event loop
    double lastRow = 0;       // to the last row, drawn
    int screen = 0, cached = 0;
};


Figures measure(const QString &path, int rows)
{
    Figures fig;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // Once, untimed: fonts, statements and the index of the numbers the window makes.
    bench::TimedOpen<frmksiegaprzegladanie>([&](frmksiegaprzegladanie &f) {
        paint(f);
        fig.screen = bench::VisibleGridRows(*f.Tabela);
    });
    // The hand-written query runs beside each open, so that the machine's load weighs on both.
    RawFirstScreen rawMonth(path, 6, fig.screen), rawYear(path, 0, fig.screen);
    std::vector<double> opens, drawn, raws, rawsYear;
    for (int i = 0; i < kRepeats; ++i) {
        raws.push_back(rawMonth.Run());
        opens.push_back(bench::TimedOpen<frmksiegaprzegladanie>([](frmksiegaprzegladanie &f) {
            if (f.Tabela->Rows() < 2)
                throw std::runtime_error("nothing listed");
        }));
        raws.push_back(rawMonth.Run());
        drawn.push_back(bench::TimedOpen<frmksiegaprzegladanie>(paint));
        rawsYear.push_back(rawYear.Run());
    }
    fig.open = bench::Median(opens);
    fig.openDrawn = bench::Median(drawn);
    fig.rawMonth = bench::Median(raws);
    fig.rawYear = bench::Median(rawsYear);

    frmksiegaprzegladanie &f = frmksiegaprzegladanie::Instance();
    f.Show();
    bench::Settle();
    auto refresh = [&] {
        f.Odswiez();
        paint(f);
    };
    fig.refreshMonth = bench::TimeMs(kRepeats, refresh);
    bench::Settle();
    f.lstmiesiac->SetListIndex(12);
    bench::Settle();
    fig.refreshYear = bench::TimeMs(kRepeats, refresh);
    fig.keysYear = bench::TimeMs(1, [] { QCoreApplication::processEvents(); });
    fig.lastRow = bench::TimeMs(1, [&] {
        f.Tabela->SetTopRow(f.Tabela->Rows() - 1);
        f.Tabela->SetRow(f.Tabela->Rows() - 1);
        paint(f);
    });
    fig.cached = f.Source()->CachedRows();
    if (f.Tabela->Rows() != rows + 1)
        throw std::runtime_error("the whole year is not listed");
    f.Unload();
    bench::Settle();
    common::CompanyDb.Close();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<int> sizes = bench::Sizes(argc, argv, {1000, 100000, 1000000});

    bench::BrowseProgramState();
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);

    const QString empty = bench::MakeCompany(home.filePath(QStringLiteral("empty.db")));
    int failed = 0;
    for (int rows : sizes) {
        const QString path = home.filePath(QStringLiteral("rows%1.db").arg(rows));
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
    return bench::ExitCode(failed);
}
