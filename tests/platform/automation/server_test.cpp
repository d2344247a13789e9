// The automation server over its socket, called by the real client: objects per connection,
// errors with their numbers, two clients at once, malformed calls, the socket's privacy and a
// peer of another user refused; clients that come while a server ends, at the open-file limit
// and beyond the connection limit; a look that is no client, a server waiting with its end
// while a client starts one, two servers or two first calls at once; what clients may make it
// hold; a caller told why a server is silent.
#include "platform/automation/client.h"
#include "platform/automation/server.h"
#include "platform/automation/test_server.h"
#include "platform/automation/wire.h"
#include "platform/shell/shell.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <atomic>
#include <latch>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using automation::Client;

// Runs the real server in a thread of the test process, or in a child process for the open-file
// limit, and calls it through the real client or a raw socket. A ServerThread builds its options,
// lets a Tune change them, listens, and then tells the test through a semaphore whether it got the
// socket. The objects it serves are Counters, whose running number shows which object answered and
// how many calls it had counted. The servers here share one program name and so one socket name,
// so a test has to see its servers end before the next one begins. Tests that need a program
// started install a start hook, which makes another ServerThread in place of a process.
const QString Program = QStringLiteral("testsrv");
const QString Klasa = QStringLiteral("clsSerwer");

// Set while an object "asks its user" (a window of the program would be open).
std::atomic<bool> g_asking{false};

// Counts the calls it got: two connections never share one.
class Counter : public automation::Object {
public:
    // Next, Hang and AskUser raise the same counter and return it, so an answer of 1 shows a fresh
    // object. Sum and the failing methods leave it alone, and tests rely on that when they check
    // the number after an error. A name not known here falls through to error 438.
    vb::Variant Invoke(const QString &method, const std::vector<vb::Variant> &params) override
    {
        if (method == QStringLiteral("Next"))
            return vb::Variant(static_cast<std::int32_t>(++calls_));
        if (method == QStringLiteral("Hang")) {   // busy: nothing of the server runs meanwhile
            // The parameter is a time in milliseconds. The sleep holds the thread that also runs
            // the server's event loop.
            QThread::msleep(static_cast<unsigned long>(vb::Variant(params.at(0)).toLong()));
            return vb::Variant(static_cast<std::int32_t>(++calls_));
        }
        if (method == QStringLiteral("AskUser")) {   // a modal window: the event loop runs on
            // Set before the nested loop starts and cleared after it, so whoever reads the flag
            // while the loop runs sees true. It is atomic and shared by the whole process, not
            // kept per object.
            g_asking = true;
            QEventLoop loop;
            // The timer can fire only once exec() runs, so setting it up first loses nothing, and
            // the loop ends after the given milliseconds.
            QTimer::singleShot(vb::Variant(params.at(0)).toLong(), &loop, &QEventLoop::quit);
            loop.exec();
            g_asking = false;
            return vb::Variant(static_cast<std::int32_t>(++calls_));
        }
        if (method == QStringLiteral("Sum")) {
            std::int32_t sum = 0;
            for (const vb::Variant &p : params)
                sum += vb::Variant(p).toLong();
            return vb::Variant(sum);
        }
        if (method == QStringLiteral("Fail"))
            vb::raise(3024, QStringLiteral("Nie można odnaleźć pliku"));
        // Not a VbError, so it carries no number of its own; the client is expected to see
        // InvalidProcedureCall.
        if (method == QStringLiteral("Crash"))
            throw std::runtime_error("internal");
        vb::raise(438, QStringLiteral("Brak metody"));
    }

private:
    int calls_ = 0;
};

