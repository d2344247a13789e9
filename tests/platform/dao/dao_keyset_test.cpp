// Recordsets that read their rows in chunks when they reach them: every walk, jump and search
// meets the rows of the full query in its order, across the chunks' edges, and edits made
// during a walk never make it visit a row twice. Each runs on a table whose orders an index
// gives and again on one without the indexes, whose orders the layer sorts itself.
#include "daotest.h"
#include <sqlite3.h>

using namespace daotest;

namespace {

constexpr int kRows = 2600;   // several chunks of a narrow table

// Runs `sql` on the file through a connection of its own, as another program would.
bool asAnotherProgram(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    const bool done = sqlite3_open(path.toUtf8().constData(), &raw) == SQLITE_OK
                      && sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return done;
}

class Keysets : public DaoTest, public ::testing::WithParamInterface<bool> {
protected:
    bool indexed() const { return !::testing::UnitTest::GetInstance()->current_test_info()->value_param() || GetParam(); }

    void SetUp() override
    {
        DaoTest::SetUp();
        dao::TableDef td = db.CreateTableDef(QStringLiteral("T"));
        dao::Field id = td.CreateField(QStringLiteral("ID"), dao::dbLong);
        id.SetAttributes(dao::dbAutoIncrField);
        td.Fields().Append(id);
        td.Fields().Append(td.CreateField(QStringLiteral("GRP"), dao::dbInteger));
        dao::Field nazwa = td.CreateField(QStringLiteral("NAZWA"), dao::dbText, 20);
        nazwa.SetAllowZeroLength(true);
        td.Fields().Append(nazwa);
        td.Fields().Append(td.CreateField(QStringLiteral("LP"), dao::dbLong));
        for (const char *name : {"GRP", "NAZWA"}) {
            if (!indexed())
                break;
            dao::Index x = td.CreateIndex(QString::fromLatin1(name));
            x.Fields().Append(x.CreateField(QString::fromLatin1(name)));
            td.Indexes().Append(x);
        }
        db.TableDefs().Append(td);
        const char *names[] = {"ala", "Łukasz", "ćma", "ZENON", "łoś", "Ala", "bob", "Ćma"};
        dao::Transaction tx(db);
        for (int i = 0; i < kRows; ++i) {
            const vb::Variant name = i % 11 == 0 ? vb::Variant(vb::Null) : vb::Variant(QString::fromUtf8(names[i % 8]));
            db.Execute(QStringLiteral("INSERT INTO T (GRP, NAZWA, LP) VALUES (?, ?, ?)"), dao::dbFailOnError,
                       {i % 13 == 0 ? vb::Variant(vb::Null) : v16(i % 7), name, i});
        }
        tx.Commit();
    }

    // The IDs of the query in its order, rowid last, read in one pass.
    std::vector<int> reference(const QString &sql)
    {
        std::vector<int> out;
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenForwardOnly);
        for (; !rs.EOF(); rs.MoveNext())
            out.push_back(rs[QStringLiteral("ID")].Value().toLong());
        return out;
    }

    static int id(dao::Recordset &rs) { return rs[QStringLiteral("ID")].Value().toLong(); }
};

struct Order {
    const char *dynaset;     // the recordset's query
    const char *reference;   // the same rows in the same order, ties broken by ID
};

const Order kOrders[] = {
    {"T", "SELECT ID FROM T ORDER BY ID"},
    {"SELECT * FROM T ORDER BY GRP", "SELECT ID FROM T ORDER BY GRP, ID"},
    {"SELECT ID, NAZWA, LP FROM T ORDER BY NAZWA DESC", "SELECT ID FROM T ORDER BY NAZWA DESC, ID"},
    {"SELECT * FROM T WHERE GRP <> 3 ORDER BY GRP DESC, NAZWA", "SELECT ID FROM T WHERE GRP <> 3 ORDER BY GRP DESC, NAZWA, ID"},
    {"SELECT LP * 2 AS X, ID, LP FROM T WHERE LP > 100 ORDER BY NAZWA, GRP DESC",
     "SELECT ID FROM T WHERE LP > 100 ORDER BY NAZWA, GRP DESC, ID"},
    {"SELECT * FROM T ORDER BY LP DESC", "SELECT ID FROM T ORDER BY LP DESC, ID"},
};

