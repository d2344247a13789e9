// The second stage of the company database upgrade on company databases: the schema at 194,
// the tax constants of each year, the defaults it writes, the work of every opening on a
// company in use, the tidy-up and repair runs over entries, the data changes that belong to the
// first run of their step, the NIP widening, the asset table rebuild and a failed step.
// Rows of the books go in by statements of their own: they stand for older files' rows (Nulls,
// columns of earlier layouts) that the upgrade must carry or mend, which no writer of today makes.
#include "upgrade2_support.h"
#include "platform/vb/app.h"
#include <QDir>

using namespace upgradetest;
using lidrano::upgrade::UpgradeError;

namespace {

// ---- Schema

class Golden194 : public ::testing::TestWithParam<int> {};

TEST_P(Golden194, FirstOpeningReachesTheSchemaOf194)
{
    const int year = GetParam();
    const QString path = NewCompany(QStringLiteral("golden194_%1").arg(year));
    EXPECT_EQ(194, UpgradeTo194(path, year));
    dao::Database db = Open(path);
    EXPECT_EQ(194, Version(db));
    ExpectSameSchema(SchemaV194(year), ReadSchema(db));
    db.Close();
}

// 2023: no table of the working year exists in these stages. 2010: the first stage gives the
// working year's registers columns that pass on to 2011 and later, and ledger column 16 goes
// to the ledger of 2010. 2016: ledger column 16 comes through the working year and is copied
// into 2017.
INSTANTIATE_TEST_SUITE_P(WorkingYears, Golden194, ::testing::Values(2023, 2010, 2016));

// ---- Tax constants

struct ConstantsCase {
    const char *table;
    const char *values;      // ID:WARTOSC in the order of the IDs
    const char *rate2Remark; // OPIS of ID 42
};

#define TAIL_VAT "31:22 32:7 33:17 34:3 "
#define TAIL_VAT11 "31:22 32:7 33:17 34:3 35:23 36:8 37:5 "
#define TAIL_LUMP "41:3 42:8,5 43:5,5 44:20 45:17 46:10"
#define Y2005 "1:0 2:37024 3:74048 4:600000 5:0 6:19 7:30 8:40 9:50 10:0 11:0,1 21:102,25 22:530,08 " TAIL_VAT TAIL_LUMP
#define Y2007 "1:0 2:43405 3:85528 4:0 5:0 6:19 7:30 8:40 9:0 10:0 11:0,1 21:108,5 22:572,54 " TAIL_VAT TAIL_LUMP
#define Y2008 "1:0 2:44490 3:85528 4:0 5:0 6:19 7:30 8:40 9:0 10:0 11:0,1 21:108,5 22:586,85 " TAIL_VAT TAIL_LUMP
#define Y2009_HEAD "1:0 2:85528 3:0 4:0 5:0 6:18 7:32 8:0 9:0 10:0 11:0,1 21:111,25 22:556,02 "
#define Y2009 Y2009_HEAD TAIL_VAT TAIL_LUMP
#define Y2011 Y2009_HEAD TAIL_VAT11 TAIL_LUMP
// From 2016 the lump-sum rate of 2 % (added to the sets later, written with them into a new year).
#define Y2016 Y2011 " 47:2"

const ConstantsCase ConstantsCases[] = {
    {"STALE05", Y2005, "%"}, {"STALE06", Y2005, "%"}, {"STALE07", Y2007, "%"},      {"STALE08", Y2008, "%"},
    {"STALE09", Y2009, "%"}, {"STALE10", Y2009, "%"}, {"STALE11", Y2011, "%"},      {"STALE12", Y2011, "%"},
    {"STALE13", Y2011, "%"}, {"STALE14", Y2011, "%"}, {"STALE15", Y2011, "%"},      {"STALE16", Y2016, "%"},
    {"STALE17", Y2016, "%"}, {"STALE18", Y2016, "/12,5%"}, {"STALE19", Y2016, "/12,5%"},
};

TEST(Stage2Constants, EachYearHoldsItsSet)
{
    dao::Database db = Open(UpgradedCompany(QStringLiteral("constants")));
    for (const ConstantsCase &c : ConstantsCases) {
        SCOPED_TRACE(c.table);
        const QString t = QString::fromLatin1(c.table);
        QStringList values;
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, WARTOSC FROM %1 ORDER BY ID").arg(t), dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            values << rs[QStringLiteral("ID")].Value().toString() + u':' + rs[QStringLiteral("WARTOSC")].Value().toString();
        rs.Close();
        EXPECT_EQ(c.values, values.join(u' ').toStdString());
        EXPECT_EQ(c.rate2Remark, Rows(db, QStringLiteral("SELECT OPIS FROM %1 WHERE ID=42").arg(t)));
        EXPECT_EQ("Ulga podatkowa|rocznie|0", Rows(db, QStringLiteral("SELECT NAZWA, OPIS, TYP FROM %1 WHERE ID=22").arg(t)));
        EXPECT_EQ("Zaokrąglenie zaliczki podatku|podczas liczenia zaliczki",
                  Rows(db, QStringLiteral("SELECT NAZWA, OPIS FROM %1 WHERE ID=11").arg(t)));
        // The remark of VAT rate 4 is longer than the remarks of the constants: it is kept cut.
        EXPECT_EQ("którą możesz zmieniać podczas wprowadzania dokumen", Rows(db, QStringLiteral("SELECT OPIS FROM %1 WHERE ID=34").arg(t)));
        EXPECT_EQ("Stawka ryczałtu 6|2", Rows(db, QStringLiteral("SELECT NAZWA, TYP FROM %1 WHERE ID=46").arg(t)));
    }
    EXPECT_EQ("stawka VAT - 5|%|1 stawka VAT - 6|%|1 stawka VAT - 7|%|1",
              Rows(db, QStringLiteral("SELECT NAZWA, OPIS, TYP FROM STALE19 WHERE ID>34 AND ID<40 ORDER BY ID")));
    db.Close();
}

// ---- What the stage writes

TEST(Stage2Defaults, CompanyParametersMileageAndNewColumns)
{
    const QString path = UpgradedCompany(QStringLiteral("defaults"));
    dao::Database db = Open(path);
    EXPECT_EQ("PL|0000|0|", Rows(db, QStringLiteral("SELECT KODKRAJU, KOD_US, KODUS, EMAIL FROM FIRMA")));
    EXPECT_EQ("1|1|1|1|0|0", Rows(db, QStringLiteral("SELECT KSIEGA, VAT, OBROTY, AKCYZA, Wystaw_Vostira, Wystaw_Domelta "
                                                     "FROM tParametry")));
    // Kept relative to the data folder, made inside it.
    EXPECT_EQ("JPK_LIDRANO/", Rows(db, QStringLiteral("SELECT katalogjpk FROM tParametry")));
    EXPECT_TRUE(QDir(vb::App::DataHome() + QStringLiteral("/JPK_LIDRANO/")).exists());
    // A company created now keeps the mileage rates in force on its day of creation: the steps
    // that once wrote the rates of 2007 over the creation's leave them.
    EXPECT_EQ("0,89|1,15|2023|1|17|500|22",
              Rows(db, QStringLiteral("SELECT STAWKA1, STAWKA2, Year(data_stawki), Month(data_stawki), Day(data_stawki), "
                                      "ryczalt_km, ryczalt_dni FROM KM_Ustawienia")));
    // Rows written later get the defaults of the new columns.
    Exec(db, QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK) VALUES (1, 2019)"));
    EXPECT_EQ("1", Rows(db, QStringLiteral("SELECT WSPVAT FROM DEKLARACJE")));
    Exec(db, QStringLiteral("INSERT INTO ksiega17 (MIESIAC, LP, NOWA_KOL16opis, NOWA_KOL16) VALUES (1, 1, '', 1234.56)"));
    Exec(db, QStringLiteral("INSERT INTO ksiega17 (MIESIAC, LP) VALUES (1, 2)"));
    EXPECT_EQ("|1234,56 |0", Rows(db, QStringLiteral("SELECT NOWA_KOL16opis, NOWA_KOL16 FROM ksiega17 ORDER BY LP")));
    Exec(db, QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, NIP) VALUES ('Zagraniczny', 'DE12345678901234567X')"));
    try {
        Exec(db, QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, NIP) VALUES ('Za długi', 'DE12345678901234567XY')"));
        ADD_FAILURE() << "a NIP of 21 characters was stored";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(dao::err::FieldTooSmall, e.Number());
    }
    db.Close();
}

// The parameters keep the user's folder and paths bound as values; the JPK folder is made.
// A folder from outside the program (the data folder, here with a quote in its name) reaches
// the parameters as a bound value, and the JPK folder is made in it.
TEST(Stage2Defaults, JpkFolderUnderADataFolderWithAQuote)
{
    const QString path = UpgradedCompany(QStringLiteral("quote"));
    dao::Database db = Open(path);
    Exec(db, QStringLiteral("UPDATE tParametry SET katalogjpk=Null"));
    db.Close();
    SetVersion(path, 181);

    const QByteArray home = qgetenv("LIDRANO_HOME");
    qputenv("LIDRANO_HOME", home + "/O'Brien");
    const QString jpk = vb::App::DataHome() + QStringLiteral("/JPK_LIDRANO/");
    int version = 0;
    EXPECT_NO_THROW(version = UpgradeTo194(path));
    qputenv("LIDRANO_HOME", home);
    EXPECT_EQ(194, version);
    EXPECT_TRUE(jpk.contains(QLatin1String("O'Brien")));
    EXPECT_TRUE(QDir(jpk).exists());
    db = Open(path);
    EXPECT_EQ("JPK_LIDRANO/|1", Rows(db, QStringLiteral("SELECT katalogjpk, KSIEGA FROM tParametry")));
    db.Close();
}

// ---- Every opening

TEST(Stage2EveryOpening, EmptyMarksBecomeZeroAndNoEntryIsDeleted)
{
    const QString path = UpgradedCompany(QStringLiteral("everyopening"));
    dao::Database db = Open(path);
    for (const char *t : {"ewidsprz_vat11", "ewidsprz_vat12"})
        Exec(db, QStringLiteral("INSERT INTO %1 (MIESIAC, LP, raport_fisk, ZLOM, ZLOM_KWOTA) VALUES (1, 1, Null, Null, Null)")
                     .arg(QString::fromLatin1(t)));
    for (const char *t : {"ewidzak_vat11", "ewidzak_vat12"})
        Exec(db, QStringLiteral("INSERT INTO %1 (MIESIAC, LP, ZLOM, ZLOM_KWOTA) VALUES (1, 1, Null, Null)").arg(QString::fromLatin1(t)));
    for (const char *t : {"ewidsprz_vat17", "ewidsprz_vat19"})
        Exec(db, QStringLiteral("INSERT INTO %1 (MIESIAC, LP, raport_fisk) VALUES (1, 1, Null)").arg(QString::fromLatin1(t)));
    // Entries that an opening leaves as they are: ledger rows dated in another year or without a
    // date, non-invoice sales numbered 0, a rate of 23 in the constants of 2011 beside sales
    // in the numbered columns.
    Exec(db, QStringLiteral("INSERT INTO ksiega12 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (1, 1, #05/05/2011#)"));
    Exec(db, QStringLiteral("INSERT INTO ksiega16 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (1, 1, #12/31/2015#)"));
    Exec(db, QStringLiteral("INSERT INTO ksiega19 (MIESIAC, LP) VALUES (1, 1)"));
    Exec(db, QStringLiteral("INSERT INTO br11 (MIESIAC, LP, KWOTA) VALUES (1, 0, 10)"));
    Exec(db, QStringLiteral("INSERT INTO br12 (MIESIAC, LP, KWOTA) VALUES (1, 0, 20)"));
    Exec(db, QStringLiteral("UPDATE STALE11 SET WARTOSC=23 WHERE ID=31"));
    Exec(db, QStringLiteral("UPDATE ewidsprz_vat11 SET NETTO1=100, Netto_23=0, NETTO_RAZEM=100, Netto_8=0, Netto_5=0, "
                            "Netto0_kraj=0, Netto0_exp=0, sprz_zw=0, sprz_br=0, sprz_nieopodat=0"));
    db.Close();

    EXPECT_EQ(194, UpgradeTo194(path));
    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    EXPECT_EQ("0|0|0", Rows(db, QStringLiteral("SELECT raport_fisk, ZLOM, ZLOM_KWOTA FROM ewidsprz_vat11")));
    EXPECT_EQ("0|0|0", Rows(db, QStringLiteral("SELECT raport_fisk, ZLOM, ZLOM_KWOTA FROM ewidsprz_vat12")));
    EXPECT_EQ("0|0", Rows(db, QStringLiteral("SELECT ZLOM, ZLOM_KWOTA FROM ewidzak_vat11")));
    EXPECT_EQ("0|0", Rows(db, QStringLiteral("SELECT ZLOM, ZLOM_KWOTA FROM ewidzak_vat12")));
    EXPECT_EQ("0", Rows(db, QStringLiteral("SELECT raport_fisk FROM ewidsprz_vat17")));
    EXPECT_EQ("0", Rows(db, QStringLiteral("SELECT raport_fisk FROM ewidsprz_vat19")));
    EXPECT_EQ("1", Rows(db, QStringLiteral("SELECT Count(*) FROM ksiega12")));
    EXPECT_EQ("1", Rows(db, QStringLiteral("SELECT Count(*) FROM ksiega16")));
    EXPECT_EQ("1", Rows(db, QStringLiteral("SELECT Count(*) FROM ksiega19")));
    EXPECT_EQ("0|10", Rows(db, QStringLiteral("SELECT LP, KWOTA FROM br11")));
    EXPECT_EQ("0|20", Rows(db, QStringLiteral("SELECT LP, KWOTA FROM br12")));
    EXPECT_EQ("23", Rows(db, QStringLiteral("SELECT WARTOSC FROM STALE11 WHERE ID=31")));
    EXPECT_EQ("100|0", Rows(db, QStringLiteral("SELECT NETTO1, Netto_23 FROM ewidsprz_vat11")));
    db.Close();
}

// ---- Running the steps again over a company in use

// Entries of a company in use that the steps meet when the tidy-up or the repair runs them
// again: values the steps once wrote and the user has changed since, rows in the form the steps
// produce, and rows of the kinds that the one-time changes were written for.
void AddEntries(dao::Database &db)
{
    const QStringList sql = {
        // Parameters of a lump-sum taxpayer without VAT, the user's own folders.
        "UPDATE tParametry SET KSIEGA=0, VAT=0, Baza_Vostira='/inna/vostira.db', katalogjpk='/moje/jpk/'",
        "UPDATE FIRMA SET KOD_US='1435', KODKRAJU='DE', KODUS=7, EMAIL='biuro@firma.pl'",
        "INSERT INTO KONTRAHENCI (NAZWA, NIP, NIP_NOWY) VALUES ('Zagraniczny', 'DE12345678901234567X', 'stary')",
        "INSERT INTO KONTRAHENCI (NAZWA, NIP, NIP_NOWY) VALUES ('Bez NIP', '', '')",
        "INSERT INTO ewidsprz_vat18 (MIESIAC, LP, KONTRAHENT_NIP, KONTRAHENT_NIPNOWY) VALUES (2, 1, 'DE12345678901234567X', '')",
        "INSERT INTO ewidzak_vat18 (MIESIAC, LP, KONTRAHENT_NIP, KONTRAHENT_NIPNOWY) VALUES (2, 1, 'DE12345678901234567X', '')",
        // Constants the user has corrected, the rate of 23 in 2011 among them.
        "UPDATE STALE05 SET WARTOSC=37025 WHERE ID=2",
        "UPDATE STALE11 SET WARTOSC=23 WHERE ID=31",
        "UPDATE STALE18 SET WARTOSC=9 WHERE ID=42",
        "UPDATE STALE19 SET OPIS='moja stawka' WHERE ID=42",
        // Mileage rates of today.
        "UPDATE KM_Ustawienia SET STAWKA1=0.89, STAWKA2=1.15, data_stawki=#01/17/2023#, ryczalt_km=300",
        // Purchases of 2010 with their kinds, a ledger row of 2010 dated in 2009.
        "INSERT INTO ewidzak_vat10 (MIESIAC, LP, RODZAJ_WNT, KRAJ_Z, KRAJ_DO) VALUES (3, 1, 1, 16, 3)",
        "INSERT INTO ewidzak_vat10 (MIESIAC, LP, RODZAJ_WNT, KRAJ_Z, KRAJ_DO) VALUES (3, 2, 4, 0, 0)",
        "INSERT INTO ksiega10 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (1, 1, #12/31/2009#)",
        // Partly deducted VAT of 2011 to 2013.
        "INSERT INTO ewidzak_vat11 (MIESIAC, LP, VAT_RAZEM, VAT_ODLICZONY) VALUES (1, 1, 23, 11.5)",
        "INSERT INTO ewidzak_vat12 (MIESIAC, LP, VAT_RAZEM, VAT_ODLICZONY) VALUES (1, 1, 23, 11.5)",
        "INSERT INTO ewidzak_vat13 (MIESIAC, LP, VAT_RAZEM, VAT_ODLICZONY) VALUES (1, 1, 23, 0)",
        // A bill of 2012 and sales of 2011 and 2012 held in totals and numbered columns only.
        "INSERT INTO ewidzak_vat12 (MIESIAC, LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, ZAKUP_NIEODL, Netto_23, Netto_8, Netto_5, "
        "Vat_23, Vat_8, Vat_5, Brutto_23, Brutto_8, Brutto_5, Netto0, NettoZW) VALUES (2, 2, 0, 0, 50, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
        "INSERT INTO ewidsprz_vat12 (MIESIAC, LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, "
        "Vat_5, Brutto_23, Brutto_8, Brutto_5, Netto0_kraj, Netto0_exp, raport_fisk, Art100) "
        "VALUES (2, 1, 100, 23, 123, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
        "INSERT INTO ewidsprz_vat11 (MIESIAC, LP, NETTO1, VAT1, BRUTTO1, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, "
        "Netto_5, Vat_23, Vat_8, Vat_5, Brutto_23, Brutto_8, Brutto_5, Netto0_kraj, Netto0_exp, sprz_zw, sprz_br, sprz_nieopodat, "
        "raport_fisk, Art100) VALUES (2, 1, 100, 23, 123, 100, 23, 123, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1)",
        // Ledger column 16, non-invoice sales numbered 0, a ledger row of 2015 dated in 2014.
        "INSERT INTO ksiega16 (MIESIAC, LP, NOWA_KOL16opis, NOWA_KOL16) VALUES (5, 1, 'Badania', 99.99)",
        "INSERT INTO ksiega15 (MIESIAC, LP, DATA_ZDARZENIA) VALUES (1, 1, #12/30/2014#)",
        "INSERT INTO br12 (MIESIAC, LP, KWOTA) VALUES (1, 0, 20)",
        // Assets with their write-offs of several years.
        "INSERT INTO AMORTYZACJA (NAZWA, NR_EWID, NR_EWID_2, WARTOSC, WARTOSC_POCZ_2011, m1_2015, m12_2020) "
        "VALUES ('Samochód', '1', '1', 50000, 50000, 833.33, 833.34)",
        "INSERT INTO AMORTYZACJA (NAZWA, NR_EWID, NR_EWID_2, WARTOSC, m3_2016) VALUES ('Komputer', '2', '2', 4000, 4000)",
        // Declarations with their coefficient, marks of the registers.
        "INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA, WSPVAT) VALUES (1, 2019, 7, 62, 100, 0.5)",
        "INSERT INTO ewidsprz_vat09 (MIESIAC, LP, DOSTAWA_WW, Art129, DostawaPoza, OoSprz) VALUES (1, 1, 1, 1, 1, 1)",
        "INSERT INTO ewidzak_vat15 (MIESIAC, LP, Oo, ZLOM, ZLOM_KWOTA) VALUES (1, 1, 1, 1, 12.5)",
        "INSERT INTO ryczalt10 (MIESIAC, LP, SPRZEDAZ_4, SPRZEDAZ_5, SPRZEDAZ_6) VALUES (1, 1, 100, 200, 300)",
    };
    for (const QString &s : sql)
        Exec(db, s);
}

class Rerun : public ::testing::TestWithParam<int> {};

TEST_P(Rerun, LeavesTheEntriesAsTheyWere)
{
    const int from = GetParam();
    const QString path = UpgradedCompany(QStringLiteral("rerun%1").arg(from));
    dao::Database db = Open(path);
    AddEntries(db);
    const Schema schema = ReadSchema(db);
    const auto contents = ReadContents(db);
    db.Close();

    SetVersion(path, from);
    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    EXPECT_EQ(194, Version(db));
    EXPECT_EQ(schema, ReadSchema(db));
    const auto after = ReadContents(db);
    for (const auto &[table, rows] : contents) {
        auto it = after.find(table);
        ASSERT_TRUE(it != after.end()) << table.toStdString();
        EXPECT_EQ(rows.join(u'\n').toStdString(), it->second.join(u'\n').toStdString()) << "table " << table.toStdString();
    }
    db.Close();
}

// 180: the tidy-up of the settings window; 48: the repair of the main window.
INSTANTIATE_TEST_SUITE_P(TidyUpAndRepair, Rerun, ::testing::Values(180, 48));

// ---- Data changes of the first run of their step

// A company whose upgrade stopped before the mark of a one-time change was made: the mark is
// taken away again and the stored version set back.
void Unmark(dao::Database &db, const QString &table, const QStringList &columns)
{
    if (columns.isEmpty()) {
        db.TableDefs().Delete(table);
        return;
    }
    for (const QString &c : columns)
        Exec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, c));
}

