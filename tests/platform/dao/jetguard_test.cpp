// Reading an outside Jet file in a child process: what the reader raises comes back the same,
// and a file that would exhaust memory or time is refused as damaged.
#include "platform/dao/dao.h"
#include "platform/dao/jetfile.h"
#include "platform/dao/jetguard.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

struct LimitsGuard {
    dao::JetReadLimits saved = dao::jetReadLimits();
    ~LimitsGuard() { dao::setJetReadLimits(saved); }
};

std::pair<int, QString> failureOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return {e.Number(), e.Description()};
    }
    return {0, {}};
}

TEST(JetReadLimited, TheChildsOutcomeReachesTheCaller)
{
    const QString file = QStringLiteral("/tmp/x.mdb");
    struct Case {
        const char *name;
        std::function<void()> work;
        int number;
        const char *says;
    };
    const Case cases[] = {
        {"finishes", [] {}, 0, ""},
        {"raises", [] { vb::raise(dao::err::TableNotFound, QStringLiteral("Nie ma tabeli 'Faktury' – żółć")); },
         dao::err::TableNotFound, "żółć"},
        {"runs out of memory", [] { throw std::bad_alloc(); }, dao::err::Damaged, "memory"},
        {"dies", [] { std::abort(); }, dao::err::Damaged, "signal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [number, text] = failureOf([&] { dao::runJetReadLimited(file, c.work); });
        EXPECT_EQ(number, c.number) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        if (number == dao::err::Damaged) {
            EXPECT_TRUE(text.contains(file)) << text.toStdString();
        }
    }
}

TEST(JetReadLimited, WhatTheChildWritesStaysAndItsStateDoesNotLeak)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("copy.txt"));
    int inParent = 1;
    dao::runJetReadLimited(out, [&] {
        inParent = 2;
        QFile f(out);
        if (f.open(QIODevice::WriteOnly))
            f.write("made");
    });
    EXPECT_EQ(inParent, 1);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("made"));
}

TEST(JetReadLimited, ABusyOrGreedyChildIsStopped)
{
    LimitsGuard g;
    dao::setJetReadLimits({qint64(64) * 1024 * 1024, 1});
    QElapsedTimer t;
    t.start();
    auto [number, text] = failureOf([] {
        dao::runJetReadLimited(QStringLiteral("busy.mdb"), [] {
            volatile unsigned long n = 0;
            for (;;)
                n = n + 1;
        });
    });
    EXPECT_EQ(number, dao::err::Damaged);
    EXPECT_TRUE(text.contains(QLatin1String("longer"))) << text.toStdString();
    EXPECT_LT(t.elapsed(), 30000);

    std::tie(number, text) = failureOf([] {
        dao::runJetReadLimited(QStringLiteral("greedy.mdb"), [] {
            std::vector<std::unique_ptr<char[]>> kept;
            for (int i = 0; i < 4096; ++i) {
                kept.emplace_back(new char[1 << 20]);
                std::memset(kept.back().get(), 1, 1 << 20);
            }
        });
    });
    EXPECT_EQ(number, dao::err::Damaged);
    EXPECT_TRUE(text.contains(QLatin1String("greedy.mdb"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("memory"))) << text.toStdString();
}

// What this process writes to its error stream while `f` runs, read back from a file.
QByteArray errorStreamOf(const std::function<void()> &f)
{
    QTemporaryFile capture;
    EXPECT_TRUE(capture.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

TEST(JetReadLimited, AChildThatWaitsWhileItWritesIsStoppedByTheClock)
{
    LimitsGuard g;
    dao::setJetReadLimits({qint64(64) * 1024 * 1024, 1, 0});
    QElapsedTimer t;
    t.start();
    std::pair<int, QString> failure;
    const QByteArray written = errorStreamOf([&] {
        failure = failureOf([] {
            dao::runJetReadLimited(QStringLiteral("waits.mdb"), [] {
                for (;;) {
                    std::fputs("Warning: still waiting\n", stderr);
                    std::fflush(stderr);
                    ::usleep(1000);
                }
            });
        });
    });
    EXPECT_EQ(failure.first, dao::err::Damaged);
    EXPECT_TRUE(failure.second.contains(QLatin1String("longer"))) << failure.second.toStdString();
    EXPECT_LT(t.elapsed(), 15000);
    // Its first lines passed on, whole.
    EXPECT_TRUE(written.startsWith("Warning: still waiting\n"));
    EXPECT_LE(written.size(), dao::kJetChildErrorBytes + 200);
}

// The files that once exhausted the test machine are refused as damaged under the limits every
// reading has: in seconds, in a few hundred MB, with the first lines of mdbtools' warnings (one
// of them makes it write them by the gigabyte).
TEST(JetReadLimited, DamagedCatalogsAreRefusedWithinBounds)
{
    const QDir dir(QStringLiteral(LIDRANO_SOURCE_DIR "/tests/data/fuzz/jet-limited"));
    const QStringList files = dir.entryList({QStringLiteral("jet-*")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir tmp;
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = tmp.filePath(name + QStringLiteral(".mdb"));
        ASSERT_TRUE(QFile::copy(dir.filePath(name), path));
        QElapsedTimer t;
        t.start();
        std::pair<int, QString> failure;
        const QByteArray written = errorStreamOf([&] { failure = failureOf([&] { dao::OpenSourceDatabase(path); }); });
        const auto [number, text] = failure;
        EXPECT_EQ(number, dao::err::Damaged) << text.toStdString();
        // Stopped by its memory limit (on a slower machine perhaps by its time limit first).
        EXPECT_TRUE(text.startsWith(QStringLiteral("The database file '%1' is damaged: reading it ").arg(path)) &&
                    text.endsWith(QLatin1String(" than any sound file needs.")))
            << text.toStdString();
        EXPECT_LT(t.elapsed(), 30000);
        EXPECT_LE(written.size(), dao::kJetChildErrorBytes + 200);
    }
    // The largest child of this process so far, the readers of these files among them: far under
    // the 1.5 GB one of them once took.
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 1024L * 1024) << children.ru_maxrss << " kB";
}

} // namespace
