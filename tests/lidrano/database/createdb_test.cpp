// Creating a new company database: the tables as the golden list has them, the seed rows,
// version 1, and what happens when the builder refuses or fails.
#include "lidrano/database/createdb.h"
#include "schema_support.h"
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lidrano;

namespace {

const vb::Date kToday = vb::Date::fromYMD(2024, 3, 15);

clsStrukturaBazy::Today fixedToday()
{
    return [] { return kToday; };
}

clsStrukturaBazy recordingCreator(std::shared_ptr<RecordingBuilder::Shared> shared)
{
    return clsStrukturaBazy([shared] { return std::make_unique<RecordingBuilder>(shared); }, fixedToday());
}

QStringList userTables(const dao::Database &db)
{
    QStringList names;
    dao::TableDefs tds = db.TableDefs();
    for (int i = 0; i < tds.Count(); ++i) {
        const QString n = tds[i].Name();
        if (!n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) && !n.startsWith(QLatin1String("MSys")))
            names << n;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

long scalar(dao::Database &db, const QString &sql)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    const long n = rs.Fields()[0].Value().toLong();
    rs.Close();
    return n;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The default value property, whatever form the layer keeps it in, against the golden text.
bool defaultMatches(const vb::Variant &v, const QString &golden)
{
    if (golden == QLatin1String("-"))
        return v.isEmpty() || v.isNull();
    if (v.isEmpty() || v.isNull())
        return false;
    if (golden == QLatin1String("''")) {
        const QString s = v.toString();
        return s.isEmpty() || s == QLatin1String("\"\"") || s == QLatin1String("''");
    }
    if (v.type() == vb::VarType::String) {
        const QString s = v.toString().trimmed();
        if (golden == QLatin1String("True"))
            return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("-1");
        if (golden == QLatin1String("False"))
            return s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0");
        return s == golden;
    }
    const long n = v.toLong();
    if (golden == QLatin1String("True"))
        return n == -1 || (v.type() == vb::VarType::Boolean && v.toBool());
    if (golden == QLatin1String("False"))
        return n == 0;
    return n == golden.toLong();
}

vb::VarType varTypeOf(const QString &type)
{
    if (type == QLatin1String("Boolean")) return vb::VarType::Boolean;
    if (type == QLatin1String("Integer")) return vb::VarType::Integer;
    if (type == QLatin1String("Long")) return vb::VarType::Long;
    if (type == QLatin1String("Currency")) return vb::VarType::Currency;
    if (type == QLatin1String("Date")) return vb::VarType::Date;
    return vb::VarType::String;
}

} // namespace

class CreateDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("firma.db"));
    }
    void create(const QString &name = QStringLiteral("Firma testowa"), const vb::Variant &wersja = vb::Variant(1))
    {
        clsStrukturaBazy creator(defaultBuilder(), fixedToday());
        creator.CreateDatabase(path, name, wersja);
    }
    static clsStrukturaBazy::BuilderFactory defaultBuilder()
    {
        return [] { return std::make_unique<components::clsBudowaBazy>(); };
    }
    dao::Database open() { return dao::DBEngine::Workspaces(0).OpenDatabase(path); }
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString path;
};

