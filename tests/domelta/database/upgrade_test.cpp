// The upgrade at every opening: a new file raised to the full schema, older files raised from
// what they hold, existing values kept, and a run cut short leaving the file as it was.
#include "domelta/database/schema.h"
#include "domelta/database/upgrade.h"
#include "domelta/domelta_support.h"
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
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
        fresh();
    }
    void TearDown() override
    {
        domelta::SetUpgradeStepHook({});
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
    void fresh()
    {
        if (db_.IsOpen())
            db_.Close();
        QFile::remove(path_);
        domelta::schema::clsStrukturaBazy().CreateDatabase(path_, QStringLiteral("Firma"), vb::Variant(1));
        db_ = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    }
    void exec(const QString &sql) { db_.Execute(sql, dao::dbFailOnError); }
    void drop(const QStringList &columns)
    {
        for (const QString &c : columns)
            db_.TableDefs()[QStringLiteral("tWersja")].Fields().Delete(c);
        db_.TableDefs().Refresh();
    }
    // KPKW.NR_KASY as files made before registers ran past 255 hold it: a byte.
    void narrowRegisterColumn()
    {
        dao::TableDef td = db_.TableDefs()[QStringLiteral("KPKW")];
        td.Fields().Delete(QStringLiteral("NR_KASY"));
        dao::Field f = td.CreateField(QStringLiteral("NR_KASY"), dao::dbByte);
        f.SetDefaultValue(vb::Variant(std::uint8_t(0)));
        td.Fields().Append(f);
        db_.TableDefs().Refresh();
    }
    vb::Variant value(const QString &sql) { return db_.OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value(); }
    long count(const QString &where)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM KASY WHERE ") + where).toLong();
    }
    bool has(const QString &column)
    {
        db_.TableDefs().Refresh();
        return db_.TableDefs()[QStringLiteral("tWersja")].Fields().Contains(column);
    }
    // The columns of KPKW's numbering index in order; empty when the file lacks it.
    QStringList numberIndexColumns()
    {
        db_.TableDefs().Refresh();
        dao::Indexes indexes = db_.TableDefs()[QStringLiteral("KPKW")].Indexes();
        QStringList names;
        for (int i = 0; i < indexes.Count(); ++i) {
            if (indexes[i].Name() != QString::fromLatin1(domelta::schema::KpKwNumberIndex))
                continue;
            const dao::Fields f = indexes[i].Fields();
            for (int k = 0; k < f.Count(); ++k)
                names << f[k].Name();
        }
        return names;
    }
    void dropNumberIndex()
    {
        db_.TableDefs()[QStringLiteral("KPKW")].Indexes().Delete(QString::fromLatin1(domelta::schema::KpKwNumberIndex));
        db_.TableDefs().Refresh();
    }
    void addNumberIndex()
    {
        dao::TableDef td = db_.TableDefs()[QStringLiteral("KPKW")];
        dao::Index x = td.CreateIndex(QString::fromLatin1(domelta::schema::KpKwNumberIndex));
        for (const QString &c : NumberIndex)
            x.Fields().Append(x.CreateField(c));
        td.Indexes().Append(x);
        db_.TableDefs().Refresh();
    }
    inline static const QStringList NumberIndex = {QStringLiteral("NR_KASY"), QStringLiteral("RODZAJ"),
                                                   QStringLiteral("NUMER"), QStringLiteral("DATA_DOKUMENTU")};
    QString dump()
    {
        db_.Close();
        const QString d = domeltatest::DumpFile(path_);
        db_ = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        return d;
    }
    QString dir_, path_;
    dao::Database db_;
};

TEST_F(Upgrade, FirstOpeningAddsTheSettingsAndRegisters100To399)
{
    EXPECT_EQ(5, domelta::UpgradeDb(db_));
    for (const char *c : {"RNr1", "RNr2", "IleKas", "DwaNaStr"})
        EXPECT_TRUE(has(QString::fromLatin1(c))) << c;
    EXPECT_EQ(5, value(QStringLiteral("SELECT Wersja FROM tWersja")).toLong());
    EXPECT_EQ(NumberIndex, numberIndexColumns());
    EXPECT_EQ(99, value(QStringLiteral("SELECT IleKas FROM tWersja")).toLong());
    EXPECT_EQ(0, value(QStringLiteral("SELECT DwaNaStr FROM tWersja")).toLong());
    EXPECT_TRUE(value(QStringLiteral("SELECT RNr1 FROM tWersja")).isNull());
    EXPECT_EQ(399, count(QStringLiteral("ID BETWEEN 1 AND 399")));
    EXPECT_EQ(QStringLiteral("100"), value(QStringLiteral("SELECT NAZWA FROM KASY WHERE ID = 100")).toString());
    EXPECT_EQ(QStringLiteral("399"), value(QStringLiteral("SELECT NAZWA FROM KASY WHERE ID = 399")).toString());
    EXPECT_EQ(QStringLiteral("01"), value(QStringLiteral("SELECT NAZWA FROM KASY WHERE ID = 1")).toString());
    EXPECT_EQ(1, value(QStringLiteral("SELECT NR_RK FROM KASY WHERE ID = 250")).toLong());

    const QString once = dump();
    EXPECT_EQ(0, domelta::UpgradeDb(db_)) << "a raised file is not written again";
    EXPECT_EQ(once, dump());
}

