// The automation server over its socket, called by the real client: objects per connection,
// errors with their numbers, two clients at once, malformed calls, the socket's privacy and a
// peer of another user refused.
#include "platform/automation/client.h"
#include "platform/automation/server.h"
#include "platform/automation/wire.h"
#include "platform/vb/error.h"
#include <QCborArray>
#include <QCborMap>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using automation::Client;

const QString Program = QStringLiteral("testsrv");
const QString Klasa = QStringLiteral("clsSerwer");

// Counts the calls it got: two connections never share one.
class Counter : public automation::Object {
public:
    vb::Variant Invoke(const QString &method, const std::vector<vb::Variant> &params) override
    {
        if (method == QStringLiteral("Next"))
            return vb::Variant(static_cast<std::int32_t>(++calls_));
        if (method == QStringLiteral("Sum")) {
            std::int32_t sum = 0;
            for (const vb::Variant &p : params)
                sum += vb::Variant(p).toLong();
            return vb::Variant(sum);
        }
        if (method == QStringLiteral("Fail"))
            vb::raise(3024, QStringLiteral("Nie można odnaleźć pliku"));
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
    explicit ServerThread(std::optional<unsigned> allowed = std::nullopt) : allowed_(allowed) {}
    ~ServerThread() override
    {
        quit();
        wait();
    }
    bool Begin()
    {
        start();
        ready_.acquire();
        return listening_;
    }
    QStringList Log() const
    {
        QMutexLocker l(&mutex_);
        return log_;
    }
    int Released() const { return released_; }
    QString Name() const { return automation::SocketName(Program); }

protected:
    void run() override
    {
        automation::Server::Options o{Program, Klasa, [] { return std::make_unique<Counter>(); }, allowed_};
        o.log = [this](const QString &line) {
            QMutexLocker l(&mutex_);
            log_ << line;
        };
        o.lastReleased = [this] { ++released_; };
        automation::Server server(std::move(o));
        listening_ = server.Listen();
        ready_.release();
        if (listening_)
            exec();
    }

private:
    std::optional<unsigned> allowed_;
    QSemaphore ready_;
    bool listening_ = false;
    mutable QMutex mutex_;
    QStringList log_;
    std::atomic<int> released_{0};
};

int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return e.Number();
    }
    return 0;
}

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
    other.Create();
    EXPECT_EQ(errorOf([&] { other.Call(QStringLiteral("Next"), {}); }), automation::ErrCantCreateObject);
}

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
    const auto frame = [](const QByteArray &body) {
        QByteArray f(4, '\0');
        const auto n = static_cast<std::uint32_t>(body.size());
        f[0] = char(n >> 24), f[1] = char(n >> 16), f[2] = char(n >> 8), f[3] = char(n);
        return f + body;
    };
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
    s.write(automation::EncodeCall({Klasa, QStringLiteral("Next"), {}}));
    s.flush();
    const std::optional<automation::Reply> ok = readReply();
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->result == vb::Variant(1));

    s.write(QByteArray::fromHex("7fffffff"));
    s.flush();
    for (int i = 0; i < 50 && s.state() == QLocalSocket::ConnectedState; ++i)
        s.waitForDisconnected(100);
    EXPECT_NE(s.state(), QLocalSocket::ConnectedState);
}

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
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, QFile::encodeName(name).constData(), sizeof addr.sun_path);
    ::unlink(addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(name));
#endif
    ServerThread again;
    EXPECT_TRUE(again.Begin());
}

#ifdef Q_OS_UNIX
TEST(Server, TheSocketIsTheOwnersAlone)
{
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(server.Name()).constData(), &st), 0);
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

TEST(Server, AProcessOfAnotherUserCannotReachTheSocket)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to another user needs root; the peer check is covered by the test above";
    ServerThread server;
    ASSERT_TRUE(server.Begin());
    const QByteArray path = QFile::encodeName(server.Name());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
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