// Runs a server in a thread of its own, as the server program's one thread would.
class ServerThread : public QThread {
public:
    using Tune = std::function<void(automation::Server::Options &, ServerThread &)>;
    // Leaves tune_ empty, so run() uses its options as they are. The optional user id is handed to
    // the server as the peer it accepts.
    explicit ServerThread(std::optional<unsigned> allowed = std::nullopt) : allowed_(allowed) {}
    // The function is called in the new thread, after the default options are filled in and before
    // the server exists, so it may replace any of them or hold the thread back.
    explicit ServerThread(Tune tune) : tune_(std::move(tune)) {}
    ~ServerThread() override
    {
        // Waiting matters as much as quitting: the server's callbacks write to log_, mutex_ and
        // released_, which must not go before run() has returned.
        quit();
        wait();
    }
    // Blocks until the server has tried to listen. False means that it did not get the socket and
    // its thread is ending.
    bool Begin()
    {
        start();
        return Ready();
    }
    // Whether it listens, once it has tried (after start()).
    bool Ready()
    {
        // The permit is put back at once, so Ready() can be asked again without blocking. The
        // semaphore also orders the threads: listening_ is written before the release in run() and
        // read after the acquire here.
        ready_.acquire();
        ready_.release();
        return listening_;
    }
    QStringList Log() const
    {
        // Lines are added in the server's thread while tests read from theirs, so a copy is taken
        // under the lock.
        QMutexLocker l(&mutex_);
        return log_;
    }
    int Released() const { return released_; }
    QString Name() const { return automation::SocketName(Program); }

protected:
    void run() override
    {
        automation::Server::Options o{Program, Klasa, [] { return std::make_unique<Counter>(); }, allowed_};
        // Set before tune_ is called, so a Tune that sets its own log takes the place of this one,
        // and Log() then stays empty.
        o.log = [this](const QString &line) {
            QMutexLocker l(&mutex_);
            log_ << line;
        };
        o.lastReleased = [this] { ++released_; };
        if (tune_)
            tune_(o, *this);
        // A local of run(), so the server is made, used and destroyed in this thread, and is gone
        // once wait() returns.
        automation::Server server(std::move(o));
        listening_ = server.Listen();
        // Released on failure too, or a test waiting in Ready() would hang. Without a socket the
        // event loop is not entered and the thread finishes by itself.
        ready_.release();
        if (listening_)
            exec();
    }

private:
    std::optional<unsigned> allowed_;
    Tune tune_;
    QSemaphore ready_;
    // Not atomic: ready_ is what makes reading it from another thread valid.
    bool listening_ = false;
    mutable QMutex mutex_;
    QStringList log_;
    std::atomic<int> released_{0};
};

// Gives the number of the VbError that f throws, or 0 when it returns normally. Other exceptions
// pass through to the test.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return e.Number();
    }
    return 0;
}

// Counter a goes 1, 2, then through a Sum and three failing calls, and must say 3 next. A 1 there
// would mean a new object had been made after an error, a 4 or more that a failed call had
// counted.
TEST(Server, EachConnectionIsOneObjectAndErrorsKeepTheirNumbers)
{
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    Client a(Program, Klasa);
    Client b(Program, Klasa);
    a.Create();
    b.Create();
    EXPECT_TRUE(a.Call(QStringLiteral("Next"), {}) == vb::Variant(1));
    EXPECT_TRUE(a.Call(QStringLiteral("Next"), {}) == vb::Variant(2));
    EXPECT_TRUE(b.Call(QStringLiteral("Next"), {}) == vb::Variant(1)) << "a new connection is a new object";
    EXPECT_TRUE(a.Call(QStringLiteral("Sum"), {1, 2, 3}) == vb::Variant(6));

    struct Case {
        const char *method;
        int number;
    } const cases[] = {{"Fail", 3024}, {"Nieznana", 438}, {"Crash", vb::err::InvalidProcedureCall}};
    for (const Case &c : cases)
        EXPECT_EQ(errorOf([&] { a.Call(QString::fromLatin1(c.method), {}); }), c.number) << c.method;
    EXPECT_TRUE(a.Call(QStringLiteral("Next"), {}) == vb::Variant(3)) << "the object outlives its errors";

    Client other(Program, QStringLiteral("clsInny"));
    // Create() stands outside errorOf, so the wrong class is expected to show only at the first
    // call.
    other.Create();
    EXPECT_EQ(errorOf([&] { other.Call(QStringLiteral("Next"), {}); }), automation::ErrCantCreateObject);
}

// Each thread has its own object, so its Next must give exactly 1 to 40 in order. The bases keep
// the sums apart, 1001 to 1040 in one thread and 5001 to 5040 in the other, so a reply sent to the
// wrong client is counted in wrong.
TEST(Server, TwoClientsCallingAtOnceEachGetTheirOwnAnswers)
{
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    constexpr int Calls = 40;
    std::atomic<int> wrong{0};
    auto work = [&](int base) {
        Client c(Program, Klasa);
        c.Create();
        for (int i = 1; i <= Calls; ++i) {
            if (!(c.Call(QStringLiteral("Next"), {}) == vb::Variant(i)))
                ++wrong;
            if (!(c.Call(QStringLiteral("Sum"), {base, i}) == vb::Variant(base + i)))
                ++wrong;
        }
    };
    std::thread t1(work, 1000);
    std::thread t2(work, 5000);
    t1.join();
    t2.join();
    EXPECT_EQ(wrong.load(), 0);
    // The server hears of the clients' end a little later, so this polls for up to 2 s. The count
    // may be 2 if one client was done before the other came, hence "at least 1" below.
    for (int i = 0; i < 100 && server.Released() == 0; ++i)
        QThread::msleep(20);
    EXPECT_GE(server.Released(), 1) << "the last release is told";
}

