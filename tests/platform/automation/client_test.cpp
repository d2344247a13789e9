// The automation wire format (values, calls, replies, frames) and the client against a test
// double of a server: calls and their ordered parameters, the server's errors, starting the
// server program, a program that is not there, a server that does not answer.
#include "platform/automation/client.h"
#include "platform/automation/test_server.h"
#include "platform/automation/wire.h"
#include "platform/shell/shell.h"
#include "platform/vb/app.h"
#include <QCborArray>
#include <QCborMap>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using automation::Call;
using automation::Client;
using automation::Reply;
using automationtest::TestServer;

QString text(const vb::Variant &v) { return v.isNull() ? QStringLiteral("<Null>") : vb::Variant(v).toString(); }

TEST(Wire, EveryValueKeepsItsTypeAndValue)
{
    const vb::Variant values[] = {
        vb::Variant(),
        vb::Variant(vb::Null),
        vb::Variant(static_cast<std::int16_t>(-32768)),
        vb::Variant(2147483647),
        vb::Variant(static_cast<std::uint8_t>(255)),
        vb::Variant(1.5f),
        vb::Variant(-0.1),
        vb::Variant(vb::Currency::fromRaw(-12345678901234)),
        vb::Variant(vb::Date::fromYMDHMS(2023, 5, 31, 13, 45, 0)),
        vb::Variant(QStringLiteral("Urząd Skarbowy Łódź-Bałuty")),
        vb::Variant(QString()),
        vb::Variant(true),
        vb::Variant(false),
    };
    for (const vb::Variant &v : values) {
        const std::optional<vb::Variant> back = automation::DecodeValue(automation::EncodeValue(v));
        ASSERT_TRUE(back.has_value()) << text(v).toStdString();
        EXPECT_TRUE(*back == v) << text(v).toStdString();
    }
    // The documented payloads: Currency in ten-thousandths, Date as the serial day.
    EXPECT_EQ(automation::EncodeValue(vb::Variant(vb::Currency::fromRaw(12345000))).toArray(), (QCborArray{6, 12345000}));
    EXPECT_EQ(automation::EncodeValue(vb::Variant(vb::Date::fromYMD(1899, 12, 31))).toArray(), (QCborArray{7, 1.0}));
}

TEST(Wire, MalformedValuesAreRefused)
{
    const QCborValue bad[] = {
        QCborValue(5),                          // not an array
        QCborArray{},                           // no type
        QCborArray{2, 70000},                   // Integer out of range
        QCborArray{17, -1},                     // Byte out of range
        QCborArray{6, 1.5},                     // Currency not in whole ten-thousandths
        QCborArray{8},                          // String without its text
        QCborArray{8, 12},                      // String holding a number
        QCborArray{11, 1},                      // Boolean holding a number
        QCborArray{1, 0},                       // Null with a payload
        QCborArray{9, 0},                       // an object: no such value crosses
        QCborArray{7, 1e12},                    // a day outside VB's dates
    };
    for (const QCborValue &v : bad)
        EXPECT_FALSE(automation::DecodeValue(v).has_value()) << v.toDiagnosticNotation().toStdString();
}

TEST(Wire, FramesArriveWholeWhateverTheChunksAndOversizeBreaksTheReader)
{
    const QByteArray one = automation::EncodeCall(Call{QStringLiteral("clsSerwer"), QStringLiteral("A"), {1, QStringLiteral("x")}});
    const QByteArray two = automation::EncodeReply(Reply{vb::Variant(true)});
    automation::FrameReader r;
    QByteArray all = one + two;
    std::vector<QByteArray> bodies;
    for (char c : all) {
        r.Append(QByteArray(1, c));
        while (std::optional<QByteArray> b = r.Next())
            bodies.push_back(*b);
    }
    ASSERT_EQ(bodies.size(), 2u);
    const std::optional<Call> call = automation::DecodeCall(bodies[0]);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->method, QStringLiteral("A"));
    ASSERT_EQ(call->params.size(), 2u);
    EXPECT_TRUE(call->params[0] == vb::Variant(1));
    EXPECT_FALSE(automation::DecodeCall(bodies[1]).has_value()) << "a reply is no call";
    const std::optional<Reply> reply = automation::DecodeReply(bodies[1]);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->result == vb::Variant(true));

    automation::FrameReader big;
    big.Append(QByteArray::fromHex("7fffffff00"));
    EXPECT_FALSE(big.Next().has_value());
    EXPECT_TRUE(big.Broken());
}

TEST(Wire, ProgressIsHeardOnlyByCallsThatAskForIt)
{
    Call asking{QStringLiteral("clsSerwer"), QStringLiteral("A"), {}};
    asking.progress = true;
    const std::optional<Call> back = automation::DecodeCall(automation::EncodeCall(asking).mid(4));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->progress);
    // A call as older clients send it: no key, no progress frames for it.
    const QByteArray older = QCborMap{{QStringLiteral("v"), 1}, {QStringLiteral("class"), QStringLiteral("clsSerwer")},
                                      {QStringLiteral("method"), QStringLiteral("A")}, {QStringLiteral("params"), QCborArray{}}}
                                 .toCborValue()
                                 .toCbor();
    const std::optional<Call> old = automation::DecodeCall(older);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->progress);

    for (bool waits : {true, false}) {
        const QByteArray f = automation::EncodeProgress(waits);
        EXPECT_EQ(automation::DecodeProgress(f.mid(4)), std::optional<bool>(waits));
        EXPECT_FALSE(automation::DecodeReply(f.mid(4)).has_value()) << "a progress frame is no reply";
    }
    EXPECT_FALSE(automation::DecodeProgress(automation::EncodeReply(Reply{vb::Variant(true)}).mid(4)).has_value());
}

