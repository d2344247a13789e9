// Recordsets: moving, counting, editing, finding and seeking, with Jet's errors.
#include "daotest.h"
#include <cstring>
#include <memory>

using namespace daotest;

namespace {

// Runs recordsets through moving, editing, finding and seeking over a small ledger table, KSIEGA,
// that is filled afresh before each test with LP running from 1 to 5. The tests open recordsets on
// it by table name or query and check three things: the current row's values, the error number
// that errorOf catches, and what a separate query through scalar finds stored in the table. Most
// expected numbers rest on these five rows, so a change to the data in SetUp shifts results
// throughout. Within a test the steps build on each other, because the current row, an open edit
// and the numbers already given out carry over from one line to the next.
class Recordsets : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        makeLedger();
        // Row i gets LP i + 1 and the 10th of month i + 1, so "ćma" is LP 3, dated 10 March 2023.
        // The mix of case and Polish letters is what the find and index tests sort and compare.
        const char *opis[] = {"ala", "Łukasz", "ćma", "Zenon", "łoś"};
        for (int i = 0; i < 5; ++i)
            addRow(i + 1, date(2023, i + 1, 10), money("1.5"), QString::fromUtf8(opis[i]));
    }
};

// One script runs on all three types, which differ here only in the count before the end has been
// reached. It steps off both ends of the rows and returns, then jumps by offset, bookmark and
// position.
TEST_F(Recordsets, MovingAndCountingAsJetDoes)
{
    for (int type : {dao::dbOpenTable, dao::dbOpenDynaset, dao::dbOpenSnapshot}) {
        SCOPED_TRACE(type);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"), type);
        EXPECT_FALSE(rs.BOF());
        EXPECT_FALSE(rs.EOF());
        // Jet counts the rows reached so far; a table knows its count.
        EXPECT_EQ(rs.RecordCount(), type == dao::dbOpenTable ? 5 : 1);
        // Reaching the last row makes the count complete for every type, so 1 becomes 5 on a
        // dynaset or snapshot.
        rs.MoveLast();
        EXPECT_EQ(rs.RecordCount(), 5);
        EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(5));
        // Positions count from 0, so the fifth row is at 4.
        EXPECT_EQ(rs.AbsolutePosition(), 4);
        // The first step past the last row is allowed and only sets EOF. A second step from there
        // raises, since there is no row to leave.
        rs.MoveNext();
        EXPECT_TRUE(rs.EOF());
        EXPECT_FALSE(rs.BOF());
        EXPECT_EQ(errorOf([&] { rs[QStringLiteral("LP")].Value(); }), dao::err::NoCurrentRecord);
        EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), dao::err::NoCurrentRecord);
        // Without a current row the position is -1 rather than the row count.
        EXPECT_EQ(rs.AbsolutePosition(), -1);
        // From EOF a step back lands on the last row again, not on the one before it. The
        // lower-case name also shows that column lookup ignores case.
        rs.MovePrevious();
        EXPECT_EQ(rs[QStringLiteral("lp")].Value(), vb::Variant(5));
        rs.MoveFirst();
        // The same rule at the front: one step before the first row sets BOF, a second one raises,
        // and MoveNext then returns to the first row.
        rs.MovePrevious();
        EXPECT_TRUE(rs.BOF());
        EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), dao::err::NoCurrentRecord);
        rs.MoveNext();
        // Column 1 is LP because ID is column 0.
        EXPECT_EQ(rs[1].Value(), vb::Variant(1));
        // Offsets count from the current row: 1 + 3 gives LP 4, where the bookmark is taken, and 4
        // - 2 gives LP 2. Setting the bookmark then returns to LP 4 whatever the position in
        // between.
        rs.Move(3);
        EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(4));
        const QByteArray mark = rs.Bookmark();
        rs.Move(-2);
        EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(2));
        rs.SetBookmark(mark);
        EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(4));
        rs.SetAbsolutePosition(0);
        EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(1));
        // Bytes that did not come from Bookmark() are refused with an error rather than moving to
        // some row.
        EXPECT_EQ(errorOf([&] { rs.SetBookmark(QByteArray("x")); }), dao::err::InvalidBookmark);
        rs.Close();
        // A closed recordset is no longer a valid object, so closing it twice raises instead of
        // passing silently.
        EXPECT_EQ(errorOf([&] { rs.Close(); }), dao::err::ObjectInvalid);
    }

    // With no rows BOF and EOF are both true, which no position in a filled recordset gives above.
    // MoveFirst and MoveLast raise here too, so callers have to test for emptiness before moving.
    dao::Recordset empty = db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA WHERE LP > 100"));
    EXPECT_TRUE(empty.BOF());
    EXPECT_TRUE(empty.EOF());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { empty.MoveFirst(); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.MoveLast(); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.MoveNext(); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty[QStringLiteral("LP")].Value(); }), dao::err::NoCurrentRecord);
}