// A new file holds the 33 tables with their fields in order and their indexes, as listed.
TEST_F(CreateDb, NewFileHasTheGoldenSchema)
{
    create();
    dao::Database db = open();
    const auto tables = golden::Tables();

    QStringList expectedNames;
    for (const auto &t : tables)
        expectedNames << t.name;
    expectedNames.sort(Qt::CaseInsensitive);
    EXPECT_EQ(userTables(db), expectedNames);

    int fieldCount = 0, indexCount = 0;
    for (const golden::Table &t : tables) {
        SCOPED_TRACE(t.name.toStdString());
        dao::TableDef td = db.TableDefs()[t.name];
        EXPECT_EQ(td.Name(), t.name);
        dao::Fields fields = td.Fields();
        ASSERT_EQ(fields.Count(), int(t.fields.size()));
        for (int i = 0; i < fields.Count(); ++i) {
            const golden::Field &g = t.fields[std::size_t(i)];
            dao::Field f = fields[i];
            SCOPED_TRACE(g.name.toStdString());
            ++fieldCount;
            EXPECT_EQ(f.Name(), g.name);
            EXPECT_EQ(f.Type(), golden::daoType(g.type));
            if (g.type == QLatin1String("Text")) {
                EXPECT_EQ(f.Size(), g.size);
                EXPECT_TRUE(f.AllowZeroLength());
            }
            EXPECT_EQ((f.Attributes() & dao::dbAutoIncrField) != 0, g.autoIncrement);
            EXPECT_TRUE(defaultMatches(f.DefaultValue(), g.defaultValue))
                << "default " << f.DefaultValue().toString().toStdString() << ", expected "
                << g.defaultValue.toStdString();
            // Only a key or autonumber column refuses an empty value.
            bool inKey = g.autoIncrement;
            for (const golden::Index &x : t.indexes)
                inKey |= x.primaryUnique && x.field == g.name;
            if (!inKey) {
                EXPECT_FALSE(f.Required());
            }
        }

        dao::Indexes idx = td.Indexes();
        ASSERT_EQ(idx.Count(), int(t.indexes.size()));
        for (const golden::Index &g : t.indexes) {
            SCOPED_TRACE(g.name.toStdString());
            ++indexCount;
            dao::Index x = idx[g.name];
            EXPECT_EQ(x.Name(), g.name);
            EXPECT_EQ(x.Primary(), g.primaryUnique);
            EXPECT_EQ(x.Unique(), g.primaryUnique);
            ASSERT_EQ(x.Fields().Count(), 1);
            EXPECT_EQ(x.Fields()[0].Name().toUpper(), g.field.toUpper());
        }
    }
    EXPECT_EQ(fieldCount, 473);
    EXPECT_EQ(indexCount, 44);
    db.Close();
    // Only the database is left in the folder: the working copy is gone.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("firma.db")});
}

// The builder gets exactly the calls the golden list makes, with the argument types a caller
// passes: 16-bit numbers, Booleans and the empty text as defaults.
TEST_F(CreateDb, BuilderGetsTheCallsInOrder)
{
    auto shared = std::make_shared<RecordingBuilder::Shared>();
    recordingCreator(shared).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));

    QStringList expected{QStringLiteral("OtworzPlik")};
    for (const golden::Table &t : golden::Tables()) {
        expected << QStringLiteral("NowaTabela %1").arg(t.name);
        for (const golden::Field &f : t.fields) {
            QString def = QStringLiteral("-");
            if (f.defaultValue == QLatin1String("''"))
                def = QStringLiteral("String:''");
            else if (f.defaultValue == QLatin1String("True") || f.defaultValue == QLatin1String("False"))
                def = f.defaultValue;
            else if (f.defaultValue != QLatin1String("-"))
                def = QStringLiteral("Integer:%1").arg(f.defaultValue);
            // The one widened column is built at its new width.
            expected << QStringLiteral("DodajPole %1 %2 %3 %4 %5 []")
                            .arg(f.name).arg(golden::daoType(f.type)).arg(f.size)
                            .arg(f.autoIncrement ? QStringLiteral("True") : QStringLiteral("-"), def);
        }
        for (const golden::Index &x : t.indexes) {
            const int flag = x.primaryUnique ? -1 : 0;
            expected << QStringLiteral("DodajIndeks %1 %2 %3 %4").arg(x.name, x.field).arg(flag).arg(flag);
        }
        expected << QStringLiteral("ZakonczTabele");
    }
    expected << QStringLiteral("ZamknijPlik");
    EXPECT_EQ(shared->calls, expected);
}

