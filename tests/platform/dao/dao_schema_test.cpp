// Table definitions, fields and indexes as the programs build and change them.
#include "daotest.h"

using namespace daotest;

namespace {

// Builds tables, fields and indexes through the DAO objects or through SQL statements, then checks
// that the stored schema reads back the same way through both. Each test makes its own tables
// through the fixture's shared db handle. A definition is filled from the inside out: fields go
// into an index or a table definition, indexes into the table definition, and the definition into
// TableDefs, which stores it. After that, appends and deletes on the same object act on the stored
// table. Failures are checked by running the call inside errorOf and comparing the number it gives
// with a dao::err constant. Lookups often use a different letter case on purpose, because names
// must match case-blind.
class Schema : public DaoTest {};

TEST_F(Schema, FieldsReadBackWithTheirTypesSizesAndProperties)
{
    dao::TableDef td = db.CreateTableDef(QStringLiteral("Wszystko"));
    // One row describes both the field to create and what must be read back. Here size is what
    // CreateField gets and readSize is what Size() must report: a Long is created with 0 and reads
    // 4, a Text of 13 reads 13, a Memo reads 0.
    struct Def {
        const char *name;
        int type;
        int size;
        // Left as {} the variant is empty, so no default is set and DefaultValue() must come back
        // empty too.
        vb::Variant dflt;
        bool azl;
        bool required;
        int readSize;
    } const defs[] = {
        {"B", dao::dbBoolean, 0, true, false, false, 1},
        {"BY", dao::dbByte, 0, {}, false, false, 1},
        {"I", dao::dbInteger, 0, v16(1), false, false, 2},
        {"L", dao::dbLong, 0, 7, false, true, 4},
        {"C", dao::dbCurrency, 0, money("0.25"), false, false, 8},
        {"S", dao::dbSingle, 0, {}, false, false, 4},
        {"D", dao::dbDouble, 0, 2.5, false, false, 8},
        {"DT", dao::dbDate, 0, {}, false, false, 8},
        {"T", dao::dbText, 13, QString(), true, false, 13},
        {"T2", dao::dbText, 40, QStringLiteral("brak"), false, false, 40},
        {"M", dao::dbMemo, 0, {}, true, false, 0},
    };
    for (const Def &d : defs) {
        dao::Field f = td.CreateField(QString::fromLatin1(d.name), d.type, d.size);
        if (!d.dflt.isEmpty())
            f.SetDefaultValue(d.dflt);
        // AllowZeroLength is set and checked for Text and Memo only; the other rows carry false
        // just to fill the column.
        if (d.type == dao::dbText || d.type == dao::dbMemo)
            f.SetAllowZeroLength(d.azl);
        f.SetRequired(d.required);
        td.Fields().Append(f);
    }
    db.TableDefs().Append(td);
    // Closing and opening the file again makes the checks below depend on what was stored, not on
    // objects still held in memory.
    db.Close();
    db = dao::DBEngine::Workspaces(0).OpenDatabase(path);

    dao::TableDef back = db.TableDefs()[QStringLiteral("wszystko")];
    // The lookup was in lower case, yet the name keeps the spelling it was created with.
    EXPECT_EQ(back.Name(), u"Wszystko");
    // This has to be an assertion that stops the test, since the loop uses the field count to
    // index defs and a larger count would read past its end.
    ASSERT_EQ(back.Fields().Count(), static_cast<int>(std::size(defs)));
    for (int i = 0; i < back.Fields().Count(); ++i) {
        const Def &d = defs[i];
        SCOPED_TRACE(d.name);
        dao::Field f = back.Fields()[i];
        EXPECT_EQ(f.Name(), QString::fromLatin1(d.name));
        EXPECT_EQ(f.Type(), d.type);
        EXPECT_EQ(f.Size(), d.readSize);
        // Positions count from 0 and follow the order of appending, which is also why defs[i] can
        // be paired with field i.
        EXPECT_EQ(f.OrdinalPosition(), i);
        EXPECT_EQ(f.DefaultValue(), d.dflt);
        EXPECT_EQ(f.Required(), d.required);
        if (d.type == dao::dbText || d.type == dao::dbMemo) {
            EXPECT_EQ(f.AllowZeroLength(), d.azl);
        }
        // The whole value is compared, not a single bit, so a stray autonumber flag would fail
        // here. Memo is expected to report the fixed flag like the numbers; Text alone reports the
        // variable one.
        EXPECT_EQ(f.Attributes(), d.type == dao::dbText ? dao::dbVariableField : dao::dbFixedField);
    }

    // A new row takes the defaults, each in its column's type.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Wszystko"));
    rs.AddNew();
    // The default is already visible in the new row before Update, and as a currency value.
    EXPECT_EQ(rs[QStringLiteral("C")].Value(), money("0.25"));
    // L is the required column. The value given here takes the place of its default 7.
    rs[QStringLiteral("L")] = 1;
    rs.Update();
    // Update after AddNew does not make the new row current, so the recordset has to be moved onto
    // it; it is the only row in the table.
    rs.MoveFirst();
    EXPECT_EQ(rs[QStringLiteral("B")].Value(), vb::Variant(true));
    EXPECT_EQ(rs[QStringLiteral("I")].Value(), v16(1));
    EXPECT_EQ(rs[QStringLiteral("C")].Value(), money("0.25"));
    EXPECT_EQ(rs[QStringLiteral("D")].Value(), vb::Variant(2.5));
    EXPECT_EQ(rs[QStringLiteral("T")].Value(), vb::Variant(QString()));
    EXPECT_EQ(rs[QStringLiteral("T2")].Value(), vb::Variant(QStringLiteral("brak")));
    EXPECT_TRUE(rs[QStringLiteral("DT")].Value().isNull());
    EXPECT_TRUE(rs[QStringLiteral("BY")].Value().isNull());
}

TEST_F(Schema, IndexesAndAutonumberReadBack)
{
    makeLedger();
    dao::TableDef td = db.CreateTableDef(QStringLiteral("KM_cele"));
    td.Fields().Append(td.CreateField(QStringLiteral("CEL"), dao::dbText, 50));
    td.Fields().Append(td.CreateField(QStringLiteral("ROK"), dao::dbInteger));
    td.Fields().Append(td.CreateField(QStringLiteral("MIESIAC"), dao::dbInteger));
    // The index has the same name as the column it covers, which must be allowed.
    dao::Index pk = td.CreateIndex(QStringLiteral("CEL"));
    pk.SetPrimary(true);
    pk.SetUnique(true);
    pk.Fields().Append(pk.CreateField(QStringLiteral("CEL")));
    td.Indexes().Append(pk);
    dao::Index two = td.CreateIndex(QStringLiteral("Okres"));
    two.Fields().Append(two.CreateField(QStringLiteral("ROK")));
    two.Fields().Append(two.CreateField(QStringLiteral("MIESIAC")));
    td.Indexes().Append(two);
    db.TableDefs().Append(td);

    dao::TableDef k = db.TableDefs()[QStringLiteral("KSIEGA")];
    // The autonumber flag is one bit among the attributes, so it is masked out before comparing.
    // LP is a plain column and must not carry it.
    EXPECT_EQ(k.Fields()[QStringLiteral("id")].Attributes() & dao::dbAutoIncrField, dao::dbAutoIncrField);
    EXPECT_EQ(k.Fields()[QStringLiteral("LP")].Attributes() & dao::dbAutoIncrField, 0);
    // The ledger table comes with two indexes: the unique primary key on ID and a plain one on LP
    // that allows duplicates.
    ASSERT_EQ(k.Indexes().Count(), 2);
    EXPECT_TRUE(k.Indexes()[QStringLiteral("primarykey")].Primary());
    EXPECT_TRUE(k.Indexes()[QStringLiteral("PrimaryKey")].Unique());
    EXPECT_EQ(k.Indexes()[QStringLiteral("PrimaryKey")].Fields()[0].Name(), u"ID");
    EXPECT_FALSE(k.Indexes()[QStringLiteral("LP")].Primary());
    EXPECT_FALSE(k.Indexes()[QStringLiteral("LP")].Unique());

    dao::TableDef c = db.TableDefs()[QStringLiteral("KM_CELE")];
    ASSERT_EQ(c.Indexes().Count(), 2);
    EXPECT_TRUE(c.Indexes()[QStringLiteral("CEL")].Primary());
    EXPECT_EQ(c.Indexes()[QStringLiteral("Okres")].Fields().Count(), 2);
    // The order of columns within an index is kept: ROK was appended first, so MIESIAC is at
    // position 1.
    EXPECT_EQ(c.Indexes()[QStringLiteral("Okres")].Fields()[1].Name(), u"MIESIAC");
    // A primary text key is case-blind, as Jet compares text.
    db.Execute(QStringLiteral("INSERT INTO KM_cele (CEL) VALUES ('Dojazd')"), dao::dbFailOnError);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("INSERT INTO KM_cele (CEL) VALUES ('DOJAZD')"), dao::dbFailOnError); }),
              dao::err::DuplicateKey);
    // CEL was never marked as required; being the primary key is enough to refuse a row that
    // leaves it out.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("INSERT INTO KM_cele (ROK) VALUES (1)"), dao::dbFailOnError); }),
              dao::err::NullInRequired);
    // Indexes of the same name on two tables do not collide.
    dao::TableDef t3 = db.CreateTableDef(QStringLiteral("Trzecia"));
    t3.Fields().Append(t3.CreateField(QStringLiteral("LP"), dao::dbLong));
    dao::Index lp = t3.CreateIndex(QStringLiteral("LP"));
    lp.Fields().Append(lp.CreateField(QStringLiteral("LP")));
    t3.Indexes().Append(lp);
    db.TableDefs().Append(t3);
    EXPECT_EQ(db.TableDefs()[QStringLiteral("Trzecia")].Indexes()[QStringLiteral("LP")].Name(), u"LP");

    // An index appended to a stored table.
    dao::Index rok = c.CreateIndex(QStringLiteral("ROK"));
    rok.Fields().Append(rok.CreateField(QStringLiteral("ROK")));
    // The definition c is already stored, so the index is created at once and the count goes from
    // 2 to 3 without a Refresh.
    c.Indexes().Append(rok);
    EXPECT_EQ(c.Indexes().Count(), 3);
    c.Indexes().Delete(QStringLiteral("rok"));
    EXPECT_EQ(c.Indexes().Count(), 2);
    // Deleting an index that is already gone is an error, not a silent success.
    EXPECT_EQ(errorOf([&] { c.Indexes().Delete(QStringLiteral("ROK")); }), dao::err::ItemNotFound);
}

