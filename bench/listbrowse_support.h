#pragma once
// Shared by the benchmarks of the document browse windows of vostira and domelta (a tab of
// criteria and a tab with the result list): the program's surroundings, the first screen of
// the result list timed as the change of tab makes it, and drawn.
#include "bench_timing.h"
#include "common/browsewindow.h"
#include "common/programstate.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace bench {

// A data folder of its own, offscreen windows, dialogs scripted (anything shown is a failure),
// the clock at 20 December 2024.
class ListBrowseBench {
public:
    ListBrowseBench(int &argc, char **argv, common::ProgramKind program) : app_(argc, argv)
    {
        vb::SetClock([] { return QDateTime(QDate(2024, 12, 20), QTime(10, 0)); });
        forms::DialogScript::enable();
        common::SetCurrentProgram(program);
        common::InitProgramFolders();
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

inline QAbstractItemView *ResultView(common::BrowseWindow &w) { return static_cast<QAbstractItemView *>(w.lstwynik->widget()); }

// The lines the result list shows, the last one in part.
inline int VisibleLines(common::BrowseWindow &w)
{
    QAbstractItemView *view = ResultView(w);
    const int first = view->indexAt(QPoint(1, 1)).row();
    int last = view->indexAt(QPoint(1, view->viewport()->height() - 2)).row();
    if (last < 0)
        last = w.lstwynik->ListCount() - 1;
    return std::max(1, last - first + 1);
}

inline void DrawResult(common::BrowseWindow &w)
{
    if (w.lstwynik->widget()->grab().isNull())
        throw std::runtime_error("the list was not drawn");
}

inline void SettleEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The change to tab "Wynik" timed (the list of the criteria made, its first screen read);
// `then` runs inside the timing. Back on tab "Kryteria" after it.
template <class F>
double TimedResult(common::BrowseWindow &w, F &&then)
{
    w.zakladki->SetTab(0);
    SettleEvents();
    QElapsedTimer t;
    t.start();
    w.zakladki->SetTab(1);
    if (w.lstwynik->ListCount() < 1)
        throw std::runtime_error("nothing listed");
    then(w);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    SettleEvents();
    return ms;
}

// The result list with every line, once control is back in the event loop.
inline int ListedLines(common::BrowseWindow &w)
{
    w.zakladki->SetTab(0);
    w.zakladki->SetTab(1);
    SettleEvents();
    return w.lstwynik->ListCount();
}

// The figures of one browse window: the first screen of the kind listed first (listed, and
// listed and drawn) and of a second kind, each timed in turns with the hand-written query of
// the same screen; medians.
struct ListFigures {
    double first = 0, firstDrawn = 0, rawFirst = 0;
    double second = 0, rawSecond = 0;
    int screen = 0, listed = 0;
};

// Measures an open window on kind 0 and on kind `secondKind` of its list of kinds; `rawQuery`
// gives the hand-written query of a kind's first screen of `lines` lines. The lines listed are
// those of kind 0, once control is back in the event loop.
template <class RawQueryFor>
ListFigures MeasureListBrowse(common::BrowseWindow &w, int secondKind, int repeats, RawQueryFor &&rawQuery)
{
    ListFigures fig;
    // Once, untimed: fonts and statements.
    TimedResult(w, [&](common::BrowseWindow &b) {
        DrawResult(b);
        fig.screen = VisibleLines(b);
    });
    auto rawFirst = rawQuery(0, fig.screen);
    auto rawSecond = rawQuery(secondKind, fig.screen);
    std::vector<double> first, firstDrawn, rfirst, second, rsecond;
    for (int i = 0; i < repeats; ++i) {
        rfirst.push_back(rawFirst->Run());
        first.push_back(TimedResult(w, [](common::BrowseWindow &) {}));
        rfirst.push_back(rawFirst->Run());
        firstDrawn.push_back(TimedResult(w, DrawResult));
    }
    w.lstrodzaj->SetListIndex(secondKind);
    for (int i = 0; i < repeats; ++i) {
        rsecond.push_back(rawSecond->Run());
        second.push_back(TimedResult(w, [](common::BrowseWindow &) {}));
    }
    w.lstrodzaj->SetListIndex(0);
    fig.listed = ListedLines(w);
    fig.first = Median(first);
    fig.firstDrawn = Median(firstDrawn);
    fig.rawFirst = Median(rfirst);
    fig.second = Median(second);
    fig.rawSecond = Median(rsecond);
    return fig;
}

} // namespace bench
