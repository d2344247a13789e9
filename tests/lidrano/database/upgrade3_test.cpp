// The third stage of the company database upgrade and the years after 2023: the schema it
// reaches, the rows it writes and carries, what later openings, the repair and the tidy-up leave
// as they are, and a step that fails.
// Rows of the books go in by statements of their own: they stand for older files' rows (Nulls,
// columns of earlier layouts) that the upgrade must carry or mend, which no writer of today makes.
#include "upgrade3_support.h"
#include <gtest/gtest.h>

using namespace upgradetest;

namespace {

// No test of this program reads the machine's date.
const auto *const fixedClock = ::testing::AddGlobalTestEnvironment(new FixedClock);

QString Q(const char *s) { return QString::fromUtf8(s); }

void ExpectSameContents(const std::map<QString, QStringList> &expected, const std::map<QString, QStringList> &actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto &[table, rows] : expected) {
        const auto it = actual.find(table);
        ASSERT_TRUE(it != actual.end()) << table.toStdString();
        EXPECT_EQ(rows.join(u'\n').toStdString(), it->second.join(u'\n').toStdString()) << table.toStdString();
    }
}

std::string One(dao::Database &db, const char *sql) { return Scalar(db, Q(sql)).toStdString(); }

// Gives every column of the table's rows that holds no value one, as the entry windows write
// rows: what a later opening then changes in them is a change of the user's data.
void FillEveryColumn(dao::Database &db, const QString &table)
{
    dao::Fields fields = db.TableDefs()[table].Fields();
    QStringList sets;
    for (int i = 0; i < fields.Count(); ++i) {
        const dao::Field f = fields[i];
        if (f.Attributes() & dao::dbAutoIncrField)
            continue;
        const QString value = f.Type() == dao::dbText ? QStringLiteral("'x'")
                              : f.Type() == dao::dbDate ? QStringLiteral("#1/2/2020#")
                                                        : QStringLiteral("0");
        sets << QStringLiteral("[%1]=Nz([%1], %2)").arg(f.Name(), value);
    }
    Exec(db, QStringLiteral("UPDATE [%1] SET %2").arg(table, sets.join(QStringLiteral(", "))));
}

// ---- The schema

class SchemaAt262 : public ::testing::TestWithParam<int> {};

TEST_P(SchemaAt262, FirstOpeningReachesTheGoldenSchema)
{
    const int year = GetParam();
    const QString path = NewCompany(QStringLiteral("golden262_%1").arg(year));
    EXPECT_EQ(266, OpenCompany(path, year));
    dao::Database db = Open(path);
    EXPECT_EQ(266, Version(db));
    ExpectSameSchema(SchemaV262(year, TestYear), ReadSchema(db));
    db.Close();
}

// 2022: a working year of the chain; 2026: a working year after it, which is also today's.
INSTANTIATE_TEST_SUITE_P(WorkingYears, SchemaAt262, ::testing::Values(2022, 2026));

TEST(SchemaAt262, TheRegistersOf2019CarryTheMarksThatTheLaterYearsInherit)
{
    const Schema s = SchemaV194(2022);
    for (const QString &c : SalesMarks())
        EXPECT_TRUE(s.at(QStringLiteral("EWIDSPRZ_VAT19")).contains(c)) << c.toStdString();
    for (const QString &c : PurchaseMarks())
        EXPECT_TRUE(s.at(QStringLiteral("EWIDZAK_VAT19")).contains(c)) << c.toStdString();
}

TEST(SchemaAt262, WorkingYearAndTodayChooseTheYearsAfter2023)
{
    struct Case {
        int today, workingYear;
        const char *tables;  // the KSIEGA tables after 2022
    };
    const Case cases[] = {{2023, 2023, "KSIEGA23"},
                          {2024, 2022, "KSIEGA23 KSIEGA24"},
                          {2025, 2027, "KSIEGA23 KSIEGA24 KSIEGA25 KSIEGA26 KSIEGA27"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today);
        TodayIs today(c.today);
        const QString path = NewCompany(QStringLiteral("after%1").arg(c.today));
        OpenCompany(path, c.workingYear);
        dao::Database db = Open(path);
        const Schema s = ReadSchema(db);
        QStringList ledgers;
        for (const auto &[name, cols] : s)
            if (name.startsWith(QLatin1String("KSIEGA2")) && name != QLatin1String("KSIEGA20") &&
                name != QLatin1String("KSIEGA21") && name != QLatin1String("KSIEGA22"))
                ledgers << name;
        EXPECT_EQ(c.tables, ledgers.join(u' ').toStdString());
        // The registers of the working year have the repairs of their own besides.
        for (int year = 2024; year <= std::max(c.today, c.workingYear); ++year)
            for (const char *base : {"KSIEGA", "BR", "EWIDSPRZ_VAT", "EWIDZAK_VAT", "RYCZALT", "STALE"})
                if (year != c.workingYear || qstrcmp(base, "KSIEGA") == 0 || qstrcmp(base, "BR") == 0) {
                    EXPECT_EQ(s.at(QString::fromLatin1(base) + QStringLiteral("23")), s.at(QString::fromLatin1(base) + YY(year)))
                        << base << year;
                }
        db.Close();
    }
}