const char *const SalesSplitColumns = "NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, NETTO1, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, "
                                      "Vat_5, Brutto_23, Brutto_8, Brutto_5, Netto0_kraj, Netto0_exp, sprz_zw, sprz_br, sprz_nieopodat";

TEST(Stage2FirstRun, RateCheckOf2011WithTheRateOf22FillsRowsOfTotalsOnce)
{
    const QString path = UpgradedCompany(QStringLiteral("rate22"));
    dao::Database db = Open(path);
    Unmark(db, QStringLiteral("EWIDSPRZ_VAT11"), {QStringLiteral("ZLOM"), QStringLiteral("ZLOM_KWOTA")});
    const QString insert = QStringLiteral("INSERT INTO ewidsprz_vat11 (LP, %1) VALUES (%2)").arg(QString::fromLatin1(SalesSplitColumns));
    // Totals only; a zero-rate sale; a sale at 8 per cent; a row with an empty net column.
    Exec(db, insert.arg(QStringLiteral("1, 1000, 230, 1230, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0")));
    Exec(db, insert.arg(QStringLiteral("2, 500, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 0, 0, 0, 0")));
    Exec(db, insert.arg(QStringLiteral("3, 100, 8, 108, 0, 0, 100, 0, 0, 8, 0, 0, 108, 0, 0, 0, 0, 0, 0")));
    Exec(db, insert.arg(QStringLiteral("4, 100, 23, 123, 0, 0, Null, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0")));
    db.Close();

    SetVersion(path, 108);
    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    const QString read = QStringLiteral("SELECT Netto_23, Vat_23, Brutto_23 FROM ewidsprz_vat11 ORDER BY LP");
    EXPECT_EQ("1000|230|1230 0|0|500 0|0|0 0|23|123", Rows(db, read));

    // Later rows of totals stay as they were written.
    Exec(db, insert.arg(QStringLiteral("5, 10, 2.3, 12.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0")));
    db.Close();
    SetVersion(path, 108);
    UpgradeTo194(path);
    db = Open(path);
    EXPECT_EQ("1000|230|1230 0|0|500 0|0|0 0|23|123 0|0|0", Rows(db, read));
    db.Close();
}