TEST(Server, MalformedCallsAreAnsweredWithAnErrorAndOversizeFramesCloseTheConnection)
{
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    QLocalSocket s;
    s.connectToServer(server.Name());
    ASSERT_TRUE(s.waitForConnected(2000));
    // Puts the body's length in front as four bytes, highest first: a body of 300 bytes gets 00 00
    // 01 2c.
    const auto frame = [](const QByteArray &body) {
        QByteArray f(4, '\0');
        const auto n = static_cast<std::uint32_t>(body.size());
        f[0] = char(n >> 24), f[1] = char(n >> 16), f[2] = char(n >> 8), f[3] = char(n);
        return f + body;
    };
    // Waits up to about 5 s for one whole reply, nothing if none came. The reader is new each
    // time, so bytes left over from one reply would be lost to the next; the test therefore sends
    // one call and reads its answer before it sends another.
    const auto readReply = [&s]() -> std::optional<automation::Reply> {
        automation::FrameReader r;
        for (int i = 0; i < 50; ++i) {
            r.Append(s.readAll());
            if (std::optional<QByteArray> body = r.Next())
                return automation::DecodeReply(*body);
            s.waitForReadyRead(100);
        }
        return std::nullopt;
    };
    // A value of a type that does not cross, then garbage: each gets an error, the object stays.
    const QByteArray bad[] = {
        QCborValue(QCborMap{{QStringLiteral("v"), 1}, {QStringLiteral("class"), Klasa}, {QStringLiteral("method"), QStringLiteral("Next")},
                            {QStringLiteral("params"), QCborArray{QCborArray{9, 0}}}})
            .toCbor(),
        QByteArray("not cbor at all"),
    };
    for (const QByteArray &b : bad) {
        s.write(frame(b));
        s.flush();
        const std::optional<automation::Reply> r = readReply();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->errorNumber, vb::err::InvalidProcedureCall);
    }
    // EncodeCall gives a complete frame with its length, so frame() is not applied here.
    s.write(automation::EncodeCall({Klasa, QStringLiteral("Next"), {}}));
    s.flush();
    const std::optional<automation::Reply> ok = readReply();
    ASSERT_TRUE(ok.has_value());
    // Still 1, so neither of the malformed calls reached the counter.
    EXPECT_TRUE(ok->result == vb::Variant(1));

    // Only a header, announcing 2147483647 bytes with none following: the connection has to close
    // on the length alone.
    s.write(QByteArray::fromHex("7fffffff"));
    s.flush();
    for (int i = 0; i < 50 && s.state() == QLocalSocket::ConnectedState; ++i)
        s.waitForDisconnected(100);
    EXPECT_NE(s.state(), QLocalSocket::ConnectedState);
}

// The inner block ends both servers before the second half, so what that half finds under the name
// is the file it made itself.
TEST(Server, ASecondServerOfTheUserDoesNotTakeOverAndAStaleSocketIsReplaced)
{
    {
        ServerThread first;
        ASSERT_TRUE(first.Begin());
        ServerThread second;
        EXPECT_FALSE(second.Begin());
        Client c(Program, Klasa);
        c.Create();
        EXPECT_TRUE(c.Call(QStringLiteral("Next"), {}) == vb::Variant(1)) << "the first still serves";
    }
#ifdef Q_OS_UNIX
    // A socket file left by a server that ended.
    const QString name = automation::SocketName(Program);
    // bind() creates the socket file and close() does not remove it. Nobody listens behind it,
    // which is what a server that was killed leaves on disk.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, QFile::encodeName(name).constData(), sizeof addr.sun_path);
    ::unlink(addr.sun_path);
    // bind() fails when the path already exists, so any earlier file is removed just before.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(name));
#endif
    ServerThread again;
    EXPECT_TRUE(again.Begin());
}

