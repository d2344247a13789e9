#pragma once
// The listening end of a server's local socket (server.h uses it). On Unix it is our own socket
// rather than QLocalServer, which gives its name up for good when one accept fails (as it does
// at the process's open-file limit) and removes the socket file by name when it closes, even a
// file that a newer server has put there meanwhile. Here:
// - at the open-file limit the connection that came is taken with a handle kept in reserve for
//   it and handed on to be refused, and the socket goes on listening;
// - Stop() gives the name up first (the file is removed only while it is still this socket's),
//   then refuses every connection still on its way, takes those that came before and closes:
//   no client ever reaches a socket that is going away.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QLocalSocket;

namespace automation {

class Listener {
public:
    // Takes each accepted connection (and owns it from then on); `refuse` when it came at the
    // open-file limit and is only to be told so.
    using Incoming = std::function<void(QLocalSocket *, bool refuse)>;
    using Note = std::function<void(const QString &)>;

    Listener(Incoming incoming, Note note);
    ~Listener();
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    // Listens on the socket file `name` (made owner-only) in a folder of the user's alone
    // (userfolder.h); a file left there must have been removed before. False, with a note naming
    // the folder or the error, when the socket cannot be made.
    bool Listen(const QString &name);
    // Stops listening; the connections that came before are handed to Incoming first.
    void Stop();
    bool IsListening() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace automation