// ---- Rows the stage writes and carries

// A database at 194 holding rows of the user in the tables the third stage meets.
class From194 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        path_ = new QString(CompanyAt194(QStringLiteral("from194")));
        dao::Database db = Open(*path_);
        // Ledger rows of 2018 and 2019; rows of month 13 in the 2019 tables.
        Exec(db, Q("INSERT INTO ksiega18 (MIESIAC, LP) VALUES (3, 1)"));
        Exec(db, Q("INSERT INTO ksiega19 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (4, 1, #4/2/2019#)"));
        Exec(db, Q("INSERT INTO ksiega19 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (13, 2, #1/5/2020#)"));
        Exec(db, Q("INSERT INTO ksiega19 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (13, 3, #12/5/2019#)"));
        Exec(db, Q("INSERT INTO ksiega19 (MIESIAC, LP) VALUES (13, 4)"));
        Exec(db, Q("INSERT INTO br19 (MIESIAC, LP) VALUES (13, 7)"));
        Exec(db, Q("INSERT INTO ewidsprz_vat19 (MIESIAC, LP, RAPORT_FISK, GTU05) VALUES (13, 8, Null, Null)"));
        Exec(db, Q("INSERT INTO ewidzak_vat19 (MIESIAC, LP, [IMP]) VALUES (13, 9, Null)"));
        Exec(db, Q("INSERT INTO ryczalt19 (MIESIAC, LP) VALUES (13, 10)"));
        // A ledger of 2005 that holds a row keeps its year; the other early years go.
        Exec(db, Q("INSERT INTO ksiega05 (MIESIAC, LP) VALUES (1, 1)"));
        // Assets of 2011, 2012, 2015 and without a year.
        Exec(db, Q("INSERT INTO amortyzacja (MIESIAC, ROK, NAZWA, NR_EWID, NR_EWID_2, STAWKA, WARTOSC, WARTOSC_PODAT, "
                   "m1_2012, m12_2020, WARTOSC_KONC_2012, m1_2011, STATUS, DATA_WPROWADZENIA) "
                   "VALUES (5, 2012, 'Auto', '1', 'ST/1', 2000, 50000.25, 50000.25, 833.34, 12.5, 40000, 7, 1, #5/4/2012#)"));
        Exec(db, Q("INSERT INTO amortyzacja (MIESIAC, ROK, NAZWA, NR_EWID, NR_EWID_2, STATUS) VALUES (1, 2011, 'Stary', '2', 'ST/2', 1)"));
        Exec(db, Q("INSERT INTO amortyzacja (MIESIAC, ROK, NAZWA, NR_EWID, NR_EWID_2) VALUES (1, Null, 'Bez roku', '3', 'ST/3')"));
        Exec(db, Q("INSERT INTO amortyzacja (MIESIAC, ROK, NAZWA, NR_EWID, NR_EWID_2, STATUS) VALUES (2, 2015, 'Komputer', '4', Null, 2)"));
        db.Close();
        EXPECT_EQ(266, OpenCompany(*path_, 2022));
    }
    static void TearDownTestSuite() { delete path_; }
    static QString *path_;
};
QString *From194::path_ = nullptr;

TEST_F(From194, LedgerRowsHoldZeroInTheSiteColumns)
{
    dao::Database db = Open(*path_);
    EXPECT_EQ("0|0", One(db, "SELECT LblSprzedazRazem1 & '|' & LblKosztyRazem4 FROM ksiega18"));
    EXPECT_EQ("0|0|0|0|0||", One(db, "SELECT SZKOLA1_1 & '|' & SZKOLA2_7 & '|' & SZKOLA4_7 & '|' & DOTACJA & '|' & "
                                     "LblKosztyRazem3 & '|' & UWAGI2 & '|' FROM ksiega19 WHERE LP=1"));
    EXPECT_EQ("0", One(db, "SELECT Count(*) FROM ksiega19 WHERE UWAGI2 Is Null OR SZKOLA3_5 Is Null"));
    db.Close();
}

TEST_F(From194, NewYearsTakeTheRowsOfMonth13AndTheLedgerKeepsItsYear)
{
    dao::Database db = Open(*path_);
    EXPECT_EQ("2 4", Rows(db, Q("SELECT LP FROM ksiega20 ORDER BY LP")));
    EXPECT_EQ("7", Rows(db, Q("SELECT LP FROM br20")));
    EXPECT_EQ("8|0|0", Rows(db, Q("SELECT LP, RAPORT_FISK, GTU05 FROM ewidsprz_vat20")));
    EXPECT_EQ("10", Rows(db, Q("SELECT LP FROM ryczalt20")));
    // Of 2021 the ledger keeps only rows dated in 2021: the undated row passes on.
    EXPECT_EQ("4", Rows(db, Q("SELECT LP FROM ksiega21")));
    EXPECT_EQ("4", Rows(db, Q("SELECT LP FROM ksiega23")));
    EXPECT_EQ("8|0|0|0", Rows(db, Q("SELECT LP, RAPORT_FISK, WSTOEE, IED FROM ewidsprz_vat23")));
    EXPECT_EQ("10|0|0|0", Rows(db, Q("SELECT LP, sprzedaz_7, sprzedaz_8, sprzedaz_9 FROM ryczalt22")));
    // The purchase row of 2019 holds no value in IMP: the fills of 2020 are those of its step.
    EXPECT_EQ("9|0", Rows(db, Q("SELECT LP, [IMP] FROM ewidzak_vat20")));
    EXPECT_EQ("9|Null", Rows(db, Q("SELECT LP, [IMP] FROM ewidzak_vat19")));
    db.Close();
}

