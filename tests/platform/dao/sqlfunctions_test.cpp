#include "platform/dao/sqlfunctions.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SqlFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        dao::sqlfn::registerAll(db);
    }
    void TearDown() override { sqlite3_close(db); }

    void exec(const char *sql)
    {
        char *err = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
    }

    // The first column of every row as text ("~" for Null); on an error, "error: " and the message.
    QStringList column(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db))};
        QStringList out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << (sqlite3_column_type(st, 0) == SQLITE_NULL
                        ? QStringLiteral("~")
                        : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        if (rc != SQLITE_DONE)
            out = QStringList{QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db))};
        sqlite3_finalize(st);
        return out;
    }
    QString value(const QString &sql)
    {
        const QStringList c = column(sql);
        return c.isEmpty() ? QStringLiteral("(no row)") : c.first();
    }
    int type(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        const int t = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_type(st, 0) : -1;
        sqlite3_finalize(st);
        return t;
    }
    double number(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        const double d = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : -1;
        sqlite3_finalize(st);
        return d;
    }

    sqlite3 *db = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The Polish case-blind collation

TEST_F(SqlFunctions, CollationSortsInPolishOrderCaseBlindDigitsFirstAsVbDoes)
{
    const QStringList expected{"123", "9lat", "Ala", "azyl", "ąb", "b", "Cma", "ćma", "Echo", "ęta", "Lama", "łyko",
                               "nic", "ńa", "ogon", "Ósemka", "Sowa", "śmiech", "Zebra", "źle", "żaba", "Żuraw"};
    exec("CREATE TABLE w (x VARCHAR(20) COLLATE lidrano_pl)");
    for (qsizetype i = expected.size() - 1; i >= 0; --i)
        exec((QStringLiteral("INSERT INTO w VALUES ('") + expected[i] + QStringLiteral("')")).toUtf8().constData());
    EXPECT_EQ(column(QStringLiteral("SELECT x FROM w ORDER BY x")), expected);
    QStringList vbSorted = expected;
    std::reverse(vbSorted.begin(), vbSorted.end());
    std::sort(vbSorted.begin(), vbSorted.end(), [](const QString &a, const QString &b) { return vb::CompareText(a, b) < 0; });
    EXPECT_EQ(vbSorted, expected);
}

