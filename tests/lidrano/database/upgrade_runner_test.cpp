// The step runner on a small database of its own: guards and stored versions, a failing step,
// what an operation passes over and what it refuses, constants, probes and the default row.
// Rows go in by statements of their own: the tables are the test's own, in layouts and with
// values (text in a number column) that no writer of today makes.
#include "common/partnerprograms.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/database/upgrade_runner.h"
#include "platform/vb/app.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace lidrano::upgrade;

namespace {

// Gives the first cell of the first row as text. A result without rows and a Null cell both come
// back as "Null", while a zero-length text comes back as "", so an expectation of "" fails on a
// Null.
QString Scalar(dao::Database &db, const QString &sql)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs.Fields()[0].Value();
    rs.Close();
    return v.isNull() ? QStringLiteral("Null") : v.toString();
}

// Turns each row into one string with its cells joined by a bar. Null is spelled out and empty
// text leaves nothing between the bars, so "1||0|" means 1, empty, 0, empty. The order is that of
// the query, so a query that may give several rows needs an ORDER BY for a stable comparison.
QStringList Rows(dao::Database &db, const QString &sql)
{
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            const vb::Variant v = rs.Fields()[i].Value();
            cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
        }
        out << cells.join(u'|');
    }
    rs.Close();
    return out;
}

// Builds a plain table from name and type pairs. Text columns get 255 characters and other types
// pass size 0. It sets no index, default or zero-length permission, so tests that depend on those
// build their TableDef or Field by hand.
void MakeTable(dao::Database &db, const QString &name, const std::vector<std::pair<QString, int>> &cols)
{
    dao::TableDef td = db.CreateTableDef(name);
    for (const auto &[n, t] : cols)
        td.Fields().Append(td.CreateField(n, t, t == dao::dbText ? 255 : 0));
    // The definition reaches the database only here, so every field has to be appended before this
    // line.
    db.TableDefs().Append(td);
}

// A database with only the version table, at the given version.
class Runner : public ::testing::Test {
protected:
    // Gives each test a new database file at stored version 5. Guards up to 5 are therefore
    // already passed, and 6 is the lowest one that still runs.
    void SetUp() override
    {
        QDir().mkpath(vb::App::DataHome());
        path_ = vb::App::DataHome() + QStringLiteral("/runner.db");
        // The path is the same for every test and TearDown only closes the database, so the file
        // of the test before has to go before a new one is created.
        QFile::remove(path_);
        db_ = dao::DBEngine::Workspaces(0).CreateDatabase(path_);
        MakeTable(db_, QStringLiteral("tWersja"), {{QStringLiteral("Wersja"), dao::dbLong}});
        db_.Execute(QStringLiteral("INSERT INTO tWersja (Wersja) VALUES (5)"), dao::dbFailOnError);
        // The tax year decides which table a WorkingYear name stands for: with 2003, EWIDZAK_VAT
        // becomes EWIDZAK_VAT03. It is session state shared by the process, so it is set again for
        // each test.
        common::Session().TaxYear = 2003;
    }
    void TearDown() override { db_.Close(); }

    // Reads the version from the table itself, not from what RunSteps returns. A missing row would
    // give the text "Null", which toInt turns into 0.
    int version() { return Scalar(db_, QStringLiteral("SELECT Wersja FROM tWersja")).toInt(); }
    bool exists(const char *t) { return db_.TableDefs().Contains(QString::fromLatin1(t)); }

    // Makes a step that stores its own guard as the version and creates a single one-column table.
    // Whether that table exists afterwards tells whether the step ran.
    static Step table(int guard, const char *name)
    {
        return Step{guard, guard, {CreateTable{QString::fromLatin1(name), {Column{QStringLiteral("A"), dao::dbInteger}}}}, {}};
    }

    QString path_;
    dao::Database db_;
};

TEST_F(Runner, RunsTheStepsAboveTheStoredVersionAndStoresEach)
{
    // Traced from stored version 5: guards 3 and 5 are not above it and are skipped, 6 runs and
    // stores 6, and the EveryOpening step runs whatever the version is. Guard 7 is above 6 and
    // stores 9 without any operation, so guard 8 is no longer above the stored version and is
    // skipped.
    const std::vector<Step> steps = {table(3, "T3"), table(5, "T5"), table(6, "T6"), table(EveryOpening, "TE"),
                                     Step{7, 9, {}, {}}, table(8, "T8")};
    // The return value is the version stored at the end of the run, checked against the table on
    // the next line.
    EXPECT_EQ(9, RunSteps(db_, steps));
    EXPECT_EQ(9, version());
    EXPECT_FALSE(exists("T3"));
    EXPECT_FALSE(exists("T5"));
    EXPECT_TRUE(exists("T6"));
    EXPECT_TRUE(exists("TE"));
    EXPECT_FALSE(exists("T8"));  // the step below 7 stored 9
}