TEST(Stage2FirstRun, RateCheckOf2011WithTheRateOf23MovesTheNumberedColumnsOnce)
{
    const QString path = UpgradedCompany(QStringLiteral("rate23"));
    dao::Database db = Open(path);
    Unmark(db, QStringLiteral("EWIDSPRZ_VAT11"), {QStringLiteral("ZLOM"), QStringLiteral("ZLOM_KWOTA")});
    Exec(db, QStringLiteral("UPDATE STALE11 SET WARTOSC=23 WHERE ID=31"));
    // Netto_23, NETTO1 of each row.
    for (const char *values : {"1, 0, 100", "2, 80, 100", "3, 100, 100", "4, 0, Null"})
        Exec(db, QStringLiteral("INSERT INTO ewidsprz_vat11 (LP, Netto_23, NETTO1) VALUES (%1)").arg(QString::fromLatin1(values)));
    db.Close();

    SetVersion(path, 108);
    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    const QString read = QStringLiteral("SELECT Netto_23, NETTO1 FROM ewidsprz_vat11 ORDER BY LP");
    EXPECT_EQ("100|0 80|100 100|0 Null|Null", Rows(db, read));
    EXPECT_EQ("31|22 32|7 33|3", Rows(db, QStringLiteral("SELECT ID, WARTOSC FROM STALE11 WHERE ID>=31 AND ID<=33 ORDER BY ID")));

    // A rate of 23 set afterwards is the user's, and stays with the rows written since.
    Exec(db, QStringLiteral("UPDATE STALE11 SET WARTOSC=23 WHERE ID=31"));
    Exec(db, QStringLiteral("INSERT INTO ewidsprz_vat11 (LP, Netto_23, NETTO1) VALUES (5, 0, 50)"));
    db.Close();
    SetVersion(path, 108);
    UpgradeTo194(path);
    db = Open(path);
    EXPECT_EQ("23", Rows(db, QStringLiteral("SELECT WARTOSC FROM STALE11 WHERE ID=31")));
    EXPECT_EQ("100|0 80|100 100|0 Null|Null 0|50", Rows(db, read));
    db.Close();
}

