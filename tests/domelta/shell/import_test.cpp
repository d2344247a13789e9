// The import of another company file: the chosen categories copied with their keys in one
// transaction, a failure half-way leaving the company unchanged and naming the statement.
#include "domelta/database/upgrade.h"
#include "domelta/shell/importfirm.h"
#include "platform/vb/error.h"
#include "shell_support.h"

namespace {

class Import : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        Domelta::SetUp();
        prepare();
    }
    // A source company with a document of each kind, and the company open.
    void prepare()
    {
        source_ = file(QStringLiteral("zrodlo"));
        domelta::schema::clsStrukturaBazy().CreateDatabase(source_, QStringLiteral("Stara Kasa"), vb::Variant(1));
        dao::Database s = dao::DBEngine::Workspaces(0).OpenDatabase(source_);
        domelta::UpgradeDb(s);
        for (const char *sql : {"UPDATE FIRMA SET NIP = '123', MIASTO = 'Opole'",
                                "INSERT INTO KONTRAHENCI (ID, NAZWA) VALUES (4, 'Nowak')",
                                "INSERT INTO KPKW (ID, RODZAJ, NUMER, KLIENT_ID, NR_KASY, WARTOSC) VALUES (10, 'KP', 1, 4, 2, 150)",
                                "INSERT INTO KPKW (ID, RODZAJ, NUMER, KLIENT_ID, NR_KASY, WARTOSC) VALUES (11, 'KW', 1, 4, 2, 20)",
                                "INSERT INTO KPKW_LISTA (ID, KPKW_ID, TRESC, WARTOSC) VALUES (100, 10, 'a', 100)",
                                "INSERT INTO KPKW_LISTA (ID, KPKW_ID, TRESC, WARTOSC) VALUES (101, 10, 'b', 50)",
                                "INSERT INTO KPKW_LISTA (ID, KPKW_ID, TRESC, WARTOSC) VALUES (102, 11, 'c', 20)",
                                "INSERT INTO RK (ID, NUMER, NR_KASY) VALUES (3, 1, 2)",
                                "INSERT INTO OPERACJA (ID, NAZWA) VALUES (1, 'Wpłata')",
                                "INSERT INTO TRESC (ID, NAZWA) VALUES (1, 'Zaliczka')",
                                "UPDATE tWersja SET IleKas = 5, RNr1 = 'S'"})
            s.Execute(QString::fromUtf8(sql), dao::dbFailOnError);
        s.Close();
        open();
        db().Execute(QStringLiteral("UPDATE tWersja SET IleKas = 40, RNr1 = 'T'"), dao::dbFailOnError);
    }
    common::ImportResult importFrom(const domelta::ImportChoice &choice = {})
    {
        std::unique_ptr<common::IOlderCompany> src = common::OpenOlderCompany(source_);
        return domelta::ImportTables(db(), *src, choice);
    }
    long count(const char *table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toLong(); }
    QString source_;
};

TEST_F(Import, AllCategoriesIntoANewCompanyKeepTheKeysAndTheSettings)
{
    const common::ImportResult r = importFrom();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(QStringLiteral("Stara Kasa"), value(QStringLiteral("SELECT NAZWA FROM FIRMA")).toString());
    EXPECT_EQ(1, count("FIRMA"));
    EXPECT_EQ(2, count("KPKW"));
    EXPECT_EQ(3, count("KPKW_LISTA"));
    EXPECT_EQ(4, value(QStringLiteral("SELECT KLIENT_ID FROM KPKW WHERE ID = 10")).toLong());
    EXPECT_EQ(QStringLiteral("Nowak"), value(QStringLiteral("SELECT NAZWA FROM KONTRAHENCI WHERE ID = 4")).toString());
    EXPECT_EQ(1, count("RK"));
    EXPECT_EQ(399, count("KASY")) << "the company's registers stay";
    EXPECT_EQ((QStringList{"KASY"}), r.tablesWithSkips);
    EXPECT_EQ(40, value(QStringLiteral("SELECT IleKas FROM tWersja")).toLong());
    EXPECT_EQ(QStringLiteral("T"), value(QStringLiteral("SELECT RNr1 FROM tWersja")).toString());
    EXPECT_EQ(QStringLiteral("Import zakończono pomyślnie"), domelta::ImportOutcomeText(r));
}

