#pragma once
// A test double of an automation server: listens on the program's socket in a thread of its
// own (the client blocks while it waits), records every call and answers with the handler's
// reply. Shared by the tests of the client and of its callers, with ServerEnded for the tests
// of the server programs.
#include "platform/automation/client.h"
#include "platform/automation/wire.h"
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

namespace automationtest {

// The server of the program has ended (within `ms`): nothing answers on its socket any more.
inline bool ServerEnded(const QString &program, int ms = 20000)
{
    for (QDeadlineTimer t(ms); !t.hasExpired(); QThread::msleep(100)) {
        QLocalSocket s;
        s.connectToServer(automation::SocketName(program));
        if (!s.waitForConnected(200))
            return true;
    }
    return false;
}

class TestServer : public QThread {
public:
    using Handler = std::function<automation::Reply(const automation::Call &)>;

    TestServer(const QString &program, Handler handler) : program_(program), handler_(std::move(handler)) {}
    ~TestServer() override { Stop(); }

    // Starts listening; false when the socket could not be taken.
    bool Begin()
    {
        start();
        ready_.acquire();
        return listening_;
    }
    void Stop()
    {
        if (isRunning()) {
            quit();
            wait();
        }
    }
    std::vector<automation::Call> Calls() const
    {
        QMutexLocker l(&mutex_);
        return calls_;
    }
    int Connections() const
    {
        QMutexLocker l(&mutex_);
        return connections_;
    }

protected:
    void run() override
    {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(automation::SocketName(program_));
        listening_ = server.listen(automation::SocketName(program_));
        ready_.release();
        if (!listening_)
            return;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
            while (QLocalSocket *s = server.nextPendingConnection()) {
                {
                    QMutexLocker l(&mutex_);
                    ++connections_;
                }
                auto reader = std::make_shared<automation::FrameReader>();
                QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QLocalSocket::readyRead, s, [this, s, reader] {
                    reader->Append(s->readAll());
                    while (std::optional<QByteArray> body = reader->Next()) {
                        const std::optional<automation::Call> call = automation::DecodeCall(*body);
                        automation::Reply reply;
                        if (!call) {
                            reply.errorNumber = 5;
                            reply.errorDescription = QStringLiteral("malformed call");
                        } else {
                            {
                                QMutexLocker l(&mutex_);
                                calls_.push_back(*call);
                            }
                            reply = handler_(*call);
                        }
                        s->write(automation::EncodeReply(reply));
                        s->flush();
                    }
                });
            }
        });
        exec();
        server.close();
    }

private:
    QString program_;
    Handler handler_;
    QSemaphore ready_;
    bool listening_ = false;
    mutable QMutex mutex_;
    std::vector<automation::Call> calls_;
    int connections_ = 0;
};

} // namespace automationtest
