/*
 * Checks the helpers that fill lists from a table, look up ids by name, count records and turn
 * values into text. The fixture gives each test an empty rzakup whose counter starts at 1, so the
 * expected ids follow from the order of the AddKind calls. FakeList takes the place of the list
 * box and shows its rows and selection.
 */
#include "common/dbhelpers.h"
#include "common_support.h"
#include "platform/vb/locale.h"

namespace {

using commontest::FakeList;

class DbHelpers : public commontest::WithDatabase {
protected:
    void SetUp() override
    {
        // The base opens CompanyDb, which Exec needs, so it has to run first.
        WithDatabase::SetUp();
        Exec(QStringLiteral("CREATE TABLE rzakup (ID COUNTER PRIMARY KEY, nazwa TEXT(50))"));
    }
    void TearDown() override
    {
        // The regional settings outlive a test, and one test here changes the short date format;
        // without the reset later tests would see its format.
        vb::locale::resetRegional();
        WithDatabase::TearDown();
    }
    // The name is bound as a parameter, so quotes in it are stored as they stand.
    void AddKind(const QString &name) { Exec(QStringLiteral("INSERT INTO rzakup (nazwa) VALUES (?)"), {name}); }
};

TEST_F(DbHelpers, FillListFromTable)
{
    FakeList box;
    // The old row and selection show that the list is cleared even when the table gives nothing to
    // put in.
    box.items << QStringLiteral("stare");
    box.index = 0;
    common::FillListFromTable(QStringLiteral("rzakup"), box);
    EXPECT_TRUE(box.items.isEmpty());
    EXPECT_EQ(-1, box.index);

    AddKind(QStringLiteral("Towary"));
    AddKind(QStringLiteral("łączność"));
    AddKind(QStringLiteral("Energia"));
    common::FillListFromTable(QStringLiteral("rzakup"), box);
    // By character codes "łączność" would come after "Towary"; the Polish order puts it between E
    // and T.
    EXPECT_EQ((QStringList{"Energia", "łączność", "Towary"}), box.items);   // Polish order, case-blind
    EXPECT_EQ(0, box.index);

    // With both flags set the order is reversed and no row is selected.
    common::FillListFromTable(QStringLiteral("rzakup"), box, true, true);
    EXPECT_EQ((QStringList{"Towary", "łączność", "Energia"}), box.items);
    EXPECT_EQ(-1, box.index);
}

TEST_F(DbHelpers, GetIdByNazwaBindsTheName)
{
    AddKind(QStringLiteral("Usługi"));
    AddKind(QStringLiteral("Koszty 'inne'"));
    AddKind(QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(2, common::GetIdByNazwa(QStringLiteral("Koszty 'inne'"), QStringLiteral("rzakup")));
    EXPECT_EQ(3, common::GetIdByNazwa(QStringLiteral("x' OR '1'='1"), QStringLiteral("rzakup")));
    // A blank name answers 0 before the table is touched: this table does not exist, yet no error
    // is raised.
    EXPECT_EQ(0, common::GetIdByNazwa(QStringLiteral("   "), QStringLiteral("tabela_ktorej_nie_ma")));
    EXPECT_EQ(0, common::GetIdByNazwa(QString(), QStringLiteral("rzakup")));
    // A name that is not found raises instead of answering 0, so a caller has to handle the error.
    try {
        common::GetIdByNazwa(QStringLiteral("Nie ma"), QStringLiteral("rzakup"));
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(dao::err::NoCurrentRecord, e.Number());
    }
    // The three rows are still there after the look-ups with quotes in the name.
    dao::Recordset all = common::CompanyDb.OpenRecordset(QStringLiteral("rzakup"), dao::dbOpenDynaset);
    EXPECT_EQ(3, common::GetRecordCount(all));
    all.Close();
}

TEST_F(DbHelpers, RecordCountAndEmptiness)
{
    dao::Recordset empty = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM rzakup"), dao::dbOpenDynaset);
    EXPECT_TRUE(common::IsRecordsetEmpty(empty));
    EXPECT_EQ(0, common::GetRecordCount(empty));
    empty.Close();

    for (const char *n : {"a", "b", "c", "d", "e"})
        AddKind(QString::fromLatin1(n));
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM rzakup ORDER BY nazwa"),
                                                        dao::dbOpenSnapshot);
    EXPECT_FALSE(common::IsRecordsetEmpty(rs));
    // Two moves put the recordset on "c". The count must still cover all five records, and it ends
    // on the first one, not where it stood.
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(5, common::GetRecordCount(rs));
    EXPECT_EQ(QStringLiteral("a"), rs["nazwa"].Value().toString());   // back on the first record
    rs.Close();
}

TEST_F(DbHelpers, Conversions)
{
    EXPECT_EQ(1, common::BoolToInt(true));
    EXPECT_EQ(0, common::BoolToInt(false));
    EXPECT_TRUE(common::IntToBool(1));
    // Only 1 counts as true. Even -1, the value of True in Visual Basic, reads as false.
    for (std::int16_t v : {0, -1, 2})
        EXPECT_FALSE(common::IntToBool(v)) << v;

    const std::pair<const char *, const char *> amounts[] = {
        {"0", "0"}, {"1234.5", "1234.5"}, {"-0.75", "-0.75"}, {"12", "12"}, {"1234567.8901", "1234567.8901"}};
    for (const auto &[in, out] : amounts) {
        // The SQL text keeps a decimal point, while NullToEmpty below writes 12.5 with the
        // regional comma.
        vb::Currency c;
        ASSERT_TRUE(vb::Currency::parse(QString::fromLatin1(in), c));
        EXPECT_EQ(QString::fromLatin1(out), common::CurrencyToSqlText(c)) << in;
    }

    EXPECT_EQ(QString(), common::NullToEmpty(vb::Variant(vb::Null)));
    EXPECT_EQ(QString(), common::NullToEmpty(vb::Variant(QString())));
    EXPECT_EQ(QStringLiteral("12,5"), common::NullToEmpty(vb::Variant(12.5)));
    EXPECT_EQ(QStringLiteral("05-03-2023"), common::NullToEmpty(vb::Variant(vb::Date::fromYMD(2023, 3, 5))));
}

TEST_F(DbHelpers, DateToSqlTextFollowsTheRegionalOrder)
{
    EXPECT_EQ(QStringLiteral("05/03/2023"), common::DateToSqlText(vb::Date::fromYMD(2023, 3, 5)));
    EXPECT_EQ(QStringLiteral("31/12/2023"), common::DateToSqlText(vb::Date::fromYMD(2023, 12, 31)));
    // Only the order of the parts follows the format. The separator stays a slash, although the
    // formats here use '-' and '.'.
    vb::locale::regional().shortDateFormat = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(QStringLiteral("2023/12/31"), common::DateToSqlText(vb::Date::fromYMD(2023, 12, 31)));
    vb::locale::regional().shortDateFormat = QStringLiteral("dd.MM.yyyy");
    EXPECT_EQ(QStringLiteral("31/12/2023"), common::DateToSqlText(vb::Date::fromYMD(2023, 12, 31)));
}

} // namespace
