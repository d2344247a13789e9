// The first stage of the company database upgrade on a new company database: the schema it
// reaches, the tax constants of each year, the parameters row, what a second opening and the
// repair command's second run change (nothing the user keeps), and a failed step.
// Rows of the books go in by statements of their own: they stand for older files' rows (Nulls,
// columns of earlier layouts) that the upgrade must carry or mend, which no writer of today makes.
#include "upgrade_support.h"
#include "common/partnerprograms.h"
#include <gtest/gtest.h>

using namespace upgradetest;

namespace {

void ExpectSchema(const Schema &expected, const Schema &actual)
{
    QStringList missing, extra;
    for (const auto &[name, cols] : expected)
        if (!actual.count(name))
            missing << name;
    for (const auto &[name, cols] : actual)
        if (!expected.count(name))
            extra << name;
    EXPECT_TRUE(missing.isEmpty()) << "missing tables: " << missing.join(u' ').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "unexpected tables: " << extra.join(u' ').toStdString();
    for (const auto &[name, cols] : expected) {
        auto it = actual.find(name);
        if (it != actual.end()) {
            EXPECT_EQ(cols.join(u'\n').toStdString(), it->second.join(u'\n').toStdString()) << "table " << name.toStdString();
        }
    }
}

class FirstOpening : public ::testing::TestWithParam<int> {};

TEST_P(FirstOpening, ReachesTheSchemaOfVersion71)
{
    const int year = GetParam();
    const QString path = NewCompany(QStringLiteral("golden%1").arg(year));
    EXPECT_EQ(71, OpenAndUpgrade(path, year));

    dao::Database db = Open(path);
    EXPECT_EQ(71, Version(db));
    ExpectSchema(SchemaV71(year), ReadSchema(db));
    db.Close();
}

// 2023: no year table of the working year exists in this stage; 2005: the working year's
// registers receive their columns.
INSTANTIATE_TEST_SUITE_P(WorkingYears, FirstOpening, ::testing::Values(2023, 2005));

// The constants of each year after the first opening: ID:WARTOSC in the order of the IDs.
struct Stage1ConstantsCase {
    const char *table;
    const char *values;
    const char *row22;  // NAZWA|OPIS of row 22
};

const char *const Set2000 = "1:0 2:32736 3:65472 4:0 5:0 6:19 7:30 8:40 9:0 10:0 11:0,1 21:81,84 22:36,35 "
                            "31:22 32:7 33:17 34:2 41:3 42:8,5 43:5,5";

const Stage1ConstantsCase kStage1ConstantsCases[] = {
    {"STALE00", Set2000, "Kwota  wolna od pod.|miesięcznie"},
    {"STALE01", "1:0 2:37024 3:74048 4:0 5:0 6:19 7:30 8:40 9:0 10:0 11:0,1 21:92,56 22:41,11 "
                "31:22 32:7 33:17 34:2 41:3 42:8,5 43:5,5", "Kwota  wolna od pod.|miesięcznie"},
    {"STALE02", "1:0 2:37024 3:74048 4:0 5:0 6:19 7:30 8:40 9:0 10:0 11:0,1 21:96,26 22:43,18 "
                "31:22 32:7 33:17 34:3 41:3 42:8,5 43:5,5", "Kwota  wolna od pod.|miesięcznie"},
    {"STALE03", "1:0 2:37024 3:74048 4:74048 5:0 6:19 7:30 8:40 9:0 10:0 11:0,1 21:99,96 22:530,08 "
                "31:22 32:7 33:17 34:3 41:3 42:8,5 43:5,5 44:20 45:17 46:10", "Ulga podatkowa|rocznie"},
    {"STALE04", "1:0 2:37024 3:74048 4:74048 5:0 6:19 7:30 8:40 9:0 10:0 11:0,1 21:102,25 22:530,08 "
                "31:22 32:7 33:17 34:3 41:3 42:8,5 43:5,5 44:20 45:17 46:10", "Ulga podatkowa|rocznie"},
    {"STALE05", Set2000, "Kwota  wolna od pod.|miesięcznie"},
    {"STALE10", Set2000, "Kwota  wolna od pod.|miesięcznie"},
};

QStringList stage1Rows(dao::Database &db, const QString &sql)
{
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out << rs.Fields()[0].Value().toString();
    rs.Close();
    return out;
}

QString stage1ConstantValues(dao::Database &db, const QString &table)
{
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, WARTOSC FROM %1 ORDER BY ID").arg(table), dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out << rs[QStringLiteral("ID")].Value().toString() + u':' + rs[QStringLiteral("WARTOSC")].Value().toString();
    rs.Close();
    return out.join(u' ');
}

class Upgraded : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        path_ = new QString(NewCompany(QStringLiteral("upgraded")));
        OpenAndUpgrade(*path_, 2023);
    }
    static void TearDownTestSuite() { delete path_; }
    static QString *path_;
};
QString *Upgraded::path_ = nullptr;