TEST_F(Schema, TablesWithoutIndexesKeepTheirAutonumberOnly)
{
    dao::TableDef td = db.CreateTableDef(QStringLiteral("DEL_koszty"));
    dao::Field f = td.CreateField(QStringLiteral("LP"), dao::dbLong);
    // The attribute is set before the field is appended, so the column is stored as an autonumber
    // from the start.
    f.SetAttributes(dao::dbAutoIncrField);
    td.Fields().Append(f);
    // Appended after its first column: the rest go straight into the stored table.
    db.TableDefs().Append(td);
    td.Fields().Append(td.CreateField(QStringLiteral("KWOTA"), dao::dbCurrency));
    db.TableDefs().Refresh();
    dao::TableDef back = db.TableDefs()[QStringLiteral("del_koszty")];
    // An autonumber column must not show up as an index that the program never defined.
    EXPECT_EQ(back.Indexes().Count(), 0);
    EXPECT_EQ(back.Fields().Count(), 2);
    // Both the handle that did the appending and a freshly fetched one must see the two columns.
    EXPECT_EQ(td.Fields().Count(), 2);
    EXPECT_NE(back.Fields()[QStringLiteral("LP")].Attributes() & dao::dbAutoIncrField, 0);
}

TEST_F(Schema, NewColumnReadsNullInRowsThatExist)
{
    makeLedger();
    // This row has to exist before the column is added; it is the one that must read Null
    // afterwards.
    addRow(1, date(2023, 1, 2), money("5"), QStringLiteral("a"));
    dao::TableDef td = db.TableDefs()[QStringLiteral("ksiega")];
    dao::Field f = td.CreateField(QStringLiteral("REMANENT"), dao::dbCurrency);
    // The default applies to rows added later only. SQLite's own ADD COLUMN with a DEFAULT would
    // show 0 in the old rows as well, so a change to how columns are added can easily break this.
    f.SetDefaultValue(v16(0));
    td.Fields().Append(f);
    db.TableDefs().Refresh();
    addRow(2, date(2023, 1, 3), money("6"), QStringLiteral("b"));
    // The helper shows Null as "~". Row 1 is older than the column and gives "~"; row 2 came after
    // it and gives the default, 0.
    EXPECT_EQ(column(QStringLiteral("SELECT REMANENT FROM KSIEGA ORDER BY LP")), (QStringList{QStringLiteral("~"), QStringLiteral("0")}));
    EXPECT_TRUE(td.Fields().Contains(QStringLiteral("remanent")));
    // The name has to match in full; sharing a beginning with a real column is not enough.
    EXPECT_FALSE(td.Fields().Contains(QStringLiteral("remanent2")));

    // A column that exists already: 3191, and the column keeps its type and default.
    dao::Field again = td.CreateField(QStringLiteral("Remanent"), dao::dbText, 5);
    EXPECT_EQ(errorOf([&] { td.Fields().Append(again); }), dao::err::FieldExists);
    EXPECT_EQ(td.Fields()[QStringLiteral("REMANENT")].Type(), dao::dbCurrency);
    // The default was given as a 16-bit integer and reads back in the column's own type, currency.
    EXPECT_EQ(td.Fields()[QStringLiteral("REMANENT")].DefaultValue(), money("0"));
    // Twice in a definition not yet stored.
    dao::TableDef n = db.CreateTableDef(QStringLiteral("N"));
    n.Fields().Append(n.CreateField(QStringLiteral("A"), dao::dbLong));
    // The definition n is never added to TableDefs, so the duplicate has to be caught in the
    // definition itself, and case-blind: "a" clashes with "A".
    EXPECT_EQ(errorOf([&] { n.Fields().Append(n.CreateField(QStringLiteral("a"), dao::dbLong)); }), dao::err::FieldExists);
}