// The rows a company starts with, at version 1.
TEST_F(CreateDb, SeedRowsAtVersionOne)
{
    create(QStringLiteral("Zakład Usługowy „Świt” s.c."));
    dao::Database db = open();

    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM FIRMA"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs[QStringLiteral("NAZWA")].Value().toString(), QStringLiteral("Zakład Usługowy „Świt” s.c."));
    EXPECT_EQ(rs[QStringLiteral("PLATNIK_VAT")].Value(), vb::Variant(true));
    EXPECT_EQ(rs[QStringLiteral("PRAWNA_FIZYCZNA")].Value(), vb::Variant(false));
    EXPECT_EQ(rs[QStringLiteral("NIP_TMP")].Value(), vb::Variant(false));
    EXPECT_EQ(rs[QStringLiteral("BANK_KONTO")].Value(), vb::Variant(QString()));
    EXPECT_EQ(rs[QStringLiteral("OKRES")].Value(), vb::Variant(std::int16_t(0)));
    EXPECT_TRUE(rs[QStringLiteral("NAZWA1")].Value().isNull());
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
    rs.Close();

    rs = db.OpenRecordset(QStringLiteral("SELECT Wersja FROM tWersja"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs[QStringLiteral("Wersja")].Value(), vb::Variant(1));
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
    rs.Close();

    rs = db.OpenRecordset(QStringLiteral("SELECT ID, NAZWA, WYBRANY FROM OBROTY ORDER BY ID"), dao::dbOpenSnapshot);
    for (int id = 1; id <= 3; ++id) {
        ASSERT_FALSE(rs.EOF());
        EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(id));
        EXPECT_EQ(rs[QStringLiteral("NAZWA")].Value().toString(), QStringLiteral("Obroty %1").arg(id));
        EXPECT_EQ(rs[QStringLiteral("WYBRANY")].Value(), vb::Variant(false));
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.EOF());
    rs.Close();

    struct Constant { int id; int typ; const char *nazwa; const char *wartosc; const char *opis; };
    const Constant constants[] = {
        {1, 0, "Próg podatk.1", "0", "Ponad"},
        {2, 0, "Próg podatk.2", "37024", "Ponad"},
        {3, 0, "Próg podatk.3", "74048", "Ponad"},
        {4, 0, "Próg podatk.4", "0", "Ponad"},
        {5, 0, "Próg podatk.5", "0", "Ponad"},
        {6, 0, "Podatek 1", "19", "%"},
        {7, 0, "Podatek 2", "30", "%"},
        {8, 0, "Podatek 3", "40", "%"},
        {9, 0, "Podatek 4", "0", "%"},
        {10, 0, "Podatek 5", "0", "%"},
        {11, 0, "Zaokrąglenie zaliczki podatku", "0.1", "podczas liczenia zaliczki"},
        {21, 0, "Koszty uzyskania", "96.26", "miesięcznie"},
        {22, 0, "Kwota  wolna od pod.", "43.18", "miesięcznie"},
        {31, 1, "stawka VAT - 1", "22", "%"},
        {32, 1, "stawka VAT - 2", "7", "%"},
        {33, 1, "stawka VAT - 3", "17", "od której częściowo zaniechano poboru podatku"},
        {34, 1, "stawka VAT - 4", "3", "którą możesz zmieniać podczas wprowadzania dokumentu"},
        {41, 2, "Stawka ryczałtu 1", "3", "%"},
        {42, 2, "Stawka ryczałtu 2", "8.5", "%"},
        {43, 2, "Stawka ryczałtu 3", "5.5", "%"},
    };
    rs = db.OpenRecordset(QStringLiteral("SELECT * FROM STALE ORDER BY ID"), dao::dbOpenSnapshot);
    for (const Constant &c : constants) {
        SCOPED_TRACE(c.id);
        ASSERT_FALSE(rs.EOF());
        vb::Currency wartosc;
        ASSERT_TRUE(vb::Currency::parse(QString::fromUtf8(c.wartosc), wartosc));
        EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(c.id));
        EXPECT_EQ(rs[QStringLiteral("TYP")].Value(), vb::Variant(std::int16_t(c.typ)));
        EXPECT_EQ(rs[QStringLiteral("NAZWA")].Value().toString(), QString::fromUtf8(c.nazwa));
        EXPECT_EQ(rs[QStringLiteral("WARTOSC")].Value(), vb::Variant(wartosc));
        // The remark of constant 34 (52 characters) is kept whole.
        EXPECT_EQ(rs[QStringLiteral("OPIS")].Value().toString(), QString::fromUtf8(c.opis));
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.EOF());
    rs.Close();

    rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KM_ustawienia"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    // The rates in force on the day of creation, with the day they apply from.
    EXPECT_EQ(rs[QStringLiteral("STAWKA1")].Value(), vb::Variant(vb::Currency::fromRaw(8900)));
    EXPECT_EQ(rs[QStringLiteral("STAWKA2")].Value(), vb::Variant(vb::Currency::fromRaw(11500)));
    EXPECT_EQ(rs[QStringLiteral("DATA_STAWKI")].Value(), vb::Variant(vb::Date::fromYMD(2023, 1, 17)));
    EXPECT_EQ(rs[QStringLiteral("RYCZALT_KM")].Value(), vb::Variant(vb::Currency::fromUnits(500)));
    EXPECT_EQ(rs[QStringLiteral("RYCZALT_Dni")].Value(), vb::Variant(std::int16_t(22)));
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
    rs.Close();

    // 26 rows in all; every other table starts empty.
    long rows = 0;
    for (const golden::Table &t : golden::Tables())
        rows += scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.name));
    EXPECT_EQ(rows, 26);
    db.Close();
}

