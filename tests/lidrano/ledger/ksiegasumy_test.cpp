#include "common/messages.h"
#include "ledger_support.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "support/sqlitetool.h"
#include <QFile>
#include <sqlite3.h>

namespace {

using vb::Currency;

Currency Zl(const char *text)
{
    Currency c;
    vb::Currency::parse(QString::fromLatin1(text), c);
    return c;
}

class KsiegaSumy : public ledgertest::Ledger {
protected:
    // A row of the year's ledger: [9], [10], [11], [14], [15], [16] as given.
    void Row(int month, const char *s9, const char *s10, const char *s11, const char *s14, const char *s15 = "0",
             const char *s16 = "0")
    {
        // Null amounts, which the writer never stores and older files hold: a statement of its own.
        const auto amount = [](const char *t) { return t ? vb::Variant(Zl(t)) : vb::Variant(vb::Null); };
        Exec(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, sprzedaz_razem, zakup_towarow, koszty_uboczne, koszty_razem, "
                            "kol_16, nowa_kol16) VALUES (?, 2023, ?, ?, ?, ?, ?, ?)"),
             {month, amount(s9), amount(s10), amount(s11), amount(s14), amount(s15), amount(s16)});
    }
    struct Month {
        int m;
        const char *przychody, *zakup, *koszty, *zysk;
    };
    void ExpectYear(int year, const std::vector<Month> &nonZero)
    {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT * FROM ksiega_sumy WHERE rok = ? ORDER BY miesiac"), dao::dbOpenSnapshot, 0, {year});
        int m = 0;
        while (!rs.EOF()) {
            ++m;
            EXPECT_EQ(rs["MIESIAC"].Value().toInt(), m);
            Month want{m, "0", "0", "0", "0"};
            for (const Month &x : nonZero)
                if (x.m == m)
                    want = x;
            EXPECT_EQ(rs["PRZYCHODY"].Value().toCurrency(), Zl(want.przychody)) << m;
            EXPECT_EQ(rs["ZAKUP"].Value().toCurrency(), Zl(want.zakup)) << m;
            EXPECT_EQ(rs["KOSZTY"].Value().toCurrency(), Zl(want.koszty)) << m;
            EXPECT_EQ(rs["ZYSK"].Value().toCurrency(), Zl(want.zysk)) << m;
            rs.MoveNext();
        }
        rs.Close();
        EXPECT_EQ(m, 12);
    }
};

// The sums of every month against a hand computation: every row counts whatever its kind and
// origin, corrections lower them, columns 15 and 16 enter no sum, a Null purchase amount adds
// nothing to the purchases and the result, a month without rows has zeros.
TEST_F(KsiegaSumy, TwelveMonthsAgainstAHandComputation)
{
    Row(3, "500.00", "0", "0", "0");
    Row(3, "0", "100.00", "20.00", "0", "999.99", "888.88");
    Row(3, "0", "0", "0", "45.67");
    Row(3, "-50.00", "0", "0", "-5.00");   // a correction
    Row(7, "1000.01", nullptr, "10.00", "1.00");
    Row(12, "0.01", "0", "0", "0");
    Row(13, "7777.00", "0", "0", "0");       // no month 13: counted nowhere
    Exec(QStringLiteral("INSERT INTO ksiega_sumy (rok, miesiac, przychody, zakup, koszty, zysk) VALUES (2022, 1, 5, NULL, 1, 4)"));

    lidrano::ZapiszSumy(2023);
    const std::vector<Month> expected = {
        // przychody 500 - 50; zakup 100 + 20; koszty 45.67 - 5; zysk 450 - 120 - 40.67
        {3, "450.00", "120.00", "40.67", "289.33"},
        // [10] Null: the purchases and the result leave the row out, revenue and costs take it.
        {7, "1000.01", "0", "1.00", "0"},
        {12, "0.01", "0", "0", "0.01"},
    };
    ExpectYear(2023, expected);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega_sumy WHERE rok = 2022")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT zakup FROM ksiega_sumy WHERE rok = 2022")).toCurrency(), Currency());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT przychody FROM ksiega_sumy WHERE rok = 2022")).toCurrency(), Zl("5"));

    // Again: the same twelve rows, not twenty-four.
    lidrano::ZapiszSumy(2023);
    ExpectYear(2023, expected);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega_sumy")).toLong(), 13);
    EXPECT_EQ(common::BusyCount(), 0);
}