// The one-time changes of the steps below 94, 119 and 129: what the first run does to the rows
// of its time, and that a run again leaves a row written since as it is.
struct FirstRunCase {
    const char *name;
    int from;                 // the version set back
    const char *markTable;    // the mark taken away for the first run
    const char *markColumns;  // blank-separated; none: the table itself
    std::vector<const char *> rows;  // rows there at the first run
    const char *read;
    const char *afterFirst;
    const char *later;        // a row written after the first run
    const char *afterAgain;
};

const FirstRunCase FirstRunCases[] = {
    {"kinds of purchase of 2010", 93, "EWIDZAK_VAT10", "KRAJ_Z KRAJ_DO",
     {"INSERT INTO ewidzak_vat10 (LP, RODZAJ_WNT) VALUES (1, 1)", "INSERT INTO ewidzak_vat10 (LP, RODZAJ_WNT) VALUES (2, 2)",
      "INSERT INTO ewidzak_vat10 (LP, RODZAJ_WNT) VALUES (3, 3)", "INSERT INTO ewidzak_vat10 (LP, RODZAJ_WNT) VALUES (4, 4)",
      "INSERT INTO ewidzak_vat10 (LP, RODZAJ_WNT) VALUES (5, 5)", "INSERT INTO ewidzak_vat10 (LP, RODZAJ_WNT) VALUES (6, Null)"},
     "SELECT LP, RODZAJ_WNT FROM ewidzak_vat10 ORDER BY LP", "1|0 2|0 3|0 4|0 5|5 6|0",
     "INSERT INTO ewidzak_vat10 (LP, RODZAJ_WNT) VALUES (7, 2)", "1|0 2|0 3|0 4|0 5|5 6|0 7|2"},
    {"ledger of 2010 trimmed to its year", 93, "EWIDZAK_VAT10", "KRAJ_Z KRAJ_DO",
     {"INSERT INTO ksiega10 (LP, DATA_ZDARZENIA) VALUES (1, #12/31/2009#)",
      "INSERT INTO ksiega10 (LP, DATA_ZDARZENIA) VALUES (2, #01/05/2010#)", "INSERT INTO ksiega10 (LP) VALUES (3)"},
     "SELECT LP FROM ksiega10 ORDER BY LP", "2 3", "INSERT INTO ksiega10 (LP, DATA_ZDARZENIA) VALUES (4, #01/05/2011#)", "2 3 4"},
    {"2012 rate split of purchases", 118, "ewidzak_vat13", "",
     {"INSERT INTO ewidzak_vat12 (LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, Vat_5, "
      "Brutto_23, Brutto_8, Brutto_5, Netto0, NettoZW) VALUES (1, 1000, 230, 1230, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
      "INSERT INTO ewidzak_vat12 (LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, Vat_5, "
      "Brutto_23, Brutto_8, Brutto_5, Netto0, NettoZW) VALUES (2, 500, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 0)",
      "INSERT INTO ewidzak_vat12 (LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, Vat_5, "
      "Brutto_23, Brutto_8, Brutto_5, Netto0, NettoZW) VALUES (3, 100, 8, 108, 0, 100, 0, 0, 8, 0, 0, 108, 0, 0, 0)"},
     "SELECT Netto_23, Vat_23, Brutto_23 FROM ewidzak_vat12 ORDER BY LP", "1000|230|1230 0|0|500 0|0|0",
     "INSERT INTO ewidzak_vat12 (LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, Vat_5, "
     "Brutto_23, Brutto_8, Brutto_5, Netto0, NettoZW, ZAKUP_NIEODL) VALUES (4, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50)",
     "1000|230|1230 0|0|500 0|0|0 0|0|0"},
    {"2012 rate split of sales", 118, "ewidsprz_vat13", "",
     {"INSERT INTO ewidsprz_vat12 (LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, Vat_5, "
      "Brutto_23, Brutto_8, Brutto_5, Netto0_kraj, Netto0_exp) VALUES (1, 1000, 230, 1230, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
      "INSERT INTO ewidsprz_vat12 (LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, Vat_5, "
      "Brutto_23, Brutto_8, Brutto_5, Netto0_kraj, Netto0_exp) VALUES (2, 500, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500)"},
     "SELECT Netto_23, Vat_23, Brutto_23 FROM ewidsprz_vat12 ORDER BY LP", "1000|230|1230 0|0|500",
     "INSERT INTO ewidsprz_vat12 (LP, NETTO_RAZEM, VAT_RAZEM, BRUTTO_RAZEM, Netto_23, Netto_8, Netto_5, Vat_23, Vat_8, Vat_5, "
     "Brutto_23, Brutto_8, Brutto_5, Netto0_kraj, Netto0_exp) VALUES (3, 40, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0)",
     "1000|230|1230 0|0|500 0|0|0"},
    {"deducted VAT of 2010 to 2013", 128, "EWIDZAK_VAT15", "",
     {"INSERT INTO ewidzak_vat09 (LP, VAT_RAZEM, VAT_ODLICZONY) VALUES (9, 23, 10)",
      "INSERT INTO ewidzak_vat10 (LP, VAT_RAZEM, VAT_ODLICZONY) VALUES (10, 23, 10)",
      "INSERT INTO ewidzak_vat13 (LP, VAT_RAZEM, VAT_ODLICZONY) VALUES (13, 23, 10)",
      "INSERT INTO ewidzak_vat14 (LP, VAT_RAZEM, VAT_ODLICZONY) VALUES (14, 23, 10)"},
     "SELECT LP, VAT_ODLICZONY FROM ewidzak_vat09 UNION ALL SELECT LP, VAT_ODLICZONY FROM ewidzak_vat10 UNION ALL "
     "SELECT LP, VAT_ODLICZONY FROM ewidzak_vat13 UNION ALL SELECT LP, VAT_ODLICZONY FROM ewidzak_vat14",
     "9|10 10|23 13|23 14|10", "UPDATE ewidzak_vat13 SET VAT_ODLICZONY=11.5", "9|10 10|23 13|11,5 14|10"},
};

