// The import of an older company file: rows keep their keys, a failure anywhere leaves the
// company as it was, rows whose key is taken are left out and counted.
#include "shell_support.h"
#include "vostira/database/upgrade.h"
#include "vostira/shell/firma.h"
#include "vostira/shell/importfirm.h"

namespace {

class Import : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        makeSource();
        open();
    }
    void makeSource()
    {
        source_ = common::DatabaseFolder + QStringLiteral("stara firma o'brien.db");
        QFile::remove(source_);
        vostira::schema::clsStrukturaBazy().CreateDatabase(source_, QString(), vb::Variant());
        dao::Database s = dao::DBEngine::Workspaces(0).OpenDatabase(source_);
        vostira::UpgradeDb(s);
        const auto exec = [&](const QString &sql) { s.Execute(sql, dao::dbFailOnError); };
        exec(QStringLiteral("INSERT INTO FIRMA (NAZWA, BANK_NAZWA1, STAN_KONTA1) VALUES ('Stara Firma', 'PKO', 100)"));
        for (int i = 1; i <= 9; ++i)
            exec(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, BANK_NAZWA, BANK_KONTO) VALUES ('K%1', 'b', 'k')").arg(i));
        exec(QStringLiteral("DELETE * FROM KONTRAHENCI WHERE ID NOT IN (5, 9)"));
        exec(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ, KLIENT_ID, KLIENT_NAZWA, WARTOSC) VALUES (1, 9, 'K9', 12.5)"));
        exec(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ, KLIENT_ID, KLIENT_NAZWA, WARTOSC) VALUES (1, 5, 'K5', 7)"));
        exec(QStringLiteral("INSERT INTO CYKLICZNE (NAZWA, WARTOSC, M3) VALUES ('Czynsz', 900, True)"));
        s.Close();
    }
    vostira::ImportResult importFrom(const vostira::ImportChoice &choice = {})
    {
        std::unique_ptr<vostira::IOlderCompany> src = vostira::OpenOlderCompany(source_);
        return vostira::ImportTables(db(), *src, choice);
    }
    void alterSource(const std::function<void(dao::Database &)> &change)
    {
        dao::Database s = dao::DBEngine::Workspaces(0).OpenDatabase(source_);
        change(s);
        s.Close();
    }
    QString source_;
};

TEST_F(Import, IntoANewCompanyEveryRowKeepsItsKeyAndItsLinks)
{
    const vostira::ImportResult r = importFrom();
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(0, r.rowsSkipped);
    EXPECT_EQ(QStringLiteral("Stara Firma"), value(QStringLiteral("SELECT NAZWA FROM FIRMA")).toString());
    EXPECT_EQ(2, value(QStringLiteral("SELECT COUNT(*) FROM KONTRAHENCI WHERE ID IN (5, 9)")).toLong());
    EXPECT_EQ(2, value(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY P INNER JOIN KONTRAHENCI K ON P.KLIENT_ID = K.ID "
                                      "WHERE P.KLIENT_NAZWA = K.NAZWA")).toLong());
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM CYKLICZNE WHERE NAZWA = 'Czynsz' AND M3 = True")).toLong());

    // Again from the same file: the company row is replaced, the other rows are there already.
    const vostira::ImportResult again = importFrom();
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(5, again.rowsSkipped);
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toLong());
    EXPECT_EQ(2, value(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong());
}

TEST_F(Import, OnlyTheChosenTablesAreTouched)
{
    struct Case {
        const char *name;
        vostira::ImportChoice choice;
        int firma, kontrahenci, przelewy, cykliczne;
    };
    const Case cases[] = {
        {"nothing", {false, false, false, false}, 0, 1, 0, 0},
        {"company only", {true, false, false, false}, 1, 1, 0, 0},
        {"scheduled payments only", {false, false, true, false}, 0, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vostira::CloseCompany();
        QFile::remove(path_);
        vostira::schema::clsStrukturaBazy().CreateDatabase(path_, QString(), vb::Variant());
        open();
        db().Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA) VALUES ('Własny')"), dao::dbFailOnError);
        EXPECT_TRUE(importFrom(c.choice).ok);
        EXPECT_EQ(c.firma, value(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toLong());
        EXPECT_EQ(c.kontrahenci, value(QStringLiteral("SELECT COUNT(*) FROM KONTRAHENCI")).toLong());
        EXPECT_EQ(c.przelewy, value(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong());
        EXPECT_EQ(c.cykliczne, value(QStringLiteral("SELECT COUNT(*) FROM CYKLICZNE")).toLong());
    }
}

TEST_F(Import, FailingHalfWayLeavesTheCompanyUnchanged)
{
    vostira::FirmaRow own;
    own.nazwa = QStringLiteral("Obecna");
    vostira::SaveFirma(db(), own, 0);
    db().Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA) VALUES ('Własny')"), dao::dbFailOnError);
    vostira::CloseCompany();
    const QString before = vostiratest::DumpFile(path_);
    struct Case {
        const char *name;
        std::function<void(dao::Database &)> change;
        const char *failed;
    };
    const Case cases[] = {
        {"file without scheduled payments",
         [](dao::Database &s) { s.TableDefs().Delete(QStringLiteral("CYKLICZNE")); }, "CYKLICZNE"},
        {"contractors with a column the company lacks",
         [](dao::Database &s) {
             dao::TableDef t = s.TableDefs()[QStringLiteral("KONTRAHENCI")];
             t.Fields().Append(t.CreateField(QStringLiteral("REGON"), dao::dbText, 14));
         },
         "KONTRAHENCI"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeSource();
        alterSource(c.change);
        open();
        const vostira::ImportResult r = importFrom();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(QString::fromLatin1(c.failed), r.failedTable);
        EXPECT_FALSE(r.error.isEmpty());
        vostira::CloseCompany();
        EXPECT_EQ(before, vostiratest::DumpFile(path_));
    }
}

TEST_F(Import, SameFileIsKnownUnderAnotherSpelling)
{
    EXPECT_TRUE(vostira::SameFile(path_, QDir(common::DatabaseFolder).filePath(QStringLiteral("./")) + QFileInfo(path_).fileName()));
    EXPECT_FALSE(vostira::SameFile(path_, source_));
}

} // namespace
