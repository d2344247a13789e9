// The upgrade at every opening: what each state of an older file becomes, that a second run
// changes nothing, and that a run cut short anywhere leaves the file as it was and is completed
// by the next opening.
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "vostira/database/schema.h"
#include "vostira/database/upgrade.h"
#include "vostira/vostira_support.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct StopHere {};

class Upgrade : public ::testing::Test {
public:
    void SetUp() override
    {
        dir_ = vb::App::DataHome() + QStringLiteral("/bazy");
        QDir().mkpath(dir_);
        path_ = file(QStringLiteral("a"));
        fresh(path_);
    }
    void TearDown() override
    {
        vostira::SetUpgradeStepHook({});
        if (db_.IsOpen())
            db_.Close();
        for (const QString &f : QDir(dir_).entryList(QDir::Files))
            QFile::remove(QDir(dir_).filePath(f));
    }
    QString file(const QString &tag) const
    {
        return dir_ + QStringLiteral("/%1_%2.db").arg(
                          QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()), tag);
    }
    void fresh(const QString &path)
    {
        if (db_.IsOpen())
            db_.Close();
        QFile::remove(path);
        vostira::schema::clsStrukturaBazy().CreateDatabase(path, QString(), vb::Variant());
        db_ = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    }
    void exec(const QString &sql) { db_.Execute(sql, dao::dbFailOnError); }
    void drop(const QString &table, const QStringList &columns)
    {
        for (const QString &c : columns)
            db_.TableDefs()[table].Fields().Delete(c);
        db_.TableDefs().Refresh();
    }
    vb::Variant value(const QString &sql) { return db_.OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value(); }
    QString dump()
    {
        db_.Close();
        const QString d = vostiratest::DumpFile(path_);
        db_ = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        return d;
    }
    // The file a new company has after its first opening.
    QString cleanResult()
    {
        const QString other = file(QStringLiteral("clean"));
        vostira::schema::clsStrukturaBazy().CreateDatabase(other, QString(), vb::Variant());
        dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(other);
        vostira::UpgradeDb(d);
        d.Close();
        return vostiratest::DumpFile(other);
    }
    bool hasColumn(const QString &table, const QString &column)
    {
        db_.TableDefs().Refresh();
        return db_.TableDefs()[table].Fields().Contains(column);
    }
    QString dir_, path_;
    dao::Database db_;
};

TEST_F(Upgrade, FirstOpeningWritesOneSettingsRowOfEachTable)
{
    vostira::UpgradeDb(db_);
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM Ustawienia")).toLong());
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM Ustawienia2")).toLong());
    dao::Recordset u = db_.OpenRecordset(QStringLiteral("Ustawienia"), dao::dbOpenSnapshot);
    const std::pair<const char *, bool> flags[] = {{"Data", true},          {"Wstawiany", false},
                                                   {"Nowe", false},         {"CzteryOdcinki", true},
                                                   {"CzteryNaStronie", false}, {"Szary", false}};
    for (const auto &[column, on] : flags)
        EXPECT_EQ(on, u[column].Value().toBool()) << column;
    EXPECT_EQ(0, u["Eliksir"].Value().toLong());
    dao::Recordset m = db_.OpenRecordset(QStringLiteral("Ustawienia2"), dao::dbOpenSnapshot);
    EXPECT_EQ(0, m["MargLewy"].Value().toLong());
    EXPECT_EQ(0, m["MargPrawy"].Value().toLong());
}

TEST_F(Upgrade, SecondOpeningChangesNothing)
{
    vostira::UpgradeDb(db_);
    const QString once = dump();
    EXPECT_EQ(0, vostira::UpgradeDb(db_));
    EXPECT_EQ(once, dump());
    EXPECT_EQ(cleanResult(), once);
}

