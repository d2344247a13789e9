// The shared steps of the imports from an older company database.
#include "common/importfirmy.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImportFirmy : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString firma, zrodlo;
    void SetUp() override
    {
        firma = dir.filePath(QStringLiteral("firma.db"));
        zrodlo = dir.filePath(QStringLiteral("stara's.mdb"));
        dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(firma);
        db.Execute(QStringLiteral("CREATE TABLE T (ID COUNTER, NAZWA TEXT(20), KWOTA CURRENCY, DATA DATETIME, NOWA TEXT(5))"));
        db.Close();
        dao::Database src = dao::DBEngine::Workspaces(0).CreateDatabase(zrodlo);
        src.Execute(QStringLiteral("CREATE TABLE T (ID COUNTER, nazwa TEXT(20), KWOTA CURRENCY, DATA DATETIME, STARA TEXT(5))"));
        src.Execute(QStringLiteral("INSERT INTO T (ID, nazwa, KWOTA, DATA) VALUES (7, 'Łąka', 12.5, #12/30/1899#)"));
        src.Execute(QStringLiteral("INSERT INTO T (ID, nazwa, KWOTA) VALUES (9, Null, Null)"));
        src.Close();
    }
};

TEST_F(ImportFirmy, TheChosenFileIsChecked)
{
    QFile::link(firma, dir.filePath(QStringLiteral("skrot.db")));
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Plik:  - nie istnieje")},
        {dir.filePath(QStringLiteral("brak.mdb")), QStringLiteral("Plik: ") + dir.filePath(QStringLiteral("brak.mdb")) + QStringLiteral(" - nie istnieje")},
        {dir.path(), QStringLiteral("Plik: ") + dir.path() + QStringLiteral(" - nie istnieje")},
        {QStringLiteral("  ") + firma + QStringLiteral(" "), QStringLiteral("Nie można importować z tej samej firmy")},
        {dir.path() + QStringLiteral("/./firma.db"), QStringLiteral("Nie można importować z tej samej firmy")},
        {dir.filePath(QStringLiteral("skrot.db")), QStringLiteral("Nie można importować z tej samej firmy")},
        {QStringLiteral(" ") + zrodlo, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(common::SprawdzPlikImportu(c.path, firma), c.message);
    }
}

TEST_F(ImportFirmy, CopiesTheColumnsBothTablesHave)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(firma);
    dao::Database src = dao::DBEngine::Workspaces(0).OpenDatabase(zrodlo, false, true);
    std::vector<std::pair<qint64, qint64>> keys;
    common::KopiaTabeli keep;
    EXPECT_EQ(common::KopiujTabele(db, src, QStringLiteral("T"), keep), 2);
    common::KopiaTabeli fresh;
    fresh.keepId = false;
    fresh.stored = [&](const vb::Variant &a, const vb::Variant &b) { keys.emplace_back(a.toLong(), b.toLong()); };
    EXPECT_EQ(common::KopiujTabele(db, src, QStringLiteral("T"), fresh), 2);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(qint64(7), qint64(10)));
    EXPECT_EQ(keys[1], std::make_pair(qint64(9), qint64(11)));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM T WHERE ID = 7"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs["NAZWA"].Value(), vb::Variant(QStringLiteral("Łąka")));
    EXPECT_TRUE(rs["NOWA"].Value().isNull());
    rs.Close();
    int number = 0;
    try {
        common::KopiujTabele(db, src, QStringLiteral("BRAK"));
    } catch (const vb::VbError &e) {
        number = e.Number();
        EXPECT_TRUE(e.Description().contains(zrodlo));
    }
    EXPECT_EQ(number, dao::err::TableNotFound);

    // The fix-ups: empty values filled, zero dates emptied.
    common::UsunNulle(db);
    common::UsunZeroweDaty(db);
    struct Case {
        int id;
        const char *column;
        vb::Variant value;
    };
    const Case cases[] = {
        {7, "DATA", vb::Null},
        {9, "NAZWA", QString()},
        {9, "DATA", vb::Null},
        {9, "NOWA", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + c.column);
        dao::Recordset r = db.OpenRecordset(QStringLiteral("SELECT %1 FROM T WHERE ID = ?").arg(QLatin1String(c.column)),
                                            dao::dbOpenSnapshot, 0, {c.id});
        EXPECT_EQ(r[0].Value(), c.value);
        r.Close();
    }
    dao::Recordset r = db.OpenRecordset(QStringLiteral("SELECT KWOTA FROM T WHERE ID = 9"), dao::dbOpenSnapshot);
    EXPECT_EQ(r[0].Value().toCurrency(), vb::Currency());
    r.Close();
    src.Close();
    db.Close();
}

} // namespace
