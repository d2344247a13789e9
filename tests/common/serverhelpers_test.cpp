// The automation servers' shared checks: the date item of a call and a text against its column;
// the serving loop of a program started for its clients.
#include "common/serverhelpers.h"
#include "platform/automation/client.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "windows_support.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <thread>

namespace commontest {

namespace {

TEST(ServerHelpers, ADateItemIsADateOrADayMonthYearText)
{
    struct Case {
        const char *what;
        vb::Variant item;
        std::optional<vb::Date> date;
    } const cases[] = {
        {"date with a time", vb::Variant(vb::Date::fromYMDHMS(2025, 3, 15, 13, 30, 0)), vb::Date::fromYMD(2025, 3, 15)},
        {"text", QStringLiteral("15-03-2025"), vb::Date::fromYMD(2025, 3, 15)},
        {"text with blanks", QStringLiteral(" 01-12-2024 "), vb::Date::fromYMD(2024, 12, 1)},
        {"no such day", QStringLiteral("30-02-2025"), std::nullopt},
        {"other order", QStringLiteral("2025-03-15"), std::nullopt},
        {"number", vb::Variant(45000), std::nullopt},
        {"boolean", vb::Variant(true), std::nullopt},
        {"null", vb::Variant(vb::Null), std::nullopt},
        {"out of range", vb::Variant(vb::Date::fromSerial(9.9e6)), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<vb::Date> got = common::DateItem(c.item);
        ASSERT_EQ(got.has_value(), c.date.has_value());
        if (got) {
            EXPECT_TRUE(*got == *c.date);
        }
    }
}

TEST(ServerHelpers, ATextLongerThanItsColumnIsRefusedNamingIt)
{
    QTemporaryDir dir;
    dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(dir.filePath(QStringLiteral("k.db")));
    db.Execute(QStringLiteral("CREATE TABLE T (ID LONG, NAZWA TEXT(5))"));
    EXPECT_TRUE(common::TableHasColumns(db, QStringLiteral("T"), {"ID", "NAZWA"}));
    EXPECT_FALSE(common::TableHasColumns(db, QStringLiteral("T"), {"ID", "ULICA"}));
    EXPECT_FALSE(common::TableHasColumns(db, QStringLiteral("BRAK"), {"ID"}));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("T"), dao::dbOpenTable);
    EXPECT_NO_THROW(common::CheckColumnFits(rs, "NAZWA", QStringLiteral("Łódź!")));
    try {
        common::CheckColumnFits(rs, "NAZWA", QStringLiteral("Łódź!!"));
        ADD_FAILURE() << "six characters in a column of five";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 3163);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("NAZWA")));
    }
    rs.Close();
    db.Close();
}

// A call that opens a modal window of the program for a while, as domelta's KP notice does.
class AsksItsUser : public automation::Object {
public:
    vb::Variant Invoke(const QString &, const std::vector<vb::Variant> &) override
    {
        QDialog notice;
        QTimer::singleShot(1500, &notice, &QDialog::accept);
        notice.exec();
        return vb::Variant(1);
    }
};

TEST(ServerHelpers, TheServedProgramSaysACallWaitsOnItsWindowAndEndsWithItsLastClient)
{
    automation::Server::Options o{QStringLiteral("testpomoc"), QStringLiteral("clsSerwer"),
                                  [] { return std::make_unique<AsksItsUser>(); }};
    o.log = [](const QString &) {};
    std::vector<automation::Silence> heard;
    vb::Variant result;
    QString failure;
    std::thread client([&] {
        automation::Client::Options co{QStringLiteral("testpomoc"), QStringLiteral("clsSerwer"),
                                       {vb::App::DataHome() + QStringLiteral("/brak/testpomoc")}};
        co.answerTimeoutMs = 700;
        co.keepWaiting = [&heard](const automation::Silence &s) {
            heard.push_back(s);
            return true;
        };
        automation::Client c(co);
        for (QDeadlineTimer t(10000); !c.IsCreated() && !t.hasExpired(); QThread::msleep(20)) {
            try {
                c.Create();
            } catch (const vb::VbError &) {
            }
        }
        try {
            result = c.Call(QStringLiteral("Zapytaj"), {});
        } catch (const vb::VbError &e) {
            failure = e.Description();
        }
    });
    bool overdue = false;
    QTimer::singleShot(20000, qApp, [&overdue] {
        overdue = true;
        QApplication::quit();
    });
    const int code = common::ServeAutomationClients(std::move(o));
    client.join();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(overdue) << "the program ends when its last client lets go";
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(result == vb::Variant(1));
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.front().waitsOnUser);
    EXPECT_EQ(heard.front().message, QStringLiteral("Program Testpomoc czeka na odpowiedź użytkownika w swoim oknie."));
}

} // namespace

} // namespace commontest
