// The PIT-5L against the company database: a declaration stored, read back and stored again
// without touching another period's, kind's or owner's rows; the advances carried into the
// owner's next month or quarter; and its print values at the PIT-5L's own positions.
#include "declarations_support.h"
#include "common/companydata.h"
#include "common/print/amounts.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/pit5lstorage.h"
#include "lidrano/declarations/pit5zapis.h"

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using vb::Currency;

QString Pit5LStorageKw(const char *amount) { return common::print::FormatKwota(Zl(amount)); }

class Pit5LStorage : public Declarations {
protected:
    std::int32_t AddOwner(const char *nazwisko, const char *imie)
    {
        Exec(QStringLiteral("INSERT INTO WSPOLNICY (NAZWISKO, IMIE1, UDZIAL, WYBRANY, NIP, US_NAZWA, DATA_URODZ, ULICA, NR_DOMU, "
                            "NR_MIESZK, MIASTO, KOD, MIEJSCE_ZAM, WOJEWODZTWO, POWIAT, GMINA) VALUES (?, ?, 50, 0, '111-111-11-11', "
                            "'US Kraków', '01-02-1970', 'Polna', '3', '4', 'Kraków', '30-001', 'Kraków', 'małopolskie', 'Kraków', "
                            "'Kraków')"),
             {QString::fromUtf8(nazwisko), QString::fromUtf8(imie)});
        return Scalar(QStringLiteral("SELECT MAX(ID) FROM WSPOLNICY")).toInt();
    }
    static PitOwner Owner(std::int32_t id, const char *nazwisko, const char *imie)
    {
        return {true, id, QString::fromUtf8(nazwisko), QString::fromUtf8(imie), Zl("50")};
    }
    // A declaration whose amount field n holds n złoty and [33] the given amount.
    static Pit5LDeclaration Declaration(PitPeriod period, const PitOwner &owner = {}, const char *pole33 = "0")
    {
        Pit5LDeclaration d;
        d.period = period;
        d.owner = owner;
        WyczyscPola(d.pola);
        for (int n : Pit5LAmountFields())
            d.pola[static_cast<std::size_t>(n)] = common::print::FormatKwota(Currency::fromUnits(n));
        d.pola[33] = Pit5LStorageKw(pole33);
        return d;
    }
    int Rows(const QString &where) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM DEKLARACJE WHERE ") + where).toInt(); }
    // A row of another kind, period or owner that no PIT-5L save may touch.
    void Foreign(int month, int typ, const char *nazwisko = "", int rok = 2023)
    {
        Exec(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES (?, ?, ?, "
                            "33, 777, ?, '')"),
             {month, rok, typ, QString::fromUtf8(nazwisko)});
    }
};

TEST_F(Pit5LStorage, AMonthAndAQuarterAreStoredReadBackAndStoredAgain)
{
    Foreign(3, 7);                 // the VAT-7 of March
    Foreign(3, 5);                 // the PIT-5 of March
    Foreign(2, 6);                 // the PIT-5L of February
    Foreign(3, 6, "", 2022);       // the PIT-5L of March of the year before
    Foreign(3, 6, "Kowalski");     // an owner's PIT-5L of March
    const int foreign = Rows(QStringLiteral("1=1"));

    const Pit5LDeclaration march = Declaration({2023, 3, 0}, {}, "3420");
    SavePit5LDeclaration(common::CompanyDb, march);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND ROK=2023 AND TYP=6 AND PIT5_NAZWISKO=''")), 42);
    for (int n : Pit5LAmountFields())
        EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, n, {}), PitAmount(march.pola, n)) << n;
    for (int n : {34, 35, 43, 79})
        EXPECT_FALSE(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, n, {})) << "texts are not stored: " << n;

    // Stored again with a corrected field: the newer rows only.
    Pit5LDeclaration again = march;
    again.pola[40] = Pit5LStorageKw("250.50");
    SavePit5LDeclaration(common::CompanyDb, again);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND ROK=2023 AND TYP=6 AND PIT5_NAZWISKO=''")), 42);
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, 40, {}), Zl("250.50"));

    // The second quarter goes under June.
    const Pit5LDeclaration q2 = Declaration({2023, 0, 2}, {}, "7030");
    SavePit5LDeclaration(common::CompanyDb, q2);
    SavePit5LDeclaration(common::CompanyDb, q2);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=6 AND ROK=2023 AND TYP=6")), 42);
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 6, 2023, 33, {}), Zl("7030"));

    EXPECT_EQ(Rows(QStringLiteral("1=1")), foreign + 2 * 42) << "no row of another period, kind or owner went";
    EXPECT_EQ(Rows(QStringLiteral("KWOTA=777")), foreign);
    EXPECT_FALSE(LoadPit5Field(common::CompanyDb, 6, 2023, 33, {})) << "a PIT-5L is no PIT-5";
}

