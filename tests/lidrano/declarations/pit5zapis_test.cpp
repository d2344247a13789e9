// The PIT-5 against the company database: what the computation reads (the owner and the
// share, the stock-takes of the working year, the ledger's sums since January, the previous
// month's declaration of the same owner), how a declaration is stored, read back and stored
// again without touching another period's or owner's rows, its print values, and the scale of
// a year after the built-in ones from its constants.
#include "common/session.h"
#include "declarations_support.h"
#include "common/dictionaries.h"
#include "common/print/amounts.h"
#include "lidrano/declarations/pit5obliczenie.h"
#include "lidrano/declarations/pit5zapis.h"
#include "lidrano/ledger/ksiegasumy.h"

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using vb::Currency;

// Saves PIT-5 declarations to the DEKLARACJE table and reads them back through
// SavePit5Declaration, LoadPit5Field and ReadCarryOver, and feeds stock-takes, ledger sums and
// shares into FillPit5. The fixture's helpers insert owners and rows with plain SQL and build
// declarations in memory, so each test sets the starting state itself and then counts or reads
// what the tested routine left. A row belongs to a period, a kind and an owner's names, and the
// tests vary one of these at a time. Ledger sums have to be written before they are read, and
// company data loaded again after its table is changed.
QString Pit5ZapisKw(const char *amount) { return common::print::FormatKwota(Zl(amount)); }

// Adds owners, ready-made declarations and row counts to the common declarations fixture. The
// amounts are chosen so that a value read from the wrong field, month or owner differs from the
// expected one.
class Pit5Storage : public Declarations {
protected:
    // Returns the highest ID, which is the new owner's as long as IDs grow with each insert. The
    // tax number, office and address are the same for every owner; the print test expects them in
    // an owner's header. WYBRANY is stored as -1 for true, not 1.
    std::int32_t AddOwner(const char *nazwisko, const char *imie, const char *udzial, bool chosen)
    {
        Exec(QStringLiteral("INSERT INTO WSPOLNICY (NAZWISKO, IMIE1, UDZIAL, WYBRANY, NIP, US_NAZWA, DATA_URODZ, ULICA, NR_DOMU, "
                            "NR_MIESZK, MIASTO, KOD, MIEJSCE_ZAM) VALUES (?, ?, ?, ?, '111-111-11-11', 'US Kraków', '01-02-1970', "
                            "'Polna', '3', '4', 'Kraków', '30-001', 'Kraków')"),
             {QString::fromUtf8(nazwisko), QString::fromUtf8(imie), Zl(udzial), chosen ? -1 : 0});
        return Scalar(QStringLiteral("SELECT MAX(ID) FROM WSPOLNICY")).toInt();
    }
    // Built without reading the database, so the names must repeat those given to AddOwner:
    // declaration rows are found by surname and first name. The share is a fixed 50 whatever
    // AddOwner stored, so a test of shares has to read the owner with ChosenOwner instead.
    static PitOwner Owner(std::int32_t id, const char *nazwisko, const char *imie)
    {
        return {true, id, QString::fromUtf8(nazwisko), QString::fromUtf8(imie), Zl("50")};
    }
    // A declaration whose amount field n holds n złoty and [54] the given amount.
    static Pit5Declaration Declaration(PitPeriod period, const PitOwner &owner = {}, const char *pole54 = "0")
    {
        Pit5Declaration d;
        d.period = period;
        d.owner = owner;
        WyczyscPola(d.pola);
        // Each amount differs from field to field (19 holds 19,00, 35 holds 35,00), so two fields
        // swapped on saving or loading cannot pass unnoticed.
        for (int n : Pit5AmountFields())
            d.pola[static_cast<std::size_t>(n)] = common::print::FormatKwota(Currency::fromUnits(n));
        // Set after the loop, so that the given amount stands whatever the loop wrote there.
        d.pola[54] = Pit5ZapisKw(pole54);
        return d;
    }
    // The condition is pasted into the SQL as it is and the parameters fill its question marks;
    // "1=1" counts the whole table.
    int Rows(const QString &where, const dao::Params &params = {})
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM DEKLARACJE WHERE ") + where, params).toInt();
    }
    // A row of another kind or period that no PIT-5 save may touch.
    void Foreign(int month, int typ, const char *nazwisko = "")
    {
        // The amount 777 marks these rows so that they can be counted again at the end. With the
        // default empty surname a row of kind 5 belongs to the same owner as a declaration without
        // owners, so only its month keeps it apart.
        Exec(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES (?, 2023, ?, "
                            "54, 777, ?, '')"),
             {month, typ, QString::fromUtf8(nazwisko)});
    }
};

