// Jet's types inside SQL: exact Currency, dates that compare and compute as dates, results that
// come back with Jet's types, and values of the wrong kind converted or refused as Jet does.
// Each case runs through the layer and is checked by the type and value read back.
#include "daotest.h"
#include "platform/vb/vbfunc.h"
#include <sqlite3.h>

using namespace daotest;

namespace {

// The bytes are decoded as UTF-8, which the expected ' zł' suffix in the Currency test depends on.
// An expected value or parameter built here is a text Variant, so the layer has to do the
// conversion itself.
vb::Variant text(const char *s) { return QString::fromUtf8(s); }
// Seconds are fixed at 0, so an expected time is a whole minute, such as 23:59 on 31-03-2023 in
// row 2.
vb::Variant dateTime(int y, int m, int d, int hh, int mi) { return vb::Date::fromYMDHMS(y, m, d, hh, mi, 0); }

// F: three invoices. Row 1: 0,10 + 0,20 = 0,30; row 2: 1 000 000 000 000,0001 (17 significant
// digits, beyond a REAL); row 3: 0,70 + 0,07 = 0,77.
class Types : public DaoTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the statements below run on the db it
        // provides.
        DaoTest::SetUp();
        // Today is pinned to row 3's DATA so that the Date() cases give the same counts on
        // whatever day they run: DATA = Date() finds row 3, and Date() - 30 is 15-04-2023, which
        // leaves rows 1 and 2 below it.
        vb::SetClock([] { return QDateTime(QDate(2023, 5, 15), QTime(9, 0)); });
        // ID is numbered by the table, and the three inserts below give LP the same number, so the
        // tests pick a row by either one. Columns an insert leaves out take their default (SALDO
        // 0, ZAKUP False) or stay Null (ILE, B).
        run("CREATE TABLE F (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, NETTO CURRENCY, VAT CURRENCY, BRUTTO CURRENCY, "
            "SALDO CURRENCY DEFAULT 0, DATA DATETIME, OD_DNIA DATETIME, LP LONG, ILE SHORT, B BYTE, ZAKUP YESNO DEFAULT False, "
            "OPIS TEXT(10), KURS DOUBLE)");
        // This is the one row with ILE filled and ZAKUP True. The IIf cases need that contrast:
        // row 1 takes the true branch and row 2, left at the default False, takes the other.
        run("INSERT INTO F (NETTO, VAT, BRUTTO, DATA, OD_DNIA, LP, ILE, OPIS, KURS, ZAKUP) "
            "VALUES (0.1, 0.2, 0.3, #2023-04-01#, #2023-04-01 10:30#, 1, 2, 'a', 4.5, True)");
        run("INSERT INTO F (NETTO, VAT, BRUTTO, DATA, OD_DNIA, LP, OPIS, KURS) "
            "VALUES (1000000000000.0001, 0, 1000000000000.0001, #2023-03-31#, #2023-03-31 23:59#, 2, 'b', 0.23)");
        run("INSERT INTO F (NETTO, VAT, BRUTTO, DATA, OD_DNIA, LP, OPIS, KURS) "
            "VALUES (0.7, 0.07, 0.77, #2023-05-15#, #2023-05-15#, 3, 'c', 1.1)");
    }
    void TearDown() override
    {
        // The clock is replaced through a free function and not through the fixture's db, so it
        // has to be put back here or later tests would still see 15-05-2023.
        vb::ResetClock();
        DaoTest::TearDown();
    }

    // The options come last, the reverse of Execute, so that most calls can leave them out. With
    // dbFailOnError as the default, a statement that fails in a setup step raises an error instead
    // of passing unnoticed; a case that wants the other behaviour passes 0.
    void run(const char *sql, const dao::Params &params = {}, int options = dao::dbFailOnError)
    {
        db.Execute(QString::fromUtf8(sql), options, params);
    }

    // The first column of the first row, and its DAO type.
    vb::Variant first(const QString &sql, const dao::Params &params, int *type)
    {
        // The type is read from the field before the EOF test, so it is reported for an empty
        // result too. The value is then Null, which keeps "no row" from being read as a field.
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
        *type = rs.Fields()[0].Type();
        return rs.EOF() ? vb::Variant(vb::Null) : rs[0].Value();
    }
};

// One query with the values for its ? marks in order, the value expected in the first column, and
// the DAO type that column must report. Both are needed: a Currency sum that came back as a Double
// could show the same figure.
struct Read {
    const char *sql;
    dao::Params params;
    vb::Variant value;
    int type;
};

