#pragma once
// Shared by the tests that walk every window of a program. A window opened as the program opens
// it, at its default size, in the maximised main window of a 1600 x 1000 screen, at 100 % and at
// 125 % scaling (which leaves 1280 x 800 points), must show every control whole: inside the
// window and its container, clear of its neighbours, with its caption fitting it; a child window
// lies whole inside the main window's client area. A picture of every window is kept for review
// by eye.
//
// The walk runs in a child process of the test program whose offscreen screen has that size and
// scale (RunWalkOnScreen), or on a real X server of that size with a window manager, which
// frames the main window and takes its title bar from the screen (RunWalkOnDisplay,
// support/xdisplay.h); the test that walks skips itself outside such a child:
//
//   TEST_F(Walk, Full) { windowwalk::RunWalkOnScreen("Walk.Windows", 1.0); }
//   TEST_F(Walk, Windows) { if (!windowwalk::InWalk()) GTEST_SKIP(); ... }
#include "support/menuwalk.h"
#include "support/xdisplay.h"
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
#include <iostream>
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

// The same walk on a real X server of that size with openbox.
inline void RunWalkOnDisplay(const QString &test, double scale)
{
    xdisplay::RunOnDisplay(test, scale, QSize(ScreenWidth, ScreenHeight),
                           {{QString::fromLatin1(WalkVariable), QString::number(scale)}});
}

// The screen the child was given, in points: a start on another platform would check nothing.
// The dialogs are scripted on the real display too: no test waits on one.
inline void ExpectWalkScreen()
{
    forms::DialogScript::enable();
    const QSize size = QGuiApplication::primaryScreen()->size();
    const double scale = WalkScale();
    EXPECT_EQ(size, QSize(qRound(ScreenWidth / scale), qRound(ScreenHeight / scale)));
}

// Puts the main window in the maximised state it opens in; on a real display, once the window
// manager has framed and maximised it.
inline void MaximiseMainWindow(forms::MdiForm &main)
{
    main.SetWindowState(forms::vbMaximized);
    QCoreApplication::processEvents();
    if (xdisplay::OnDisplay()) {
        EXPECT_TRUE(xdisplay::WaitUntil([&] {
            return main.windowHandle() && main.windowHandle()->isExposed() && main.isMaximized() &&
                   xdisplay::FrameExtents(main);
        })) << "the main window was not shown maximised";
        xdisplay::Settle(main);
    }
}

inline QString Artefacts(const QString &program)
{
    const QString env = qEnvironmentVariable("LIDRANO_ARTEFACTS");
    const QString dir = (env.isEmpty() ? vb::App::DataHome() + QStringLiteral("/artefacts") : env) +
                        QStringLiteral("/windows/%1-%2%3")
                            .arg(program)
                            .arg(qRound(WalkScale() * 100))
                            .arg(xdisplay::OnDisplay() ? QStringLiteral("-x") : QString());
    QDir().mkpath(dir);
    return dir;
}

// Faults of windows that are known and being mended, each as the "form.control" that its
// failure line begins with: the walk prints them instead of failing on them, and fails when one
// of them no longer shows, so that it comes off the walk's list.
class KnownFaults {
public:
    KnownFaults(std::initializer_list<const char *> keys = {})
    {
        for (const char *k : keys)
            keys_.insert(QString::fromLatin1(k));
    }
    // Whether the fault is on the list (it is then printed as known).
    bool take(const QString &key, const QString &line)
    {
        if (!keys_.count(key))
            return false;
        seen_.insert(key);
        std::cout << "Known fault, being mended: " << line.toStdString() << std::endl;
        return true;
    }
    void expectAllSeen() const
    {
        for (const QString &key : keys_)
            EXPECT_TRUE(seen_.count(key)) << key.toStdString() << " shows whole now: take it off the list of known faults";
    }

private:
    std::set<QString> keys_, seen_;
};