// The file's change counter as another connection sees it: it moves when anything is committed.
class FileChanges {
public:
    explicit FileChanges(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~FileChanges() { sqlite3_close(db_); }
    FileChanges(const FileChanges &) = delete;
    FileChanges &operator=(const FileChanges &) = delete;
    long long Version() const
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &s, nullptr);
        const long long v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return v;
    }

private:
    sqlite3 *db_ = nullptr;
};

// A rebuild of sums that are stored already writes nothing (no commit reaches the disk); any
// change since, made by this program or by another process, is rebuilt: the ledger's amounts, a
// month's row gone or doubled, a Null figure of any year.
TEST_F(KsiegaSumy, ARebuildWritesOnlyWhatChanged)
{
    Row(3, "500.00", "100.00", "20.00", "45.67");
    Row(7, "1000.01", "0", "0", "1.00");
    lidrano::ZapiszSumy(2023);
    const std::vector<Month> stored = {{3, "500.00", "120.00", "45.67", "334.33"}, {7, "1000.01", "0", "1.00", "999.01"}};
    ExpectYear(2023, stored);
    const FileChanges file(path_);
    const long long before = file.Version();
    lidrano::ZapiszSumy(2023);
    EXPECT_EQ(file.Version(), before) << "nothing changed: nothing written";
    ExpectYear(2023, stored);
    EXPECT_EQ(common::BusyCount(), 0);
    {
        // The company opened again: a connection that has not seen the sums reads and compares them.
        dao::Database again = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        lidrano::ZapiszSumy(again, 2023);
        again.Close();
    }
    EXPECT_EQ(file.Version(), before) << "found stored: nothing written";

    struct Change {
        const char *name;
        bool outside;                 // run by another process (the sqlite3 tool), else by this program
        const char *sql;
        std::vector<Month> expected;  // 2023 after the rebuild
    };
    const Change changes[] = {
        {"an amount of the ledger", true, "UPDATE ksiega23 SET sprzedaz_razem = sprzedaz_razem + 10000 WHERE miesiac = 3",
         {{3, "501.00", "120.00", "45.67", "335.33"}, {7, "1000.01", "0", "1.00", "999.01"}}},
        {"a ledger row gone", false, "DELETE FROM ksiega23 WHERE miesiac = 7", {{3, "501.00", "120.00", "45.67", "335.33"}}},
        {"a month's row gone", true, "DELETE FROM ksiega_sumy WHERE rok = 2023 AND miesiac = 3",
         {{3, "501.00", "120.00", "45.67", "335.33"}}},
        {"a month's row doubled", true,
         "INSERT INTO ksiega_sumy (rok, miesiac, przychody, zakup, koszty, zysk) VALUES (2023, 5, 0, 0, 0, 0)",
         {{3, "501.00", "120.00", "45.67", "335.33"}}},
        {"a Null of another year", true,
         "INSERT INTO ksiega_sumy (rok, miesiac, przychody, zakup, koszty, zysk) VALUES (2021, 1, 5, NULL, 0, 0)",
         {{3, "501.00", "120.00", "45.67", "335.33"}}},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        if (c.outside) {
            int exitCode = -1;
            testsupport::Sqlite3(path_, QString::fromLatin1(c.sql), &exitCode);
            ASSERT_EQ(exitCode, 0);
        } else {
            Exec(QString::fromLatin1(c.sql));
        }
        const long long changed = file.Version();
        lidrano::ZapiszSumy(2023);
        EXPECT_NE(file.Version(), changed) << "rebuilt";
        ExpectYear(2023, c.expected);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega_sumy WHERE rok = 2023")).toLong(), 12);
        const long long rebuilt = file.Version();
        lidrano::ZapiszSumy(2023);
        EXPECT_EQ(file.Version(), rebuilt) << "and then left alone";
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT zakup FROM ksiega_sumy WHERE rok = 2021")).toCurrency(), Currency());
}

// A year whose table is missing: the error reaches the caller and the stored sums stay.
TEST_F(KsiegaSumy, MissingYearTableKeepsTheStoredSums)
{
    Exec(QStringLiteral("INSERT INTO ksiega_sumy (rok, miesiac, przychody, zakup, koszty, zysk) VALUES (1990, 1, 5, 0, 1, 4)"));
    EXPECT_THROW(lidrano::ZapiszSumy(1990), vb::VbError);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega_sumy WHERE rok = 1990")).toLong(), 1);
    EXPECT_EQ(common::BusyCount(), 0);
}

} // namespace