TEST(Stage2FirstRun, OneTimeChangesActOnTheRowsOfTheirTimeOnly)
{
    for (const FirstRunCase &c : FirstRunCases) {
        SCOPED_TRACE(c.name);
        const QString path = UpgradedCompany(QStringLiteral("firstrun"));
        dao::Database db = Open(path);
        Unmark(db, QString::fromLatin1(c.markTable), QString::fromLatin1(c.markColumns).split(u' ', Qt::SkipEmptyParts));
        for (const char *row : c.rows)
            Exec(db, QString::fromLatin1(row));
        db.Close();
        SetVersion(path, c.from);
        EXPECT_EQ(194, UpgradeTo194(path));

        db = Open(path);
        EXPECT_EQ(c.afterFirst, Rows(db, QString::fromLatin1(c.read)));
        Exec(db, QString::fromLatin1(c.later));
        db.Close();
        SetVersion(path, c.from);
        EXPECT_EQ(194, UpgradeTo194(path));
        db = Open(path);
        EXPECT_EQ(c.afterAgain, Rows(db, QString::fromLatin1(c.read)));
        db.Close();
    }
}

// ---- Tax identification numbers

TEST(Stage2Nip, ContractorNumbersWidenKeepingEveryValue)
{
    // A company whose upgrade has not yet reached the widening: the column of 13 characters.
    const QString path = UpgradedCompany(QStringLiteral("nip"));
    dao::Database db = Open(path);
    Unmark(db, QStringLiteral("KONTRAHENCI"), {QStringLiteral("NIP_NOWY"), QStringLiteral("NIP")});
    dao::TableDef td = db.TableDefs()[QStringLiteral("KONTRAHENCI")];
    dao::Field nip = td.CreateField(QStringLiteral("NIP"), dao::dbText, 13);
    nip.SetDefaultValue(vb::Variant(QString()));
    nip.SetAllowZeroLength(true);
    td.Fields().Append(nip);
    Exec(db, QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, NIP) VALUES ('Bez numeru', Null)"));
    Exec(db, QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, NIP) VALUES ('Krajowy', '123-456-78-90')"));
    Exec(db, QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, NIP) VALUES ('Pusty', '')"));
    db.Close();

    SetVersion(path, 187);
    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    const QString read = QStringLiteral("SELECT NAZWA, NIP, NIP_NOWY FROM KONTRAHENCI ORDER BY ID");
    EXPECT_EQ("Bez numeru|brak|brak Krajowy|123-456-78-90|123-456-78-90 Pusty||", Rows(db, read));
    EXPECT_EQ(SchemaV194(2023).at(QStringLiteral("KONTRAHENCI")), ReadSchema(db).at(QStringLiteral("KONTRAHENCI")));
    db.Close();
}

