// The company file of vostira: the tables a new file is made with, and the schema it has once
// the first opening has raised it.
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include "vostira/database/schema.h"
#include "vostira/database/upgrade.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class NewCompanyFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString dir = vb::App::DataHome() + QStringLiteral("/bazy");
        QDir().mkpath(dir);
        path_ = dir + QStringLiteral("/%1.db").arg(QString::fromUtf8(
                          ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QFile::remove(path_);
        vostira::schema::clsStrukturaBazy().CreateDatabase(path_, QStringLiteral("Firma"), vb::Variant());
        db_ = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    }
    void TearDown() override
    {
        db_.Close();
        QFile::remove(path_);
    }
    QStringList columns(const QString &table) const
    {
        QStringList names;
        dao::Fields f = db_.TableDefs()[table].Fields();
        for (int i = 0; i < f.Count(); ++i)
            names << f[i].Name();
        return names;
    }
    QString path_;
    dao::Database db_;
};

TEST_F(NewCompanyFile, HoldsTheFourTablesWithTheirColumnsInOrderAndNoRows)
{
    struct Case {
        const char *table;
        QStringList columns;
    };
    QStringList cyk = {"ID", "NAZWA", "RODZAJ", "BANK_FIRMY", "KONTO_FIRMY", "KLIENT_NAZWA", "KLIENT_NAZWA1",
                       "KLIENT_ULICA", "KLIENT_KOD", "KLIENT_MIASTO", "KLIENT_BANK", "KLIENT_KONTO", "Klient_NIP",
                       "ZA_DOKUMENT_NAZWA", "WARTOSC"};
    for (int m = 1; m <= 12; ++m)
        cyk << QStringLiteral("M%1").arg(m);
    cyk << "DZIEN_PLATNOSCI" << "DZIEN_ALARMU" << "LASTWYSTAWM";
    const Case cases[] = {
        {"CYKLICZNE", cyk},
        {"FIRMA", {"NAZWA", "NAZWA1", "ULICA", "NR_DOMU", "NR_LOKALU", "KOD", "MIASTO", "BANK_NAZWA1", "BANK_KONTO1",
                   "STAN_KONTA1", "BANK_NAZWA2", "BANK_KONTO2", "STAN_KONTA2", "BANK_NAZWA3", "BANK_KONTO3",
                   "STAN_KONTA3", "firma_NIP"}},
        {"KONTRAHENCI", {"ID", "NAZWA", "NAZWA1", "ULICA", "KOD", "MIASTO", "BANK_NAZWA", "BANK_KONTO", "NIP", "WYBRANY"}},
        {"PRZELEWY", {"ID", "RODZAJ", "BANKNR", "BANK_FIRMY", "KONTO_FIRMY", "DATA_DOKUMENTU", "KLIENT_ID",
                      "KLIENT_NAZWA", "KLIENT_NAZWA1", "KLIENT_ULICA", "KLIENT_KOD", "KLIENT_MIASTO", "KLIENT_BANK",
                      "KLIENT_KONTO", "Klient_NIP", "ZA_DOKUMENT_NAZWA", "WARTOSC", "DATA_SESJI"}},
    };
    EXPECT_FALSE(db_.TableDefs().Contains(QStringLiteral("Ustawienia")));
    EXPECT_FALSE(db_.TableDefs().Contains(QStringLiteral("Ustawienia2")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.columns, columns(QString::fromLatin1(c.table)));
        EXPECT_EQ(0, db_.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table))[0].Value().toLong());
    }
}

