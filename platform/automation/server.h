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
// folder (userfolder.h; it does not listen when there is none), is made owner-only, and every
// connection whose peer runs under another user id is closed unanswered (with a line in the
// log).
//
// One server per name: taking the name (looking whether a server answers, removing a socket
// file left by one that ended, listening) and giving it up are done under the name's lock, so
// two servers starting at once never both listen and none removes a socket that another made.
// A server that finds one answering does not listen (AnotherServes()); its look is no client.
//
// What it holds stays bounded whatever its clients do: at most maxConnections objects (a
// further client is refused with an error frame, as is one that comes when the process has no
// file handle left, and the socket goes on listening); of each client no more than one frame
// (MaxFrameBytes), and of all clients together no more than maxBufferedBytes, the client with
// the largest half-received frame being closed to keep to it; a client that does not read its
// answers is closed once they pass MaxFrameBytes.
//
// Ending: when the last object is released and mayEnd() says so, the server gives its name up
// before anything else, takes the clients that had already come and serves them, and calls
// ended() once none is left; a client that comes later finds no socket and starts a new server.
// Only a client that made a call is released: a connection that goes without one (a look
// whether the server runs) ends nothing in a server that has served no call yet. While a client
// is starting the program (it holds the start lock) the server waits with its end: that client
// may be on its way to it.
#include "platform/automation/listener.h"
#include "platform/automation/userfolder.h"
#include "platform/automation/wire.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLocalSocket;
class QObject;
class QTimer;

namespace automation {

// One server object: lives as long as its client's connection.
class Object {
public:
    virtual ~Object() = default;
    // Answers one call; a vb::VbError raised here reaches the client as an error reply with its
    // number and text.
    virtual vb::Variant Invoke(const QString &method, const std::vector<vb::Variant> &params) = 0;
};

class Server {
public:
    struct Options {
        QString program;                                   // the socket's program name
        QString className;                                 // calls for another class are refused
        std::function<std::unique_ptr<Object>()> factory;  // a new object per connection
        std::optional<unsigned> allowedUserId;             // none: the server's own user
        std::function<void(const QString &)> log;          // none: qWarning
        std::function<void()> lastReleased;                // the last object was released
        std::function<bool()> mayEnd;                      // none: the server never ends by itself
        std::function<void()> ended;                       // stopped listening, no object left
        // True while the program waits on its own user (a modal window of it is open): callers
        // that asked for progress are told so while their call waits on it.
        std::function<bool()> waitsOnUser;
        int maxConnections = 16;
        qint64 maxBufferedBytes = 4 * qint64(MaxFrameBytes);
    };
    explicit Server(Options options);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Starts listening. False when another server already answers on the socket or the socket
    // cannot be made; a socket file left by a server that ended is replaced.
    bool Listen();
    bool IsListening() const;
    // The last Listen() found another server of the user answering on the socket.
    bool AnotherServes() const { return anotherServes_; }
    // Stops listening: the name goes first, then the clients that had already come are taken.
    void StopListening();
    QString ServerName() const;
    int Objects() const { return int(connections_.size()); }
    // Bytes of calls received and not yet answered, over all clients.
    qint64 Buffered() const;

private:
    struct Connection;
    void accept(QLocalSocket *s, bool refuseIt);
    void serve(const std::shared_ptr<Connection> &c);
    bool makeRoom(const std::shared_ptr<Connection> &c, qint64 bytes);
    void answerCall(const std::shared_ptr<Connection> &c, const QByteArray &body);
    void release(Connection *c);
    void endWhenFree();
    void giveUpName();
    void refuse(QLocalSocket *s);
    void drop(const std::shared_ptr<Connection> &c, const QString &why);
    void tellProgress();
    void note(const QString &line) const;
    Reply answer(Object &object, const std::optional<Call> &call) const;

    Options o_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::shared_ptr<Connection>> connections_;
    std::unique_ptr<QTimer> progress_;
    std::unique_ptr<QObject> refused_;   // refused connections until they are closed
    std::unique_ptr<QTimer> endLater_;   // looks again whether a client is still starting
    QByteArray refusal_;
    QString nameLock_;   // of the name it listens on
    QString startLock_;
    bool ending_ = false;
    bool served_ = false;   // a call has come
    bool anotherServes_ = false;
};

} // namespace automation