TEST_F(From194, EarlyYearsHoldingEntriesStayTheOthersGo)
{
    dao::Database db = Open(*path_);
    for (const char *t : {"KSIEGA05", "BR05", "EWIDSPRZ_VAT05", "EWIDZAK_VAT05", "RYCZALT05", "STALE05", "EWIDZAK_VAT99",
                          "STALE", "AMOR99", "AMOR05", "KSIEGA11"})
        EXPECT_TRUE(db.TableDefs().Contains(Q(t))) << t;
    for (const char *t : {"KSIEGA99", "BR99", "EWIDSPRZ_VAT99", "RYCZALT99", "STALE99", "KSIEGA00", "STALE04",
                          "EWIDZAK_VAT06", "RYCZALT10", "BR10"})
        EXPECT_FALSE(db.TableDefs().Contains(Q(t))) << t;
    EXPECT_EQ("1", Rows(db, Q("SELECT LP FROM ksiega05")));
    db.Close();
}

TEST_F(From194, AssetsOf2012AndLaterAreCarriedOnce)
{
    dao::Database db = Open(*path_);
    EXPECT_EQ("1|Auto|ST/1|2012|5|2000|50000,25|50000,25|833,34|12,5|0|0|0|1|2012-05-04 2|Komputer|4|2015|2|0|0|0|0|0|0|0|0|2|Null",
              Rows(db, Q("SELECT ID, NAZWA, NR_EWID_2, ROK, MIESIAC, STAWKA, WARTOSC, WARTOSC_PODAT, m1_2012, m12_2020, "
                         "m1_2021, WARTOSC_KONC_2012, m12_2025, STATUS, Format(DATA_WPROWADZENIA, 'yyyy-mm-dd') "
                         "FROM amortyzacja21 ORDER BY ID")));
    // The older register keeps every asset.
    EXPECT_EQ("4", One(db, "SELECT Count(*) FROM amortyzacja"));
    // A row added later gets a new number and the defaults: 0 in numbers, Null in other texts.
    Exec(db, Q("INSERT INTO amortyzacja21 (NAZWA, NR_EWID_2) VALUES ('Nowy', '')"));
    EXPECT_EQ("3|0|0|0|Null|Null|", Rows(db, Q("SELECT ID, ROK, WARTOSC, m7_2021, NR_EWID, DATA_POCZATKU, NR_EWID_2 "
                                               "FROM amortyzacja21 WHERE NAZWA='Nowy'")));
    Exec(db, Q("DELETE * FROM amortyzacja21 WHERE NAZWA='Nowy'"));
    db.Close();
}

TEST_F(From194, TheOlderAssetRegisterLosesTheColumnsOf2000To2010Only)
{
    dao::Database db = Open(*path_);
    const QStringList cols = ReadSchema(db).at(QStringLiteral("AMORTYZACJA"));
    for (const char *gone : {"M2_2006 Currency", "M12_2010 Currency", "WARTOSC_POCZ_2000 Currency", "WARTOSC_KONC_2009 Currency"})
        EXPECT_FALSE(cols.contains(Q(gone))) << gone;
    for (const char *kept : {"M1_2006 Currency", "WARTOSC_POCZ_2010 Currency", "WARTOSC_KONC_2010 Currency", "M1_2011 Currency",
                             "STATUS Integer", "NR_EWID_2 Text 20"})
        EXPECT_TRUE(cols.contains(Q(kept))) << kept;
    EXPECT_EQ("7|40000", Rows(db, Q("SELECT m1_2011, WARTOSC_KONC_2012 FROM amortyzacja WHERE ROK=2012")));
    db.Close();
}

// ---- Tax constants

// ID:WARTOSC in the order of the IDs.
QString ConstantValues(dao::Database &db, const QString &table)
{
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, WARTOSC FROM %1 ORDER BY ID").arg(table), dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out << rs[QStringLiteral("ID")].Value().toString() + u':' + rs[QStringLiteral("WARTOSC")].Value().toString();
    rs.Close();
    return out.join(u' ');
}

// The lump-sum rates end with 2 % from 2016 (rate 7, from 2022 rate 10) and 15 % in 2021 (rate 8).
const char *const Set2020 = "1:0 2:85528 3:0 4:0 5:0 6:17 7:32 8:0 9:0 10:0 11:0,1 21:250 22:525,12 "
                            "31:22 32:7 33:17 34:3 35:23 36:8 37:5 41:3 42:8,5 43:5,5 44:20 45:17 46:10 47:2";
