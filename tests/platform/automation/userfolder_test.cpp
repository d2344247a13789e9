// Client and server meet only in a folder of the user's own and talk only to a program of the
// user: a runtime folder of another user, one open to others, a link or a file is refused by
// both with a message naming it; a listener of another user gets not one byte of a call; a
// runtime folder named in the environment that is not the user's is passed over for the
// user's own.
#include "platform/automation/client.h"
#include "platform/automation/server.h"
#include "platform/automation/userfolder.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "support/otheruser.h"
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
namespace {
namespace ownfolder {

const QString Program = QStringLiteral("testsrv");
const QString Klasa = QStringLiteral("clsSerwer");

class Echo : public automation::Object {
public:
    vb::Variant Invoke(const QString &, const std::vector<vb::Variant> &) override { return vb::Variant(true); }
};

// A server in a thread of its own; its log kept.
class Listening : public QThread {
public:
    ~Listening() override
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
    QString Log() const
    {
        QMutexLocker l(&mutex_);
        return log_.join(QLatin1Char('\n'));
    }

protected:
    void run() override
    {
        automation::Server::Options o{Program, Klasa, [] { return std::make_unique<Echo>(); }};
        o.log = [this](const QString &line) {
            QMutexLocker l(&mutex_);
            log_ << line;
        };
        automation::Server server(std::move(o));
        listening_ = server.Listen();
        ready_.release();
        if (listening_)
            exec();
    }

private:
    QSemaphore ready_;
    bool listening_ = false;
    mutable QMutex mutex_;
    QStringList log_;
};

// The runtime folder of the test's own: XDG_RUNTIME_DIR unset and the temporary folder one of
// the test's, so that the user's runtime folder is <it>/runtime-<user>.
class UserFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base_.isValid());
        xdg_ = qgetenv("XDG_RUNTIME_DIR");
        tmp_ = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(base_.path()));
        const passwd *pw = ::getpwuid(::geteuid());
        ASSERT_NE(pw, nullptr);
        runtime_ = base_.path() + QStringLiteral("/runtime-") + QString::fromLocal8Bit(pw->pw_name);
    }
    void TearDown() override
    {
        if (xdg_.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", xdg_);
        if (tmp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmp_);
    }
    // Where a client of the program goes: the socket's path, made absolute as the local socket
    // does with a bare name.
    static QByteArray socketPath()
    {
        const QString name = automation::SocketName(Program);
        return QFile::encodeName(QDir::isAbsolutePath(name) ? name : QDir::tempPath() + QLatin1Char('/') + name);
    }
    static automation::Client::Options options()
    {
        // No program to start: a client reaches what listens there or nothing.
        automation::Client::Options o{Program, Klasa, {vb::App::DataHome() + QStringLiteral("/brak/testsrv")}};
        o.answerTimeoutMs = 1000;
        o.startTimeoutMs = 2000;
        return o;
    }
    // The error of a client that creates the object and calls it with a company file's path.
    static std::optional<vb::VbError> callError()
    {
        try {
            automation::Client c(options());
            c.Create();
            c.Call(QStringLiteral("WystawPrzelew"), {QStringLiteral("/home/biuro/firmy/kowalski.mdb"), true, true});
        } catch (const vb::VbError &e) {
            return e;
        }
        return std::nullopt;
    }

    QTemporaryDir base_;
    QByteArray xdg_;
    QByteArray tmp_;
    QString runtime_;
};

