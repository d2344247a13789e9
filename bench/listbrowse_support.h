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

} // namespace bench