TEST_F(Runner, FailingStatementStopsAtItsStepAndALaterRunCompletes)
{
    // Step 7 first creates T7 and then fails on its UPDATE. The table is thus already made when
    // the error comes, which is what lets the test see a rollback of the whole step and not just
    // of the failing statement.
    std::vector<Step> steps = {table(6, "T6"),
                               Step{7, 7, {CreateTable{QStringLiteral("T7"), {Column{QStringLiteral("A"), dao::dbInteger}}},
                                           Execute{QStringLiteral("UPDATE NoSuchTable SET A=1")}}, {}},
                               table(8, "T8")};
    try {
        RunSteps(db_, steps);
        FAIL() << "the failure was swallowed";
    } catch (const UpgradeError &e) {
        // The error carries both the guard of the step that failed and the last version that was
        // stored. Step 6 was completed before it, so the two differ: 7 and 6.
        EXPECT_EQ(7, e.Guard());
        EXPECT_EQ(6, e.StoredVersion());
    }
    EXPECT_EQ(6, version());
    EXPECT_TRUE(exists("T6"));
    EXPECT_FALSE(exists("T7"));  // the failed step is rolled back whole
    EXPECT_FALSE(exists("T8"));

    // Taking the UPDATE away leaves step 7 with only its CreateTable. The next run starts from
    // stored version 6, so step 6 is skipped, and 7 and 8 run.
    steps[1].operations.pop_back();
    EXPECT_EQ(8, RunSteps(db_, steps));
    EXPECT_TRUE(exists("T7"));
    EXPECT_TRUE(exists("T8"));
}

TEST_F(Runner, FailureOutsideTheGuardsIsReportedToo)
{
    // The failing step has no guard of its own to store, yet its error ends the run as well: step
    // 8, although above version 5, is not reached.
    const std::vector<Step> steps = {Step{EveryOpening, 0, {Execute{QStringLiteral("DELETE * FROM NoSuchTable")}}, {}},
                                     table(8, "T8")};
    EXPECT_THROW(RunSteps(db_, steps), UpgradeError);
    EXPECT_EQ(5, version());
    EXPECT_FALSE(exists("T8"));
}

TEST_F(Runner, ColumnsAndTablesThatExistOrAreMissingAreTolerated)
{
    // KWOTA is a text column holding 'abc', although the step asks for a currency column of that
    // name. If the runner retyped or replaced the existing column, the type or the value checked
    // further down would change.
    MakeTable(db_, QStringLiteral("EWIDZAK_VAT03"), {{QStringLiteral("MIESIAC"), dao::dbInteger}, {QStringLiteral("KWOTA"), dao::dbText}});
    db_.Execute(QStringLiteral("INSERT INTO EWIDZAK_VAT03 (MIESIAC, KWOTA) VALUES (1, 'abc')"), dao::dbFailOnError);
    // The working-year table exists, while EWIDZAK_VAT04 and KSIEGA03 do not and are passed over.
    // The names differ in case on purpose of the check: "kwota" must match KWOTA and
    // "ewidzak_vat03" must match EWIDZAK_VAT03. BRAK is a column no table has, and the fill skips
    // it. The last two operations name a table that already exists and must leave it alone.
    const std::vector<Step> steps = {Step{6, 6, {
        AddColumns{{WorkingYear("EWIDZAK_VAT"), Year("EWIDZAK_VAT04"), WorkingYear("KSIEGA")},
                   {Column{QStringLiteral("kwota"), dao::dbCurrency, 0, Value::Zero},
                    Column{QStringLiteral("NOWA"), dao::dbInteger, 0, Value::Zero},
                    Column{QStringLiteral("IMP"), dao::dbInteger, 0, Value::Zero}}},  // a word of the SQL language
        FillNull{Years("ewidzak_vat", 2, 4), {QStringLiteral("NOWA"), QStringLiteral("BRAK"), QStringLiteral("IMP")}},
        CreateTable{QStringLiteral("ewidzak_vat03"), {Column{QStringLiteral("X"), dao::dbInteger}}},
        CopyTable{QStringLiteral("EWIDZAK_VAT03"), QStringLiteral("EWIDZAK_VAT03"), {}},
    }, {}}};
    EXPECT_EQ(6, RunSteps(db_, steps));
    dao::Fields f = db_.TableDefs()[QStringLiteral("EWIDZAK_VAT03")].Fields();
    // MIESIAC and KWOTA were there and NOWA and IMP are added. A fifth column would mean that
    // "kwota" had been taken for a new name, or that X had come in from the CreateTable.
    ASSERT_EQ(4, f.Count());
    EXPECT_EQ(dao::dbText, f[QStringLiteral("KWOTA")].Type());
    // The two zeros come from FillNull: a column added to a table with rows reads Null in them,
    // even when it has a default.
    EXPECT_EQ(QStringList{QStringLiteral("1|abc|0|0")}, Rows(db_, QStringLiteral("SELECT * FROM EWIDZAK_VAT03")));
    EXPECT_FALSE(exists("EWIDZAK_VAT04"));
    EXPECT_FALSE(exists("KSIEGA03"));

    // A single table of the company that is missing is no such case.
    const std::vector<Step> missing = {Step{7, 7, {AddColumns{{Fixed("REMANENTY")}, {Column{QStringLiteral("GRUPA")}}}}, {}}};
    EXPECT_THROW(RunSteps(db_, missing), UpgradeError);
    // The failed step 7 stores nothing, so the version stays where step 6 left it.
    EXPECT_EQ(6, version());
}