TEST_F(Types, CurrencyIsExactInsideSqlAndComesBackAsCurrency)
{
    // Most figures follow from the three rows: Sum(NETTO) is 0,1 + 1000000000000,0001 + 0,7 =
    // 1000000000000,8001, and Avg(BRUTTO) without row 2 is (0,3 + 0,77) / 2 = 0,535. Multiplying
    // keeps Currency and cuts to four decimals, while dividing gives a Double, so 0,1 / 4 can be
    // 0,025. Int rounds downwards, which turns -0,1 into -1. In the last IN case row 1 matches
    // alone, because its NETTO * 10 is 1 and its LP / 10 is 0,1.
    const Read cases[] = {
        // 0,1 + 0,2 = 0,3 exactly; sums of rows that cancel are exactly 0
        {"SELECT count(*) FROM F WHERE NETTO + VAT <> BRUTTO", {}, 0, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO + VAT = BRUTTO AND BRUTTO - VAT - NETTO = 0", {}, 3, dao::dbLong},
        {"SELECT Sum(BRUTTO - NETTO - VAT) FROM F", {}, money("0"), dao::dbCurrency},
        {"SELECT Sum(NETTO) FROM F", {}, money("1000000000000.8001"), dao::dbCurrency},
        // 17 significant digits, stored and compared exactly
        {"SELECT NETTO FROM F WHERE LP = 2", {}, money("1000000000000.0001"), dao::dbCurrency},
        {"SELECT count(*) FROM F WHERE NETTO = 1000000000000.0001", {}, 1, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO = ?", {money("1000000000000.0001")}, 1, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO > 1000000000000", {}, 1, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO > 0.00005 AND NETTO < 0.10001", {}, 1, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO = '0,1' OR NETTO = ?", {0.7}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO IN (0.1, 0.7)", {}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO BETWEEN ? AND 0.7", {text("0,1")}, 2, dao::dbLong},
        // aggregates and arithmetic keep Currency
        {"SELECT Max(NETTO) FROM F", {}, money("1000000000000.0001"), dao::dbCurrency},
        {"SELECT Min(VAT) FROM F", {}, money("0"), dao::dbCurrency},
        {"SELECT Avg(BRUTTO) FROM F WHERE LP <> 2", {}, money("0.535"), dao::dbCurrency},
        {"SELECT First(VAT) FROM F", {}, money("0.2"), dao::dbCurrency},
        {"SELECT NETTO + 1 FROM F WHERE LP = 1", {}, money("1.1"), dao::dbCurrency},
        {"SELECT NETTO - KURS FROM F WHERE LP = 1", {}, money("-4.4"), dao::dbCurrency},
        {"SELECT NETTO + '1,5' FROM F WHERE LP = 1", {}, money("1.6"), dao::dbCurrency},
        {"SELECT NETTO + ? FROM F WHERE LP = 1", {0.2}, money("0.3"), dao::dbCurrency},
        {"SELECT -NETTO FROM F WHERE LP = 1", {}, money("-0.1"), dao::dbCurrency},
        {"SELECT NETTO * 3 FROM F WHERE LP = 1", {}, money("0.3"), dao::dbCurrency},
        {"SELECT NETTO * 0.23 FROM F WHERE LP = 1", {}, money("0.023"), dao::dbCurrency},
        {"SELECT BRUTTO * 0.00005 FROM F WHERE LP = 3", {}, money("0"), dao::dbCurrency}, // 0,0000385 to 0,0000
        {"SELECT NETTO * KURS FROM F WHERE LP = 2", {}, money("230000000000"), dao::dbCurrency},
        {"SELECT NETTO * VAT FROM F WHERE LP = 3", {}, money("0.049"), dao::dbCurrency},
        {"SELECT NETTO / 4 FROM F WHERE LP = 1", {}, 0.025, dao::dbDouble},
        {"SELECT Sum(NETTO * 2) - Sum(NETTO) * 2 FROM F", {}, money("0"), dao::dbCurrency},
        // functions over Currency
        {"SELECT IIf(ZAKUP, NETTO, 0) FROM F WHERE LP = 2", {}, money("0"), dao::dbCurrency},
        {"SELECT Nz(NETTO, 0) + Nz(Null, VAT) FROM F WHERE LP = 1", {}, money("0.3"), dao::dbCurrency},
        {"SELECT Round(BRUTTO, 1) FROM F WHERE LP = 3", {}, money("0.8"), dao::dbCurrency},
        {"SELECT Int(-NETTO) FROM F WHERE LP = 1", {}, money("-1"), dao::dbCurrency},
        {"SELECT Abs(-NETTO) FROM F WHERE LP = 2", {}, money("1000000000000.0001"), dao::dbCurrency},
        {"SELECT CCur(KURS) FROM F WHERE LP = 1", {}, money("4.5"), dao::dbCurrency},
        {"SELECT CDbl(NETTO) FROM F WHERE LP = 1", {}, 0.1, dao::dbDouble},
        {"SELECT NETTO & ' zł' FROM F WHERE LP = 2", {}, text("1000000000000,0001 zł"), dao::dbText},
        {"SELECT Format(NETTO, '0.00') FROM F WHERE LP = 1", {}, text("0,10"), dao::dbText},
        // UNION and subqueries: the parts meet in Currency
        {"SELECT Sum(X) FROM (SELECT NETTO AS X FROM F WHERE LP = 1 UNION ALL SELECT LP FROM F WHERE LP = 3)", {},
         money("3.1"), dao::dbCurrency},
        {"SELECT X FROM (SELECT Null AS X FROM F WHERE LP = 1 UNION ALL SELECT VAT FROM F WHERE LP = 3) WHERE X IS NOT NULL", {},
         money("0.07"), dao::dbCurrency},
        {"SELECT LP FROM F GROUP BY LP HAVING Sum(NETTO) > 0.5 AND Sum(NETTO) < 1000", {}, 3, dao::dbLong},
        {"SELECT count(*) FROM F WHERE NETTO = (SELECT Max(NETTO) FROM F)", {}, 1, dao::dbLong},
        {"SELECT count(*) FROM F WHERE LP IN (SELECT NETTO * 10 FROM F) OR NETTO IN (SELECT LP / 10 FROM F)", {}, 1,
         dao::dbLong},
        {"SELECT (SELECT Sum(VAT) FROM F)", {}, money("0.27"), dao::dbCurrency},
    };
    for (const Read &c : cases) {
        // The SQL is put in the failure message, since all cases share the two checks below. Those
        // are EXPECTs, so one wrong case does not hide the rest.
        SCOPED_TRACE(c.sql);
        int type = 0;
        // The call also fills type, so this check has to run before the one on the next line.
        EXPECT_EQ(first(QString::fromUtf8(c.sql), c.params, &type), c.value);
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(Types, DatesCompareAndComputeAsDates)
{
    // Text dates are read day first and # literals with slashes month first, so '01/04/2023' and
    // #4/1/2023# are both 1 April. A date plus or minus a number stays a date, but a date minus a
    // date is a Double: 1 March to 1 April is 31. DateValue drops the time, which keeps row 1's
    // 10:30 inside the April range. Week 20 for 15-05-2023 comes from weeks that start on Monday,
    // with the first week being the first one of four days or more.
    const Read cases[] = {
        {"SELECT Max(DATA) FROM F", {}, date(2023, 5, 15), dao::dbDate},
        {"SELECT Min(OD_DNIA) FROM F", {}, dateTime(2023, 3, 31, 23, 59), dao::dbDate},
        {"SELECT DATA + 1 FROM F WHERE LP = 2", {}, date(2023, 4, 1), dao::dbDate},
        {"SELECT DATA - 1 FROM F WHERE LP = 1", {}, date(2023, 3, 31), dao::dbDate},
        {"SELECT 1 + DATA FROM F WHERE LP = 3", {}, date(2023, 5, 16), dao::dbDate},
        {"SELECT DATA + 0.5 FROM F WHERE LP = 3", {}, dateTime(2023, 5, 15, 12, 0), dao::dbDate},
        {"SELECT DATA - #2023-03-01# FROM F WHERE LP = 1", {}, 31.0, dao::dbDouble},
        {"SELECT Max(DATA) + 1 FROM F", {}, date(2023, 5, 16), dao::dbDate},
        {"SELECT IIf(ZAKUP, DATA, Null) FROM F WHERE LP = 1", {}, date(2023, 4, 1), dao::dbDate},
        {"SELECT DateAdd('m', 1, DATA) FROM F WHERE LP = 1", {}, date(2023, 5, 1), dao::dbDate},
        {"SELECT DateAdd('d', -1, #2024-03-01#)", {}, date(2024, 2, 29), dao::dbDate},
        {"SELECT DateDiff('d', #2023-03-01#, DATA) FROM F WHERE LP = 1", {}, 31, dao::dbLong},
        {"SELECT DateDiff('m', DATA, #2024-01-01#) FROM F WHERE LP = 3", {}, 8, dao::dbLong},
        {"SELECT DatePart('q', DATA) FROM F WHERE LP = 1", {}, 2, dao::dbLong},
        {"SELECT DatePart('ww', DATA, 2, 2) FROM F WHERE LP = 3", {}, 20, dao::dbLong},
        {"SELECT DatePart('yyyy', DATA) FROM F WHERE LP = 2", {}, 2023, dao::dbLong},
        // a date compared with a date of any kind: literal, typed text, DateValue, parameter, Date()
        {"SELECT count(*) FROM F WHERE DateValue(OD_DNIA) >= ('01/04/2023')", {}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DateValue(OD_DNIA) >= ('01/04/2023') AND DateValue(OD_DNIA) <= ('30/04/2023')", {}, 1,
         dao::dbLong},
        {"SELECT count(*) FROM F WHERE OD_DNIA >= '01-04-2023'", {}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE OD_DNIA < #4/1/2023#", {}, 1, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DATA >= ?", {date(2023, 4, 1)}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DATA >= ?", {text("01-04-2023")}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE ? <= DATA", {text("2023-04-01")}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DATA = Date()", {}, 1, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DATA < Date() - 30", {}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DATA BETWEEN '31-03-2023' AND ?", {date(2023, 4, 1)}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DATA IN ('01-04-2023', #5/15/2023#)", {}, 2, dao::dbLong},
        {"SELECT count(*) FROM F WHERE DATA > 45016", {}, 2, dao::dbLong}, // a day count: 31-03-2023
    };
    for (const Read &c : cases) {
        SCOPED_TRACE(c.sql);
        int type = 0;
        EXPECT_EQ(first(QString::fromUtf8(c.sql), c.params, &type), c.value);
        EXPECT_EQ(type, c.type);
    }
    int type = 0;
    // A text that is no date makes the whole comparison fail; a count of 0 would look like a valid
    // answer. The type variable is here just to satisfy first().
    EXPECT_EQ(errorOf([&] { first(QStringLiteral("SELECT count(*) FROM F WHERE DATA > 'jutro'"), {}, &type); }),
              dao::err::TypeConversion);
}

// A value of the wrong kind for its column is converted as Jet converts it, or refused with
// Jet's error and nothing stored.
TEST_F(Types, ValuesWrittenByStatementsTakeTheirColumnsTypes)
{
    // An error of 0 means the statement must succeed. Halves go to the even number when a Long is
    // written: 2.5 becomes 2 and 3,5 becomes 4. Overflow is judged by the target column: 1 * 40000
    // fits a Long but not the SHORT in ILE, and -1 lies below a BYTE. 922337203685477.5807 is the
    // largest Currency and must still be accepted, while 1E20 is refused. Numbers written to a
    // text column get a decimal comma, and eleven letters do not fit TEXT(10).
    struct Write {
        const char *sql;
        dao::Params params;
        int error;
        const char *column;  // of the last row written
        vb::Variant value;   // what it reads back (on an error: what it held before)
    } const cases[] = {
        {"UPDATE F SET NETTO = '12,50' WHERE ID = 1", {}, 0, "NETTO", money("12.5")},
        {"UPDATE F SET NETTO = ? WHERE ID = 1", {text("7,25")}, 0, "NETTO", money("7.25")},
        {"UPDATE F SET NETTO = ? WHERE ID = 1", {2.675}, 0, "NETTO", money("2.675")},
        {"UPDATE F SET NETTO = KURS WHERE ID = 1", {}, 0, "NETTO", money("4.5")},
        {"UPDATE F SET NETTO = LP WHERE ID = 1", {}, 0, "NETTO", money("1")},
        {"UPDATE F SET NETTO = 'abc' WHERE ID = 1", {}, dao::err::TypeConversion, "NETTO", money("0.1")},
        {"UPDATE F SET NETTO = ? WHERE ID = 1", {text("abc")}, dao::err::TypeConversion, "NETTO", money("0.1")},
        {"UPDATE F SET NETTO = OPIS WHERE ID = 1", {}, dao::err::TypeConversion, "NETTO", money("0.1")},
        {"UPDATE F SET NETTO = 1E20 WHERE ID = 1", {}, dao::err::NumericOverflow, "NETTO", money("0.1")},
        {"UPDATE F SET NETTO = 922337203685477.5807 WHERE ID = 1", {}, 0, "NETTO", money("922337203685477.5807")},
        {"UPDATE F SET DATA = '05-03-2023' WHERE ID = 1", {}, 0, "DATA", date(2023, 3, 5)},
        {"UPDATE F SET DATA = ? WHERE ID = 1", {text("05-03-2023")}, 0, "DATA", date(2023, 3, 5)},
        {"UPDATE F SET DATA = ? WHERE ID = 1", {45000}, 0, "DATA", date(2023, 3, 15)},
        {"UPDATE F SET DATA = DATA + 1 WHERE ID = 1", {}, 0, "DATA", date(2023, 4, 2)},
        {"UPDATE F SET DATA = OPIS WHERE ID = 1", {}, dao::err::TypeConversion, "DATA", date(2023, 4, 1)},
        {"UPDATE F SET DATA = 'abc' WHERE ID = 1", {}, dao::err::TypeConversion, "DATA", date(2023, 4, 1)},
        {"UPDATE F SET LP = '12' WHERE ID = 1", {}, 0, "LP", 12},
        {"UPDATE F SET LP = 2.5 WHERE ID = 1", {}, 0, "LP", 2},
        {"UPDATE F SET LP = ? WHERE ID = 1", {text("3,5")}, 0, "LP", 4},
        {"UPDATE F SET LP = NETTO * 10 WHERE ID = 1", {}, 0, "LP", 1},
        {"UPDATE F SET LP = 'x' WHERE ID = 1", {}, dao::err::TypeConversion, "LP", 1},
        {"UPDATE F SET LP = 3000000000 WHERE ID = 1", {}, dao::err::NumericOverflow, "LP", 1},
        {"UPDATE F SET LP = ? WHERE ID = 1", {3e9}, dao::err::NumericOverflow, "LP", 1},
        {"UPDATE F SET ILE = LP * 40000 WHERE ID = 1", {}, dao::err::NumericOverflow, "ILE", v16(2)},
        {"UPDATE F SET B = -1 WHERE ID = 1", {}, dao::err::NumericOverflow, "B", vb::Null},
        {"UPDATE F SET ZAKUP = 1 WHERE ID = 2", {}, 0, "ZAKUP", true},
        {"UPDATE F SET ZAKUP = ? WHERE ID = 2", {1}, 0, "ZAKUP", true},
        {"UPDATE F SET ZAKUP = 'True' WHERE ID = 2", {}, 0, "ZAKUP", true},
        {"UPDATE F SET ZAKUP = LP WHERE ID = 2", {}, 0, "ZAKUP", true},
        {"UPDATE F SET ZAKUP = 'abc' WHERE ID = 2", {}, dao::err::TypeConversion, "ZAKUP", false},
        {"UPDATE F SET OPIS = 12.5 WHERE ID = 1", {}, 0, "OPIS", text("12,5")},
        {"UPDATE F SET OPIS = NETTO WHERE ID = 1", {}, 0, "OPIS", text("0,1")},
        {"UPDATE F SET OPIS = 'abcdefghijk' WHERE ID = 1", {}, dao::err::FieldTooSmall, "OPIS", text("a")},
        {"UPDATE F SET KURS = NETTO WHERE ID = 1", {}, 0, "KURS", 0.1},
        {"UPDATE F SET KURS = ? WHERE ID = 1", {text("1,25")}, 0, "KURS", 1.25},
        {"UPDATE F SET KURS = 'x' WHERE ID = 1", {}, dao::err::TypeConversion, "KURS", 4.5},
        {"INSERT INTO F (NETTO, DATA, LP, ZAKUP) VALUES ('7,25', '01-02-2023', '3', 1)", {}, 0, "NETTO", money("7.25")},
        {"INSERT INTO F (NETTO, DATA, LP, ZAKUP) VALUES (?, ?, ?, ?)", {text("7,25"), text("01-02-2023"), text("3"), 1}, 0,
         "DATA", date(2023, 2, 1)},
        {"INSERT INTO F (NETTO, LP, ZAKUP) VALUES ('7,25', '3', 1)", {}, 0, "ZAKUP", true},
        {"INSERT INTO F (NETTO, LP) SELECT KURS, NETTO * 10 FROM F WHERE ID = 1", {}, 0, "NETTO", money("4.5")},
        {"INSERT INTO F (NETTO, LP) SELECT KURS, NETTO * 10 FROM F WHERE ID = 1", {}, 0, "LP", 1},
        {"INSERT INTO F (LP, DATA) VALUES (9, 'abc')", {}, dao::err::TypeConversion, "LP", 3},
    };
    // Rows 1 and 2 are put back to known values before a case, so that a refused statement can be
    // checked against them. Row 2 gets row 1's amounts and date here, not its own from SetUp; the
    // cases on row 2 look at ZAKUP alone. A new case that writes another column has to be added to
    // this list.
    const QString reset = QStringLiteral("UPDATE F SET NETTO = 0.1, DATA = #2023-04-01#, LP = ID, ILE = 2, B = Null, "
                                         "ZAKUP = (ID = 1), OPIS = 'a', KURS = 4.5 WHERE ID < 3");
    for (const Write &c : cases) {
        SCOPED_TRACE(c.sql);
        // Rows left by earlier INSERT cases go first, so that the highest ID below belongs to this
        // case's insert, or to row 3 if the insert was refused.
        db.Execute(QStringLiteral("DELETE FROM F WHERE ID > 3"), dao::dbFailOnError);
        db.Execute(reset, dao::dbFailOnError);
        const QString sql = QString::fromUtf8(c.sql);
        // The statement runs here, inside the lambda, and the stored value is read afterwards.
        // That order lets the next check show that a refused write left the old value in place.
        EXPECT_EQ(errorOf([&] { db.Execute(sql, dao::dbFailOnError, c.params); }), c.error);
        // An UPDATE names its row by the last character of its text, so such a case must end in
        // WHERE ID = and a single digit. An INSERT is looked up by the highest ID. For the refused
        // one that is still row 3, whose LP of 3 shows that no row was added.
        const QString row = sql.startsWith(u"INSERT") ? QStringLiteral("(SELECT Max(ID) FROM F)") : sql.right(1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM F WHERE ID = %2").arg(QString::fromLatin1(c.column), row)), c.value);
    }
    // Without dbFailOnError a value Jet cannot convert is still refused, never stored half-read.
    EXPECT_EQ(errorOf([&] { run("UPDATE F SET NETTO = OPIS", {}, 0); }), dao::err::TypeConversion);
    // True is stored as -1, whatever number wrote it: aggregates read it as Jet does.
    run("UPDATE F SET ZAKUP = 1");
    // Three rows are left at this point, because the last INSERT case was refused: 3 * -1 = -3. A
    // stored 1 would give 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(ZAKUP) FROM F")), vb::Variant(-3));
}

TEST_F(Types, RunningBalancesAndRoundTripsStayExact)
{
    // +0,10 +0,20 -0,30 as Doubles, as Currency and as literals: the balance is exactly 0.
    for (const dao::Params &step : {dao::Params{0.1}, dao::Params{0.2}, dao::Params{-0.3}})
        run("UPDATE F SET SALDO = SALDO + ? WHERE ID = 1", step);
    // In binary floating point 0.1 + 0.2 - 0.3 leaves about 5.6E-17, so a balance kept as a Double
    // would miss the test for 0. Row 1 takes the steps as Doubles and this loop gives row 2 the
    // same steps as Currency, both starting from the default of 0.
    for (const char *amount : {"0.1", "0.2", "-0.3"})
        run("UPDATE F SET SALDO = SALDO + ? WHERE ID = 2", {money(amount)});
    // Row 3 takes the same three steps as literals in the SQL text, which reach the column by
    // another way than parameters do.
    run("UPDATE F SET SALDO = SALDO + 0.1 WHERE ID = 3");
    run("UPDATE F SET SALDO = SALDO + 0.2 WHERE ID = 3");
    run("UPDATE F SET SALDO = SALDO - 0.3 WHERE ID = 3");
    // All three rows have to match, so a remainder in any one of the three ways of writing lowers
    // the count.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM F WHERE SALDO = 0")), vb::Variant(3));

    // 1 000 000 000 000,0001 read back as stored, whichever way it was written.
    const vb::Variant big = money("1000000000000.0001");
    // The amount goes in by parameter, by literal and through a recordset, into rows 1, 2 and a
    // new row.
    run("UPDATE F SET SALDO = ? WHERE ID = 1", {big});
    run("UPDATE F SET SALDO = 1000000000000.0001 WHERE ID = 2");
    // This is opened after the two updates, so the row read back through it further down already
    // holds the new amount.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("F"));
    rs.AddNew();
    rs[QStringLiteral("SALDO")] = big;
    rs.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM F WHERE SALDO = ?"), {big}), vb::Variant(3));
    // Row 3 still has a balance of 0, so the sum is three times the amount: the 0,0001 of each has
    // to survive to give 0,0003.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(SALDO) FROM F")), money("3000000000000.0003"));
    rs.MoveFirst();
    EXPECT_EQ(rs[QStringLiteral("SALDO")].Value(), big);
    // Beyond the range of Currency a sum is an error, not a wrong figure.
    run("UPDATE F SET SALDO = 922337203685477.5807");
    // Two such rows are already more than Currency can hold. The error is VB's Overflow, not the
    // NumericOverflow that a write to a column gives.
    EXPECT_EQ(errorOf([&] { scalar(QStringLiteral("SELECT Sum(SALDO) FROM F")); }), vb::err::Overflow);
}

TEST_F(Types, RecordsetsConvertOrRefuseAndSqlReadsWhatTheyWrote)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM F WHERE ID = 1"));
    // The three refused assignments leave this edit open. The valid ones after them belong to the
    // same edit and are stored together by Update.
    rs.Edit();
    // A field assignment reports DataConversion, whereas an SQL statement reports TypeConversion
    // for the same bad text. Code that handles these errors has to tell the two routes apart.
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("NETTO")] = text("abc"); }), dao::err::DataConversion);
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("LP")] = text("x"); }), dao::err::DataConversion);
    EXPECT_EQ(errorOf([&] { rs[QStringLiteral("OPIS")] = text("abcdefghijk"); }), dao::err::FieldTooSmall);
    rs[QStringLiteral("NETTO")] = text("12,5");
    rs[QStringLiteral("ZAKUP")] = 1;
    rs[QStringLiteral("DATA")] = text("05-03-2023");
    rs[QStringLiteral("LP")] = text("7");
    rs.Update();
    // Reading through Sum shows that the amount was stored in the form SQL calculates with, and
    // not as the text '12,5' that was assigned.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(NETTO) FROM F WHERE ID = 1")), money("12.5"));
    // The text 05-03-2023 was read day first, and the literal #3/5/2023# is month first, so both
    // mean 5 March. ZAKUP was given 1 and must still equal True.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM F WHERE ZAKUP = True AND DATA = #3/5/2023# AND LP = 7")),
              vb::Variant(1));
    // FindFirst compares as the query does.
    dao::Recordset all = db.OpenRecordset(QStringLiteral("SELECT * FROM F ORDER BY ID"), dao::dbOpenSnapshot);
    // Row 1 now holds 12,5, so 0.7 is found in row 3 alone.
    all.FindFirst(QStringLiteral("NETTO = 0.7"));
    EXPECT_EQ(all[QStringLiteral("LP")].Value(), vb::Variant(3));
    // FindFirst starts again at the first row, which is why it can go back from row 3 to row 2:
    // 1000000000000,0001 is above 1000 and 31 March is before 1 April.
    all.FindFirst(QStringLiteral("NETTO > ? AND DATA < '01-04-2023'"), {money("1000")});
    EXPECT_EQ(all[QStringLiteral("LP")].Value(), vb::Variant(2));
    all.FindFirst(QStringLiteral("DATA + 1 = #5/16/2023#"));
    EXPECT_EQ(all[QStringLiteral("LP")].Value(), vb::Variant(3));
}

