// Jet SQL through Execute and OpenRecordset: refused rows, errors, SELECT INTO, IN 'file',
// parameters, Polish order, exact currency, dates and Booleans as Jet keeps them.
#include "daotest.h"
#include <QFile>

using namespace daotest;

namespace {

// The tests here start from the KSIEGA table that makeLedger creates, and add the rows they need
// themselves. Its OPIS column holds at most 10 characters, and ID is an autonumber.
class Sql : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        makeLedger();
    }
};

// Each statement runs twice against the same table. With dbFailOnError it must raise and change
// nothing; without it the rows that fit are written and the refused ones are left out of
// RecordsAffected.
TEST_F(Sql, RowsRefusedForTheirDataAreSkippedWithoutFailOnError)
{
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    dao::TableDef td = db.CreateTableDef(QStringLiteral("SLOWNIK"));
    // The limit of 5 characters decides which rows below are refused as too long.
    td.Fields().Append(td.CreateField(QStringLiteral("NAZWA"), dao::dbText, 5));
    dao::Index k = td.CreateIndex(QStringLiteral("NAZWA"));
    k.SetPrimary(true);
    k.SetUnique(true);
    k.Fields().Append(k.CreateField(QStringLiteral("NAZWA")));
    td.Indexes().Append(k);
    db.TableDefs().Append(td);
    db.Execute(QStringLiteral("INSERT INTO SLOWNIK (NAZWA) VALUES ('abc')"));

    // The order of the cases matters, because what one writes the next one finds. 'ABC' collides
    // with 'abc' since the key ignores letter case. 'abcdef' has 6 characters for a field of 5.
    // The UNION offers 'a' from KSIEGA, which fits, and 'toolong', which does not, so one row is
    // written. The UPDATE then works on 'a' and 'abc'.
    struct Case {
        const char *sql;
        int failOnError;   // the error with dbFailOnError
        int affected;      // rows written without it
    } const cases[] = {
        {"INSERT INTO SLOWNIK (NAZWA) VALUES ('ABC')", dao::err::DuplicateKey, 0},
        {"INSERT INTO SLOWNIK (NAZWA) VALUES ('abcdef')", dao::err::FieldTooSmall, 0},
        {"INSERT INTO SLOWNIK (NAZWA) SELECT OPIS FROM KSIEGA UNION ALL SELECT 'toolong'", dao::err::FieldTooSmall, 1},
        {"UPDATE SLOWNIK SET NAZWA = NAZWA & 'xyz'", dao::err::FieldTooSmall, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Kept to compare with after the failing run. In the UNION case a good row stands beside
        // the bad one, so a statement undone only in part would leave 'a' behind and show here.
        const QString before = column(QStringLiteral("SELECT NAZWA FROM SLOWNIK ORDER BY NAZWA")).join(u',');
        EXPECT_EQ(errorOf([&] { db.Execute(QString::fromUtf8(c.sql), dao::dbFailOnError); }), c.failOnError);
        EXPECT_EQ(column(QStringLiteral("SELECT NAZWA FROM SLOWNIK ORDER BY NAZWA")).join(u','), before);
        // Not wrapped in errorOf: an error raised without dbFailOnError would end the test as a
        // failure.
        db.Execute(QString::fromUtf8(c.sql));
        EXPECT_EQ(db.RecordsAffected(), c.affected);
    }
    // 'a' became 'axyz'; 'abcxyz' was too long and stayed 'abc'.
    EXPECT_EQ(column(QStringLiteral("SELECT NAZWA FROM SLOWNIK ORDER BY NAZWA")).join(u','), u"abc,axyz");
}

// These errors lie in the statement and not in the data of a row, so leaving out dbFailOnError
// must not silence them.
TEST_F(Sql, WrongStatementsRaiseWhateverTheOptions)
{
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("a"));
    // A column name that is not known counts as a parameter without a value, as in Jet, so the
    // UPDATE of BRAK reports TooFewParameters and not an unknown column.
    struct Case {
        const char *sql;
        int number;
    } const cases[] = {
        {"DELETE FROM BRAK", dao::err::TableNotFound},
        {"UPDATE KSIEGA SET BRAK = 1", dao::err::TooFewParameters},
        {"SELECT * FROM KSIEGA", dao::err::CantExecuteSelect},
        {"UPDATE KSIEGA SET", dao::err::SyntaxError},
        {"", dao::err::SqlStatementError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        for (int options : {0, int(dao::dbFailOnError)}) {
            const int n = errorOf([&] { db.Execute(QString::fromUtf8(c.sql), options); });
            // For text that cannot be parsed either of the two numbers is accepted; the other
            // cases must give exactly their own.
            if (c.number == dao::err::SyntaxError || c.number == dao::err::SqlStatementError)
                EXPECT_TRUE(n == dao::err::SyntaxError || n == dao::err::SqlStatementError) << n;
            else
                EXPECT_EQ(n, c.number);
        }
    }
    // A SELECT and a bare table name are both accepted as a source, and a missing table gives the
    // same error through either.
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM BRAK")); }), dao::err::TableNotFound);
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("BRAK")); }), dao::err::TableNotFound);
    // The placeholder gets no value. The statement must be refused and not run with a null in its
    // place.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM KSIEGA WHERE LP = ?")); }), dao::err::TooFewParameters);
    // The single row is still there, so none of the refused statements, the two DELETEs among
    // them, took effect.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA")), vb::Variant(1));
}