TEST_F(Pit5Storage, AMonthAndAQuarterAreStoredReadBackAndStoredAgain)
{
    Foreign(2, 7);                       // the VAT-7 of February
    Foreign(2, 6);                       // the PIT-5L of February
    Foreign(3, 5);                       // the PIT-5 of March
    Foreign(5, 5);                       // the PIT-5 of May, a month of the second quarter
    // Counted before the first save, so the closing check holds whatever rows the table had at the
    // start.
    const int foreign = Rows(QStringLiteral("1=1"));

    const Pit5Declaration february = Declaration({2023, 2, 0}, {}, "1234.50");
    SavePit5Declaration(common::CompanyDb, february);
    // One declaration takes 74 rows, and the other counts in these tests are multiples of that.
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=2 AND ROK=2023 AND TYP=5")), 74);
    for (int n : Pit5AmountFields())
        EXPECT_EQ(LoadPit5Field(common::CompanyDb, 2, 2023, n, {}), Pit5Amount(february.pola, n)) << n;
    EXPECT_FALSE(LoadPit5Field(common::CompanyDb, 2, 2023, 64, {})) << "texts are not stored";

    // Stored again with a corrected field: the newer rows only.
    Pit5Declaration again = february;
    again.pola[35] = Pit5ZapisKw("999.99");
    SavePit5Declaration(common::CompanyDb, again);
    // Still 74 and not 148: the second save replaced the rows of the first instead of adding to
    // them.
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=2 AND ROK=2023 AND TYP=5")), 74);
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 2, 2023, 35, {}), Zl("999.99"));

    // The second quarter goes under June, whatever month was chosen anywhere.
    const Pit5Declaration q2 = Declaration({2023, 0, 2}, {}, "4321");
    SavePit5Declaration(common::CompanyDb, q2);
    SavePit5Declaration(common::CompanyDb, q2);
    // Quarter 2 goes under month 2 * 3 = 6, and the second save replaces the first there too. The
    // row of May must survive, so a quarter's save may clear only its closing month, not all
    // three.
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=6 AND ROK=2023 AND TYP=5")), 74);
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 6, 2023, 54, {}), Zl("4321"));

    EXPECT_EQ(Rows(QStringLiteral("1=1")), foreign + 2 * 74) << "no row of another period or kind went";
    EXPECT_EQ(Rows(QStringLiteral("TYP=5 AND MIESIAC IN (3, 5) AND KWOTA=777")), 2);
    EXPECT_EQ(Rows(QStringLiteral("TYP IN (6, 7) AND KWOTA=777")), 2);
}

// Saves for two owners and for no owner in the same month, where only the names tell the rows
// apart. Each repeated save must leave the count unchanged, and the total stops at three sets of
// 74.
TEST_F(Pit5Storage, EachOwnerHasItsOwnRowsAndTheBusinessWithoutOwnersItsOwnToo)
{
    const PitOwner kowalski = Owner(AddOwner("Kowalski", "Jan", "50", true), "Kowalski", "Jan");
    const PitOwner nowak = Owner(AddOwner("Nowak", "Anna", "50", false), "Nowak", "Anna");
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 3, 0}, kowalski, "100"));
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 3, 0}, nowak, "200"));
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5")), 2 * 74);
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 3, 0}, kowalski, "150"));
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5 AND PIT5_NAZWISKO='Kowalski'")), 74);
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 54, kowalski), Zl("150"));
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 54, nowak), Zl("200"));

    // A business without owners (its list emptied since) stores empty names and replaces only
    // its own rows: the owners' declarations stay, and are never read as its own.
    Exec(QStringLiteral("DELETE FROM WSPOLNICY"));
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 3, 0}, {}, "300"));
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 3, 0}, {}, "350"));
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5 AND PIT5_NAZWISKO='' AND PIT5_IMIE=''")), 74);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5")), 3 * 74);
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 54, {}), Zl("350"));
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 54, kowalski), Zl("150"));
    // April takes the 350 of the business itself, although March also holds 150 and 200 under the
    // owners' names.
    EXPECT_EQ(ReadCarryOver(common::CompanyDb, {2023, 4, 0}, {}).pole54, Zl("350"));

    // Rows stored without names (Null) are the business's own too.
    Exec(QStringLiteral("UPDATE DEKLARACJE SET PIT5_NAZWISKO=NULL, PIT5_IMIE=NULL WHERE PIT5_NAZWISKO=''"));
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 54, {}), Zl("350"));
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 3, 0}, {}, "400"));
    // The rows now hold Null names, which an SQL comparison with '' does not match. If the save
    // missed them when replacing, the old set would stay beside the new one and the count would be
    // 4 * 74 = 296 instead of 222.
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5")), 3 * 74);
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 54, {}), Zl("400"));
}