TEST_F(SqlFunctions, CollationEqualityIgnoresCaseButNotLettersOrAccents)
{
    struct Case {
        const char *a;
        const char *b;
        int order;
    };
    const Case cases[] = {
        {"ŁÓDŹ", "łódź", 0},          {"Kowalski", "KOWALSKI", 0},    {"lodz", "łódź", -1},  // ł is a letter of its own
        {"Muller", "Müller", -1},     {"Müller", "Mumia", -1},        // ü next to u, before the next letter
        {"Jan Kowalski", "Janek", -1}, {"abc", "abcd", -1},           {"b", "Ą", 1},
        {"abcż", "ABCŻ", 0},          {"ab", "abą", -1},              {"x-1", "x1", -1},
    };
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT CASE WHEN ?1 = ?2 COLLATE lidrano_pl THEN 0 WHEN ?1 < ?2 COLLATE lidrano_pl THEN -1 ELSE 1 END",
                                 -1, &st, nullptr),
              SQLITE_OK);
    for (const Case &c : cases) {
        sqlite3_bind_text(st, 1, c.a, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, c.b, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), c.order) << c.a << " / " << c.b;
        const int v = vb::CompareText(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ(v < 0 ? -1 : (v > 0 ? 1 : 0), c.order) << c.a << " / " << c.b;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Columns of the layer's collation, and (in files of earlier versions of the layer) of NOCASE,
// compare, sort and index in the same order.
TEST_F(SqlFunctions, CollatedColumnsCompareSortAndIndexCaseBlind)
{
    for (const char *collation : {dao::sqlfn::kTextCollation, "NOCASE"}) {
        SCOPED_TRACE(collation);
        exec("DROP TABLE IF EXISTS t");
        exec(QStringLiteral("CREATE TABLE t (n VARCHAR(20) COLLATE %1)").arg(QLatin1String(collation)).toUtf8().constData());
        exec("CREATE UNIQUE INDEX u ON t (n)");
        exec("INSERT INTO t VALUES ('Świt'), ('sowa'), ('Zorza'), ('źrebak'), ('Ćwierć'), ('cebula')");
        EXPECT_EQ(column(QStringLiteral("SELECT n FROM t ORDER BY n")),
                  (QStringList{"cebula", "Ćwierć", "sowa", "Świt", "Zorza", "źrebak"}));
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM t WHERE n = 'ŚWIT'")), u"1");
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM t WHERE n > 'Sowa'")), u"3");
        EXPECT_NE(sqlite3_exec(db, "INSERT INTO t VALUES ('ŚWIT')", nullptr, nullptr, nullptr), SQLITE_OK);
    }
}

// ---------------------------------------------------------------------------------------------
// LIKE

TEST(JetLike, MatchesJetPatterns)
{
    struct Case {
        const char *pattern;
        const char *value;
        bool match;
    };
    const Case cases[] = {
        {"*kow*", "Kowalski", true},   {"*kow*", "Nowak", false},    {"Ko?alski", "KOWALSKI", true},
        {"a*", "", false},             {"*", "", true},              {"", "", true},
        {"FV/###", "FV/123", true},    {"FV/###", "FV/12a", false},  {"[abc]*", "Bolek", true},
        {"[!abc]*", "Bolek", false},   {"[a-c]x", "ąx", true},       {"[a-c]x", "dx", false},
        {"[!a-c]x", "ęx", true},       {"[*]*", "*gwiazdka", true},  {"[?]", "x", false},
        {"Ł*", "łódź", true},          {"L*", "łódź", false},        {"*ź", "ŁÓDŹ", true},
        {"a*b*c", "aXbYbZc", true},    {"a*b*c", "aXbYbZ", false},   {"%", "abc", false},
        {"_", "a", false},             {"a[]b", "ab", true},         {"*.txt", "plik.TXT", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dao::sqlfn::likeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.value)), c.match)
            << c.pattern << " ~ " << c.value;
    EXPECT_THROW(dao::sqlfn::likeMatch(QStringLiteral("[abc"), QStringLiteral("a")), vb::VbError);
}

TEST_F(SqlFunctions, LikeOperatorUsesJetPatternsWithNullAndParameters)
{
    EXPECT_EQ(value(QStringLiteral("SELECT 'Kowalski' LIKE '*WAL*'")), u"1");
    EXPECT_EQ(value(QStringLiteral("SELECT 'Kowalski' NOT LIKE '*WAL*'")), u"0");
    EXPECT_EQ(value(QStringLiteral("SELECT NULL LIKE '*'")), u"~");
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM (SELECT 'żółw' AS x UNION ALL SELECT 'Żuk' UNION ALL SELECT 'zebra') WHERE x LIKE ?",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, "Ż*", -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    int number = 0;
    QString text;
    const QString err = value(QStringLiteral("SELECT 'a' LIKE '[a'")).mid(7);
    ASSERT_TRUE(dao::sqlfn::parseError(err, number, text)) << err.toStdString();
    EXPECT_EQ(number, 93);
}

// ---------------------------------------------------------------------------------------------
// sum, total, avg

TEST_F(SqlFunctions, SumOfManyCurrencyAmountsIsExact)
{
    exec("CREATE TABLE k (kwota CURRENCY, grosz CURRENCY)");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT INTO k SELECT 1234567.89, 0.01 FROM n");
    EXPECT_EQ(number(QStringLiteral("SELECT sum(grosz) FROM k")), 1000.0);
    EXPECT_EQ(number(QStringLiteral("SELECT sum(kwota) FROM k")), 123456789000.0);
    EXPECT_EQ(number(QStringLiteral("SELECT total(grosz) FROM k")), 1000.0);
    EXPECT_EQ(number(QStringLiteral("SELECT avg(kwota) FROM k")), 1234567.89);
    EXPECT_EQ(number(QStringLiteral("SELECT sum(kwota) - sum(kwota) + sum(grosz) FROM k")), 1000.0);
    // alternating signs cancel exactly
    exec("DELETE FROM k");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
         "INSERT INTO k SELECT CASE WHEN i % 2 = 0 THEN 0.1 ELSE -0.1 END, 0.0001 * (i % 7) FROM n");
    EXPECT_EQ(number(QStringLiteral("SELECT sum(kwota) FROM k")), 0.0);
    EXPECT_EQ(value(QStringLiteral("SELECT sum(grosz) FROM k")), u"2.9998");
}