TEST_F(Upgraded, EachYearHoldsItsConstants)
{
    dao::Database db = Open(*path_);
    for (const Stage1ConstantsCase &c : kStage1ConstantsCases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(QString::fromUtf8(c.values).toStdString(), stage1ConstantValues(db, QString::fromLatin1(c.table)).toStdString());
        EXPECT_EQ(QString::fromUtf8(c.row22).toStdString(),
                  (Scalar(db, QStringLiteral("SELECT NAZWA FROM %1 WHERE ID=22").arg(c.table)) + u'|' +
                   Scalar(db, QStringLiteral("SELECT OPIS FROM %1 WHERE ID=22").arg(c.table))).toStdString());
        // The remark of VAT rate 4 is longer than its column: it is kept cut to the column.
        EXPECT_EQ("którą możesz zmieniać podczas wprowadzania dokumen",
                  Scalar(db, QStringLiteral("SELECT OPIS FROM %1 WHERE ID=34").arg(c.table)).toStdString());
        EXPECT_EQ("Stawka ryczałtu 1", Scalar(db, QStringLiteral("SELECT NAZWA FROM %1 WHERE ID=41").arg(c.table)).toStdString());
    }
    // 1999 keeps all the constants of the company as they were.
    EXPECT_EQ(stage1ConstantValues(db, QStringLiteral("STALE")).toStdString(), stage1ConstantValues(db, QStringLiteral("STALE99")).toStdString());
    EXPECT_EQ("20", Scalar(db, QStringLiteral("SELECT Count(*) FROM STALE99")).toStdString());
    db.Close();
}

TEST_F(Upgraded, ParametersHoldOneDefaultRowWithPathsInTheDataFolder)
{
    dao::Database db = Open(*path_);
    EXPECT_EQ("1", Scalar(db, QStringLiteral("SELECT Count(*) FROM tParametry")).toStdString());
    EXPECT_EQ("1|1|1|1|0|0", Scalar(db, QStringLiteral("SELECT KSIEGA & '|' & VAT & '|' & OBROTY & '|' & AKCYZA & '|' & "
                                                      "Wystaw_Vostira & '|' & Wystaw_Domelta FROM tParametry")).toStdString());
    // Relative to the data folder: a moved data folder keeps them, and a long folder path fits.
    EXPECT_EQ(QStringLiteral("vostira/bazy/vostira.db"), Scalar(db, QStringLiteral("SELECT Baza_Vostira FROM tParametry")));
    EXPECT_EQ(QStringLiteral("domelta/bazy/domelta.db"), Scalar(db, QStringLiteral("SELECT Baza_Domelta FROM tParametry")));
    EXPECT_EQ(common::DefaultVostiraDatabase(), common::ResolveDataPath(QStringLiteral("vostira/bazy/vostira.db")));
    EXPECT_EQ("0", Scalar(db, QStringLiteral("SELECT Count(*) FROM USTAWIENIA")).toStdString());
    db.Close();
}