// A find compares over the recordset's own columns with their types, whichever way the
// recordset reaches its rows; its values never take the place of the query's own.
TEST_F(Types, FindsCompareOverTheRecordsetsColumnsAndKeepTheQuerysValues)
{
    struct Case {
        const char *sql;           // the recordset's query, with one value of its own (LP >= 2)
        const char *criteria;
        dao::Params values;
        int lp;                    // LP of the row found; 0: none
    };
    // Each query is opened with 2 for its own LP >= ?, so row 1 is not in the recordset. Looking
    // for LP = 1 must therefore find nothing. If the criteria's 1 were used for the query's mark,
    // row 1 would come in and be found. Looking for LP = 3 must give 3, where a mix-up that used
    // the query's value would give 2. In the grouped queries S and D exist only as results, so the
    // criteria must compare them with the types of those sums and dates.
    const Case cases[] = {
        // rows of one table, read in chunks: the criteria's value is not the query's
        {"SELECT * FROM F WHERE LP >= ? ORDER BY ID", "LP = ?", {3}, 3},
        {"SELECT * FROM F WHERE LP >= ? ORDER BY ID", "LP = ?", {1}, 0},
        {"SELECT * FROM F WHERE LP >= ? ORDER BY ID", "NETTO = ? AND LP >= ?", {money("0.7"), 2}, 3},
        // rows read whole (grouped): sums of Currency and dates compare as such
        {"SELECT LP, Sum(NETTO) AS S, Max(DATA) AS D FROM F WHERE LP >= ? GROUP BY LP", "S = 0.7", {}, 3},
        {"SELECT LP, Sum(NETTO) AS S, Max(DATA) AS D FROM F WHERE LP >= ? GROUP BY LP", "S = ? AND LP = ?", {money("0.7"), 3}, 3},
        {"SELECT LP, Sum(NETTO) AS S, Max(DATA) AS D FROM F WHERE LP >= ? GROUP BY LP", "D < #4/1/2023#", {}, 2},
        {"SELECT LP, Sum(NETTO) AS S, Max(DATA) AS D FROM F WHERE LP >= ? GROUP BY LP", "LP = ?", {1}, 0},
    };
    for (const Case &c : cases) {
        // The criteria are part of the message because several cases share one query.
        SCOPED_TRACE(std::string(c.sql) + " / " + c.criteria);
        // Both kinds of recordset must give the same answer. A new one is opened for each, so no
        // position is carried over from the search before.
        for (int type : {dao::dbOpenDynaset, dao::dbOpenSnapshot}) {
            dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(c.sql), type, 0, {2});
            rs.FindFirst(QString::fromUtf8(c.criteria), c.values);
            EXPECT_EQ(rs.NoMatch(), c.lp == 0);
            // Without a match there is no found row to compare, so the field is read only when one
            // is expected.
            if (c.lp != 0) {
                EXPECT_EQ(rs[QStringLiteral("LP")].Value(), vb::Variant(c.lp));
            }
        }
    }
}