TEST(Wire, ErrorRepliesCarryTheNumberAndText)
{
    Reply e;
    e.errorNumber = 3024;
    e.errorDescription = QStringLiteral("Nie można odnaleźć pliku");
    const QByteArray f = automation::EncodeReply(e);
    const std::optional<Reply> back = automation::DecodeReply(f.mid(4));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->errorNumber, 3024);
    EXPECT_EQ(back->errorDescription, e.errorDescription);
}

class ClientTest : public ::testing::Test {
protected:
    void TearDown() override { shell::SetStartHook({}); }
};

TEST_F(ClientTest, CallsCarryTheirOrderedParametersAndReturnTheResult)
{
    TestServer server(QStringLiteral("vostira"), [](const Call &c) {
        return Reply{vb::Variant(static_cast<std::int32_t>(c.params.size()))};
    });
    ASSERT_TRUE(server.Begin());
    Client client(QStringLiteral("vostira"), QStringLiteral("clsSerwer"));
    client.Create();
    EXPECT_TRUE(client.IsCreated());
    const std::vector<vb::Variant> params = {QStringLiteral("a.db"), true, vb::Variant(vb::Null),
                                             vb::Variant(vb::Currency::fromRaw(1234500)), vb::Variant(static_cast<std::int16_t>(0))};
    EXPECT_TRUE(client.Call(QStringLiteral("WystawPrzelew"), params) == vb::Variant(5));
    EXPECT_TRUE(client.Call(QStringLiteral("ZamknijBaze"), {}) == vb::Variant(0)) << "a second call on the same object";
    client.Release();
    EXPECT_FALSE(client.IsCreated());

    const std::vector<Call> calls = server.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, QStringLiteral("clsSerwer"));
    EXPECT_EQ(calls[0].method, QStringLiteral("WystawPrzelew"));
    ASSERT_EQ(calls[0].params.size(), params.size());
    for (size_t i = 0; i < params.size(); ++i)
        EXPECT_TRUE(calls[0].params[i] == params[i]) << i;
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(ClientTest, TheServersErrorIsRaisedWithItsNumberAndText)
{
    TestServer server(QStringLiteral("vostira"), [](const Call &) {
        Reply r;
        r.errorNumber = 3024;
        r.errorDescription = QStringLiteral("Nie można odnaleźć pliku bazy");
        return r;
    });
    ASSERT_TRUE(server.Begin());
    Client client(QStringLiteral("vostira"), QStringLiteral("clsSerwer"));
    client.Create();
    try {
        client.Call(QStringLiteral("OtworzBaze"), {QStringLiteral("x.db")});
        FAIL() << "no error raised";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 3024);
        EXPECT_EQ(e.Description(), QStringLiteral("Nie można odnaleźć pliku bazy"));
    }
}

TEST_F(ClientTest, WithoutAServerTheProgramIsStartedWithEmbeddingAndThenAnswers)
{
    QTemporaryDir folder;
    const QString exe = folder.path() + QStringLiteral("/vostira");
    QFile f(exe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TestServer server(QStringLiteral("vostira"), [](const Call &) { return Reply{vb::Variant(true)}; });
    QString started;
    QStringList args;
    shell::SetStartHook([&](const QString &program, const QStringList &a, const QString &) {
        started = program;
        args = a;
        return server.Begin();
    });
    Client::Options o{QStringLiteral("vostira"), QStringLiteral("clsSerwer"), {exe}};
    Client client(o);
    client.Create();
    EXPECT_EQ(started, exe);
    EXPECT_EQ(args, QStringList{QStringLiteral("-Embedding")});
    EXPECT_TRUE(client.Call(QStringLiteral("WystawPrzelew"), {}) == vb::Variant(true));
}

TEST_F(ClientTest, AProgramThatIsNotThereCannotCreateTheObject)
{
    bool started = false;
    shell::SetStartHook([&](const QString &, const QStringList &, const QString &) { return started = true; });
    Client::Options o{QStringLiteral("vostira"), QStringLiteral("clsSerwer"),
                      {vb::App::DataHome() + QStringLiteral("/brak/vostira")}};
    Client client(o);
    try {
        client.Create();
        FAIL() << "created without a server";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), automation::ErrCantCreateObject);
    }
    EXPECT_FALSE(started);
    EXPECT_FALSE(client.IsCreated());
}

TEST_F(ClientTest, AServerThatDoesNotAnswerInTimeMakesTheCallFail)
{
    TestServer server(QStringLiteral("vostira"), [](const Call &) {
        QThread::msleep(600);
        return Reply{vb::Variant(true)};
    });
    ASSERT_TRUE(server.Begin());
    Client::Options o{QStringLiteral("vostira"), QStringLiteral("clsSerwer")};
    o.answerTimeoutMs = 150;
    Client client(o);
    client.Create();
    try {
        client.Call(QStringLiteral("WystawPrzelew"), {});
        FAIL() << "no error raised";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), automation::ErrServerUnavailable);
    }
}

TEST(SocketName, IsPrivateToTheUserAndTheDataFolder)
{
    const QString name = automation::SocketName(QStringLiteral("Vostira"));
    EXPECT_TRUE(name.contains(QStringLiteral("lidrano-vostira-")));
    EXPECT_NE(name, automation::SocketName(QStringLiteral("domelta")));
#ifdef Q_OS_UNIX
    EXPECT_TRUE(QDir::isAbsolutePath(name)) << "a socket file in the user's runtime folder";
#endif
}

} // namespace