TEST_F(Schema, ChangesThroughStatementsAreSeenAtOnce)
{
    makeLedger();
    makeLedger(QStringLiteral("INNA"));
    addRow(1, date(2023, 1, 2), money("5"), QStringLiteral("a"));
    // The same statement text is opened before and after the table changes, so anything remembered
    // for it, such as the columns that * stands for, must be renewed.
    const QString all = QStringLiteral("SELECT * FROM KSIEGA ORDER BY LP");
    const QString joined = QStringLiteral("SELECT k.*, i.LP AS ILP FROM KSIEGA k LEFT JOIN INNA i ON i.LP = k.LP");
    // Both recordsets are opened only to be overtaken by the changes below: one dynaset on a
    // single table and one snapshot on a join, so that both kinds are covered.
    dao::Recordset before = db.OpenRecordset(all, dao::dbOpenDynaset);
    dao::Recordset beforeJoined = db.OpenRecordset(joined, dao::dbOpenSnapshot);
    dao::TableDef inna = db.TableDefs()[QStringLiteral("INNA")];
    EXPECT_EQ(inna.Fields().Count(), 7);

    // A new column is found at once, by a statement read before and by the table's definition.
    db.Execute(QStringLiteral("ALTER TABLE KSIEGA ADD COLUMN NOWA LONG"), dao::dbFailOnError);
    dao::Recordset rs = db.OpenRecordset(all, dao::dbOpenSnapshot);
    // The ledger's 7 columns and the new one.
    EXPECT_EQ(rs.Fields().Count(), 8);
    EXPECT_TRUE(rs[QStringLiteral("NOWA")].Value().isNull());
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("KSIEGA")].Fields().Contains(QStringLiteral("nowa")));

    // After a column is dropped, no value is read under another column's name.
    db.Execute(QStringLiteral("ALTER TABLE KSIEGA DROP COLUMN DATA"), dao::dbFailOnError);
    rs = db.OpenRecordset(all, dao::dbOpenSnapshot);
    EXPECT_FALSE(rs.Fields().Contains(QStringLiteral("DATA")));
    EXPECT_EQ(rs[QStringLiteral("KWOTA")].Value(), money("5"));
    EXPECT_EQ(rs[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("a")));
    rs = db.OpenRecordset(joined, dao::dbOpenSnapshot);
    EXPECT_EQ(rs[QStringLiteral("OPIS")].Value(), vb::Variant(QStringLiteral("a")));
    // A recordset opened before refuses to read its rows again under the old names.
    EXPECT_EQ(errorOf([&] { before.Requery(); }), dao::err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { beforeJoined.Requery(); }), dao::err::ObjectInvalid);
    // The definitions of the other tables are what they were.
    EXPECT_EQ(inna.Fields().Count(), 7);
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("INNA")].Fields().Contains(QStringLiteral("DATA")));
    db.Execute(QStringLiteral("DROP TABLE INNA"), dao::dbFailOnError);
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("INNA")));
}

