#include "platform/automation/server.h"
#include "platform/automation/client.h"
#include "platform/vb/error.h"
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace automation {

namespace {

// How often a running call looks whether the program waits on its user.
constexpr int ProgressEveryMs = 250;
// What a client's socket reads ahead of the frames taken from it; the rest waits in the system
// (and the client's writes wait with it).
constexpr qint64 SocketReadAhead = 64 * 1024;
// How long a refused client has to send its call and read why it is refused.
constexpr int RefusedKeptMs = 2000;
// One frame with its length: the most a client's calls occupy before they are answered.
constexpr qint64 FrameRoom = 4 + qint64(MaxFrameBytes);
// How long a server waits for the name's lock: another holds it only while it takes the name
// or gives it up.
constexpr int NameLockWaitMs = 10000;
// How often a server that would end looks whether a client is still starting the program.
constexpr int StartingLookMs = 50;

QString refusalText(const QString &program)
{
    return QStringLiteral("Program %1 nie może teraz przyjąć połączenia.").arg(ProgramDisplayName(program));
}

} // namespace

struct Server::Connection {
    QPointer<QLocalSocket> socket;
    std::shared_ptr<Object> object;
    FrameReader reader;
    bool busy = false;          // one of its calls is being answered (a window may run meanwhile)
    bool progress = false;      // that call asked to hear of a wait on the user
    bool toldWaiting = false;   // what it was told last
    bool gone = false;          // the client let go
    bool called = false;        // a call of it has come: it is a client, not a look
};

Server::Server(Options options) : o_(std::move(options))
{
    if (!o_.allowedUserId)
        o_.allowedUserId = CurrentUserId();
    Reply refusal;
    refusal.errorNumber = ErrServerUnavailable;
    refusal.errorDescription = refusalText(o_.program);
    refusal_ = EncodeReply(refusal);
    listener_ = std::make_unique<Listener>([this](QLocalSocket *s, bool refuse) { accept(s, refuse); },
                                           [this](const QString &l) { note(l); });
    refused_ = std::make_unique<QObject>();
    progress_ = std::make_unique<QTimer>();
    progress_->setInterval(ProgressEveryMs);
    QObject::connect(progress_.get(), &QTimer::timeout, progress_.get(), [this] { tellProgress(); });
    endLater_ = std::make_unique<QTimer>();
    endLater_->setSingleShot(true);
    endLater_->setInterval(StartingLookMs);
    QObject::connect(endLater_.get(), &QTimer::timeout, endLater_.get(), [this] { endWhenFree(); });
}

Server::~Server()
{
    // The socket first: nothing is accepted into a server on its way out.
    endLater_.reset();
    {
        FileLock lock(nameLock_);
        if (listener_->IsListening())
            lock.LockWithin(NameLockWaitMs);
        listener_.reset();
    }
    progress_.reset();
    refused_.reset();
    for (const std::shared_ptr<Connection> &c : connections_)
        if (c->socket) {
            QObject::disconnect(c->socket, nullptr, nullptr, nullptr);
            delete c->socket.data();
        }
    connections_.clear();
}

QString Server::ServerName() const { return SocketName(o_.program); }

void Server::note(const QString &line) const
{
    if (o_.log)
        o_.log(line);
    else
        qWarning("%s", qUtf8Printable(line));
}

bool Server::Listen()
{
    if (listener_->IsListening())
        return true;
    anotherServes_ = false;
    const QString name = ServerName();
#ifdef Q_OS_UNIX
    const UserFolder folder = RuntimeFolder();
    if (!folder.usable()) {
        note(QStringLiteral("Nie można utworzyć gniazda %1: %2").arg(name, folder.problem));
        return false;
    }
    nameLock_ = NameLockName(o_.program);
    startLock_ = StartLockName(o_.program);
    FileLock lock(nameLock_);
    if (!lock.LockWithin(NameLockWaitMs)) {
        note(QStringLiteral("Nie można utworzyć gniazda %1: nie można zająć pliku %2").arg(name, nameLock_));
        return false;
    }
#endif
    {
        // A look, not a client: the server that answers takes a connection without a call for none.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            [[maybe_unused]] const std::optional<unsigned> peer = PeerUserId(probe.socketDescriptor());
            probe.abort();
#ifdef Q_OS_UNIX
            if (!peer || *peer != CurrentUserId()) {
                note(QStringLiteral("Nie można utworzyć gniazda %1: nasłuchuje na nim program innego użytkownika").arg(name));
                return false;
            }
#endif
            anotherServes_ = true;
            note(QStringLiteral("Serwer %1 już działa").arg(o_.program));
            return false;
        }
    }
#ifdef Q_OS_UNIX
    // Under the lock nothing answers: what is there was left by a server that ended.
    struct stat st {};
    const QByteArray path = QFile::encodeName(name);
    if (::lstat(path.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            note(QStringLiteral("Nie można utworzyć gniazda %1: jest tam plik innego rodzaju").arg(name));
            return false;
        }
        ::unlink(path.constData());
    }
#else
    QLocalServer::removeServer(name);
#endif
    if (!listener_->Listen(name))
        return false;
    ending_ = false;
    return true;
}

