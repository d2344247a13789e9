/*
 * Calls operations of another program of the suite over a local socket, starting that program when
 * nobody answers. Create checks the user's runtime folder, tries to connect, and otherwise repeats
 * the attempt under a start lock until the server listens or the time runs out. Call then writes
 * one encoded call and reads frames until the reply arrives, so it needs a Create that succeeded.
 * Both work on socket_, which Release clears, and errors leave as exceptions raised through
 * vb::raise. The name functions give the socket and its locks a common stem, so they belong
 * together per program and data folder.
 */
#include "platform/automation/client.h"
#include "platform/automation/userfolder.h"
#include "platform/automation/wire.h"
#include "platform/shell/shell.h"
#include "platform/vb/app.h"
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

namespace automation {

namespace {

QString dataFolderKey()
{
    // The canonical path resolves symbolic links, so two spellings of one data folder give the
    // same key. Twelve hex digits of the hash keep the name short, since a Unix socket path has a
    // small fixed limit.
    const QString home = QDir(vb::App::DataHome()).canonicalPath();
    return QString::fromLatin1(QCryptographicHash::hash(home.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

QString socketBase(const QString &program)
{
    // Lower case makes "Vostira" and "vostira" meet at the same socket.
    return QStringLiteral("lidrano-%1-%2").arg(program.toLower(), dataFolderKey());
}

#ifdef Q_OS_UNIX
// The socket and its locks in the user's folder.
QString inFolder(const QString &folder, const QString &program, const char *suffix)
{
    return folder + QLatin1Char('/') + socketBase(program) + QLatin1String(suffix);
}
#else
QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}
#endif

[[noreturn]] void unavailable(const QString &what) { vb::raise(ErrServerUnavailable, what); }

[[noreturn]] void cannotConnect(const QString &program, const QString &why)
{
    vb::raise(ErrPermissionDenied, QStringLiteral("Nie można połączyć się z programem %1: %2.").arg(ProgramDisplayName(program), why));
}

} // namespace

QString ProgramDisplayName(const QString &program)
{
    if (program.isEmpty())
        return program;
    return program.left(1).toUpper() + program.mid(1);
}

QString SilenceText(const QString &program, bool waitsOnUser)
{
    return waitsOnUser ? QStringLiteral("Program %1 czeka na odpowiedź użytkownika w swoim oknie.").arg(ProgramDisplayName(program))
                       : QStringLiteral("Program %1 nie odpowiada.").arg(ProgramDisplayName(program));
}

QString SocketName(const QString &program)
{
#ifdef Q_OS_UNIX
    return inFolder(RuntimeFolder().path, program, ".sock");
#else
    return socketBase(program) + QLatin1Char('-') + userName();
#endif
}

QString StartLockName(const QString &program)
{
#ifdef Q_OS_UNIX
    return inFolder(RuntimeFolder().path, program, ".start");
#else
    return {};
#endif
}

QString NameLockName(const QString &program)
{
#ifdef Q_OS_UNIX
    return inFolder(RuntimeFolder().path, program, ".lock");
#else
    return {};
#endif
}

Client::Client(const QString &program, const QString &className) : Client(Options{program, className}) {}

Client::Client(Options options) : o_(std::move(options))
{
    if (o_.candidates.isEmpty())
        o_.candidates = {shell::ProgramFolder() + QLatin1Char('/') + o_.program, o_.program};
}

Client::~Client() { Release(); }

// A socket object can outlive its connection, so the state is checked too; after a drop Create
// connects anew.
bool Client::IsCreated() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }

// Nothing is written before the peer is known to run under the user's own id: a call carries
// the paths of the user's files.
bool Client::tryConnect()
{
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(SocketName(o_.program));
    if (!socket_->waitForConnected(2000)) {
        socket_.reset();
        return false;
    }
#ifdef Q_OS_UNIX
    // An owner that cannot be determined counts as a foreign one. The socket is dropped before the
    // error is raised, which leaves the client not created and also ends the waiting loop in
    // Create.
    const std::optional<unsigned> peer = PeerUserId(socket_->socketDescriptor());
    if (!peer || *peer != CurrentUserId()) {
        socket_->abort();
        socket_.reset();
        cannotConnect(o_.program, QStringLiteral("w folderze %1 nasłuchuje program innego użytkownika (uid %2)")
                                      .arg(RuntimeFolder().path, peer ? QString::number(*peer) : QStringLiteral("?")));
    }
#endif
    return true;
}

void Client::Create()
{
    if (IsCreated())
        return;
    const UserFolder folder = RuntimeFolder();
    if (!folder.usable())
        cannotConnect(o_.program, folder.problem);
    if (tryConnect())
        return;
    const QString program = shell::FindProgram(o_.candidates);
    if (program.isEmpty())
        vb::raise(ErrCantCreateObject, QStringLiteral("Brak programu %1").arg(o_.program));
    // One client at a time starts the program, and a server does not end while one does: a
    // client that found none reaches the server another client started, or starts one itself,
    // and no server ends between its look and its connection.
    FileLock starting(StartLockName(o_.program));
    bool started = false;
    const QDeadlineTimer deadline(o_.startTimeoutMs);
    for (;;) {
        // The lock is tried before connecting: whoever gets it looks once more for a server that
        // the previous holder may have started. A client without the lock only polls, but a lock
        // file that could not be opened does not prevent starting.
        const bool mayStart = starting.TryLock() || !starting.Opened();
        if (tryConnect())
            return;
        if (mayStart && !started) {
            if (!shell::StartDetached(program, {QStringLiteral("-Embedding")}))
                vb::raise(ErrCantCreateObject, QStringLiteral("Nie można uruchomić programu %1").arg(o_.program));
            started = true;
            continue;   // it may listen already
        }
        // Checked after an attempt, so even a start timeout of 0 gets one try inside the loop. An
        // attempt may itself wait up to 2 seconds, so the total can exceed the limit somewhat.
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    vb::raise(ErrCantCreateObject, QStringLiteral("Program %1 nie odpowiada").arg(o_.program));
}

// The connection is of no more use: an answer that comes later would be taken for the next call's.
void Client::lost(const QString &what)
{
    Release();
    unavailable(what);
}

vb::Variant Client::Call(const QString &method, const std::vector<vb::Variant> &params)
{
    if (!IsCreated())
        unavailable(QStringLiteral("Brak połączenia z programem %1").arg(o_.program));
    automation::Call call{o_.className, method, params};
    call.progress = true;
    socket_->write(EncodeCall(call));
    // The reader lives for one call only; bytes left in it after the reply are not carried over to
    // the next.
    FrameReader reader;
    bool waitsOnUser = false;
    // Measures silence, not the length of the operation: with the limit at 30000 ms, a five-minute
    // operation that reports every 20 seconds never reaches it.
    QDeadlineTimer quiet(o_.answerTimeoutMs);
    for (;;) {
        // What came is read first: a server that refuses the connection writes why, then closes.
        reader.Append(socket_->readAll());
        while (std::optional<QByteArray> body = reader.Next()) {
            // The test is whether the frame is a progress frame at all; one carrying false enters
            // here too, clears waitsOnUser and restarts the silence timer.
            if (const std::optional<bool> waiting = DecodeProgress(*body)) {
                waitsOnUser = *waiting;
                quiet.setRemainingTime(o_.answerTimeoutMs);
                continue;
            }
            const std::optional<Reply> reply = DecodeReply(*body);
            if (!reply)
                lost(QStringLiteral("Nieczytelna odpowiedź programu %1").arg(o_.program));
            // A failure reported by the server leaves the connection open, unlike lost(), so the
            // next Call can use it.
            if (reply->failed())
                vb::raise(reply->errorNumber, reply->errorDescription);
            return reply->result;
        }
        if (reader.Broken() || socket_->state() != QLocalSocket::ConnectedState)
            lost(QStringLiteral("Program %1 nie odpowiedział na wywołanie %2").arg(o_.program, method));
        if (quiet.hasExpired()) {
            const Silence silence{waitsOnUser, SilenceText(o_.program, waitsOnUser)};
            if (!o_.keepWaiting || !o_.keepWaiting(silence))
                lost(silence.message);
            // keepWaiting runs the caller's code, which may have released this client; socket_
            // would then be null in the lines below.
            if (!IsCreated())
                lost(QStringLiteral("Program %1 nie odpowiedział na wywołanie %2").arg(o_.program, method));
            quiet.setRemainingTime(o_.answerTimeoutMs);
            continue;
        }
        // Short waits bring the loop back to check the connection and the timer: 30000 ms left
        // gives 200, 120 gives 120, and 0 gives 1.
        const int slice = static_cast<int>(std::clamp<qint64>(quiet.remainingTime(), 1, 200));
        if (socket_->bytesToWrite() > 0)
            socket_->waitForBytesWritten(slice);
        else
            socket_->waitForReadyRead(slice);
    }
}

void Client::Release()
{
    // Makes repeated calls harmless, as when lost() has released the socket and the destructor
    // follows.
    if (!socket_)
        return;
    socket_->disconnectFromServer();
    // The disconnect may finish at once or still have bytes to send; only in the latter case does
    // this block, for at most a second.
    if (socket_->state() != QLocalSocket::UnconnectedState)
        socket_->waitForDisconnected(1000);
    socket_.reset();
}

} // namespace automation