// An executable that stands for the server program: starting it starts a server thread.
class StandIn {
public:
    // The script has no command in it, so running it would do nothing. Tests pair its path with a
    // start hook that makes the server.
    StandIn()
    {
        path_ = folder_.path() + QStringLiteral("/") + Program;
        QFile f(path_);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString &Path() const { return path_; }

private:
    // Deletes the folder and the file in it when the StandIn goes, so the object has to outlive
    // the clients that are given its path.
    QTemporaryDir folder_;
    QString path_;
};

// As the programs' servers do: the server ends with its last object unless told to stay.
void endsWhenReleased(automation::Server::Options &o, ServerThread &t)
{
    // Always agreeing leaves the decision to the server. Once it reports its end, quit() makes
    // exec() in run() return, and the Server is destroyed there.
    o.mayEnd = [] { return true; };
    o.ended = [&t] { t.quit(); };
}

// Each cycle's client is the last one, so its release lets the server end just as the next client
// arrives. That client may meet a server that still listens, one that is closing or none, and has
// to get its answer in each case.
TEST(Server, ClientsComingRightAfterTheLastReleaseAreAllAnswered)
{
    std::vector<std::unique_ptr<ServerThread>> servers;
    // Drops the threads that have finished, then starts another and waits until it listens. No
    // lock is needed, as this test has one client at a time.
    const auto startOne = [&servers] {
        std::erase_if(servers, [](const auto &s) { return s->isFinished(); });
        servers.push_back(std::make_unique<ServerThread>(endsWhenReleased));
        return servers.back()->Begin();
    };
    int started = 0;
    ASSERT_TRUE(startOne());
    const StandIn program;
    // The hook ignores what it is asked to start. It refers to locals of this test, so it is taken
    // out again before they go.
    shell::SetStartHook([&](const QString &, const QStringList &, const QString &) {
        ++started;
        return startOne();
    });
    Client::Options o{Program, Klasa, {program.Path()}};
    o.startTimeoutMs = 10000;
    o.answerTimeoutMs = 10000;
    constexpr int Cycles = 200;
    int answered = 0;
    QStringList failed;
    for (int i = 0; i < Cycles; ++i) {
        try {
            Client c(o);   // create, pay, release: the next client comes at once
            c.Create();
            // The answer must be 1: a higher number would come from an object that an earlier
            // client had used.
            if (c.Call(QStringLiteral("Next"), {}) == vb::Variant(1))
                ++answered;
        } catch (const vb::VbError &e) {
            failed << QStringLiteral("cycle %1: %2 %3").arg(i).arg(e.Number()).arg(e.Description());
        }
    }
    shell::SetStartHook({});
    EXPECT_EQ(answered, Cycles) << failed.join(QLatin1Char('\n')).toStdString();
    // The first server is started directly and not counted, so one start by the hook already
    // proves that a server had ended.
    EXPECT_GE(started, 1) << "the servers did end with their last object";
}

// No program to start: a client reaches the server that listens or none.
Client::Options reachOnly()
{
    Client::Options o{Program, Klasa, {vb::App::DataHome() + QStringLiteral("/brak/testsrv")}};
    o.answerTimeoutMs = 5000;
    return o;
}

// With endsWhenReleased, counting a bare connection as a client would end the server when the
// first probe leaves.
TEST(Server, AProbeThatConnectsAndLetsGoIsNoClient)
{
    // As a second server's "already running?" probe, or a client that came and went before its
    // first call: the server, which ends with its last client, serves on.
    ServerThread server(endsWhenReleased);
    ASSERT_TRUE(server.Begin());
    for (int i = 0; i < 3; ++i) {
        QLocalSocket probe;
        probe.connectToServer(server.Name());
        ASSERT_TRUE(probe.waitForConnected(2000));
        probe.disconnectFromServer();
    }
    // Gives the server time to notice that the probes have gone; checked at once, it would still
    // be running either way.
    QThread::msleep(300);
    EXPECT_TRUE(server.isRunning()) << "the server ended";
    Client c(reachOnly());
    c.Create();
    EXPECT_TRUE(c.Call(QStringLiteral("Next"), {}) == vb::Variant(1));
    c.Release();
    EXPECT_TRUE(server.wait(5000)) << "the server did not end with its client";
    // Exactly one: the three probes add nothing to the count of last releases.
    EXPECT_EQ(server.Released(), 1);
}

TEST(Server, AServerWaitsWithItsEndWhileAClientIsStartingTheProgram)
{
    // That client found no server a moment ago and may be on its way to this one.
    ServerThread server(endsWhenReleased);
    ASSERT_TRUE(server.Begin());
    // Holds the lock that a client holds while it starts the program, so to the server it looks as
    // if such a client were under way.
    automation::FileLock starting(automation::StartLockName(Program));
    ASSERT_TRUE(starting.TryLock());
    {
        Client c(reachOnly());
        c.Create();
        EXPECT_TRUE(c.Call(QStringLiteral("Next"), {}) == vb::Variant(1));
    }
    // wait() gives false when the time runs out with the thread still running, which is the wanted
    // outcome here.
    EXPECT_FALSE(server.wait(500)) << "the server ended while a client was starting the program";
    Client late(reachOnly());
    late.Create();
    // Unlocked only after late has been created, so the server becomes free to end just as this
    // client makes its call.
    starting.Unlock();
    EXPECT_TRUE(late.Call(QStringLiteral("Next"), {}) == vb::Variant(1)) << "the client that was starting it is served";
    late.Release();
    EXPECT_TRUE(server.wait(5000)) << "the server did not end once no client was starting";
}

TEST(Server, TwoServersStartingAtOnceLeaveOneListeningOnTheName)
{
    constexpr int Trials = 10;
    int one = 0;
    QStringList failed;
    for (int trial = 0; trial < Trials; ++trial) {
        // Both threads stop in the Tune, after their start and right before Listen(), so the two
        // attempts fall as close together as possible. A latch works once, so each trial has its
        // own, and it is declared before the servers because their threads refer to it.
        std::latch together(2);
        const ServerThread::Tune tune = [&together](automation::Server::Options &o, ServerThread &t) {
            endsWhenReleased(o, t);
            together.arrive_and_wait();
        };
        ServerThread a(tune), b(tune);
        a.start();
        b.start();
        // Ready() waits for each server's attempt to be over, so the sum is final: 0 means that
        // neither got the name, 2 that both believe they did.
        const int listening = int(a.Ready()) + int(b.Ready());
        bool answered = false;
        try {
            Client c(reachOnly());
            c.Create();
            answered = c.Call(QStringLiteral("Next"), {}) == vb::Variant(1);
        } catch (const vb::VbError &e) {
            failed << QStringLiteral("trial %1: %2 %3").arg(trial).arg(e.Number()).arg(e.Description());
        }
        // The one that listens ends with its client; one left listening unreachable would not.
        const bool bothEnded = a.wait(5000) && b.wait(5000);
        if (listening == 1 && answered && bothEnded)
            ++one;
        else
            failed << QStringLiteral("trial %1: %2 listening, answered %3, ended %4").arg(trial).arg(listening).arg(answered).arg(bothEnded);
    }
    EXPECT_EQ(one, Trials) << failed.join(QLatin1Char('\n')).toStdString();
}

TEST(Server, TwoClientsCallingAtOnceWithNoServerAreBothAnswered)
{
    QMutex mutex;
    std::vector<std::unique_ptr<ServerThread>> servers;
    const StandIn program;
    // Two clients may call this from their own threads, hence the lock. It does not wait for the
    // server to listen, so the clients have to do that within their start timeout. If both start
    // one, the server that fails to listen simply finishes.
    shell::SetStartHook([&](const QString &, const QStringList &, const QString &) {
        QMutexLocker l(&mutex);
        servers.push_back(std::make_unique<ServerThread>(endsWhenReleased));
        servers.back()->start();
        return true;
    });
    Client::Options o{Program, Klasa, {program.Path()}};
    o.startTimeoutMs = 5000;
    o.answerTimeoutMs = 5000;
    constexpr int Trials = 10;
    int bothAnswered = 0;
    QStringList failed;
    for (int trial = 0; trial < Trials; ++trial) {
        std::latch together(2);
        std::atomic<int> answered{0};
        QMutex failing;
        const auto call = [&] {
            together.arrive_and_wait();
            try {
                Client c(o);
                c.Create();
                answered += c.Call(QStringLiteral("Next"), {}) == vb::Variant(1) ? 1 : 0;
            } catch (const vb::VbError &e) {
                QMutexLocker l(&failing);
                failed << QStringLiteral("trial %1: %2 %3").arg(trial).arg(e.Number()).arg(e.Description());
            }
        };
        std::thread first(call), second(call);
        first.join();
        second.join();
        bothAnswered += answered == 2 ? 1 : 0;
        // Each trial has to begin with no server, or its clients would find the last one and start
        // nothing. The check connects to the socket without making a call, which does not count as
        // a client.
        ASSERT_TRUE(automationtest::ServerEnded(Program, 5000)) << "trial " << trial;
        QMutexLocker l(&mutex);
        // Both clients are joined, so the hook cannot be waiting for this lock. The server threads
        // never take it.
        for (const auto &s : servers)
            s->wait(5000);
        servers.clear();
    }
    shell::SetStartHook({});
    EXPECT_EQ(bothAnswered, Trials) << failed.join(QLatin1Char('\n')).toStdString();
}

TEST(Server, ClientsBeyondTheLimitAreRefusedWithAMessageAndLaterOnesServed)
{
    ServerThread server([](automation::Server::Options &o, ServerThread &) { o.maxConnections = 2; });
    ASSERT_TRUE(server.Begin());
    auto a = std::make_unique<Client>(Program, Klasa);
    Client b(Program, Klasa);
    Client c(Program, Klasa);
    // All three are created without an error, even the one over the limit; the refusal is expected
    // at its first call.
    for (Client *x : {a.get(), &b, &c})
        x->Create();
    EXPECT_TRUE(a->Call(QStringLiteral("Next"), {}) == vb::Variant(1));
    EXPECT_TRUE(b.Call(QStringLiteral("Next"), {}) == vb::Variant(1));
    try {
        c.Call(QStringLiteral("Next"), {});
        ADD_FAILURE() << "a third client served";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), automation::ErrServerUnavailable);
        EXPECT_EQ(e.Description(), QStringLiteral("Program Testsrv nie może teraz przyjąć połączenia."));
    }
    // Frees one of the two places, while b keeps the other.
    a.reset();
    // The server learns of the release in its own time.
    bool served = false;
    // Tries with a new client every 20 ms for up to 5 s. A refusal just means that the server has
    // not yet seen the release.
    for (QDeadlineTimer t(5000); !served && !t.hasExpired(); QThread::msleep(20)) {
        Client d(Program, Klasa);
        d.Create();
        try {
            served = d.Call(QStringLiteral("Next"), {}) == vb::Variant(1);
        } catch (const vb::VbError &) {
        }
    }
    EXPECT_TRUE(served);
}