TEST_F(UserFolder, AListenerOfAnotherUserIsSentNothingAndTheCallerIsToldWhy)
{
    if (!testsupport::OtherUserTestsRun())
        GTEST_SKIP() << testsupport::OtherUserSkipReason();
    struct Case {
        const char *what;
        bool folderOfTheOther;   // else the folder is the user's and only the socket is the other's
        const char *said;        // %1: the folder
    } const cases[] = {
        {"the runtime folder was made by another user", true,
         "Nie można połączyć się z programem Testsrv: folder %1 należy do innego użytkownika (uid 65534)."},
        {"a socket of another user in the user's own folder", false,
         "Nie można połączyć się z programem Testsrv: w folderze %1 nasłuchuje program innego użytkownika (uid 65534)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(runtime_).removeRecursively();
        const QByteArray folder = QFile::encodeName(runtime_);
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        if (c.folderOfTheOther) {
            ASSERT_EQ(::chown(folder.constData(), testsupport::OtherUserId, testsupport::OtherUserId), 0);
        }
        testsupport::OtherUserListener spy(socketPath());
        ASSERT_TRUE(spy.Ready());
        const std::optional<vb::VbError> e = callError();
        EXPECT_EQ(spy.Finish(), 0) << "bytes of the call reached the other user";
        ASSERT_TRUE(e.has_value()) << "the call was answered";
        EXPECT_EQ(e->Number(), automation::ErrPermissionDenied);
        EXPECT_EQ(e->Description().toStdString(), QString::fromUtf8(c.said).arg(runtime_).toStdString());
    }
}

TEST_F(UserFolder, NeitherServerNorClientUsesAFolderThatIsNotTheUsersAlone)
{
    struct Case {
        const char *what;
        std::function<bool(const QByteArray &folder, const QByteArray &own)> make;
        const char *problem;   // %1: the folder
        bool needsRoot;
    } const cases[] = {
        {"another user's", [](const QByteArray &f, const QByteArray &) {
             return ::mkdir(f.constData(), 0700) == 0 && ::chown(f.constData(), testsupport::OtherUserId, testsupport::OtherUserId) == 0;
         }, "folder %1 należy do innego użytkownika (uid 65534)", true},
        {"open to the group and others", [](const QByteArray &f, const QByteArray &) {
             return ::mkdir(f.constData(), 0700) == 0 && ::chmod(f.constData(), 0755) == 0;
         }, "folder %1 jest dostępny dla innych użytkowników (prawa 0755)", false},
        {"a link to a folder of the user's", [](const QByteArray &f, const QByteArray &own) {
             return ::mkdir(own.constData(), 0700) == 0 && ::symlink(own.constData(), f.constData()) == 0;
         }, "%1 jest dowiązaniem, nie folderem", false},
        {"a file", [](const QByteArray &f, const QByteArray &) {
             QFile file(QFile::decodeName(f));
             return file.open(QIODevice::WriteOnly);
         }, "%1 nie jest folderem", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !testsupport::OtherUserTestsRun()) {
            std::printf("skipped: %s: %s\n", c.what, testsupport::OtherUserSkipReason());
            continue;
        }
        QFile::remove(runtime_);
        QDir(runtime_).removeRecursively();
        QDir(base_.path() + QStringLiteral("/own")).removeRecursively();
        ASSERT_TRUE(c.make(QFile::encodeName(runtime_), QFile::encodeName(base_.path() + QStringLiteral("/own"))));
        const QString problem = QString::fromUtf8(c.problem).arg(runtime_);
        EXPECT_EQ(automation::RuntimeFolder().problem.toStdString(), problem.toStdString());

        Listening server;
        EXPECT_FALSE(server.Begin()) << "a server listens there";
        EXPECT_TRUE(server.Log().contains(problem)) << server.Log().toStdString();

        const std::optional<vb::VbError> e = callError();
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->Number(), automation::ErrPermissionDenied);
        EXPECT_EQ(e->Description().toStdString(), QStringLiteral("Nie można połączyć się z programem Testsrv: %1.").arg(problem).toStdString());
    }
}

TEST_F(UserFolder, ARuntimeFolderOfTheEnvironmentThatIsNotTheUsersIsPassedOver)
{
    // XDG_RUNTIME_DIR names a folder that is not the user's alone (after "su" without a login it
    // still names the other user's).
    const QString named = base_.path() + QStringLiteral("/named");
    ASSERT_TRUE(QDir().mkdir(named));
    ASSERT_EQ(::chmod(QFile::encodeName(named).constData(), 0750), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(named));
    EXPECT_EQ(automation::RuntimeFolder().path.toStdString(), runtime_.toStdString());
    EXPECT_TRUE(automation::RuntimeFolder().problem.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(runtime_).constData(), &st), 0) << "made when missing";
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    Listening server;
    ASSERT_TRUE(server.Begin()) << server.Log().toStdString();
    EXPECT_TRUE(automation::SocketName(Program).startsWith(runtime_ + QLatin1Char('/')));
    EXPECT_FALSE(callError().has_value());

    // The user's own runtime folder of the environment is the one used.
    ASSERT_EQ(::chmod(QFile::encodeName(named).constData(), 0700), 0);
    EXPECT_EQ(automation::RuntimeFolder().path.toStdString(), named.toStdString());
}

} // namespace ownfolder
} // namespace
#endif
