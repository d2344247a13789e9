// The shared steps of the imports from an older company database.
#include "common/columnfit.h"
#include "common/importfirmy.h"
#include "common/importtables.h"
#include "platform/dao/jetfile.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

namespace {

// Tests the import of an older company database step by step: the check of the chosen file, the
// copying of tables, the fix-ups of empty values and zero dates, and the refusal of values too
// long to take. Two database files are built afresh for each test, the company's with an empty
// table T and the older one with rows 7 and 9. The tests open both and copy from the second into
// the first, so SetUp closes them after filling. The conversion of single values needs no database
// and is tested from a table of cases at the end.
class ImportFirmy : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString firma, zrodlo;
    void SetUp() override
    {
        firma = dir.filePath(QStringLiteral("firma.db"));
        // The apostrophe is deliberate: a path pasted unescaped into a quoted SQL text would end
        // that text early.
        zrodlo = dir.filePath(QStringLiteral("stara's.mdb"));
        dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(firma);
        db.Execute(QStringLiteral("CREATE TABLE T (ID COUNTER, NAZWA TEXT(20), KWOTA CURRENCY, DATA DATETIME, NOWA TEXT(5))"));
        db.Close();
        dao::Database src = dao::DBEngine::Workspaces(0).CreateDatabase(zrodlo);
        // The two tables T differ on purpose: nazwa differs from NAZWA only in case and must still
        // match, STARA has no place to go, and NOWA has no source and so stays Null after a copy.
        src.Execute(QStringLiteral("CREATE TABLE T (ID COUNTER, nazwa TEXT(20), KWOTA CURRENCY, DATA DATETIME, STARA TEXT(5))"));
        // 12/30/1899 is day zero of the VB calendar, the zero date the fix-up must empty. Row 9
        // below has no date at all, which gives the other starting point.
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
    // A message means refusal and an empty one acceptance. An empty path leaves two spaces after
    // "Plik:", and a directory counts as a missing file. The company's own file must be recognised
    // behind surrounding blanks, a "/./" in the path and a link, so comparing the texts of the
    // paths would not be enough.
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
    // The last argument opens the older file read-only, so a copy that tried to write to its
    // source would fail here.
    dao::Database src = dao::DBEngine::Workspaces(0).OpenDatabase(zrodlo, false, true);
    std::vector<std::pair<qint64, qint64>> keys;
    common::KopiaTabeli keep;
    EXPECT_EQ(common::KopiujTabele(db, src, QStringLiteral("T"), keep), 2);
    common::KopiaTabeli fresh;
    // Without the old keys the same rows can be stored a second time. The first copy kept IDs 7
    // and 9, so the counter goes on from 9: old 7 becomes 10 and old 9 becomes 11. The stored
    // callback receives each such pair, old key first.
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
    // Stays 0 if nothing is thrown, so the comparison after the catch also fails when a missing
    // table is passed over silently.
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
    // DATA must end as Null in both rows: the zero date of row 7 is emptied, and row 9, which
    // never had a date, must not be left with a zero one. Texts go the other way, from Null to an
    // empty string, also in NOWA, which the copy did not fill.
    const Case cases[] = {
        {7, "DATA", vb::Null},
        {9, "NAZWA", QString()},
        {9, "DATA", vb::Null},
        {9, "NOWA", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + c.column);
        // The column name is put into the text because a parameter can stand only for a value; the
        // ID is bound as one.
        dao::Recordset r = db.OpenRecordset(QStringLiteral("SELECT %1 FROM T WHERE ID = ?").arg(QLatin1String(c.column)),
                                            dao::dbOpenSnapshot, 0, {c.id});
        EXPECT_EQ(r[0].Value(), c.value);
        r.Close();
    }
    // The amount is compared as Currency, apart from the cases above, so the check is of the sum
    // itself and not of the type the column reads back as.
    dao::Recordset r = db.OpenRecordset(QStringLiteral("SELECT KWOTA FROM T WHERE ID = 9"), dao::dbOpenSnapshot);
    EXPECT_EQ(r[0].Value().toCurrency(), vb::Currency());
    r.Close();
    src.Close();
    db.Close();
}

// A statement on the older file as another program would write it: no check of this program's.
void writeAsAnotherProgram(const QString &file, const QString &sql)
{
    sqlite3 *raw = nullptr;
    // A fatal assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    char *error = nullptr;
    const QString all = QStringLiteral("PRAGMA ignore_check_constraints = 1; ") + sql;
    EXPECT_EQ(sqlite3_exec(raw, all.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must go back through its own free, after it has been
    // printed; freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(raw);
}

// A value longer than an import reads is refused naming its cell, by both readers of older
// files, without being loaded whole (past the bound of the source's reads) or without being
// taken (short of it, into a column that sets no length).
TEST_F(ImportFirmy, AValueTooLongToTakeIsRefusedNamingItsCell)
{
    for (const QString &f : {firma, zrodlo}) {
        dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(f);
        d.Execute(QStringLiteral("CREATE TABLE U (ID COUNTER, NAZWA TEXT(20), UWAGI MEMO)"));
        d.Close();
    }
    // A good row comes first, so that the refused one is row 2 but has ID 3: the message must give
    // both, and they cannot be mistaken for each other. It also gives the copy something to store
    // before it fails.
    writeAsAnotherProgram(zrodlo, QStringLiteral("INSERT INTO U (ID, NAZWA, UWAGI) VALUES (1, 'Łąka', 'pierwszy')"));
    struct Case {
        const char *name, *row, *says;
    };
    // The printf with a precision repeats one character that many times, which keeps the statement
    // short. NAZWA is held to its own length of 20, while UWAGI sets none and falls under the
    // import's limits of 1000000 characters or 3000000 bytes. The note of 1500000 is past that
    // limit yet still short of the bound of the source's reads, so it takes the other path to the
    // same message.
    const Case cases[] = {
        {"a name of 2 million characters", "printf('%.*c', 2000000, 'ł'), NULL",
         "Tabela U, wiersz 2 (ID 3), kolumna NAZWA: tekst ma 2000000 znaków, a kolumna mieści 20."},
        {"a note of 4 million characters", "'x', printf('%.*c', 4000000, 'x')",
         "Tabela U, wiersz 2 (ID 3), kolumna UWAGI: tekst ma 4000000 znaków, a import przyjmuje najwyżej 1000000."},
        {"a note read but not taken", "'x', printf('%.*c', 1500000, 'x')",
         "Tabela U, wiersz 2 (ID 3), kolumna UWAGI: tekst ma 1500000 znaków, a import przyjmuje najwyżej 1000000."},
        {"4 MB of binary data", "'x', zeroblob(4000000)",
         "Tabela U, wiersz 2 (ID 3), kolumna UWAGI: wartość binarna ma 4000000 bajtów, a import przyjmuje najwyżej 3000000."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 3 is replaced for each case; on the first pass the DELETE finds nothing.
        writeAsAnotherProgram(zrodlo, QStringLiteral("DELETE FROM U WHERE ID = 3; INSERT INTO U (ID, NAZWA, UWAGI) VALUES (3, %1)")
                                          .arg(QLatin1String(c.row)));
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(firma);
        {
            dao::Database src = dao::OpenSourceDatabase(zrodlo);
            // Never committed, so leaving the block undoes whatever was stored before the refusal,
            // and the second reader starts from an empty U.
            dao::Transaction tx(db);
            QString said;
            try {
                common::KopiujTabele(db, src, QStringLiteral("U"));
            } catch (const vb::VbError &e) {
                EXPECT_EQ(e.Number(), dao::err::DataConversion);
                said = e.Description();
            }
            EXPECT_EQ(said, QString::fromUtf8(c.says));
            src.Close();
        }
        {
            // This reader reports through its result and not by an exception. No transaction is
            // opened around it here, so the count of 0 below shows that it leaves no rows behind
            // by itself.
            const common::ImportResult r = common::ImportTables(db, *common::OpenOlderCompany(zrodlo), {{QStringLiteral("U"), QStringLiteral("ID"), {}, {}}});
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.error, QString::fromUtf8(c.says));
        }
        dao::Recordset n = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM U"), dao::dbOpenSnapshot);
        EXPECT_EQ(n[0].Value().toLong(), 0);
        n.Close();
        db.Close();
    }
}

// A value of an older file taken into a column only as one of that column's: converted where
// it plainly is one, refused with the reason where it is not.
TEST(ImportedValue, EachValueIsOneOfItsColumnsOrRefused)
{
    // Currency counts in ten-thousandths: raw 100 is 0.01, and 12.5 is raw 125000.
    const vb::Currency grosz = vb::Currency::fromRaw(100);
    struct Case {
        const char *name;
        vb::Variant value;
        int type, size;
        vb::Variant want;     // Empty: refused
        const char *says;
    };
    // The limits are tried from both sides where it matters: "Kowalski" has 8 characters and fits
    // 8, one more letter does not. 40000 is past Integer's 32767 and 3e9 past Long's 2147483647.
    // Text is taken when it plainly reads as the column's type, so "3" is a month and "0,01" an
    // amount, but "tak" is no logical value.
    const Case cases[] = {
        {"a month", 3, dao::dbInteger, 0, vb::Variant(std::int16_t(3)), ""},
        {"a month as text", "3", dao::dbInteger, 0, vb::Variant(std::int16_t(3)), ""},
        {"a month in words", "marzec", dao::dbInteger, 0, {}, "'marzec' nie jest liczbą całkowitą"},
        {"a fraction of an entry number", 2.5, dao::dbLong, 0, {}, "nie jest liczbą całkowitą"},
        {"an entry number past Long", 3e9, dao::dbLong, 0, {}, "poza zakresem kolumny"},
        {"past Integer", 40000, dao::dbInteger, 0, {}, "poza zakresem kolumny"},
        {"an amount", 12.5, dao::dbCurrency, 0, vb::Variant(vb::Currency::fromRaw(125000)), ""},
        {"an amount with a comma", "0,01", dao::dbCurrency, 0, vb::Variant(grosz), ""},
        {"an infinite amount", std::numeric_limits<double>::infinity(), dao::dbCurrency, 0, {}, "nie jest kwotą"},
        {"an amount past Currency", 1e300, dao::dbCurrency, 0, {}, "poza zakresem kolumny"},
        {"a date", vb::Date::fromYMD(2023, 2, 1), dao::dbDate, 0, vb::Variant(vb::Date::fromYMD(2023, 2, 1)), ""},
        {"a date as the database writes it", "2023-02-01", dao::dbDate, 0, vb::Variant(vb::Date::fromYMD(2023, 2, 1)), ""},
        {"a date as the user writes it", "01-02-2023", dao::dbDate, 0, vb::Variant(vb::Date::fromYMD(2023, 2, 1)), ""},
        {"a date in words", "wczoraj", dao::dbDate, 0, {}, "'wczoraj' nie jest datą"},
        {"no such day", "31-02-2023", dao::dbDate, 0, {}, "nie jest datą"},
        {"a mark", 1, dao::dbBoolean, 0, vb::Variant(true), ""},
        {"a mark in words", "tak", dao::dbBoolean, 0, {}, "nie jest wartością logiczną"},
        {"a text that fits", "Kowalski", dao::dbText, 8, vb::Variant("Kowalski"), ""},
        {"a text too long", "Kowalskii", dao::dbText, 8, {}, "tekst ma 9 znaków, a kolumna mieści 8"},
        {"a date into a text column", vb::Date::fromYMD(2023, 2, 1), dao::dbText, 10, vb::Variant("01-02-2023"), ""},
        {"an amount written past any number", "1e400", dao::dbCurrency, 0, {}, "'1e400' nie jest kwotą"},
        {"Null", vb::Null, dao::dbLong, 0, vb::Variant(vb::Null), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        const std::optional<vb::Variant> got = common::ImportedValue(c.value, c.type, c.size, &problem);
        // Empty and Null are different here: Empty marks a refusal, while the Null case expects a
        // value that is Null and so goes to the other branch.
        if (c.want.isEmpty()) {
            EXPECT_FALSE(got.has_value());
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.says))) << problem.toStdString();
        } else {
            ASSERT_TRUE(got.has_value()) << problem.toStdString();
            EXPECT_EQ(*got, c.want);
        }
    }
}

} // namespace
