// vostira's automation object: the values of a call, the store in one transaction, the payer
// from FIRMA, refused values, a print failure and its retry, a hand-off given to two servers at
// once, and calls over the socket.
#include "../shell/shell_support.h"
#include "platform/automation/client.h"
#include "platform/automation/server.h"
#include "vostira/server/clsserwer.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <cstdio>
#include <thread>

namespace {

using vostiratest::Vostira;

vb::Currency zl(std::int64_t grosze) { return vb::Currency::fromRaw(grosze * 100); }

class Serwer : public Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        open();
        db().Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA, ULICA, NR_DOMU, NR_LOKALU, KOD, MIASTO, firma_NIP, BANK_NAZWA1, "
                                    "BANK_KONTO1, STAN_KONTA1) VALUES ('Firma Sp. z o.o.', 'Polna', '1', '2', '00-001', "
                                    "'Warszawa', '111-111-11-11', 'Bank A', '11 2222 3333', 1000)"),
                     dao::dbFailOnError);
        vostira::CloseCompany();
    }
    std::vector<vb::Variant> params(bool zapisz = true, bool drukuj = false) const
    {
        return {path_,
                zapisz,
                drukuj,
                QStringLiteral("Urząd Skarbowy Łódź"),
                QStringLiteral("ul. Długa 5"),
                QStringLiteral("90-001"),
                QStringLiteral("Łódź"),
                QString(),
                vb::Variant(static_cast<std::int16_t>(0)),
                QStringLiteral("VAT-7 za 02/2024"),
                vb::Variant(zl(12345)),
                QStringLiteral("15-03-2024"),
                QStringLiteral("NBP O/Łódź"),
                QStringLiteral("69 1010 1010 0000 1111 2222 3333")};
    }
    vb::Variant scalar(const QString &sql)
    {
        dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        const vb::Variant v = d.OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value();
        d.Close();
        return v;
    }
    int count(const char *table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toLong(); }
    vb::Currency balance() { return scalar(QStringLiteral("SELECT STAN_KONTA1 FROM FIRMA")).toCurrency(); }

    vostira::clsSerwer make(vostira::clsSerwer::Drukarz drukarz = {})
    {
        return vostira::clsSerwer(std::move(drukarz), {}, [this](const QString &l) { log_ << l; });
    }
    QStringList log_;
};

TEST_F(Serwer, AStoredTransferAddsTheRecipientOnceAndLowersTheBalanceEachTime)
{
    vostira::clsSerwer s = make();
    EXPECT_TRUE(s.WystawPrzelew(params()));
    std::vector<vb::Variant> again = params();
    again[3] = QStringLiteral("URZĄD SKARBOWY ŁÓDŹ");   // letter case ignored in the lookup
    EXPECT_TRUE(s.WystawPrzelew(again));
    EXPECT_EQ(count("PRZELEWY"), 2);
    EXPECT_EQ(count("KONTRAHENCI"), 1);
    EXPECT_TRUE(balance() == zl(100000 - 2 * 12345));

    dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    dao::Recordset r = d.OpenRecordset(QStringLiteral("SELECT * FROM PRZELEWY ORDER BY ID"), dao::dbOpenSnapshot);
    EXPECT_EQ(r["RODZAJ"].Value().toLong(), 1);
    EXPECT_EQ(r["BANKNR"].Value().toLong(), 1);
    EXPECT_EQ(r["BANK_FIRMY"].Value().toString(), QStringLiteral("Bank A"));
    EXPECT_EQ(r["KONTO_FIRMY"].Value().toString(), QStringLiteral("11 2222 3333"));
    EXPECT_EQ(r["ZA_DOKUMENT_NAZWA"].Value().toString(), QStringLiteral("Zapłata za: VAT-7 za 02/2024"));
    EXPECT_TRUE(r["WARTOSC"].Value().toCurrency() == zl(12345));
    EXPECT_TRUE(r["DATA_DOKUMENTU"].Value().toDate() == vb::Date::fromYMD(2024, 3, 15));
    EXPECT_TRUE(r["DATA_SESJI"].Value().toDate() == vb::Today());
    EXPECT_EQ(r["KLIENT_KONTO"].Value().toString(), QStringLiteral("69 1010 1010 0000 1111 2222 3333"));
    r.Close();
    d.Close();
}