// The length as four bytes, highest first, as every frame begins: 1 MiB + 1 becomes 00 10 00 01.
QByteArray frameHeader(quint32 n)
{
    QByteArray h(4, '\0');
    qToBigEndian<quint32>(n, h.data());
    return h;
}

// A client that writes its own bytes.
std::unique_ptr<QLocalSocket> rawClient(const ServerThread &server)
{
    auto s = std::make_unique<QLocalSocket>();
    s->connectToServer(server.Name());
    // Null when no connection came about within 2 s, so callers check it before they write.
    return s->waitForConnected(2000) ? std::move(s) : nullptr;
}

// True at once if the socket is closed already. The test's thread runs no event loop, so the state
// changes only inside waitForDisconnected, which is therefore called in short steps until the time
// is up.
bool closedWithin(QLocalSocket &s, int ms)
{
    for (QDeadlineTimer t(ms); s.state() == QLocalSocket::ConnectedState && !t.hasExpired();)
        s.waitForDisconnected(50);
    return s.state() != QLocalSocket::ConnectedState;
}

TEST(Server, WhatOneClientAndAllClientsTogetherMayMakeItHoldIsBounded)
{
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    {
        // One client: a frame longer than a message may be is refused at its length.
        const std::unique_ptr<QLocalSocket> s = rawClient(server);
        ASSERT_TRUE(s);
        s->write(frameHeader(automation::MaxFrameBytes + 1));
        s->flush();
        EXPECT_TRUE(closedWithin(*s, 5000)) << "a 1 MiB + 1 frame is not waited for";
    }
    // Six clients each holding all but a kilobyte of a whole frame: 6 MiB would be held where
    // all together may make the server hold 4 MiB.
    std::vector<std::unique_ptr<QLocalSocket>> half;
    // 1048576 - 1024 = 1047552 bytes. Four such bodies make 4190208, just under 4 MiB (4194304); a
    // fifth would bring them to 5237760. So at least two of the six have to be closed.
    const QByteArray body(int(automation::MaxFrameBytes) - 1024, 'x');
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<QLocalSocket> s = rawClient(server);
        ASSERT_TRUE(s);
        s->write(frameHeader(automation::MaxFrameBytes) + body);
        // Ends when everything is written or when a wait fails, as it does once the server has
        // closed this connection. Such a socket is kept in the list too, to be counted below.
        while (s->bytesToWrite() > 0 && s->waitForBytesWritten(2000)) {
        }
        half.push_back(std::move(s));
    }
    int closed = 0;
    for (auto &s : half)
        closed += closedWithin(*s, 300) ? 1 : 0;
    EXPECT_GE(closed, 2) << "at most four of them are held";
    bool logged = false;
    for (const QString &line : server.Log())
        logged = logged || line.contains(QStringLiteral("razem ponad"));
    EXPECT_TRUE(logged);
    // The sockets in half are still open. With four of them held, about 4 KiB of the common limit
    // is left, enough for a small call.
    Client c(Program, Klasa);
    c.Create();
    EXPECT_TRUE(c.Call(QStringLiteral("Next"), {}) == vb::Variant(1)) << "a client with a call of its size is served";
}