TEST_F(Sql, ParametersAreBoundNeverSpliced)
{
    // Pasted into the SQL text, this value would close the string literal and drop the table.
    // Bound as a parameter it is only a text that no row equals.
    const QString hostile = QStringLiteral("x'); DROP TABLE KSIEGA; --");
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("O'Brien"));
    // Values fill the placeholders from left to right: 'Ok' is the new text and 'o'brien' the one
    // searched for. It finds 'O'Brien' because text compares without regard to case.
    db.Execute(QStringLiteral("UPDATE KSIEGA SET OPIS = ? WHERE OPIS = ?"), dao::dbFailOnError,
               {QStringLiteral("Ok"), QStringLiteral("o'brien")});
    EXPECT_EQ(db.RecordsAffected(), 1);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA WHERE OPIS = ?"), dao::dbOpenSnapshot, 0, {hostile}).EOF(), true);
    EXPECT_TRUE(db.TableDefs().Contains(QStringLiteral("KSIEGA")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPIS FROM KSIEGA WHERE LP = ?"), {1}), vb::Variant(QStringLiteral("Ok")));
}

// The two rows carry the same day and differ in time: row 1 is written by SQL at midnight, row 2
// through a recordset at 14:30. The counts further down rest on that difference.
TEST_F(Sql, BooleansDatesAndNumbersKeepJetValues)
{
    // A date between # signs is read month first, so 3/5/2023 is 5 March, the day the recordset
    // row has too.
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP, DATA, ZAKUP, ILE) VALUES (1, #3/5/2023#, True, 7)"), dao::dbFailOnError);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"));
    rs.AddNew();
    rs[QStringLiteral("LP")] = 2;
    rs[QStringLiteral("DATA")] = vb::Date::fromYMDHMS(2023, 3, 5, 14, 30, 0);
    rs[QStringLiteral("ZAKUP")] = true;
    rs.Update();

    // True is stored as -1.
    EXPECT_EQ(column(QStringLiteral("SELECT ZAKUP * 1 FROM KSIEGA ORDER BY LP")).join(u','), u"-1,-1");
    // Comparing with True must find both rows, the one written as a literal in SQL and the one set
    // from a C++ bool.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE ZAKUP = True")), vb::Variant(2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ILE FROM KSIEGA WHERE LP = 1")), v16(7));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA FROM KSIEGA WHERE LP = 1")), date(2023, 3, 5));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA FROM KSIEGA WHERE LP = 2")), vb::Variant(vb::Date::fromYMDHMS(2023, 3, 5, 14, 30, 0)));
    // Dates compare with literals, parameters and DateValue.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE DATA = #2023-03-05#")), vb::Variant(1));
    // Equality with the bare date finds row 1 alone, since 14:30 makes row 2 larger. To catch a
    // whole day the range has to run from that date up to, but not including, the next one; both
    // halves of it are tried here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE DATA >= ?"), {date(2023, 3, 5)}), vb::Variant(2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE DATA < ?"), {date(2023, 3, 6)}), vb::Variant(2));
    // DateValue reads its text day first, unlike the # literal: '05-03-2023' is 5 March.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE DATA = DateValue('05-03-2023')")), vb::Variant(1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE Month(DATA) = 3 AND Year(DATA) = 2023")), vb::Variant(2));
}

// The words mix letter case and Polish letters, so that an order by bytes, or case folding for
// ASCII alone, would give other results.
TEST_F(Sql, TextComparesCaseBlindInPolishOrder)
{
    const char *words[] = {"zebra", "Łódź", "ląd", "Ala", "ćma", "lis", "ALA", "Ćwierć", "cel", "ósmy", "oko"};
    int lp = 0;
    for (const char *w : words)
        addRow(++lp, date(2023, 1, 1), money("1"), QString::fromUtf8(w));
    // LP settles the tie between 'Ala' and 'ALA', which compare as equal; without it their order
    // would not be fixed.
    EXPECT_EQ(column(QStringLiteral("SELECT OPIS FROM KSIEGA ORDER BY OPIS, LP")).join(u','),
              QString::fromUtf8("Ala,ALA,cel,ćma,Ćwierć,ląd,lis,Łódź,oko,ósmy,zebra"));
    // Both spellings match the pattern, and DISTINCT folds them into one value.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT OPIS FROM KSIEGA WHERE OPIS LIKE 'a*'")).size(), 1);
    // Eleven words make ten groups, and the first, 'Ala' with 'ALA', holds two.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM KSIEGA GROUP BY OPIS ORDER BY OPIS")).join(u','), u"2,1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE OPIS = ?"), {QString::fromUtf8("łÓDŹ")}), vb::Variant(1));
    // 'Ć*' finds 'ćma' and 'Ćwierć' but not 'cel': the accent counts where the case does not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE OPIS LIKE ?"), {QString::fromUtf8("Ć*")}), vb::Variant(2));
    // 'ł' is a letter of its own after 'l', so only 'ląd' and 'lis' lie between them and 'Łódź'
    // falls outside.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE OPIS > 'l' AND OPIS < 'ł'")), vb::Variant(2));
    // 'ą' sorts after 'a' and before 'i', which leaves 'ląd' alone in the range; 'lis' is longer
    // than 'li' and so comes after it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE OPIS > 'LA' AND OPIS < 'li'")), vb::Variant(1));
}

// Large and tiny amounts are added many times over, where binary floating point could gather
// rounding errors. The totals must match to the last digit.
TEST_F(Sql, CurrencySumsAreExact)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA"), dao::dbOpenDynaset, dao::dbAppendOnly);
    // One transaction around the loop: otherwise each of the 20000 Updates would be a commit of
    // its own.
    db.BeginTrans();
    for (int i = 0; i < 20000; ++i) {
        rs.AddNew();
        rs[QStringLiteral("LP")] = i;
        rs[QStringLiteral("KWOTA")] = i % 2 ? money("0.01") : money("1234567.89");
        rs[QStringLiteral("ZAKUP")] = i % 2 == 1;
        rs.Update();
    }
    db.CommitTrans();
    // These amounts arrive as plain SQL numbers and not as currency values. As doubles, 0.1 + 0.2
    // is not exactly 0.3, so they must become exact amounts on the way in.
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP, KWOTA) VALUES (-1, 0.1)"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP, KWOTA) VALUES (-2, 0.2)"), dao::dbFailOnError);
    // 10000 x 1234567.89 + 10000 x 0.01 + 0.1 + 0.2
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(KWOTA) FROM KSIEGA")).toCurrency(), money("12345679000.30").toCurrency());
    dao::Recordset sums = db.OpenRecordset(QStringLiteral("SELECT ZAKUP, Sum(KWOTA) AS S FROM KSIEGA GROUP BY ZAKUP ORDER BY ZAKUP"),
                                           dao::dbOpenSnapshot);
    EXPECT_EQ(sums[QStringLiteral("ZAKUP")].Value(), vb::Variant(true));   // True (-1) sorts first
    EXPECT_EQ(sums[QStringLiteral("S")].Value().toCurrency(), money("100.00").toCurrency());
    sums.MoveNext();
    // The 10000 large amounts give 12345678900.00. The .30 comes from the two rows inserted
    // without a ZAKUP value, which fall into the False group.
    EXPECT_EQ(sums[QStringLiteral("S")].Value().toCurrency(), money("12345678900.30").toCurrency());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KWOTA FROM KSIEGA WHERE LP = -1")), money("0.1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA WHERE KWOTA = ?"), {money("0.01")}), vb::Variant(10000));
}