// The standard sqlite3 tool opens the file and reads the same schema and rows; the file and
// its indexes are sound under the layer's collation.
TEST_F(CreateDb, FileStaysReadableBySqlite3)
{
    using testsupport::Sqlite3;
    create();
    EXPECT_EQ(testsupport::IntegrityCheck(path), QStringLiteral("ok"));
    EXPECT_EQ(Sqlite3(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' "
                                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\';")),
              QStringLiteral("33"));
    EXPECT_GT(Sqlite3(path, QStringLiteral("SELECT count(*) FROM sqlite_master;")).toInt(), 33);
    EXPECT_EQ(Sqlite3(path, QStringLiteral("SELECT count(*) FROM STALE;")), QStringLiteral("20"));
    EXPECT_EQ(Sqlite3(path, QStringLiteral("SELECT OPIS FROM STALE WHERE ID=34;")),
              QStringLiteral("którą możesz zmieniać podczas wprowadzania dokumentu"));
    EXPECT_EQ(Sqlite3(path, QStringLiteral("SELECT NAZWA FROM FIRMA;")), QStringLiteral("Firma testowa"));
}

// A row added without values gets the defaults of its table, and nothing where none is given.
TEST_F(CreateDb, RowAddedWithoutValuesGetsTheDefaults)
{
    create();
    dao::Database db = open();
    db.BeginTrans();
    for (const golden::Table &t : golden::Tables()) {
        SCOPED_TRACE(t.name.toStdString());
        db.Execute(QStringLiteral("DELETE * FROM %1").arg(t.name), dao::dbFailOnError);
        dao::Recordset rs = db.OpenRecordset(t.name, dao::dbOpenDynaset);
        rs.AddNew();
        // A dictionary keyed by its name needs the name.
        for (const golden::Index &x : t.indexes)
            if (x.primaryUnique && x.name != QLatin1String("PrimaryKey"))
                rs[x.field] = vb::Variant(QStringLiteral("klucz"));
        rs.Update();
        rs.Close();

        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(t.name), dao::dbOpenSnapshot);
        ASSERT_FALSE(rs.EOF());
        for (const golden::Field &f : t.fields) {
            SCOPED_TRACE(f.name.toStdString());
            const vb::Variant v = rs[f.name].Value();
            bool keyed = false;
            for (const golden::Index &x : t.indexes)
                keyed |= x.primaryUnique && x.name != QLatin1String("PrimaryKey") && x.field == f.name;
            if (keyed)
                continue;
            if (f.autoIncrement) {
                EXPECT_EQ(v.type(), vb::VarType::Long);
                EXPECT_GE(v.toLong(), 1);
                continue;
            }
            const vb::Variant expected = golden::RowDefault(f);
            if (expected.isNull()) {
                EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
            } else {
                EXPECT_EQ(v.type(), varTypeOf(f.type));
                EXPECT_EQ(v, expected) << v.toString().toStdString();
            }
        }
        rs.Close();
    }
    db.Rollback();
    db.Close();
}