// A table the run made and no row has reached yet takes its further columns by being made
// again; it keeps its own columns with their properties. A table holding rows takes them one by
// one, and its rows read Null in them.
TEST_F(Runner, ColumnsOfAFreshTableAndOfATableWithRows)
{
    // OLD gets a row before the run, while NEW is created by step 6 and is still empty when step 7
    // adds the same two columns to both. One AddColumns thus goes through both ways of adding.
    MakeTable(db_, QStringLiteral("OLD"), {{QStringLiteral("A"), dao::dbInteger}});
    db_.Execute(QStringLiteral("INSERT INTO OLD (A) VALUES (7)"), dao::dbFailOnError);
    const std::vector<Column> more = {Column{QStringLiteral("B"), dao::dbCurrency, 0, Value::Zero},
                                      Column{QStringLiteral("C"), dao::dbText, 20, Value::EmptyText}};
    // The columns of NEW each carry something that could get lost when the table is made again: ID
    // its automatic numbering, N its size of 10 and its empty-text default, D its place as a
    // column without a default.
    RunSteps(db_, {Step{6, 6, {CreateTable{QStringLiteral("NEW"), {Column{QStringLiteral("ID"), dao::dbLong, 0, Value::None, true},
                                                                   Column{QStringLiteral("N"), dao::dbText, 10, Value::EmptyText},
                                                                   Column{QStringLiteral("D"), dao::dbDate}}}}, {}},
                   Step{7, 7, {AddColumns{{Fixed(QStringLiteral("NEW")), Fixed(QStringLiteral("OLD"))}, more}}, {}}});
    dao::Fields f = db_.TableDefs()[QStringLiteral("NEW")].Fields();
    ASSERT_EQ(5, f.Count());
    // The further columns go after the table's own, in the order in which they were given. Joining
    // the names puts the whole order into one comparison.
    EXPECT_EQ("ID N D B C", (QStringList{f[0].Name(), f[1].Name(), f[2].Name(), f[3].Name(), f[4].Name()}).join(u' ').toStdString());
    EXPECT_TRUE(f[QStringLiteral("ID")].Attributes() & dao::dbAutoIncrField);
    EXPECT_EQ(10, f[QStringLiteral("N")].Size());
    EXPECT_TRUE(f[QStringLiteral("N")].AllowZeroLength());
    // Only D is given, so all the other cells come from the numbering and the defaults. The first
    // row reads "1||0|": ID 1, N empty, B zero, C empty.
    db_.Execute(QStringLiteral("INSERT INTO NEW (D) VALUES (#01/02/2003#)"), dao::dbFailOnError);
    db_.Execute(QStringLiteral("INSERT INTO NEW (D) VALUES (Null)"), dao::dbFailOnError);
    EXPECT_EQ(QStringList({QStringLiteral("1||0|"), QStringLiteral("2||0|")}),
              Rows(db_, QStringLiteral("SELECT ID, N, B, C FROM NEW ORDER BY ID")));
    // The defaults of B and C do not reach a row that was stored before the columns were added. A
    // step that wants values there needs a FillNull as well.
    EXPECT_EQ(QStringList{QStringLiteral("7|Null|Null")}, Rows(db_, QStringLiteral("SELECT * FROM OLD")));
}

TEST_F(Runner, CopyTrimsOnlyAFreshCopy)
{
    // Three rows for the trim to 2003: month 12 is dated 2002, month 1 is dated the first day of
    // 2003, and month 2 has no date at all. The dates in the statements are written month first.
    MakeTable(db_, QStringLiteral("KSIEGA99"), {{QStringLiteral("MIESIAC"), dao::dbInteger}, {QStringLiteral("DATA_ZDARZENIA"), dao::dbDate}});
    db_.Execute(QStringLiteral("INSERT INTO KSIEGA99 (MIESIAC, DATA_ZDARZENIA) VALUES (12, #12/31/2002#)"), dao::dbFailOnError);
    db_.Execute(QStringLiteral("INSERT INTO KSIEGA99 (MIESIAC, DATA_ZDARZENIA) VALUES (1, #01/01/2003#)"), dao::dbFailOnError);
    db_.Execute(QStringLiteral("INSERT INTO KSIEGA99 (MIESIAC) VALUES (2)"), dao::dbFailOnError);
    // The first copy makes KSIEGA03 and trims it. The second has the existing KSIEGA99 as its
    // target, so it must neither copy nor trim, or the row of 2002 would disappear from the
    // source.
    const std::vector<Step> steps = {Step{6, 6, {CopyTable{QStringLiteral("KSIEGA99"), QStringLiteral("KSIEGA03"), {}, 2003},
                                                 CopyTable{QStringLiteral("KSIEGA03"), QStringLiteral("KSIEGA99"), {}, 2003}}, {}}};
    RunSteps(db_, steps);
    // The row of 2002 is gone from the copy. The row without a date stays, since nothing shows
    // that it belongs to another year.
    EXPECT_EQ(QStringList({QStringLiteral("1"), QStringLiteral("2")}), Rows(db_, QStringLiteral("SELECT MIESIAC FROM KSIEGA03 ORDER BY MIESIAC")));
    EXPECT_EQ("3", Scalar(db_, QStringLiteral("SELECT Count(*) FROM KSIEGA99")).toStdString());
}

