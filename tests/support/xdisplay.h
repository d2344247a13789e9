#pragma once
// Tests of what a user sees where a user sees it: windows shown on a real X server with a
// window manager, which maps, frames, places and sizes them as a desktop does (the offscreen
// platform does none of that).
//
// The test starts Xvfb on a display number the server picks itself (so that test programs
// running side by side never share one) and openbox on it, and runs one test of its own program
// in a child process on that display (the xcb platform, the given scale); the child's failures
// are the test's. The child test skips itself outside such a child:
//
//   TEST(Boxes, OnTheDisplay) { xdisplay::RunOnDisplay("BoxesShown.All", 1.0); }
//   TEST(BoxesShown, All) { if (!xdisplay::OnDisplay()) GTEST_SKIP(); ... xdisplay::ShowAndSettle(box); ... }
//
// Without Xvfb, openbox or xprop the test fails and says what to install (scripts/setup.sh
// installs them).
#include "support/childprocess.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMargins>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace xdisplay {

inline constexpr QSize FullScreen{1600, 1000};
inline const char *const DisplayVariable = "LIDRANO_X_DISPLAY";

// This process is the child that shows its windows on the real display.
inline bool OnDisplay() { return qEnvironmentVariableIsSet(DisplayVariable); }

// The scale the child was started at (1.0, 1.25).
inline double DisplayScale() { return qEnvironmentVariable(DisplayVariable).toDouble(); }