TEST_F(Schema, TableErrorsCarryJetNumbers)
{
    makeLedger();
    dao::TableDef dup = db.CreateTableDef(QStringLiteral("Ksiega"));
    dup.Fields().Append(dup.CreateField(QStringLiteral("A"), dao::dbLong));
    // Creating a definition under a taken name succeeds; the clash, again case-blind, is reported
    // when it is appended.
    EXPECT_EQ(errorOf([&] { db.TableDefs().Append(dup); }), dao::err::ObjectExists);
    dao::TableDef empty = db.CreateTableDef(QStringLiteral("Pusta"));
    EXPECT_EQ(errorOf([&] { db.TableDefs().Append(empty); }), dao::err::NoFieldDefined);
    // The refused append must leave nothing behind under that name.
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("Pusta")));
    EXPECT_EQ(errorOf([&] { db.TableDefs()[QStringLiteral("Brak")]; }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { db.TableDefs().Delete(QStringLiteral("Brak")); }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { db.TableDefs()[QStringLiteral("KSIEGA")].Fields()[QStringLiteral("BRAK")]; }), dao::err::ItemNotFound);
    // A position beyond the end gives the same error as an unknown name; the table has 7 fields.
    EXPECT_EQ(errorOf([&] { db.TableDefs()[QStringLiteral("KSIEGA")].Fields()[99]; }), dao::err::ItemNotFound);
    // LP exists, so the error comes from the change itself: the default of a field in a stored
    // table cannot be set this way.
    EXPECT_EQ(errorOf([&] { db.TableDefs()[QStringLiteral("KSIEGA")].Fields()[QStringLiteral("LP")].SetDefaultValue(1); }),
              dao::err::InvalidOperation);

    const int before = db.TableDefs().Count();
    db.TableDefs().Delete(QStringLiteral("ksiega"));
    EXPECT_EQ(db.TableDefs().Count(), before - 1);
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("KSIEGA")));
    // A missing table has two numbers: looking it up in TableDefs gives ItemNotFound, opening a
    // recordset on it gives TableNotFound.
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("KSIEGA")); }), dao::err::TableNotFound);
}