TEST_F(Sql, SelectIntoCopiesColumnsAndRowsButNotIndexesOrDefaults)
{
    addRow(1, date(2023, 1, 1), money("1.25"), QStringLiteral("a"));
    addRow(2, date(2023, 2, 1), money("2.5"), QStringLiteral("b"));
    // With the first row gone the remaining one has ID 2, so the test can tell a copied autonumber
    // from a fresh one, which would be 1.
    db.Execute(QStringLiteral("DELETE FROM KSIEGA WHERE LP = 1"));
    db.Execute(QStringLiteral("SELECT * INTO KSIEGA24 FROM KSIEGA"));
    EXPECT_EQ(db.RecordsAffected(), 1);
    // Looked up in lower case although the table was made as KSIEGA24: names ignore case.
    dao::TableDef td = db.TableDefs()[QStringLiteral("ksiega24")];
    ASSERT_EQ(td.Fields().Count(), 7);
    EXPECT_EQ(td.Fields()[QStringLiteral("KWOTA")].Type(), dao::dbCurrency);
    EXPECT_EQ(td.Fields()[QStringLiteral("OPIS")].Type(), dao::dbText);
    EXPECT_EQ(td.Fields()[QStringLiteral("OPIS")].Size(), 10);
    EXPECT_EQ(td.Fields()[QStringLiteral("ZAKUP")].Type(), dao::dbBoolean);
    EXPECT_EQ(td.Fields()[QStringLiteral("ILE")].Type(), dao::dbInteger);
    EXPECT_EQ(td.Fields()[QStringLiteral("DATA")].Type(), dao::dbDate);
    EXPECT_NE(td.Fields()[QStringLiteral("ID")].Attributes() & dao::dbAutoIncrField, 0);
    EXPECT_TRUE(td.Fields()[QStringLiteral("KWOTA")].DefaultValue().isEmpty());
    EXPECT_EQ(td.Indexes().Count(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM KSIEGA24")), vb::Variant(2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KWOTA FROM KSIEGA24")), money("2.5"));
    // The copy goes on numbering after the rows it holds.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KSIEGA24"));
    rs.AddNew();
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(3));
    rs.CancelUpdate();

    // The name differs from the existing table only in case, so it is taken; the count below shows
    // that the copy already there was not touched.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("SELECT * INTO ksiega24 FROM KSIEGA")); }), dao::err::ObjectExists);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KSIEGA24")), vb::Variant(1));
    // Expressions and a query with parameters; a failed copy leaves no table behind.
    db.Execute(QStringLiteral("SELECT LP, LP * 2 AS PODWOJNE, OPIS & '!' AS WYKRZYK INTO WYNIK FROM KSIEGA WHERE LP = ?"), 0, {2});
    EXPECT_EQ(scalar(QStringLiteral("SELECT PODWOJNE FROM WYNIK")), vb::Variant(4));
    EXPECT_EQ(db.TableDefs()[QStringLiteral("WYNIK")].Fields()[QStringLiteral("LP")].Type(), dao::dbLong);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("SELECT * INTO ZLE FROM BRAK")); }), dao::err::TableNotFound);
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("ZLE")));
}

