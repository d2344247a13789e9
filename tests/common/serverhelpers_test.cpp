// The automation servers' shared checks: the date item of a call and a text against its column.
#include "common/serverhelpers.h"
#include "platform/vb/error.h"
#include "windows_support.h"
#include <QTemporaryDir>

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

} // namespace

} // namespace commontest