// A year whose other books hold entries has lost its missing table to an outside tool: the
// runner says so, naming both tables, and makes nothing; a year without entries gets its table.
TEST_F(Runner, AYearTableMissingFromAYearInUseIsReportedNotMadeAnew)
{
    for (const char *t : {"KSIEGA02", "EWIDSPRZ_VAT03"})
        MakeTable(db_, QString::fromLatin1(t), {{QStringLiteral("MIESIAC"), dao::dbInteger}});
    // The last list names the other books of the year that are looked at for entries. BR03 is
    // never created here, so a book that is itself missing must not disturb the check.
    const auto step = [](int guard) {
        return Step{guard, guard, {YearCopy{QStringLiteral("KSIEGA02"), QStringLiteral("KSIEGA03"), {}, 0,
                                            {QStringLiteral("EWIDSPRZ_VAT03"), QStringLiteral("BR03")}}}, {}};
    };
    // One entry in a book of 2003 is enough for the year to count as in use, and KSIEGA03 may then
    // not be made from KSIEGA02.
    db_.Execute(QStringLiteral("INSERT INTO EWIDSPRZ_VAT03 (MIESIAC) VALUES (4)"), dao::dbFailOnError);
    try {
        RunSteps(db_, {step(6)});
        ADD_FAILURE() << "the table was made anew";
    } catch (const UpgradeError &e) {
        // The refusal carries the number of a missing table, and its text quotes both the table
        // that is missing and the book whose entries gave the year away.
        EXPECT_EQ(e.Number(), dao::err::TableNotFound);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("'KSIEGA03'"))) << e.Description().toStdString();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("'EWIDSPRZ_VAT03'"))) << e.Description().toStdString();
    }
    EXPECT_FALSE(exists("KSIEGA03"));
    // The refused step has not stored its version, so guard 6 is still above 5 and the same step
    // can run again below.
    EXPECT_EQ(5, version());

    // With its rows deleted the book still exists but shows no use of the year, so the same step
    // now makes the table.
    db_.Execute(QStringLiteral("DELETE FROM EWIDSPRZ_VAT03"), dao::dbFailOnError);
    RunSteps(db_, {step(6)});
    EXPECT_TRUE(exists("KSIEGA03"));
    EXPECT_EQ(6, version());
}

// Widening without a kept copy column, on a small table (made anew) and on one too large for that
// (altered), keeps every value, leaves no copy column, and a run again changes nothing.
TEST_F(Runner, AColumnWidenedWithoutItsCopyKeepsItsValues)
{
    // Both row counts go through the same checks, because the runner widens a small and a large
    // table in different ways and the result has to be the same.
    for (const int rows : {3, 2500}) {
        SCOPED_TRACE(rows);
        // The second round needs a new T with the narrow column; the one left by the first round
        // is already widened.
        if (exists("T"))
            db_.Execute(QStringLiteral("DROP TABLE T"), dao::dbFailOnError);
        dao::TableDef td = db_.CreateTableDef(QStringLiteral("T"));
        td.Fields().Append(td.CreateField(QStringLiteral("LP"), dao::dbLong));
        dao::Field nip = td.CreateField(QStringLiteral("NIP"), dao::dbText, 13);
        // Row 1 goes in as Null and is expected to read as empty text after the run, which the
        // column has to permit.
        nip.SetAllowZeroLength(true);
        td.Fields().Append(nip);
        db_.TableDefs().Append(td);
        {
            // One transaction around the loop spares a commit for each of up to 2500 inserts.
            dao::Transaction tx(db_);
            // The number is padded to ten digits, so row 0 gets PL0000000000, 12 characters that
            // fit the old width of 13. Row 1 gets Null.
            for (int i = 0; i < rows; ++i)
                db_.Execute(QStringLiteral("INSERT INTO T (LP, NIP) VALUES (?, ?)"), dao::dbFailOnError,
                            {vb::Variant(i), i == 1 ? vb::Variant(vb::Null) : vb::Variant(QStringLiteral("PL%1").arg(i, 10, 10, QLatin1Char('0')))});
            tx.Commit();
        }
        // As an EveryOpening step the widening is not held back by a stored version, so the second
        // run meets a column that is already 14 wide. The final false asks for the copy column not
        // to be kept.
        const Step widen{EveryOpening, 0, {WidenText{Fixed(QStringLiteral("T")), QStringLiteral("NIP"), QStringLiteral("NIP_KOPIA"), 14, QString(), false}}, {}};
        for (int run = 0; run < 2; ++run) {
            RunSteps(db_, {widen});
            const dao::Fields f = db_.TableDefs()[QStringLiteral("T")].Fields();
            EXPECT_EQ(f[QStringLiteral("NIP")].Size(), 14);
            EXPECT_FALSE(f.Contains(QStringLiteral("NIP_KOPIA")));
            EXPECT_EQ("PL0000000000", Scalar(db_, QStringLiteral("SELECT NIP FROM T WHERE LP=0")).toStdString());
            // Scalar would give "Null" for a Null, so this holds only if the Null of row 1 has
            // become empty text.
            EXPECT_EQ("", Scalar(db_, QStringLiteral("SELECT NIP FROM T WHERE LP=1")).toStdString());
            EXPECT_EQ(QString::number(rows).toStdString(), Scalar(db_, QStringLiteral("SELECT Count(*) FROM T")).toStdString());
        }
        // This value has 14 characters, one more than the old width, so storing it and reading it
        // back shows that the new size really applies.
        db_.Execute(QStringLiteral("UPDATE T SET NIP='NL123456789B01' WHERE LP=0"), dao::dbFailOnError);
        EXPECT_EQ("NL123456789B01", Scalar(db_, QStringLiteral("SELECT NIP FROM T WHERE LP=0")).toStdString());
    }
}