TEST_F(Upgrade, OlderFilesAreRaisedFromWhatTheyHoldAndKeepTheirValues)
{
    struct Case {
        const char *name;
        std::function<void(Upgrade &)> prepare;
        std::function<void(Upgrade &)> check;
    };
    const Case cases[] = {
        {"RNr1 there but not RNr2: the step tests RNr1 alone",
         [](Upgrade &t) {
             domelta::UpgradeDb(t.db_);
             t.drop({QStringLiteral("RNr2")});
         },
         [](Upgrade &t) { EXPECT_FALSE(t.has(QStringLiteral("RNr2"))); }},
        {"the later columns there, RNr1 missing: version 2 and the settings kept",
         [](Upgrade &t) {
             domelta::UpgradeDb(t.db_);
             t.exec(QStringLiteral("UPDATE tWersja SET IleKas = 12, DwaNaStr = 1, Wersja = 4"));
             t.drop({QStringLiteral("RNr1"), QStringLiteral("RNr2")});
         },
         [](Upgrade &t) {
             EXPECT_TRUE(t.has(QStringLiteral("RNr1")));
             EXPECT_TRUE(t.has(QStringLiteral("RNr2")));
             EXPECT_EQ(2, t.value(QStringLiteral("SELECT Wersja FROM tWersja")).toLong());
             EXPECT_EQ(12, t.value(QStringLiteral("SELECT IleKas FROM tWersja")).toLong());
             EXPECT_EQ(1, t.value(QStringLiteral("SELECT DwaNaStr FROM tWersja")).toLong());
         }},
        {"registers 100 to 399 there, the last stored row below 100: nothing added, names kept",
         [](Upgrade &t) {
             domelta::UpgradeDb(t.db_);
             t.exec(QStringLiteral("UPDATE KASY SET NAZWA = 'Sejf', NR_KP = 15 WHERE ID = 150"));
             t.exec(QStringLiteral("DELETE FROM KASY WHERE ID = 5"));
             t.exec(QStringLiteral("INSERT INTO KASY (ID, NAZWA, STAN, NR_KP, NR_KW, NR_RK) VALUES (5, '05', 0, 1, 1, 1)"));
         },
         [](Upgrade &t) {
             EXPECT_EQ(399, t.count(QStringLiteral("ID > 0")));
             EXPECT_EQ(QStringLiteral("Sejf"), t.value(QStringLiteral("SELECT NAZWA FROM KASY WHERE ID = 150")).toString());
             EXPECT_EQ(15, t.value(QStringLiteral("SELECT NR_KP FROM KASY WHERE ID = 150")).toLong());
         }},
        {"the last stored register is 100 or more: nothing added although some are missing",
         [](Upgrade &t) {
             domelta::UpgradeDb(t.db_);
             t.exec(QStringLiteral("DELETE FROM KASY WHERE ID BETWEEN 200 AND 210"));
         },
         [](Upgrade &t) { EXPECT_EQ(0, t.count(QStringLiteral("ID BETWEEN 200 AND 210"))); }},
        {"an empty register table gets 100 to 399 only",
         [](Upgrade &t) { t.exec(QStringLiteral("DELETE FROM KASY")); },
         [](Upgrade &t) {
             EXPECT_EQ(300, t.count(QStringLiteral("ID > 0")));
             EXPECT_EQ(0, t.count(QStringLiteral("ID < 100")));
         }},
        {"a file raised before the numbering index: the index and version 5, the documents kept",
         [](Upgrade &t) {
             domelta::UpgradeDb(t.db_);
             t.dropNumberIndex();
             t.exec(QStringLiteral("UPDATE tWersja SET Wersja = 4"));
             t.exec(QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NR_KASY) VALUES ('KP', 7, 3)"));
         },
         [](Upgrade &t) {
             EXPECT_EQ(NumberIndex, t.numberIndexColumns());
             EXPECT_EQ(5, t.value(QStringLiteral("SELECT Wersja FROM tWersja")).toLong());
             EXPECT_EQ(1, t.value(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NUMER = 7")).toLong());
         }},
        {"a byte register column under the numbering index: widened, the index made again",
         [](Upgrade &t) {
             domelta::UpgradeDb(t.db_);
             t.dropNumberIndex();
             t.narrowRegisterColumn();
             t.addNumberIndex();
         },
         [](Upgrade &t) {
             EXPECT_EQ(dao::dbInteger,
                       t.db_.TableDefs()[QStringLiteral("KPKW")].Fields()[QStringLiteral("NR_KASY")].Type());
             EXPECT_EQ(NumberIndex, t.numberIndexColumns());
         }},
        {"a version row that is missing: the columns are added",
         [](Upgrade &t) { t.exec(QStringLiteral("DELETE FROM tWersja")); },
         [](Upgrade &t) {
             EXPECT_TRUE(t.has(QStringLiteral("DwaNaStr")));
             EXPECT_EQ(0, t.value(QStringLiteral("SELECT COUNT(*) FROM tWersja")).toLong());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.prepare(*this);
        domelta::UpgradeDb(db_);
        c.check(*this);
    }
}

TEST_F(Upgrade, AFileWithoutTheVersionTableIsRefusedUnchanged)
{
    exec(QStringLiteral("DROP TABLE tWersja"));
    db_.TableDefs().Refresh();
    const QString before = dump();
    EXPECT_THROW(domelta::UpgradeDb(db_), vb::VbError);
    EXPECT_EQ(before, dump());
}

TEST_F(Upgrade, RunCutShortAfterAnyStepLeavesTheFileAndTheNextOpeningCompletesIt)
{
    const QString clean = [this] {
        domelta::UpgradeDb(db_);
        return dump();
    }();
    for (int stopAt = 1; stopAt <= domelta::UpgradeStepCount(); ++stopAt) {
        SCOPED_TRACE(stopAt);
        fresh();
        narrowRegisterColumn();   // an old file: every step has its work
        const QString before = dump();
        domelta::SetUpgradeStepHook([stopAt](int step) {
            if (step == stopAt)
                throw StopHere{};
        });
        EXPECT_THROW(domelta::UpgradeDb(db_), StopHere);
        domelta::SetUpgradeStepHook({});
        EXPECT_EQ(before, dump());
        domelta::UpgradeDb(db_);
        EXPECT_EQ(clean, dump());
    }
}

TEST_F(Upgrade, ByteRegisterColumnIsWidenedKeepingEveryDocumentsRegister)
{
    narrowRegisterColumn();
    struct Stored {
        const char *numer;
        const char *nrKasy;   // as written into the byte column
        long expected;        // -1: Null
    };
    const Stored rows[] = {{"1", "1", 1}, {"2", "99", 99}, {"3", "255", 255}, {"4", "0", 0}, {"5", "NULL", -1}};
    for (const Stored &r : rows)
        exec(QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NR_KASY) VALUES ('KP', %1, %2)")
                 .arg(QString::fromLatin1(r.numer), QString::fromLatin1(r.nrKasy)));
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO KPKW (NR_KASY) VALUES (300)")), vb::VbError) << "the old byte column";
    domelta::UpgradeDb(db_);
    dao::Field f = db_.TableDefs()[QStringLiteral("KPKW")].Fields()[QStringLiteral("NR_KASY")];
    EXPECT_EQ(dao::dbInteger, f.Type());
    EXPECT_EQ(db_.TableDefs()[QStringLiteral("KPKW")].Fields().Count() - 1, f.OrdinalPosition()) << "still the last column";
    for (const Stored &r : rows) {
        const vb::Variant v = value(QStringLiteral("SELECT NR_KASY FROM KPKW WHERE NUMER = %1").arg(QString::fromLatin1(r.numer)));
        if (r.expected < 0) {
            EXPECT_TRUE(v.isNull()) << r.numer;
        } else {
            EXPECT_EQ(r.expected, v.toLong()) << r.numer;
        }
    }
    // Register 300 keeps its document through a reopening and another upgrade run.
    exec(QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NR_KASY) VALUES ('KW', 6, 300)"));
    db_.Close();
    db_ = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    EXPECT_EQ(0, domelta::UpgradeDb(db_)) << "a widened file needs nothing more";
    EXPECT_EQ(300, value(QStringLiteral("SELECT NR_KASY FROM KPKW WHERE NUMER = 6")).toLong());
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 300")).toLong());
}

} // namespace