TEST_P(Keysets, WalksJumpsAndCountsMeetTheQueryInItsOrder)
{
    for (const Order &o : kOrders) {
        for (int type : {dao::dbOpenDynaset, dao::dbOpenSnapshot}) {
            SCOPED_TRACE(std::string(o.dynaset) + (type == dao::dbOpenDynaset ? " dynaset" : " snapshot"));
            const std::vector<int> ref = reference(QString::fromLatin1(o.reference));
            const int n = static_cast<int>(ref.size());
            dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(o.dynaset), type);
            EXPECT_EQ(rs.RecordCount(), 1);
            // Backwards from the end first: the end is read before the rows between.
            rs.MoveLast();
            EXPECT_EQ(rs.RecordCount(), n);
            std::vector<int> back;
            for (; !rs.BOF(); rs.MovePrevious())
                back.push_back(id(rs));
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, ref);
            std::vector<int> forward;
            for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
                forward.push_back(id(rs));
            EXPECT_EQ(forward, ref);
            for (int pos : {0, 1, 1023, 1024, 1500, n - 1}) {
                rs.SetAbsolutePosition(pos);
                EXPECT_EQ(id(rs), ref[static_cast<size_t>(pos)]);
                EXPECT_EQ(rs.AbsolutePosition(), pos);
            }
            rs.SetAbsolutePosition(1200);
            const QByteArray mark = rs.Bookmark();
            rs.MoveFirst();
            rs.SetBookmark(mark);
            EXPECT_EQ(id(rs), ref[1200]);
            rs.Move(-300);
            EXPECT_EQ(id(rs), ref[900]);
        }
    }
}

// After a count the keys are known without their values: a walk either way reads the values
// of the rows ahead of it together, as they are now (rows changed or deleted by other
// statements since the count included).
TEST_P(Keysets, AWalkAfterACountReadsTheRowsAsTheyAreNow)
{
    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        dao::Transaction changes(db);   // rolled back after each pass
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM T ORDER BY NAZWA"), dao::dbOpenDynaset);
        rs.MoveLast();
        const int n = rs.RecordCount();
        db.Execute(QStringLiteral("UPDATE T SET LP = -LP WHERE ID Mod 10 = 3"), dao::dbFailOnError);
        db.Execute(QStringLiteral("DELETE FROM T WHERE ID Mod 10 = 7"), dao::dbFailOnError);
        int seen = 0, deleted = 0;
        backward ? rs.MoveLast() : rs.MoveFirst();
        for (; !rs.EOF() && !rs.BOF(); backward ? rs.MovePrevious() : rs.MoveNext()) {
            ++seen;
            if (errorOf([&] { id(rs); }) == dao::err::RecordDeleted) {
                ++deleted;
                continue;
            }
            const int i = id(rs);
            EXPECT_NE(i % 10, 7);
            EXPECT_EQ(rs[QStringLiteral("LP")].Value().toLong(), i % 10 == 3 ? 1 - i : i - 1) << i;
        }
        EXPECT_EQ(seen, n);
        EXPECT_EQ(deleted, n / 10);
        rs.Close();
    }
}

TEST_P(Keysets, FindLandsAnywhereAndGoesOnFromThere)
{
    const std::vector<int> hitIds = reference(QStringLiteral("SELECT ID FROM T WHERE LP Mod 500 = 0"));
    for (const Order &o : kOrders) {
        SCOPED_TRACE(o.dynaset);
        const std::vector<int> ref = reference(QString::fromLatin1(o.reference));
        std::vector<int> hits;   // rows with LP divisible by 500, in the recordset's order
        for (int i : ref)
            if (std::find(hitIds.begin(), hitIds.end(), i) != hitIds.end())
                hits.push_back(i);
        dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(o.dynaset), dao::dbOpenDynaset);
        // A fresh recordset jumps to a row far from what it has read.
        rs.FindLast(QStringLiteral("LP Mod 500 = 0"));
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(id(rs), hits.back());
        std::vector<int> found;
        for (rs.FindFirst(QStringLiteral("LP Mod ? = 0"), {500}); !rs.NoMatch(); rs.FindNext(QStringLiteral("LP Mod ? = 0"), {500}))
            found.push_back(id(rs));
        EXPECT_EQ(found, hits);
        EXPECT_EQ(id(rs), hits.back());   // no match leaves the row where it was
        rs.FindPrevious(QStringLiteral("LP Mod 500 = 0"));
        EXPECT_EQ(id(rs), hits[hits.size() - 2]);
        // Walking on from a found row meets the next row of the order.
        const auto at = std::find(ref.begin(), ref.end(), id(rs));
        rs.MoveNext();
        EXPECT_EQ(id(rs), *(at + 1));
        rs.MovePrevious();
        rs.MovePrevious();
        EXPECT_EQ(id(rs), *(at - 1));
        rs.FindFirst(QStringLiteral("LP = -1"));
        EXPECT_TRUE(rs.NoMatch());
        EXPECT_EQ(id(rs), *(at - 1));
    }
}

