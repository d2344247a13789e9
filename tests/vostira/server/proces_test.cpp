// The built vostira program started by a client with "-Embedding": it serves the call, stores
// the transfer, and ends once the object is released; clients one right after another are all
// answered; two starts at once, or two first calls at once, leave one server that answers both
// clients; a hand-off stored but not printed is not stored again by the next server process.
#include "../shell/shell_support.h"
#include "platform/automation/client.h"
#include "platform/automation/test_server.h"
#include "platform/vb/app.h"
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

class Proces : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        open();
        db().Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA, BANK_NAZWA1, BANK_KONTO1, STAN_KONTA1) VALUES ('F', 'B', 'K', 500)"),
                     dao::dbFailOnError);
        vostira::CloseCompany();
    }
    static automation::Client::Options options()
    {
        automation::Client::Options o{QStringLiteral("vostira"), QStringLiteral("clsSerwer"), {QStringLiteral(VOSTIRA_EXE)}};
        o.answerTimeoutMs = 60000;
        o.startTimeoutMs = 60000;
        return o;
    }
    // A tax transfer of 100 zł, stored, printed when asked.
    std::vector<vb::Variant> params(bool drukuj = false) const
    {
        return {path_, true, drukuj, QStringLiteral("Urząd Skarbowy"), QString(), QString(), QString(), QString(),
                vb::Variant(static_cast<std::int16_t>(0)), QStringLiteral("VAT-7 za 02/2024"),
                vb::Variant(vb::Currency::fromRaw(1000000)), QStringLiteral("15-03-2024"), QString(), QString()};
    }
    vb::Variant scalar(const QString &sql)
    {
        open();
        const vb::Variant v = value(sql);
        vostira::CloseCompany();
        return v;
    }
    static bool ended() { return automationtest::ServerEnded(QStringLiteral("vostira")); }
};

TEST_F(Proces, AStartedServerStoresTheTransferAndEndsWhenReleased)
{
    {
        automation::Client c(options());
        c.Create();
        const std::vector<vb::Variant> p = params();
        EXPECT_TRUE(c.Call(QStringLiteral("WystawPrzelew"), p) == vb::Variant(true));
        std::vector<vb::Variant> bad = p;
        bad[10] = vb::Variant(vb::Currency());
        EXPECT_TRUE(c.Call(QStringLiteral("WystawPrzelew"), bad) == vb::Variant(false)) << "a zero amount is refused";
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong(), 1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT STAN_KONTA1 FROM FIRMA")).toCurrency() == vb::Currency::fromRaw(4000000));
    EXPECT_TRUE(ended());
}

TEST_F(Proces, ClientsOneRightAfterAnotherAreAllAnswered)
{
    // Each client lets go and the next comes at once, while the server may be on its way out.
    constexpr int Cycles = 5;
    int answered = 0;
    QStringList failed;
    for (int i = 0; i < Cycles; ++i) {
        try {
            automation::Client c(options());
            c.Create();
            answered += c.Call(QStringLiteral("WystawPrzelew"), params()) == vb::Variant(true) ? 1 : 0;
        } catch (const vb::VbError &e) {
            failed << QStringLiteral("%1: %2 %3").arg(i).arg(e.Number()).arg(e.Description());
        }
    }
    EXPECT_EQ(answered, Cycles) << failed.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(ended());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong(), Cycles);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT STAN_KONTA1 FROM FIRMA")).toCurrency() == vb::Currency::fromRaw((500 - Cycles * 100) * 10000));
}

TEST_F(Proces, TwoStartsOrTwoFirstCallsAtOnceLeaveOneServerAnsweringBothClients)
{
    constexpr int Trials = 10;
    const auto issue = [this](automation::Client &c) { return c.Call(QStringLiteral("WystawPrzelew"), params()) == vb::Variant(true); };
    automationtest::ExpectEveryDoubleStartServedByOneServer(QStringLiteral("vostira"), QStringLiteral(VOSTIRA_EXE), Trials, issue);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong(), 3 * Trials * 2) << "each answered call stored once";
}

TEST_F(Proces, AHandOffStoredButNotPrintedIsNotStoredAgainByTheNextServer)
{
    // The print fails (the PDF printer's folder cannot be made): stored, not printed, False;
    // the same hand-off from a new server process finds it stored and does not store it again.
    const QString pdfFolder = vb::App::DataHome() + QStringLiteral("/wydruki");
    QDir(pdfFolder).removeRecursively();
    {
        QFile block(pdfFolder);
        ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    }
    std::vector<vb::Variant> p = params(true);
    p.push_back(QStringLiteral("7d6f3c1e-8a2b-4c5d-9e0f-112233445566"));
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        if (session == 2) {
            ASSERT_TRUE(QFile::remove(pdfFolder));   // the printer works again
        }
        {
            automation::Client c(options());
            c.Create();
            EXPECT_TRUE(c.Call(QStringLiteral("WystawPrzelew"), p) == vb::Variant(session == 2));
        }
        ASSERT_TRUE(ended());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong(), 1);
        EXPECT_TRUE(scalar(QStringLiteral("SELECT STAN_KONTA1 FROM FIRMA")).toCurrency() == vb::Currency::fromRaw(4000000));
    }
    EXPECT_FALSE(QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

} // namespace