const char *const Set2021 = "1:0 2:85528 3:0 4:0 5:0 6:17 7:32 8:0 9:0 10:0 11:0,1 21:250 22:525,12 "
                            "31:22 32:7 33:17 34:3 35:23 36:8 37:5 41:3 42:8,5 43:5,5 44:20 45:17 46:10 47:2 48:15";
const char *const Set2022 = "1:0 2:120000 3:0 4:0 5:0 6:12 7:32 8:0 9:0 10:0 11:0,1 21:250 22:3600 "
                            "31:22 32:7 33:17 34:3 35:23 36:8 37:5 41:3 42:5,5 43:8,5 44:10 45:12 46:12,5 47:14 48:15 49:17 50:2";

TEST(Constants2020To2023, EachYearHoldsItsSet)
{
    const QString path = NewCompany(QStringLiteral("constants"));
    OpenCompany(path, 2022);
    dao::Database db = Open(path);
    EXPECT_EQ(Set2020, ConstantValues(db, Q("STALE20")).toStdString());
    EXPECT_EQ(Set2021, ConstantValues(db, Q("STALE21")).toStdString());
    for (const char *table : {"STALE22", "STALE23", "STALE24", "STALE26"})
        EXPECT_EQ(Set2022, ConstantValues(db, Q(table)).toStdString()) << table;
    EXPECT_EQ("/12,5%", One(db, "SELECT OPIS FROM STALE21 WHERE ID=42"));
    EXPECT_EQ("%", One(db, "SELECT OPIS FROM STALE22 WHERE ID=42"));
    EXPECT_EQ("Stawka ryczałtu 9|%", One(db, "SELECT NAZWA & '|' & OPIS FROM STALE23 WHERE ID=49"));
    EXPECT_EQ("Zaokrąglenie zaliczki podatku|podczas liczenia zaliczki", One(db, "SELECT NAZWA & '|' & OPIS FROM STALE20 WHERE ID=11"));
    // The remark of VAT rate 4 is longer than its column: it is kept cut to the column.
    EXPECT_EQ("którą możesz zmieniać podczas wprowadzania dokumen", One(db, "SELECT OPIS FROM STALE23 WHERE ID=34"));
    db.Close();
}

// Opened first between the two writings of 2022: the corrected set replaces the first one.
TEST(Constants2020To2023, TheCorrectedSetOf2022ReplacesTheFirst)
{
    const QString path = NewCompany(QStringLiteral("constants2022"));
    OpenCompany(path, 2022);
    dao::Database db = Open(path);
    Exec(db, Q("UPDATE STALE22 SET WARTOSC=17 WHERE ID=6"));
    Exec(db, Q("UPDATE STALE22 SET WARTOSC=5100 WHERE ID=22"));
    Exec(db, Q("UPDATE tWersja SET Wersja=252"));
    db.Close();
    OpenCompany(path, 2022);
    db = Open(path);
    EXPECT_EQ(Set2022, ConstantValues(db, QStringLiteral("STALE22")).toStdString());
    db.Close();
}

// A constants table of a year after 2023 is made from the constants of 2023 as the upgrade
// writes them, not as the user changed them; after that it is the user's.
TEST(Constants2020To2023, YearsAfter2023TakeTheSetOf2023Once)
{
    TodayIs today(2023);
    const QString path = NewCompany(QStringLiteral("constants2024"));
    OpenCompany(path, 2023);
    dao::Database db = Open(path);
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("STALE24")));
    Exec(db, Q("UPDATE STALE23 SET WARTOSC=99 WHERE ID=22"));
    db.Close();
    SetToday(2024);
    OpenCompany(path, 2023);
    db = Open(path);
    EXPECT_EQ(Set2022, ConstantValues(db, QStringLiteral("STALE24")).toStdString());
    Exec(db, Q("UPDATE STALE24 SET WARTOSC=4000 WHERE ID=22"));
    db.Close();
    OpenCompany(path, 2024);
    db = Open(path);
    EXPECT_EQ("4000", One(db, "SELECT WARTOSC FROM STALE24 WHERE ID=22"));
    db.Close();
}

// A ledger row of month 13 in the last year passes to the next year when that year comes.
TEST(YearsAfter2023, ANewYearIsMadeFromTheYearBefore)
{
    TodayIs today(2023);
    const QString path = NewCompany(QStringLiteral("year2024"));
    OpenCompany(path, 2023);
    dao::Database db = Open(path);
    Exec(db, Q("INSERT INTO ksiega23 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (13, 1, #1/10/2024#)"));
    Exec(db, Q("INSERT INTO ksiega23 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (13, 2, #11/10/2023#)"));
    Exec(db, Q("INSERT INTO ksiega23 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (5, 3, #5/10/2023#)"));
    Exec(db, Q("INSERT INTO ewidsprz_vat23 (MIESIAC, LP, RAPORT_FISK) VALUES (13, 4, Null)"));
    db.Close();
    SetToday(2024);
    OpenCompany(path, 2024);
    db = Open(path);
    EXPECT_EQ("1", Rows(db, Q("SELECT LP FROM ksiega24")));
    EXPECT_EQ("4|0", Rows(db, Q("SELECT LP, RAPORT_FISK FROM ewidsprz_vat24")));
    EXPECT_EQ("1 2 3", Rows(db, Q("SELECT LP FROM ksiega23 ORDER BY LP")));
    // The entries of the new year stay at the openings after.
    Exec(db, Q("INSERT INTO ksiega24 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (2, 5, #2/10/2024#)"));
    db.Close();
    OpenCompany(path, 2024);
    db = Open(path);
    EXPECT_EQ("1 5", Rows(db, Q("SELECT LP FROM ksiega24 ORDER BY LP")));
    db.Close();
}

