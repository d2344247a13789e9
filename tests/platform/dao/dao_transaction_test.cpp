// Transactions that cannot drift from SQLite's own, and the guard that rolls a failed save back.
#include "daotest.h"
#include "platform/dao/daoimpl.h"

using namespace daotest;

namespace {

class Transactions : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        makeLedger();
        dao::TableDef td = db.CreateTableDef(QStringLiteral("NOTATKI"));
        td.Fields().Append(td.CreateField(QStringLiteral("T"), dao::dbMemo));
        db.TableDefs().Append(td);
    }
    long count() { return scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")).toLong(); }
    // The file may not grow any more: the next page it needs ends the write with "disk full".
    void fillDisk()
    {
        sqlite3 *raw = db.data()->db;
        sqlite3_stmt *s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA page_count", -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        const QByteArray limit = "PRAGMA max_page_count = " + QByteArray::number(sqlite3_column_int(s, 0));
        sqlite3_finalize(s);
        ASSERT_EQ(sqlite3_exec(raw, limit.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void writeBigNote() { db.Execute(QStringLiteral("INSERT INTO NOTATKI (T) VALUES (?)"), dao::dbFailOnError, {QString(200000, u'x')}); }
};

TEST_F(Transactions, WhenSqliteEndsOneNothingIsWrittenAsIfInsideIt)
{
    db.BeginTrans();
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    fillDisk();
    try {
        writeBigNote();
        FAIL() << "the write should have failed";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), dao::err::DiskFull);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("rolled it back")));
    }
    // The program still holds its transaction; SQLite rolled it back: writes are refused, not
    // committed one by one, until the program rolls back.
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(errorOf([&] { addRow(2, date(2023, 1, 1), money("1"), QStringLiteral("b")); }), dao::err::NoTransaction);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset);
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), dao::err::NoTransaction);
    EXPECT_EQ(errorOf([&] { db.CommitTrans(); }), dao::err::NoTransaction);
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 0);
    addRow(3, date(2023, 1, 1), money("1"), QStringLiteral("c"));
    EXPECT_EQ(count(), 1);
}

TEST_F(Transactions, TheGuardRollsBackOnlyItsOwnWhenLeftWithoutCommit)
{
    // A save of two rows whose second fails: neither is kept.
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    const auto save = [&](bool fail) {
        dao::Transaction tx(db);
        addRow(2, date(2023, 1, 2), money("2"), QStringLiteral("b"));
        db.Execute(QStringLiteral("UPDATE KSIEGA SET OPIS = ? WHERE LP = 1"), dao::dbFailOnError,
                   {fail ? QStringLiteral("za długi tekst") : QStringLiteral("ok")});
        tx.Commit();
    };
    EXPECT_EQ(errorOf([&] { save(true); }), dao::err::FieldTooSmall);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(column(QStringLiteral("SELECT LP & OPIS FROM KSIEGA ORDER BY LP")), QStringList{QStringLiteral("1a")});
    save(false);
    EXPECT_EQ(column(QStringLiteral("SELECT LP & OPIS FROM KSIEGA ORDER BY LP")),
              (QStringList{QStringLiteral("1ok"), QStringLiteral("2b")}));

    // Inside an outer transaction: the guard's failure leaves the outer one and its rows.
    db.BeginTrans();
    addRow(3, date(2023, 1, 3), money("3"), QStringLiteral("c"));
    EXPECT_EQ(errorOf([&] { save(true); }), dao::err::FieldTooSmall);
    EXPECT_TRUE(db.InTransaction());
    db.CommitTrans();
    EXPECT_EQ(count(), 3);

    // A guard whose transaction the program ended itself leaves the others alone.
    db.BeginTrans();
    {
        dao::Transaction tx(db);
        addRow(4, date(2023, 1, 4), money("4"), QStringLiteral("d"));
        db.CommitTrans();
        EXPECT_EQ(errorOf([&] { tx.Commit(); }), dao::err::InvalidOperation);
    }
    EXPECT_TRUE(db.InTransaction());
    db.CommitTrans();
    EXPECT_EQ(count(), 4);

    // Commit refuses while a transaction begun inside the guard's is open; leaving rolls both back.
    {
        dao::Transaction tx(db);
        addRow(5, date(2023, 1, 5), money("5"), QStringLiteral("e"));
        db.BeginTrans();
        EXPECT_EQ(errorOf([&] { tx.Commit(); }), dao::err::InvalidOperation);
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 4);
}

TEST_F(Transactions, TheGuardEndsATransactionSqliteEnded)
{
    fillDisk();
    {
        dao::Transaction tx(db);
        EXPECT_EQ(errorOf([&] { writeBigNote(); }), dao::err::DiskFull);
    }
    EXPECT_FALSE(db.InTransaction());
    sqlite3_exec(db.data()->db, "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr);
    writeBigNote();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM NOTATKI")), vb::Variant(1));
}

TEST_F(Transactions, StatementsCannotBeginOrEndOne)
{
    for (const char *sql : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT x", "RELEASE x", "END TRANSACTION"}) {
        SCOPED_TRACE(sql);
        EXPECT_NE(errorOf([&] { db.Execute(QString::fromLatin1(sql)); }), 0);
        EXPECT_FALSE(db.InTransaction());
    }
    db.BeginTrans();
    EXPECT_NE(errorOf([&] { db.Execute(QStringLiteral("COMMIT")); }), 0);
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    db.Rollback();
    EXPECT_EQ(count(), 0);
}

} // namespace