// ---- The asset table

TEST(Stage2Assets, RebuildKeepsEveryRowAndARunAgainKeepsTheTable)
{
    const QString path = UpgradedCompany(QStringLiteral("assets"));
    dao::Database db = Open(path);
    Exec(db, QStringLiteral("INSERT INTO AMORTYZACJA (NAZWA, NR_EWID, NR_EWID_2, WARTOSC, m1_2011, m1_2015) "
                            "VALUES ('Samochód', '1', '1', 50000, 833.33, 833.34)"));
    Exec(db, QStringLiteral("INSERT INTO AMORTYZACJA (NAZWA, NR_EWID, NR_EWID_2, WARTOSC) VALUES ('Komputer', '2', '2', 4000)"));
    db.TableDefs().Delete(QStringLiteral("Amortyzacja_2015"));
    const QStringList rows = ReadContents(db).at(QStringLiteral("AMORTYZACJA"));
    const QStringList columns = ReadSchema(db).at(QStringLiteral("AMORTYZACJA"));
    db.Close();

    // The step below 153 runs again with no copy of the table: it takes one and rebuilds.
    SetVersion(path, 152);
    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    EXPECT_EQ(rows, ReadContents(db).at(QStringLiteral("AMORTYZACJA")));
    EXPECT_EQ(rows, ReadContents(db).at(QStringLiteral("AMORTYZACJA_2015")));
    EXPECT_EQ(columns, ReadSchema(db).at(QStringLiteral("AMORTYZACJA")));
    Exec(db, QStringLiteral("INSERT INTO AMORTYZACJA (NAZWA, NR_EWID, NR_EWID_2, WARTOSC) VALUES ('Drukarka', '3', '3', 900)"));
    const QStringList three = ReadContents(db).at(QStringLiteral("AMORTYZACJA"));
    db.Close();

    // With the older copy in place the table stays as it is, its newest row included.
    SetVersion(path, 147);
    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    EXPECT_EQ(3, three.size());
    EXPECT_EQ(three, ReadContents(db).at(QStringLiteral("AMORTYZACJA")));
    EXPECT_EQ(rows, ReadContents(db).at(QStringLiteral("AMORTYZACJA_2015")));
    db.Close();
}