// Fills kept at every opening write Currency and dates as the columns store them: the rows they
// fill compare, sum and read back like rows the program wrote.
TEST_F(Types, KeptFillsWriteTheStoredFormOfTheirColumns)
{
    // Row 4 exists before the fills are set up and row 5 is added after them, so the checks cover
    // both existing and later rows. Apart from LP, the filled columns have no default and start as
    // Null.
    run("INSERT INTO F (LP) VALUES (4)");
    // The amount uses all four decimals of Currency, so a fill that rounded, or wrote another
    // form, would fail the comparisons below.
    EXPECT_TRUE(db.KeepFilled(QStringLiteral("F"), {QStringLiteral("NETTO"), QStringLiteral("VAT")}, money("12.3456")));
    EXPECT_TRUE(db.KeepFilled(QStringLiteral("F"), {QStringLiteral("DATA"), QStringLiteral("OD_DNIA")}, date(2023, 1, 2)));
    // BRUTTO is filled from the row's own NETTO and not from a constant, so the value is left
    // empty and the source column is named instead.
    EXPECT_TRUE(db.KeepFilled(QStringLiteral("F"), {QStringLiteral("BRUTTO")}, {}, QStringLiteral("NETTO")));
    run("INSERT INTO F (LP) VALUES (5)");
    // The same amounts are matched by a literal, a typed text and another column. Rows 1 to 3 hold
    // other values, so exactly rows 4 and 5 are counted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM F WHERE NETTO = 12.3456 AND VAT = ? AND BRUTTO = NETTO "
                                    "AND DATA = #1/2/2023# AND OD_DNIA = ?"),
                     {text("12,3456"), date(2023, 1, 2)}),
              vb::Variant(2));
    // For each of the two rows 12,3456 + 12,3456 - 12,3456 leaves 12,3456, which makes 24,6912
    // together.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(NETTO + VAT - BRUTTO) FROM F WHERE LP >= 4")), money("24.6912"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Max(DATA) FROM F WHERE LP >= 4")), date(2023, 1, 2));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NETTO, DATA FROM F WHERE LP = 5"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs[QStringLiteral("NETTO")].Value(), money("12.3456"));
    EXPECT_EQ(rs[QStringLiteral("DATA")].Value(), date(2023, 1, 2));
}