TEST_F(Recordsets, FieldsByNameAndIndexWithTheirTypes)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA ORDER BY LP"), dao::dbOpenSnapshot);
    ASSERT_EQ(rs.Fields().Count(), 7);
    EXPECT_EQ(rs.Fields()[2].Name(), u"DATA");
    EXPECT_EQ(rs.Fields()[QStringLiteral("kwota")].Type(), dao::dbCurrency);
    // For a text column the size is the longest text it takes, the limit that the editing test
    // runs into.
    EXPECT_EQ(rs.Fields()[QStringLiteral("OPIS")].Size(), 10);
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(1));
    EXPECT_EQ(rs["Id"].Value(), vb::Variant(1));
    EXPECT_EQ(rs[QStringLiteral("DATA")].Value(), date(2023, 1, 10));
    EXPECT_EQ(rs[QStringLiteral("KWOTA")].Value(), money("1.5"));
    EXPECT_EQ(rs[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("ala")));
    EXPECT_EQ(rs[QStringLiteral("ZAKUP")].Value(), vb::Variant(false));
    // addRow is given no value for this column, so it reads as Null and not as 0.
    EXPECT_TRUE(rs[QStringLiteral("ILE")].Value().isNull());
    EXPECT_TRUE(rs.Fields().Contains(QStringLiteral("opis")));
    EXPECT_FALSE(rs.Fields().Contains(QStringLiteral("opisy")));
    // The lookup itself raises, before any value is asked for, whether the name comes as a QString
    // or a C string. Index 7 is one past the last of the seven columns, 0 to 6.
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("BRAK")]; }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs["BRAK"]; }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs[7]; }), dao::err::ItemNotFound);
    // Expressions take Jet's types: Currency times a number is Currency.
    rs = db.OpenRecordset(QStringLiteral("SELECT LP * 2 AS A, KWOTA * 2 AS B, 'x' & OPIS AS C, 3000000000 AS D FROM KSIEGA"),
                          dao::dbOpenSnapshot);
    // The row read is the one with LP 1: 1 * 2 = 2, 1.5 * 2 = 3 still as Currency, and 'x' joined
    // to "ala". The literal 3000000000 is above 2147483647, the largest 32-bit integer, so it is
    // expected as a double.
    EXPECT_EQ(rs[QStringLiteral("A")].Value(), vb::Variant(2));
    EXPECT_EQ(rs[QStringLiteral("B")].Value(), money("3"));
    EXPECT_EQ(rs[QStringLiteral("B")].Type(), dao::dbCurrency);
    EXPECT_EQ(rs[QStringLiteral("C")].Value(), vb::Variant(QStringLiteral("xala")));
    EXPECT_EQ(rs[QStringLiteral("D")].Value(), vb::Variant(3000000000.0));
}