TEST_F(Runner, ProbeRunsItsStepWhenTheFirstRowShowsNoValue)
{
    MakeTable(db_, QStringLiteral("P"), {{QStringLiteral("K"), dao::dbInteger}});
    // Only the first row in stored order counts: "N 1" runs the step although a value follows, and
    // "1 N" does not run it although a Null follows. An empty table and a missing column count as
    // showing no value. Zero is a value, and the lower-case "k" still finds column K.
    struct Case {
        const char *rows;  // values of K in stored order; "N" for Null
        const char *column;
        bool runs;
    } cases[] = {{"", "K", true}, {"N 1", "K", true}, {"1 N", "K", false}, {"1", "BRAK", true}, {"0", "k", false}};
    // Here the number only makes the marker names differ, M10 to M14 for the five cases. The steps
    // themselves are EveryOpening, so no version takes part in the outcome.
    int guard = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " " + c.column);
        db_.Execute(QStringLiteral("DELETE * FROM P"), dao::dbFailOnError);
        // Empty parts are skipped, so the case with "" inserts no row instead of one broken
        // statement.
        for (const QString &v : QString::fromLatin1(c.rows).split(u' ', Qt::SkipEmptyParts))
            db_.Execute(QStringLiteral("INSERT INTO P (K) VALUES (%1)").arg(v == QLatin1String("N") ? QStringLiteral("Null") : v),
                        dao::dbFailOnError);
        // The marker table is the trace of the step: it exists afterwards only if the probe let
        // the step run.
        const QString marker = QStringLiteral("M%1").arg(guard);
        RunSteps(db_, {Step{EveryOpening, 0, {CreateTable{marker, {Column{QStringLiteral("A")}}}},
                            Probe{Fixed(QStringLiteral("P")), QString::fromLatin1(c.column)}}});
        EXPECT_EQ(c.runs, db_.TableDefs().Contains(marker));
        ++guard;
    }
    // A probe on a table that does not exist behaves like one on an empty table: its step runs.
    RunSteps(db_, {Step{EveryOpening, 0, {CreateTable{QStringLiteral("MISSING"), {Column{QStringLiteral("A")}}}},
                        Probe{WorkingYear(QStringLiteral("NIEMA")), QStringLiteral("K")}}});
    EXPECT_TRUE(exists("MISSING"));
}

TEST_F(Runner, DefaultRowGoesOnlyIntoAnEmptyTableWithPathsBound)
{
    MakeTable(db_, QStringLiteral("tParametry"), {{QStringLiteral("KSIEGA"), dao::dbInteger}, {QStringLiteral("Baza_Vostira"), dao::dbText}});
    // The two values show the two kinds of default: a plain number, and a path that the runner
    // works out when the step runs.
    const Step insert{EveryOpening, 0, {InsertIfEmpty{Fixed(QStringLiteral("tParametry")),
                                                      {{QStringLiteral("KSIEGA"), Value::One},
                                                       {QStringLiteral("Baza_Vostira"), Value::VostiraDatabase}}}}, {}};
    // A data folder whose path holds a quote, as a user's folder may.
    const QByteArray home = qgetenv("LIDRANO_HOME");
    // The quote would end a text literal early if the path were pasted into the SQL, so the insert
    // passes only when the value is bound or otherwise kept out of the statement text.
    qputenv("LIDRANO_HOME", home + "/O'Brien");
    RunSteps(db_, {insert});
    // The table now holds the row of the first run, so this run must add nothing; the single row
    // expected below checks that.
    RunSteps(db_, {insert});
    // The environment belongs to the whole process, so the old value is put back before other
    // tests run.
    qputenv("LIDRANO_HOME", home);
    // The path is kept relative to the data folder, whatever the folder's own path holds.
    EXPECT_EQ(QStringList{QStringLiteral("1|vostira/bazy/vostira.db")},
              Rows(db_, QStringLiteral("SELECT KSIEGA, Baza_Vostira FROM tParametry")));
}