// Keys: STALE by its fixed ID, the name dictionaries by their name; plain indexes allow repeats;
// the trip costs number themselves.
TEST_F(CreateDb, KeysRefuseRepeatsAndPlainIndexesDoNot)
{
    create();
    dao::Database db = open();
    struct Case { const char *insert; bool refused; };
    const Case cases[] = {
        {"INSERT INTO STALE (ID,TYP,NAZWA,WARTOSC,OPIS) VALUES (31,1,'x',1,'%')", true},
        {"INSERT INTO KM_cele (CEL) VALUES ('Klient')", false},
        {"INSERT INTO KM_cele (CEL) VALUES ('Klient')", true},
        {"INSERT INTO DEL_srodek (SRODEK) VALUES ('Pociąg')", false},
        {"INSERT INTO DEL_srodek (SRODEK) VALUES ('Pociąg')", true},
        {"INSERT INTO KM_kierowcy (NAZWISKO) VALUES ('Nowak')", false},
        {"INSERT INTO KM_kierowcy (NAZWISKO) VALUES ('Nowak')", true},
        {"INSERT INTO KM_samochody (MARKA,REJESTRACJA) VALUES ('Fiat','WA 1')", false},
        {"INSERT INTO KM_samochody (MARKA,REJESTRACJA) VALUES ('Fiat','WA 1')", false},
        {"INSERT INTO DEL_osoby (NAZWISKO) VALUES ('Kowalski')", false},
        {"INSERT INTO DEL_osoby (NAZWISKO) VALUES ('Kowalski')", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.insert);
        try {
            db.Execute(QString::fromUtf8(c.insert), dao::dbFailOnError);
            EXPECT_FALSE(c.refused);
        } catch (const vb::VbError &e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.Number(), dao::err::DuplicateKey);
        }
    }
    db.Execute(QStringLiteral("INSERT INTO DEL_koszty (NUMER) VALUES ('1/2024')"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO DEL_koszty (NUMER) VALUES ('2/2024')"), dao::dbFailOnError);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM DEL_koszty WHERE LP IS NOT NULL")), 2);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT LP FROM DEL_koszty)")), 2);
    db.Close();
}

// A file that holds some of the tables: only the missing ones are built; the others keep
// their columns and rows.
TEST_F(CreateDb, ExistingTablesAreLeftAlone)
{
    {
        dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
        dao::TableDef td = db.CreateTableDef(QStringLiteral("kontrahenci"));
        td.Fields().Append(td.CreateField(QStringLiteral("ID"), dao::dbLong));
        td.Fields().Append(td.CreateField(QStringLiteral("NAZWA"), dao::dbText, 20));
        db.TableDefs().Append(td);
        db.Execute(QStringLiteral("INSERT INTO kontrahenci (ID, NAZWA) VALUES (7, 'Stary')"), dao::dbFailOnError);
        db.Close();
    }
    auto shared = std::make_shared<RecordingBuilder::Shared>();
    recordingCreator(shared).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));

    EXPECT_EQ(shared->calls.count(QStringLiteral("ZakonczTabele")), 32);
    const int at = int(shared->calls.indexOf(QStringLiteral("NowaTabela KONTRAHENCI")));
    ASSERT_GE(at, 0);
    EXPECT_EQ(shared->calls.value(at + 1), QStringLiteral("NowaTabela KSIEGA_SUMY"));

    dao::Database db = open();
    EXPECT_EQ(userTables(db).size(), 33);
    dao::TableDef td = db.TableDefs()[QStringLiteral("KONTRAHENCI")];
    EXPECT_EQ(td.Fields().Count(), 2);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM KONTRAHENCI WHERE ID = 7 AND NAZWA = 'Stary'")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM STALE")), 20);
    EXPECT_EQ(db.TableDefs()[QStringLiteral("KSIEGA99")].Fields().Count(), 30);
    db.Close();
}

// OtworzPlik answering False: no other builder call, and the seed still runs on the file.
TEST_F(CreateDb, RefusedOpenStillSeedsTheFile)
{
    create(QStringLiteral("Pierwsza"));
    {
        dao::Database db = open();
        for (const char *t : {"FIRMA", "tWersja", "OBROTY", "STALE", "KM_ustawienia"})
            db.Execute(QStringLiteral("DELETE * FROM %1").arg(QLatin1String(t)), dao::dbFailOnError);
        db.Close();
    }
    auto shared = std::make_shared<RecordingBuilder::Shared>();
    shared->refuseOpen = true;
    recordingCreator(shared).CreateDatabase(path, QStringLiteral("Druga"), vb::Variant(1));
    EXPECT_EQ(shared->calls, QStringList{QStringLiteral("OtworzPlik")});

    dao::Database db = open();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM FIRMA WHERE NAZWA = 'Druga'")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM STALE")), 20);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Wersja FROM tWersja")), 1);
    db.Close();
}

