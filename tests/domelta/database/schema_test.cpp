// The company file of domelta: what a new file holds, and the builder calls it is made with.
#include "domelta/database/schema.h"
#include "domelta/domelta_support.h"
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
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
    }
    void TearDown() override
    {
        if (db_.IsOpen())
            db_.Close();
        QFile::remove(path_);
    }
    void create(const QString &name, const vb::Variant &version)
    {
        domelta::schema::clsStrukturaBazy().CreateDatabase(path_, name, version);
        db_ = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    }
    QStringList columns(const QString &table) const
    {
        QStringList names;
        dao::Fields f = db_.TableDefs()[table].Fields();
        for (int i = 0; i < f.Count(); ++i)
            names << f[i].Name();
        return names;
    }
    vb::Variant value(const QString &sql) { return db_.OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value(); }
    QString path_;
    dao::Database db_;
};

TEST_F(NewCompanyFile, HoldsTheNineTablesWithTheirColumnsInOrder)
{
    create(QStringLiteral("Firma"), vb::Variant(1));
    struct Case {
        const char *table;
        QStringList columns;
    };
    const Case cases[] = {
        {"tWersja", {"Wersja"}},
        {"FIRMA", {"NAZWA", "NAZWA1", "ULICA", "NR_DOMU", "NR_LOKALU", "KOD", "MIASTO", "NIP", "REGON", "PESEL"}},
        {"KASY", {"ID", "NAZWA", "STAN", "NR_KP", "NR_KW", "NR_RK", "DATA_BILANSU"}},
        {"KONTRAHENCI", {"WYBRANY", "ID", "NAZWA", "NAZWA1", "ULICA", "KOD", "MIASTO", "NIP"}},
        {"KPKW", {"ID", "RODZAJ", "NUMER", "NUMER_R", "KLIENT_ID", "KLIENT_NAZWA", "KLIENT_NAZWA1", "KLIENT_ULICA",
                  "KLIENT_KOD", "KLIENT_MIASTO", "KLIENT_NIP", "WARTOSC", "DATA_DOKUMENTU", "OPERACJA", "NR_KASY"}},
        {"KPKW_LISTA", {"ID", "KPKW_ID", "TRESC", "WARTOSC", "KONTO"}},
        {"OPERACJA", {"ID", "NAZWA"}},
        {"RK", {"ID", "NUMER", "NUMER_R", "OD_DNIA", "DO_DNIA", "NR_KASY", "STAN_KASY_P", "STAN_KASY_O", "ILOSC_KP",
                "ILOSC_KW", "OBROTY_P", "OBROTY_R"}},
        {"TRESC", {"ID", "NAZWA"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.columns, columns(QString::fromLatin1(c.table))) << c.table;
    EXPECT_EQ(9, db_.TableDefs().Count());
}

TEST_F(NewCompanyFile, StartsWithTheNameTheVersionAndRegisters1To99)
{
    create(QStringLiteral("Kasa \"Pod Lipą\" O'Brien"), vb::Variant(7));
    EXPECT_EQ(QStringLiteral("Kasa \"Pod Lipą\" O'Brien"), value(QStringLiteral("SELECT NAZWA FROM FIRMA")).toString());
    EXPECT_TRUE(value(QStringLiteral("SELECT ULICA FROM FIRMA")).isNull());
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toLong());
    EXPECT_EQ(7, value(QStringLiteral("SELECT Wersja FROM tWersja")).toLong());
    EXPECT_EQ(99, value(QStringLiteral("SELECT COUNT(*) FROM KASY")).toLong());
    EXPECT_EQ(99, value(QStringLiteral("SELECT MAX(ID) FROM KASY")).toLong());
    struct Case {
        int id;
        const char *name;
    };
    for (const Case &c : {Case{1, "01"}, Case{9, "09"}, Case{10, "10"}, Case{99, "99"}}) {
        dao::Recordset r = db_.OpenRecordset(QStringLiteral("SELECT * FROM KASY WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                             {vb::Variant(c.id)});
        EXPECT_EQ(QString::fromLatin1(c.name), r["NAZWA"].Value().toString()) << c.id;
        EXPECT_EQ(0, r["STAN"].Value().toLong());
        EXPECT_EQ(1, r["NR_KP"].Value().toLong());
        EXPECT_EQ(1, r["NR_KW"].Value().toLong());
        EXPECT_EQ(1, r["NR_RK"].Value().toLong());
        EXPECT_TRUE(r["DATA_BILANSU"].Value().isNull());
    }
    for (const char *t : {"KONTRAHENCI", "KPKW", "KPKW_LISTA", "OPERACJA", "RK", "TRESC"})
        EXPECT_EQ(0, value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toLong()) << t;
}

TEST_F(NewCompanyFile, RegisterColumnsHoldTheirRanges)
{
    create(QStringLiteral("F"), vb::Variant(1));
    db_.Execute(QStringLiteral("INSERT INTO RK (NR_KASY) VALUES (399)"), dao::dbFailOnError);
    db_.Execute(QStringLiteral("INSERT INTO KPKW (NR_KASY) VALUES (399)"), dao::dbFailOnError);
    EXPECT_EQ(399, value(QStringLiteral("SELECT NR_KASY FROM RK")).toLong());
    EXPECT_EQ(399, value(QStringLiteral("SELECT NR_KASY FROM KPKW")).toLong()) << "a document of the last register";
    EXPECT_EQ(dao::dbInteger, db_.TableDefs()[QStringLiteral("KPKW")].Fields()[QStringLiteral("NR_KASY")].Type());
}

// A builder that records its calls and can refuse to open the file.
class RecordingBuilder : public components::IBudowaBazy {
public:
    RecordingBuilder(QStringList &log, bool opens, QStringList existing) : log_(log), opens_(opens), existing_(std::move(existing)) {}
    bool OtworzPlik(const QString &) override
    {
        log_ << QStringLiteral("open");
        return opens_;
    }
    bool NowaTabela(const QString &name) override
    {
        log_ << QStringLiteral("table ") + name;
        return !existing_.contains(name);
    }
    bool DodajPole(const QString &name, int, int, const std::optional<vb::Variant> &, const std::optional<vb::Variant> &,
                   const QString &) override
    {
        log_ << QStringLiteral("field ") + name;
        return true;
    }
    bool DodajIndeks(const QString &name, const QString &column, int primary, int) override
    {
        log_ << QStringLiteral("index %1 %2 %3").arg(name, column).arg(primary);
        return true;
    }
    bool ZakonczTabele() override
    {
        log_ << QStringLiteral("end");
        return true;
    }
    void ZamknijPlik() override { log_ << QStringLiteral("close"); }

private:
    QStringList &log_;
    bool opens_;
    QStringList existing_;
};

TEST(SchemaBuilderCalls, ExistingTablesAreLeftAndAFileThatDoesNotOpenGetsNoTables)
{
    QStringList log;
    const auto builder = [&](bool opens, QStringList existing) {
        return domelta::schema::clsStrukturaBazy([&, opens, existing] {
            return std::make_unique<RecordingBuilder>(log, opens, existing);
        });
    };
    const QString nowhere = vb::App::DataHome() + QStringLiteral("/brak/brak.db");
    // A builder that cannot open builds nothing; the first rows are still tried, and their
    // failure reaches the caller.
    EXPECT_THROW(builder(false, {}).CreateDatabase(nowhere, QStringLiteral("F"), vb::Variant(1)), vb::VbError);
    EXPECT_EQ(QStringList{QStringLiteral("open")}, log);

    log.clear();
    EXPECT_ANY_THROW(builder(true, {QStringLiteral("KASY")}).CreateDatabase(nowhere, QStringLiteral("F"), vb::Variant(1)));
    EXPECT_EQ(QStringLiteral("open"), log.front());
    EXPECT_EQ(QStringLiteral("close"), log.back());
    const int kasy = int(log.indexOf(QStringLiteral("table KASY")));
    EXPECT_EQ(QStringLiteral("table KONTRAHENCI"), log.at(kasy + 1)) << "an existing table gets no column";
    EXPECT_TRUE(log.contains(QStringLiteral("index PrimaryKey ID -1")));
    EXPECT_TRUE(log.contains(QStringLiteral("index RODZAJ RODZAJ 0")));
    const int firma = int(log.indexOf(QStringLiteral("table FIRMA")));
    EXPECT_EQ(QStringLiteral("end"), log.at(firma + 11)) << "FIRMA has ten columns and no index";
}

} // namespace