// ---- A failing step

TEST(Stage2Failure, FailedStepStopsTheChainAndTheNextOpeningCompletes)
{
    const QString path = UpgradedCompany(QStringLiteral("failing2"));
    dao::Database db = Open(path);
    db.TableDefs().Delete(QStringLiteral("KM_ustawienia"));
    Exec(db, QStringLiteral("UPDATE FIRMA SET EMAIL=Null"));
    db.Close();
    SetVersion(path, 80);
    try {
        UpgradeTo194(path);
        ADD_FAILURE() << "the upgrade went on past a missing table";
    } catch (const UpgradeError &e) {
        EXPECT_EQ(81, e.Guard());
        EXPECT_EQ(80, e.StoredVersion());
        EXPECT_EQ(dao::err::ItemNotFound, e.Number());
    }
    db = Open(path);
    EXPECT_EQ(80, Version(db));
    EXPECT_EQ("Null", Rows(db, QStringLiteral("SELECT EMAIL FROM FIRMA")));  // no later step has run
    // The mileage settings back as the creation makes them.
    dao::TableDef td = db.CreateTableDef(QStringLiteral("KM_ustawienia"));
    for (const auto &[name, type] : std::vector<std::pair<const char *, int>>{{"STAWKA1", dao::dbCurrency}, {"STAWKA2", dao::dbCurrency},
                                                                              {"DATA_STAWKI", dao::dbDate}, {"RYCZALT_KM", dao::dbCurrency},
                                                                              {"RYCZALT_Dni", dao::dbInteger}})
        td.Fields().Append(td.CreateField(QString::fromLatin1(name), type));
    db.TableDefs().Append(td);
    Exec(db, QStringLiteral("INSERT INTO KM_Ustawienia (STAWKA1, STAWKA2, data_stawki, ryczalt_km, ryczalt_dni) "
                            "VALUES (0.4894, 0.7846, #03/01/2024#, 500, 22)"));
    db.Close();

    EXPECT_EQ(194, UpgradeTo194(path));
    db = Open(path);
    ExpectSameSchema(SchemaV194(2023), ReadSchema(db));
    EXPECT_EQ("0,5214|0,8358|", Rows(db, QStringLiteral("SELECT STAWKA1, STAWKA2, EMAIL FROM KM_Ustawienia, FIRMA")));
    db.Close();
}

} // namespace