// With no file and a refused open, the seed's opening fails and the caller gets the error.
TEST_F(CreateDb, RefusedOpenOnMissingFileReportsTheError)
{
    auto shared = std::make_shared<RecordingBuilder::Shared>();
    shared->refuseOpen = true;
    try {
        recordingCreator(shared).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
        FAIL() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), dao::err::CantFindFile);
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}

// A builder error on the tenth table reaches the caller, and no half-built file is left:
// where there was no file there is none, and a file that was there is unchanged.
TEST_F(CreateDb, BuilderErrorLeavesNoHalfBuiltFile)
{
    auto shared = std::make_shared<RecordingBuilder::Shared>();
    shared->failOnTable = 10;
    try {
        recordingCreator(shared).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
        FAIL() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 3000);
    }
    EXPECT_EQ(shared->calls.count(QStringLiteral("ZakonczTabele")), 9);
    EXPECT_FALSE(shared->calls.contains(QStringLiteral("ZamknijPlik")));
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(QLatin1Char(' ')).toStdString();

    // The same on a file that holds one table with a row.
    {
        dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
        dao::TableDef td = db.CreateTableDef(QStringLiteral("tWersja"));
        td.Fields().Append(td.CreateField(QStringLiteral("Wersja"), dao::dbLong));
        db.TableDefs().Append(td);
        db.Execute(QStringLiteral("INSERT INTO tWersja VALUES (5)"), dao::dbFailOnError);
        db.Close();
    }
    const QByteArray before = fileHash(path);
    auto again = std::make_shared<RecordingBuilder::Shared>();
    again->failOnTable = 10;
    EXPECT_THROW(recordingCreator(again).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1)), vb::VbError);
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("firma.db")});
    dao::Database db = open();
    EXPECT_EQ(userTables(db), QStringList{QStringLiteral("tWersja")});
    db.Close();
}

// A seed that stops half-way writes nothing: here the kinds of turnover have no table.
TEST_F(CreateDb, FailedSeedWritesNoRow)
{
    auto shared = std::make_shared<RecordingBuilder::Shared>();
    shared->skipTables << QStringLiteral("OBROTY");
    try {
        recordingCreator(shared).CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
        FAIL() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), dao::err::TableNotFound);
    }
    dao::Database db = open();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM FIRMA")), 0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM tWersja")), 0);
    db.Close();
}

// Whatever version the caller passes, a new database starts at 1; a second creation on the
// same file adds no second version or company row.
TEST_F(CreateDb, VersionIsAlwaysOneAndSeededOnce)
{
    create(QStringLiteral("Firma"), vb::Variant(262));
    create(QStringLiteral("Inna"), vb::Variant(5));
    dao::Database db = open();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM tWersja")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Wersja FROM tWersja")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM FIRMA")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM FIRMA WHERE NAZWA = 'Firma'")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM KM_ustawienia")), 1);
    db.Close();
}

// Any company name up to the column's length is stored exactly as typed; a longer one is
// refused before anything is built.
TEST_F(CreateDb, CompanyNameStoredExactlyOrRefused)
{
    const QString names[] = {
        QStringLiteral("O'Reilly & Syn \"Zakład\"; DROP TABLE FIRMA; --"),
        QStringLiteral("?"),
        QString(50, QChar(0x0105)),   // 50 × 'ą'
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(path);
        create(name);
        dao::Database db = open();
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM FIRMA"), dao::dbOpenSnapshot);
        ASSERT_FALSE(rs.EOF());
        EXPECT_EQ(rs[QStringLiteral("NAZWA")].Value().toString(), name);
        rs.Close();
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM STALE")), 20);
        db.Close();
    }

    QFile::remove(path);
    try {
        create(QString(51, QLatin1Char('x')));
        FAIL() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), dao::err::FieldTooSmall);
    }
    EXPECT_TRUE(folderEntries().isEmpty());
}