TEST_F(Keysets, TableTypeIsACursorOnItsIndex)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("T"), dao::dbOpenTable);
    EXPECT_EQ(rs.RecordCount(), kRows);
    for (const char *index : {"GRP", "NAZWA"}) {
        SCOPED_TRACE(index);
        rs.SetIndex(QString::fromLatin1(index));
        const std::vector<int> ref = reference(QStringLiteral("SELECT ID FROM T ORDER BY %1, ID").arg(QString::fromLatin1(index)));
        std::vector<int> forward, back;
        for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
            forward.push_back(id(rs));
        EXPECT_EQ(forward, ref);
        for (rs.MoveLast(); !rs.BOF(); rs.MovePrevious())
            back.push_back(id(rs));
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, ref);
        rs.SetAbsolutePosition(2000);
        EXPECT_EQ(id(rs), ref[2000]);
        EXPECT_EQ(rs.AbsolutePosition(), 2000);
    }
    // The live table: a row added by another statement is met in its place.
    rs.SetIndex(QStringLiteral("GRP"));
    rs.Seek(QStringLiteral(">="), {v16(4)});
    ASSERT_FALSE(rs.NoMatch());
    const int before = id(rs);
    db.Execute(QStringLiteral("INSERT INTO T (GRP, NAZWA, LP) VALUES (3, 'nowy', -5)"), dao::dbFailOnError);
    rs.MovePrevious();
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(-5));
    EXPECT_EQ(rs.RecordCount(), kRows + 1);
    rs.MoveNext();
    EXPECT_EQ(id(rs), before);
    // An edit moves the current row to its new place; the walk goes on from there.
    rs.Edit();
    rs[QStringLiteral("GRP")] = v16(6);
    rs.Update();
    EXPECT_EQ(id(rs), before);
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("GRP")].Value(), vb::Variant(v16(6)));
}

TEST_P(Keysets, EditsDuringAWalkNeverShowARowTwice)
{
    // Renumbering in the order of the numbers moves each row past the ones still to come.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM T WHERE GRP = 2 ORDER BY GRP, LP"), dao::dbOpenDynaset);
    const std::vector<int> ref = reference(QStringLiteral("SELECT ID FROM T WHERE GRP = 2 ORDER BY LP, ID"));
    std::vector<int> seen;
    int lp = 100000;
    for (; !rs.EOF(); rs.MoveNext()) {
        seen.push_back(id(rs));
        rs.Edit();
        rs[QStringLiteral("LP")] = lp++;
        rs.Update();
    }
    EXPECT_EQ(seen, ref);
    // Rows added meanwhile by other statements stay out of the dynaset; its own come at its end.
    db.Execute(QStringLiteral("INSERT INTO T (GRP, LP) VALUES (2, -1)"), dao::dbFailOnError);
    rs.AddNew();
    rs[QStringLiteral("GRP")] = v16(2);
    rs[QStringLiteral("LP")] = -2;
    rs.Update();
    rs.MoveLast();
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(-2));
    EXPECT_EQ(rs.RecordCount(), static_cast<int>(ref.size()) + 1);
    rs.MovePrevious();
    EXPECT_EQ(id(rs), ref.back());
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(lp - 1));   // a dynaset shows the values of now

    // Deleting through the recordset: the rows are passed over.
    int deleted = 0;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
        if (rs[QStringLiteral("LP")].Value().toLong() % 3 == 0) {
            rs.Delete();
            ++deleted;
        }
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), static_cast<int>(ref.size()) + 1 - deleted);
    int left = 0;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) {
        EXPECT_NE(rs[QStringLiteral("LP")].Value().toLong() % 3, 0);
        ++left;
    }
    EXPECT_EQ(left, static_cast<int>(ref.size()) + 1 - deleted);
}

