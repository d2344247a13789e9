// The built domelta program started by a client with "-Embedding": it records the payment,
// refuses a bad one, and ends once the object is released.
#include "server_support.h"
#include "platform/automation/client.h"
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace {

class Proces : public domeltatest::Serwer {};

TEST_F(Proces, AStartedServerRecordsThePaymentAndEndsWhenReleased)
{
    automation::Client::Options o{QStringLiteral("domelta"), QStringLiteral("clsSerwer"), {QStringLiteral(DOMELTA_EXE)}};
    o.callTimeoutMs = 60000;
    o.startTimeoutMs = 60000;
    {
        automation::Client c(o);
        c.Create();
        std::vector<vb::Variant> p = params();
        p[3] = QStringLiteral("KW");   // a KP would wait for its notice to be closed
        p[14] = vb::Variant(std::int16_t(3));
        EXPECT_TRUE(c.Call(QStringLiteral("WystawPlatnosc"), p) == vb::Variant(true));
        std::vector<vb::Variant> bad = p;
        bad[12] = vb::Variant(vb::Currency());
        EXPECT_TRUE(c.Call(QStringLiteral("WystawPlatnosc"), bad) == vb::Variant(false)) << "a zero amount is refused";
    }
    EXPECT_EQ(count("KPKW"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMER_R FROM KPKW")).toString().section(u'/', 0, 0), QStringLiteral("03"));
    EXPECT_TRUE(stan(3) == domeltatest::Zl(12345));

    bool ended = false;
    for (QDeadlineTimer t(20000); !t.hasExpired() && !ended; QThread::msleep(100)) {
        QLocalSocket s;
        s.connectToServer(automation::SocketName(QStringLiteral("domelta")));
        ended = !s.waitForConnected(200);
    }
    EXPECT_TRUE(ended);
}

} // namespace