TEST_F(Pit5Storage, APeriodOutsideTheCalendarIsRefusedBeforeAnythingIsWritten)
{
    // A valid declaration goes in first, so the count at the end shows both that a refused save
    // added nothing and that it deleted nothing.
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 1, 0}));
    // In turn: neither a month nor a quarter, a month past 12, a quarter past 4, and year 0 with a
    // valid month.
    for (const PitPeriod p : {PitPeriod{2023, 0, 0}, PitPeriod{2023, 13, 0}, PitPeriod{2023, 0, 5}, PitPeriod{0, 1, 0}}) {
        try {
            SavePit5Declaration(common::CompanyDb, Declaration(p));
            ADD_FAILURE() << "stored " << p.year << "-" << p.month << "/" << p.quarter;
        } catch (const vb::VbError &e) {
            EXPECT_EQ(e.Number(), vb::err::InvalidProcedureCall);
        }
    }
    EXPECT_EQ(Rows(QStringLiteral("TYP=5")), 74);
}

TEST_F(Pit5Storage, ThePreviousMonthOfTheSameOwnerIsCarriedOver)
{
    const PitOwner kowalski = Owner(AddOwner("Kowalski", "Jan", "50", true), "Kowalski", "Jan");
    const PitOwner nowak = Owner(AddOwner("Nowak", "Anna", "50", false), "Nowak", "Anna");
    Pit5Declaration march = Declaration({2023, 3, 0}, kowalski, "1234.50");
    // Given grosze, so that these fields differ from the whole 34 and 46 złoty that Declaration
    // puts there.
    march.pola[34] = Pit5ZapisKw("3000.10");
    march.pola[46] = Pit5ZapisKw("1100.20");
    SavePit5Declaration(common::CompanyDb, march);
    SavePit5Declaration(common::CompanyDb, Declaration({2023, 3, 0}, nowak, "99"));

    Pit5CarryOver c = ReadCarryOver(common::CompanyDb, {2023, 4, 0}, kowalski);
    EXPECT_EQ(c.pole54, Zl("1234.50"));
    EXPECT_EQ(c.pole34, Zl("3000.10"));
    EXPECT_EQ(c.pole46, Zl("1100.20"));
    Pit5Fields f;
    WyczyscPola(f);
    // The advance of field 54 goes into field 52 rounded to the unit in the last argument, while
    // 34 and 46 pass to the grosz. 1234,50 tells the rounding rules apart: halves up gives 1235,
    // half to even would give 1234.
    FillPit5(f, {.previous = c}, Zl("1"));
    EXPECT_EQ(f[52], Pit5ZapisKw("1235")) << "to whole złoty, halves up";
    EXPECT_EQ(f[34], Pit5ZapisKw("3000.10"));
    EXPECT_EQ(f[46], Pit5ZapisKw("1100.20"));
    c.pole54 = Zl("1234.49");
    FillPit5(f, {.previous = c}, Zl("1"));
    EXPECT_EQ(f[52], Pit5ZapisKw("1234"));
    // With a unit of 0,10 the half lies at five grosze: 1234,45 becomes 1234,50, where half to
    // even would give 1234,40.
    c.pole54 = Zl("1234.45");
    FillPit5(f, {.previous = c}, Zl("0.10"));
    EXPECT_EQ(f[52], Pit5ZapisKw("1234.50")) << "to ten groszy before 2006";

    EXPECT_EQ(ReadCarryOver(common::CompanyDb, {2023, 4, 0}, nowak).pole54, Zl("99"));
    // March is stored but April is not, so the search must not reach back past the missing month.
    EXPECT_FALSE(ReadCarryOver(common::CompanyDb, {2023, 5, 0}, kowalski).pole54) << "only the month before";
    EXPECT_FALSE(ReadCarryOver(common::CompanyDb, {2023, 1, 0}, kowalski).pole54) << "never the year before";
    EXPECT_FALSE(ReadCarryOver(common::CompanyDb, {2023, 0, 2}, kowalski).pole54) << "a quarter is filled in by hand";
    // This owner is on the list but has no declaration of March, so the rows of the other two must
    // not be taken for his.
    EXPECT_FALSE(ReadCarryOver(common::CompanyDb, {2023, 4, 0}, Owner(AddOwner("Zieliński", "Piotr", "0", false), "Zieliński",
                                                                      "Piotr"))
                     .pole54);
}