// Names given as C strings are remembered by their address: names side by side in memory, more
// names than are remembered at once, and a buffer reused for another name each find their own
// column on every row.
TEST_F(Recordsets, FieldsByCStringNamesWhereverTheyLie)
{
    // Five names lie in one array, each ended by its own zero byte. "LP" takes bytes 0 to 2, so
    // "OPIS" starts at 3, "KWOTA" at 8, "ID" at 14 and "DATA" at 17. Each address is paired with
    // the column's index in SELECT *.
    static const char packed[] = "LP\0OPIS\0KWOTA\0ID\0DATA";
    const std::vector<std::pair<const char *, int>> sideBySide = {
        {packed, 1}, {packed + 3, 4}, {packed + 8, 3}, {packed + 14, 0}, {packed + 17, 2}};
    // 40 copies of the names, each at its own address.
    std::vector<std::unique_ptr<char[]>> copies;
    // These pointers lead into the buffers that `copies` owns, so `copies` has to live as long as
    // they are used. When that vector grows it moves the owners but not the buffers, and the
    // addresses stay good.
    std::vector<std::pair<const char *, int>> many;
    for (int i = 0; i < 40; ++i) {
        // The names repeat every five entries: i = 7 takes entry 2, "KWOTA", with column 3.
        const auto &[name, col] = sideBySide[static_cast<size_t>(i) % sideBySide.size()];
        copies.push_back(std::make_unique<char[]>(std::strlen(name) + 1));
        std::strcpy(copies.back().get(), name);
        many.emplace_back(copies.back().get(), col);
    }
    for (const auto &names : {sideBySide, many}) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA ORDER BY LP"), dao::dbOpenSnapshot);
        for (int row = 0; !rs.EOF(); rs.MoveNext(), ++row) {
            SCOPED_TRACE(row);
            for (const auto &[name, col] : names) {
                SCOPED_TRACE(name);
                // Reading by index goes round the name lookup, so a name matched to the wrong
                // column shows up as a difference.
                EXPECT_EQ(rs[name].Value(), rs[col].Value());
            }
            // One buffer holds three names in turn at the same address. If the address alone
            // decided, "LP" would give the OPIS column found just before, and "BRAK" would give LP
            // instead of raising.
            char reused[8];
            std::strcpy(reused, "OPIS");
            EXPECT_EQ(rs[static_cast<const char *>(reused)].Value(), rs[4].Value());
            std::strcpy(reused, "LP");
            EXPECT_EQ(rs[static_cast<const char *>(reused)].Value(), vb::Variant(row + 1));
            std::strcpy(reused, "BRAK");
            EXPECT_EQ(errorOf([&] { rs[static_cast<const char *>(reused)]; }), dao::err::ItemNotFound);
        }
    }
}

// A name found before is found again only on the recordset it was found on while it is open:
// not on a closed one nor through a handle that gave the recordset away; a copy shares it, and
// a name too long to be kept is looked up each time.
TEST_F(Recordsets, CStringNamesFoundBeforeOnClosedCopiedAndMovedRecordsets)
{
    static const char longName[] = "A_NAME_LONGER_THAN_THIRTY_ONE_BYTES";
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT LP, OPIS AS A_NAME_LONGER_THAN_THIRTY_ONE_BYTES FROM KSIEGA ORDER BY LP"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs["LP"].Value(), vb::Variant(1));
    // The second pass asks for the same address again, when a remembered name would be used. At 35
    // characters this one has to give the right column both times.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(rs[longName].Value(), rs[1].Value());
    // A copy is another handle on the same recordset, position included: moving `rs` to the second
    // row makes `copy` read LP 2.
    dao::Recordset copy = rs;
    rs.MoveNext();
    EXPECT_EQ(copy["LP"].Value(), vb::Variant(2));
    // After a move the source handle holds no recordset and raises, even for "LP", which it found
    // a moment ago. The new owner keeps the row. Move assignment below follows the same rule as
    // move construction.
    dao::Recordset taken = std::move(copy);
    EXPECT_EQ(errorOf([&] { copy["LP"]; }), dao::err::ObjectInvalid);
    EXPECT_EQ(taken["LP"].Value(), vb::Variant(2));
    dao::Recordset assigned;
    assigned = std::move(taken);
    EXPECT_EQ(errorOf([&] { taken["LP"]; }), dao::err::ObjectInvalid);
    EXPECT_EQ(assigned["LP"].Value(), vb::Variant(2));
    // The field is taken while the recordset is open. Closing through `rs` ends it for every
    // handle that shares it, so both `assigned` and this field raise afterwards.
    dao::Field kept = rs["LP"];
    rs.Close();
    EXPECT_EQ(errorOf([&] { rs["LP"]; }), dao::err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { assigned["LP"]; }), dao::err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { kept.Value(); }), dao::err::ObjectInvalid);
}

