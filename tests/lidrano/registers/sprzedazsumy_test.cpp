#include "lidrano/registers/sprzedazsumy.h"
#include "registers_support.h"
#include "support/sqlitetool.h"

namespace {

using regtest::Cur;

// The fills an opening keeps on the sales register taken away, as in a file another program
// wrote since this one last opened it (or one opened for reading): its marks may hold no value.
inline void WithoutKeptFills(dao::Database &db)
{
    const QString file = db.Name();
    const QString names = testsupport::Sqlite3(
        file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = 'ewidsprz_vat23';"));
    for (const QString &name : names.split(u'\n', Qt::SkipEmptyParts))
        testsupport::Sqlite3(file, QStringLiteral("DROP TRIGGER \"%1\";").arg(name));
}


class Sumy : public regtest::Registers {
protected:
    // Null in SPRZ_ZW (and in RAPORT_FISK where given), which the writer never stores and older
    // files hold: a statement of its own.
    void AddRow(int month, const vb::Variant &raportFisk, const char *netto1, const char *brutto)
    {
        Exec(QStringLiteral("INSERT INTO ewidsprz_vat23 (miesiac, rok, lp, raport_fisk, netto1, vat1, brutto1, "
                            "netto_razem, brutto_razem, sprz_zw) VALUES (?, 2023, 1, ?, ?, 0, ?, ?, ?, NULL)"),
             {month, raportFisk, Cur(netto1), Cur(brutto), Cur(netto1), Cur(brutto)});
    }
    vb::Currency Sum(const char *column, int month, int year = 2023)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ewidsprz_vatsumy WHERE rok = ? AND miesiac = ?").arg(QString::fromLatin1(column)),
                      {year, month})
            .toCurrency();
    }
};

TEST_F(Sumy, TwelveMonthsWithFiscalTillRowsLeftOut)
{
    WithoutKeptFills(db);
    AddRow(1, 0, "100.01", "123.01");
    AddRow(1, 0, "-0.01", "-0.01");
    AddRow(1, 1, "1000", "1230");          // in a fiscal-till report
    AddRow(3, vb::Null, "55", "55");        // an empty mark does not count either
    AddRow(3, 1, "7", "7");                 // the month's only counted rows are fiscal: 0
    AddRow(12, 0, "0.0001", "0.0001");
    Exec(QStringLiteral("INSERT INTO ewidsprz_vatsumy (rok, miesiac, netto1, vat1) VALUES (2022, 1, 5, NULL)"));

    lidrano::ZapiszSumySprzedazy(db, 2023);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ewidsprz_vatsumy WHERE rok = 2023"))), 12);
    EXPECT_EQ(Sum("netto1", 1), Cur("100"));
    EXPECT_EQ(Sum("brutto1", 1), Cur("123"));
    EXPECT_EQ(Sum("netto_razem", 1), Cur("100"));
    EXPECT_EQ(Sum("netto1", 3), Cur("0"));
    EXPECT_EQ(Sum("netto1", 12), Cur("0.0001"));
    EXPECT_EQ(Sum("netto1", 7), Cur("0"));
    // An empty source sum and an empty sum of another year become 0; the other year keeps its rows.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT sprz_zw FROM ewidsprz_vatsumy WHERE rok = 2023 AND miesiac = 1")).isNull());
    EXPECT_EQ(Sum("vat1", 1, 2022), Cur("0"));
    EXPECT_EQ(Sum("netto1", 1, 2022), Cur("5"));

    // Rebuilding gives the same rows again.
    lidrano::ZapiszSumySprzedazy(db, 2023);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ewidsprz_vatsumy WHERE rok = 2023"))), 12);
    EXPECT_EQ(Sum("netto1", 1), Cur("100"));
}

TEST_F(Sumy, MissingYearTableChangesNothing)
{
    lidrano::ZapiszSumySprzedazy(db, 2023);
    EXPECT_THROW(lidrano::ZapiszSumySprzedazy(db, 1990), vb::VbError);
    Exec(QStringLiteral("INSERT INTO ewidsprz_vatsumy (rok, miesiac) VALUES (1990, 1)"));
    EXPECT_THROW(lidrano::ZapiszSumySprzedazy(db, 1990), vb::VbError);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ewidsprz_vatsumy WHERE rok = 1990"))), 1);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ewidsprz_vatsumy WHERE rok = 2023"))), 12);
}

} // namespace