// The years stand on both sides of the two limits: 2002 carries nothing, 2004 only field 54, and
// 2005 also fields 34 and 46. The rows are the same each year, so a missing value comes from the
// year alone.
TEST_F(Pit5Storage, TheYearsBeforeTheContributionsAndTheCarryOver)
{
    for (int year : {2002, 2004, 2005}) {
        for (int n : {54, 34, 46})
            Exec(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES "
                                "(1, ?, 5, ?, 10, '', '')"),
                 {year, n});
        const Pit5CarryOver c = ReadCarryOver(common::CompanyDb, {year, 2, 0}, {});
        EXPECT_EQ(c.pole54.has_value(), year >= 2003) << year;
        EXPECT_EQ(c.pole34.has_value(), year >= 2005) << year;
        EXPECT_EQ(c.pole46.has_value(), year >= 2005) << year;
    }
}

TEST_F(Pit5Storage, StockTakesOfTheWorkingYearInDateOrder)
{
    // Entered out of order; one of March of another year.
    AddRemanent(2023, 3, 31, 7000);
    AddRemanent(2022, 3, 31, 9999);
    AddRemanent(2023, 3, 15, 6000);
    AddRemanent(2023, 1, 1, 5000);
    AddRemanent(2023, 4, 30, 8000);
    EXPECT_TRUE(HasStockTakeInMonth(common::CompanyDb, 2023, 3));
    EXPECT_FALSE(HasStockTakeInMonth(common::CompanyDb, 2023, 2));
    EXPECT_FALSE(HasStockTakeInMonth(common::CompanyDb, 2024, 3)) << "March of 2022 is not the working year's";
    // The working date lies in the year after the working year, so no stock-take of March 2023 is
    // cut off and the last one, of the 31st, closes the month. The opening stock is that of 1
    // January.
    StockTakes s = ReadStockTakes(common::CompanyDb, 2023, 3, vb::DateSerial(2024, 3, 15));
    EXPECT_EQ(s.opening, Zl("5000"));
    EXPECT_EQ(s.closing, Zl("7000"));
    // The one of the 31st is now later than the working date, so the 15th's 6000 is the last that
    // counts.
    s = ReadStockTakes(common::CompanyDb, 2023, 3, vb::DateSerial(2023, 3, 20));
    EXPECT_EQ(s.closing, Zl("6000")) << "not one dated after the working date";
    s = ReadStockTakes(common::CompanyDb, 2023, 3, vb::DateSerial(2023, 3, 31));
    EXPECT_EQ(s.closing, Zl("7000")) << "the working date's own";
    s = ReadStockTakes(common::CompanyDb, 2023, 2, vb::DateSerial(2024, 3, 15));
    EXPECT_EQ(s.closing, Currency()) << "none in the month";

    Pit5Fields f;
    WyczyscPola(f);
    // Costs are 10 000 + 4 000 + 5 000 - 7 000 = 12 000. No share is given here, and the sums go
    // in whole.
    FillPit5(f, {.stock = {Zl("5000"), Zl("7000")}, .sums = {Zl("30000"), Zl("10000"), Zl("4000")}}, Zl("1"));
    EXPECT_EQ(f[69], Pit5ZapisKw("30000"));
    EXPECT_EQ(f[70], Pit5ZapisKw("12000")) << "purchases and costs, plus the opening stock, less the closing one";
}