TEST_F(Recordsets, AutonumberIsKnownAtAddNewAndNeverGivenAgain)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset);
    // The number can be read before Update: five rows exist, so the new one is 6. It can be read
    // but not assigned.
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), dao::dbEditAdd);
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(6));
    EXPECT_EQ(rs[QStringLiteral("KWOTA")].Value(), money("0"));        // the default
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("ID")] = 77; }), dao::err::FieldNotUpdatable);
    rs[QStringLiteral("LP")] = 6;
    rs.Update();
    EXPECT_EQ(rs.EditMode(), dao::dbEditNone);
    // LastModified is the bookmark of the row just stored, and setting it makes that row current.
    rs.SetBookmark(rs.LastModified());
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(6));

    // Deleting the highest rows does not free their numbers, nor does a cancelled AddNew: the
    // number shown is reserved in the file.
    db.Execute(QStringLiteral("DELETE FROM KSIEGA WHERE ID >= 5"));
    // IDs 5 and 6 have just been deleted and the highest left is 4, yet the next number is 7.
    rs.AddNew();
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(7));
    rs.CancelUpdate();
    // Closing and reopening the database drops whatever the connection held in memory. The number
    // 7 was used up by the cancelled row, so 8 can only come from what the file keeps.
    db.Close();
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    rs = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenTable);
    rs.AddNew();
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(8));
    rs.Update();
    // A plain INSERT draws on the same numbering as AddNew, so it gets 9.
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP) VALUES (9)"), dao::dbFailOnError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM KSIEGA WHERE LP = 9")), vb::Variant(9));
}

// A number handed out in one transaction is not taken for the next one when another connection
// has added rows in between, even if this one changed nothing since (a first statement that
// takes the write lock without changing a row).
TEST_F(Recordsets, AutonumberAfterAnotherConnectionAdded)
{
    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    const auto addThrough = [](dao::Database &d) {
        dao::Transaction tx(d);
        // IDs start at 1, so the condition matches no row and the statement changes nothing.
        d.Execute(QStringLiteral("UPDATE KSIEGA SET LP = LP WHERE ID = 0"), dao::dbFailOnError);
        dao::Recordset rs = d.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset, dao::dbAppendOnly);
        rs.AddNew();
        // The number is read while the new row is still being edited, because after Update the
        // current row need not be the new one.
        const vb::Variant id = rs[QStringLiteral("ID")].Value();
        rs.Update();
        tx.Commit();
        return id;
    };
    // The calls alternate between the connections. The third is the critical one: the first
    // connection last gave out 6 itself, and must give 8, not the 7 that the other has used since.
    EXPECT_EQ(addThrough(db), vb::Variant(6));
    EXPECT_EQ(addThrough(other), vb::Variant(7));
    EXPECT_EQ(addThrough(db), vb::Variant(8));
    other.Close();
}