TEST_F(Types, JetDdlColumnsAndSelectIntoKeepTheirTypes)
{
    run("CREATE TABLE S (N TEXT(5), M MEMO, K CURRENCY DEFAULT 12.5, B YESNO DEFAULT True, D DATETIME DEFAULT #2023-01-02#)");
    // Six letters against TEXT(5): the length in the DDL is enforced on statements, and the
    // refused row must not be stored, as the sums over S further down depend on it.
    EXPECT_EQ(errorOf([&] { run("INSERT INTO S (N) VALUES ('abcdef')"); }), dao::err::FieldTooSmall);
    // A column added later has to carry its length limit as well, both when written and in the
    // table definition read below.
    run("ALTER TABLE S ADD COLUMN T TEXT(3)");
    EXPECT_EQ(errorOf([&] { run("INSERT INTO S (T) VALUES ('abcd')"); }), dao::err::FieldTooSmall);
    dao::TableDef td = db.TableDefs()[QStringLiteral("S")];
    EXPECT_EQ(td.Fields()[QStringLiteral("N")].Size(), 5);
    EXPECT_EQ(td.Fields()[QStringLiteral("T")].Size(), 3);
    // The defaults come back as values of the column's type, a Currency and a Boolean, and not as
    // the text written in the DDL.
    EXPECT_EQ(td.Fields()[QStringLiteral("K")].DefaultValue(), money("12.5"));
    EXPECT_EQ(td.Fields()[QStringLiteral("B")].DefaultValue(), vb::Variant(true));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("S"));
    // AddNew is called inside the lambda, and the refused assignment does not cancel it. The next
    // assignment and Update complete that same new row.
    EXPECT_EQ(errorOf([&] { rs.AddNew(); rs[QStringLiteral("N")] = text("abcdef"); }), dao::err::FieldTooSmall);
    rs[QStringLiteral("N")] = text("abc");
    rs.Update();
    run("INSERT INTO S (M) VALUES ('x')");
    // S has two rows, one from the recordset and one from the statement above, and neither set K:
    // 2 * 12,5 = 25. A third row left by a refused insert would show up here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(K) FROM S")), money("25"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM S WHERE B AND D = #1/2/2023#")), vb::Variant(2));

    // X is created from the query alone, so the column types have to come from the expressions: a
    // sum or a doubled maximum of Currency stays Currency, and the maximum of a date stays a date.
    run("SELECT Sum(NETTO) AS SUMA, Max(DATA) AS OSTATNIA, Max(NETTO) * 2 AS PODWOJNA, Count(*) AS ILE INTO X FROM F");
    dao::TableDef x = db.TableDefs()[QStringLiteral("X")];
    EXPECT_EQ(x.Fields()[QStringLiteral("SUMA")].Type(), dao::dbCurrency);
    EXPECT_EQ(x.Fields()[QStringLiteral("OSTATNIA")].Type(), dao::dbDate);
    EXPECT_EQ(x.Fields()[QStringLiteral("PODWOJNA")].Type(), dao::dbCurrency);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUMA FROM X")), money("1000000000000.8001"));
    // Doubling 1000000000000,0001 moves the last decimal to 2, which a column stored as REAL could
    // not hold exactly.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PODWOJNA FROM X")), money("2000000000000.0002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OSTATNIA FROM X")), date(2023, 5, 15));
}