// ---- Later openings

// Values that hold no value at an opening of a database at 262: the work of every opening gives
// 0 (or the empty text) to those of the ledger of 2019, the marks and the lump-sum columns;
// the fills that belong to a step, and the rows of the user, stay as they are.
TEST(AtVersion262, EveryOpeningFillsTheEmptyMarksAndDeletesNothing)
{
    const QString path = NewCompany(QStringLiteral("at262"));
    OpenCompany(path, 2022);
    dao::Database db = Open(path);
    struct Case {
        const char *insert;
        const char *query;
        const char *after;
    };
    const Case cases[] = {
        {"INSERT INTO ksiega19 (LP, SZKOLA3_5, UWAGI2) VALUES (1, Null, Null)", "SELECT SZKOLA3_5 & '|' & UWAGI2 FROM ksiega19", "0|"},
        {"INSERT INTO ksiega18 (LP, LblKosztyRazem2) VALUES (1, Null)", "SELECT LblKosztyRazem2 FROM ksiega18", "Null"},
        {"INSERT INTO ewidsprz_vat21 (LP, GTU05, IED, RAPORT_FISK) VALUES (1, Null, Null, Null)",
         "SELECT GTU05 & '|' & IED & '|' & RAPORT_FISK FROM ewidsprz_vat21", "0|0|0"},
        {"INSERT INTO ewidsprz_vat22 (LP, IED, WSTOEE, GTU05) VALUES (1, Null, Null, Null)",
         "SELECT IED & '|' & WSTOEE & '|' & Nz(GTU05, 'Null') FROM ewidsprz_vat22", "0|0|Null"},
        {"INSERT INTO ewidsprz_vat20 (LP, GTU13, WSTOEE) VALUES (1, Null, Null)", "SELECT GTU13 & '|' & WSTOEE FROM ewidsprz_vat20", "0|0"},
        {"INSERT INTO ewidzak_vat20 (LP, MPP) VALUES (1, Null)", "SELECT MPP FROM ewidzak_vat20", "Null"},
        {"INSERT INTO ewidzak_vat22 (LP, MPP, [IMP]) VALUES (1, Null, Null)", "SELECT MPP & '|' & [IMP] FROM ewidzak_vat22", "0|0"},
        {"INSERT INTO ryczalt22 (LP, sprzedaz_8) VALUES (1, Null)", "SELECT sprzedaz_8 FROM ryczalt22", "0"},
        {"INSERT INTO ewidsprz_vat23 (LP, RAPORT_FISK) VALUES (1, Null)", "SELECT RAPORT_FISK FROM ewidsprz_vat23", "0"},
        // Entries dated in another year than their ledger's stay.
        {"INSERT INTO ksiega22 (LP, DATA_ZDARZENIA) VALUES (1, #1/3/2023#)", "SELECT Count(*) FROM ksiega22", "1"},
        {"INSERT INTO ksiega20 (LP, DATA_ZDARZENIA) VALUES (1, #1/3/2019#)", "SELECT Count(*) FROM ksiega20", "1"},
    };
    for (const Case &c : cases)
        Exec(db, Q(c.insert));
    db.Close();
    EXPECT_EQ(266, OpenCompany(path, 2022));
    db = Open(path);
    for (const Case &c : cases)
        EXPECT_EQ(c.after, One(db, c.query)) << c.query;
    EXPECT_EQ(266, Version(db));
    db.Close();
}

// A database full of entries: the second opening changes neither the schema nor a row.
TEST(AtVersion262, SecondOpeningChangesNothing)
{
    for (int year : {2022, 2026}) {
        SCOPED_TRACE(year);
        const QString path = NewCompany(QStringLiteral("second%1").arg(year));
        OpenCompany(path, year);
        dao::Database db = Open(path);
        Exec(db, Q("INSERT INTO ksiega23 (MIESIAC, LP, DATA_ZDARZENIA, UWAGI2, SZKOLA1_1) VALUES (3, 1, #3/3/2023#, 'x', 5)"));
        // A sale as the entry form writes it: every mark holds a value.
        QStringList marks;
        for (const QString &c : SalesMarks() + Cols({"WSTOEE Integer", "IED Integer", "RAPORT_FISK Integer"}))
            marks << c.section(u' ', 0, 0);
        Exec(db, QStringLiteral("INSERT INTO ewidsprz_vat21 (MIESIAC, LP, [%1]) VALUES (2, 1%2)")
                     .arg(marks.join(QStringLiteral("], [")), QStringLiteral(", 1").repeated(marks.size())));
        Exec(db, Q("INSERT INTO amortyzacja21 (NAZWA, NR_EWID_2, m3_2021, STATUS) VALUES ('Auto', 'ST/1', 120.5, 1)"));
        Exec(db, Q("UPDATE STALE23 SET WARTOSC=31 WHERE ID=7"));
        const Schema schema = ReadSchema(db);
        const auto contents = ReadContents(db);
        db.Close();
        EXPECT_EQ(266, OpenCompany(path, year));
        db = Open(path);
        ExpectSameSchema(schema, ReadSchema(db));
        ExpectSameContents(contents, ReadContents(db));
        db.Close();
    }
}

