#include "platform/automation/listener.h"
#include "platform/automation/userfolder.h"
#include <QFileInfo>
#include <QFile>
#include <QLocalServer>
#include <QObject>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#endif

namespace automation {

#ifdef Q_OS_UNIX

namespace {

// How long accepting rests when not even the reserve handles let a connection be taken.
constexpr int ListenerRestMs = 100;
// Handles kept in reserve: one takes the connection that comes at the limit, the others leave
// the process room to answer and close it.
constexpr int ReserveHandles = 3;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

struct Listener::Impl {
    Incoming incoming;
    Note note;
    int fd = -1;
    std::vector<int> reserve;
    int refusing = 0;   // connections taken at the limit and not yet closed
    QByteArray path;
    dev_t dev = 0;
    ino_t ino = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    QObject context;   // lives as long as this: timers and the refused connections' end report here

    void watch();
    void acceptAll();
    enum class Refusal { Taken, NoneWaiting, NoHandle };
    Refusal refuseOne();
    void takeReserve();
    void freeReserve();
    void restAWhile();
    void hand(int socket, bool refuse);
    void giveUpName();
    void closeSocket();
};

void Listener::Impl::watch()
{
    notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &context, [this] { acceptAll(); });
    notifier->setEnabled(true);
}

void Listener::Impl::acceptAll()
{
    while (fd >= 0) {
        // One refusal at a time: while it is open, the clients that come wait to be taken.
        if (refusing > 0) {
            notifier->setEnabled(false);
            return;
        }
        const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c >= 0) {
            hand(c, false);
            continue;
        }
        const int error = errno;
        if (error == EINTR || error == ECONNABORTED || error == EPROTO)
            continue;   // the client gave up on its way in
        if (error == EAGAIN || error == EWOULDBLOCK)
            return;
        if (error == EMFILE || error == ENFILE) {
            const Refusal r = refuseOne();
            if (r == Refusal::Taken)
                continue;
            if (r == Refusal::NoneWaiting)
                return;
        }
        note(QStringLiteral("Nie można przyjąć połączenia: %1").arg(systemError(error)));
        restAWhile();
        return;
    }
}

void Listener::Impl::takeReserve()
{
    while (int(reserve.size()) < ReserveHandles) {
        const int h = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (h < 0)
            return;
        reserve.push_back(h);
    }
}

void Listener::Impl::freeReserve()
{
    for (int h : reserve)
        ::close(h);
    reserve.clear();
}

// At the handle limit: the reserve makes room for the connection, which is handed on to be told
// that it cannot be served, and for the work of telling it. The reserve is taken back, and
// accepting goes on, once that connection is closed.
Listener::Impl::Refusal Listener::Impl::refuseOne()
{
    if (reserve.empty())
        return Refusal::NoHandle;
    freeReserve();
    const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    const int error = errno;
    if (c >= 0) {
        note(QStringLiteral("Brak wolnych uchwytów plików: połączenie odrzucone"));
        hand(c, true);
        return Refusal::Taken;
    }
    takeReserve();
    return error == EAGAIN || error == EWOULDBLOCK ? Refusal::NoneWaiting : Refusal::NoHandle;
}

// Accepting stops for a moment and starts again; the socket stays as it is.
void Listener::Impl::restAWhile()
{
    notifier->setEnabled(false);
    QTimer::singleShot(ListenerRestMs, &context, [this] {
        if (fd >= 0 && refusing == 0) {
            takeReserve();
            notifier->setEnabled(true);
            acceptAll();
        }
    });
}

void Listener::Impl::hand(int socket, bool refuse)
{
    auto *s = new QLocalSocket;
    if (!s->setSocketDescriptor(socket)) {
        note(QStringLiteral("Nie można obsłużyć połączenia: %1").arg(s->errorString()));
        delete s;
        ::close(socket);
        return;
    }
    if (refuse) {
        ++refusing;
        QObject::connect(s, &QObject::destroyed, &context, [this] {
            if (--refusing == 0 && fd >= 0) {
                takeReserve();
                notifier->setEnabled(true);
                acceptAll();
            }
        });
    }
    incoming(s, refuse);
}

