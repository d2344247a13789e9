// The built vostira program started by a client with "-Embedding": it serves the call, stores
// the transfer, and ends once the object is released.
#include "../shell/shell_support.h"
#include "platform/automation/client.h"
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace {

class Proces : public vostiratest::Vostira {};

TEST_F(Proces, AStartedServerStoresTheTransferAndEndsWhenReleased)
{
    open();
    db().Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA, BANK_NAZWA1, BANK_KONTO1, STAN_KONTA1) VALUES ('F', 'B', 'K', 500)"),
                 dao::dbFailOnError);
    vostira::CloseCompany();

    automation::Client::Options o{QStringLiteral("vostira"), QStringLiteral("clsSerwer"), {QStringLiteral(VOSTIRA_EXE)}};
    o.answerTimeoutMs = 60000;
    o.startTimeoutMs = 60000;
    {
        automation::Client c(o);
        c.Create();
        const std::vector<vb::Variant> p = {path_, true, false, QStringLiteral("Urząd Skarbowy"), QString(), QString(),
                                            QString(), QString(), vb::Variant(static_cast<std::int16_t>(0)),
                                            QStringLiteral("VAT-7 za 02/2024"), vb::Variant(vb::Currency::fromRaw(1000000)),
                                            QStringLiteral("15-03-2024"), QString(), QString()};
        EXPECT_TRUE(c.Call(QStringLiteral("WystawPrzelew"), p) == vb::Variant(true));
        std::vector<vb::Variant> bad = p;
        bad[10] = vb::Variant(vb::Currency());
        EXPECT_TRUE(c.Call(QStringLiteral("WystawPrzelew"), bad) == vb::Variant(false)) << "a zero amount is refused";
    }
    open();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong(), 1);
    EXPECT_TRUE(value(QStringLiteral("SELECT STAN_KONTA1 FROM FIRMA")).toCurrency() == vb::Currency::fromRaw(4000000));

    // The process ends with its last object: nothing answers on the socket any more.
    bool ended = false;
    for (QDeadlineTimer t(20000); !t.hasExpired() && !ended; QThread::msleep(100)) {
        QLocalSocket s;
        s.connectToServer(automation::SocketName(QStringLiteral("vostira")));
        ended = !s.waitForConnected(200);
    }
    EXPECT_TRUE(ended);
}

} // namespace