// The working year's registers hold the excise rate as Currency from the opening on, keeping the
// rates stored as whole numbers; the other years' registers stay as they are.
TEST(AtVersion262, TheWorkingYearsExciseRateBecomesCurrencyKeepingItsValues)
{
    const QString path = NewCompany(QStringLiteral("excise"));
    OpenCompany(path, 2022);
    dao::Database db = Open(path);
    const auto type = [&db](const char *table) {
        return db.TableDefs()[QString::fromLatin1(table)].Fields()[QStringLiteral("AKCYZA_STAWKA_N")].Type();
    };
    EXPECT_EQ(type("ewidsprz_vat22"), dao::dbCurrency);
    EXPECT_EQ(type("ewidzak_vat22"), dao::dbCurrency);
    ASSERT_EQ(type("ewidsprz_vat23"), dao::dbInteger);
    Exec(db, Q("INSERT INTO ewidsprz_vat23 (LP, AKCYZA_STAWKA_N) VALUES (1, 7)"));
    Exec(db, Q("INSERT INTO ewidzak_vat23 (LP, AKCYZA_STAWKA_N) VALUES (1, 3)"));
    db.Close();

    EXPECT_EQ(266, OpenCompany(path, 2023));
    db = Open(path);
    for (const char *table : {"ewidsprz_vat23", "ewidzak_vat23"}) {
        EXPECT_EQ(type(table), dao::dbCurrency) << table;
        EXPECT_FALSE(db.TableDefs()[QString::fromLatin1(table)].Fields().Contains(QStringLiteral("AKCYZA_STAWKA_N_RETYPE")));
    }
    EXPECT_EQ("7", One(db, "SELECT akcyza_stawka_n FROM ewidsprz_vat23 WHERE lp = 1"));
    EXPECT_EQ("3", One(db, "SELECT akcyza_stawka_n FROM ewidzak_vat23 WHERE lp = 1"));
    EXPECT_EQ(type("ewidsprz_vat21"), dao::dbInteger) << "not a year being worked in";
    Exec(db, Q("UPDATE ewidsprz_vat23 SET AKCYZA_STAWKA_N = 1.2345"));
    db.Close();

    EXPECT_EQ(266, OpenCompany(path, 2023));   // a second opening keeps the four decimals
    db = Open(path);
    EXPECT_EQ("1,2345", One(db, "SELECT akcyza_stawka_n FROM ewidsprz_vat23 WHERE lp = 1"));
    db.Close();
}

TEST(AtVersion262, AHigherVersionStaysAndTheFillsStillRun)
{
    const QString path = NewCompany(QStringLiteral("v300"));
    OpenCompany(path, 2022);
    SetVersion(path, 300);
    dao::Database db = Open(path);
    Exec(db, Q("INSERT INTO ryczalt22 (LP, sprzedaz_9) VALUES (1, Null)"));
    db.Close();
    EXPECT_EQ(300, OpenCompany(path, 2022));
    db = Open(path);
    EXPECT_EQ(300, Version(db));
    EXPECT_EQ("0", One(db, "SELECT sprzedaz_9 FROM ryczalt22"));
    db.Close();
}