TEST_F(Schema, DroppingColumnsTakesTheirOwnIndexesAlong)
{
    makeLedger();
    addRow(1, date(2023, 1, 2), money("5"), QStringLiteral("a"));
    dao::TableDef td = db.TableDefs()[QStringLiteral("KSIEGA")];
    // This index over two columns is what later keeps DATA from being dropped.
    dao::Index two = td.CreateIndex(QStringLiteral("Dwa"));
    two.Fields().Append(two.CreateField(QStringLiteral("DATA")));
    two.Fields().Append(two.CreateField(QStringLiteral("ILE")));
    td.Indexes().Append(two);

    td.Fields().Delete(QStringLiteral("opis"));
    EXPECT_FALSE(td.Fields().Contains(QStringLiteral("OPIS")));
    // LP has an index of its own: the index goes with the column.
    db.Execute(QStringLiteral("ALTER TABLE ksiega DROP COLUMN lp;"));
    EXPECT_FALSE(td.Fields().Contains(QStringLiteral("LP")));
    EXPECT_EQ(errorOf([&] { td.Indexes()[QStringLiteral("LP")]; }), dao::err::ItemNotFound);
    // A column of the key, or of an index of several columns, stays.
    EXPECT_EQ(errorOf([&] { td.Fields().Delete(QStringLiteral("ID")); }), dao::err::FieldInIndex);
    // No dbFailOnError is passed here, yet the error must still be raised.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("ALTER TABLE KSIEGA DROP COLUMN DATA")); }), dao::err::FieldInIndex);
    EXPECT_TRUE(td.Fields().Contains(QStringLiteral("DATA")));
    EXPECT_EQ(errorOf([&] { td.Fields().Delete(QStringLiteral("BRAK")); }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("ALTER TABLE KSIEGA DROP COLUMN BRAK")); }), dao::err::ItemNotFound);
    // With SQL, a missing table and a missing column of an existing table give different numbers.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("ALTER TABLE BRAK DROP COLUMN X")); }), dao::err::TableNotFound);
    // The row and its remaining values must survive the drops.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KWOTA FROM KSIEGA")), money("5"));
}