// The sets of constants that earlier steps wrote are replaced; the step's own set, as the user
// corrected it, stays.
TEST_F(Runner, ConstantsReplaceOnlyWhatEarlierStepsWrote)
{
    // The sets differ in few places: newer changes the value of 34 from 2 to 3 and adds 44, and
    // sameIds has the IDs of newer but 7 for 34. The checks below depend on which IDs and values
    // agree.
    const ConstantSet older = {{1, 0, QStringLiteral("Próg"), QStringLiteral("0"), QStringLiteral("Ponad")},
                               {34, 1, QStringLiteral("stawka VAT - 4"), QStringLiteral("2"), QStringLiteral("%")}};
    const ConstantSet newer = {{1, 0, QStringLiteral("Próg"), QStringLiteral("0"), QStringLiteral("Ponad")},
                               {34, 1, QStringLiteral("stawka VAT - 4"), QStringLiteral("3"), QStringLiteral("%")},
                               {44, 2, QStringLiteral("Stawka ryczałtu 4"), QStringLiteral("20.0"), QStringLiteral("%")}};
    const ConstantSet sameIds = {{1, 0, QStringLiteral("Próg"), QStringLiteral("0"), QStringLiteral("Ponad")},
                                 {34, 1, QStringLiteral("stawka VAT - 4"), QStringLiteral("7"), QStringLiteral("%")},
                                 {44, 2, QStringLiteral("Stawka ryczałtu 4"), QStringLiteral("20.0"), QStringLiteral("%")}};
    MakeTable(db_, QStringLiteral("STALE03"), {{QStringLiteral("ID"), dao::dbLong}, {QStringLiteral("TYP"), dao::dbInteger},
                                               {QStringLiteral("NAZWA"), dao::dbText}, {QStringLiteral("WARTOSC"), dao::dbCurrency},
                                               {QStringLiteral("OPIS"), dao::dbText}});
    // Runs one write and gives the table back as "ID|value" pairs. The set is handed over by
    // address, so it has to live until RunSteps returns. The second operation aims at STALE04,
    // which does not exist and must be neither reported nor created.
    const auto write = [&](const ConstantSet &set, std::vector<const ConstantSet *> earlier) {
        RunSteps(db_, {Step{EveryOpening, 0, {WriteConstants{QStringLiteral("STALE03"), &set, std::move(earlier)},
                                              WriteConstants{QStringLiteral("STALE04"), &set, {}}}, {}}});
        return Rows(db_, QStringLiteral("SELECT ID, WARTOSC FROM STALE03 ORDER BY ID")).join(u' ');
    };
    EXPECT_EQ("1|0 34|2", write(older, {}).toStdString());             // empty: written
    EXPECT_EQ("1|0 34|3 44|20", write(newer, {&older}).toStdString()); // an earlier set: replaced
    // With 5 for ID 34 the table equals none of the sets, which is how a value corrected by the
    // user looks to the runner.
    db_.Execute(QStringLiteral("UPDATE STALE03 SET WARTOSC=5 WHERE ID=34"), dao::dbFailOnError);
    EXPECT_EQ("1|0 34|5 44|20", write(newer, {&older}).toStdString()); // the user's correction stays
    // The IDs in the table are the same as those of this set, so the rows count as the step's own
    // and stay, even though the set has 7 where the table has 5.
    EXPECT_EQ("1|0 34|5 44|20", write(sameIds, {&older}).toStdString());
    EXPECT_EQ("1|0 34|2", write(older, {}).toStdString());             // another layout: replaced
    EXPECT_FALSE(exists("STALE04"));
}

} // namespace