TEST_F(Recordsets, EditUpdateDeleteAndTheirErrors)
{
    // X is computed from LP, so the recordset can be updated as a whole while that one column
    // cannot.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT LP, OPIS, KWOTA, LP * 10 AS X FROM KSIEGA WHERE LP <= 3 ORDER BY LP"));
    ASSERT_TRUE(rs.Updatable());
    // Update, CancelUpdate and assigning to a field all need an edit opened by Edit or AddNew
    // first, and raise the same error without one.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::UpdateWithoutAddNew);
    EXPECT_EQ(errorOf([&] { rs.CancelUpdate(); }), dao::err::UpdateWithoutAddNew);
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("OPIS")] = QStringLiteral("x"); }), dao::err::UpdateWithoutAddNew);
    rs.Edit();
    rs[QStringLiteral("OPIS")] = QStringLiteral("zmiana");
    // During an edit a field reads back the pending value, before anything is stored.
    EXPECT_EQ(rs[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("zmiana")));
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("X")] = 5; }), dao::err::FieldNotUpdatable);
    // The text has 14 characters and the column takes 10, so it is refused rather than cut. A
    // refused assignment leaves the edit open with its earlier values: the Update below still
    // stores "zmiana".
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("OPIS")] = QStringLiteral("za długi tekst"); }), dao::err::FieldTooSmall);
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("KWOTA")] = QStringLiteral("abc"); }), dao::err::DataConversion);
    // Text is converted to the column's type, here with a decimal comma, and is stored as 2.75.
    rs[QStringLiteral("KWOTA")] = QStringLiteral("2,75");
    rs.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPIS FROM KSIEGA WHERE LP = 1")), vb::Variant(QStringLiteral("zmiana")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KWOTA FROM KSIEGA WHERE LP = 1")), money("2.75"));

    // Moving away drops an edit that was not stored.
    rs.Edit();
    rs[QStringLiteral("OPIS")] = QStringLiteral("porzucone");
    rs.MoveNext();
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPIS FROM KSIEGA WHERE LP = 1")), vb::Variant(QStringLiteral("zmiana")));

    // A field of one row assigned to another's, as VB writes rs!A = other!A.
    dao::Recordset other = db.OpenRecordset(QStringLiteral("SELECT OPIS FROM KSIEGA WHERE LP = 5"), dao::dbOpenSnapshot);
    // The abandoned edit ended with the move to LP 2, so this opens a new one on that row. It
    // takes its text from LP 5.
    rs.Edit();
    rs[QStringLiteral("OPIS")] = other[QStringLiteral("OPIS")];
    rs.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPIS FROM KSIEGA WHERE LP = 2")), vb::Variant(QStringLiteral("łoś")));

    // A deleted row stays current until the next move, but reading or deleting it again raises.
    // Moving on from it reaches LP 3, and moving back skips it and reaches LP 1.
    rs.Delete();
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("OPIS")].Value(); }), dao::err::RecordDeleted);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), dao::err::RecordDeleted);
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(3));
    rs.MovePrevious();
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(1));
    rs.MoveLast();
    // Of the three rows the query chose two are left, while the table still has four.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(4));

    // A row deleted by someone else cannot be edited, nor updated when deleted during the edit.
    rs.MoveFirst();
    // The edit is opened before the other statement deletes the row, so the loss is only met at
    // Update. The failed edit is still open and has to be cancelled; a new Edit then fails at
    // once.
    rs.Edit();
    rs[QStringLiteral("OPIS")] = QStringLiteral("nic");
    db.Execute(QStringLiteral("DELETE FROM KSIEGA WHERE LP = 1"));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::RecordDeleted);
    rs.CancelUpdate();
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), dao::err::RecordDeleted);
}

TEST_F(Recordsets, WhatCannotBeWrittenIsRefused)
{
    dao::Recordset snap = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenSnapshot);
    EXPECT_EQ(errorOf([&] { snap.AddNew(); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { snap.Edit(); }), dao::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { snap.Delete(); }), dao::err::ReadOnly);
    dao::Recordset ro = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenTable, dao::dbReadOnly);
    EXPECT_EQ(errorOf([&] { ro.Edit(); }), dao::err::ReadOnly);
    // A grouped row stands for several table rows and a joined one for rows of two sources, so
    // neither can be written through.
    dao::Recordset grouped = db.OpenRecordset(QStringLiteral("SELECT ZAKUP, count(*) AS N FROM KSIEGA GROUP BY ZAKUP"));
    EXPECT_FALSE(grouped.Updatable());
    EXPECT_EQ(errorOf([&] { grouped.Edit(); }), dao::err::ReadOnly);
    dao::Recordset joined = db.OpenRecordset(QStringLiteral("SELECT a.LP, b.OPIS FROM KSIEGA a, KSIEGA b WHERE a.ID = b.ID"));
    EXPECT_FALSE(joined.Updatable());
    // The table type takes a table's name, not a query, even one that returns the whole table. A
    // DELETE cannot be opened as a recordset either, and the count of 5 shows that it did not run.
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA"), dao::dbOpenTable); }), dao::err::InvalidOperation);
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("DELETE FROM KSIEGA")); }), dao::err::InvalidOperation);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(5));

    // A duplicate key or a missing required value leaves the edit open to be corrected.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"));
    rs.AddNew();
    // The new row's number is kept so that the INSERT below can take it first, which makes Update
    // collide on the key.
    const vb::Variant id = rs[QStringLiteral("ID")].Value();
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (ID, LP) VALUES (?, 99)"), dao::dbFailOnError, {id});
    EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::DuplicateKey);
    EXPECT_EQ(rs.EditMode(), dao::dbEditAdd);
    rs.CancelUpdate();
    // The next new row gets another number. With the same one this Update would fail as a
    // duplicate again.
    rs.AddNew();
    EXPECT_NE(rs[QStringLiteral("ID")].Value(), id);
    rs.Update();
}

