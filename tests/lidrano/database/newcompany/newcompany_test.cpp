// A new company made from the script written from the upgrade steps holds, after its first
// opening, exactly what a company made at version 1 holds after the whole upgrade history: every
// table, column, type, default, index, trigger, view and row. A creation cut short never leaves
// a file that opens as a company.
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/newcompany/newcompany.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <set>

namespace {

// Everything a company file holds, as sorted lines: the header's user version, each entry of
// the schema (its text as stored) and each row of each table (SQLite's own included) with its
// rowid and the class and value of every column.
std::vector<std::string> dumpOfCompany(const QString &file)
{
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> lines;
    const auto each = [&](const std::string &sql, const std::function<void(sqlite3_stmt *)> &row) {
        sqlite3_stmt *s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(s) == SQLITE_ROW)
            row(s);
        sqlite3_finalize(s);
    };
    const auto value = [](sqlite3_stmt *s, int i) -> std::string {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_NULL: return "null";
        case SQLITE_INTEGER: return "int:" + std::to_string(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT: return "real:" + QByteArray::number(sqlite3_column_double(s, i), 'g', 17).toStdString();
        case SQLITE_BLOB:
            return "blob:" + QByteArray(static_cast<const char *>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)).toHex().toStdString();
        default: return "text:" + std::string(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), size_t(sqlite3_column_bytes(s, i)));
        }
    };
    each("PRAGMA user_version", [&](sqlite3_stmt *s) { lines.push_back("user_version " + value(s, 0)); });
    std::vector<std::string> tables;
    each("SELECT type, name, tbl_name, sql FROM sqlite_master", [&](sqlite3_stmt *s) {
        lines.push_back("schema " + value(s, 0) + " " + value(s, 1) + " " + value(s, 2) + " " + value(s, 3));
        if (std::string(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))) == "table")
            tables.push_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
    });
    for (const std::string &table : tables) {
        const bool rowid = table != "sqlite_sequence";
        each(std::string("SELECT ") + (rowid ? "rowid, " : "") + "* FROM \"" + table + "\"", [&](sqlite3_stmt *s) {
            std::string line = "row " + table;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                line += std::string(" ") + sqlite3_column_name(s, i) + "=" + value(s, i);
            lines.push_back(line);
        });
    }
    sqlite3_close(db);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What one dump holds and the other does not, a few lines of each.
std::string differences(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string out;
    for (size_t i = 0; i < onlyA.size() && i < 8; ++i)
        out += "\n  history only: " + onlyA[i].substr(0, 400);
    for (size_t i = 0; i < onlyB.size() && i < 8; ++i)
        out += "\n  script only:  " + onlyB[i].substr(0, 400);
    return out;
}

vb::Date madeOn2026() { return vb::Date::fromQDate(QDate(2026, 6, 15)); }

class NewCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed day: whether the script fits the working year follows the clock.
        vb::SetClock([] { return QDateTime(QDate(2026, 6, 15), QTime(9, 30)); });
        folder_ = vb::App::DataHome() + QStringLiteral("/bazy_nowe");
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
    }
    void TearDown() override
    {
        vb::SetClock({});
        common::Session().TaxYear = 0;
    }

    QString file(const QString &name) const { return folder_ + u'/' + name + QStringLiteral(".db"); }

    // The first opening as the program does it: the working year, then the upgrade.
    static void openFirstTime(const QString &path, int taxYear)
    {
        common::Session().TaxYear = std::int16_t(taxYear);
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
        lidrano::UpgradeDb(db);
        db.Close();
    }

    static bool opensAsCompany(const QString &path)
    {
        if (!QFile::exists(path))
            return false;
        try {
            dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path, false, true);
            const bool company = db.TableDefs().Contains(QStringLiteral("tWersja"));
            db.Close();
            return company;
        } catch (const vb::VbError &) {
            return false;
        }
    }

    QString folder_;
};

struct FirstOpeningCase {
    const char *label;
    QDate clock;      // the machine's day at the opening
    QDate created;    // the day of the creation (the seed's mileage rates and dates)
    int taxYear;      // the working year of the first opening
    const char *name;
};

// The program gives a new company the current year as its working year (that of the clock); the
// seed follows the day of the creation, whose mileage rates may differ from those the script was
// written with.
const FirstOpeningCase kFirstOpenings[] = {
    {"today", QDate(2026, 6, 15), QDate(2026, 6, 15), 2026, "Firma Handlowa Sp. z o.o."},
    {"the script's own day", QDate(2024, 1, 1), QDate(2024, 1, 1), 2024, "Nowa firma"},
    {"older mileage rates", QDate(2024, 2, 1), QDate(2020, 3, 1), 2024, "Kowalski & Syn 'Alfa'"},
    {"a later year", QDate(2031, 12, 31), QDate(2031, 12, 31), 2031, "Żółć \"Ęą\""},
    // A clock in a year whose tables the steps make and change: made by the history instead.
    {"a year of the steps", QDate(2023, 5, 10), QDate(2023, 5, 10), 2023, "Firma"},
};

