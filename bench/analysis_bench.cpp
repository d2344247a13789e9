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
#include "platform/dao/sqlfunctions.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"
#include "platform/vb/vbfunc.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using lidrano::frmAnaliza;

constexpr int kRepeats = 15;
constexpr int kPartners = 50;
const QString kPartner = QStringLiteral("Kontrahent 7");

QAbstractItemView *viewOf(frmAnaliza &f) { return static_cast<QAbstractItemView *>(f.Tabela->widget()); }

// Draws the grid now, as its first showing does (into a picture: the screen may not have shown
// the window yet).
void paint(frmAnaliza &f)
{
    if (f.Tabela->widget()->grab().isNull())
        throw std::runtime_error("the grid was not drawn");
}

int visibleRows(frmAnaliza &f)
{
    QAbstractItemView *view = viewOf(f);
    const int first = view->indexAt(QPoint(1, 1)).row();
    int last = view->indexAt(QPoint(1, view->viewport()->height() - 2)).row();
    if (last < 0)
        last = view->model()->rowCount() - 1;
    return std::max(1, last - first + 1);
}

sqlite3 *openRaw(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    // The text columns compare in the program's collation, on any connection that reads them.
    dao::sqlfn::registerAll(db);
    return db;
}

// Each row's partner one of kPartners names in turn, so that one name is every 50th row.
void namePartners(const QString &path)
{
    sqlite3 *db = openRaw(path, SQLITE_OPEN_READWRITE);
    const QByteArray sql = QStringLiteral("UPDATE KSIEGA23 SET KONTRAHENT_NAZWA = 'Kontrahent ' || (LP % %1)")
                               .arg(kPartners)
                               .toUtf8();
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "update failed";
        sqlite3_free(error);
        sqlite3_close(db);
        throw std::runtime_error(why);
    }
    sqlite3_close(db);
}

// The same columns, rows and order as the window's first screen, stepped and read, on a
// connection of its own.
class RawFirstScreen {
public:
    RawFirstScreen(const QString &path, int lastLp, int rows) : db_(openRaw(path, SQLITE_OPEN_READONLY))
    {
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        const QString columns = lidrano::KsiegaLayoutColumns(lidrano::AnalizaGridLayout()).join(QStringLiteral(", "));
        sql_ = QStringLiteral("SELECT id, %1 FROM KSIEGA23 WHERE rok = 2023 AND lp >= 1 AND lp <= %2 AND "
                              "data_zdarzenia >= '1999-01-01' AND data_zdarzenia <= '2023-12-31' AND "
                              "kontrahent_nazwa = '%3' ORDER BY lp, id LIMIT %4")
                   .arg(columns)
                   .arg(lastLp)
                   .arg(kPartner)
                   .arg(rows)
                   .toUtf8();
    }
    ~RawFirstScreen() { sqlite3_close(db_); }
    double Run()
    {
        return bench::TimeMs(1, [&] {
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db_, sql_.constData(), -1, &s, nullptr);
            std::size_t guard = 0;
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    if (const unsigned char *t = sqlite3_column_text(s, c))
                        guard += t[0];
            sqlite3_finalize(s);
            if (guard == 1)
                std::puts("");
        });
    }

private:
    sqlite3 *db_ = nullptr;
    QByteArray sql_;
};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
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
    common::Session().KsiegaNextLp = rows + 1;
    frmAnaliza &f = frmAnaliza::Instance();
    f.Show();
    f.lstkontrahent->SetText(kPartner);
    // Once, untimed: fonts, statements and the index of the numbers the window makes.
    timedTab(f, [&](frmAnaliza &w) {
        paint(w);
        fig.screen = visibleRows(w);
    });
    // The hand-written query runs beside each query of the window, so that the machine's load
    // weighs on both.
    RawFirstScreen raw(path, rows, fig.screen);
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
    fig.lastRow = bench::TimeMs(1, [&] {
        f.Tabela->SetTopRow(f.Tabela->Rows() - 1);
        f.Tabela->SetRow(f.Tabela->Rows() - 1);
        paint(f);
    });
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
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 100000, 1000000};

    vb::SetClock([] { return QDateTime(QDate(2023, 12, 31), QTime(10, 0)); });
    forms::DialogScript::enable();   // nothing is asked; anything shown would be a failure
    common::InitProgramFolders();
    common::Session().TaxYear = 2023;
    common::WorkDate = vb::DateSerial(2023, 12, 31);
    common::Session().KeepsKsiega = true;
    common::SelectCompanySection(QString());

    const QString empty = bench::MakeCompany(home.filePath(QStringLiteral("empty.db")));
    int failed = 0;
    for (int rows : sizes) {
        const QString path = home.filePath(QStringLiteral("rows%1.db").arg(rows));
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