TEST(Server, ACallerHearsWithinItsWaitWhyTheServerIsSilent)
{
    struct Case {
        const char *what;
        const char *method;
        int serverMs;         // how long the server takes
        bool waitOn;          // the caller waits on when asked
        const char *said;     // the message of the failed call; null: answered
    } const cases[] = {
        {"busy, its event loop stopped", "Hang", 2000, false, "Program Testsrv nie odpowiada."},
        {"a window waits on its user", "AskUser", 2000, false, "Program Testsrv czeka na odpowiedź użytkownika w swoim oknie."},
        {"the caller waits on", "AskUser", 1200, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A server of its own: the one before may still be busy.
        ServerThread server([](automation::Server::Options &o, ServerThread &) { o.waitsOnUser = [] { return g_asking.load(); }; });
        ASSERT_TRUE(server.Begin());
        std::vector<automation::Silence> asked;
        Client::Options o{Program, Klasa};
        // Far below the 2000 ms and 1200 ms that the calls take, so the client's wait runs out in
        // all three cases.
        o.answerTimeoutMs = 500;
        // Set only for the third case. Answering true each time keeps the call alive until its
        // result arrives; the other two cases have no one to ask and fail with the message.
        if (c.waitOn)
            o.keepWaiting = [&asked](const automation::Silence &s) {
                asked.push_back(s);
                return true;
            };
        Client client(o);
        client.Create();
        QElapsedTimer took;
        took.start();
        if (c.said) {
            try {
                client.Call(QString::fromLatin1(c.method), {c.serverMs});
                ADD_FAILURE() << "answered";
            } catch (const vb::VbError &e) {
                EXPECT_EQ(e.Number(), automation::ErrServerUnavailable);
                EXPECT_EQ(e.Description(), QString::fromUtf8(c.said));
            }
            // About 500 ms is expected, against the 2000 ms that the server is busy: the caller
            // got the reason and not a late answer.
            EXPECT_LT(took.elapsed(), c.serverMs) << "said before the server was done";
            EXPECT_FALSE(client.IsCreated()) << "the object of a call given up is released";
        } else {
            EXPECT_TRUE(client.Call(QString::fromLatin1(c.method), {c.serverMs}) == vb::Variant(1));
            ASSERT_FALSE(asked.empty());
            EXPECT_TRUE(asked.front().waitsOnUser);
            EXPECT_EQ(asked.front().message, QStringLiteral("Program Testsrv czeka na odpowiedź użytkownika w swoim oknie."));
        }
    }
}

#ifdef Q_OS_UNIX
TEST(Server, TheSocketIsTheOwnersAlone)
{
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(server.Name()).constData(), &st), 0);
    // The mask keeps the bits of group and others: mode 0600 gives 0, while 0660 would give 060.
    EXPECT_EQ(st.st_mode & 077, 0u) << "no access for group or others";
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(server.Name()).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "the runtime folder is private too";
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(Server, APeerOfAnotherUserIdIsClosedUnansweredAndLogged)
{
    // The server is told to accept only another id: this process is then "another user".
    ServerThread server(automation::CurrentUserId() + 1);
    ASSERT_TRUE(server.Begin());
    Client c(Program, Klasa);
    c.Create();
    EXPECT_EQ(errorOf([&] { c.Call(QStringLiteral("Next"), {}); }), automation::ErrServerUnavailable);
    bool logged = false;
    for (const QString &line : server.Log())
        logged = logged || line.contains(QStringLiteral("innego użytkownika"));
    EXPECT_TRUE(logged);
}

