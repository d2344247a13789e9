// Two programs on one company file: autonumbers shown at AddNew are reserved, a row changed by
// the other program since it was read is never overwritten, and the file keeps a durable journal.
#include "daotest.h"
#include "platform/dao/daoimpl.h"

using namespace daotest;

namespace {

class Sharing : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        makeLedger();
        for (int i = 1; i <= 3; ++i)
            addRow(i, date(2023, 1, i), money("1"), QStringLiteral("r%1").arg(i));
        other = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    }
    void TearDown() override
    {
        if (other.IsOpen())
            other.Close();
        DaoTest::TearDown();
    }
    static QString pragma(const dao::Database &d, const char *name)
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(d.data()->db, (QByteArray("PRAGMA ") + name).constData(), -1, &s, nullptr);
        QString out;
        if (sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    }
    dao::Database other;
};

TEST_F(Sharing, AnAutonumberShownAtAddNewIsReservedInTheFile)
{
    dao::Recordset mine = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset);
    dao::Recordset theirs = other.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenTable);
    mine.AddNew();
    EXPECT_EQ(mine[QStringLiteral("ID")].Value(), vb::Variant(4));
    theirs.AddNew();
    EXPECT_EQ(theirs[QStringLiteral("ID")].Value(), vb::Variant(5));
    theirs[QStringLiteral("LP")] = 5;
    theirs.Update();
    // An INSERT of either connection takes the next number too.
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (6)"), dao::dbFailOnError);
    other.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (7)"), dao::dbFailOnError);
    mine[QStringLiteral("LP")] = 4;
    mine.Update();
    EXPECT_EQ(column(QStringLiteral("SELECT ID & '=' & LP FROM KSIEGA WHERE LP > 3 ORDER BY ID")),
              (QStringList{QStringLiteral("4=4"), QStringLiteral("5=5"), QStringLiteral("6=6"), QStringLiteral("7=7")}));
    // Inside a transaction the numbers follow one another; an INSERT of the same connection
    // still takes the next one, also after an Update that failed; a rollback leaves no row.
    db.BeginTrans();
    for (int lp : {8, 9}) {
        mine.AddNew();
        EXPECT_EQ(mine[QStringLiteral("ID")].Value(), vb::Variant(lp));
        mine[QStringLiteral("LP")] = lp;
        mine.Update();
    }
    mine.AddNew();
    EXPECT_EQ(mine[QStringLiteral("ID")].Value(), vb::Variant(10));
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (11)"), dao::dbFailOnError);
    mine[QStringLiteral("LP")] = 10;
    mine[QStringLiteral("OPIS")] = QStringLiteral("ok");
    mine.Update();
    mine.AddNew();
    EXPECT_EQ(mine[QStringLiteral("ID")].Value(), vb::Variant(12));
    mine[QStringLiteral("LP")] = 12;
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX ksiega_lp12 ON KSIEGA (LP)"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (ID, LP) VALUES (99, 12)"), dao::dbFailOnError);
    EXPECT_EQ(errorOf([&] { mine.Update(); }), dao::err::DuplicateKey);
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (13)"), dao::dbFailOnError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM KSIEGA WHERE LP = 13")), vb::Variant(100));
    mine[QStringLiteral("LP")] = 14;
    mine.Update();
    EXPECT_EQ(column(QStringLiteral("SELECT ID & '=' & LP FROM KSIEGA WHERE LP > 7 ORDER BY ID")),
              (QStringList{QStringLiteral("8=8"), QStringLiteral("9=9"), QStringLiteral("10=10"), QStringLiteral("11=11"),
                           QStringLiteral("12=14"), QStringLiteral("99=12"), QStringLiteral("100=13")}));
    db.Rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(7));
}

TEST_F(Sharing, AnEditNeverOverwritesTheOtherProgramsSave)
{
    dao::Recordset mine = db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA ORDER BY LP"), dao::dbOpenDynaset);
    dao::Recordset theirs = other.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA ORDER BY LP"), dao::dbOpenDynaset);
    // Both edit the first row; the second save is refused.
    mine.Edit();
    theirs.Edit();
    mine[QStringLiteral("OPIS")] = QStringLiteral("moje");
    mine.Update();
    theirs[QStringLiteral("KWOTA")] = money("99");
    EXPECT_EQ(errorOf([&] { theirs.Update(); }), 3197);
    theirs.CancelUpdate();
    // A row changed since it was read cannot be edited; the recordset reads it again, and a new
    // edit works on what the other program saved.
    mine.MoveNext();
    theirs.MoveNext();
    EXPECT_EQ(theirs[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("r2")));   // shown
    mine.Edit();
    mine[QStringLiteral("OPIS")] = QStringLiteral("znowu");
    mine.Update();
    EXPECT_EQ(errorOf([&] { theirs.Edit(); }), 3197);
    EXPECT_EQ(theirs[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("znowu")));
    theirs.Edit();
    theirs[QStringLiteral("KWOTA")] = money("2.5");
    theirs.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPIS & '/' & KWOTA FROM KSIEGA WHERE LP = 2")), vb::Variant(QStringLiteral("znowu/2,5")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPIS & '/' & KWOTA FROM KSIEGA WHERE LP = 1")), vb::Variant(QStringLiteral("moje/1")));
    // A change of letter case alone is a change too. A row reached after the change shows it.
    mine.MoveNext();
    EXPECT_EQ(mine[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("r3")));
    other.Execute(QStringLiteral("UPDATE KSIEGA SET OPIS = 'R3' WHERE LP = 3"), dao::dbFailOnError);
    EXPECT_EQ(errorOf([&] { mine.Edit(); }), 3197);
    mine.MovePrevious();
    theirs.MoveNext();
    other.Execute(QStringLiteral("UPDATE KSIEGA SET OPIS = 'r3' WHERE LP = 3"), dao::dbFailOnError);
    mine.MoveNext();
    EXPECT_EQ(mine[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("r3")));
    mine.Edit();
    mine.CancelUpdate();
}

TEST_F(Sharing, LocalFilesWriteAheadWithAFullSync)
{
    EXPECT_EQ(pragma(db, "journal_mode"), u"wal");
    EXPECT_EQ(pragma(db, "synchronous"), u"2");
    EXPECT_EQ(pragma(other, "journal_mode"), u"wal");
    // A reader sees the last commit while a writer holds its transaction open.
    db.BeginTrans();
    addRow(4, date(2023, 1, 4), money("1"), QStringLiteral("r4"));
    dao::Recordset rs = other.OpenRecordset(QStringLiteral("SELECT count(*) FROM KSIEGA"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs[0].Value(), vb::Variant(3));
    db.CommitTrans();
    rs.Requery();
    EXPECT_EQ(rs[0].Value(), vb::Variant(4));
}

} // namespace