TEST_F(Pit5LStorage, EachOwnerHasItsOwnDeclaration)
{
    const PitOwner kowalski = Owner(AddOwner("Kowalski", "Jan"), "Kowalski", "Jan");
    const PitOwner nowak = Owner(AddOwner("Nowak", "Anna"), "Nowak", "Anna");
    SavePit5LDeclaration(common::CompanyDb, Declaration({2023, 3, 0}, kowalski, "100"));
    SavePit5LDeclaration(common::CompanyDb, Declaration({2023, 3, 0}, nowak, "200"));
    SavePit5LDeclaration(common::CompanyDb, Declaration({2023, 3, 0}, kowalski, "150"));
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=6")), 2 * 42);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=6 AND PIT5_NAZWISKO='Kowalski' AND PIT5_IMIE='Jan'")), 42);
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, 33, kowalski), Zl("150"));
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, 33, nowak), Zl("200"));
    EXPECT_FALSE(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, 33, {})) << "the business has none of its own";
}

TEST_F(Pit5LStorage, TheAdvancesOfThePeriodBeforeAreCarriedOver)
{
    const PitOwner kowalski = Owner(AddOwner("Kowalski", "Jan"), "Kowalski", "Jan");
    const PitOwner nowak = Owner(AddOwner("Nowak", "Anna"), "Nowak", "Anna");
    SavePit5LDeclaration(common::CompanyDb, Declaration({2023, 3, 0}, kowalski, "3420"));
    SavePit5LDeclaration(common::CompanyDb, Declaration({2023, 3, 0}, nowak, "99"));
    SavePit5LDeclaration(common::CompanyDb, Declaration({2023, 0, 2}, kowalski, "7030"));
    Foreign(12, 6, "Kowalski", 2022);   // December of the year before

    const struct {
        PitPeriod period;
        const PitOwner *owner;
        std::optional<Currency> expected;
        const char *why;
    } cases[] = {
        {{2023, 4, 0}, &kowalski, Zl("3420"), "April: March's"},
        {{2023, 4, 0}, &nowak, Zl("99"), "April: the other owner's own March"},
        {{2023, 0, 2}, &kowalski, Zl("3420"), "the second quarter: the first quarter's, stored under March"},
        {{2023, 0, 3}, &kowalski, Zl("7030"), "the third quarter: the second's, stored under June"},
        {{2023, 7, 0}, &kowalski, Zl("7030"), "July: June's, whether a month or a quarter ended there"},
        {{2023, 5, 0}, &kowalski, std::nullopt, "May: nothing stored for April"},
        {{2023, 1, 0}, &kowalski, std::nullopt, "January: never the year before"},
        {{2023, 0, 1}, &kowalski, std::nullopt, "the first quarter: never the year before"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadPreviousAdvances(common::CompanyDb, c.period, *c.owner), c.expected) << c.why;
    EXPECT_FALSE(ReadPreviousAdvances(common::CompanyDb, {2023, 4, 0}, {})) << "the business alone has none of the owners'";
    EXPECT_FALSE(ReadPreviousAdvances(common::CompanyDb, {2023, 4, 0}, Owner(AddOwner("Zieliński", "Piotr"), "Zieliński", "Piotr")));
}

TEST_F(Pit5LStorage, ThePrintValuesAreAtThePit5LPositions)
{
    Exec(QStringLiteral("UPDATE FIRMA SET MIASTO=?, NAZWISKO=?, PIERWSZEIMIE=?, NR_LOKALU=?, POCZTA=?, DATAURODZENIA=?"),
         {QStringLiteral("Łódź"), QStringLiteral("Lipa"), QStringLiteral("Ewa"), QStringLiteral("12"), QStringLiteral("Łódź 1"),
          QStringLiteral("05-06-1975")});
    common::LoadCompanyData();
    Pit5LDeclaration d = Declaration({2023, 3, 0});
    d.pola[34] = QStringLiteral("DEC/1/2023");
    d.pola[35] = QStringLiteral("01-02-2023");
    d.pola[45] = QStringLiteral("Biuro Rachunkowe Lipa");
    d.pola[81] = QStringLiteral("tak");
    const Pit5LPrintValues v = MakePit5LPrintValues(d, ReadPitTaxpayer(common::CompanyDb, d.owner));
    EXPECT_EQ(v.period.month, 3);
    const std::vector<std::pair<std::size_t, QString>> expected = {
        {0, QStringLiteral("5250000001")},     {1, QStringLiteral(" ")},           {2, QStringLiteral(" ")},
        {3, QStringLiteral("3-2023")},         {4, QStringLiteral("Urząd Skarbowy Łódź-Bałuty")},
        {5, QStringLiteral("Lipa")},           {6, QStringLiteral("Ewa")},         {7, QStringLiteral("05-06-1975")},
        {8, QStringLiteral("Polska")},         {14, QStringLiteral("12")},         {15, QStringLiteral("Łódź")},
        {17, QStringLiteral("Łódź 1")},        {18, Pit5LStorageKw("19")},                     {32, Pit5LStorageKw("0")},
        {33, QStringLiteral("DEC/1/2023")},    {34, QStringLiteral("01-02-2023")}, {40, Pit5LStorageKw("41")},
        {44, QStringLiteral("Biuro Rachunkowe Lipa")},                             {46, Pit5LStorageKw("47")},
        {77, Pit5LStorageKw("78")},                        {80, QStringLiteral("tak")},        {81, QString()},
        {84, QString()},
    };
    for (const auto &[element, text] : expected)
        EXPECT_EQ(v.wartosci[element], text) << "element " << element << " (field " << element + 1 << ")";

    // An owner's own header; a quarter is named by its number.
    const std::int32_t id = AddOwner("Nowak", "Anna");
    const Pit5LPrintValues q = MakePit5LPrintValues(Declaration({2023, 0, 2}), ReadPitTaxpayer(common::CompanyDb, Owner(id, "Nowak", "Anna")));
    EXPECT_EQ(q.wartosci[0], QStringLiteral("111-111-11-11"));
    EXPECT_EQ(q.wartosci[3], QStringLiteral("2-2023"));
    EXPECT_EQ(q.wartosci[5], QStringLiteral("Nowak"));
    EXPECT_EQ(q.wartosci[6], QStringLiteral("Anna"));
    EXPECT_EQ(q.wartosci[14], QStringLiteral("4"));
    EXPECT_EQ(q.wartosci[17], QStringLiteral("Kraków"));
}

// Two users compute the same owner's declaration: the one who stores second is told and stores
// nothing; another owner's store is no reason.
TEST_F(Pit5LStorage, AStoreOfADeclarationStoredElsewhereSinceItsComputationStoresNothing)
{
    const PitPeriod march{2023, 3, 0};
    const PitOwner nowak = Owner(AddOwner("Nowak", "Jan"), "Nowak", "Jan");
    const PitOwner kos = Owner(AddOwner("Kos", "Anna"), "Kos", "Anna");
    Pit5LDeclaration mine = Declaration(march, nowak, "100");
    mine.loadedStamp = PitDeclarationStamp(common::CompanyDb, TypPit5L, march, nowak);

    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    SavePit5LDeclaration(other, Declaration(march, kos, "300"));
    mine.loadedStamp = SavePit5LDeclaration(common::CompanyDb, mine);   // another owner's store: stored
    SavePit5LDeclaration(other, Declaration(march, nowak, "200"));
    other.Close();

    mine.pola[33] = Pit5LStorageKw("150");
    try {
        SavePit5LDeclaration(common::CompanyDb, mine);
        ADD_FAILURE() << "stored over the other user's declaration";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), DeclarationChanged);
    }
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, 33, nowak), Zl("200"));
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, 33, kos), Zl("300"));
    EXPECT_FALSE(common::CompanyDb.InTransaction());
}

} // namespace
