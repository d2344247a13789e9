/*
 * Checks how the row of FIRMA becomes a CompanyData and how long that reading is held.
 * ReadCompanyData reads the database it is given; Company answers for the open company from a held
 * copy. LoadCompanyData reads that copy again, ResetCompanyData drops it, and closing or replacing
 * the company file ends its use. The database starts without FIRMA, so a test makes the table with
 * MakeFirma before it inserts a row.
 */
#include "common/companydata.h"
#include "common_support.h"
#include "platform/vb/error.h"

namespace {

class CompanyDataReader : public commontest::WithDatabase {
protected:
    // The column list becomes part of the SQL text, because column definitions cannot be bound as
    // parameters. FIRMA must not exist yet, so a test that needs a second shape drops the first.
    void MakeFirma(const char *columns)
    {
        Exec(QStringLiteral("CREATE TABLE FIRMA (%1)").arg(QString::fromLatin1(columns)));
    }
};

constexpr const char *kLidranoFirma =
    "NAZWA TEXT(50), NAZWA1 TEXT(50), ULICA TEXT(50), NR_DOMU TEXT(10), NR_LOKALU TEXT(10), KOD TEXT(6), MIASTO TEXT(50), "
    "POCZTA TEXT(50), GMINA TEXT(50), POWIAT TEXT(50), WOJEWODZTWO TEXT(50), KRAJ TEXT(50), KODKRAJU TEXT(50), "
    "NIP TEXT(14), REGON TEXT(50), PRAWNA_FIZYCZNA BIT, NAZWISKO TEXT(50), PIERWSZEIMIE TEXT(50), DATAURODZENIA DATETIME, "
    "EMAIL TEXT(50), TELEFON TEXT(20), KOD_US TEXT(50), US_NAZWA TEXT(50), US_ULICA TEXT(50), US_KOD TEXT(6), "
    "US_MIASTO TEXT(50), US_BANK_NAZWA TEXT(50), US_BANK_KONTO TEXT(50)";

TEST_F(CompanyDataReader, RowsAsTheProgramsRead)
{
    // company, town, nip and office are what NAZWA, MIASTO, NIP and US_NAZWA must read as. The
    // narrower table has firma_NIP but no NIP, so its '123' must not turn up in nip.
    struct Case {
        const char *name;
        const char *columns;   // FIRMA's columns
        const char *insert;    // the row, or none
        bool present;
        const char *company, *town, *nip, *office;
        bool naturalPerson;
        bool born;
    } cases[] = {
        {"a full row", kLidranoFirma,
         "INSERT INTO FIRMA (NAZWA, MIASTO, NIP, US_NAZWA, PRAWNA_FIZYCZNA, DATAURODZENIA) "
         "VALUES ('Piekarnia', 'Opole', '526-000-12-46', 'US Opole', True, #1970-03-05#)",
         true, "Piekarnia", "Opole", "526-000-12-46", "US Opole", true, true},
        {"Null columns read as empty texts, no natural person and no birth date", kLidranoFirma,
         "INSERT INTO FIRMA (NAZWA) VALUES ('Piekarnia')", true, "Piekarnia", "", "", "", false, false},
        {"a table without a row", kLidranoFirma, nullptr, false, "", "", "", "", false, false},
        {"another program's narrower table: what it lacks is empty",
         "NAZWA TEXT(50), NAZWA1 TEXT(50), ULICA TEXT(40), MIASTO TEXT(30), firma_NIP TEXT(13)",
         "INSERT INTO FIRMA (NAZWA, MIASTO, firma_NIP) VALUES ('Kasa', 'Łódź', '123')", true, "Kasa", "Łódź", "", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the table of the case before has to go before one with
        // other columns is made.
        if (common::CompanyDb.TableDefs().Contains(QStringLiteral("FIRMA")))
            common::CompanyDb.TableDefs().Delete(QStringLiteral("FIRMA"));
        MakeFirma(c.columns);
        if (c.insert)
            Exec(QString::fromUtf8(c.insert));
        // Read directly and not through Company, whose held copy could answer with the row of an
        // earlier case.
        const common::CompanyData d = common::ReadCompanyData(common::CompanyDb);
        EXPECT_EQ(d.present, c.present);
        EXPECT_EQ(d.name, QString::fromUtf8(c.company));
        EXPECT_EQ(d.town, QString::fromUtf8(c.town));
        EXPECT_EQ(d.nip, QString::fromUtf8(c.nip));
        EXPECT_EQ(d.officeName, QString::fromUtf8(c.office));
        EXPECT_EQ(d.naturalPerson, c.naturalPerson);
        EXPECT_EQ(d.birthDate.has_value(), c.born);
        if (c.born) {
            EXPECT_EQ(*d.birthDate, vb::Date::fromYMD(1970, 3, 5));
        }
        // What is stored is kept as stored: a Null stays a Null for the window that edits it.
        if (c.present) {
            // The lower-case name finds NAZWA, so columns are looked up without regard to case.
            EXPECT_TRUE(d.HasColumn(QStringLiteral("nazwa")));
            // Both column lists have NAZWA1 and no INSERT fills it, so it is Null in each case
            // that has a row.
            EXPECT_TRUE(d.Stored(QStringLiteral("NAZWA1")).isNull());
            EXPECT_FALSE(d.HasColumn(QStringLiteral("NO_SUCH_COLUMN")));
            // A column that is lacking answers Null just as an empty one does; HasColumn is what
            // tells them apart.
            EXPECT_TRUE(d.Stored(QStringLiteral("NO_SUCH_COLUMN")).isNull());
        } else {
            EXPECT_TRUE(d.stored.empty());
        }
    }
}

TEST_F(CompanyDataReader, AMissingTableRaises)
{
    // The new database has no FIRMA at all, which is an error, unlike a table without a row, which
    // gives present = false.
    EXPECT_THROW(common::ReadCompanyData(common::CompanyDb), vb::VbError);
    EXPECT_THROW(common::Company(), vb::VbError);
    // Read again at the next call: the table made meanwhile is found.
    MakeFirma(kLidranoFirma);
    Exec(QStringLiteral("INSERT INTO FIRMA (NAZWA) VALUES ('Piekarnia')"));
    EXPECT_EQ(common::Company().name, QStringLiteral("Piekarnia"));
}

TEST_F(CompanyDataReader, HeldForTheOpenCompanyUntilReadAgain)
{
    MakeFirma(kLidranoFirma);
    Exec(QStringLiteral("INSERT INTO FIRMA (NAZWA, MIASTO) VALUES ('Piekarnia', 'Opole')"));
    // This first call fills the held copy that the next steps are measured against.
    EXPECT_EQ(common::Company().name, QStringLiteral("Piekarnia"));

    // A change behind the program's back is not read at every use...
    Exec(QStringLiteral("UPDATE FIRMA SET NAZWA = 'Cukiernia'"));
    EXPECT_EQ(common::Company().name, QStringLiteral("Piekarnia"));
    // ...but when the program reads the row again, and after a reset.
    common::LoadCompanyData();
    EXPECT_EQ(common::Company().name, QStringLiteral("Cukiernia"));
    Exec(QStringLiteral("DELETE FROM FIRMA"));
    // Without the reset the held 'Cukiernia' would still be answered after the DELETE.
    common::ResetCompanyData();
    EXPECT_FALSE(common::Company().present);

    // Closing the company leaves nothing of it.
    Exec(QStringLiteral("INSERT INTO FIRMA (NAZWA) VALUES ('Piekarnia')"));
    // Puts a present row into the held copy before the Close. The copy was last read from an empty
    // table, so without this step the two checks below would prove nothing.
    common::LoadCompanyData();
    common::CompanyDb.Close();
    EXPECT_FALSE(common::Company().present);
    EXPECT_TRUE(common::Company().name.isEmpty());
}

TEST_F(CompanyDataReader, AnotherCompanyFileIsReadForItself)
{
    MakeFirma(kLidranoFirma);
    Exec(QStringLiteral("INSERT INTO FIRMA (NAZWA) VALUES ('Pierwsza')"));
    // Holds 'Pierwsza', so that 'Druga' further down can come only from a new reading, made
    // without LoadCompanyData.
    EXPECT_EQ(common::Company().name, QStringLiteral("Pierwsza"));
    common::CompanyDb.Close();

    // The fixture removes only path_, so the test deletes its second file itself: here in case an
    // earlier run left one, and at the end after closing it.
    const QString other = path_ + QStringLiteral(".druga.db");
    QFile::remove(other);
    common::CompanyDb = dao::DBEngine::Workspaces(0).CreateDatabase(other);
    MakeFirma(kLidranoFirma);
    Exec(QStringLiteral("INSERT INTO FIRMA (NAZWA) VALUES ('Druga')"));
    EXPECT_EQ(common::Company().name, QStringLiteral("Druga"));
    common::CompanyDb.Close();
    QFile::remove(other);
}

} // namespace
