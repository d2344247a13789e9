// The Polish collation under the program's own name: an outside tool reads the file but cannot
// rebuild its indexes in another order; files of earlier versions (COLLATE NOCASE) still open;
// RebuildIndexes puts indexes back in the layer's order.
#include "daotest.h"
#include "support/sqlitetool.h"
#include <cstring>

using namespace daotest;
using testsupport::IntegrityCheck;
using testsupport::Sqlite3;

namespace {

class Collation : public DaoTest {
protected:
    // SLOWNIK: NAZWA Text(20) with a unique index, as the program's dictionaries are.
    void makeDictionary()
    {
        dao::TableDef td = db.CreateTableDef(QStringLiteral("SLOWNIK"));
        td.Fields().Append(td.CreateField(QStringLiteral("NAZWA"), dao::dbText, 20));
        dao::Index k = td.CreateIndex(QStringLiteral("NAZWA"));
        k.SetUnique(true);
        k.Fields().Append(k.CreateField(QStringLiteral("NAZWA")));
        td.Indexes().Append(k);
        db.TableDefs().Append(td);
        for (const char *w : {"Świt", "sowa", "Żuk", "ala", "Ćma", "zorza"})
            db.Execute(QStringLiteral("INSERT INTO SLOWNIK (NAZWA) VALUES (?)"), dao::dbFailOnError, {QString::fromUtf8(w)});
    }

    QString names() { return column(QStringLiteral("SELECT NAZWA FROM SLOWNIK ORDER BY NAZWA")).join(u','); }

    int insert(const char *name)
    {
        return errorOf([&] {
            db.Execute(QStringLiteral("INSERT INTO SLOWNIK (NAZWA) VALUES (?)"), dao::dbFailOnError, {QString::fromUtf8(name)});
        });
    }
};

TEST_F(Collation, OutsideToolReadsTheRowsButCannotTouchTheIndexes)
{
    makeDictionary();
    db.Close();
    int rc = 0;
    EXPECT_EQ(Sqlite3(path, QStringLiteral("SELECT NAZWA FROM SLOWNIK;"), &rc).split(u'\n').size(), 6);
    EXPECT_EQ(rc, 0);
    // Whatever would rebuild or write the text index is refused, not done in another order.
    for (const char *sql : {"REINDEX;", "VACUUM;", "INSERT INTO SLOWNIK (NAZWA) VALUES ('ŚWIT');"}) {
        SCOPED_TRACE(sql);
        Sqlite3(path, QString::fromUtf8(sql), &rc);
        EXPECT_NE(rc, 0);
    }
    EXPECT_EQ(IntegrityCheck(path), QStringLiteral("ok"));
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(names(), QString::fromUtf8("ala,Ćma,sowa,Świt,zorza,Żuk"));
    EXPECT_EQ(insert("ŚWIT"), dao::err::DuplicateKey);
}

// A file made by an earlier version of the layer declared its text COLLATE NOCASE. The layer
// opens it with its Polish order; after the sqlite3 tool rebuilt its indexes in the tool's own
// NOCASE order, the repair rebuilds them again.
TEST_F(Collation, FileOfTheEarlierNocaseOpensAndTheRepairUndoesTheToolsReindex)
{
    db.Close();
    QFile::remove(path);
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        dao::sqlfn::registerAll(raw);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE SLOWNIK (NAZWA VARCHAR(20) COLLATE NOCASE); "
                               "CREATE UNIQUE INDEX \"SLOWNIK.NAZWA\" ON SLOWNIK (NAZWA); "
                               "INSERT INTO SLOWNIK VALUES ('Świt'), ('sowa'), ('Żuk'), ('ala'), ('Ćma'), ('zorza');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(names(), QString::fromUtf8("ala,Ćma,sowa,Świt,zorza,Żuk"));
    EXPECT_EQ(insert("ŚWIT"), dao::err::DuplicateKey);
    db.Close();

    int rc = -1;
    Sqlite3(path, QStringLiteral("REINDEX;"), &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_NE(IntegrityCheck(path), QStringLiteral("ok"));
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    db.RebuildIndexes();
    EXPECT_EQ(IntegrityCheck(path), QStringLiteral("ok"));
    EXPECT_EQ(insert("ŚWIT"), dao::err::DuplicateKey);
    EXPECT_EQ(insert("Ćma"), dao::err::DuplicateKey);
}

// A program with its own definition of the collation let a duplicate in: the rebuild reports
// it with Jet's duplicate-key error and changes nothing.
TEST_F(Collation, RebuildReportsDuplicatesAnotherProgramLetIn)
{
    makeDictionary();
    db.Close();
    // The other program compares bytes: for it "ŚWIT" is no "Świt".
    auto foreign = [this](const char *sql) {
        sqlite3 *raw = nullptr;
        sqlite3_open(path.toUtf8().constData(), &raw);
        auto binary = [](void *, int na, const void *a, int nb, const void *b) {
            const int c = std::memcmp(a, b, static_cast<size_t>(na < nb ? na : nb));
            return c != 0 ? c : na - nb;
        };
        sqlite3_create_collation_v2(raw, dao::sqlfn::kTextCollation, SQLITE_UTF8, nullptr, binary, nullptr);
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        return rc;
    };
    ASSERT_EQ(foreign("REINDEX; INSERT INTO SLOWNIK VALUES ('ŚWIT');"), SQLITE_OK);
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(errorOf([&] { db.RebuildIndexes(); }), dao::err::DuplicateKey);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM SLOWNIK WHERE UCase(NAZWA) = 'ŚWIT'")), vb::Variant(2));
    db.Close();
    ASSERT_EQ(foreign("DELETE FROM SLOWNIK WHERE NAZWA = 'ŚWIT';"), SQLITE_OK);
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(errorOf([&] { db.RebuildIndexes(); }), 0);
    EXPECT_EQ(IntegrityCheck(path), QStringLiteral("ok"));
    EXPECT_EQ(names(), QString::fromUtf8("ala,Ćma,sowa,Świt,zorza,Żuk"));
}

} // namespace