TEST_F(SqlFunctions, CurrencySumAndAverageAreExactOverTheWholeRange)
{
    exec("CREATE TABLE k (kwota CURRENCY)");
    // 10000 amounts of 0,1 and -0,1 and one of 1 000 000 000 000,0001 (ten-thousandths as stored)
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
         "INSERT INTO k SELECT CASE WHEN i % 2 = 0 THEN 1000 ELSE -1000 END FROM n");
    EXPECT_EQ(value(QStringLiteral("SELECT lid_csum(kwota) FROM k")), u"0");
    exec("INSERT INTO k VALUES (10000000000000001)");
    EXPECT_EQ(value(QStringLiteral("SELECT lid_csum(kwota) FROM k")), u"10000000000000001");
    EXPECT_EQ(value(QStringLiteral("SELECT lid_cavg(kwota) FROM k WHERE kwota > 0")), u"1999600080984");
    EXPECT_EQ(value(QStringLiteral("SELECT lid_cavg(x) FROM (SELECT 1 AS x UNION ALL SELECT 2)")), u"2"); // 1,5 to even
    EXPECT_EQ(value(QStringLiteral("SELECT lid_cavg(x) FROM (SELECT 3 AS x UNION ALL SELECT 4)")), u"4");
    EXPECT_EQ(value(QStringLiteral("SELECT lid_csum(kwota) FROM k WHERE kwota IS NULL")), u"~");
    EXPECT_TRUE(value(QStringLiteral("SELECT lid_csum(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)"))
                    .startsWith(u"error"));
}

TEST_F(SqlFunctions, SumStaysIntegerAndKeepsSqliteNullRules)
{
    exec("CREATE TABLE n (i INTEGER, d DOUBLE)");
    EXPECT_EQ(value(QStringLiteral("SELECT sum(i) FROM n")), u"~");
    EXPECT_EQ(value(QStringLiteral("SELECT total(i) FROM n")), u"0.0");
    EXPECT_EQ(value(QStringLiteral("SELECT avg(i) FROM n")), u"~");
    exec("INSERT INTO n VALUES (1, 0.1), (2, 0.2), (NULL, NULL), (9007199254740993, 1e-20)");
    EXPECT_EQ(type(QStringLiteral("SELECT sum(i) FROM n")), SQLITE_INTEGER);
    EXPECT_EQ(value(QStringLiteral("SELECT sum(i) FROM n")), u"9007199254740996");
    EXPECT_EQ(number(QStringLiteral("SELECT sum(d) FROM n WHERE i < 10")), 0.3);
    // values that are no four-decimal amounts are summed compensated, not rounded away
    EXPECT_EQ(number(QStringLiteral("SELECT sum(d) FROM n")), 0.3 + 1e-20);
    EXPECT_EQ(number(QStringLiteral("SELECT sum(d) - 0.3 FROM n")), 0.0);
    EXPECT_EQ(number(QStringLiteral("SELECT sum(x) FROM (SELECT 1e100 AS x UNION ALL SELECT 1.0 UNION ALL SELECT -1e100)")), 1.0);
    EXPECT_EQ(value(QStringLiteral("SELECT avg(i) FROM n WHERE i < 10")), u"1.5");
    EXPECT_TRUE(value(QStringLiteral("SELECT sum(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)")).startsWith(u"error"));
}

// ---------------------------------------------------------------------------------------------
// Scalar functions