TEST_P(Keysets, ASnapshotKeepsWhatItReadWhileTheProgramWrites)
{
    dao::Recordset snap = db.OpenRecordset(QStringLiteral("SELECT ID, LP FROM T ORDER BY ID"), dao::dbOpenSnapshot);
    const int first = snap[QStringLiteral("LP")].Value().toLong();
    db.Execute(QStringLiteral("UPDATE T SET LP = LP + 1"), dao::dbFailOnError);
    EXPECT_EQ(snap[QStringLiteral("LP")].Value().toLong(), first);
    // A forward-only walk that meets a write reads the rest first: it neither sees the rows
    // written meanwhile nor stops the write from being committed.
    dao::Recordset fo = db.OpenRecordset(QStringLiteral("SELECT ID FROM T ORDER BY ID"), dao::dbOpenForwardOnly);
    int walked = 0;
    for (; !fo.EOF(); fo.MoveNext()) {
        if (walked++ < 3)
            db.Execute(QStringLiteral("INSERT INTO T (GRP, LP) VALUES (1, 1)"), dao::dbFailOnError);
    }
    EXPECT_EQ(walked, kRows);
    EXPECT_EQ(fo.RecordCount(), kRows);
    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Recordset count = other.OpenRecordset(QStringLiteral("SELECT count(*) FROM T"), dao::dbOpenSnapshot);
    EXPECT_EQ(count[0].Value(), vb::Variant(kRows + 3));
}

// In the table's own order the rows added since the opening come last: a walk across the
// chunks, a count and a walk back all stop before them, whichever connection added them.
TEST_F(Keysets, RowsAddedSinceTheOpeningStayOutOfAWalkInTheTablesOrder)
{
    int added = 0;
    for (const int type : {dao::dbOpenDynaset, dao::dbOpenSnapshot}) {
        for (const char *source : {"T", "SELECT ID, LP FROM T"}) {
            SCOPED_TRACE(testing::Message() << source << " as " << type);
            const std::vector<int> ref = reference(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
            ASSERT_EQ(ref.size(), static_cast<size_t>(kRows + added));
            dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(source), type);
            db.Execute(QStringLiteral("INSERT INTO T (GRP, LP) VALUES (1, -1)"), dao::dbFailOnError);
            {
                dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path);
                other.Execute(QStringLiteral("INSERT INTO T (GRP, LP) VALUES (1, -2)"), dao::dbFailOnError);
            }
            added += 2;
            std::vector<int> walked;
            for (; !rs.EOF(); rs.MoveNext())
                walked.push_back(id(rs));
            EXPECT_EQ(walked, ref);
            rs.MoveLast();
            EXPECT_EQ(rs.RecordCount(), static_cast<int>(ref.size()));
            EXPECT_EQ(id(rs), ref.back());
            std::vector<int> back;
            for (; !rs.BOF(); rs.MovePrevious())
                back.push_back(id(rs));
            EXPECT_EQ(back, std::vector<int>(ref.rbegin(), ref.rend()));
        }
    }
}