// A query of no rows makes the empty table as a copy of rows would: its columns, the autonumber's
// row in the file's sequence, numbering from 1.
TEST_F(Sql, SelectIntoOfNoRowsMakesTheEmptyTable)
{
    addRow(1, date(2023, 1, 1), money("1.25"), QStringLiteral("a"));
    // No row has LP 99, so the column types cannot come from values.
    db.Execute(QStringLiteral("SELECT KSIEGA.* INTO PUSTA FROM KSIEGA WHERE KSIEGA.LP = ?"), 0, {99});
    EXPECT_EQ(db.RecordsAffected(), 0);
    dao::TableDef td = db.TableDefs()[QStringLiteral("PUSTA")];
    ASSERT_EQ(td.Fields().Count(), 7);
    EXPECT_EQ(td.Fields()[QStringLiteral("KWOTA")].Type(), dao::dbCurrency);
    EXPECT_NE(td.Fields()[QStringLiteral("ID")].Attributes() & dao::dbAutoIncrField, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PUSTA")), vb::Variant(0));
    // SQLite itself adds a table to sqlite_sequence only when a first row is inserted, so an empty
    // copy has to get its entry separately.
    EXPECT_EQ(scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'PUSTA'")).toLong(), 0);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("PUSTA"));
    rs.AddNew();
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(1));
    rs.CancelUpdate();
    rs.Close();
    // Expressions of no value to type them by, and no autonumber: no sequence row.
    db.Execute(QStringLiteral("SELECT LP * 2 AS PODWOJNE INTO NIC FROM KSIEGA WHERE LP > 5"));
    EXPECT_EQ(db.TableDefs()[QStringLiteral("NIC")].Fields()[QStringLiteral("PODWOJNE")].Type(), dao::dbLong);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = 'NIC'")), vb::Variant(0));
}

// The table has the same name in both files, so the counts also show which file a statement read
// and which it wrote.
TEST_F(Sql, TablesOfOtherFilesThroughIn)
{
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("tutaj"));
    // The space in the name checks that the path survives as a whole inside the SQL text.
    const QString otherPath = dir.filePath(QStringLiteral("inna firma.db"));
    {
        dao::Database other = dao::DBEngine::Workspaces(0).CreateDatabase(otherPath);
        dao::TableDef td = other.CreateTableDef(QStringLiteral("KONTRAHENCI"));
        td.Fields().Append(td.CreateField(QStringLiteral("NAZWA"), dao::dbText, 40));
        other.TableDefs().Append(td);
        other.Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA) VALUES ('Żak')"), dao::dbFailOnError);
        other.Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA) VALUES ('Abacki')"), dao::dbFailOnError);
        other.Close();
    }
    // A quote in the path is doubled, since the path stands in an SQL string literal.
    const QString in = QStringLiteral(" IN '%1'").arg(QString(otherPath).replace(u'\'', QStringLiteral("''")));
    EXPECT_EQ(column(QStringLiteral("SELECT NAZWA FROM KONTRAHENCI") + in + QStringLiteral(" ORDER BY NAZWA")).join(u','),
              QString::fromUtf8("Abacki,Żak"));
    // Twice in a row: the file is let go after each statement.
    db.Execute(QStringLiteral("SELECT NAZWA INTO KONTRAHENCI FROM KONTRAHENCI") + in);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM KONTRAHENCI")), vb::Variant(2));
    // IN applies to the source only. The two rows are appended to the local table, which then
    // holds four.
    db.Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA) SELECT NAZWA FROM KONTRAHENCI") + in, dao::dbFailOnError);
    EXPECT_EQ(db.RecordsAffected(), 2);

    // SQLite creates a missing file by default when it opens one, so besides the error the test
    // checks that no file appeared.
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM KONTRAHENCI IN '") + dir.filePath(QStringLiteral("brak.db")) + u'\''); }),
              dao::err::CantFindFile);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("brak.db"))));
    // A file that exists but does not begin with SQLite's header must be told apart from a missing
    // one.
    QFile junk(dir.filePath(QStringLiteral("smieci.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM KONTRAHENCI IN '") + junk.fileName() + u'\''); }),
              dao::err::NotADatabase);
    // Nothing stays attached.
    EXPECT_EQ(column(QStringLiteral("SELECT NAZWA FROM KONTRAHENCI") + in + QStringLiteral(" ORDER BY NAZWA")).size(), 2);
}

} // namespace