TEST_F(SqlFunctions, ScalarFunctionsFollowVb)
{
    struct Case {
        const char *expr;
        const char *result;
    };
    const Case cases[] = {
        // dates: ISO text as stored, the program's dd-mm-yyyy text, or VB date numbers
        {"year('2023-05-17')", "2023"},          {"month('2023-05-17 10:00:00')", "5"}, {"day('17-05-2023')", "17"},
        {"year(45000)", "2023"},                  {"year(NULL)", "~"},                   {"weekday('2024-01-07')", "1"},
        {"hour('2023-05-17 10:20:30')", "10"},   {"minute('2023-05-17 10:20:30')", "20"},
        {"datevalue('17-05-2023')", "2023-05-17"}, {"datevalue('17/05/2023')", "2023-05-17"},
        {"datevalue('2023-05-17 10:00:00')", "2023-05-17"}, {"datevalue(45000.5)", "2023-03-15"},
        {"datevalue(NULL)", "~"},                 {"cdate('17-05-2023 08:00')", "2023-05-17 08:00:00"},
        {"dateserial(2023, 13, 1)", "2024-01-01"}, {"dateserial(2024, 3, 0)", "2024-02-29"}, {"dateserial(23, 1, 31)", "2023-01-31"},
        // numbers
        {"round(2.5)", "2.0"},                    {"round(3.5)", "4.0"},                 {"round(2.675, 2)", "2.68"},
        {"round(2.665, 2)", "2.66"},              {"round(-2.5)", "-2.0"},              {"round(0.125, 2)", "0.12"},
        {"round(7)", "7"},                        {"round(NULL, 2)", "~"},              {"round(1234.5678, 2)", "1234.57"},
        // Currency as stored: whole ten-thousandths
        {"ccur(0.00005)", "0"},                   {"ccur(0.00015)", "2"},               {"ccur('12,345')", "123450"},
        {"lid_ccur(NULL)", "~"},                  {"lid_ccur('1 000 000 000 000,0001')", "10000000000000001"},
        {"lid_cadd(1000, 2000)", "3000"},         {"lid_csub(3000, 3000)", "0"},         {"lid_cadd(NULL, 1)", "~"},
        {"lid_cadd(0.1, 2000)", "3000"},          // a REAL is an amount in units from an earlier layer
        {"lid_cmul(25000, 25000)", "62500"},      {"lid_cmul(10001, 5000)", "5000"},    {"lid_cmul(10003, 5000)", "5002"},
        {"lid_cmulx(1000000, 0.23)", "230000"},   {"lid_cmulx(10000, 0.00015)", "2"},   {"lid_cmulx(10000, 3)", "30000"},
        {"lid_cmulx(9000000000000000000, 0.5)", "4500000000000000000"},
        {"lid_cround(126500, 0)", "130000"},  {"lid_cround(125000)", "120000"},      {"lid_cround(135000)", "140000"},
        {"lid_cround(12345, 2)", "12300"},
        {"lid_cint(-25000)", "-30000"},           {"lid_cfix(-25000)", "-20000"},       {"lid_ctext(125000)", "12,5"},
        {"lid_ctext(-1)", "-0,0001"},             {"lid_cvalue(125000)", "12.5"},
        {"jet_format(12345678, '0.00', 5)", "1234,57"}, {"jet_format(125000, NULL, 5)", "12,5"},
        // values written to typed columns
        {"lid_whole(2.5, 4)", "2"},               {"lid_whole('3,5', 3)", "4"},          {"lid_whole(255, 2)", "255"},
        {"lid_bool(5)", "-1"},                    {"lid_bool(0)", "0"},                  {"lid_bool('True')", "-1"},
        {"lid_dbl('1,25')", "1.25"},              {"lid_date('17-05-2023')", "2023-05-17"}, {"lid_date(45000)", "2023-03-15"},
        {"lid_date(NULL)", "~"},
        // date arithmetic and VB's date functions
        {"lid_serial('2023-03-15 12:00:00')", "45000.5"}, {"lid_dplus('2023-12-31', 1)", "2024-01-01"},
        {"lid_dplus('2023-03-01', -1)", "2023-02-28"},    {"lid_dplus('2023-03-01', 0.25)", "2023-03-01 06:00:00"},
        {"lid_dminus('2024-03-01', '2024-02-01')", "29.0"},
        {"dateadd('m', 1, '2024-01-31')", "2024-02-29"}, {"dateadd('yyyy', -1, '17-05-2023')", "2022-05-17"},
        {"dateadd('d', 10, '2023-12-25')", "2024-01-04"}, {"dateadd('h', 25, '2023-12-31 00:00:00')", "2024-01-01 01:00:00"},
        {"dateadd('q', 1, NULL)", "~"},
        {"datediff('d', '2023-12-31', '2024-03-01')", "61"}, {"datediff('m', '2023-12-31', '2024-01-01')", "1"},
        {"datediff('yyyy', '2023-12-31', '2024-01-01')", "1"}, {"datediff('ww', '2024-01-06', '2024-01-07')", "1"},
        {"datediff('ww', '2024-01-07', '2024-01-08', 2)", "1"},
        {"datepart('yyyy', '2024-02-29')", "2024"},  {"datepart('q', '2024-08-01')", "3"}, {"datepart('m', '2024-08-01')", "8"},
        {"datepart('y', '2024-03-01')", "61"},        {"datepart('d', '2024-03-01')", "1"},
        {"datepart('w', '2024-01-07')", "1"},         {"datepart('w', '2024-01-07', 2)", "7"},
        {"datepart('ww', '2024-01-06')", "1"},        {"datepart('ww', '2024-01-07')", "2"},
        {"datepart('ww', '2021-01-03', 2, 2)", "53"}, {"datepart('ww', '2021-01-04', 2, 2)", "1"},
        {"datepart('ww', '2023-01-01', 2, 3)", "52"},
        {"datepart('h', '2024-01-07 13:14:15')", "13"}, {"datepart('n', '2024-01-07 13:14:15')", "14"},
        {"datepart('s', '2024-01-07 13:14:15')", "15"},
        {"clng(2.5)", "2"},                       {"clng(3.5)", "4"},                    {"cint(-2.5)", "-2"},
        {"int(-2.5)", "-3.0"},                    {"fix(-2.5)", "-2.0"},                 {"int(7)", "7"},
        {"int(NULL)", "~"},                       {"cdbl('1 234,5')", "1234.5"},         {"cbool(5)", "-1"},
        {"val('  12 34.5abc')", "1234.5"},       {"val('abc')", "0.0"},                
        {"val('1,5')", "1.0"},                    {"sgn(-3)", "-1"},                     {"sgn(0)", "0"},
        {"str(5)", " 5"},                         {"str(-0.5)", "-.5"},                  {"str(1.25)", " 1.25"},
        {"cstr(1.5)", "1,5"},                     {"cstr(12)", "12"},
        {"jet_div(7, 2)", "3.5"},                 {"jet_idiv(7, 2)", "3"},               {"jet_idiv(-7, 2)", "-3"},
        {"jet_idiv(5.5, 2)", "3"},                {"jet_mod(-7, 3)", "-1"},              {"jet_mod(5.5, 2)", "0"},
        {"jet_pow(2, 10)", "1024.0"},             {"jet_div(NULL, 0)", "~"},
        // text
        {"jet_left('Kowalski', 3)", "Kow"},      {"jet_right('Kowalski', 3)", "ski"},   {"jet_left('ab', 5)", "ab"},
        {"jet_left(NULL, 1)", "~"},               {"mid('Źdźbło', 2, 3)", "dźb"},        {"mid('Źdźbło', 4)", "bło"},
        {"mid('abc', 9)", ""},                    {"len('Żółć')", "4"},                  {"len(12.5)", "4"},
        {"ucase('żółć')", "ŻÓŁĆ"},               {"lcase('ŻÓŁĆ')", "żółć"},            {"jet_instr('Kowalski', 'WAL')", "3"},
        {"jet_instr(4, 'abcabc', 'a')", "4"},    {"jet_instr('abc', 'x')", "0"},        {"jet_instr('abc', NULL)", "~"},
        {"space(3) || '|'", "   |"},              {"trim('  a  ')", "a"},
        // &
        {"jet_concat('a', NULL, 1, 2.5)", "a12,5"}, {"jet_concat(NULL, NULL)", "~"},
        // Format subset
        {"jet_format(1234.5, '0.00')", "1234,50"},  {"jet_format(1234567.891, '### ### ##0.00')", "1 234 567,89"},
        {"jet_format(5, '### ### ##0.00')", "5,00"}, {"jet_format(0.5, '#,##0.00')", "0,50"},
        {"jet_format(-1234.5, '#,##0.00')", "-1 234,50"}, {"jet_format(2.5, '0')", "3"},
        {"jet_format('2023-05-07', 'yyyy-mm-dd')", "2023-05-07"}, {"jet_format('2023-05-07', 'dd-mm-yyyy')", "07-05-2023"},
        {"jet_format('2023-05-07', 'mm')", "05"}, {"jet_format('2023-05-07', 'yyyy')", "2023"},
        {"jet_format('2023-05-07 08:09:10', 'hh:mm:ss')", "08:09:10"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT ") + QString::fromUtf8(c.expr)).toStdString(), std::string(c.result)) << c.expr;
}

TEST_F(SqlFunctions, FunctionErrorsCarryVbAndJetNumbers)
{
    struct Case {
        const char *expr;
        int number;
    };
    const Case cases[] = {
        {"year('abc')", 3464},     {"datevalue('31-02-2023')", 3464}, {"clng('x')", 3464}, {"ccur(NULL)", 94},
        {"lid_ccur('abc')", 3464}, {"lid_date('abc')", 3464},         {"lid_whole(256, 2)", 3349}, {"lid_whole(-32769, 3)", 3349},
        {"lid_whole(2147483648, 4)", 3349}, {"lid_cadd(9223372036854775807, 1)", 6}, {"lid_cmul(9223372036854775807, 20000)", 6},
        {"lid_cmulx(9223372036854775807, 1.5)", 6}, {"dateadd('x', 1, '2023-01-01')", 5}, {"datepart('ww', '2023-01-01', 8)", 5},
        {"val(NULL)", 94},         {"clng(1e12)", 6},                 {"cint(40000)", 6},  {"jet_div(1, 0)", 11},
        {"jet_mod(1, 0.4)", 11},   {"mid('abc', 0)", 5},             {"jet_left('a', -1)", 5}, {"round(1.5, -1)", 5},
    };
    for (const Case &c : cases) {
        const QString v = value(QStringLiteral("SELECT ") + QString::fromUtf8(c.expr));
        ASSERT_TRUE(v.startsWith(u"error: ")) << c.expr << " gave " << v.toStdString();
        int number = 0;
        QString text;
        ASSERT_TRUE(dao::sqlfn::parseError(v.mid(7), number, text)) << v.toStdString();
        EXPECT_EQ(number, c.number) << c.expr;
        EXPECT_FALSE(text.isEmpty());
    }
    int number = 0;
    QString text;
    EXPECT_FALSE(dao::sqlfn::parseError(QStringLiteral("no such table: x"), number, text));
}

TEST_F(SqlFunctions, FirstAndLastTakeTheFirstAndLastRowNullIncluded)
{
    exec("CREATE TABLE t (v TEXT)");
    exec("INSERT INTO t VALUES ('a'), (NULL), ('c'), ('b')");
    EXPECT_EQ(value(QStringLiteral("SELECT jet_first(v) || jet_last(v) FROM t")), u"ab");
    exec("INSERT INTO t VALUES (NULL)");
    EXPECT_EQ(value(QStringLiteral("SELECT jet_last(v) FROM t")), u"~");
    exec("DELETE FROM t WHERE rowid = 1");
    EXPECT_EQ(value(QStringLiteral("SELECT jet_first(v) FROM t")), u"~");
}

} // namespace