TEST_F(Recordsets, ForwardOnlyStreamsOnePass)
{
    // A single pass can be asked for by type or as an option on a snapshot, and both have to
    // behave alike.
    for (auto [type, options] : {std::pair{int(dao::dbOpenForwardOnly), 0}, std::pair{int(dao::dbOpenSnapshot), int(dao::dbForwardOnly)}}) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT LP FROM KSIEGA ORDER BY LP DESC"), type, options);
        QStringList seen;
        while (!rs.EOF()) {
            seen << rs[0].Value().toString();
            rs.MoveNext();
        }
        EXPECT_EQ(seen.join(u','), u"5,4,3,2,1");
        // The walk has passed all the rows, so the count is complete even though none can be
        // returned to.
        EXPECT_EQ(rs.RecordCount(), 5);
        EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), dao::err::OperationNotSupported);
        EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), dao::err::OperationNotSupported);
        EXPECT_EQ(errorOf([&] { rs.Edit(); }), dao::err::ReadOnly);
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT LP FROM KSIEGA ORDER BY LP"), dao::dbOpenForwardOnly);
    // MoveLast is allowed because it only goes forward. It stops on the last row, and one more
    // step reaches EOF.
    rs.MoveLast();
    EXPECT_EQ(rs[0].Value(), vb::Variant(5));
    EXPECT_EQ(rs.RecordCount(), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
}

TEST_F(Recordsets, AppendOnlyShowsOnlyItsNewRows)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset, dao::dbAppendOnly);
    // The recordset opens empty although the table holds five rows. Only the row added through it
    // is counted and reached, while the table itself grows to 6.
    EXPECT_TRUE(rs.EOF());
    rs.AddNew();
    rs[QStringLiteral("LP")] = 6;
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(6));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(6));
}

TEST_F(Recordsets, FindWithJetCriteria)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA ORDER BY LP"), dao::dbOpenDynaset);
    // Each case gives the LP that a search from either end should stop at. "OPIS Like 'ł*'"
    // matches Łukasz and łoś, so 2 and 5. The date literal is month first: 1 April leaves the rows
    // of April and May, 4 and 5, while 4 January would have let in row 1.
    struct Case {
        const char *criteria;
        int first;      // LP found by FindFirst; 0: no match
        int last;       // by FindLast
    } const cases[] = {
        {"LP = 3", 3, 3},
        {"OPIS = 'ŁUKASZ'", 2, 2},                 // case-blind, Polish letters too
        {"OPIS Like 'ł*'", 2, 5},
        {"LP > 1 AND OPIS < 'd'", 3, 3},           // ćma sorts before d, after c
        {"DATA >= #4/1/2023# AND ZAKUP = False", 4, 5},
        {"KWOTA = 1.5", 1, 5},
        {"LP = 42", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        // The search starts from row 2, so an unchanged position can be told from a jump to the
        // first row. It also shows that FindFirst looks from the beginning: "KWOTA = 1.5" has to
        // find row 1, behind the current one.
        rs.MoveFirst();
        rs.MoveNext();
        rs.FindFirst(QString::fromUtf8(c.criteria));
        EXPECT_EQ(rs.NoMatch(), c.first == 0);
        EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(c.first ? c.first : 2)); // no match: stays
        rs.FindLast(QString::fromUtf8(c.criteria));
        EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(c.last ? c.last : 2));
    }
    // The value is passed apart from the criteria. The searches go from 2 on to 3 and back to 2;
    // before that only LP 1 is left, which fails the condition, so the last one finds nothing.
    rs.FindFirst(QStringLiteral("LP >= ?"), {2});
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(2));
    rs.FindNext(QStringLiteral("LP >= ?"), {2});
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(3));
    rs.FindPrevious(QStringLiteral("LP >= ?"), {2});
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(2));
    rs.FindPrevious(QStringLiteral("LP >= ?"), {2});
    EXPECT_TRUE(rs.NoMatch());
    // Quotes and SQL inside a parameter are compared as plain text. Were they read as part of the
    // criteria, "OR 1=1" would match a row.
    rs.FindFirst(QStringLiteral("OPIS = ?"), {QStringLiteral("o'brien' OR 1=1 --")});
    EXPECT_TRUE(rs.NoMatch());
    // A criterion naming an unknown column and one that cannot be parsed raise different errors,
    // and neither is reported as a mere lack of a match.
    EXPECT_EQ(errorOf([&] { rs.FindFirst(QStringLiteral("BRAK = 1")); }), 3070);
    EXPECT_EQ(errorOf([&] { rs.FindFirst(QStringLiteral("LP = ")); }), dao::err::SyntaxError);
    dao::Recordset table = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenTable);
    EXPECT_EQ(errorOf([&] { table.FindFirst(QStringLiteral("LP = 1")); }), dao::err::OperationNotSupported);
}

