#pragma once
// Shared by the tests that walk every window of a program. A window opened as the program opens
// it, at its default size, in the maximised main window of a 1600 x 1000 screen, at 100 % and at
// 125 % scaling (which leaves 1280 x 800 points), must show every control whole: inside the
// window and its container, clear of its neighbours, with its caption fitting it; a child window
// lies whole inside the main window's client area. A picture of every window is kept for review
// by eye.
//
// The walk runs in a child process of the test program whose offscreen screen has that size and
// scale (RunWalkOnScreen); the test that walks skips itself outside such a child:
//
//   TEST_F(Walk, Full) { windowwalk::RunWalkOnScreen("Walk.Windows", 1.0); }
//   TEST_F(Walk, Windows) { if (!windowwalk::InWalk()) GTEST_SKIP(); ... }
#include "support/menuwalk.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/placecheck.h"
#include "platform/forms/textfit.h"
#include "platform/vb/app.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <set>
#include <vector>
#include <gtest/gtest.h>

namespace windowwalk {

inline constexpr int ScreenWidth = 1600;
inline constexpr int ScreenHeight = 1000;
inline const char *const WalkVariable = "LIDRANO_WINDOW_WALK";

// This process is the child that walks the windows on the screen of the walk.
inline bool InWalk() { return qEnvironmentVariableIsSet(WalkVariable); }

// The scale of the walk's screen (1.0 or 1.25).
inline double WalkScale() { return qEnvironmentVariable(WalkVariable).toDouble(); }

// Runs the test `test` ("Suite.Name") of this test program in a child process whose screen is
// 1600 x 1000 pixels shown at `scale`; the child's failures are this test's.
inline void RunWalkOnScreen(const QString &test, double scale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"walk\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                              "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(ScreenWidth)
                   .arg(ScreenHeight)
                   .toUtf8());
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    env.insert(QString::fromLatin1(WalkVariable), QString::number(scale));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    ASSERT_TRUE(child.waitForStarted());
    const bool finished = child.waitForFinished(280000);
    const QString out = QString::fromUtf8(child.readAll());
    if (!finished)
        child.kill();
    ASSERT_TRUE(finished) << "the walk did not end in time\n" << out.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << "the walk did not run\n" << out.toStdString();
}

// The screen the child was given, in points: a start on another platform would check nothing.
inline void ExpectWalkScreen()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    const double scale = WalkScale();
    EXPECT_EQ(size, QSize(qRound(ScreenWidth / scale), qRound(ScreenHeight / scale)));
}

// Puts the main window in the maximised state it opens in.
inline void MaximiseMainWindow(forms::MdiForm &main)
{
    main.SetWindowState(forms::vbMaximized);
    QCoreApplication::processEvents();
}

inline QString Artefacts(const QString &program)
{
    const QString env = qEnvironmentVariable("LIDRANO_ARTEFACTS");
    const QString dir = (env.isEmpty() ? vb::App::DataHome() + QStringLiteral("/artefacts") : env) +
                        QStringLiteral("/windows/%1-%2").arg(program).arg(qRound(WalkScale() * 100));
    QDir().mkpath(dir);
    return dir;
}

// Every check of one loaded window.
inline void ExpectWindowWhole(forms::Form &f, const QString &program)
{
    SCOPED_TRACE(f.Name().toStdString());
    f.ensurePolished();
    f.SaveImage(QDir(Artefacts(program)).filePath(f.Name() + QStringLiteral(".png")));
    const auto fit = forms::TextFitProblems(f);
    EXPECT_TRUE(fit.empty()) << forms::DescribeTextFitProblems(f.Name(), fit).toStdString();
    const auto place = forms::PlaceProblems(f);
    EXPECT_TRUE(place.empty()) << forms::DescribePlaceProblems(f.Name(), place).toStdString();
    if (QMdiSubWindow *sw = f.subWindow(); sw && sw->mdiArea() && f.IsShown() && f.WindowState() == forms::vbNormal) {
        // Inside the client area; a window larger than it starts at its corner, for the area's
        // scroll bars to bring the rest into view.
        const QRect client = sw->mdiArea()->viewport()->rect(), r = sw->geometry();
        const bool across = r.width() <= client.width() ? r.left() >= 0 && r.right() <= client.right() : r.left() == 0;
        const bool down = r.height() <= client.height() ? r.top() >= 0 && r.bottom() <= client.bottom() : r.top() == 0;
        const bool scrolls = sw->mdiArea()->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                             sw->mdiArea()->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        EXPECT_TRUE(across && down && (client.contains(r) || scrolls))
            << f.Name().toStdString() << " at (" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
            << ") does not lie inside the main window's client area " << client.width() << "x" << client.height();
    }
}

// Every loaded window not checked yet; their names are added to `checked`.
inline void ExpectLoadedWindowsWhole(QStringList &checked, const QString &program)
{
    for (forms::Form *f : forms::Form::Forms()) {
        if (f->retired() || checked.contains(f->Name()) || dynamic_cast<forms::MdiForm *>(f))
            continue;
        checked << f->Name();
        ExpectWindowWhole(*f, program);
    }
}

// A program's walk: every window its main window's menus open (but the commands of `noWindow`,
// which open none of their own), then each window its code shows modal, is checked whole, and
// each of `mustOpen` was among them.
inline void WalkEveryWindow(forms::Form &main, const std::set<QString> &noWindow,
                            const std::vector<std::function<forms::Form &()>> &modal,
                            std::initializer_list<const char *> mustOpen, const QString &program)
{
    QStringList checked;
    menuwalk::Recorder rec;
    for (const menuwalk::Command &cmd : menuwalk::MenuCommands(main)) {
        if (noWindow.count(cmd.name))
            continue;
        SCOPED_TRACE(cmd.what.toStdString());
        menuwalk::Run(cmd, rec);
        QCoreApplication::processEvents();
        ExpectLoadedWindowsWhole(checked, program);
    }
    for (const auto &open : modal) {
        open();
        ExpectLoadedWindowsWhole(checked, program);
    }
    for (const char *name : mustOpen)
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) << name << " was not opened";
}

} // namespace windowwalk