// An earlier version of the layer kept Currency as a REAL amount in units: such a value reads
// rounded to 1/10000 and counts in sums and arithmetic.
TEST_F(Types, CurrencyLeftAsRealByAnEarlierLayerReadsAsTheAmount)
{
    // The values are written through SQLite directly, because the layer would convert them to its
    // own stored form on the way in.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE F SET NETTO = 12.34, VAT = 2.8381999999999996 WHERE ID = 3", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The second connection is closed before the layer reads the file again.
    sqlite3_close(raw);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NETTO FROM F WHERE ID = 3")), money("12.34"));
    // 2.8381999999999996 counts as 2,8382, and 12,34 + 2,8382 = 15,1782.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(NETTO + VAT) FROM F WHERE ID = 3")), money("15.1782"));
    // This sum mixes both stored forms: 0,2 and 0 written by the layer and 2,8382 left as REAL
    // make 3,0382.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sum(VAT) FROM F")), money("3.0382"));
}

// Dates kept as ISO text, whoever wrote them, read as the calendar has them: every day VB knows
// from the first year on, leap days where they fall; a text that is no day comes back as text.
TEST_F(Types, StoredDateTextsReadAsTheirDaysOrStayTexts)
{
    struct DayCase {
        const char *stored;
        int y, m, d, hh, mi;   // y 0: no such day
    };
    // 30-12-1899 is day 0 of VB's dates, so its neighbours test the counts -1 and 1. 10-10-1582
    // lies in the gap of the historical calendar change and is still an ordinary day here. 2000
    // has a 29 February, but 1900 and 2100 do not, being centuries that 400 does not divide. A
    // valid time does not rescue a day that does not exist.
    const DayCase cases[] = {
        {"0001-01-01", 1, 1, 1, 0, 0},    {"1582-10-10", 1582, 10, 10, 0, 0}, {"1899-12-29", 1899, 12, 29, 0, 0},
        {"1899-12-30", 1899, 12, 30, 0, 0}, {"1899-12-31", 1899, 12, 31, 0, 0}, {"1900-02-28", 1900, 2, 28, 0, 0},
        {"1900-03-01", 1900, 3, 1, 0, 0},  {"2000-02-29", 2000, 2, 29, 0, 0},  {"2023-12-31", 2023, 12, 31, 0, 0},
        {"2024-02-29", 2024, 2, 29, 0, 0},  {"2024-03-01", 2024, 3, 1, 0, 0},  {"9999-12-31", 9999, 12, 31, 0, 0},
        {"2024-02-29 10:30:00", 2024, 2, 29, 10, 30},
        {"0000-01-01", 0, 0, 0, 0, 0},      {"1900-02-29", 0, 0, 0, 0, 0},     {"2023-02-29", 0, 0, 0, 0, 0},
        {"2100-02-29", 0, 0, 0, 0, 0},      {"2023-04-31", 0, 0, 0, 0, 0},     {"2023-13-01", 0, 0, 0, 0, 0},
        {"2023-00-10", 0, 0, 0, 0, 0},      {"2023-02-29 10:30:00", 0, 0, 0, 0, 0},
    };
    // This connection stays open for the whole loop, next to the layer's own. Each update is
    // committed by itself, so the layer can read it straight away.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    for (const DayCase &c : cases) {
        SCOPED_TRACE(c.stored);
        const QByteArray update = QByteArray("UPDATE F SET DATA = '") + c.stored + "' WHERE ID = 3";
        ASSERT_EQ(sqlite3_exec(raw, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        // A case with year 0 must come back as the very text that was stored. The others are built
        // as a plain day, or with a time when the hour or minute is not 0.
        const vb::Variant expected = c.y == 0 ? text(c.stored)
                                   : c.hh == 0 && c.mi == 0 ? vb::Date::fromYMD(c.y, c.m, c.d)
                                                            : dateTime(c.y, c.m, c.d, c.hh, c.mi);
        // The recordset is opened anew for each case, since a snapshot from before the update
        // would still hold the previous text.
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT DATA FROM F WHERE ID = 3"), dao::dbOpenSnapshot);
        ASSERT_FALSE(rs.EOF());
        const vb::Variant read = rs["DATA"].Value();
        // The type is checked separately from the value, so that a text which merely looks like
        // the day is not accepted as a date, nor the other way round.
        EXPECT_EQ(read.type(), expected.type());
        EXPECT_EQ(read, expected);
    }
    sqlite3_close(raw);
}

} // namespace