TEST_F(Recordsets, SeekOnTheCurrentIndex)
{
    dao::TableDef td = db.TableDefs()[QStringLiteral("KSIEGA")];
    dao::Index byOpis = td.CreateIndex(QStringLiteral("OPIS"));
    byOpis.Fields().Append(byOpis.CreateField(QStringLiteral("OPIS")));
    td.Indexes().Append(byOpis);

    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenTable, dao::dbReadOnly);
    // Seek works only on an index chosen beforehand, and choosing one that does not exist raises.
    EXPECT_EQ(errorOf([&] { rs.Seek(QStringLiteral("="), {1}); }), dao::err::NoCurrentIndex);
    EXPECT_EQ(errorOf([&] { rs.SetIndex(QStringLiteral("Brak")); }), 3800);
    rs.SetIndex(QStringLiteral("primarykey"));
    rs.Seek(QStringLiteral("="), {4});
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(4));
    rs.Seek(QStringLiteral("="), {QStringLiteral("2")}); // converted to the key's type
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(2));
    // A failed Seek leaves the current row where it was, still LP 2, so callers have to check
    // NoMatch before reading.
    rs.Seek(QStringLiteral("="), {42});
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(2));

    // In the order of a text index: Polish and case-blind.
    rs.SetIndex(QStringLiteral("OPIS"));
    QStringList order;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
        order << rs[QStringLiteral("OPIS")].Value().toString();
    EXPECT_EQ(order.join(u','), QString::fromUtf8("ala,ćma,łoś,Łukasz,Zenon"));
    rs.Seek(QStringLiteral("="), {QStringLiteral("ZENON")});
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(4));
    // In the index's order ł comes after every word with a plain l, so the first entry at or after
    // "LU" is łoś and not Łukasz.
    rs.Seek(QStringLiteral(">="), {QStringLiteral("LU")});
    EXPECT_EQ(rs[QStringLiteral("OPIS")].Value(), vb::Variant(QString::fromUtf8("łoś")));
    // With "<" the row found is the last one before the key, ćma, and not the first of the index.
    // MoveNext then goes on in the index's order to łoś, although their LPs are 3 and 5.
    rs.Seek(QStringLiteral("<"), {QStringLiteral("d")});
    EXPECT_EQ(rs[QStringLiteral("OPIS")].Value(), vb::Variant(QString::fromUtf8("ćma")));
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("OPIS")].Value(), vb::Variant(QString::fromUtf8("łoś")));
    // The key equals Łukasz when case is ignored, so "<=" stops on that row itself.
    rs.Seek(QStringLiteral("<="), {QString::fromUtf8("ŁUKASZ")});
    EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(2));
    rs.Seek(QStringLiteral(">"), {QStringLiteral("zz")});
    EXPECT_TRUE(rs.NoMatch());
    dao::Recordset dyn = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset);
    EXPECT_EQ(errorOf([&] { dyn.SetIndex(QStringLiteral("PrimaryKey")); }), dao::err::OperationNotSupported);
}

