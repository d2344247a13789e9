#pragma once
// The server side of the suite's automation calls (wire.h): listens on the program's socket,
// one object per connection, calls answered one at a time on the thread that owns the server.
// Program-neutral: the program hands in a factory of its objects.
//
//   automation::Server server({QStringLiteral("vostira"), QStringLiteral("clsSerwer"),
//                              [] { return std::make_unique<MyObject>(); }});
//   if (!server.Listen()) ...;          // another server of the user already listens
//
// Only programs of the same user reach it: the socket lives in the user's private runtime
// folder, is made owner-only, and every connection whose peer runs under another user id is
// closed unanswered (with a line in the log).
#include "platform/automation/wire.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace automation {

// One server object: lives as long as its client's connection.
class Object {
public:
    virtual ~Object() = default;
    // Answers one call; a vb::VbError raised here reaches the client as an error reply with its
    // number and text.
    virtual vb::Variant Invoke(const QString &method, const std::vector<vb::Variant> &params) = 0;
};

// The user id of the process at the other end of a connected local socket; null when the
// system does not tell.
std::optional<unsigned> PeerUserId(qintptr socketDescriptor);
unsigned CurrentUserId();

class Server {
public:
    struct Options {
        QString program;                                   // the socket's program name
        QString className;                                 // calls for another class are refused
        std::function<std::unique_ptr<Object>()> factory;  // a new object per connection
        std::optional<unsigned> allowedUserId;             // none: the server's own user
        std::function<void(const QString &)> log;          // none: qWarning
        std::function<void()> lastReleased;                // the last object was released
    };
    explicit Server(Options options);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Starts listening. False when another server already answers on the socket or the socket
    // cannot be made; a socket file left by a server that ended is replaced.
    bool Listen();
    QString ServerName() const;
    int Objects() const { return objects_; }

private:
    void accept();
    void serve(QLocalSocket *socket, const std::shared_ptr<Object> &object, const std::shared_ptr<FrameReader> &reader);
    void note(const QString &line) const;
    Reply answer(Object &object, const QByteArray &body) const;

    Options o_;
    std::unique_ptr<QLocalServer> server_;
    int objects_ = 0;
};

} // namespace automation