TEST_F(Schema, PlainLongKeyTakesItsDefaultAndRefusesDuplicates)
{
    // As STALE: a Long ID with the values the program gives, default 0, key "PrimaryKey".
    dao::TableDef td = db.CreateTableDef(QStringLiteral("STALE"));
    dao::Field id = td.CreateField(QStringLiteral("ID"), dao::dbLong);
    // A 16-bit 0 is given as the default of a Long column. The key must use it: SQLite's own
    // INTEGER PRIMARY KEY would number the row itself when ID is left out.
    id.SetDefaultValue(v16(0));
    td.Fields().Append(id);
    td.Fields().Append(td.CreateField(QStringLiteral("KWOTA"), dao::dbCurrency));
    dao::Index pk = td.CreateIndex(QStringLiteral("PrimaryKey"));
    pk.SetPrimary(true);
    pk.SetUnique(true);
    pk.Fields().Append(pk.CreateField(QStringLiteral("ID")));
    td.Indexes().Append(pk);
    db.TableDefs().Append(td);

    dao::TableDef back = db.TableDefs()[QStringLiteral("STALE")];
    EXPECT_EQ(back.Fields()[QStringLiteral("ID")].Type(), dao::dbLong);
    EXPECT_EQ(back.Fields()[QStringLiteral("ID")].Attributes() & dao::dbAutoIncrField, 0);
    EXPECT_TRUE(back.Indexes()[QStringLiteral("PrimaryKey")].Primary());
    db.Execute(QStringLiteral("INSERT INTO STALE (KWOTA) VALUES (1)"), dao::dbFailOnError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM STALE")), vb::Variant(0));
    // This row leaves ID out as well, so it takes the default 0 a second time and clashes with the
    // first.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("INSERT INTO STALE (KWOTA) VALUES (2)"), dao::dbFailOnError); }),
              dao::err::DuplicateKey);
    // An explicit Null is refused; it is replaced neither by the default nor by a generated
    // number.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("INSERT INTO STALE (ID) VALUES (Null)"), dao::dbFailOnError); }),
              dao::err::NullInRequired);

    // A table made by SQL with an INTEGER key: a new row reads back the number SQLite gave it.
    db.Execute(QStringLiteral("CREATE TABLE Numerowana (ID LONG PRIMARY KEY, NAZWA TEXT(20))"));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Numerowana"));
    rs.AddNew();
    rs[QStringLiteral("NAZWA")] = QStringLiteral("a");
    rs.Update();
    // The new row is not current after Update, so the bookmark from LastModified is used to reach
    // it before ID is read.
    rs.SetBookmark(rs.LastModified());
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(1));
}

