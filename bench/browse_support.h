#pragma once
// Shared by the benchmarks of the browse windows: a hand-written SQLite reader of a first screen
// on a connection of its own, drawing a grid now, the rows a grid shows, and letting the event
// loop run what the windows left for it.
#include "bench_support.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/books/bookssession.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/grid.h"
#include "platform/vb/app.h"
#include "platform/vb/vbfunc.h"
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

// A read-only connection with the program's page cache; Read steps through a statement and
// reads every cell as text, as a hand-written screen would.
class RawReader {
public:
    explicit RawReader(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    }
    ~RawReader() { sqlite3_close(db_); }
    RawReader(const RawReader &) = delete;
    RawReader &operator=(const RawReader &) = delete;

    // Milliseconds to prepare, step and read the statement.
    double Read(const QByteArray &sql)
    {
        return TimeMs(1, [&] {
            sqlite3_stmt *s = nullptr;
            if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db_));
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
};

inline QAbstractItemView *GridView(forms::MSFlexGrid &grid) { return static_cast<QAbstractItemView *>(grid.widget()); }

// Draws the grid now, as its first showing does: the view asks its model for the rows on the
// screen and draws them (into a picture: the screen may not have shown the window yet).
inline void PaintGrid(forms::MSFlexGrid &grid)
{
    if (grid.widget()->grab().isNull())
        throw std::runtime_error("the grid was not drawn");
}

inline int VisibleGridRows(forms::MSFlexGrid &grid)
{
    QAbstractItemView *view = GridView(grid);
    const int first = view->indexAt(QPoint(1, 1)).row();
    int last = view->indexAt(QPoint(1, view->viewport()->height() - 2)).row();
    if (last < 0)
        last = view->model()->rowCount() - 1;
    return std::max(1, last - first + 1);
}

// The sizes given on the command line, else the defaults.
inline std::vector<int> Sizes(int argc, char **argv, std::vector<int> defaults)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    return sizes.empty() ? defaults : sizes;
}

// The program as the browse benchmarks run it: 20 June 2023 on the clock and as the working
// date, the tax year 2023 of a company that keeps the KPiR and kinds of turnover; nothing may be
// asked (a dialog shown is a failure, ExitCode reports it).
inline void BrowseProgramState()
{
    vb::SetClock([] { return QDateTime(QDate(2023, 6, 20), QTime(10, 0)); });
    forms::DialogScript::enable();
    common::InitProgramFolders();
    common::Session().TaxYear = 2023;
    common::WorkDate = vb::DateSerial(2023, 6, 20);
    lidrano::Books().KeepsKsiega = true;
    lidrano::Books().ObrotyFlag = 1;
    common::SelectCompanySection(QString());
}

// Opens the window (its load reads its first screen), times `then` after the open, and closes
// it again.
template <class Form, class F>
double TimedOpen(F &&then)
{
    QElapsedTimer t;
    t.start();
    Form &f = Form::Instance();
    f.Show();
    then(f);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    f.Unload();
    Settle();
    return ms;
}

// The exit code of a run with `failed` bounds missed: 1 also when a dialog was shown.
inline int ExitCode(int failed)
{
    if (!forms::DialogScript::failures().isEmpty())
        std::printf("unexpected dialogs: %s\n", qPrintable(forms::DialogScript::failures().join(u'\n')));
    return failed || !forms::DialogScript::failures().isEmpty() ? 1 : 0;
}

} // namespace bench