// Xvfb with openbox on it, ended with the object.
class Server {
public:
    explicit Server(QSize screen = FullScreen)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        xprop_ = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (xvfb.isEmpty() || openbox.isEmpty() || xprop_.isEmpty()) {
            error_ = QStringLiteral("the display tests need Xvfb, openbox and xprop: install the packages xvfb, openbox "
                                    "and x11-utils (bash scripts/setup.sh installs them)");
            return;
        }
        // -displayfd 1: the server takes the first free display number and writes it out.
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QByteArray number;
        const QDeadlineTimer deadline(15000);
        while (!number.contains('\n') && !deadline.hasExpired() && server_.state() != QProcess::NotRunning) {
            server_.waitForReadyRead(200);
            number += server_.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            error_ = QStringLiteral("Xvfb did not start");
            return;
        }
        display_ = u':' + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        wm_.setProcessEnvironment(env);
        wm_.setStandardOutputFile(QProcess::nullDevice());
        wm_.setStandardErrorFile(QProcess::nullDevice());
        wm_.start(openbox, {QStringLiteral("--sm-disable")});
        // The window manager is up once it has named its check window on the root.
        while (!deadline.hasExpired() && wm_.state() != QProcess::NotRunning) {
            QProcess prop;
            prop.start(xprop_, {QStringLiteral("-display"), display_, QStringLiteral("-root"),
                                QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            prop.waitForFinished(5000);
            if (prop.readAllStandardOutput().contains("window id"))
                return;
            QThread::msleep(50);
        }
        error_ = QStringLiteral("openbox did not start on %1").arg(display_);
        display_.clear();
    }
    ~Server()
    {
        for (QProcess *p : {&wm_, &server_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    const QString &display() const { return display_; }   // ":N"; empty when it did not start
    const QString &error() const { return error_; }

private:
    QProcess server_, wm_;
    QString xprop_, display_, error_;
};

// Leaks of the system's libraries that a program on X makes once (the session bus, fonts) and
// that are not the program's: the sanitizer leaves them out.
inline QString SystemLeaksFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("lsan.supp"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11.so\nleak:libxkbcommon.so\n");
    return path;
}

// Runs the test `test` ("Suite.Name") of this program in a child on a new X server of `screen`
// pixels with openbox, at `scale`; the child's failures are this test's.
inline void RunOnDisplay(const QString &test, double scale, QSize screen = FullScreen,
                         std::vector<std::pair<QString, QString>> environment = {})
{
    const Server x(screen);
    ASSERT_FALSE(x.display().isEmpty()) << x.error().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString lsan = qEnvironmentVariable("LSAN_OPTIONS");
    lsan += (lsan.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("suppressions=") + SystemLeaksFile(dir);
    environment.insert(environment.end(), {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                           {QStringLiteral("DISPLAY"), x.display()},
                                           {QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale)},
                                           {QString::fromLatin1(DisplayVariable), QString::number(scale)},
                                           {QStringLiteral("XDG_RUNTIME_DIR"), dir.path()},
                                           {QStringLiteral("LSAN_OPTIONS"), lsan}});
    const testsupport::ChildRun run = testsupport::RunTestInChild(test, environment, 280000);
    const std::string out = run.output.toStdString();
    ASSERT_NE(run.exitCode, -1) << "the test on the display did not end in time\n" << out;
    EXPECT_EQ(run.exitCode, 0) << out;
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << "the test on the display did not run\n" << out;
}

// Processes events until `done` or `ms` have passed; whether it was done.
inline bool WaitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Processes events until the window's place and size have stayed the same for a while: the
// window manager places, frames and sizes a window some time after it is mapped.
inline void Settle(QWidget &window, int quietMs = 150, int ms = 3000)
{
    QElapsedTimer t, quiet;
    t.start();
    quiet.start();
    QRect last = window.frameGeometry();
    QSize size = window.size();
    while (t.elapsed() < ms && quiet.elapsed() < quietMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        if (window.frameGeometry() != last || window.size() != size) {
            last = window.frameGeometry();
            size = window.size();
            quiet.restart();
        }
    }
}

// The frame the window manager gave a top-level window (left, top, right, bottom, in the
// screen's pixels), read from the window's _NET_FRAME_EXTENTS; none while it has not framed it.
// Qt's own frame geometry sometimes keeps the size it saw before the frame came.
inline std::optional<QMargins> FrameExtents(const QWidget &window)
{
    QProcess prop;
    prop.start(QStandardPaths::findExecutable(QStringLiteral("xprop")),
               {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!prop.waitForFinished(5000))
        return std::nullopt;
    const QString out = QString::fromLatin1(prop.readAllStandardOutput());
    const qsizetype eq = out.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    const QStringList n = out.mid(eq + 1).split(u',');
    if (n.size() != 4)
        return std::nullopt;
    return QMargins(n[0].trimmed().toInt(), n[2].trimmed().toInt(), n[1].trimmed().toInt(), n[3].trimmed().toInt());
}

// The window in its frame, in the points of its screen.
inline QRect FrameGeometry(const QWidget &window)
{
    const std::optional<QMargins> m = FrameExtents(window);
    if (!m)
        return window.frameGeometry();
    const qreal dpr = window.devicePixelRatioF();
    const QRect g = window.geometry();
    return g.adjusted(-qRound(m->left() / dpr), -qRound(m->top() / dpr), qRound(m->right() / dpr), qRound(m->bottom() / dpr));
}

// Whether the window in its frame lies inside the free area of its screen; what is wrong if not.
inline QString FrameOutsideScreen(const QWidget &window)
{
    const QRect frame = FrameGeometry(window), screen = window.screen()->availableGeometry();
    if (screen.contains(frame))
        return QString();
    return QStringLiteral("in its frame (%1,%2 %3x%4) it does not lie inside the screen's free area (%5,%6 %7x%8)")
        .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
        .arg(screen.x()).arg(screen.y()).arg(screen.width()).arg(screen.height());
}

// Shows a top-level window (without waiting on it, as exec() would) and waits until it is
// drawn on the screen, in the window manager's frame unless it has none, and settled; whether it
// got there.
inline bool ShowAndSettle(QWidget &window)
{
    window.show();
    const bool framed = !(window.windowFlags() & Qt::FramelessWindowHint) && window.windowType() != Qt::SplashScreen &&
                        window.windowType() != Qt::ToolTip;
    const bool shown = WaitUntil([&] {
        return window.windowHandle() && window.windowHandle()->isExposed() && (!framed || FrameExtents(window));
    });
    Settle(window);
    return shown;
}

} // namespace xdisplay
