// Opening database files, their errors, read-only and exclusive use, transactions.
#include "daotest.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <sys/stat.h>

using namespace daotest;

namespace {

// Runs the DAO layer against real SQLite files on disk, checking both the result and the error
// number each refusal gives. The tests start from the fixture's open database and close it
// whenever the file has to be damaged, locked, reopened in another mode or read by an outside
// tool. The shared query and row helpers take no connection and work on the fixture's current one,
// so a test that opens the file anew assigns the result back before calling them. Further
// connections to the same file stand in for other users, and the transaction tests count rows to
// see what survived.
class Files : public DaoTest {};

TEST_F(Files, OpeningWhatIsNoDatabaseGivesJetNumbers)
{
    db.Close();
    dao::Workspace ws = dao::DBEngine::Workspaces(0);

    QFile text(dir.filePath(QStringLiteral("notatki.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Four copies of the 73-byte sentence make 292 bytes, more than SQLite's 100-byte header, so
    // the file is refused for what it contains and not for being too short.
    text.write(QByteArray("To nie jest baza danych, tylko zwykly tekst o dlugosci ponad stu bajtow. ").repeated(4));
    text.close();

    // The null path must give the same number as a missing file; SQLite itself would accept an
    // empty name and open a temporary database. The last case is a folder, which exists but cannot
    // be opened as a file.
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

    // The fixture's file is closed by now but still on disk, so creating over it has to fail
    // instead of replacing it.
    EXPECT_EQ(errorOf([&] { ws.CreateDatabase(path); }), dao::err::DatabaseExists);
    // A new database is a database at once: another tool opens it.
    EXPECT_GT(QFileInfo(path).size(), 0);
}

// Overwrites pages near the end of a closed file (where the rows written last lie) with noise.
void damagePages(const QString &file, int pages)
{
    QFile f(file);
    // ReadWrite keeps the existing contents; WriteOnly alone would truncate the file, leaving
    // nothing to damage.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    // Leaves more than two pages at the start untouched, so the header survives and the file still
    // opens. For 3 pages the file must be larger than 5 * 4096 = 20480 bytes, and the last 12288
    // are overwritten.
    ASSERT_GT(f.size(), pageSize * (pages + 2));
    ASSERT_TRUE(f.seek(f.size() - pageSize * pages));
    f.write(QByteArray(pageSize * pages, char(0xA5)));
}

// A damaged file is found by the check and by any statement that meets a damaged page; from then
// on nothing is written into it, and the error names the file. A sound file passes the check.
TEST_F(Files, ADamagedFileIsNamedAndRefusesEveryWrite)
{
    makeLedger();
    // This second table stays empty and is created before the bulk rows, so its pages lie away
    // from the damaged end. A write refused there comes from the connection's damaged state, not
    // from touching a bad page.
    makeLedger(QStringLiteral("INNA"));
    {
        // One transaction spares a commit for each of the 3000 rows, which are there to make the
        // file large enough for damagePages.
        dao::Transaction tx(db);
        for (int i = 0; i < 3000; ++i)
            addRow(i, date(2023, 3, 5), money("10.5"), QStringLiteral("wiersz"));
        tx.Commit();
    }
    EXPECT_TRUE(db.CheckIntegrity().isEmpty());
    EXPECT_FALSE(db.IsDamaged());
    // Closing must come before the damage: the last connection to close moves the write-ahead log
    // into the main file, so no newer copy of a page is left in the log to hide the noise.
    db.Close();
    damagePages(path, 3);

    // Met by a reading, without the check.
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // Which query meets a bad page depends on how the file is laid out, so either may succeed;
    // only at least one failure is required.
    int met = 0;
    for (const char *sql : {"SELECT Sum(KWOTA) FROM KSIEGA", "SELECT Count(*) FROM KSIEGA WHERE LP > 0"}) {
        try {
            scalar(QString::fromLatin1(sql));
        } catch (const vb::VbError &e) {
            ++met;
            EXPECT_EQ(e.Number(), dao::err::Damaged);
            EXPECT_TRUE(e.Description().contains(QFileInfo(path).absoluteFilePath())) << e.Description().toStdString();
        }
    }
    EXPECT_GT(met, 0) << "damaged pages were read without a word";
    EXPECT_TRUE(db.IsDamaged());
    // Each lambda has a type of its own, so they are wrapped in std::function to share one list.
    // The three routes are SQL, starting a transaction and a recordset; the last must fail at
    // AddNew already, with no Update needed.
    const auto writes = {
        std::function<void()>([&] { db.Execute(QStringLiteral("INSERT INTO INNA (LP) VALUES (1)"), dao::dbFailOnError); }),
        std::function<void()>([&] { db.BeginTrans(); }),
        std::function<void()>([&] {
            dao::Recordset rs = db.OpenRecordset(QStringLiteral("INNA"), dao::dbOpenDynaset);
            rs.AddNew();
        }),
    };
    for (const auto &write : writes)
        EXPECT_EQ(errorOf(write), dao::err::Damaged);
    db.Close();

    // Found by the check at once, by another connection too.
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // No query runs first on this fresh connection, so the check alone has to mark it as damaged.
    const QStringList problems = db.CheckIntegrity();
    EXPECT_FALSE(problems.isEmpty());
    EXPECT_TRUE(db.IsDamaged());
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM INNA"), dao::dbFailOnError); }), dao::err::Damaged);
    db.Close();

    // A sound file checked again may be written.
    const QString other = dir.filePath(QStringLiteral("zdrowa.db"));
    dao::Database sound = dao::DBEngine::Workspaces(0).CreateDatabase(other);
    sound.Execute(QStringLiteral("CREATE TABLE T (A LONG)"), dao::dbFailOnError);
    EXPECT_TRUE(sound.CheckIntegrity().isEmpty());
    sound.Execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"), dao::dbFailOnError);
    sound.Close();
}

// A new database is its owner's alone, whatever the process's mask.
TEST_F(Files, ANewDatabaseIsTheOwnersOnly)
{
    db.Close();
    // With this mask a file created with mode 0666 would end up 0644, readable by everyone, so a
    // missing read permission can only come from the layer. The mask belongs to the whole process
    // and is put back at the end.
    const mode_t mask = ::umask(022);
    const QString file = dir.filePath(QStringLiteral("nowa.db"));
    dao::Database made = dao::DBEngine::Workspaces(0).CreateDatabase(file);
    made.Execute(QStringLiteral("CREATE TABLE T (A LONG)"), dao::dbFailOnError);
    // Checked while the database is open, because closing the last connection normally removes the
    // log. The log holds the same data as the database, so it needs the same permissions.
    for (const QString &f : {file, file + QStringLiteral("-wal")})
        if (QFile::exists(f)) {
            EXPECT_FALSE(QFile::permissions(f) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
                << f.toStdString();
        }
    made.Close();
    ::umask(mask);
}

TEST_F(Files, ANewDatabaseHasItsHeaderOnDiskAtOnce)
{
    // Before any table: another program (or this one after a crash) finds a database in the
    // write-ahead log's mode, never an empty file.
    QFile header(path);
    // The fixture's connection is still open here, so the header must have reached the file
    // without the help of a close.
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QByteArray bytes = header.read(100);
    ASSERT_EQ(bytes.size(), 100);
    EXPECT_TRUE(bytes.startsWith("SQLite format 3"));
    // These two header bytes are the format versions for writing and reading; 2 in both means the
    // write-ahead log, 1 would mean a rollback journal.
    EXPECT_EQ(bytes[18], 2);
    EXPECT_EQ(bytes[19], 2);
}

TEST_F(Files, ReadOnlyOpenRefusesEveryWrite)
{
    makeLedger();
    addRow(1, date(2023, 3, 5), money("10.5"), QStringLiteral("a"));
    db.Close();

    dao::Database ro = dao::DBEngine::Workspaces(0).OpenDatabase(path, false, true);
    // The count below goes through the fixture's connection, so the read-only one is put there.
    db = ro;
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(1));

    EXPECT_EQ(errorOf([&] { ro.Execute(QStringLiteral("DELETE FROM KSIEGA"), dao::dbFailOnError); }), dao::err::ReadOnly);
    // Leaving out dbFailOnError does not silence the refusal; the error is raised either way.
    EXPECT_EQ(errorOf([&] { ro.Execute(QStringLiteral("DELETE FROM KSIEGA")); }), dao::err::ReadOnly);
    // Opening a dynaset is allowed, and the one row gives Edit and Delete a current record, so
    // their errors come from the read-only mode and not from an empty set.
    dao::Recordset rs = ro.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset);
    EXPECT_FALSE(rs.Updatable());
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), dao::err::ReadOnly);
    // Building the definition in memory must succeed, since it runs outside errorOf; the refusal
    // comes only when it is appended to the database.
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
    // The lock holds between connections, even within one process and one workspace, and a
    // read-only open is shut out as well.
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(path); }), dao::err::FileLocked);
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(path, false, true); }), dao::err::FileLocked);
    mine.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (1)"), dao::dbFailOnError);
    mine.Close();
    // Succeeds only because closing the exclusive connection released the file.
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
    // A field taken from the recordset is a handle too, and must report an invalid object after
    // the close just as the recordset does.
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
    // One row comes through SQL and one through a recordset, to show that the same transaction
    // covers both: the count goes to 2 and back to 0.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"));
    rs.AddNew();
    rs[QStringLiteral("LP")] = 2;
    rs.Update();
    EXPECT_EQ(count(), 2);
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(), 0);

    // Row 1 belongs to the outer level, row 2 is dropped with the first inner level, and row 3
    // joins the outer level when the second inner one commits. The final commit therefore leaves 1
    // and 3.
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
    // Five levels are the limit, so the sixth BeginTrans is refused while the five stay open. Row
    // 9 is written inside them.
    for (int i = 0; i < 5; ++i)
        db.BeginTrans();
    EXPECT_EQ(errorOf([&] { db.BeginTrans(); }), dao::err::TooManyTransactions);
    addRow(9, date(2023, 1, 1), money("1"), QStringLiteral("z"));
    // Closing with a transaction open rolls it back.
    db.Close();
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // Rows 1 and 3 from the earlier commit remain; row 9 went with the open transaction.
    EXPECT_EQ(count(), 2);
}

TEST_F(Files, WorkspaceTransactionCoversItsDatabases)
{
    makeLedger();
    db.Close();
    dao::Workspace ws = dao::DBEngine::CreateWorkspace(QStringLiteral("praca"));
    EXPECT_EQ(ws.Name(), u"praca");
    // The file is reopened through the new workspace because a workspace's transaction reaches the
    // databases opened in it.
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
    // The workspace created above is still alive, yet index 1 finds nothing: creating a workspace
    // does not add it to the engine's collection.
    EXPECT_EQ(errorOf([] { dao::DBEngine::Workspaces(1); }), dao::err::ItemNotFound);
}

TEST_F(Files, FileStaysReadableBySqliteTool)
{
    makeLedger();
    addRow(1, date(2023, 3, 5), money("12.34"), QStringLiteral("żółw"));
    db.Close();
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, QStringLiteral("SELECT LP, DATA, KWOTA, OPIS FROM KSIEGA;")});
    // Also fails when the sqlite3 program cannot be started, so the tool must be installed and on
    // the path.
    ASSERT_TRUE(p.waitForFinished(30000));
    // Currency is stored in ten-thousandths: 12,34 is 123400.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("1|2023-03-05|123400|żółw"));
}

} // namespace