// A company of version 264: its record of 2016 to 2020 lacks the column of the 2 % the law had
// from 2016, that of 2021 also the column of 15 %, those of 2022 on a column of 2 %. The upgrade
// adds them with their rates to each year's constants; the rows stored keep their values and
// hold 0 in the new columns; the constants the user corrected stay, also when the repair runs
// every step again.
TEST(AtVersion264, TheRecordGetsAColumnForEveryRateOfTheLaw)
{
    const QString path = NewCompany(QStringLiteral("at264"));
    OpenCompany(path, 2022);
    dao::Database db = Open(path);
    // The file as version 264 left it.
    const struct {
        int year;
        std::vector<const char *> columns;
        std::vector<int> constants;
    } added[] = {{2016, {"SPRZEDAZ_7"}, {47}}, {2019, {"SPRZEDAZ_7"}, {47}}, {2020, {"SPRZEDAZ_7"}, {47}},
                 {2021, {"SPRZEDAZ_7", "SPRZEDAZ_8"}, {47, 48}}, {2022, {"SPRZEDAZ_10"}, {50}},
                 {2023, {"SPRZEDAZ_10"}, {50}}, {2026, {"SPRZEDAZ_10"}, {50}}};
    for (const auto &a : added) {
        for (const char *c : a.columns)
            Exec(db, QStringLiteral("ALTER TABLE ryczalt%1 DROP COLUMN %2").arg(YY(a.year), Q(c)));
        for (int id : a.constants)
            Exec(db, QStringLiteral("DELETE FROM stale%1 WHERE ID=%2").arg(YY(a.year)).arg(id));
    }
    Exec(db, Q("INSERT INTO ryczalt21 (MIESIAC, LP, sprzedaz_2, sprzedaz_4, sprzedaz_razem) VALUES (3, 1, 100, 250.5, 350.5)"));
    Exec(db, Q("INSERT INTO ryczalt23 (MIESIAC, LP, sprzedaz_9, sprzedaz_razem) VALUES (4, 1, 70, 70)"));
    Exec(db, Q("UPDATE STALE21 SET WARTOSC=18 WHERE ID=45"));
    Exec(db, Q("UPDATE tWersja SET Wersja=264"));
    db.Close();

    EXPECT_EQ(266, OpenCompany(path, 2022));
    db = Open(path);
    EXPECT_EQ("100|250,5|0|0|350,5", Rows(db, Q("SELECT sprzedaz_2, sprzedaz_4, sprzedaz_7, sprzedaz_8, sprzedaz_razem FROM ryczalt21")));
    EXPECT_EQ("70|0|70", Rows(db, Q("SELECT sprzedaz_9, sprzedaz_10, sprzedaz_razem FROM ryczalt23")));
    const auto rate = [&](const char *table, int id) {
        return Scalar(db, QStringLiteral("SELECT NAZWA & '|' & WARTOSC FROM %1 WHERE ID=%2").arg(Q(table)).arg(id)).toStdString();
    };
    for (const char *table : {"STALE16", "STALE19", "STALE20"})
        EXPECT_EQ("Stawka ryczałtu 7|2", rate(table, 47)) << table;
    EXPECT_EQ("2 15", Rows(db, Q("SELECT WARTOSC FROM STALE21 WHERE ID IN (47, 48) ORDER BY ID")));
    EXPECT_EQ("18", One(db, "SELECT WARTOSC FROM STALE21 WHERE ID=45")) << "the user's correction";
    for (const char *table : {"STALE22", "STALE23", "STALE26"})
        EXPECT_EQ("Stawka ryczałtu 10|2", rate(table, 50)) << table;
    db.Close();

    // The repair runs every step again: the corrected constants and the added rates stay.
    db = Open(path);
    EXPECT_EQ(266, lidrano::RerunUpgrade(db, 48));
    EXPECT_EQ("18", One(db, "SELECT WARTOSC FROM STALE21 WHERE ID=45"));
    EXPECT_EQ("2 15", Rows(db, Q("SELECT WARTOSC FROM STALE21 WHERE ID IN (47, 48) ORDER BY ID")));
    db.Close();
}

// The repair sets the version to 48 and runs the chain at once; the tidy-up sets it to 180 and
// the next opening runs the chain. Over a database full of entries every step runs again and
// leaves the user's rows, the assets among them, as they are.
class RunAgain : public ::testing::TestWithParam<int> {};

TEST_P(RunAgain, KeepsTheEntriesAndTheAssets)
{
    const int from = GetParam();
    const QString path = CompanyAt194(QStringLiteral("again%1").arg(from));
    dao::Database db = Open(path);
    Exec(db, Q("INSERT INTO amortyzacja (MIESIAC, ROK, NAZWA, NR_EWID, NR_EWID_2, m1_2015) VALUES (5, 2015, 'Auto', '1', 'ST/1', 100)"));
    db.Close();
    OpenCompany(path, 2022);

    db = Open(path);
    // The carried asset as the asset windows change it, a new asset, entries of every year.
    Exec(db, Q("UPDATE amortyzacja21 SET m1_2021=250, WARTOSC_KONC_2021=9000, STATUS=2 WHERE NR_EWID_2='ST/1'"));
    Exec(db, Q("INSERT INTO amortyzacja21 (MIESIAC, ROK, NAZWA, NR_EWID_2, m2_2022, STATUS) VALUES (2, 2022, 'Drukarka', 'ST/2', 80, 1)"));
    Exec(db, Q("INSERT INTO ksiega18 (MIESIAC, LP, LblSprzedazRazem1) VALUES (1, 1, 10)"));
    Exec(db, Q("INSERT INTO ksiega19 (MIESIAC, LP, SZKOLA2_3, UWAGI2, DOTACJA) VALUES (1, 1, 7, 'u', 1)"));
    for (int year = 2020; year <= TestYear; ++year) {
        const QString y = YY(year), d = QStringLiteral("#3/4/%1#").arg(year);
        Exec(db, QStringLiteral("INSERT INTO ksiega%1 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (3, 1, %2)").arg(y, d));
        Exec(db, QStringLiteral("INSERT INTO ewidsprz_vat%1 (MIESIAC, LP, GTU05, TYP, IED, RAPORT_FISK) VALUES (3, 1, 1, 3, 1, 1)").arg(y));
        Exec(db, QStringLiteral("INSERT INTO ewidzak_vat%1 (MIESIAC, LP, [IMP], MPP) VALUES (3, 1, 1, 1)").arg(y));
        Exec(db, QStringLiteral("INSERT INTO br%1 (MIESIAC, LP) VALUES (3, 1)").arg(y));
        Exec(db, QStringLiteral("INSERT INTO ryczalt%1 (MIESIAC, LP, sprzedaz_1) VALUES (3, 1, 5)").arg(y));
    }
    for (const QString &t : {QStringLiteral("amortyzacja21"), QStringLiteral("ksiega18"), QStringLiteral("ksiega19")})
        FillEveryColumn(db, t);
    for (int year = 2020; year <= TestYear; ++year)
        for (const char *base : {"ksiega", "ewidsprz_vat", "ewidzak_vat", "br", "ryczalt"})
            FillEveryColumn(db, QString::fromLatin1(base) + YY(year));
    // Constants the user corrected.
    Exec(db, Q("UPDATE STALE20 SET WARTOSC=1 WHERE ID=6"));
    Exec(db, Q("UPDATE STALE22 SET WARTOSC=13 WHERE ID=6"));
    Exec(db, Q("UPDATE STALE23 SET WARTOSC=3700 WHERE ID=22"));
    Exec(db, Q("UPDATE tParametry SET RYCZALTSTAWKA=3"));
    const Schema schema = ReadSchema(db);
    const auto contents = ReadContents(db);
    db.Close();

    SetVersion(path, from);
    EXPECT_EQ(266, OpenCompany(path, 2022));
    db = Open(path);
    EXPECT_EQ(266, Version(db));
    ExpectSameSchema(schema, ReadSchema(db));
    ExpectSameContents(contents, ReadContents(db));
    EXPECT_EQ("ST/1|250|2 ST/2|0|1", Rows(db, Q("SELECT NR_EWID_2, m1_2021, STATUS FROM amortyzacja21 ORDER BY ID")));
    db.Close();
}