// A sort of more values than the row cache keeps: the rows whose values it kept are laid out
// again in the sorted order, the others are read by rowid as the walk meets them. Every row
// shows its own values, walking on and back.
TEST_F(DaoTest, ASortedReadOfMoreValuesThanTheCacheKeepsShowsEveryRowsOwn)
{
    db.Execute(QStringLiteral("CREATE TABLE W (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, NAZWA TEXT(20), TRESC MEMO)"));
    constexpr int rows = 9000;   // some 18 MB of texts
    const auto text = [](int id) { return QString(2000, QLatin1Char('a' + id % 26)) + QString::number(id); };
    const char *names[] = {"Żuraw", "łoś", "Ćma", "adam", "Łukasz", "zenon"};
    {
        dao::Transaction tx(db);
        for (int i = 1; i <= rows; ++i)
            db.Execute(QStringLiteral("INSERT INTO W (NAZWA, TRESC) VALUES (?, ?)"), dao::dbFailOnError,
                       {QString::fromUtf8(names[(i * 7) % 6]) + QString::number(i % 5), text(i)});
        tx.Commit();
    }
    std::vector<int> ref;
    dao::Recordset fo = db.OpenRecordset(QStringLiteral("SELECT ID FROM W ORDER BY NAZWA, ID"), dao::dbOpenForwardOnly);
    for (; !fo.EOF(); fo.MoveNext())
        ref.push_back(fo[0].Value().toLong());
    ASSERT_EQ(ref.size(), static_cast<size_t>(rows));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, NAZWA, TRESC FROM W ORDER BY NAZWA"), dao::dbOpenSnapshot);
    std::vector<int> seen;
    for (; !rs.EOF(); rs.MoveNext()) {
        const int id = rs["ID"].Value().toLong();
        seen.push_back(id);
        if (rs["TRESC"].Value().get<QString>() != text(id))
            ADD_FAILURE() << "row " << id << " shows another row's text";
    }
    EXPECT_EQ(seen, ref);
    std::vector<int> back;
    for (rs.MoveLast(); !rs.BOF(); rs.MovePrevious()) {
        const int id = rs["ID"].Value().toLong();
        back.push_back(id);
        if (rs["TRESC"].Value().get<QString>() != text(id))
            ADD_FAILURE() << "row " << id << " shows another row's text on the way back";
    }
    EXPECT_EQ(back, std::vector<int>(ref.rbegin(), ref.rend()));
}

// Orders that no index gives, over values of every kind: the layer's own sort meets SQLite's.
TEST_F(DaoTest, AnOrderNoIndexGivesIsTheOneSqliteGives)
{
    db.Execute(QStringLiteral("CREATE TABLE V (ID COUNTER, N TEXT(20), D DATETIME, L LONG, R DOUBLE, K CURRENCY)"), dao::dbFailOnError);
    const char *names[] = {"ala", "Ala", "ąb", "Żaba", "zebra", "Łódź", "łódź", "10", "9", "a b", "", "Ćma", "cyrk", "é", "e"};
    const std::int64_t big = std::int64_t(1) << 60;
    dao::Transaction tx(db);
    for (int i = 0; i < 300; ++i) {
        const vb::Variant n = i % 17 == 0 ? vb::Variant(vb::Null) : vb::Variant(QString::fromUtf8(names[i % 15]));
        const vb::Variant d = i % 13 == 0 ? vb::Variant(vb::Null) : date(2020 + i % 3, 1 + i % 12, 1 + i % 28);
        const vb::Variant l = i % 11 == 0 ? vb::Variant(vb::Null) : vb::Variant((i % 7 - 3) * 1000000 + i % 5);
        const vb::Variant r = i % 9 == 0 ? vb::Variant(vb::Null) : vb::Variant((i % 6 - 2) * 0.25);
        const vb::Variant k = i % 5 == 0 ? vb::Variant(vb::Currency::fromRaw(big + i % 3)) : money(i % 2 ? "-1.5" : "0.0001");
        db.Execute(QStringLiteral("INSERT INTO V (N, D, L, R, K) VALUES (?, ?, ?, ?, ?)"), dao::dbFailOnError, {n, d, l, r, k});
    }
    tx.Commit();
    for (const char *order : {"N", "N DESC", "D, N", "R DESC, L", "L, R", "N, D DESC", "K DESC, N", "K, ID DESC"}) {
        const QString by = QString::fromLatin1(order);
        std::vector<int> ref;
        dao::Recordset fo = db.OpenRecordset(QStringLiteral("SELECT ID FROM V ORDER BY %1, ID").arg(by), dao::dbOpenForwardOnly);
        for (; !fo.EOF(); fo.MoveNext())
            ref.push_back(fo[0].Value().toLong());
        for (int type : {dao::dbOpenDynaset, dao::dbOpenSnapshot}) {
            SCOPED_TRACE(std::string(order) + (type == dao::dbOpenDynaset ? " dynaset" : " snapshot"));
            dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM V ORDER BY %1").arg(by), type);
            std::vector<int> ids;
            for (; !rs.EOF(); rs.MoveNext())
                ids.push_back(rs[QStringLiteral("ID")].Value().toLong());
            EXPECT_EQ(ids, ref);
        }
    }
}