TEST_F(Pit5Storage, TheLedgerSumsSinceJanuary)
{
    // Each column has its own amount, so a result shows which columns went into it and how many
    // months.
    for (int m = 1; m <= 12; ++m) {
        Ksiega k;
        k.lp = m;
        k.month = m;
        k.kol[9] = Zl("1000");
        k.kol[10] = Zl("100");
        k.kol[11] = Zl("10");
        k.kol[15] = Zl("200");
        AddKsiega(k);
    }
    // ReadYearToDate reads the sums stored here, so they have to be written after the last ledger
    // row is added.
    lidrano::ZapiszSumy(common::CompanyDb, 2023);
    const YearToDate q1 = ReadYearToDate(common::CompanyDb, 2023, 3);
    EXPECT_EQ(q1.przychody, Zl("3000"));
    // Purchases join columns 10 and 11: 3 * (100 + 10) = 330. Costs are column 15 alone: 3 * 200 =
    // 600.
    EXPECT_EQ(q1.zakup, Zl("330"));
    EXPECT_EQ(q1.koszty, Zl("600"));
    EXPECT_EQ(ReadYearToDate(common::CompanyDb, 2023, 12).przychody, Zl("12000"));
    EXPECT_FALSE(ReadYearToDate(common::CompanyDb, 2021, 12).przychody) << "a year without sums";
}

TEST_F(Pit5Storage, TheOwnerAndTheShare)
{
    // An empty owners' list still gives an owner, not listed and with the whole share, whereas a
    // list with nobody chosen gives none. Callers have to tell these two cases apart.
    EXPECT_FALSE(HasOwnersList(common::CompanyDb));
    std::optional<PitOwner> owner = ChosenOwner(common::CompanyDb);
    ASSERT_TRUE(owner);
    EXPECT_FALSE(owner->listed);
    EXPECT_EQ(owner->udzial, Zl("100"));

    AddOwner("Kowalski", "Jan", "50", false);
    EXPECT_FALSE(ChosenOwner(common::CompanyDb)) << "owners, none chosen";
    const std::int32_t nowak = AddOwner("Nowak", "Anna", "33.3333", true);
    AddOwner("Adamski", "Adam", "16.6667", true);
    owner = ChosenOwner(common::CompanyDb);
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->listed);
    // Adamski is chosen too and comes first by surname, so the order here is that of entry, not of
    // the alphabet.
    EXPECT_EQ(owner->id, nowak) << "the first chosen";
    EXPECT_EQ(owner->nazwisko, QStringLiteral("Nowak"));
    EXPECT_EQ(owner->imie, QStringLiteral("Anna"));

    Pit5Fields f;
    WyczyscPola(f);
    // The share is a percentage applied to both sides: 30 000 * 33,3333 % = 9 999,99 of revenue,
    // and (10 000 + 2 000) * 33,3333 % = 3 999,996 of costs.
    FillPit5(f, {.share = owner->udzial, .sums = {Zl("30000"), Zl("10000"), Zl("2000")}}, Zl("1"));
    EXPECT_EQ(f[68], QStringLiteral("33,3333"));
    EXPECT_EQ(f[69], Pit5ZapisKw("9999.99"));
    EXPECT_EQ(f[70], Pit5ZapisKw("4000")) << "3 999,996 shown to the grosz";
    // The year without sums: the revenue and costs stay as they are.
    f[69] = Pit5ZapisKw("5");
    // The share is written even when there are no sums, but field 69 keeps the 5,00 put there
    // before instead of being set to zero.
    FillPit5(f, {.share = Zl("100")}, Zl("1"));
    EXPECT_EQ(f[68], QStringLiteral("100"));
    EXPECT_EQ(f[69], Pit5ZapisKw("5"));
}