namespace {

// The fills of every opening keep their columns filled: a Null written later is filled at once,
// and an opening after the first reads nothing of the table. A fill of a step of its own is one
// pass, and leaves a Null written later as it is.
TEST_F(Runner, FillsOfEveryOpeningKeepTheirColumnsFilled)
{
    MakeTable(db_, QStringLiteral("EWIDSPRZ_VAT03"), {{QStringLiteral("LP"), dao::dbLong}, {QStringLiteral("RAPORT_FISK"), dao::dbInteger},
                                                      {QStringLiteral("NR"), dao::dbText}, {QStringLiteral("NR2"), dao::dbText}});
    // UWAGI is added by hand because MakeTable does not permit zero-length text, and this column
    // is to be filled with just that.
    dao::TableDef sales = db_.TableDefs()[QStringLiteral("EWIDSPRZ_VAT03")];
    dao::Field uwagi = sales.CreateField(QStringLiteral("UWAGI"), dao::dbText, 50);
    uwagi.SetAllowZeroLength(true);
    sales.Fields().Append(uwagi);
    db_.Execute(QStringLiteral("INSERT INTO EWIDSPRZ_VAT03 (LP, NR) VALUES (1, 'A/1')"), dao::dbFailOnError);
    // Three kinds of fill: without a given value a column gets 0, UWAGI gets empty text, and NR2
    // takes the value of NR in its own row. The step with guard 6 fills LP in one pass, and the
    // only row at that time already has its LP.
    const std::vector<Step> steps = {
        Step{EveryOpening, 0, {FillNull{{Year(QStringLiteral("ewidsprz_vat03"))}, {QStringLiteral("raport_fisk")}},
                               FillNull{{Year(QStringLiteral("ewidsprz_vat03"))}, {QStringLiteral("UWAGI")}, Value::EmptyText},
                               FillNull{{Year(QStringLiteral("ewidsprz_vat03"))}, {QStringLiteral("NR2")}, Value::None, QStringLiteral("NR")}},
             {}},
        Step{6, 6, {FillNull{{Year(QStringLiteral("ewidsprz_vat03"))}, {QStringLiteral("LP")}}}, {}}};
    RunSteps(db_, steps);
    EXPECT_EQ(Rows(db_, QStringLiteral("SELECT LP, RAPORT_FISK, UWAGI, NR2 FROM EWIDSPRZ_VAT03")), QStringList{QStringLiteral("1|0||A/1")});
    // Written later with Null: filled at once, by INSERT and by UPDATE.
    db_.Execute(QStringLiteral("INSERT INTO EWIDSPRZ_VAT03 (NR) VALUES ('B/2')"), dao::dbFailOnError);
    // NR changes in the same statement that sets NR2 to Null, so the fill has to use the new NR:
    // the expected row holds A/9, not A/1.
    db_.Execute(QStringLiteral("UPDATE EWIDSPRZ_VAT03 SET RAPORT_FISK = Null, UWAGI = Null, NR = 'A/9', NR2 = Null WHERE LP = 1"),
                dao::dbFailOnError);
    EXPECT_EQ(Rows(db_, QStringLiteral("SELECT LP, RAPORT_FISK, UWAGI, NR2 FROM EWIDSPRZ_VAT03 ORDER BY NR")),
              (QStringList{QStringLiteral("1|0||A/9"), QStringLiteral("Null|0||B/2")}));
    // The guarded step's fill ran once; the next opening keeps the Null of LP as it is.
    RunSteps(db_, steps);
    // The stored version is now 6, so the guarded step is skipped and the Null that the second
    // insert left in LP is not touched.
    EXPECT_EQ(Scalar(db_, QStringLiteral("SELECT count(*) FROM EWIDSPRZ_VAT03 WHERE LP Is Null")), QStringLiteral("1"));
    // The column is already kept filled by the openings above, so asking for it once more gives
    // false. The table name in lower case still finds the same table.
    EXPECT_FALSE(db_.KeepFilled(QStringLiteral("ewidsprz_vat03"), {QStringLiteral("RAPORT_FISK")}, vb::Variant(std::int16_t(0))));
    // A kept column can still be dropped, and the next opening keeps the others.
    db_.Execute(QStringLiteral("ALTER TABLE EWIDSPRZ_VAT03 DROP COLUMN UWAGI"), dao::dbFailOnError);
    // The steps still name UWAGI, which is gone by now. The fill passes over the missing column,
    // and the run goes through.
    RunSteps(db_, steps);
    db_.Execute(QStringLiteral("INSERT INTO EWIDSPRZ_VAT03 (NR) VALUES ('C/3')"), dao::dbFailOnError);
    // The & joins texts, so one value checks both remaining fills: 0 from RAPORT_FISK and C/3
    // taken over from NR.
    EXPECT_EQ(Scalar(db_, QStringLiteral("SELECT RAPORT_FISK & NR2 FROM EWIDSPRZ_VAT03 WHERE NR = 'C/3'")), QStringLiteral("0C/3"));
}

// A column retyped takes its new type and its default at the end of the table, keeping its
// values, whether the table holds rows (altered) or none (made again); a copy column left by an
// interrupted run goes too.
TEST_F(Runner, ARetypedColumnEndsTheTableWithAndWithoutRows)
{
    // The two flags give four tables: row puts a value into the column before the change, and
    // copyLeft adds the RATE_RETYPE column that an interrupted run would leave behind.
    struct Case {
        const char *table;
        bool row, copyLeft;
    };
    for (const Case &c : {Case{"R0", false, false}, Case{"R1", true, false}, Case{"R2", false, true}, Case{"R3", true, true}}) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        std::vector<std::pair<QString, int>> columns{{QStringLiteral("A"), dao::dbLong}, {QStringLiteral("RATE"), dao::dbInteger},
                                                     {QStringLiteral("N"), dao::dbInteger}};
        if (c.copyLeft)
            columns.push_back({QStringLiteral("RATE_RETYPE"), dao::dbCurrency});
        MakeTable(db_, table, columns);
        if (c.row)
            db_.Execute(QStringLiteral("INSERT INTO [%1] (A, RATE) VALUES (7, 23)").arg(table), dao::dbFailOnError);
        const Step retype{EveryOpening, 0, {RetypeColumn{{Fixed(table)}, {QStringLiteral("RATE"), dao::dbCurrency, 0, Value::Zero}}}, {}};
        RunSteps(db_, {retype});
        const dao::Fields fields = db_.TableDefs()[table].Fields();
        // Three columns are expected in all four cases, so a leftover RATE_RETYPE must be gone. A,
        // RATE, N becomes A, N, RATE.
        ASSERT_EQ(fields.Count(), 3);
        EXPECT_EQ(fields[1].Name(), QStringLiteral("N"));
        EXPECT_EQ(fields[2].Name(), QStringLiteral("RATE"));
        EXPECT_EQ(fields[2].Type(), dao::dbCurrency);
        // RATE is left out here, so its 0 can come only from the new default of the column.
        db_.Execute(QStringLiteral("INSERT INTO [%1] (A) VALUES (1)").arg(table), dao::dbFailOnError);
        const QStringList rows = Rows(db_, QStringLiteral("SELECT A, RATE FROM [%1] ORDER BY A").arg(table));
        // Sorted by A, the new row 1 comes before the old row 7, whose 23 has to survive the
        // change from integer to currency.
        EXPECT_EQ(rows, c.row ? (QStringList{QStringLiteral("1|0"), QStringLiteral("7|23")}) : QStringList{QStringLiteral("1|0")});
    }
}