TEST_F(NewCompanyFile, ColumnsHaveTheirTypesAndSizes)
{
    struct Case {
        const char *table, *column;
        int type, size;
    };
    const Case cases[] = {
        {"CYKLICZNE", "NAZWA", dao::dbText, 25},      {"CYKLICZNE", "ZA_DOKUMENT_NAZWA", dao::dbText, 150},
        {"CYKLICZNE", "M12", dao::dbBoolean, 1},       {"CYKLICZNE", "WARTOSC", dao::dbCurrency, 8},
        {"FIRMA", "BANK_NAZWA1", dao::dbText, 50},     {"FIRMA", "BANK_KONTO3", dao::dbText, 40},
        {"FIRMA", "STAN_KONTA2", dao::dbCurrency, 8},  {"FIRMA", "firma_NIP", dao::dbText, 13},
        {"KONTRAHENCI", "ID", dao::dbLong, 4},         {"KONTRAHENCI", "MIASTO", dao::dbText, 30},
        {"PRZELEWY", "DATA_DOKUMENTU", dao::dbDate, 8}, {"PRZELEWY", "KLIENT_ID", dao::dbLong, 4},
        {"PRZELEWY", "BANKNR", dao::dbInteger, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const dao::Field f = db_.TableDefs()[QString::fromLatin1(c.table)].Fields()[QString::fromLatin1(c.column)];
        EXPECT_EQ(c.type, f.Type());
        EXPECT_EQ(c.size, f.Size());
    }
    EXPECT_NE(0, db_.TableDefs()[QStringLiteral("PRZELEWY")].Fields()[QStringLiteral("ID")].Attributes() & dao::dbAutoIncrField);
}

TEST_F(NewCompanyFile, KeysAndIndexesAreMade)
{
    // The name is the key of a scheduled payment: a second one of the same name is refused.
    db_.Execute(QStringLiteral("INSERT INTO CYKLICZNE (NAZWA) VALUES ('ZUS')"), dao::dbFailOnError);
    EXPECT_THROW(db_.Execute(QStringLiteral("INSERT INTO CYKLICZNE (NAZWA) VALUES ('ZUS')"), dao::dbFailOnError), vb::VbError);
    struct Case {
        const char *table;
        QStringList indexes;
    };
    const Case cases[] = {
        {"CYKLICZNE", {"DZIEN_ALARMU", "DZIEN_PLATNOSCI", "LASTWYSTAWM", "PrimaryKey"}},
        {"FIRMA", {}},
        {"KONTRAHENCI", {"NAZWA", "PrimaryKey", "WYBRANY"}},
        {"PRZELEWY", {"BANK_FIRMY", "DATA_DOKUMENTU", "DATA_SESJI", "KLIENT_ID", "PrimaryKey", "RODZAJ"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        dao::Indexes ix = db_.TableDefs()[QString::fromLatin1(c.table)].Indexes();
        QStringList names;
        for (int i = 0; i < ix.Count(); ++i)
            names << ix[i].Name();
        names.sort();
        EXPECT_EQ(c.indexes, names);
    }
}

TEST_F(NewCompanyFile, FirstOpeningCompletesTheSchema)
{
    EXPECT_EQ(9, vostira::UpgradeDb(db_));   // every step but the NIP columns, which a new file has
    EXPECT_EQ(134, columns(QStringLiteral("FIRMA")).size());
    EXPECT_EQ(30, columns(QStringLiteral("PRZELEWY")).size());
    EXPECT_EQ((QStringList{"Data", "Wstawiany", "Nowe", "CzteryOdcinki", "CzteryNaStronie", "Szary", "Eliksir"}),
              columns(QStringLiteral("Ustawienia")));
    EXPECT_EQ((QStringList{"MargLewy", "MargPrawy"}), columns(QStringLiteral("Ustawienia2")));
    const QStringList firma = columns(QStringLiteral("FIRMA"));
    EXPECT_EQ(QStringLiteral("BANK_NAZWA4"), firma[17]);
    EXPECT_EQ(QStringLiteral("NAZWA_SKROCONA"), firma[38]);
    EXPECT_EQ(QStringLiteral("IDENTPOD"), firma[43]);
    EXPECT_EQ(QStringLiteral("BANK_NAZWA11"), firma[44]);
    EXPECT_EQ(QStringLiteral("STAN_KONTA40"), firma[133]);
    EXPECT_EQ(QStringLiteral("POD_CzyPodatki"), columns(QStringLiteral("PRZELEWY")).last());

    // Defaults of a row that leaves its slots unset.
    db_.Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA) VALUES ('Firma')"), dao::dbFailOnError);
    db_.Execute(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ) VALUES (1)"), dao::dbFailOnError);
    dao::Recordset f = db_.OpenRecordset(QStringLiteral("FIRMA"), dao::dbOpenSnapshot);
    struct Case {
        const char *column;
        vb::Variant value;
    };
    const Case cases[] = {
        {"BANK_NAZWA5", vb::Variant(QString())},   {"BANK_KONTO10", vb::Variant(QString())},
        {"BANK_NAZWA12", vb::Variant(QStringLiteral("nazwa banku"))},
        {"BANK_KONTO40", vb::Variant(QStringLiteral("numer konta"))},
        {"TYPIDENTZUS", vb::Variant(std::int16_t(0))}, {"IDENTPOD", vb::Variant(QString())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(c.value.toString(), f[c.column].Value().toString());
        EXPECT_FALSE(f[c.column].Value().isNull());
    }
    for (int n : {1, 7, 11, 40})
        EXPECT_EQ(0, f[QStringLiteral("STAN_KONTA%1").arg(n)].Value().toCurrency().raw()) << n;
    dao::Recordset p = db_.OpenRecordset(QStringLiteral("PRZELEWY"), dao::dbOpenSnapshot);
    EXPECT_EQ(0, p["ZUS_CzyZus"].Value().toLong());
    EXPECT_EQ(QString(), p["POD_Symbol"].Value().toString());

    // The calls the automation server stored, keyed by the caller's id: one row per id.
    EXPECT_EQ((QStringList{"ID_ZLECENIA", "PRZELEW_ID", "DATA_SESJI"}), columns(QStringLiteral("SERWER_ZLECENIA")));
    const dao::Field id = db_.TableDefs()[QStringLiteral("SERWER_ZLECENIA")].Fields()[QStringLiteral("ID_ZLECENIA")];
    EXPECT_EQ(dao::dbText, id.Type());
    EXPECT_EQ(64, id.Size());
    const QString note = QStringLiteral("INSERT INTO SERWER_ZLECENIA (ID_ZLECENIA, PRZELEW_ID) VALUES ('a1', 1)");
    db_.Execute(note, dao::dbFailOnError);
    EXPECT_THROW(db_.Execute(note, dao::dbFailOnError), vb::VbError);
}

} // namespace