namespace {

// Has no SetUp of its own, so its tests call makeLedger themselves.
class SqlQueries : public DaoTest {};

// The values of OPIS become columns. 'kw' and 'KW' are one value when case is ignored, so the
// result has three columns: LP, KP and kw.
TEST_F(SqlQueries, CrosstabOpensWithAColumnPerValue)
{
    makeLedger();
    const char *rows[][3] = {{"1", "KP", "100.10"}, {"1", "kw", "20"}, {"2", "KP", "5.05"}, {"2", "KW", "7"}, {"3", "KW", "1"}};
    for (const auto &r : rows)
        db.Execute(QStringLiteral("INSERT INTO KSIEGA (LP, OPIS, KWOTA) VALUES (?, ?, ?)"), dao::dbFailOnError,
                   {QString::fromLatin1(r[0]).toInt(), QString::fromLatin1(r[1]), money(r[2])});
    // The parameter keeps LP 1 and 2 and drops the row with LP 3, so the recordset ends after two
    // rows.
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("TRANSFORM Sum(KWOTA) AS S SELECT LP FROM KSIEGA WHERE LP <= ? GROUP BY LP PIVOT OPIS"),
        dao::dbOpenSnapshot, 0, {2});
    ASSERT_EQ(rs.Fields().Count(), 3);
    EXPECT_EQ(rs.Fields()[1].Name(), u"KP");
    EXPECT_EQ(rs.Fields()[2].Name(), u"kw");
    EXPECT_EQ(rs[QStringLiteral("KP")].Value().toCurrency(), money("100.10").toCurrency());
    // The column is named 'kw' but is found as 'KW' too. This is the 20 of LP 1, not mixed with
    // the 7 of LP 2.
    EXPECT_EQ(rs[QStringLiteral("KW")].Value().toCurrency(), money("20").toCurrency());
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("kw")].Value().toCurrency(), money("7").toCurrency());
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
    // A crosstab returns rows, so Execute refuses it just as it does a SELECT.
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("TRANSFORM Sum(KWOTA) SELECT LP FROM KSIEGA GROUP BY LP PIVOT OPIS")); }),
              dao::err::CantExecuteSelect);
}

// An error raised by a function while SQLite evaluates the query must come out under its own
// number and not as a general SQL error.
TEST_F(SqlQueries, ErrorsOfFunctionsKeepTheirNumbers)
{
    makeLedger();
    addRow(1, date(2023, 1, 1), money("1"), QStringLiteral("abc"));
    // CCur of a text that is no amount: Jet's type mismatch in an expression.
    const int n = errorOf([&] { db.OpenRecordset(QStringLiteral("SELECT CCur(OPIS) FROM KSIEGA"), dao::dbOpenSnapshot); });
    EXPECT_EQ(n, dao::err::TypeConversion);
    // The comma is the decimal sign here, so '12,5' is twelve and a half. FROM KSIEGA gives one
    // result because the table holds one row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CCur('12,5') FROM KSIEGA")).toCurrency(), money("12.5").toCurrency());
}

} // namespace