INSTANTIATE_TEST_SUITE_P(RepairAndTidyUp, RunAgain, ::testing::Values(48, 180));

// ---- The runner's operations this stage relies on

// Many columns go at once by making the table again: the rows keep their values and numbers,
// the other columns their definitions.
TEST(Stage3Runner, DroppingSeveralColumnsKeepsTheRowsAndTheOtherColumns)
{
    using namespace lidrano::upgrade;
    const QString path = NewCompany(QStringLiteral("dropcolumns"));
    dao::Database db = Open(path);
    RunSteps(db, {{2, 2, {CreateTable{QStringLiteral("PROBA"), {{QStringLiteral("ID"), dao::dbLong, 0, Value::None, true},
                                                               {QStringLiteral("A"), dao::dbInteger, 0, Value::Zero},
                                                               {QStringLiteral("T"), dao::dbText, 20, Value::EmptyText},
                                                               {QStringLiteral("C"), dao::dbCurrency, 0, Value::Zero},
                                                               {QStringLiteral("D"), dao::dbDate, 0, Value::None}}}}, {}}});
    for (const char *row : {"(1, 'a', 1.5, #1/2/2020#)", "(2, 'b', 2.5, Null)", "(3, Null, 3.5, Null)"})
        Exec(db, QStringLiteral("INSERT INTO PROBA (A, T, C, D) VALUES %1").arg(Q(row)));
    Exec(db, Q("DELETE * FROM PROBA WHERE A=2"));
    EXPECT_EQ(3, RunSteps(db, {{3, 3, {DropColumns{Fixed(QStringLiteral("proba")), {QStringLiteral("D"), QStringLiteral("c"),
                                                                                    QStringLiteral("X")}}}, {}}}));
    EXPECT_EQ(Cols({"ID Long", "A Integer", "T Text 20"}), ReadSchema(db).at(QStringLiteral("PROBA")));
    EXPECT_EQ("1|1|a 3|3|Null", Rows(db, Q("SELECT ID, A, T FROM PROBA ORDER BY ID")));
    Exec(db, Q("INSERT INTO PROBA (T) VALUES ('')"));
    EXPECT_EQ("4|0|", Rows(db, Q("SELECT ID, A, T FROM PROBA WHERE ID>3")));
    db.Close();
}

// ---- A step that cannot run

// The step stops the chain: the steps before it stay done and stored, it leaves nothing behind,
// no later step runs; the next opening goes on from there.
TEST(Stage3Failure, ADamagedConstantsTableStopsAtItsStep)
{
    const QString path = CompanyAt194(QStringLiteral("failing3"));
    dao::Database db = Open(path);
    Exec(db, Q("UPDATE tWersja SET Wersja=222"));
    Exec(db, Q("SELECT ID, TYP, WARTOSC INTO STALE20 FROM STALE19"));
    db.Close();

    try {
        OpenCompany(path, 2022);
        FAIL() << "the upgrade went on past a damaged table";
    } catch (const lidrano::upgrade::UpgradeError &e) {
        EXPECT_EQ(223, e.Guard());
        EXPECT_EQ(222, e.StoredVersion());
    }
    db = Open(path);
    EXPECT_EQ(222, Version(db));
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("KSIEGA21")));
    Exec(db, Q("DROP TABLE STALE20"));
    db.Close();

    EXPECT_EQ(266, OpenCompany(path, 2022));
    db = Open(path);
    EXPECT_EQ(Set2020, ConstantValues(db, QStringLiteral("STALE20")).toStdString());
    db.Close();
}

} // namespace