TEST_F(Import, OnlyTheChosenCategoriesAreCopied)
{
    domelta::ImportChoice only;
    only.firma = only.dokumenty = only.raporty = only.slowniki = false;
    ASSERT_TRUE(importFrom(only).ok);
    EXPECT_EQ(1, count("KONTRAHENCI"));
    EXPECT_EQ(0, count("KPKW"));
    EXPECT_EQ(QStringLiteral("Kasa Sp. z o.o."), value(QStringLiteral("SELECT NAZWA FROM FIRMA")).toString());
}

TEST_F(Import, LinesOfADocumentLeftOutNeverJoinTheCompanysDocument)
{
    db().Execute(QStringLiteral("INSERT INTO KPKW (ID, RODZAJ, NUMER, WARTOSC) VALUES (10, 'KP', 7, 1)"), dao::dbFailOnError);
    const common::ImportResult r = importFrom();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.tablesWithSkips.contains(QStringLiteral("KPKW")));
    EXPECT_EQ(7, value(QStringLiteral("SELECT NUMER FROM KPKW WHERE ID = 10")).toLong()) << "the company's document stays";
    EXPECT_EQ(0, value(QStringLiteral("SELECT COUNT(*) FROM KPKW_LISTA WHERE KPKW_ID = 10")).toLong());
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM KPKW_LISTA WHERE KPKW_ID = 11")).toLong());
}

TEST_F(Import, AFailureHalfWayLeavesTheCompanyUnchangedAndNamesTheStatement)
{
    struct Case {
        const char *name;
        const char *spoil;        // what is done to the source
        const char *table;        // the table named
        const char *statement;    // a part of the statement named
    };
    const Case cases[] = {
        {"a table missing late in the run", "DROP TABLE TRESC", "TRESC", "TRESC"},
        {"a column the company lacks", "ALTER TABLE KONTRAHENCI ADD COLUMN EMAIL TEXT", "KONTRAHENCI", "KONTRAHENCI"},
        {"the last table missing", "DROP TABLE KONTRAHENCI", "KONTRAHENCI", "KONTRAHENCI"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        domelta::CloseCompany();
        QFile::remove(path_);
        domelta::schema::clsStrukturaBazy().CreateDatabase(path_, QStringLiteral("Kasa Sp. z o.o."), vb::Variant(1));
        prepare();
        dao::Database s = dao::DBEngine::Workspaces(0).OpenDatabase(source_);
        s.Execute(QString::fromLatin1(c.spoil), dao::dbFailOnError);
        s.Close();
        const QString before = dump();
        const common::ImportResult r = importFrom();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(QString::fromLatin1(c.table), r.failedTable);
        EXPECT_TRUE(r.failedStatement.contains(QString::fromLatin1(c.statement))) << r.failedStatement.toStdString();
        EXPECT_EQ(before, dump()) << "FIRMA emptied and documents copied before the failure are undone";
        const QString text = domelta::ImportOutcomeText(r);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Import zakończono z błędami"))) << text.toStdString();
        EXPECT_TRUE(text.contains(r.failedStatement));
    }
}

TEST(ImportBoxes, DocumentsAreImportedOnlyWithTheCompanyRow)
{
    struct Case {
        bool firma, dokumenty;
        bool firmaAfter, message;
    };
    const Case cases[] = {
        {true, true, true, false}, {false, true, true, true}, {false, false, false, false}, {true, false, true, false}};
    for (const Case &c : cases) {
        const domelta::BoxRule r = domelta::ApplyBoxRule(c.firma, c.dokumenty);
        EXPECT_EQ(c.firmaAfter, r.firma) << c.firma << c.dokumenty;
        EXPECT_EQ(c.message, r.message) << c.firma << c.dokumenty;
    }
}

} // namespace