TEST_F(Serwer, RefusedValuesStoreNothing)
{
    struct Case {
        const char *what;
        size_t item;   // 1-based; 0: the list cut to `cut` items
        vb::Variant value;
        size_t cut = 0;
        const char *reason = "";   // part of what is written down
    };
    const Case cases[] = {
        {"amount zero", 11, vb::Variant(vb::Currency()), 0},
        {"amount negative", 11, vb::Variant(-5.0), 0},
        {"amount as text", 11, QStringLiteral("123,45"), 0},
        {"name as number", 4, vb::Variant(12), 0},
        {"path as number", 1, vb::Variant(1), 0},
        {"path empty", 1, QString(), 0},
        {"date not a date", 12, QStringLiteral("32-13-2024"), 0},
        {"date as boolean", 12, vb::Variant(true), 0},
        {"list cut before the amount", 0, {}, 10},
        {"list of 13 items: no recipient account", 0, {}, 13},
        {"not a vostira file", 1, QStringLiteral("/nonexistent/brak.db"), 0},
        {"title too long for its column", 10, QString(200, QLatin1Char('x')), 0},
        {"name too long for its column", 4, QString(60, QLatin1Char('n')), 0},
        // The tax office's account as any account number: a call has no one to ask about it.
        {"account with a wrong check digit", 14, QStringLiteral("12 1010 1010 0000 1111 2222 3333"), 0,
         "Pozycja 14: Numer rachunku 12 1010 1010 0000 1111 2222 3333 ma błędne cyfry kontrolne"},
        {"account of no NRB's length", 14, QStringLiteral("1010 1010"), 0, "Pozycja 14: 1010 1010 nie jest numerem rachunku"},
        // A word in the account's place is a number written wrong, not an account left empty.
        {"account that is a word", 14, QStringLiteral("abc"), 0,
         "Pozycja 14: abc nie jest numerem rachunku: numer rachunku w Polsce (NRB) ma 26 cyfr"},
        {"account that says there is none", 14, QStringLiteral(" brak "), 0, "Pozycja 14: brak nie jest numerem rachunku"},
        {"hand-off id longer than the file keeps", 15, QString(65, QLatin1Char('z')), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<vb::Variant> p = params();
        if (c.item > p.size())
            p.resize(c.item);
        if (c.item)
            p[c.item - 1] = c.value;
        else
            p.resize(c.cut);
        vostira::clsSerwer s = make();
        log_.clear();
        EXPECT_FALSE(s.WystawPrzelew(p));
        EXPECT_FALSE(log_.isEmpty()) << "the refusal is written down";
        EXPECT_TRUE(log_.join(u'\n').contains(QString::fromUtf8(c.reason))) << log_.join(u'\n').toStdString();
        EXPECT_EQ(count("PRZELEWY"), 0);
        EXPECT_EQ(count("KONTRAHENCI"), 0) << "nothing half stored";
        EXPECT_TRUE(balance() == zl(100000));
    }
}

TEST_F(Serwer, OnlyTheBooleanTrueStoresOrPrints)
{
    const vb::Variant notTrue[] = {vb::Variant(1), QStringLiteral("True"), vb::Variant(false), vb::Variant()};
    int printed = 0;
    for (const vb::Variant &v : notTrue) {
        std::vector<vb::Variant> p = params();
        p[1] = v;
        p[2] = v;
        vostira::clsSerwer s = make([&](const vostira::WystawianyPrzelew &) { ++printed; });
        EXPECT_TRUE(s.WystawPrzelew(p));
    }
    EXPECT_EQ(count("PRZELEWY"), 0);
    EXPECT_EQ(printed, 0);
}

TEST_F(Serwer, AStoredTransferIsTheTransfersOwnIssue)
{
    vostira::clsSerwer s = make();
    ASSERT_TRUE(s.WystawPrzelew(params()));
    dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    dao::Recordset r = d.OpenRecordset(QStringLiteral("SELECT * FROM PRZELEWY"), dao::dbOpenSnapshot);
    EXPECT_EQ(vostira::State().CurrentTransferId, r["ID"].Value().toLong());
    // the ZUS and tax columns keep the table's defaults
    for (const char *c : {"ZUS_NrRachunku", "ZUS_TypWplaty", "ZUS_CzyZus", "POD_TypOkresu", "POD_CzyPodatki"})
        EXPECT_EQ(r[c].Value().toLong(), 0) << c;
    r.Close();
    d.Close();
    EXPECT_TRUE(vostira::State().ContractorListStale) << "the contractor list refills after a recipient was added";
}

TEST_F(Serwer, ACompanyWithoutItsCompanyRowStoresNothing)
{
    dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    d.Execute(QStringLiteral("DELETE FROM FIRMA"), dao::dbFailOnError);
    d.Close();
    vostira::clsSerwer s = make();
    EXPECT_FALSE(s.WystawPrzelew(params())) << "the balance cannot be lowered";
    EXPECT_EQ(count("PRZELEWY"), 0);
    EXPECT_EQ(count("KONTRAHENCI"), 0);
}

TEST_F(Serwer, AnotherFileIsNotOpenedAsACompany)
{
    const QString other = common::DatabaseFolder + QStringLiteral("inna.db");
    dao::Database d = dao::DBEngine::Workspaces(0).CreateDatabase(other);
    d.Execute(QStringLiteral("CREATE TABLE FIRMA (NAZWA TEXT(50))"));
    d.Close();
    vostira::clsSerwer s = make();
    EXPECT_THROW(s.OtworzBaze(other), vb::VbError);
    std::vector<vb::Variant> p = params();
    p[0] = other;
    EXPECT_FALSE(s.WystawPrzelew(p));
    EXPECT_THROW(s.ZamknijBaze(), vb::VbError) << "nothing is open";
}

TEST_F(Serwer, APrintFailureIsReportedAndARetryOfTheSameRequestStoresOnce)
{
    bool printerWorks = false;
    std::vector<vostira::WystawianyPrzelew> printed;
    vostira::clsSerwer s = make([&](const vostira::WystawianyPrzelew &w) {
        if (!printerWorks)
            vb::raise(482, QStringLiteral("Błąd drukarki"));
        printed.push_back(w);
    });
    std::vector<vb::Variant> p = params(true, true);
    p.push_back(QStringLiteral("zlecenie-1"));
    EXPECT_FALSE(s.WystawPrzelew(p)) << "stored but not printed";
    EXPECT_EQ(count("PRZELEWY"), 1);
    printerWorks = true;
    EXPECT_TRUE(s.WystawPrzelew(p));
    EXPECT_EQ(count("PRZELEWY"), 1) << "the retry does not store twice";
    EXPECT_TRUE(balance() == zl(100000 - 12345));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].platnikNazwa, QStringLiteral("Firma Sp. z o.o."));
    EXPECT_EQ(printed[0].platnikUlica, QStringLiteral("Polna 1/2"));

    p.back() = QStringLiteral("zlecenie-2");
    EXPECT_TRUE(s.WystawPrzelew(p)) << "a new hand-off with the same values is a new transfer";
    EXPECT_EQ(count("PRZELEWY"), 2);
}