TEST_F(Upgrade, RunCutShortAfterAnyStepLeavesTheFileAndTheNextOpeningCompletesIt)
{
    const QString clean = cleanResult();
    for (int stopAt = 2; stopAt <= vostira::UpgradeStepCount(); ++stopAt) {
        SCOPED_TRACE(stopAt);
        fresh(path_);
        const QString before = dump();
        vostira::SetUpgradeStepHook([stopAt](int step) {
            if (step == stopAt)
                throw StopHere{};
        });
        EXPECT_THROW(vostira::UpgradeDb(db_), StopHere);
        vostira::SetUpgradeStepHook({});
        EXPECT_EQ(before, dump());
        vostira::UpgradeDb(db_);
        EXPECT_EQ(clean, dump());
    }
}

TEST_F(Upgrade, OlderFilesAreRaisedFromWhatTheyHold)
{
    struct Case {
        const char *name;
        std::function<void(Upgrade &)> prepare;
        std::function<void(Upgrade &)> check;
    };
    const Case cases[] = {
        {"oldest file without the NIP columns",
         [](Upgrade &t) {
             t.drop(QStringLiteral("CYKLICZNE"), {QStringLiteral("Klient_NIP")});
             t.drop(QStringLiteral("PRZELEWY"), {QStringLiteral("Klient_NIP")});
             t.drop(QStringLiteral("KONTRAHENCI"), {QStringLiteral("NIP")});
             t.drop(QStringLiteral("FIRMA"), {QStringLiteral("firma_NIP")});
         },
         [](Upgrade &t) {
             EXPECT_TRUE(t.hasColumn(QStringLiteral("KONTRAHENCI"), QStringLiteral("NIP")));
             EXPECT_TRUE(t.hasColumn(QStringLiteral("FIRMA"), QStringLiteral("firma_NIP")));
         }},
        {"NIP of the transfers there, of the scheduled payments missing",
         [](Upgrade &t) { t.drop(QStringLiteral("CYKLICZNE"), {QStringLiteral("Klient_NIP")}); },
         [](Upgrade &t) {
             EXPECT_TRUE(t.hasColumn(QStringLiteral("CYKLICZNE"), QStringLiteral("Klient_NIP")));
             EXPECT_EQ(1, t.value(QStringLiteral("SELECT COUNT(*) FROM Ustawienia")).toLong());
         }},
        {"settings of the company before the Elixir export",
         [](Upgrade &t) {
             vostira::UpgradeDb(t.db_);
             t.drop(QStringLiteral("Ustawienia"), {QStringLiteral("Eliksir")});
             t.exec(QStringLiteral("DELETE * FROM Ustawienia"));
             t.exec(QStringLiteral("INSERT INTO Ustawienia (Data, Wstawiany, Nowe, CzteryOdcinki, CzteryNaStronie, Szary) "
                                   "VALUES (False, True, True, False, True, True)"));
         },
         [](Upgrade &t) {
             EXPECT_EQ(1, t.value(QStringLiteral("SELECT COUNT(*) FROM Ustawienia")).toLong());
             EXPECT_EQ(1, t.value(QStringLiteral("SELECT COUNT(*) FROM Ustawienia WHERE Data = True AND Wstawiany = False "
                                                 "AND Nowe = False AND Szary = False AND Eliksir = 0")).toLong());
         }},
        {"company row before the short names",
         [](Upgrade &t) {
             vostira::UpgradeDb(t.db_);
             t.exec(QStringLiteral("INSERT INTO FIRMA (NAZWA) VALUES ('Stara')"));
             t.drop(QStringLiteral("FIRMA"), {QStringLiteral("NAZWA_SKROCONA"), QStringLiteral("NAZWA_SKROCONACD"),
                                              QStringLiteral("TYPIDENTZUS"), QStringLiteral("IDENTZUS"),
                                              QStringLiteral("TYPIDENTPOD"), QStringLiteral("IDENTPOD")});
         },
         [](Upgrade &t) {
             EXPECT_EQ(0, t.value(QStringLiteral("SELECT TYPIDENTZUS FROM FIRMA")).toLong());
             EXPECT_EQ(0, t.value(QStringLiteral("SELECT TYPIDENTPOD FROM FIRMA")).toLong());
             EXPECT_TRUE(t.value(QStringLiteral("SELECT NAZWA_SKROCONA FROM FIRMA")).isNull());
             EXPECT_TRUE(t.value(QStringLiteral("SELECT IDENTPOD FROM FIRMA")).isNull());
         }},
        {"transfers before the social-insurance and tax columns",
         [](Upgrade &t) {
             vostira::UpgradeDb(t.db_);
             t.exec(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ) VALUES (1)"));
             t.drop(QStringLiteral("PRZELEWY"),
                    {QStringLiteral("ZUS_NrRachunku"), QStringLiteral("ZUS_TypWplaty"), QStringLiteral("ZUS_Rok"),
                     QStringLiteral("ZUS_Miesiac"), QStringLiteral("ZUS_NrDeklaracji"), QStringLiteral("ZUS_CzyZus"),
                     QStringLiteral("POD_Rok"), QStringLiteral("POD_TypOkresu"), QStringLiteral("POD_NrOkresu"),
                     QStringLiteral("POD_Symbol"), QStringLiteral("POD_Identyfikacja"), QStringLiteral("POD_CzyPodatki")});
         },
         [](Upgrade &t) {
             EXPECT_EQ(0, t.value(QStringLiteral("SELECT ZUS_CzyZus FROM PRZELEWY")).toLong());
             EXPECT_EQ(0, t.value(QStringLiteral("SELECT POD_CzyPodatki FROM PRZELEWY")).toLong());
             EXPECT_TRUE(t.value(QStringLiteral("SELECT ZUS_Rok FROM PRZELEWY")).isNull());
         }},
        {"file raised before the automation server noted the calls it stored",
         [](Upgrade &t) {
             vostira::UpgradeDb(t.db_);
             t.exec(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ) VALUES (1)"));
             t.db_.TableDefs().Delete(QStringLiteral("SERWER_ZLECENIA"));
             t.db_.TableDefs().Refresh();
         },
         [](Upgrade &t) {
             EXPECT_EQ(1, t.value(QStringLiteral("SELECT COUNT(*) FROM PRZELEWY")).toLong());
             EXPECT_EQ(0, t.value(QStringLiteral("SELECT COUNT(*) FROM SERWER_ZLECENIA")).toLong());
             const QString note = QStringLiteral("INSERT INTO SERWER_ZLECENIA (ID_ZLECENIA, PRZELEW_ID) VALUES ('x', 1)");
             t.exec(note);
             EXPECT_THROW(t.exec(note), vb::VbError) << "one row per call";
             t.exec(QStringLiteral("DELETE * FROM SERWER_ZLECENIA"));
         }},
        {"complete file whose margins row is lost",
         [](Upgrade &t) {
             vostira::UpgradeDb(t.db_);
             t.exec(QStringLiteral("DELETE * FROM Ustawienia2"));
         },
         [](Upgrade &t) { EXPECT_EQ(0, t.value(QStringLiteral("SELECT COUNT(*) FROM Ustawienia2")).toLong()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fresh(path_);
        c.prepare(*this);
        vostira::UpgradeDb(db_);
        c.check(*this);
        for (const vostira::schema::Table &t : vostira::schema::FullSchema())
            for (const vostira::schema::Column &col : t.columns)
                EXPECT_TRUE(hasColumn(t.name, col.name)) << t.name.toStdString() << "." << col.name.toStdString();
        const QString once = dump();
        EXPECT_EQ(0, vostira::UpgradeDb(db_));
        EXPECT_EQ(once, dump());
    }
}

TEST_F(Upgrade, MissingTableFailsTheOpeningAndLeavesTheFile)
{
    db_.TableDefs().Delete(QStringLiteral("FIRMA"));
    const QString before = dump();
    EXPECT_THROW(vostira::UpgradeDb(db_), vb::VbError);
    EXPECT_EQ(before, dump());
}

} // namespace
