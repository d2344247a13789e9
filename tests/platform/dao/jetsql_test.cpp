/*
 * Checks how Jet SQL is turned into SQLite's dialect, first as text and then by its effect on
 * data. The plain tests hand a statement, a condition or a date literal to the translator and
 * compare the text, attachments or error number that comes back. The fixture tests start from one
 * small table of four rows, send Jet statements through a database object and compare what a
 * recordset reads back. Row ids in those expectations follow insertion order, so adding or
 * reordering the starting rows changes many results.
 */
#include "daotest.h"
#include "platform/dao/jetsql.h"
#include "platform/vb/error.h"

using dao::jet::translate;
using dao::jet::translateCriteria;

namespace {

// A Jet text and the SQLite text it must become. The statement table and the date table share it:
// the first is decoded as UTF-8, the second as Latin-1, which is enough because its entries are
// plain ASCII.
struct Case {
    const char *jet;
    const char *sqlite;
};

// The output is compared character for character, so spacing, keyword case and parentheses are all
// pinned down here. Keywords come out in upper case and function names in lower case, names of
// tables and columns keep the case they were written in, and a final semicolon is dropped.
TEST(JetSql, TranslatesStatementsAsTheProgramsWriteThem)
{
    // Parameters are numbered from 1 in the order of the question marks, and one used as a LIKE
    // pattern gets a trailing t: a = ? AND b LIKE ? AND c IN (?, ?) gives :p1, :p2t, :p3 and :p4.
    // A comparison in a select list is negated because SQLite yields 1 for true where Jet has -1.
    // SQLite does not enforce the length in VARCHAR(40), so a CHECK on length does; TEXT without a
    // size gets 255.
    const Case cases[] = {
        // DELETE *, year(), <>
        {"DELETE * FROM ksiega16 WHERE year(data_zdarzenia)<>2016;",
         "DELETE FROM ksiega16 WHERE year(data_zdarzenia) <> 2016"},
        {"DELETE t.* FROM t WHERE x = ?", "DELETE FROM t WHERE x = :p1"},
        {"DELETE ustawienia", "DELETE FROM ustawienia"},
        {"DELETE FROM t", "DELETE FROM t"},
        {"UPDATE ksiega19 SET szkola1_1=0 WHERE szkola1_1 is null", "UPDATE ksiega19 SET szkola1_1 = 0 WHERE szkola1_1 IS NULL"},
        // True / False are -1 / 0
        {"SELECT id,nazwa FROM kontrahenci WHERE staly=true ORDER BY nazwa",
         "SELECT id, nazwa FROM kontrahenci WHERE staly = -1 ORDER BY nazwa"},
        {"UPDATE kontrahenci SET wybrany = FALSE WHERE wybrany = True OR x = Yes OR y = No",
         "UPDATE kontrahenci SET wybrany = 0 WHERE wybrany = -1 OR x = -1 OR y = 0"},
        // & with Jet's Null rule, operand extent: & binds looser than +
        {"SELECT *,rodzaj & ' ' & numer & '/' & numer_r AS dokument FROM kpkw",
         "SELECT *, jet_concat(rodzaj, ' ', numer, '/', numer_r) AS dokument FROM kpkw"},
        {"SELECT a & b + c, (a & b) = 'x' FROM t", "SELECT jet_concat(a, b + c), -(jet_concat(a, b) = 'x' COLLATE lidrano_pl) FROM t"},
        // date literals: month first when valid, else day first
        {"UPDATE KM_Ustawienia SET data_stawki=#14-11-2007#", "UPDATE KM_Ustawienia SET data_stawki = '2007-11-14'"},
        {"INSERT INTO KM_Ustawienia (STAWKA1,STAWKA2,data_stawki,ryczalt_km,ryczalt_dni) VALUES (0.4894,0.7846,#11/14/2007#,500,22)",
         "INSERT INTO KM_Ustawienia (STAWKA1, STAWKA2, data_stawki, ryczalt_km, ryczalt_dni) VALUES (0.4894, 0.7846, '2007-11-14', 500, 22)"},
        {"SELECT * FROM t WHERE d >= #2023-01-05 10:30# AND d < #1/2/2023#",
         "SELECT * FROM t WHERE d >= '2023-01-05 10:30:00' AND d < '2023-01-02'"},
        // IIf, IsNull, Nz
        {"UPDATE KM_samochody SET cenakm=iif(pojemnosc<=900,0.5214,0.8358);",
         "UPDATE KM_samochody SET cenakm = CASE WHEN pojemnosc <= 900 THEN 0.5214 ELSE 0.8358 END"},
        {"SELECT IIf(IsNull(a), 'brak', a), Nz(b, 0), Nz(c) FROM t",
         "SELECT CASE WHEN a IS NULL THEN 'brak' ELSE a END, ifnull(b, 0), ifnull(c, '') FROM t"},
        // DateValue of typed text, parameters kept in order
        {"SELECT SUM(wartosc) AS wart_kp FROM kpkw WHERE rodzaj='KP' AND data_dokumentu<=datevalue('31-12-2023') AND nr_kasy=?",
         "SELECT sum(wartosc) AS wart_kp FROM kpkw WHERE rodzaj = 'KP' AND data_dokumentu <= datevalue('31-12-2023') AND nr_kasy = :p1"},
        {"SELECT * FROM t WHERE a = ? AND b LIKE ? AND c IN (?, ?)", "SELECT * FROM t WHERE a = :p1 AND b LIKE :p2t AND c IN (:p3, :p4)"},
        // DISTINCTROW over one table is every row; TOP, bracketed names, double-quoted strings,
        // LIKE patterns left as written
        {"SELECT DISTINCTROW TOP 5 nazwa FROM [Rodzaje obrotów] ORDER BY nazwa DESC",
         "SELECT nazwa FROM \"Rodzaje obrotów\" ORDER BY nazwa DESC LIMIT 5"},
        {"SELECT [Nazwa pola], t.[id] FROM t WHERE [Nazwa pola] Like \"*kow?\"",
         "SELECT \"Nazwa pola\", t.id FROM t WHERE \"Nazwa pola\" LIKE '*kow?'"},
        {"SELECT * FROM t WHERE a = 'O''Brien' OR a = \"say \"\"hi\"\"\"",
         "SELECT * FROM t WHERE a = 'O''Brien' OR a = 'say \"hi\"'"},
        {"SELECT [order], [group].[select] FROM [group]", "SELECT \"order\", \"group\".\"select\" FROM \"group\""},
        // NOT forms, BETWEEN, IN
        {"SELECT a FROM t WHERE b Not Like ? And c Not In (1, 2) And d Not Between 1 And 5 AND e Is Not Null",
         "SELECT a FROM t WHERE b NOT LIKE :p1t AND c NOT IN (1, 2) AND d NOT BETWEEN 1 AND 5 AND e IS NOT NULL"},
        {"SELECT * FROM t WHERE NOT (a = 1 OR b = 2) AND c BETWEEN #1/1/2023# AND #1/31/2023#",
         "SELECT * FROM t WHERE NOT (a = 1 OR b = 2) AND c BETWEEN '2023-01-01' AND '2023-01-31'"},
        {"SELECT * FROM t WHERE a = 1 OR b = 2 AND c = 3", "SELECT * FROM t WHERE a = 1 OR b = 2 AND c = 3"},
        {"SELECT * FROM t WHERE (a = 1 OR b = 2) AND c = 3", "SELECT * FROM t WHERE (a = 1 OR b = 2) AND c = 3"},
        // arithmetic: Mod, \, / as Jet computes them; precedence kept with parentheses
        {"SELECT a Mod 3, a \\ 2, a / 2, -a ^ 2, a Mod b * c FROM t",
         "SELECT jet_mod(a, 3), jet_idiv(a, 2), jet_div(a, 2), -jet_pow(a, 2), jet_mod(a, b * c) FROM t"},
        {"SELECT (a + b) * c, a + b * c, a - (b - c), -(-a), a - -b FROM t",
         "SELECT (a + b) * c, a + b * c, a - (b - c), -(-a), a - -b FROM t"},
        // a comparison where a value is wanted gives -1 for True
        {"SELECT a > b AS f, Not a AS g FROM t", "SELECT -(a > b) AS f, -(NOT a) AS g FROM t"},
        // functions
        {"SELECT Left(nazwa, 3), Right$(nip, 2), Mid(nazwa, 2, 1), Len(nazwa), UCase(nazwa), InStr(nazwa, 'a') FROM t",
         "SELECT jet_left(nazwa, 3), jet_right(nip, 2), mid(nazwa, 2, 1), len(nazwa), ucase(nazwa), jet_instr(nazwa, 'a') FROM t"},
        {"SELECT Format(data, 'yyyy-mm-dd'), CCur(k), CLng(k), Int(k), Fix(k), Round(k, 2), Val(s) FROM t",
         "SELECT jet_format(data, 'yyyy-mm-dd'), ccur(k), clng(k), int(k), fix(k), round(k, 2), val(s) FROM t"},
        {"SELECT First(a), Last(b), Count(*), Avg(c) FROM t", "SELECT jet_first(a), jet_last(b), count(*), avg(c) FROM t"},
        // text compared outside a column gets Jet's case-blind comparison; so does a computed sort key
        {"SELECT * FROM t WHERE Left(nazwa, 1) = 'a' AND Year(d) = 2023", "SELECT * FROM t WHERE jet_left(nazwa, 1) = 'a' COLLATE lidrano_pl AND year(d) = 2023"},
        {"SELECT * FROM t ORDER BY UCase(a) DESC, 2", "SELECT * FROM t ORDER BY ucase(a) COLLATE lidrano_pl DESC, 2"},
        // joins, grouping
        {"SELECT kpkw.id,kpkw_lista.tresc FROM kpkw_lista INNER JOIN kpkw ON kpkw_lista.kpkw_id = kpkw.id WHERE kpkw.nr_kasy = 1 ORDER BY kpkw.data_dokumentu, kpkw.id",
         "SELECT kpkw.id, kpkw_lista.tresc FROM kpkw_lista INNER JOIN kpkw ON kpkw_lista.kpkw_id = kpkw.id WHERE kpkw.nr_kasy = 1 ORDER BY kpkw.data_dokumentu, kpkw.id"},
        {"SELECT a.x FROM (a LEFT OUTER JOIN b ON a.id = b.id) INNER JOIN c AS z ON z.id = a.id, d e",
         "SELECT a.x FROM (a LEFT JOIN b ON a.id = b.id) INNER JOIN c AS z ON z.id = a.id, d AS e"},
        {"SELECT SUM(netto4) AS netto_4,SUM(vat4) AS vat_4,Stawka4 FROM ewidzak_vat23 WHERE rok=2023 AND miesiac=5 AND netto4<>0 GROUP BY stawka4",
         "SELECT sum(netto4) AS netto_4, sum(vat4) AS vat_4, Stawka4 FROM ewidzak_vat23 WHERE rok = 2023 AND miesiac = 5 AND netto4 <> 0 GROUP BY stawka4"},
        {"SELECT nazwa, Count(*) AS n FROM t GROUP BY nazwa HAVING Count(*) > 1",
         "SELECT nazwa, count(*) AS n FROM t GROUP BY nazwa HAVING count(*) > 1"},
        // subqueries and unions
        {"SELECT * FROM t WHERE id IN (SELECT id FROM u WHERE x = ?) AND EXISTS (SELECT * FROM v)",
         "SELECT * FROM t WHERE id IN (SELECT id FROM u WHERE x = :p1) AND EXISTS (SELECT * FROM v)"},
        {"SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1", "SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1"},
        // other statements
        {"INSERT INTO tWersja VALUES (1);", "INSERT INTO tWersja VALUES (1)"},
        {"INSERT INTO x (a, b) SELECT a, b FROM y WHERE c = 1", "INSERT INTO x (a, b) SELECT a, b FROM y WHERE c = 1"},
        {"UPDATE t SET t.a = 1, [b] = b + 1", "UPDATE t SET a = 1, b = b + 1"},
        {"ALTER TABLE ewidsprz_vat18 DROP COLUMN kontrahent_nip", "ALTER TABLE ewidsprz_vat18 DROP COLUMN kontrahent_nip"},
        {"ALTER TABLE t ADD COLUMN kwota CURRENCY", "ALTER TABLE t ADD COLUMN \"kwota\" CURRENCY"},
        {"ALTER TABLE t ADD nazwa TEXT(40)", "ALTER TABLE t ADD COLUMN \"nazwa\" VARCHAR(40) COLLATE lidrano_pl CONSTRAINT \"len_nazwa\" CHECK(length(\"nazwa\") <= 40)"},
        {"CREATE TABLE obroty (ID COUNTER CONSTRAINT pk PRIMARY KEY, NAZWA TEXT(50) NOT NULL, WYBRANY YESNO, KWOTA MONEY, "
         "DATA DATETIME, OPIS MEMO, ILE LONG, NR SHORT, B BYTE, X DOUBLE, Y SINGLE)",
         "CREATE TABLE obroty (\"ID\" INTEGER CONSTRAINT \"pk\" PRIMARY KEY AUTOINCREMENT, \"NAZWA\" VARCHAR(50) COLLATE lidrano_pl "
         "NOT NULL CONSTRAINT \"len_NAZWA\" CHECK(length(\"NAZWA\") <= 50), \"WYBRANY\" BIT, \"KWOTA\" CURRENCY, \"DATA\" DATETIME, "
         "\"OPIS\" TEXT COLLATE lidrano_pl, \"ILE\" INTEGER, \"NR\" SMALLINT, \"B\" TINYINT, \"X\" DOUBLE, \"Y\" REAL)"},
        {"CREATE TABLE p (a LONG, b TEXT, CONSTRAINT pk PRIMARY KEY (a, b))",
         "CREATE TABLE p (\"a\" INTEGER, \"b\" VARCHAR(255) COLLATE lidrano_pl CONSTRAINT \"len_b\" CHECK(length(\"b\") <= 255), "
         "CONSTRAINT \"pk\" PRIMARY KEY (\"a\", \"b\"))"},
        {"CREATE UNIQUE INDEX ix ON t (a, b DESC)", "CREATE UNIQUE INDEX ix ON t (a, b DESC)"},
        {"CREATE INDEX pk ON t (id) WITH PRIMARY", "CREATE UNIQUE INDEX pk ON t (id)"},
        {"DROP TABLE KSIEGA00", "DROP TABLE KSIEGA00"},
        {"DROP INDEX ix ON t", "DROP INDEX ix"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jet);
        // Decoded as UTF-8 because some names, such as Rodzaje obrotów, hold Polish letters.
        const dao::jet::Translated t = translate(QString::fromUtf8(c.jet));
        EXPECT_EQ(t.sql.toStdString(), std::string(c.sqlite));
        // The statements of this table stand alone: they create no table from a select, name no
        // other file and have no pivot. The fields that report those cases must therefore stay
        // empty; the tests further down cover them filled.
        EXPECT_TRUE(t.selectIntoTable.isEmpty());
        EXPECT_TRUE(t.attachments.isEmpty());
        EXPECT_FALSE(t.isCrosstab());
    }
}

// SQLite has no SELECT INTO, so the translator takes the INTO part out, reports the target table
// separately and leaves a select that can run by itself.
TEST(JetSql, SelectIntoGivesTheTableAndThePlainSelect)
{
    const dao::jet::Translated a = translate(QStringLiteral("SELECT KSIEGA12.* INTO KSIEGA13 From KSIEGA12 WHERE KSIEGA12.MIESIAC=13;"));
    EXPECT_EQ(a.selectIntoTable, u"KSIEGA13");
    EXPECT_EQ(a.sql, u"SELECT KSIEGA12.* FROM KSIEGA12 WHERE KSIEGA12.MIESIAC = 13");

    const dao::jet::Translated b = translate(QStringLiteral("SELECT * INTO [Amortyzacja 2014] From Amortyzacja;"));
    // The target comes back as the bare name, without brackets or quotes although it holds a
    // space, so code that puts it into SQL has to quote it.
    EXPECT_EQ(b.selectIntoTable, u"Amortyzacja 2014");
    EXPECT_EQ(b.sql, u"SELECT * FROM Amortyzacja");
}

// IN after a table name points to another file, while IN after an expression is the list operator;
// this statement mixes both. Each file named becomes a schema alias put before its tables, and the
// list of attachments pairs the alias with the path.
TEST(JetSql, TablesInOtherFilesBecomeAttachments)
{
    const dao::jet::Translated t = translate(QStringLiteral(
        "INSERT INTO kontrahenci SELECT k.* FROM kontrahenci AS k IN 'C:\\Dane\\firma''s.mdb' WHERE k.id NOT IN "
        "(SELECT id FROM kontrahenci IN \"C:\\Dane\\firma's.mdb\") AND k.x IN (SELECT x FROM inne IN '/tmp/b.db')"));
    // Three IN clauses name files but two attachments are expected: firma''s in single quotes and
    // firma's in double quotes are the same path once unquoted, so both uses share jetin1. The
    // check is an ASSERT because the lines below index the list.
    ASSERT_EQ(t.attachments.size(), 2);
    EXPECT_EQ(t.attachments[0].first, u"jetin1");
    EXPECT_EQ(t.attachments[0].second, u"C:\\Dane\\firma's.mdb");
    // Aliases are numbered by first appearance, so the second distinct path gets 2.
    EXPECT_EQ(t.attachments[1].first, u"jetin2");
    EXPECT_EQ(t.attachments[1].second, u"/tmp/b.db");
    EXPECT_EQ(t.sql, u"INSERT INTO kontrahenci SELECT k.* FROM jetin1.kontrahenci AS k WHERE k.id NOT IN "
                     "(SELECT id FROM jetin1.kontrahenci) AND k.x IN (SELECT x FROM jetin2.inne)");
}

// Pins the order in which a date's parts are tried, and that the result is ISO text, which sorts
// and compares as dates do.
TEST(JetSql, DateLiteralsReadMonthFirstWhenValid)
{
    // 05-11-2007 is 11 May because 5 can be a month, while 14-11-2007 is 14 November because 14
    // cannot. Two-digit years take a century: 23 gives 2023 and 99 gives 1999. A time makes the
    // result carry seconds, 10:30 becoming 10:30:00 and 11:05:09 PM becoming 23:05:09. A time
    // alone falls on 1899-12-30, the zero day of Jet dates.
    const Case cases[] = {
        {"11/14/2007", "2007-11-14"},       {"14-11-2007", "2007-11-14"},   {"05-11-2007", "2007-05-11"},
        {"2007-11-14", "2007-11-14"},       {"1/2/23", "2023-01-02"},       {"1/2/99", "1999-01-02"},
        {"31.12.2023", "2023-12-31"},       {"2023-01-05 10:30", "2023-01-05 10:30:00"},
        {"12/31/2023 11:05:09 PM", "2023-12-31 23:05:09"}, {"10:00", "1899-12-30 10:00:00"},
    };
    for (const Case &c : cases) {
        QString iso;
        EXPECT_TRUE(dao::jet::parseDateLiteral(QString::fromLatin1(c.jet), iso)) << c.jet;
        EXPECT_EQ(iso.toStdString(), std::string(c.sqlite)) << c.jet;
    }
    // Refused are a date valid in neither order (32/13), a day its month lacks (30 February), an
    // hour past 23, a three-digit year, and text that is empty or no date at all.
    for (const char *bad : {"32/13/2023", "2023-02-30", "abc", "", "25:00", "1/2/123"}) {
        QString iso;
        EXPECT_FALSE(dao::jet::parseDateLiteral(QString::fromLatin1(bad), iso)) << bad;
    }
}

// A criteria string is the condition alone, without SELECT or WHERE, but it goes through the same
// rewriting of constants, dates, names and parameters as a full statement.
TEST(JetSql, CriteriaTranslateAsConditions)
{
    EXPECT_EQ(translateCriteria(QStringLiteral("NR = 5 AND NAZWA = 'x'")), u"NR = 5 AND NAZWA = 'x'");
    EXPECT_EQ(translateCriteria(QStringLiteral("wybrany = True and data > #1/31/2024#")), u"wybrany = -1 AND data > '2024-01-31'");
    // The parameter is inside a concatenation, not directly after LIKE, and still gets the t
    // suffix because it is part of the pattern.
    EXPECT_EQ(translateCriteria(QStringLiteral("[nazwa] Like '*' & ? & '*'")), u"nazwa LIKE jet_concat('*', :p1t, '*')");
    EXPECT_THROW(translateCriteria(QStringLiteral("NR = ")), vb::VbError);
    // The condition has to use up the whole text: NR = 5 is complete, so the ORDER BY left over is
    // an error and is not passed on.
    EXPECT_THROW(translateCriteria(QStringLiteral("NR = 5 ORDER BY x")), vb::VbError);
}

// Callers can tell failures apart by Jet's own error numbers, so each kind of refusal has to keep
// its number.
TEST(JetSql, RefusesWhatItCannotReadWithJetNumbers)
{
    struct Bad {
        const char *sql;
        int number;
    };
    // 3129 stands for text that begins with no known statement, the empty text included; 3085 for
    // a call of an unknown function; 3075 for the remaining syntax errors here. Forms that Jet
    // accepts but the translator does not handle, such as TOP 10 PERCENT or an UPDATE over a join,
    // are refused with 3075 too and not translated approximately.
    const Bad cases[] = {
        {"", 3129},
        {"SELEC * FROM t", 3129},
        {"EXECUTE q", 3129},
        {"SELECT * FROM t WHERE a = 'abc", 3075},
        {"SELECT * FROM t WHERE a = #32/13/2023#", 3075},
        {"SELECT * FROM t WHERE (a = 1", 3075},
        {"SELECT * FROM t WHERE a = 1 b", 3075},
        {"SELECT * FROM t WHERE a = [b", 3075},
        {"SELECT * FROM t WHERE a BETWEEN 1", 3075},
        {"SELECT * FROM t WHERE a = 1 XOR b = 2", 3075},
        {"SELECT Left(a) FROM t", 3075},
        {"SELECT TOP 10 PERCENT a FROM t", 3075},
        {"UPDATE a INNER JOIN b ON a.id = b.id SET a.x = b.y", 3075},
        {"CREATE TABLE t (a FOO)", 3075},
        {"SELECT a FROM t WHERE a = 1 ~ 2", 3075},
        {"SELECT * FROM t WHERE a = Foo(1)", 3085},
    };
    for (const Bad &c : cases) {
        try {
            translate(QString::fromUtf8(c.sql));
            // Reached only when translate returns normally, so a statement that is wrongly
            // accepted fails the test and the loop goes on to the next one.
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const vb::VbError &e) {
            EXPECT_EQ(e.Number(), c.number) << c.sql << ": " << e.Description().toStdString();
            EXPECT_FALSE(e.Description().isEmpty());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Translated statements run through the layer, read back through recordsets.

class JetSqlRun : public daotest::DaoTest {
protected:
    // Builds the table k that the tests below share. The four rows get the ids 1 to 4 in the order
    // of insertion, and the expectations refer to them by those ids.
    void SetUp() override
    {
        // The base class goes first because run works on the inherited db.
        DaoTest::SetUp();
        run("CREATE TABLE k (id COUNTER, nazwa TEXT(50), numer LONG, kwota CURRENCY, data DATETIME, staly YESNO)");
        // The rows are chosen for their edges: row 2 has no number, row 3 a negative amount, row 4
        // Null in name, amount and date. The dates are written in three ways: #01/02/2023# is read
        // month first as 2 January, #2023-01-31# is ISO, and #15-02-2023# can only be 15 February.
        const char *rows[] = {
            "INSERT INTO k (nazwa, numer, kwota, data, staly) VALUES ('Kowalski', 7, 12.5, #01/02/2023#, True)",
            "INSERT INTO k (nazwa, numer, kwota, data, staly) VALUES ('łódź', Null, 0.01, #2023-01-31#, False)",
            "INSERT INTO k (nazwa, numer, kwota, data, staly) VALUES ('Żabka', 3, -4, #15-02-2023#, True)",
            "INSERT INTO k (nazwa, numer, kwota, data, staly) VALUES (Null, 12, Null, Null, False)",
        };
        for (const char *r : rows)
            run(r);
    }

    void run(const char *jet, const dao::Params &params = {})
    {
        // With dbFailOnError a statement that fails raises an error, so a broken preparation step
        // ends the test there and does not show up later as puzzling rows.
        db.Execute(QString::fromUtf8(jet), dao::dbFailOnError, params);
    }

    // All values of a query's rows as CStr gives them, one string per row with the columns
    // joined by '|'; Null as "~".
    QStringList jet(const char *jetSql, const dao::Params &params = {})
    {
        QStringList out;
        dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(jetSql), dao::dbOpenSnapshot, 0, params);
        while (!rs.EOF()) {
            QStringList cols;
            for (int c = 0; c < rs.Fields().Count(); ++c) {
                const vb::Variant v = rs[c].Value();
                // Null is tested before the conversion to text, so that the expectations can tell
                // a Null from an empty string.
                cols << (v.isNull() ? QStringLiteral("~") : v.toString());
            }
            out << cols.join(u'|');
            // The loop ends only at EOF, so without this step it would read the first row forever.
            rs.MoveNext();
        }
        return out;
    }
};

// The case-blind match has to cover Polish letters too: Ł?dź finds łódź, with ? standing for
// exactly one character, and ż* finds Żabka.
TEST_F(JetSqlRun, LikeTakesJetWildcardsCaseBlindAlsoFromParameters)
{
    EXPECT_EQ(jet("SELECT id FROM k WHERE nazwa LIKE '*KOW*'"), QStringList{"1"});
    EXPECT_EQ(jet("SELECT id FROM k WHERE nazwa LIKE 'Ł?dź'"), QStringList{"2"});
    EXPECT_EQ(jet("SELECT id FROM k WHERE nazwa LIKE ? ORDER BY id", {QStringLiteral("ż*")}), QStringList{"3"});
    // Kowalski and Żabka contain an a and drop out. Row 4 drops out as well, because NOT LIKE on a
    // Null name is Null and not true, which leaves only id 2.
    EXPECT_EQ(jet("SELECT id FROM k WHERE nazwa NOT LIKE '*a*' ORDER BY id"), QStringList{"2"});
    EXPECT_EQ(jet("SELECT id FROM k WHERE nazwa LIKE '*' & ? & '*' ORDER BY id", {QStringLiteral("AB")}), QStringList{"3"});
    // % and _ are plain characters in Jet
    EXPECT_TRUE(jet("SELECT id FROM k WHERE nazwa LIKE '%'").isEmpty());
}

TEST_F(JetSqlRun, ConcatenationCountsNullAsEmptyAndWritesNumbersAsText)
{
    // Row 2 has no number, hence the two slashes side by side, and row 4 keeps just its slashes
    // and 12. Numbers turn into text with a decimal comma, so 12.5 is written 12,5.
    EXPECT_EQ(jet("SELECT nazwa & '/' & numer & '/' & kwota FROM k ORDER BY id"),
              (QStringList{"Kowalski/7/12,5", "łódź//0,01", "Żabka/3/-4", "/12/"}));
    EXPECT_EQ(jet("SELECT kwota & data FROM k WHERE id = 4"), QStringList{"~"}); // Null & Null is Null
}

// These expectations depend on True being stored and computed as -1, on dates comparing by day and
// on text comparing without regard to case.
TEST_F(JetSqlRun, BooleansDatesAndComparisonsKeepJetValues)
{
    EXPECT_EQ(jet("SELECT id FROM k WHERE staly = True ORDER BY id"), (QStringList{"1", "3"}));
    EXPECT_EQ(jet("SELECT id FROM k WHERE Not staly ORDER BY id"), (QStringList{"2", "4"}));
    // Row 1 has numer 7, so the comparison is true and must read -1; multiplying staly by 1 shows
    // the stored number behind the Boolean, also -1.
    EXPECT_EQ(jet("SELECT numer > 5, staly * 1 FROM k WHERE id = 1"), QStringList{"-1|-1"});
    // DateValue reads its text day first, so the upper bound is 1 March and rows 2 and 3 qualify.
    // Read month first like a # literal it would be 3 January, before the lower bound, and no row
    // would match.
    EXPECT_EQ(jet("SELECT id FROM k WHERE data >= #1/31/2023# AND data < DateValue('01-03-2023') ORDER BY id"),
              (QStringList{"2", "3"}));
    EXPECT_EQ(jet("SELECT Year(data), Month(data), Day(data) FROM k WHERE id = 3"), QStringList{"2023|2|15"});
    EXPECT_EQ(jet("SELECT id FROM k WHERE nazwa = 'ŁÓDŹ'"), QStringList{"2"});
    EXPECT_EQ(jet("SELECT id FROM k WHERE UCase(nazwa) = 'żabka'"), QStringList{"3"});
    // Row 2 has a Null numer, so its comparison is Null and IIf takes the false branch, giving
    // mały.
    EXPECT_EQ(jet("SELECT IIf(numer > 5, 'duży', 'mały') FROM k ORDER BY id"), (QStringList{"duży", "mały", "mały", "duży"}));
    // For 7: the remainder by 5 is 2 and the whole quotient is 1, while / keeps the fraction even
    // between two whole numbers, where SQLite's own division would give 3.
    EXPECT_EQ(jet("SELECT numer Mod 5, numer \\ 5, 7 / 2 FROM k WHERE id = 1"), QStringList{"2|1|3,5"});
    // BETWEEN includes both ends, so the numbers 7 of row 1 and 3 of row 3 both count; the Null of
    // row 2 does not.
    EXPECT_EQ(jet("SELECT id FROM k WHERE numer BETWEEN 3 AND 7 AND id IN (1, 2, 3) ORDER BY id"), (QStringList{"1", "3"}));
}

TEST_F(JetSqlRun, SortsTextInPolishOrder)
{
    run("INSERT INTO k (nazwa) VALUES ('Lis')");
    run("INSERT INTO k (nazwa) VALUES ('ala')");
    // Comparing by bytes would put the lower-case ala after the capitals and łódź after Żabka. In
    // Polish order case does not matter and ł comes directly after l.
    EXPECT_EQ(jet("SELECT nazwa FROM k WHERE nazwa IS NOT NULL ORDER BY nazwa"),
              (QStringList{"ala", "Kowalski", "Lis", "łódź", "Żabka"}));
    // The sort key is the alias of a computed column, which has no collation of its own, and the
    // Polish order must still hold.
    EXPECT_EQ(jet("SELECT UCase(nazwa) AS u FROM k WHERE nazwa IS NOT NULL ORDER BY u DESC"),
              (QStringList{"ŻABKA", "ŁÓDŹ", "LIS", "KOWALSKI", "ALA"}));
}

TEST_F(JetSqlRun, SelectIntoAndDeleteStarRun)
{
    run("SELECT k.* INTO k2 FROM k WHERE k.staly = True");
    // Rows 1 and 3 are the ones marked staly, and 12.5 plus -4 gives 8,5.
    EXPECT_EQ(jet("SELECT count(*), Sum(kwota) FROM k2"), QStringList{"2|8,5"});
    // Expected to delete nothing: rows 1 to 3 are from 2023, and row 4 has no date.
    run("DELETE * FROM k WHERE year(data)<>2023;");
    EXPECT_EQ(jet("SELECT count(*) FROM k"), QStringList{"4"}); // Null year is not <> 2023
    run("DELETE * FROM k WHERE data IS NULL;");
    EXPECT_EQ(jet("SELECT count(*) FROM k"), QStringList{"3"});
}

// Runs the IN clause against a real second file, for an INSERT and then for a plain query.
TEST_F(JetSqlRun, InsertFromAnotherFileThroughTheAttachment)
{
    const QString other = dir.filePath(QStringLiteral("inna firma.db"));
    {
        // The second database is filled and closed inside its own block, so it is no longer open
        // here when the statements below reach it by path.
        dao::Database o = dao::DBEngine::Workspaces(0).CreateDatabase(other);
        o.Execute(QStringLiteral("CREATE TABLE kontrahenci (nazwa TEXT(50), nip TEXT(13), saldo CURRENCY)"));
        o.Execute(QStringLiteral("INSERT INTO kontrahenci VALUES ('Nowak', '1', 1.5)"));
        // This amount has 17 significant digits, more than a double is sure to keep, so finding
        // them all again shows that the value stayed Currency on its way between the files.
        o.Execute(QStringLiteral("INSERT INTO kontrahenci VALUES ('Zięba', '2', 1000000000000.0001)"));
        o.Close();
    }
    const QString in = QStringLiteral(" IN '") + other + u'\'';
    db.Execute(QStringLiteral("INSERT INTO k (nazwa, kwota) SELECT nazwa, saldo FROM kontrahenci") + in + QStringLiteral(" WHERE nip <> '1'"),
               dao::dbFailOnError);
    // The new row gets id 5 because the counter continues after the four starting rows; Nowak is
    // left out by the condition on nip.
    EXPECT_EQ(jet("SELECT id, kwota FROM k WHERE nazwa = 'ZIĘBA'"), QStringList{"5|1000000000000,0001"});
    // The other file's Currency is Currency here too.
    EXPECT_EQ(jet(("SELECT Sum(saldo) FROM kontrahenci" + in).toUtf8().constData()), QStringList{"1000000000001,5001"});
}

// Without a list after PIVOT the columns depend on the data, so the headings expected here come
// from the rows that pass the WHERE clause.
TEST_F(JetSqlRun, CrosstabHasAColumnPerPivotValue)
{
    run("CREATE TABLE kpkw (ID COUNTER, DATA_DOKUMENTU DATETIME, RODZAJ TEXT(2), NR_KASY LONG, WARTOSC CURRENCY)");
    run("INSERT INTO kpkw (DATA_DOKUMENTU, RODZAJ, NR_KASY, WARTOSC) VALUES (#2024-01-03#, 'KP', 1, 100.10)");
    run("INSERT INTO kpkw (DATA_DOKUMENTU, RODZAJ, NR_KASY, WARTOSC) VALUES (#2024-01-02#, 'kw', 1, 20)");
    run("INSERT INTO kpkw (DATA_DOKUMENTU, RODZAJ, NR_KASY, WARTOSC) VALUES (#2024-01-02#, 'KP', 1, 5.05)");
    run("INSERT INTO kpkw (DATA_DOKUMENTU, RODZAJ, NR_KASY, WARTOSC) VALUES (#2024-01-02#, 'KW', 2, 7)");
    run("INSERT INTO kpkw (DATA_DOKUMENTU, RODZAJ, NR_KASY, WARTOSC) VALUES (#2023-12-31#, 'KW', 1, 1)");

    const char *crosstab =
        "TRANSFORM Sum(kpkw.WARTOSC) AS Wartość SELECT kpkw.ID, kpkw.DATA_DOKUMENTU AS Data, kpkw.RODZAJ From kpkw "
        "WHERE nr_kasy = ? and (data_dokumentu>datevalue(?) and data_dokumentu<=datevalue(?)) "
        "GROUP BY kpkw.DATA_DOKUMENTU, kpkw.ID, kpkw.RODZAJ PIVOT kpkw.RODZAJ;";
    // The values bind in the order of the question marks: register 1, after 31 December 2023, up
    // to 31 January 2024. The strict lower bound removes the fifth row and the register removes
    // the fourth, leaving the ids 1, 2 and 3.
    const dao::Params params{1, QStringLiteral("31-12-2023"), QStringLiteral("31-01-2024")};
    // case-blind: "kw" and "KW" are one column; the sums are Currency, the dates Dates
    dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(crosstab), dao::dbOpenSnapshot, 0, params);
    // Three row headings plus one column for each of the two pivot values. The pivot columns come
    // after the headings, in sorted order.
    ASSERT_EQ(rs.Fields().Count(), 5);
    EXPECT_EQ(rs.Fields()[3].Name(), u"KP");
    // Among the rows that pass the filter, id 2 alone has this value, and the heading takes its
    // spelling.
    EXPECT_EQ(rs.Fields()[4].Name(), u"kw");
    EXPECT_EQ(rs.Fields()[3].Type(), dao::dbCurrency);
    EXPECT_EQ(rs.Fields()[1].Type(), dao::dbDate);
    // The rows follow the GROUP BY list, date first and then id, so the two of 2 January precede
    // id 1 of 3 January. A group without a row for a column shows Null there.
    EXPECT_EQ(jet(crosstab, params), (QStringList{"2|02-01-2024|kw|~|20", "3|02-01-2024|KP|5,05|~", "1|03-01-2024|KP|100,1|~"}));

    // The pivot's Null and number values name their columns as Jet does.
    const dao::jet::Translated t = dao::jet::translate(QString::fromUtf8(crosstab));
    // The pivot values are passed in directly, so no rows are needed. An invalid QVariant stands
    // for Null and gives the heading <>. The number 2.5 keeps its point in the SQL condition but
    // has a decimal comma in the heading.
    const QString numbers = dao::jet::crosstabSql(t, {QVariant(), 2.5, 3});
    EXPECT_TRUE(numbers.contains(u"IS NULL THEN kpkw.WARTOSC END) AS \"<>\""));
    EXPECT_TRUE(numbers.contains(u"IS 2.5 THEN kpkw.WARTOSC END) AS \"2,5\""));
    EXPECT_TRUE(numbers.contains(u"IS 3 THEN kpkw.WARTOSC END) AS \"3\""));
}

// With a list after PIVOT the columns are fixed by the statement: their number, order and spelling
// do not depend on the data.
TEST_F(JetSqlRun, CrosstabWithListedValuesHasExactlyTheirColumns)
{
    run("CREATE TABLE kpkw (ID COUNTER, NR_KASY LONG, RODZAJ TEXT(2), MIESIAC LONG, WARTOSC CURRENCY)");
    // KP and kp differ only in case and must add up in one column. Register 3 has a row with a
    // Null RODZAJ and a negative month, for the lists that name Null and -1.
    const char *rows[] = {
        "INSERT INTO kpkw (NR_KASY, RODZAJ, MIESIAC, WARTOSC) VALUES (1, 'KP', 1, 100.10)",
        "INSERT INTO kpkw (NR_KASY, RODZAJ, MIESIAC, WARTOSC) VALUES (1, 'kp', 2, 5)",
        "INSERT INTO kpkw (NR_KASY, RODZAJ, MIESIAC, WARTOSC) VALUES (2, 'KW', 1, 7)",
        "INSERT INTO kpkw (NR_KASY, RODZAJ, MIESIAC, WARTOSC) VALUES (3, 'XX', 3, 1)",
        "INSERT INTO kpkw (NR_KASY, RODZAJ, MIESIAC, WARTOSC) VALUES (3, Null, -1, 2)",
    };
    for (const char *r : rows)
        run(r);
    struct Case {
        const char *sql;
        QStringList columns;   // after the row heading NR_KASY
        QStringList rows;
    };
    // In the first case register 1 has 100.10 under KP and 5 under kp, so its KP column shows
    // 105,1, and XX of register 3 appears nowhere. Count differs from Sum where nothing matches:
    // register 2 shows 0 in the third case, where a sum would be Null.
    const Case cases[] = {
        // the list's order, not the data's; a value no row has is a column of Nulls; a value
        // outside the list is left out of the columns, its row stays (Null in every column)
        {"TRANSFORM Sum(WARTOSC) SELECT NR_KASY FROM kpkw GROUP BY NR_KASY PIVOT RODZAJ IN ('KW', 'KP', 'ZZ')",
         {"KW", "KP", "ZZ"},
         {"1|~|105,1|~", "2|7|~|~", "3|~|~|~"}},
        // numbers name their columns as Jet writes them; a negative one too; Null is "<>"
        {"TRANSFORM Sum(WARTOSC) SELECT NR_KASY FROM kpkw GROUP BY NR_KASY PIVOT MIESIAC IN (2, 1, -1, 12)",
         {"2", "1", "-1", "12"},
         {"1|5|100,1|~|~", "2|~|7|~|~", "3|~|~|2|~"}},
        {"TRANSFORM Count(*) SELECT NR_KASY FROM kpkw WHERE NR_KASY > 1 GROUP BY NR_KASY PIVOT RODZAJ IN (Null, 'xx')",
         {"<>", "xx"},
         {"2|0|0", "3|1|1"}},
        // a text list over a number: compared as Jet compares them
        {"TRANSFORM Sum(WARTOSC) SELECT NR_KASY FROM kpkw WHERE NR_KASY = 1 GROUP BY NR_KASY PIVOT MIESIAC IN ('1', '3')",
         {"1", "3"},
         {"1|100,1|~"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(c.sql), dao::dbOpenSnapshot);
        QStringList names;
        // Starts at 1 to skip the row heading NR_KASY, which the expected names leave out.
        for (int i = 1; i < rs.Fields().Count(); ++i)
            names << rs.Fields()[i].Name();
        EXPECT_EQ(names, c.columns);
        EXPECT_EQ(jet(c.sql), c.rows);
        const dao::jet::Translated t = translate(QString::fromUtf8(c.sql));
        EXPECT_TRUE(t.isCrosstab());
        // Listed values need no query to find them, so the query for pivot values is empty and the
        // translated SQL is already complete.
        EXPECT_TRUE(t.pivotValuesSql.isEmpty());
        EXPECT_FALSE(t.sql.isEmpty());
    }
    // The value's type stays the column's type, an empty table still has every listed column.
    run("DELETE * FROM kpkw");
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("TRANSFORM Sum(WARTOSC) SELECT NR_KASY FROM kpkw GROUP BY NR_KASY PIVOT RODZAJ IN ('KP', 'KW')"),
        dao::dbOpenSnapshot);
    // One row heading and the two listed columns, although there are no rows left to take them
    // from.
    ASSERT_EQ(rs.Fields().Count(), 3);
    EXPECT_EQ(rs.Fields()[1].Type(), dao::dbCurrency);
    EXPECT_TRUE(rs.EOF());
    // Only constants can head columns.
    EXPECT_EQ(daotest::errorOf([&] {
                  // NR_KASY in the list is a column, whose value differs from row to row and so
                  // cannot name a heading.
                  translate(QStringLiteral("TRANSFORM Sum(WARTOSC) SELECT NR_KASY FROM kpkw GROUP BY NR_KASY PIVOT RODZAJ IN (NR_KASY)"));
              }),
              3075);
    // A crosstab returns rows, so Execute refuses it with the same error number as a SELECT.
    EXPECT_EQ(daotest::errorOf([&] { db.Execute(QStringLiteral("TRANSFORM Sum(WARTOSC) SELECT NR_KASY FROM kpkw GROUP BY NR_KASY "
                                                               "PIVOT RODZAJ IN ('KP')")); }),
              dao::err::CantExecuteSelect);
}

// DISTINCTROW drops repeats by the source row and not by the values shown, so two different rows
// with equal fields both stay.
TEST_F(JetSqlRun, DistinctRowRepeatsNoRowOfTheTablesShown)
{
    // Two rows of f belong to id 1 and two to id 3, the last two with the same amount, so the join
    // has four rows over two rows of k.
    run("CREATE TABLE f (fid COUNTER, kid LONG, kwota CURRENCY)");
    for (const char *r : {"INSERT INTO f (kid, kwota) VALUES (1, 10)", "INSERT INTO f (kid, kwota) VALUES (1, 20)",
                          "INSERT INTO f (kid, kwota) VALUES (3, 30)", "INSERT INTO f (kid, kwota) VALUES (3, 30)"})
        run(r);
    run("UPDATE k SET nazwa = 'Kowalski' WHERE id = 3");   // two rows of k with one name
    struct Case {
        const char *sql;
        QStringList rows;
    };
    // Showing fields of k alone reduces the four joined rows to two, for ids 1 and 3, even when
    // just the equal names are shown. As soon as f is shown as well, all four stay, including the
    // two with 30 that differ only in fid.
    const Case cases[] = {
        // one table: every row, the repeated name twice (DISTINCT gives it once)
        {"SELECT DISTINCTROW nazwa FROM k WHERE nazwa = 'Kowalski'", {"Kowalski", "Kowalski"}},
        {"SELECT DISTINCT nazwa FROM k WHERE nazwa = 'Kowalski'", {"Kowalski"}},
        // a join showing one table's fields: each of its rows once, however many rows it joins
        {"SELECT DISTINCTROW k.id, k.nazwa FROM k INNER JOIN f ON f.kid = k.id ORDER BY k.id", {"1|Kowalski", "3|Kowalski"}},
        {"SELECT DISTINCTROW nazwa FROM k INNER JOIN f ON f.kid = k.id", {"Kowalski", "Kowalski"}},
        {"SELECT DISTINCTROW k.* FROM k INNER JOIN f ON f.kid = k.id ORDER BY k.id",
         {"1|Kowalski|7|12,5|02-01-2023|True", "3|Kowalski|3|-4|15-02-2023|True"}},
        // fields of every table: every joined row, the equal ones too
        {"SELECT DISTINCTROW k.id, f.kwota FROM k INNER JOIN f ON f.kid = k.id ORDER BY k.id, f.kwota",
         {"1|10", "1|20", "3|30", "3|30"}},
        {"SELECT DISTINCTROW * FROM k INNER JOIN f ON f.kid = k.id WHERE k.id = 3", {"3|Kowalski|3|-4|15-02-2023|True|3|3|30",
                                                                                    "3|Kowalski|3|-4|15-02-2023|True|4|3|30"}},
        // an aggregate counts every joined row
        {"SELECT DISTINCTROW Count(*) FROM k INNER JOIN f ON f.kid = k.id", {"4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(jet(c.sql), c.rows);
    }
    // Over one table the rows can be changed, as Jet's are.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCTROW id, nazwa FROM k WHERE nazwa = 'Kowalski' ORDER BY id"),
                                         dao::dbOpenDynaset);
    // An ASSERT, because the editing steps below make no sense on a recordset that cannot be
    // changed.
    ASSERT_TRUE(rs.Updatable());
    // The rows are ordered by id and the two called Kowalski are 1 and 3, so the last one is id 3,
    // the row read back at the end.
    rs.MoveLast();
    // DAO takes field changes only between Edit and Update, and Update is what writes them to the
    // table.
    rs.Edit();
    rs["nazwa"] = QStringLiteral("Nowak");
    rs.Update();
    EXPECT_EQ(jet("SELECT nazwa FROM k WHERE id = 3"), QStringList{"Nowak"});
}

// Jet treats a name it cannot resolve as a parameter that was given no value, which is why the
// expected error speaks of parameters and not of columns.
TEST_F(JetSqlRun, QuotedNamesNeverTurnIntoStrings)
{
    // With SQLite's lenient reading, "no such column" would silently become a text value.
    EXPECT_EQ(daotest::errorOf([&] { jet("SELECT [no such column] FROM k"); }), dao::err::TooFewParameters);
}

} // namespace