TEST_F(NewCompany, FirstOpeningLeavesWhatTheWholeHistoryLeaves)
{
    int n = 0;
    for (const FirstOpeningCase &c : kFirstOpenings) {
        SCOPED_TRACE(c.label);
        vb::SetClock([day = c.clock] { return QDateTime(day, QTime(9, 30)); });
        const auto created = [day = c.created] { return vb::Date::fromQDate(day); };
        const QString history = file(QStringLiteral("historia%1").arg(++n)), script = file(QStringLiteral("skrypt%1").arg(n));
        lidrano::clsStrukturaBazy({}, created).CreateDatabase(history, QString::fromUtf8(c.name), vb::Variant(1));
        openFirstTime(history, c.taxYear);
        lidrano::clsBazaNowejFirmy(created).CreateDatabase(script, QString::fromUtf8(c.name), vb::Variant(1));
        openFirstTime(script, c.taxYear);
        const std::vector<std::string> a = dumpOfCompany(history), b = dumpOfCompany(script);
        EXPECT_TRUE(a == b) << differences(a, b);
        EXPECT_GT(a.size(), 500u);
        // And the next opening finds nothing to change in either.
        openFirstTime(script, c.taxYear);
        EXPECT_TRUE(dumpOfCompany(script) == b);
    }
}

TEST_F(NewCompany, IsMadeAtTheLatestVersionWithItsNameAndFolders)
{
    const QString path = file(QStringLiteral("gotowa"));
    QDir(common::ResolveDataPath(QStringLiteral("JPK_LIDRANO/"))).removeRecursively();
    lidrano::clsBazaNowejFirmy(madeOn2026).CreateDatabase(path, QStringLiteral("Moja firma"), vb::Variant(1));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(lidrano::upgrade::StoredVersion(db), lidrano::LatestVersion());
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM FIRMA"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs.Fields()[0].Value().toString(), QStringLiteral("Moja firma"));
    rs.Close();
    db.Close();
    // The folder the steps make for the JPK files is there as after the history.
    EXPECT_TRUE(QDir(common::ResolveDataPath(QStringLiteral("JPK_LIDRANO/"))).exists());
}

TEST_F(NewCompany, CreationCutShortNeverLeavesACompany)
{
    // The creation stops at each point where it reports its progress before its end, as a kill
    // would there.
    int points = 0;
    {
        lidrano::clsBazaNowejFirmy counted(madeOn2026);
        counted.SetProgress([&](const QString &, int) { ++points; });
        counted.CreateDatabase(file(QStringLiteral("cala")), QStringLiteral("Cała"), vb::Variant(1));
    }
    ASSERT_GT(points, 3);
    for (int stopAt = 1; stopAt < points; ++stopAt) {
        SCOPED_TRACE(stopAt);
        const QString path = file(QStringLiteral("przerwana%1").arg(stopAt));
        lidrano::clsBazaNowejFirmy creator(madeOn2026);
        int reports = 0;
        creator.SetProgress([&](const QString &, int) {
            if (++reports == stopAt)
                throw vb::VbError(dao::err::General, QStringLiteral("przerwano"));
        });
        EXPECT_THROW(creator.CreateDatabase(path, QStringLiteral("Przerwana"), vb::Variant(1)), vb::VbError);
        EXPECT_FALSE(opensAsCompany(path));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(NewCompany, FileCutShortInsideItsTransactionIsNoCompany)
{
    // A kill inside the one transaction leaves what a commit never reached: SQLite rolls the
    // file back at its next opening, to a file without tables.
    const QString path = file(QStringLiteral("zabita"));
    dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
    db.BeginTrans();
    db.ExecuteScript("CREATE TABLE tWersja (Wersja INTEGER); INSERT INTO tWersja VALUES (264);");
    db.Rollback();
    db.Close();
    EXPECT_FALSE(opensAsCompany(path));
}

TEST_F(NewCompany, RefusesALongNameBeforeMakingAFile)
{
    const QString path = file(QStringLiteral("dluga"));
    EXPECT_THROW(lidrano::clsBazaNowejFirmy(madeOn2026).CreateDatabase(path, QString(300, u'x'), vb::Variant(1)), vb::VbError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(NewCompany, AFileThatExistsGetsTheVersionOneBuild)
{
    const QString path = file(QStringLiteral("pusta"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    lidrano::clsBazaNowejFirmy(madeOn2026).CreateDatabase(path, QStringLiteral("Pusta"), vb::Variant(1));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(lidrano::upgrade::StoredVersion(db), 1);
    db.Close();
}

} // namespace
