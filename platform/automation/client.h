#pragma once
// The client of an automation server of the suite (wire.h describes what goes over the wire):
//
//   automation::Client server(QStringLiteral("vostira"), QStringLiteral("clsSerwer"));
//   server.Create();                                     // connects; starts vostira when needed
//   vb::Variant ok = server.Call(QStringLiteral("WystawPrzelew"), {path, true, false, ...});
//   server.Release();                                    // or let it go out of scope
//
// Errors raise vb::VbError: ErrCantCreateObject (429) when no server answers and the program
// cannot be found or started; ErrPermissionDenied (70) when the user has no folder of the
// user's alone for the socket or a program of another user holds the socket there (nothing is
// sent to it; the message names the folder); ErrServerUnavailable (462) when the connection
// breaks, the server stays silent (see Options::answerTimeoutMs) or its reply cannot be read;
// and the server's own number and text when the operation failed there. Calls block the calling thread until the
// reply arrives or the caller stops waiting.
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLocalSocket;

namespace automation {

// The socket the server of a program listens on, private to the user: on Unix a socket file
// in the user's runtime folder (userfolder.h), named after the program and the suite's data
// folder (so the programs sharing one data folder find each other); elsewhere a local name with
// the user's name in it.
QString SocketName(const QString &program);
// The locks beside it: held by a client while it starts the program and waits for it to
// listen, and by a server while it takes the name or gives it up.
QString StartLockName(const QString &program);
QString NameLockName(const QString &program);

// How messages name a program: "Vostira" for "vostira".
QString ProgramDisplayName(const QString &program);

// Why a call has had no answer for answerTimeoutMs.
struct Silence {
    bool waitsOnUser = false;     // the server said a window of it waits on its user
    QString message;              // what the caller is to say: SilenceText(...)
};
// "Program Vostira nie odpowiada." or, when it waits on its user, "Program Vostira czeka na
// odpowiedź użytkownika w swoim oknie."
QString SilenceText(const QString &program, bool waitsOnUser);

class Client {
public:
    struct Options {
        QString program;              // "vostira": the executable's name and the socket's
        QString className;            // "clsSerwer"
        QStringList candidates;       // where the program is looked for; empty: beside the running
                                      // program, then on PATH
        int startTimeoutMs = 20000;   // how long a started server has to begin listening
        // How long a call waits for a word of the server (its answer, or that it now waits on
        // its user, or that it goes on) before the caller is told why it is silent.
        int answerTimeoutMs = 30000;
        // Asked when the server has been silent that long: true waits as long again. None, or
        // false: the call fails with 462 and the silence's message, and the object is released
        // (an answer that comes later belongs to no call).
        std::function<bool(const Silence &)> keepWaiting;
    };
    Client(const QString &program, const QString &className);
    explicit Client(Options options);
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // Creates the server object: connects, and when no server answers starts the program with
    // "-Embedding" and waits until it listens. Clients that find none at once start it once.
    void Create();
    bool IsCreated() const;
    // One operation of the object with its ordered parameters; the operation's result.
    vb::Variant Call(const QString &method, const std::vector<vb::Variant> &params);
    // Releases the object (closes the connection); nothing when it is not created.
    void Release();

private:
    bool tryConnect();
    [[noreturn]] void lost(const QString &what);
    Options o_;
    std::unique_ptr<QLocalSocket> socket_;
};

} // namespace automation
