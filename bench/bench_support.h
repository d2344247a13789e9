#pragma once
// Shared by the benchmarks: the program's surroundings for printing (offscreen windows, a data
// folder of their own, scripted dialogs, the print faces), the peak memory of the process, a
// company database made by the creation and the upgrade, a year of ledger rows stored through the
// layer, the median of repeated timings, and what the grid benchmarks measure against: a grid
// drawn and its rows on the screen, and a hand-written SQLite query.
#include "bench_timing.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/dao/sqlfunctions.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/grid.h"
#include "platform/printer/fonts.h"
#include "platform/vb/vbfunc.h"
#include "platform/vb/variant.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace bench {

class PrintBench {
public:
    PrintBench(int &argc, char **argv) : app_(argc, argv)
    {
        qputenv("LIDRANO_HOME", home_.path().toUtf8());
        forms::DialogScript::enable();
        printer::EnsurePrintFonts();
    }
    QString File(const QString &name) const { return home_.filePath(name); }

private:
    struct Offscreen {
        Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    } offscreen_;   // before the application is made
    QTemporaryDir home_;
    QApplication app_;
};

// The surroundings of a grid benchmark: a data folder of its own, offscreen windows, dialogs
// scripted (nothing is asked; anything shown is a failure), and the working year 2023 of a
// company that keeps the ledger, on the given working date (today's date too).
class GridBench {
public:
    GridBench(int &argc, char **argv, QDate workDate) : app_(argc, argv)
    {
        vb::SetClock([workDate] { return QDateTime(workDate, QTime(10, 0)); });
        forms::DialogScript::enable();
        common::InitProgramFolders();
        common::Session().TaxYear = 2023;
        common::WorkDate = vb::Date::fromQDate(workDate);
        lidrano::Books().KeepsKsiega = true;
        common::SelectCompanySection(QString());
    }
    QString File(const QString &name) const { return home_.dir.filePath(name); }

private:
    struct Home {
        Home()
        {
            qputenv("LIDRANO_HOME", dir.path().toUtf8());
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QTemporaryDir dir;
    } home_;   // before the application is made
    QApplication app_;
};


inline QString MakeCompany(const QString &path)
{
    lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::UpgradeDb(db);
    db.Execute(QStringLiteral("INSERT INTO kontrahenci (nazwa, nip, staly) VALUES ('Hurtownia', '525-000-00-01', false)"),
               dao::dbFailOnError);
    db.Close();
    return path;
}

// N rows of 2023 as a ledger holds them: numbered in date order through the year (each month
// a twelfth of the rows), sales and purchases mixed.
inline void FillYear(const QString &path, int n)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    for (int i = 0; i < n; ++i) {
        const int month = 1 + static_cast<int>(static_cast<long long>(i) * 12 / n);
        const bool zakup = i % 3 == 0;
        const vb::Currency a = vb::Currency::fromRaw(std::int64_t(i % 9973) * 100 + 1);
        db.Execute(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, zakup, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                                  "kontrahent_nazwa, kontrahent_ulica, kontrahent_kod, kontrahent_miasto, opis_zdarzenia, "
                                  "sprzedaz_towarow, sprzedaz_pozostale, sprzedaz_razem, zakup_towarow, koszty_uboczne, "
                                  "reprezentacja, wynagrodzenia, pozostale_wydatki, koszty_razem, kol_16, nowa_kol16, "
                                  "nowa_kol16opis, uwagi, korekta, grupa, skad_zapis) "
                                  "VALUES (?, 2023, ?, ?, ?, ?, 1, 'Hurtownia', 'Długa 1', '00-950', 'Łódź', 'Zdarzenie', ?, 0, "
                                  "?, ?, ?, 0, 0, ?, ?, 0, 0, ' ', '', 0, 0, 0)"),
                   dao::dbFailOnError,
                   {month, zakup, i + 1, vb::Date::fromYMD(2023, month, 1 + i % 28), QStringLiteral("FV/%1/2023").arg(i + 1),
                    zakup ? vb::Currency() : a, zakup ? vb::Currency() : a, zakup ? a : vb::Currency(),
                    zakup ? vb::Currency::fromRaw(1000) : vb::Currency(), zakup ? vb::Currency() : a,
                    zakup ? vb::Currency() : a});
    }
    tx.Commit();
    db.Close();
}

// Draws the widget now, as its first showing does (into a picture: the screen may not have
// shown the window yet).
inline void Paint(QWidget *widget)
{
    if (widget->grab().isNull())
        throw std::runtime_error("the grid was not drawn");
}

// The rows the view shows, the last one in part.
inline int VisibleRows(QAbstractItemView *view)
{
    const int first = view->indexAt(QPoint(1, 1)).row();
    int last = view->indexAt(QPoint(1, view->viewport()->height() - 2)).row();
    if (last < 0)
        last = view->model()->rowCount() - 1;
    return std::max(1, last - first + 1);
}

// The grid scrolled to its last row and drawn.
inline void ToLastRow(forms::MSFlexGrid &grid)
{
    grid.SetTopRow(grid.Rows() - 1);
    grid.SetRow(grid.Rows() - 1);
    Paint(grid.widget());
}

// The row counts to measure: those given on the command line, else 1 000, 100 000 and 1 000 000.
inline std::vector<int> RowCounts(int argc, char **argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 100000, 1000000};
    return sizes;
}

// What was posted (deferred deletions, timers due) done now.
inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A hand-written query on a read-only connection of its own, stepped and every column read as
// text. The connection has the program's collation and functions: comparing a text column
// needs them, as it would in any tool that searches those columns.
class RawQuery {
public:
    RawQuery(const QString &path, const QString &sql) : sql_(sql.toUtf8())
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        dao::sqlfn::registerAll(db_);
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    }
    ~RawQuery() { sqlite3_close(db_); }
    RawQuery(const RawQuery &) = delete;
    RawQuery &operator=(const RawQuery &) = delete;
    double Run()
    {
        return TimeMs(1, [&] {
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

} // namespace bench