// Does two jobs: its presence tells the process that it is the child, and its value is the
// parent's data folder.
const char *const ChildHome = "AUTOMATION_TEST_CHILD_HOME";

// Run only as the child of the test below: a server in a process that may open only a few more
// files than it holds once listening.
TEST(ServerChild, ServesWithFewFileHandlesLeft)
{
    if (qEnvironmentVariableIsEmpty(ChildHome))
        GTEST_SKIP() << "run by Server.AtTheOpenFileLimitAClientIsRefusedAndTheSocketStays";
    qputenv("LIDRANO_HOME", qgetenv(ChildHome));
    // Once a first client has come and gone, the process is brought to its limit: the free
    // numbers below the highest handle are taken, as in a process with many files open, and
    // only three more may be opened.
    std::vector<int> taken;
    // Run inside the child, since the limit it sets holds for the whole process and would hit
    // every other test. It reads /proc, so it needs Linux.
    const auto toTheLimit = [&taken] {
        int highest = 0;
        for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            highest = std::max(highest, fd.toInt());
        for (;;) {
            // open() returns the lowest free number, so this fills the gaps from below. The first
            // number above highest means that no gap is left, and that handle is closed again.
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0 || fd > highest) {
                if (fd >= 0)
                    ::close(fd);
                break;
            }
            // Never closed, so the gaps stay filled.
            taken.push_back(fd);
        }
        rlimit limit {};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // The limit is one more than the highest number allowed. With highest 20 it becomes 24,
        // which leaves 21, 22 and 23 to open.
        limit.rlim_cur = rlim_t(highest + 1 + 3);
        const bool set = ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
        std::printf(set ? "ready\n" : "no limit\n");
        // stdout is a pipe to the parent here and so is buffered; unflushed, the line that the
        // parent waits for would not arrive.
        std::fflush(stdout);
    };
    automation::Server::Options o{Program, Klasa, [] { return std::make_unique<Counter>(); }};
    o.maxConnections = 1000;   // the handle limit comes first
    o.log = [](const QString &line) {
        std::printf("log: %s\n", qUtf8Printable(line));
        std::fflush(stdout);
    };
    o.lastReleased = [&taken, &toTheLimit] {
        // This is called at every last release. Once handles have been taken, later releases leave
        // the limit as it is.
        if (taken.empty())
            toTheLimit();
    };
    automation::Server server(std::move(o));
    ASSERT_TRUE(server.Listen());
    std::printf("listening\n");
    std::fflush(stdout);
    QEventLoop loop;
    // Ends the child after a minute should the parent not live to kill it.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(Server, AtTheOpenFileLimitAClientIsRefusedAndTheSocketStays)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildHome), vb::App::DataHome());
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same test program again, with only the child's test selected.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ServerChild.ServesWithFewFileHandlesLeft")});
    QByteArray output;
    // Collects output until the text appears, the child ends or a minute passes. What was read
    // stays in output, so a line that came along with an earlier one is still found.
    const auto waitFor = [&](const char *line) {
        for (QDeadlineTimer t(60000); !output.contains(line) && !t.hasExpired() && child.state() != QProcess::NotRunning;) {
            child.waitForReadyRead(100);
            output += child.readAll();
        }
        return output.contains(line);
    };
    ASSERT_TRUE(waitFor("listening\n")) << output.toStdString();
    {
        // The block ends this client, and its release is what makes the child bring itself to the
        // limit and print "ready".
        Client first(Program, Klasa);
        first.Create();
        ASSERT_TRUE(first.Call(QStringLiteral("Next"), {}) == vb::Variant(1));
    }
    ASSERT_TRUE(waitFor("ready\n")) << output.toStdString();

    // No program to start: every client reaches that one server or none.
    Client::Options o{Program, Klasa, {vb::App::DataHome() + QStringLiteral("/brak/testsrv")}};
    o.answerTimeoutMs = 10000;
    std::vector<std::unique_ptr<Client>> held;
    int answered = 0, refused = 0;
    QStringList other;
    for (int i = 0; i < 10; ++i) {
        auto c = std::make_unique<Client>(o);
        try {
            c->Create();
            answered += c->Call(QStringLiteral("Next"), {}) == vb::Variant(1) ? 1 : 0;
        } catch (const vb::VbError &e) {
            // Only this message counts as a proper refusal. A timeout or another error goes to
            // other and fails the test.
            if (e.Description() == QStringLiteral("Program Testsrv nie może teraz przyjąć połączenia."))
                ++refused;
            else
                other << QStringLiteral("%1 %2").arg(e.Number()).arg(e.Description());
        }
        // Refused clients are kept along with the served ones, so no handle comes free through a
        // client going away during the loop.
        held.push_back(std::move(c));
    }
    // How many are served depends on what else the server opens for a connection, so only at least
    // one of each is asked for.
    EXPECT_GE(answered, 1);
    EXPECT_GE(refused, 1);
    EXPECT_TRUE(other.isEmpty()) << other.join(QLatin1Char('\n')).toStdString();
    held.clear();

    // Handles free again: the same server answers (it learns of the releases in its own time).
    bool served = false;
    QString last;
    for (QDeadlineTimer t(10000); !served && !t.hasExpired(); QThread::msleep(50)) {
        try {
            Client c(o);
            c.Create();
            served = c.Call(QStringLiteral("Next"), {}) == vb::Variant(1);
        } catch (const vb::VbError &e) {
            last = e.Description();
        }
    }
    // Fetches what the child has logged since "ready", to show it if the check fails.
    output += child.readAll();
    EXPECT_TRUE(served) << last.toStdString() << "\n" << output.toStdString();
    child.kill();
    child.waitForFinished(10000);
}

TEST(Server, AProcessOfAnotherUserCannotReachTheSocket)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to another user needs root; the peer check is covered by the test above";
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    // Worked out before the fork, so the child needs only plain system calls.
    const QByteArray path = QFile::encodeName(server.Name());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is changed, the process may no longer change its
        // group. Exit code 2 keeps a failed switch apart from 1, reached, and 0, not reached.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
        // The child leaves through _exit, so it runs neither the destructors nor the test
        // framework's ending that belong to the parent.
        const bool reached = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
        ::_exit(reached ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another user reached the socket";
}
#endif

} // namespace