TEST_F(Pit5Storage, TheIdentityAndThePrintValues)
{
    Exec(QStringLiteral("UPDATE FIRMA SET MIASTO=?, NAZWISKO=?, PIERWSZEIMIE=?, NR_LOKALU=?, POCZTA=?, WOJEWODZTWO=?"),
         {QStringLiteral("Łódź"), QStringLiteral("Lipa"), QStringLiteral("Ewa"), QStringLiteral("12"), QStringLiteral("Łódź 1"),
          QStringLiteral("łódzkie")});
    // The table was changed by plain SQL, and Company() is given no database to read, so the data
    // has to be loaded again first.
    common::LoadCompanyData();
    const PitIdentity id = CompanyPitIdentity(common::Company());
    EXPECT_EQ(id.nip, QStringLiteral("5250000001"));
    EXPECT_EQ(id.regon, QStringLiteral("012345678"));
    EXPECT_EQ(id.nazwa, QStringLiteral("Biuro Rachunkowe Lipa"));
    EXPECT_EQ(id.miasto, QStringLiteral("Łódź"));

    Pit5Declaration d = Declaration({2023, 2, 0});
    d.pola[36] = QStringLiteral("remont");
    d.pola[149] = QStringLiteral("tak");
    // Elements count from 0 and the form's fields from 1, so field n is expected in element n - 1:
    // field 36 in 35, field 149 in 148. Only the listed elements are compared.
    const auto expectValues = [](const Pit5PrintValues &v, const std::vector<std::pair<std::size_t, QString>> &expected) {
        for (const auto &[element, text] : expected)
            EXPECT_EQ(v.wartosci[element], text) << "element " << element;
    };
    // The declaration has no owner, so the header comes from the company's data set above.
    Pit5PrintValues v = MakePit5PrintValues(d, ReadPitTaxpayer(common::CompanyDb, d.owner));
    expectValues(v, {{0, QStringLiteral("5250000001")},
                     {1, QStringLiteral(" ")},
                     {3, QStringLiteral("2-2023")},
                     {4, QStringLiteral("Urząd Skarbowy Łódź-Bałuty")},
                     {5, QStringLiteral("Lipa")},
                     {6, QStringLiteral("Ewa")},
                     {8, QStringLiteral("Polska")},
                     {9, QStringLiteral("łódzkie")},
                     {14, QStringLiteral("12")},
                     {17, QStringLiteral("Łódź 1")},
                     {18, Pit5ZapisKw("19")},                       // field 19
                     {35, QStringLiteral("remont")},       // the kind of housing expenses
                     {107, QString()},                     // the list of field 108
                     {148, QStringLiteral("tak")}});
    EXPECT_EQ(v.period.month, 2);

    // An owner's own header; a quarter is named by its number.
    const std::int32_t id2 = AddOwner("Nowak", "Anna", "50", true);
    // The quarter prints as 3-2023, in the same form as a month, and not as its closing month 9.
    // Elements 14 and 17 now come from the owner's row instead of the company's.
    v = MakePit5PrintValues(Declaration({2023, 0, 3}), ReadPitTaxpayer(common::CompanyDb, Owner(id2, "Nowak", "Anna")));
    expectValues(v, {{0, QStringLiteral("111-111-11-11")},
                     {3, QStringLiteral("3-2023")},
                     {4, QStringLiteral("US Kraków")},
                     {5, QStringLiteral("Nowak")},
                     {7, QStringLiteral("01-02-1970")},
                     {14, QStringLiteral("4")},
                     {17, QStringLiteral("Kraków")}});
}

TEST_F(Pit5Storage, AYearAfterTheBuiltInOnesTakesItsConstants)
{
    CopyTable(QStringLiteral("STALE23"), QStringLiteral("STALE27"));
    Exec(QStringLiteral("INSERT INTO STALE27 (ID, TYP, NAZWA, WARTOSC, OPIS) SELECT ID, TYP, NAZWA, WARTOSC, OPIS FROM STALE23"));
    // The law changed, say: 11 % up to 130 000, 30 % above, 4 000 reducing amount.
    Exec(QStringLiteral("UPDATE STALE27 SET WARTOSC=130000 WHERE ID=2"));
    Exec(QStringLiteral("UPDATE STALE27 SET WARTOSC=11 WHERE ID=6"));
    Exec(QStringLiteral("UPDATE STALE27 SET WARTOSC=30 WHERE ID=7"));
    Exec(QStringLiteral("UPDATE STALE27 SET WARTOSC=4000 WHERE ID=22"));
    // The session is moved to the same year as the period before the rules are asked for, so that
    // both name 2027.
    common::Session().TaxYear = 2027;
    const Pit5Rules rules = Pit5RulesFor({2027, 12, 0}, false);
    EXPECT_EQ(rules.roundingUnit, Zl("1"));
    EXPECT_EQ(TaxByScale(rules.scale, Currency::fromUnits(150000), true), Zl("16300"));   // 14 300 + 6 000 - 4 000
    // Exactly at the threshold the whole base is still taxed at the first rate: 130 000 * 11 % =
    // 14 300, with nothing added at 30 % and no reducing amount taken off.
    EXPECT_EQ(TaxByScale(rules.scale, Currency::fromUnits(130000), false), Zl("14300"));
}

} // namespace