TEST_F(Serwer, EachCallStartsFromEmptyValues)
{
    std::vector<vostira::WystawianyPrzelew> printed;
    vostira::clsSerwer s = make([&](const vostira::WystawianyPrzelew &w) { printed.push_back(w); });
    EXPECT_TRUE(s.WystawPrzelew(params(false, true)));
    std::vector<vb::Variant> p = params(false, true);
    p[12] = vb::Variant(vb::Null);   // no bank and no account this time
    p[13] = vb::Variant();
    p[4] = vb::Variant(vb::Null);
    EXPECT_TRUE(s.WystawPrzelew(p));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].odbiorcaBank, QString());
    EXPECT_EQ(printed[1].odbiorcaKonto, QString());
    EXPECT_EQ(printed[1].odbiorcaUlica, QString());
}

TEST(ParametryPrzelewu, AmountsAreRoundedToGroszeHalvesAwayFromZeroAndDatesLoseTheirTime)
{
    struct Case {
        vb::Variant given;
        std::int64_t raw;
    } const cases[] = {
        {vb::Variant(vb::Currency::fromRaw(12345)), 12300},   // 1,2345 -> 1,23
        {vb::Variant(vb::Currency::fromRaw(12350)), 12400},   // 1,235 -> 1,24
        {vb::Variant(10.005), 100100},
        {vb::Variant(7), 70000},
    };
    for (const Case &c : cases) {
        std::vector<vb::Variant> p = {QStringLiteral("a.db"), true, false, QStringLiteral("X"), {}, {}, {}, {}, {}, {},
                                      c.given, vb::Variant(vb::Date::fromYMDHMS(2024, 3, 15, 13, 30, 0)), {}, {}};
        QString blad;
        const std::optional<vostira::ParametryPrzelewu> r = vostira::CzytajParametry(p, blad);
        ASSERT_TRUE(r.has_value()) << blad.toStdString();
        EXPECT_EQ(r->przelew.kwota.raw(), c.raw);
        EXPECT_TRUE(r->przelew.dataDokumentu == vb::Date::fromYMD(2024, 3, 15));
        EXPECT_EQ(r->przelew.tytul, QStringLiteral("Zapłata za: "));
    }
}

const char *const HandOffFile = "VOSTIRA_TEST_HANDOFF_FILE";
constexpr int HandOffs = 12;

// Hand-off n: a transfer of 123,45 zł named by its own id, stored and not printed.
std::vector<vb::Variant> handOff(const QString &path, int n)
{
    return {path, true, false, QStringLiteral("Urząd Skarbowy Łódź"), QString(), QString(), QString(), QString(),
            vb::Variant(std::int16_t(0)), QStringLiteral("VAT-7 za %1/2024").arg(n + 1), vb::Variant(zl(12345)),
            QStringLiteral("15-03-2024"), QString(), QString(), QStringLiteral("zlecenie-%1").arg(n)};
}