TEST_F(Schema, RequiredAndZeroLengthRulesAsJetKeepsThem)
{
    dao::TableDef td = db.CreateTableDef(QStringLiteral("Osoby"));
    dao::Field nazwisko = td.CreateField(QStringLiteral("NAZWISKO"), dao::dbText, 30);
    nazwisko.SetRequired(true);
    td.Fields().Append(nazwisko);
    td.Fields().Append(td.CreateField(QStringLiteral("UWAGI"), dao::dbText, 20)); // Jet's default: no empty text
    dao::Field miasto = td.CreateField(QStringLiteral("MIASTO"), dao::dbText, 20);
    miasto.SetAllowZeroLength(true);
    td.Fields().Append(miasto);
    db.TableDefs().Append(td);

    EXPECT_FALSE(db.TableDefs()[QStringLiteral("Osoby")].Fields()[QStringLiteral("UWAGI")].AllowZeroLength());
    struct Case {
        const char *sql;
        // 0 means that the statement must succeed. Two of the four cases do, and their rows count
        // towards the total checked below.
        int number;
    } const cases[] = {
        {"INSERT INTO Osoby (NAZWISKO, UWAGI) VALUES ('Nowak', '')", dao::err::ZeroLengthNotAllowed},
        {"INSERT INTO Osoby (UWAGI) VALUES ('x')", dao::err::NullInRequired},
        {"INSERT INTO Osoby (NAZWISKO, MIASTO) VALUES ('Nowak', '')", 0},
        {"INSERT INTO Osoby (NAZWISKO, UWAGI) VALUES ('Kowalski', Null)", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(errorOf([&] { db.Execute(QString::fromUtf8(c.sql), dao::dbFailOnError); }), c.number);
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Osoby"));
    rs.AddNew();
    rs[QStringLiteral("UWAGI")] = QString();
    // The row breaks two rules at once, NAZWISKO being Null and UWAGI empty; the missing required
    // value is the one reported.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::NullInRequired);
    rs[QStringLiteral("NAZWISKO")] = QStringLiteral("Wiśniewski");
    // A failed Update keeps the pending new row, so it can be corrected and tried again without
    // another AddNew. With NAZWISKO filled in, the empty text in UWAGI is the next thing refused.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), dao::err::ZeroLengthNotAllowed);
    rs[QStringLiteral("UWAGI")] = vb::Null;
    rs.Update();
    // Two rows from the statements and one from the recordset; the failed attempts added none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Osoby")), vb::Variant(3));

    // A required column added to a table that has rows: refused, the table unchanged.
    dao::Field pesel = td.CreateField(QStringLiteral("PESEL"), dao::dbText, 11);
    pesel.SetRequired(true);
    // The three existing rows would hold Null in the new column, which a required column does not
    // allow.
    EXPECT_EQ(errorOf([&] { td.Fields().Append(pesel); }), dao::err::NullInRequired);
    EXPECT_FALSE(td.Fields().Contains(QStringLiteral("PESEL")));
}

} // namespace