// Blobs written by another program among a snapshot's sort keys: the order is SQLite's.
TEST_F(DaoTest, BlobsAmongTheSortKeysAreLeftToSqlite)
{
    db.Execute(QStringLiteral("CREATE TABLE B (ID COUNTER, N TEXT(20))"), dao::dbFailOnError);
    const char *names[] = {"ala", "Ala", "Żaba", "łódź", "10", ""};
    {
        dao::Transaction tx(db);
        for (int i = 0; i < 300; ++i)
            db.Execute(QStringLiteral("INSERT INTO B (N) VALUES (?)"), dao::dbFailOnError, {QString::fromUtf8(names[i % 6])});
        tx.Commit();
    }
    ASSERT_TRUE(asAnotherProgram(path, "UPDATE B SET N = x'00ff41' WHERE ID % 29 = 0; UPDATE B SET N = x'41' WHERE ID % 31 = 0"));
    for (const char *order : {"N", "N DESC"}) {
        SCOPED_TRACE(order);
        std::vector<int> ref, ids;
        dao::Recordset fo = db.OpenRecordset(QStringLiteral("SELECT ID FROM B ORDER BY %1, ID").arg(QLatin1String(order)), dao::dbOpenForwardOnly);
        for (; !fo.EOF(); fo.MoveNext())
            ref.push_back(fo[0].Value().toLong());
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B ORDER BY %1").arg(QLatin1String(order)), dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            ids.push_back(rs[QStringLiteral("ID")].Value().toLong());
        EXPECT_EQ(ids, ref);
    }
}

// A dynaset reads its first rows, then sorts the rest at once: a row another program moved
// meanwhile, before the place the walk had reached or after it, is met once at most.
TEST_F(DaoTest, RowsAnotherWriterMovesBeforeTheSortAreMetOnceAtMost)
{
    db.Execute(QStringLiteral("CREATE TABLE W (ID COUNTER, N TEXT(20))"), dao::dbFailOnError);
    for (int i = 0; i < 100; ++i)
        db.Execute(QStringLiteral("INSERT INTO W (N) VALUES (?)"), dao::dbFailOnError, {QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0'))});
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM W ORDER BY N"), dao::dbOpenDynaset);
    const int first = rs[QStringLiteral("ID")].Value().toLong();
    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    other.Execute(QStringLiteral("UPDATE W SET N = 'a' WHERE ID = 50"), dao::dbFailOnError);   // now before the walk's place
    other.Execute(QStringLiteral("UPDATE W SET N = 'z' WHERE ID = ?"), dao::dbFailOnError, {first});   // read, now last
    other.Close();
    std::vector<int> ids;
    for (; !rs.EOF(); rs.MoveNext())
        ids.push_back(rs[QStringLiteral("ID")].Value().toLong());
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(ids.front(), first);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 50), 0);
    EXPECT_EQ(ids.size(), 99u);
}

INSTANTIATE_TEST_SUITE_P(Orders, Keysets, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Indexed" : "Sorted"; });

// What an opening learnt of a query (rows of one table, read when reached) holds until the
// schema changes: after another program made the table a grouping view, the same query reads
// the view's rows.
TEST_F(DaoTest, AQueryIsJudgedAgainWhenAnotherProgramChangesTheSchema)
{
    makeLedger();
    for (int lp = 1; lp <= 3; ++lp)
        addRow(lp, date(2024, 1, lp), money("1"), QStringLiteral("r%1").arg(lp));
    db.Execute(QStringLiteral("CREATE TABLE WIDOK (LP LONG, OPIS TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO WIDOK (LP, OPIS) VALUES (7, 'x')"));
    const QString sql = QStringLiteral("SELECT LP, OPIS FROM WIDOK ORDER BY LP");
    const auto lps = [&] {
        QStringList out;
        for (dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot); !rs.EOF(); rs.MoveNext())
            out << rs["LP"].Value().toString();
        return out.join(u',');
    };
    EXPECT_EQ(lps(), QStringLiteral("7"));
    ASSERT_TRUE(asAnotherProgram(
        path, "DROP TABLE WIDOK; CREATE VIEW WIDOK AS SELECT LP, OPIS FROM KSIEGA GROUP BY LP, OPIS HAVING LP > 1"));
    EXPECT_EQ(lps(), QStringLiteral("2,3"));
}

} // namespace
