// The payroll window's tables and what is stored in them: the tables made once and only when
// missing (a failure raised, never skipped), the employee cards, and the sheet of a year saved
// whole in one transaction.
#include "lidrano/database/tabeleplac.h"
#include "lidrano/payroll/arkuszzapis.h"
#include "lidrano/payroll/kadry.h"
#include "support/company.h"
#include "platform/dao/sqlfunctions.h"
#include <sqlite3.h>

namespace {

using namespace lidrano::payroll;

// Fixture for the storage tests. A test starts without the payroll tables and calls
// UtworzTabelePlac itself before it uses them. HasTable, Rows and the inherited Scalar and Exec
// look at the database directly, so the results of the payroll functions are checked against
// something other than those functions.
class PayrollTables : public companytest::Company {
protected:
    dao::Database &db() { return common::CompanyDb; }
    bool HasTable(const char *name) { return db().TableDefs().Contains(QString::fromLatin1(name)); }
    // A trigger of the file itself, as another program could leave one: made outside the layer.
    void AddTrigger(const char *sql)
    {
        sqlite3 *h = nullptr;
        // Opened without the create flag, so a wrong path fails here instead of leaving a new
        // empty file. The assertion returns from this helper only, not from the calling test.
        ASSERT_EQ(sqlite3_open_v2(path_.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // SQLite keeps functions per connection, so this second handle needs its own registration;
        // what the DAO connection has does not reach it.
        dao::sqlfn::registerAll(h);
        char *error = nullptr;
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        // The message belongs to SQLite and is released only after it has been printed above. On
        // success the pointer is still null, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(h);
    }
    // The condition is pasted into the SQL as it stands, so it must be a complete expression; the
    // default 1=1 counts the whole table.
    int Rows(const QString &where = QStringLiteral("1=1"))
    {
        return vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM PL_Place WHERE ") + where));
    }
};

TEST_F(PayrollTables, AreMadeOnceWithTheirColumns)
{
    ASSERT_FALSE(HasTable("PL_Kadry"));
    lidrano::UtworzTabelePlac(db());
    ASSERT_TRUE(HasTable("PL_Kadry") && HasTable("PL_Place"));
    struct Case {
        const char *table, *field;
        int type, size;
        bool autoIncrement;
    } cases[] = {
        {"PL_Kadry", "ID", dao::dbLong, 4, true},         {"PL_Kadry", "NAZWISKO", dao::dbText, 30, false},
        {"PL_Kadry", "KOD", dao::dbText, 6, false},       {"PL_Kadry", "PESEL", dao::dbText, 11, false},
        {"PL_Kadry", "NIP", dao::dbText, 13, false},      {"PL_Kadry", "WLASNE", dao::dbText, 50, false},
        {"PL_Kadry", "DATA_ZWOLNIENIA", dao::dbDate, 8, false},
        {"PL_Place", "Prac_ID", dao::dbLong, 4, true},    {"PL_Place", "MIESIAC", dao::dbInteger, 2, false},
        {"PL_Place", "K1", dao::dbText, 250, false},      {"PL_Place", "K40", dao::dbText, 250, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const dao::Field f = db().TableDefs()[QString::fromLatin1(c.table)].Fields()[QString::fromLatin1(c.field)];
        EXPECT_EQ(f.Type(), c.type);
        EXPECT_EQ(f.Size(), c.size);
        // Attributes is a set of flags, so only the auto-increment bit is compared and other bits
        // may be set.
        EXPECT_EQ((f.Attributes() & dao::dbAutoIncrField) != 0, c.autoIncrement);
        if (!c.autoIncrement) {
            EXPECT_FALSE(f.Required());
        }
    }
    // The sheet has columns K1 to K40; together with the K40 case above this pins the upper end.
    EXPECT_FALSE(db().TableDefs()[QStringLiteral("PL_Place")].Fields().Contains(QStringLiteral("K41")));
    // Every text column takes the empty text; a second making keeps what is stored.
    Exec(QStringLiteral("INSERT INTO PL_Kadry (NAZWISKO, IMIE, ULICA) VALUES ('Nowak', 'Anna', '')"));
    lidrano::UtworzTabelePlac(db());
    EXPECT_EQ(ListaKart(db()).size(), 1u);
}

TEST_F(PayrollTables, AMissingSheetTableIsMadeBesideExistingCards)
{
    lidrano::UtworzTabelePlac(db());
    Exec(QStringLiteral("INSERT INTO PL_Kadry (NAZWISKO, IMIE) VALUES ('Nowak', 'Anna')"));
    // With only one of the two tables gone, a making that looked for PL_Kadry alone would stop
    // there and leave PL_Place missing.
    db().TableDefs().Delete(QStringLiteral("PL_Place"));
    lidrano::UtworzTabelePlac(db());
    EXPECT_TRUE(HasTable("PL_Place"));
    EXPECT_EQ(ListaKart(db()).front().tekst, QStringLiteral("Nowak Anna"));
}

TEST_F(PayrollTables, AFailingMakingIsRaisedAndMakesNothing)
{
    common::CompanyDb.Close();
    // The third argument opens the file read-only, so creating a table must fail. The result is
    // assigned back to CompanyDb because db() returns a reference to that object.
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_, false, true);
    EXPECT_THROW(lidrano::UtworzTabelePlac(db()), vb::VbError);
    EXPECT_FALSE(HasTable("PL_Kadry"));
    EXPECT_FALSE(HasTable("PL_Place"));
}

TEST_F(PayrollTables, CardsAreStoredChangedListedAndRemoved)
{
    lidrano::UtworzTabelePlac(db());
    KartaPracownika k;
    k.Nazwisko = QStringLiteral("Kowalski");
    k.Imie = QStringLiteral("Jan");
    k.Ulica = QStringLiteral("Polna");
    k.NrDomu = QStringLiteral("5");
    k.NrMieszkania = QStringLiteral("12");
    k.Kod = QStringLiteral("00-950");
    k.Pesel = QStringLiteral("44051401359");
    k.DataPrzyjecia = vb::Date::fromYMD(2020, 2, 1);
    k.DataZwolnienia = vb::Date::fromYMD(2023, 6, 30);
    // Saving returns the number the table gave the new card. It is kept in k because the
    // comparison with the card read back covers the ID, and because the later save must change
    // this card, not add another.
    k.ID = ZapiszKarte(db(), k);
    ASSERT_NE(k.ID, 0);
    KartaPracownika z;
    z.Nazwisko = QStringLiteral("Żak");
    z.Imie = QStringLiteral("Ewa");
    z.ID = ZapiszKarte(db(), z);
    EXPECT_EQ(WczytajKarte(db(), k.ID), k);

    const std::vector<PozycjaKarty> list = ListaKart(db());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].tekst, QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(list[0].id, k.ID);
    EXPECT_EQ(list[1].tekst, QStringLiteral("Żak Ewa"));

    // A cleared leave date is cleared in the table, not kept.
    k.DataZwolnienia.reset();
    k.Miasto = QStringLiteral("Kraków");
    EXPECT_EQ(ZapiszKarte(db(), k), k.ID);
    EXPECT_EQ(WczytajKarte(db(), k.ID), k);
    // Asks the table itself, so a date merely hidden by WczytajKarte would still be noticed.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT DATA_ZWOLNIENIA FROM PL_Kadry WHERE ID = ?"), {k.ID}).isNull());

    UsunKarte(db(), k.ID);
    EXPECT_FALSE(WczytajKarte(db(), k.ID));
    EXPECT_EQ(ListaKart(db()).size(), 1u);
}

TEST_F(PayrollTables, ACardWithoutANameOrTooLongATextIsRefusedAndNothingStored)
{
    lidrano::UtworzTabelePlac(db());
    struct Case {
        const char *nazwisko, *imie, *kod;
    } cases[] = {{"", "Jan", ""}, {"Kowalski", "  ", ""}, {"Kowalski", "Jan", "00-9500"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwisko);
        KartaPracownika k;
        k.Nazwisko = QString::fromUtf8(c.nazwisko);
        k.Imie = QString::fromUtf8(c.imie);
        k.Kod = QString::fromUtf8(c.kod);
        EXPECT_THROW(ZapiszKarte(db(), k), vb::VbError);
        EXPECT_TRUE(ListaKart(db()).empty());
    }
    KartaPracownika gone;
    // No card has this number, since every save above was refused. Saving under it must raise an
    // error: a change that matches no row may not pass as done, nor turn into a new card.
    gone.ID = 999;
    gone.Nazwisko = gone.Imie = QStringLiteral("X");
    EXPECT_THROW(ZapiszKarte(db(), gone), vb::VbError);
}

TEST_F(PayrollTables, ColumnDefinitionsReadBackAsWritten)
{
    KolumnaPlac k;
    // The semicolon is also the separator of the written form, so the name must survive containing
    // one.
    k.Nazwa = QStringLiteral("Premia; uznaniowa");
    k.Format = FormatData;
    k.Szerokosc = 1500;
    k.Wyrownanie = Centruj;
    k.ListaPlac = k.Sumowanie = true;
    EXPECT_EQ(OdczytKolumny(ZapisKolumny(k)), k);
    // In turn: nothing at all, the name field missing, an unknown format 9, a width that is no
    // number, and an unknown alignment 5.
    for (const char *bad : {"", "0;1000;0;0;0;0", "9;1000;0;0;0;0;X", "0;x;0;0;0;0;X", "0;1000;5;0;0;0;X"})
        EXPECT_FALSE(OdczytKolumny(QString::fromLatin1(bad))) << bad;
}

TEST_F(PayrollTables, TheSheetOfAYearIsSavedWholeAndReadBack)
{
    lidrano::UtworzTabelePlac(db());
    Arkusz a;
    WstawPrzyklad(a);
    a.Kolumny[3].Sumowanie = true;
    ZapiszArkusz(db(), 2024, a);
    Arkusz other;
    other.Formuly[1][1] = QStringLiteral("5");
    ZapiszArkusz(db(), 2023, other);
    a.Formuly[2][12] = QStringLiteral("0,6 * K1");
    ZapiszArkusz(db(), 2024, a);  // replaces the year's rows

    // Still 13 rows after two saves of 2024, where adding without removing would give 26.
    EXPECT_EQ(Rows(QStringLiteral("ROK = 2024")), 13);
    const std::optional<Arkusz> back = WczytajArkusz(db(), 2024);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Formuly, a.Formuly);
    EXPECT_EQ(back->Kolumny, a.Kolumny);
    EXPECT_EQ(WczytajArkusz(db(), 2023)->Formuly[1][1], QStringLiteral("5"));
    // A year never saved gives no sheet at all, which a caller can tell from a stored empty one.
    EXPECT_FALSE(WczytajArkusz(db(), 2022));
}

TEST_F(PayrollTables, AFailingSaveLeavesTheStoredSheetAsItWas)
{
    lidrano::UtworzTabelePlac(db());
    Arkusz a;
    WstawPrzyklad(a);
    ZapiszArkusz(db(), 2024, a);

    // Too long for a stored cell: refused before anything is written, naming the cell.
    Arkusz tooLong = a;
    // The first index is the column and the second the month, as the message below shows: [7][5]
    // is column 7, month 5. 251 characters is one more than a K column holds.
    tooLong.Formuly[7][5] = QString(251, QLatin1Char('1'));
    try {
        ZapiszArkusz(db(), 2024, tooLong);
        // Reached only if nothing was thrown; without it a save that went through would pass
        // unnoticed.
        ADD_FAILURE() << "saved";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Formuła miesiąca 5 w kolumnie 7 ma 251 znaków; zapisać można najwyżej 250."));
    }
    // A write failing after the year's rows were removed: the removal is undone too.
    AddTrigger("CREATE TRIGGER PlaceFails BEFORE INSERT ON PL_Place WHEN NEW.MIESIAC = 7 "
               "BEGIN SELECT RAISE(ABORT, 'no room'); END");
    // The trigger was added after the first save, which it would have stopped as well. Month 1 now
    // differs from the stored 1000, so the checks below can tell old rows from new: 13 rows mean
    // the removal was undone, and 1000 in K1 means no new value stayed.
    Arkusz changed = a;
    changed.Formuly[1][1] = QStringLiteral("2000");
    EXPECT_THROW(ZapiszArkusz(db(), 2024, changed), vb::VbError);
    EXPECT_EQ(Rows(QStringLiteral("ROK = 2024")), 13);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT K1 FROM PL_Place WHERE ROK = 2024 AND TYP = 0 AND MIESIAC = 1")).toString(),
              QStringLiteral("1000"));
}

} // namespace
