#include "platform/automation/server.h"
#include "platform/automation/client.h"
#include "platform/vb/error.h"
#include <QLocalServer>
#include <QLocalSocket>
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace automation {

std::optional<unsigned> PeerUserId(qintptr socketDescriptor)
{
#if defined(Q_OS_LINUX)
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return std::nullopt;
    return static_cast<unsigned>(cred.uid);
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (getpeereid(static_cast<int>(socketDescriptor), &uid, &gid) != 0)
        return std::nullopt;
    return static_cast<unsigned>(uid);
#else
    Q_UNUSED(socketDescriptor);
    return std::nullopt;
#endif
}

unsigned CurrentUserId()
{
#ifdef Q_OS_UNIX
    return static_cast<unsigned>(geteuid());
#else
    return 0;
#endif
}

Server::Server(Options options) : o_(std::move(options))
{
    if (!o_.allowedUserId)
        o_.allowedUserId = CurrentUserId();
}

Server::~Server()
{
    if (server_)
        server_->close();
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
    const QString name = ServerName();
    {
        // A server that answers belongs to this user (the folder is private): leave it alone.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            note(QStringLiteral("Serwer %1 już działa").arg(o_.program));
            return false;
        }
    }
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        note(QStringLiteral("Nie można utworzyć gniazda %1: %2").arg(name, server_->errorString()));
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { accept(); });
    return true;
}

void Server::accept()
{
    while (QLocalSocket *s = server_->nextPendingConnection()) {
        const std::optional<unsigned> peer = PeerUserId(s->socketDescriptor());
#ifdef Q_OS_UNIX
        if (!peer || *peer != *o_.allowedUserId) {
            note(QStringLiteral("Odrzucono połączenie programu innego użytkownika (uid %1)")
                     .arg(peer ? QString::number(*peer) : QStringLiteral("?")));
            s->abort();
            s->deleteLater();
            continue;
        }
#endif
        std::shared_ptr<Object> object;
        try {
            object = o_.factory();
        } catch (const std::exception &e) {
            note(QStringLiteral("Nie można utworzyć obiektu %1: %2").arg(o_.className, QString::fromUtf8(e.what())));
        }
        if (!object) {
            s->abort();
            s->deleteLater();
            continue;
        }
        ++objects_;
        auto reader = std::make_shared<FrameReader>();
        QObject::connect(s, &QLocalSocket::readyRead, s, [this, s, object, reader] { serve(s, object, reader); });
        QObject::connect(s, &QLocalSocket::disconnected, s, [this, s] {
            s->deleteLater();
            if (--objects_ == 0 && o_.lastReleased)
                o_.lastReleased();
        });
        if (s->bytesAvailable() > 0)
            serve(s, object, reader);
    }
}

Reply Server::answer(Object &object, const QByteArray &body) const
{
    Reply reply;
    const std::optional<Call> call = DecodeCall(body);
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

void Server::serve(QLocalSocket *socket, const std::shared_ptr<Object> &object, const std::shared_ptr<FrameReader> &reader)
{
    reader->Append(socket->readAll());
    while (std::optional<QByteArray> body = reader->Next()) {
        socket->write(EncodeReply(answer(*object, *body)));
        socket->flush();
    }
    if (reader->Broken()) {
        note(QStringLiteral("Zbyt długa ramka: połączenie zamknięte"));
        socket->abort();
    }
}

} // namespace automation