bool Server::IsListening() const { return listener_->IsListening(); }

void Server::StopListening() { giveUpName(); }

// Under the name's lock: a server taking the name meanwhile finds it either answering here or
// given up, never on its way.
void Server::giveUpName()
{
    if (!listener_ || !listener_->IsListening())
        return;
    FileLock lock(nameLock_);
    lock.LockWithin(NameLockWaitMs);   // not had in time: it is given up all the same
    listener_->Stop();
}

qint64 Server::Buffered() const
{
    qint64 n = 0;
    for (const std::shared_ptr<Connection> &c : connections_)
        n += c->reader.Buffered();
    return n;
}

// The refusal answers the client's first call. The connection is closed once that call has come
// (or the client let go, or a moment passed), not before: a client whose call met a closed
// connection would never read why.
void Server::refuse(QLocalSocket *s)
{
    s->setParent(refused_.get());
    s->write(refusal_);
    s->flush();
    const auto close = [s] {
        s->abort();
        s->deleteLater();
    };
    QObject::connect(s, &QLocalSocket::readyRead, s, close);
    QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    QTimer::singleShot(RefusedKeptMs, s, close);
}

void Server::accept(QLocalSocket *s, bool refuseIt)
{
    s->setReadBufferSize(SocketReadAhead);
    const std::optional<unsigned> peer = PeerUserId(s->socketDescriptor());
#ifdef Q_OS_UNIX
    if (!peer || *peer != *o_.allowedUserId) {
        note(QStringLiteral("Odrzucono połączenie programu innego użytkownika (uid %1)")
                 .arg(peer ? QString::number(*peer) : QStringLiteral("?")));
        s->abort();
        s->deleteLater();
        return;
    }
#endif
    if (refuseIt)
        return refuse(s);
    if (int(connections_.size()) >= o_.maxConnections) {
        note(QStringLiteral("Zbyt wiele połączeń (%1): połączenie odrzucone").arg(connections_.size()));
        refuse(s);
        return;
    }
    std::shared_ptr<Object> object;
    try {
        object = o_.factory();
    } catch (const std::exception &e) {
        note(QStringLiteral("Nie można utworzyć obiektu %1: %2").arg(o_.className, QString::fromUtf8(e.what())));
    }
    if (!object) {
        s->abort();
        s->deleteLater();
        return;
    }
    auto c = std::make_shared<Connection>();
    c->socket = s;
    c->object = std::move(object);
    connections_.push_back(c);
    const std::weak_ptr<Connection> w = c;
    QObject::connect(s, &QLocalSocket::readyRead, s, [this, w] {
        if (const std::shared_ptr<Connection> c = w.lock())
            serve(c);
    });
    QObject::connect(s, &QLocalSocket::disconnected, s, [this, w] {
        if (const std::shared_ptr<Connection> c = w.lock()) {
            c->gone = true;
            if (!c->busy)
                release(c.get());
        }
    });
    // What came with the connection is read once the event loop runs, not inside this accept.
    QMetaObject::invokeMethod(
        s,
        [this, w] {
            if (const std::shared_ptr<Connection> c = w.lock())
                serve(c);
        },
        Qt::QueuedConnection);
}

Reply Server::answer(Object &object, const std::optional<Call> &call) const
{
    Reply reply;
    if (!call) {
        note(QStringLiteral("Nieczytelne wywołanie odrzucone"));
        reply.errorNumber = vb::err::InvalidProcedureCall;
        reply.errorDescription = QStringLiteral("Nieczytelne wywołanie");
        return reply;
    }
    if (call->className.compare(o_.className, Qt::CaseInsensitive) != 0) {
        note(QStringLiteral("Wywołanie klasy %1 odrzucone").arg(call->className));
        reply.errorNumber = ErrCantCreateObject;
        reply.errorDescription = QStringLiteral("Brak klasy %1").arg(call->className);
        return reply;
    }
    try {
        reply.result = object.Invoke(call->method, call->params);
    } catch (const vb::VbError &e) {
        reply.errorNumber = e.Number() != 0 ? e.Number() : vb::err::InvalidProcedureCall;
        reply.errorDescription = e.Description();
    } catch (const std::exception &e) {
        // Anything else is the server's own fault: the client still gets its one answer.
        note(QStringLiteral("%1.%2: %3").arg(o_.className, call->method, QString::fromUtf8(e.what())));
        reply.errorNumber = vb::err::InvalidProcedureCall;
        reply.errorDescription = QString::fromUtf8(e.what());
    }
    return reply;
}

