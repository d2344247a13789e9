// Opening database files, their errors, read-only and exclusive use, transactions.
#include "daotest.h"
#include <QFile>
#include <QProcess>

using namespace daotest;

namespace {

class Files : public DaoTest {};

TEST_F(Files, OpeningWhatIsNoDatabaseGivesJetNumbers)
{
    db.Close();
    dao::Workspace ws = dao::DBEngine::Workspaces(0);

    QFile text(dir.filePath(QStringLiteral("notatki.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("To nie jest baza danych, tylko zwykly tekst o dlugosci ponad stu bajtow. ").repeated(4));
    text.close();

    struct Case {
        QString path;
        int number;
    } const cases[] = {
        {dir.filePath(QStringLiteral("brak.db")), dao::err::CantFindFile},
        {QString(), dao::err::CantFindFile},
        {text.fileName(), dao::err::NotADatabase},
        {dir.path(), dao::err::CantOpenFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(errorOf([&] { ws.OpenDatabase(c.path); }), c.number);
    }
    // The text file is left as it was.
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().startsWith("To nie jest baza"));

    EXPECT_EQ(errorOf([&] { ws.CreateDatabase(path); }), dao::err::DatabaseExists);
    // A new database is a database at once: another tool opens it.
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(Files, ReadOnlyOpenRefusesEveryWrite)
{
    makeLedger();
    addRow(1, date(2023, 3, 5), money("10.5"), QStringLiteral("a"));
    db.Close();

    dao::Database ro = dao::DBEngine::Workspaces(0).OpenDatabase(path, false, true);
    db = ro;
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(1));

    EXPECT_EQ(errorOf([&] { ro.Execute(QStringLiteral("DELETE FROM KSIEGA"), dao::dbFailOnError); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro.Execute(QStringLiteral("DELETE FROM KSIEGA")); }), dao::err::ReadOnly);
    dao::Recordset rs = ro.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset);
    EXPECT_FALSE(rs.Updatable());
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), dao::err::ReadOnly);
    dao::TableDef td = ro.CreateTableDef(QStringLiteral("NOWA"));
    td.Fields().Append(td.CreateField(QStringLiteral("A"), dao::dbLong));
    EXPECT_EQ(errorOf([&] { ro.TableDefs().Append(td); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro.TableDefs()[QStringLiteral("KSIEGA")].Fields().Append(
                                 ro.TableDefs()[QStringLiteral("KSIEGA")].CreateField(QStringLiteral("X"), dao::dbLong)); }),
              dao::err::ReadOnly);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(1));
}

TEST_F(Files, ExclusiveOpenLocksOthersOut)
{
    makeLedger();
    db.Close();
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    dao::Database mine = ws.OpenDatabase(path, true);
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(path); }), dao::err::FileLocked);
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(path, false, true); }), dao::err::FileLocked);
    mine.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (1)"), dao::dbFailOnError);
    mine.Close();
    db = ws.OpenDatabase(path);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(1));
}

TEST_F(Files, SharedOpensSeeEachOthersRows)
{
    makeLedger();
    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("x"));
    dao::Recordset rs = other.OpenRecordset(QStringLiteral("SELECT LP FROM KSIEGA"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs[0].Value(), vb::Variant(1));
    // A row added by the other connection takes the next number, not one reserved here.
    dao::Recordset mine = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset);
    other.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (2)"), dao::dbFailOnError);
    mine.AddNew();
    EXPECT_EQ(mine[QStringLiteral("ID")].Value(), vb::Variant(3));
    mine.Update();
    other.Close();
}

TEST_F(Files, ClosingTheDatabaseClosesItsRecordsets)
{
    makeLedger();
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("x"));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"));
    dao::Field lp = rs[QStringLiteral("LP")];
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), dao::err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { lp.Value(); }), dao::err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM KSIEGA")); }), dao::err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { db.Close(); }), dao::err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { dao::Recordset().MoveNext(); }), dao::err::ObjectInvalid);

    // Re-opening the same file works (the stages of the upgrade do it).
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(1));
}

TEST_F(Files, TransactionsCommitRollBackAndNest)
{
    makeLedger();
    auto count = [&] { return scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")).toLong(); };

    db.BeginTrans();
    EXPECT_TRUE(db.InTransaction());
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"));
    rs.AddNew();
    rs[QStringLiteral("LP")] = 2;
    rs.Update();
    EXPECT_EQ(count(), 2);
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 0);

    db.BeginTrans();
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    db.BeginTrans();
    addRow(2, date(2023, 1, 1), money("1"), QStringLiteral("b"));
    db.Rollback(); // the inner one only
    db.BeginTrans();
    addRow(3, date(2023, 1, 1), money("1"), QStringLiteral("c"));
    db.CommitTrans();
    db.CommitTrans();
    EXPECT_EQ(column(QStringLiteral("SELECT LP FROM KSIEGA ORDER BY LP")), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    EXPECT_EQ(errorOf([&] { db.CommitTrans(); }), dao::err::NoTransaction);
    EXPECT_EQ(errorOf([&] { db.Rollback(); }), dao::err::NoTransaction);
    for (int i = 0; i < 5; ++i)
        db.BeginTrans();
    EXPECT_EQ(errorOf([&] { db.BeginTrans(); }), dao::err::TooManyTransactions);
    addRow(9, date(2023, 1, 1), money("1"), QStringLiteral("z"));
    // Closing with a transaction open rolls it back.
    db.Close();
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(count(), 2);
}

TEST_F(Files, WorkspaceTransactionCoversItsDatabases)
{
    makeLedger();
    db.Close();
    dao::Workspace ws = dao::DBEngine::CreateWorkspace(QStringLiteral("praca"));
    EXPECT_EQ(ws.Name(), u"praca");
    db = ws.OpenDatabase(path);
    ws.BeginTrans();
    EXPECT_TRUE(db.InTransaction());
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    ws.Rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(0));
    ws.BeginTrans();
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    ws.CommitTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(1));
    EXPECT_EQ(errorOf([&] { ws.CommitTrans(); }), dao::err::NoTransaction);
    EXPECT_EQ(errorOf([] { dao::DBEngine::Workspaces(1); }), dao::err::ItemNotFound);
}

TEST_F(Files, FileStaysReadableBySqliteTool)
{
    makeLedger();
    addRow(1, date(2023, 3, 5), money("12.34"), QStringLiteral("żółw"));
    db.Close();
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, QStringLiteral("SELECT LP, DATA, KWOTA, OPIS FROM KSIEGA;")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Currency is stored in ten-thousandths: 12,34 is 123400.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("1|2023-03-05|123400|żółw"));
}

} // namespace
