#pragma once
// A test double of an automation server: listens on the program's socket in a thread of its
// own (the client blocks while it waits), records every call and answers with the handler's
// reply. Shared by the tests of the client and of its callers, with ServerEnded and the trials
// of starts at once for the tests of the server programs.
#include "platform/automation/client.h"
#include "platform/automation/wire.h"
#include "platform/vb/error.h"
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace automationtest {

// The server of the program has ended (within `ms`): nothing answers on its socket any more.
inline bool ServerEnded(const QString &program, int ms = 20000)
{
    for (QDeadlineTimer t(ms); !t.hasExpired(); QThread::msleep(100)) {
        QLocalSocket s;
        s.connectToServer(automation::SocketName(program));
        if (!s.waitForConnected(200))
            return true;
    }
    return false;
}

// What trials of starts at once came to: how many went as they should, what went wrong in the
// others, and how long they all took.
struct Trials {
    int good = 0;
    QStringList failed;
    qint64 ms = 0;
};

// Two clients at once, each making its call (true: answered as it should). Their failures are
// added to `failed`.
inline int TwoClientsAtOnce(const automation::Client::Options &options, const std::function<bool(automation::Client &)> &call,
                            QStringList &failed)
{
    std::latch together(2);
    std::atomic<int> answered{0};
    QMutex failing;
    const auto client = [&] {
        together.arrive_and_wait();
        try {
            automation::Client c(options);
            c.Create();
            answered += call(c) ? 1 : 0;
        } catch (const vb::VbError &e) {
            QMutexLocker l(&failing);
            failed << QStringLiteral("%1 %2").arg(e.Number()).arg(e.Description());
        }
    };
    std::thread first(client), second(client);
    first.join();
    second.join();
    return answered;
}

// The server program `exe` started twice with "-Embedding", `apartMs` apart, by no client: one of
// the two ends by itself at once and quietly (exit code 0), the other serves two clients calling
// at once, which can start no program, and ends with them.
inline Trials TwoStartsServeTwoClients(const QString &program, const QString &exe, int apartMs, int trials,
                                       const std::function<bool(automation::Client &)> &call)
{
    Trials t;
    QElapsedTimer took;
    took.start();
    automation::Client::Options reachOnly{program, QStringLiteral("clsSerwer"), {exe + QStringLiteral(".brak")}};
    reachOnly.answerTimeoutMs = 60000;
    for (int trial = 0; trial < trials; ++trial) {
        QStringList why;
        QProcess a, b;
        a.start(exe, {QStringLiteral("-Embedding")});
        if (apartMs > 0)
            QThread::msleep(static_cast<unsigned long>(apartMs));
        b.start(exe, {QStringLiteral("-Embedding")});
        QDeadlineTimer deadline(20000);
        while (a.state() != QProcess::NotRunning && b.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            a.waitForFinished(20);
            b.waitForFinished(20);
        }
        QProcess &ended = a.state() == QProcess::NotRunning ? a : b;
        QProcess &serving = &ended == &a ? b : a;
        if (ended.state() != QProcess::NotRunning)
            why << QStringLiteral("both still run");
        else if (ended.exitStatus() != QProcess::NormalExit || ended.exitCode() != 0)
            why << QStringLiteral("the one that ended: exit code %1").arg(ended.exitCode());
        else if (!ended.readAllStandardError().contains(QByteArrayLiteral("już działa")))
            why << QStringLiteral("the one that ended did not find the other serving");
        if (serving.state() == QProcess::NotRunning)
            why << QStringLiteral("both ended before any client came");
        const int answered = TwoClientsAtOnce(reachOnly, call, why);
        if (answered != 2)
            why << QStringLiteral("%1 of 2 clients answered").arg(answered);
        if (!serving.waitForFinished(20000))
            why << QStringLiteral("the serving one did not end with its clients");
        for (QProcess *p : {&a, &b})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        if (why.isEmpty())
            ++t.good;
        else
            t.failed << QStringLiteral("trial %1: %2").arg(trial).arg(why.join(QStringLiteral("; ")));
    }
    t.ms = took.elapsed();
    return t;
}

// Two clients calling at once while no server runs: each may start the program.
inline Trials TwoFirstCallsAtOnce(const QString &program, const QString &exe, int trials,
                                  const std::function<bool(automation::Client &)> &call)
{
    Trials t;
    QElapsedTimer took;
    took.start();
    automation::Client::Options o{program, QStringLiteral("clsSerwer"), {exe}};
    o.answerTimeoutMs = 60000;
    o.startTimeoutMs = 60000;
    for (int trial = 0; trial < trials; ++trial) {
        QStringList why;
        const int answered = TwoClientsAtOnce(o, call, why);
        if (answered != 2)
            why << QStringLiteral("%1 of 2 clients answered").arg(answered);
        if (!ServerEnded(program))
            why << QStringLiteral("a server still answers after its clients");
        if (why.isEmpty())
            ++t.good;
        else
            t.failed << QStringLiteral("trial %1: %2").arg(trial).arg(why.join(QStringLiteral("; ")));
    }
    t.ms = took.elapsed();
    return t;
}

// The ways two starts meet, `trials` times each: two `-Embedding` starts 1.5 s apart, two at
// once, and two first calls with no server running. Every trial must leave one server that
// answers both clients and ends after them.
inline void ExpectEveryDoubleStartServedByOneServer(const QString &program, const QString &exe, int trials,
                                                    const std::function<bool(automation::Client &)> &call)
{
    struct Case {
        const char *what;
        int apartMs;   // -1: no start of the test's, two clients with no server
    } const cases[] = {{"two starts 1.5 s apart", 1500}, {"two starts at once", 0}, {"two first calls at once", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Trials t = c.apartMs < 0 ? TwoFirstCallsAtOnce(program, exe, trials, call)
                                       : TwoStartsServeTwoClients(program, exe, c.apartMs, trials, call);
        std::printf("%s: %d of %d trials served by one server (%lld ms)\n", c.what, t.good, trials, static_cast<long long>(t.ms));
        EXPECT_EQ(t.good, trials) << t.failed.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(ServerEnded(program));
    }
}

class TestServer : public QThread {
public:
    using Handler = std::function<automation::Reply(const automation::Call &)>;

    TestServer(const QString &program, Handler handler) : program_(program), handler_(std::move(handler)) {}
    ~TestServer() override { Stop(); }

    // Starts listening; false when the socket could not be taken.
    bool Begin()
    {
        start();
        ready_.acquire();
        return listening_;
    }
    void Stop()
    {
        if (isRunning()) {
            quit();
            wait();
        }
    }
    std::vector<automation::Call> Calls() const
    {
        QMutexLocker l(&mutex_);
        return calls_;
    }
    int Connections() const
    {
        QMutexLocker l(&mutex_);
        return connections_;
    }

protected:
    void run() override
    {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(automation::SocketName(program_));
        listening_ = server.listen(automation::SocketName(program_));
        ready_.release();
        if (!listening_)
            return;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
            while (QLocalSocket *s = server.nextPendingConnection()) {
                {
                    QMutexLocker l(&mutex_);
                    ++connections_;
                }
                auto reader = std::make_shared<automation::FrameReader>();
                QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QLocalSocket::readyRead, s, [this, s, reader] {
                    reader->Append(s->readAll());
                    while (std::optional<QByteArray> body = reader->Next()) {
                        const std::optional<automation::Call> call = automation::DecodeCall(*body);
                        automation::Reply reply;
                        if (!call) {
                            reply.errorNumber = 5;
                            reply.errorDescription = QStringLiteral("malformed call");
                        } else {
                            {
                                QMutexLocker l(&mutex_);
                                calls_.push_back(*call);
                            }
                            reply = handler_(*call);
                        }
                        s->write(automation::EncodeReply(reply));
                        s->flush();
                    }
                });
            }
        });
        exec();
        server.close();
    }

private:
    QString program_;
    Handler handler_;
    QSemaphore ready_;
    bool listening_ = false;
    mutable QMutex mutex_;
    std::vector<automation::Call> calls_;
    int connections_ = 0;
};

} // namespace automationtest