// A table made again for its new or dropped columns keeps its rows, their numbers, its indexes,
// and the numbering goes on past numbers of rows deleted before.
TEST_F(Runner, TablesMadeAgainKeepRowsIndexesAndNumbering)
{
    dao::TableDef td = db_.CreateTableDef(QStringLiteral("REJESTR"));
    dao::Field id = td.CreateField(QStringLiteral("ID"), dao::dbLong);
    id.SetAttributes(dao::dbAutoIncrField);
    td.Fields().Append(id);
    td.Fields().Append(td.CreateField(QStringLiteral("NAZWA"), dao::dbText, 20));
    td.Fields().Append(td.CreateField(QStringLiteral("STARA"), dao::dbInteger));
    // The table has a primary key and a unique index on NAZWA, so that both have something to lose
    // when the table is made again.
    dao::Index pk = td.CreateIndex(QStringLiteral("PrimaryKey"));
    pk.SetPrimary(true);
    pk.Fields().Append(pk.CreateField(QStringLiteral("ID")));
    td.Indexes().Append(pk);
    dao::Index byName = td.CreateIndex(QStringLiteral("NAZWA"));
    byName.SetUnique(true);
    byName.Fields().Append(byName.CreateField(QStringLiteral("NAZWA")));
    td.Indexes().Append(byName);
    db_.TableDefs().Append(td);
    // The four rows get the IDs 1 to 4 from the numbering.
    for (const char *n : {"a", "b", "c", "d"})
        db_.Execute(QStringLiteral("INSERT INTO REJESTR (NAZWA, STARA) VALUES (?, 1)"), dao::dbFailOnError, {QString::fromLatin1(n)});
    // The highest ID left is 2, but 3 and 4 have been used. A table made again that counted on
    // from its rows would give out 3 next.
    db_.Execute(QStringLiteral("DELETE FROM REJESTR WHERE ID >= 3"), dao::dbFailOnError);
    // One step both adds and drops a column of the same table, so the drop has to work on the
    // table as the addition has left it.
    RunSteps(db_, {Step{6, 6, {AddColumns{{Fixed(QStringLiteral("REJESTR"))}, {Column{QStringLiteral("NOWA"), dao::dbCurrency, 0, Value::Zero}}},
                               DropColumns{Fixed(QStringLiteral("REJESTR")), {QStringLiteral("STARA")}}}, {}}});
    EXPECT_EQ(Rows(db_, QStringLiteral("SELECT * FROM REJESTR ORDER BY ID")), (QStringList{QStringLiteral("1|a|Null"), QStringLiteral("2|b|Null")}));
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("REJESTR"), dao::dbOpenDynaset);
    rs.AddNew();
    // The next number is already there after AddNew, before any Update, and it is 5: past the
    // deleted 4, not past the remaining 2.
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(5));
    // Row 1 already has this name, so the Update must fail if the index on NAZWA is still unique
    // and not merely present.
    rs[QStringLiteral("NAZWA")] = QStringLiteral("a");
    // The lambda turns the error into its number, and gives 0 when the Update goes through, which
    // fails the comparison.
    EXPECT_EQ([&] {
        try {
            rs.Update();
        } catch (const vb::VbError &e) {
            return e.Number();
        }
        return 0;
    }(), dao::err::DuplicateKey);
    // The refused row is still pending in the recordset, so it is dropped before the table is
    // looked at again.
    rs.CancelUpdate();
    EXPECT_EQ(db_.TableDefs()[QStringLiteral("REJESTR")].Indexes().Count(), 2);
    // The old rows read Null in NOWA, so the default has to be checked on the column itself.
    EXPECT_EQ(db_.TableDefs()[QStringLiteral("REJESTR")].Fields()[QStringLiteral("NOWA")].DefaultValue().toLong(), 0);
}

} // namespace
