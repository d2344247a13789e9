// The built domelta program started by a client with "-Embedding": it records the payment,
// refuses a bad one, and ends once the object is released; two starts at once, or two first
// calls at once, leave one server that answers both clients; a payment stored but not printed is
// not stored again when the client retries it from a new server process.
#include "server_support.h"
#include "components/serwerdomelta.h"
#include "platform/automation/client.h"
#include "platform/automation/test_server.h"
#include "platform/vb/app.h"
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

class Proces : public domeltatest::Serwer {
protected:
    static bool ended() { return automationtest::ServerEnded(QStringLiteral("domelta")); }
};

TEST_F(Proces, AStartedServerRecordsThePaymentAndEndsWhenReleased)
{
    automation::Client::Options o{QStringLiteral("domelta"), QStringLiteral("clsSerwer"), {QStringLiteral(DOMELTA_EXE)}};
    o.answerTimeoutMs = 60000;
    o.startTimeoutMs = 60000;
    {
        // As an outside program reaches it, through the suite's component.
        qputenv("LIDRANO_DOMELTA", QByteArrayLiteral(DOMELTA_EXE));
        components::SerwerDomelta serwer;
        qunsetenv("LIDRANO_DOMELTA");
        std::vector<vb::Variant> p = params();
        p[3] = QStringLiteral("KW");   // a KP would wait for its notice to be closed
        p[14] = vb::Variant(std::int16_t(3));
        EXPECT_TRUE(serwer.WystawPlatnosc(p));
        std::vector<vb::Variant> bad = p;
        bad[12] = vb::Variant(vb::Currency());
        EXPECT_FALSE(serwer.WystawPlatnosc(bad)) << "a zero amount is refused";
    }
    EXPECT_EQ(count("KPKW"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMER_R FROM KPKW")).toString().section(u'/', 0, 0), QStringLiteral("03"));
    EXPECT_TRUE(stan(3) == domeltatest::Zl(-12345)) << "a KW lowers the register's balance";

    ASSERT_TRUE(ended());

    // A print that fails (the PDF printer's folder cannot be made): stored, not printed, False;
    // the retry from a new server process finds it stored and does not store it again.
    const QString pdfFolder = vb::App::DataHome() + QStringLiteral("/wydruki");
    QDir(pdfFolder).removeRecursively();
    {
        QFile block(pdfFolder);
        ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    }
    std::vector<vb::Variant> printed = params(true, true);
    printed[3] = QStringLiteral("KW");
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        if (session == 2) {
            ASSERT_TRUE(QFile::remove(pdfFolder));   // the printer works again
        }
        {
            automation::Client c(o);
            c.Create();
            EXPECT_TRUE(c.Call(QStringLiteral("WystawPlatnosc"), printed) == vb::Variant(session == 2));
        }
        ASSERT_TRUE(ended());
        EXPECT_EQ(count("KPKW"), 2);
        EXPECT_EQ(counter("NR_KW", 1), 2);
    }
    EXPECT_FALSE(QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(Proces, TwoStartsOrTwoFirstCallsAtOnceLeaveOneServerAnsweringBothClients)
{
    constexpr int Trials = 10;
    std::vector<vb::Variant> p = params();
    p[3] = QStringLiteral("KW");   // a KP would wait for its notice to be closed
    p[14] = vb::Variant(std::int16_t(3));
    const auto pay = [&p](automation::Client &c) { return c.Call(QStringLiteral("WystawPlatnosc"), p) == vb::Variant(true); };
    automationtest::ExpectEveryDoubleStartServedByOneServer(QStringLiteral("domelta"), QStringLiteral(DOMELTA_EXE), Trials, pay);
    EXPECT_EQ(count("KPKW"), 3 * Trials * 2) << "each answered call recorded once";
}

} // namespace