// Rows added after the upgrade get the defaults of the columns it added, in the tables it made
// and in the tables it widened; the copied register columns carry no default.
TEST_F(Upgraded, NewRowsGetTheDefaultsOfTheAddedColumns)
{
    dao::Database db = Open(*path_);
    db.Execute(QStringLiteral("INSERT INTO AMORTYZACJA (NAZWA) VALUES ('Auto')"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO EWIDZAK_VAT04 (MIESIAC) VALUES (1)"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC) VALUES (1)"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC) VALUES (2)"), dao::dbFailOnError);
    EXPECT_EQ("1|0|0|0||0|Null", Scalar(db, QStringLiteral("SELECT ID & '|' & STAWKA & '|' & WARTOSC_PODAT & '|' & m12_2010 & '|' & "
                                                          "NR_EWID_2 & '|' & STATUS & '|' & IIf(IsNull(DATA_POCZATKU), 'Null', 'x') "
                                                          "FROM AMORTYZACJA")).toStdString());
    EXPECT_EQ("1|0|0|0|0|Null", Scalar(db, QStringLiteral("SELECT ID & '|' & WYPOSAZENIE & '|' & ROZLICZONY & '|' & ZAPLACONO & '|' & "
                                                         "RODZAJ_WNT & '|' & IIf(IsNull(KONTRAHENT_ID), 'Null', 'x') FROM EWIDZAK_VAT04"))
                                  .toStdString());
    EXPECT_EQ("1 2", stage1Rows(db, QStringLiteral("SELECT ID FROM DEKLARACJE ORDER BY ID")).join(u' ').toStdString());
    EXPECT_EQ("", Scalar(db, QStringLiteral("SELECT PIT5_IMIE FROM DEKLARACJE WHERE ID=1")).toStdString());
    db.Execute(QStringLiteral("DELETE * FROM AMORTYZACJA"), dao::dbFailOnError);
    db.Execute(QStringLiteral("DELETE * FROM EWIDZAK_VAT04"), dao::dbFailOnError);
    db.Execute(QStringLiteral("DELETE * FROM DEKLARACJE"), dao::dbFailOnError);
    db.Close();
}

TEST(UpgradeStage1, SecondOpeningChangesNothing)
{
    const QString path = NewCompany(QStringLiteral("twice"));
    OpenAndUpgrade(path, 2005);
    dao::Database db = Open(path);
    // Rows of the user that the work of every opening meets: a parameters row without the
    // ledger flag, a ledger row of 2003 dated in 2002, an asset with both numbers.
    db.Execute(QStringLiteral("UPDATE tParametry SET KSIEGA=Null, VAT=0"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO ksiega03 (MIESIAC, ROK, LP, DATA_ZDARZENIA) VALUES (12, 2003, 1, #12/31/2002#)"),
               dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO amortyzacja (NAZWA, NR_EWID, NR_EWID_2) VALUES ('Auto', '12', '')"), dao::dbFailOnError);
    const Schema schema = ReadSchema(db);
    const auto contents = ReadContents(db);
    db.Close();

    EXPECT_EQ(71, OpenAndUpgrade(path, 2005));
    db = Open(path);
    EXPECT_EQ(schema, ReadSchema(db));
    EXPECT_EQ(contents, ReadContents(db));
    db.Close();
}

// The repair command sets the version back to 48: the steps from below 53 on run again over a
// database full of entries and must leave the user's data as it is.
TEST(UpgradeStage1, RepairRunKeepsTheUsersData)
{
    const QString path = NewCompany(QStringLiteral("repair"));
    OpenAndUpgrade(path, 2005);
    dao::Database db = Open(path);
    db.Execute(QStringLiteral("UPDATE STALE03 SET WARTOSC=5 WHERE ID=34"), dao::dbFailOnError);
    db.Execute(QStringLiteral("UPDATE STALE04 SET NAZWA='Moja ulga' WHERE ID=22"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO ewidzak_vat05 (MIESIAC, ROZLICZONY, STAWKA, ZAPLACONO, RODZAJ_WNT, VAT_PALIWA) "
                              "VALUES (3, 1, 7, 12.5, 4, 2)"),
               dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO ryczalt05 (MIESIAC, SPRZEDAZ_4) VALUES (3, 100)"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO rsprzedaz (NAZWA) VALUES ('Towary')"), dao::dbFailOnError);
    db.Execute(QStringLiteral("UPDATE tParametry SET VAT=0, Baza_Vostira='/inna/baza'"), dao::dbFailOnError);
    const auto contents = ReadContents(db);
    db.Close();

    SetVersion(path, 48);
    EXPECT_EQ(71, OpenAndUpgrade(path, 2005));
    db = Open(path);
    EXPECT_EQ(contents, ReadContents(db));
    db.Close();
}

// Values that a second run of a step meets where it left Nulls: only the Nulls become 0.
TEST(UpgradeStage1, RepairRunFillsOnlyNulls)
{
    const QString path = NewCompany(QStringLiteral("nulls"));
    OpenAndUpgrade(path, 2023);
    dao::Database db = Open(path);
    db.Execute(QStringLiteral("INSERT INTO ewidsprz_vat04 (MIESIAC, ROZLICZONY, ZAPLACONO, POZOSTALO) VALUES (1, 1, Null, 9)"),
               dao::dbFailOnError);
    db.Close();
    SetVersion(path, 48);
    OpenAndUpgrade(path, 2023);
    db = Open(path);
    EXPECT_EQ("1|0|9", Scalar(db, QStringLiteral("SELECT ROZLICZONY & '|' & ZAPLACONO & '|' & POZOSTALO FROM ewidsprz_vat04"))
                           .toStdString());
    db.Close();
}

// Rows that a database holds before its first upgrade: the new columns are filled where the
// steps fill them, and the year tables start empty whatever the templates hold.
TEST(UpgradeStage1, RowsOfAnOlderDatabase)
{
    const QString path = NewCompany(QStringLiteral("older"));
    dao::Database db = Open(path);
    db.Execute(QStringLiteral("INSERT INTO WSPOLNICY (Nazwisko) VALUES ('Nowak')"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO REMANENTY (WARTOSC, ROK, MIES) VALUES (100, 2003, 12)"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO EWIDSPRZ_VAT99 (MIESIAC, STAWKA4) VALUES (5, Null)"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO KSIEGA99 (MIESIAC, DATA_ZDARZENIA) VALUES (5, #05/05/1999#)"), dao::dbFailOnError);
    db.Close();
    OpenAndUpgrade(path, 2023);
    db = Open(path);
    EXPECT_EQ("", Scalar(db, QStringLiteral("SELECT POWIAT FROM WSPOLNICY")).toStdString());
    EXPECT_EQ("0", Scalar(db, QStringLiteral("SELECT GRUPA FROM REMANENTY")).toStdString());
    EXPECT_EQ("0", Scalar(db, QStringLiteral("SELECT STAWKA4 FROM EWIDSPRZ_VAT99")).toStdString());
    EXPECT_EQ("1", Scalar(db, QStringLiteral("SELECT Count(*) FROM KSIEGA99")).toStdString());
    EXPECT_EQ("0", Scalar(db, QStringLiteral("SELECT Count(*) FROM KSIEGA00")).toStdString());
    EXPECT_EQ("0", Scalar(db, QStringLiteral("SELECT Count(*) FROM EWIDSPRZ_VAT05")).toStdString());
    db.Close();
}

// A parameters table that holds the user's row when the partner-program columns come: the
// row keeps its values and the new columns get their defaults; no second row.
TEST(UpgradeStage1, ParametersResetKeepsTheUsersValues)
{
    const QString path = NewCompany(QStringLiteral("params"));
    dao::Database db = Open(path);
    dao::TableDef td = db.CreateTableDef(QStringLiteral("tParametry"));
    for (const char *c : {"KSIEGA", "VAT", "OBROTY", "AKCYZA"})
        td.Fields().Append(td.CreateField(QString::fromLatin1(c), dao::dbInteger));
    db.TableDefs().Append(td);
    db.Execute(QStringLiteral("INSERT INTO tParametry (KSIEGA, VAT, OBROTY, AKCYZA) VALUES (0, 0, 1, 0)"), dao::dbFailOnError);
    db.Close();
    OpenAndUpgrade(path, 2023);
    db = Open(path);
    EXPECT_EQ("1", Scalar(db, QStringLiteral("SELECT Count(*) FROM tParametry")).toStdString());
    EXPECT_EQ("0|0|1|0|0|0", Scalar(db, QStringLiteral("SELECT KSIEGA & '|' & VAT & '|' & OBROTY & '|' & AKCYZA & '|' & "
                                                      "Wystaw_Vostira & '|' & Wystaw_Domelta FROM tParametry")).toStdString());
    EXPECT_EQ(QStringLiteral("domelta/bazy/domelta.db"), Scalar(db, QStringLiteral("SELECT Baza_Domelta FROM tParametry")));
    db.Close();
}

// A step that cannot run stops the chain there: the steps before it stay done and stored, the
// step itself leaves nothing behind, no later step runs; the next opening goes on from there.
TEST(UpgradeStage1, FailedStepStopsAndTheNextOpeningCompletes)
{
    const QString path = NewCompany(QStringLiteral("failing"));
    dao::Database db = Open(path);
    const Schema v1 = ReadSchema(db);
    db.TableDefs().Delete(QStringLiteral("REMANENTY"));
    db.Close();

    try {
        OpenAndUpgrade(path, 2023);
        FAIL() << "the upgrade went on past a missing table";
    } catch (const lidrano::upgrade::UpgradeError &e) {
        EXPECT_EQ(10, e.Guard());
        EXPECT_EQ(4, e.StoredVersion());
        EXPECT_NE(0, e.Number());
    }
    db = Open(path);
    EXPECT_EQ(4, Version(db));
    EXPECT_TRUE(db.TableDefs().Contains(QStringLiteral("USTAWIENIA")));
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("DEKLARACJE")));

    // Put the stock-take table back as the creation makes it.
    dao::TableDef td = db.CreateTableDef(QStringLiteral("REMANENTY"));
    const QStringList cols = v1.at(QStringLiteral("REMANENTY"));
    for (const QString &c : cols) {
        const QStringList w = c.split(u' ');
        const int type = w[1] == QLatin1String("Long") ? dao::dbLong : w[1] == QLatin1String("Date") ? dao::dbDate
                         : w[1] == QLatin1String("Currency") ? dao::dbCurrency : w[1] == QLatin1String("Text") ? dao::dbText
                                                                                                                : dao::dbInteger;
        td.Fields().Append(td.CreateField(w[0], type, w.size() > 2 ? w[2].toInt() : 0));
    }
    db.TableDefs().Append(td);
    db.Close();

    EXPECT_EQ(71, OpenAndUpgrade(path, 2023));
    db = Open(path);
    ExpectSchema(SchemaV71(2023), ReadSchema(db));
    db.Close();
}

TEST(UpgradeStage1, VersionReadFailsBeforeAnythingChanges)
{
    const QString path = NewCompany(QStringLiteral("noversion"));
    dao::Database db = Open(path);
    db.Execute(QStringLiteral("DELETE * FROM tWersja"), dao::dbFailOnError);
    const Schema before = ReadSchema(db);
    try {
        lidrano::UpgradeDb(db);
        FAIL() << "the upgrade ran without a version";
    } catch (const lidrano::upgrade::UpgradeError &) {
        FAIL() << "a step ran without a version";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(dao::err::NoCurrentRecord, e.Number());
    }
    EXPECT_EQ(before, ReadSchema(db));
    db.Close();
}

} // namespace