void Server::serve(const std::shared_ptr<Connection> &c)
{
    // A call that runs a window lets the event loop run, and this connection's next bytes with
    // it: they wait until the call is answered.
    while (c->socket && !c->busy) {
        const qint64 take = std::min(FrameRoom - c->reader.Buffered(), c->socket->bytesAvailable());
        if (take > 0) {
            if (!makeRoom(c, take))
                return;
            c->reader.Append(c->socket->read(take));
        }
        const std::optional<QByteArray> body = c->reader.Next();
        if (c->reader.Broken()) {
            drop(c, QStringLiteral("Zbyt długa ramka: połączenie zamknięte"));
            return;
        }
        if (!body)
            return;
        answerCall(c, *body);
    }
}

// Keeps what all clients together have sent within maxBufferedBytes: while `bytes` more of `c`
// would pass it, the client holding the most goes. False when that is `c`.
bool Server::makeRoom(const std::shared_ptr<Connection> &c, qint64 bytes)
{
    while (Buffered() + bytes > o_.maxBufferedBytes) {
        std::shared_ptr<Connection> largest = c;
        qint64 most = c->reader.Buffered() + bytes;
        for (const std::shared_ptr<Connection> &other : connections_)
            if (other->reader.Buffered() > most) {
                largest = other;
                most = other->reader.Buffered();
            }
        drop(largest, QStringLiteral("Klienci przysłali razem ponad %1 bajtów: połączenie zamknięte").arg(o_.maxBufferedBytes));
        if (largest == c)
            return false;
    }
    return true;
}

void Server::answerCall(const std::shared_ptr<Connection> &c, const QByteArray &body)
{
    const std::optional<Call> call = DecodeCall(body);
    c->called = true;
    served_ = true;
    c->busy = true;
    c->progress = call && call->progress;
    c->toldWaiting = false;
    if (o_.waitsOnUser && c->progress)
        progress_->start();
    const Reply reply = answer(*c->object, call);
    c->busy = false;
    if (std::none_of(connections_.begin(), connections_.end(), [](const auto &o) { return o->busy && o->progress; }))
        progress_->stop();
    if (c->socket && c->socket->state() == QLocalSocket::ConnectedState) {
        c->socket->write(EncodeReply(reply));
        c->socket->flush();
        if (c->socket && c->socket->bytesToWrite() > qint64(MaxFrameBytes))
            drop(c, QStringLiteral("Klient nie odbiera odpowiedzi: połączenie zamknięte"));
    }
    if (c->gone)
        release(c.get());
}

void Server::tellProgress()
{
    const bool waiting = o_.waitsOnUser && o_.waitsOnUser();
    // A copy: a write that finds the client gone releases it from the list.
    const std::vector<std::shared_ptr<Connection>> all = connections_;
    for (const std::shared_ptr<Connection> &c : all) {
        if (!c->busy || !c->progress || c->toldWaiting == waiting || !c->socket ||
            c->socket->state() != QLocalSocket::ConnectedState)
            continue;
        c->toldWaiting = waiting;
        c->socket->write(EncodeProgress(waiting));
        c->socket->flush();
    }
}

void Server::drop(const std::shared_ptr<Connection> &c, const QString &why)
{
    note(why);
    c->reader = FrameReader();
    c->gone = true;
    if (c->socket) {
        QObject::disconnect(c->socket, &QLocalSocket::readyRead, nullptr, nullptr);
        c->socket->abort();
    }
    if (!c->busy)
        release(c.get());
}

void Server::release(Connection *c)
{
    const auto it = std::find_if(connections_.begin(), connections_.end(), [c](const auto &o) { return o.get() == c; });
    if (it == connections_.end())
        return;
    const std::shared_ptr<Connection> keep = *it;
    connections_.erase(it);
    if (keep->socket) {
        QObject::disconnect(keep->socket, nullptr, nullptr, nullptr);
        keep->socket->deleteLater();
    }
    if (!connections_.empty())
        return;
    // A look whether a server runs, before any client came: no release.
    if (!served_ && listener_->IsListening())
        return;
    if (o_.lastReleased)
        o_.lastReleased();
    endWhenFree();
}

// Ends the server once no client is left, unless a window keeps it or a client is starting the
// program (and may be on its way here).
void Server::endWhenFree()
{
    if (!connections_.empty() || !o_.mayEnd)
        return;
    if (!o_.mayEnd()) {
        // A window of the program keeps it going: it goes on answering.
        if (!listener_->IsListening())
            Listen();
        return;
    }
#ifdef Q_OS_UNIX
    if (listener_->IsListening()) {
        FileLock starting(startLock_);
        if (starting.HeldElsewhere()) {
            endLater_->start();
            return;
        }
    }
#endif
    giveUpName();   // the clients that had come meanwhile are objects now
    if (connections_.empty() && !ending_) {
        ending_ = true;
        if (o_.ended)
            o_.ended();
    }
}

} // namespace automation