// Run only as the child of the test below: the same hand-offs, from a process of its own.
TEST(SerwerChild, IssuesTheHandOffs)
{
    if (qEnvironmentVariableIsEmpty(HandOffFile))
        GTEST_SKIP() << "run by Serwer.TwoServersHandedTheSameHandOffsStoreEachOnce";
    common::SetCurrentProgram(common::ProgramKind::Vostira);
    std::printf("ready\n");
    std::fflush(stdout);
    int answered = 0;
    for (int i = 0; i < HandOffs; ++i) {
        vostira::clsSerwer s({}, {}, [](const QString &line) { std::printf("log: %s\n", qUtf8Printable(line)); });
        answered += s.WystawPrzelew(handOff(qEnvironmentVariable(HandOffFile), i)) ? 1 : 0;
    }
    std::printf("answered %d\n", answered);
}

TEST_F(Serwer, TwoServersHandedTheSameHandOffsStoreEachOnce)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(HandOffFile), path_);
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SerwerChild.IssuesTheHandOffs")});
    QByteArray out;
    for (QDeadlineTimer t(60000); !out.contains("ready\n") && !t.hasExpired() && child.state() != QProcess::NotRunning;) {
        child.waitForReadyRead(50);
        out += child.readAll();
    }
    ASSERT_TRUE(out.contains("ready\n")) << out.toStdString();
    int answered = 0;
    for (int i = 0; i < HandOffs; ++i) {
        vostira::clsSerwer s = make();
        answered += s.WystawPrzelew(handOff(path_, i)) ? 1 : 0;
    }
    ASSERT_TRUE(child.waitForFinished(120000));
    out += child.readAll();
    EXPECT_EQ(answered, HandOffs) << log_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("answered %1").arg(HandOffs).toUtf8())) << out.toStdString();
    EXPECT_EQ(count("PRZELEWY"), HandOffs) << "each hand-off stored once";
    EXPECT_EQ(count("SERWER_ZLECENIA"), HandOffs);
    EXPECT_TRUE(balance() == zl(100000 - HandOffs * 12345));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SERWER_ZLECENIA z INNER JOIN PRZELEWY p ON p.ID = z.PRZELEW_ID "
                                    "WHERE p.ZA_DOKUMENT_NAZWA = 'Zapłata za: VAT-7 za 3/2024' AND z.ID_ZLECENIA = 'zlecenie-2'"))
                  .toLong(),
              1)
        << "each noted id names its transfer";
}

// The object served over the socket, as lidrano reaches it.
class ServerThread : public QThread {
public:
    ~ServerThread() override
    {
        quit();
        wait();
    }
    bool Begin()
    {
        start();
        ready_.acquire();
        return ok_;
    }

protected:
    void run() override
    {
        automation::Server::Options o{QStringLiteral("vostira"), QStringLiteral("clsSerwer"), [] {
                                          return std::make_unique<vostira::clsSerwer>(vostira::clsSerwer::Drukarz{},
                                                                                      vostira::clsSerwer::Otwieracz{},
                                                                                      vostira::clsSerwer::Dziennik{});
                                      }};
        o.log = [](const QString &) {};
        automation::Server server(std::move(o));
        ok_ = server.Listen();
        ready_.release();
        if (ok_)
            exec();
    }

private:
    QSemaphore ready_;
    bool ok_ = false;
};

TEST_F(Serwer, TwoClientsAtOnceOverTheSocketEachStoreTheirTransfer)
{
    {
        ServerThread server;
        ASSERT_TRUE(server.Begin());
        std::vector<vb::Variant> p = params();
        bool results[2] = {false, false};
        auto work = [&](int i) {
            automation::Client c(QStringLiteral("vostira"), QStringLiteral("clsSerwer"));
            c.Create();
            results[i] = c.Call(QStringLiteral("WystawPrzelew"), p) == vb::Variant(true);
        };
        std::thread a(work, 0);
        std::thread b(work, 1);
        a.join();
        b.join();
        EXPECT_TRUE(results[0]);
        EXPECT_TRUE(results[1]);
        automation::Client bad(QStringLiteral("vostira"), QStringLiteral("clsSerwer"));
        bad.Create();
        std::vector<vb::Variant> wrong = p;
        wrong[10] = QStringLiteral("sto złotych");
        EXPECT_TRUE(bad.Call(QStringLiteral("WystawPrzelew"), wrong) == vb::Variant(false));
    }
    EXPECT_EQ(count("PRZELEWY"), 2);
    EXPECT_EQ(count("KONTRAHENCI"), 1);
    EXPECT_TRUE(balance() == zl(100000 - 2 * 12345));
}

} // namespace