// The file goes only while it is still this socket's: a server started after this one may have
// put its own there.
void Listener::Impl::giveUpName()
{
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && st.st_dev == dev && st.st_ino == ino)
        ::unlink(path.constData());
}

void Listener::Impl::closeSocket()
{
    notifier.reset();
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    freeReserve();
}

Listener::Listener(Incoming incoming, Note note) : d_(std::make_unique<Impl>())
{
    d_->incoming = std::move(incoming);
    d_->note = std::move(note);
}

Listener::~Listener()
{
    if (d_->fd >= 0) {
        d_->giveUpName();
        d_->closeSocket();
    }
}

bool Listener::Listen(const QString &name)
{
    if (d_->fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof addr.sun_path) {
        d_->note(QStringLiteral("Nazwa gniazda %1 jest za długa").arg(name));
        return false;
    }
    std::memcpy(addr.sun_path, path.constData(), std::size_t(path.size()));
    if (const QString problem = FolderProblem(QFileInfo(name).absolutePath()); !problem.isEmpty()) {
        d_->note(QStringLiteral("Nie można utworzyć gniazda %1: %2").arg(name, problem));
        return false;
    }
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        d_->note(QStringLiteral("Nie można utworzyć gniazda %1: %2").arg(name, systemError(errno)));
        return false;
    }
    struct stat st {};
    if (::bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        d_->note(QStringLiteral("Nie można utworzyć gniazda %1: %2").arg(name, systemError(errno)));
        ::close(s);
        return false;
    }
    // The folder is the user's alone; the socket file is made so as well.
    if (::chmod(path.constData(), S_IRWXU) != 0 || ::listen(s, SOMAXCONN) != 0 || ::stat(path.constData(), &st) != 0) {
        d_->note(QStringLiteral("Nie można utworzyć gniazda %1: %2").arg(name, systemError(errno)));
        ::unlink(path.constData());
        ::close(s);
        return false;
    }
    d_->fd = s;
    d_->path = path;
    d_->dev = st.st_dev;
    d_->ino = st.st_ino;
    d_->takeReserve();
    d_->watch();
    return true;
}

void Listener::Stop()
{
    if (d_->fd < 0)
        return;
    d_->giveUpName();
    // From here a client on its way in is refused (and starts a new server); those already
    // queued are taken and served.
    ::shutdown(d_->fd, SHUT_RD);
    d_->acceptAll();
    d_->closeSocket();
}

bool Listener::IsListening() const { return d_->fd >= 0; }

#else

struct Listener::Impl {
    Incoming incoming;
    Note note;
    std::unique_ptr<QLocalServer> server;

    void takePending()
    {
        while (QLocalSocket *s = server->nextPendingConnection()) {
            s->setParent(nullptr);
            incoming(s, false);
        }
    }
};

Listener::Listener(Incoming incoming, Note note) : d_(std::make_unique<Impl>())
{
    d_->incoming = std::move(incoming);
    d_->note = std::move(note);
}

Listener::~Listener() = default;

bool Listener::Listen(const QString &name)
{
    if (d_->server)
        return true;
    d_->server = std::make_unique<QLocalServer>();
    d_->server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!d_->server->listen(name)) {
        d_->note(QStringLiteral("Nie można utworzyć gniazda %1: %2").arg(name, d_->server->errorString()));
        d_->server.reset();
        return false;
    }
    Impl *d = d_.get();
    QObject::connect(d_->server.get(), &QLocalServer::newConnection, d_->server.get(), [d] { d->takePending(); });
    return true;
}

void Listener::Stop()
{
    if (!d_->server)
        return;
    d_->takePending();
    d_->server->close();
    d_->server.reset();
}

bool Listener::IsListening() const { return d_->server != nullptr; }

#endif

} // namespace automation