TEST_F(Recordsets, RequeryReadsTheTableAgain)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA WHERE LP > ?"), dao::dbOpenSnapshot, 0, {3});
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 2);
    // The new row meets the condition, yet the open snapshot still counts 2. Requery runs the
    // query again with the parameter kept from the opening, 3, and then finds rows 4, 5 and 6.
    addRow(6, date(2023, 6, 1), money("1"), QStringLiteral("nowy"));
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.Requery();
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 3);
    // A missing parameter raises at the opening, not when a row is first read.
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA WHERE LP > ?")); }), dao::err::TooFewParameters);
}

} // namespace

TEST_F(Recordsets, FieldHandlesKeptCopiedAndOutlivingTheirRecordset)
{
    // These are declared outside the block so that they outlive the recordset they come from.
    dao::Field lp, kept;
    {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA ORDER BY LP"), dao::dbOpenDynaset);
        lp = rs[QStringLiteral("LP")];
        dao::Field copy = lp;          // copies share the column
        dao::Field moved = std::move(copy);
        kept = moved;
        const dao::Field &alias = kept;
        kept = alias;                  // assigning a handle to itself keeps it
        EXPECT_EQ(kept.Name(), QStringLiteral("LP"));
        EXPECT_EQ(kept.Type(), dao::dbLong);
        EXPECT_EQ(kept.OrdinalPosition(), 1);
        rs.MoveNext();
        // A field handle holds the column and not a value: after the move every handle taken
        // earlier reads the new current row.
        EXPECT_EQ(lp.Value(), vb::Variant(2));
        EXPECT_EQ(moved.Value(), vb::Variant(2));
        // Assigning a recordset's field writes the value; assigning to a named handle rebinds it.
        rs.Edit();
        // The LP value 2 is converted to the type of ILE on assignment, which is why it is
        // compared with v16(2).
        rs["ILE"] = rs["LP"];
        EXPECT_EQ(rs["ILE"].Value(), v16(2));
        rs.CancelUpdate();
        // No edit is open here, so a write would raise. Assigning to a named handle only points it
        // at another column, and `lp`, which shared its old column, is not affected.
        moved = rs["OPIS"];
        EXPECT_EQ(moved.Value(), vb::Variant(QStringLiteral("Łukasz")));
        EXPECT_EQ(lp.Value(), vb::Variant(2));
        EXPECT_EQ(errorOf([&] { kept.SetAttributes(0); }), dao::err::InvalidOperation);

        // Handles stay good across Requery and read the first row again, whereas Close ends them
        // for reading and for assigning.
        rs.Requery();
        EXPECT_EQ(lp.Value(), vb::Variant(1));
        rs.Close();
        EXPECT_EQ(errorOf([&] { lp.Value(); }), dao::err::ObjectInvalid);
        EXPECT_EQ(errorOf([&] { lp.Name(); }), dao::err::ObjectInvalid);
        EXPECT_EQ(errorOf([&] { lp = 5; }), dao::err::ObjectInvalid);
    }
    // The recordset is gone; its handles still raise.
    for (const dao::Field *f : {&lp, &kept}) {
        EXPECT_EQ(errorOf([&] { f->Value(); }), dao::err::ObjectInvalid);
        EXPECT_EQ(errorOf([&] { f->Type(); }), dao::err::ObjectInvalid);
    }
    dao::TableDef td = db.CreateTableDef(QStringLiteral("NOWA"));
    // A field bound to a recordset, even one that is gone, cannot serve as the definition of a new
    // table's column.
    EXPECT_EQ(errorOf([&] { td.Fields().Append(kept); }), dao::err::InvalidOperation);
    // A handle that was never bound raises the same error as one whose recordset was closed.
    EXPECT_EQ(errorOf([&] { dao::Field().Value(); }), dao::err::ObjectInvalid);
}