// Every check of one loaded window; the faults of `known` are printed, not failed.
inline void ExpectWindowWhole(forms::Form &f, const QString &program, KnownFaults *known = nullptr)
{
    SCOPED_TRACE(f.Name().toStdString());
    // On a real display a window of its own is placed and sized by the window manager, after
    // it shows; it then lies in its frame inside the screen.
    const bool ownWindow = !f.subWindow() && f.isWindow() && f.isVisible();
    if (xdisplay::OnDisplay() && ownWindow) {
        xdisplay::WaitUntil([&] { return f.windowHandle() && f.windowHandle()->isExposed(); }, 2000);
        xdisplay::Settle(f, 100);
        const QString outside = xdisplay::FrameOutsideScreen(f);
        EXPECT_TRUE(outside.isEmpty()) << f.Name().toStdString() << " " << outside.toStdString();
    }
    f.ensurePolished();
    f.SaveImage(QDir(Artefacts(program)).filePath(f.Name() + QStringLiteral(".png")));
    auto fit = forms::TextFitProblems(f);
    auto place = forms::PlaceProblems(f);
    if (known) {
        const QString form = f.Name() + u'.';
        std::erase_if(fit, [&](const auto &p) {
            return known->take(form + p.control, forms::DescribeTextFitProblems(f.Name(), {p}));
        });
        std::erase_if(place, [&](const auto &p) {
            return known->take(form + p.control, forms::DescribePlaceProblems(f.Name(), {p}));
        });
    }
    EXPECT_TRUE(fit.empty()) << forms::DescribeTextFitProblems(f.Name(), fit).toStdString();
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

// A window the code shows modal, loaded and not shown: on a real display it is shown (without
// waiting on it) for the window manager to place it in its frame, checked so, and hidden again.
inline void ExpectModalWindowWhole(forms::Form &f, const QString &program, KnownFaults *known = nullptr)
{
    const bool show = xdisplay::OnDisplay() && !f.subWindow() && !f.isVisible();
    if (show)
        xdisplay::ShowAndSettle(f);
    ExpectWindowWhole(f, program, known);
    if (show)
        f.hide();
}

// Every loaded window not checked yet; their names are added to `checked`.
inline void ExpectLoadedWindowsWhole(QStringList &checked, const QString &program, KnownFaults *known = nullptr)
{
    for (forms::Form *f : forms::Form::Forms()) {
        if (f->retired() || checked.contains(f->Name()) || dynamic_cast<forms::MdiForm *>(f))
            continue;
        checked << f->Name();
        ExpectWindowWhole(*f, program, known);
    }
}

// A program's walk: every window its main window's menus open (but the commands of `noWindow`,
// which open none of their own), then each window its code shows modal, is checked whole, and
// each of `mustOpen` was among them; the faults of `known` are printed, and each must show.
inline void WalkEveryWindow(forms::Form &main, const std::set<QString> &noWindow,
                            const std::vector<std::function<forms::Form &()>> &modal,
                            std::initializer_list<const char *> mustOpen, const QString &program, KnownFaults known = {})
{
    QStringList checked;
    menuwalk::Recorder rec;
    for (const menuwalk::Command &cmd : menuwalk::MenuCommands(main)) {
        if (noWindow.count(cmd.name))
            continue;
        SCOPED_TRACE(cmd.what.toStdString());
        menuwalk::Run(cmd, rec);
        QCoreApplication::processEvents();
        ExpectLoadedWindowsWhole(checked, program, &known);
    }
    for (const auto &open : modal) {
        forms::Form &f = open();
        if (!checked.contains(f.Name())) {
            checked << f.Name();
            ExpectModalWindowWhole(f, program, &known);
        }
        ExpectLoadedWindowsWhole(checked, program, &known);
    }
    for (const char *name : mustOpen)
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) << name << " was not opened";
    known.expectAllSeen();
}

} // namespace windowwalk
