#include "lidrano/registers/zakupcalc.h"
#include "registers_support.h"

namespace {

using lidrano::VatRow;
using lidrano::ZakupWpis;
using regtest::Cur;

const std::array<QString, 5> ZakupRates2023{QString(), QStringLiteral("22"), QStringLiteral("7"), QStringLiteral("17"),
                                       QStringLiteral("3")};
const vb::Currency Basic = vb::Currency::fromUnits(23);

struct KindCase {
    const char *name;
    std::int16_t rodzajWnt;
    bool odBrutto;
    int box;
    VatRow row;
    const char *typed;
    const char *vat, *odliczony, *doKsiegi, *kol16;   // kol16 empty: the posting keeps nothing aside
};

// The amounts and the deduction of each kind of purchase, against the rules of the entry.
TEST(PrzeliczZakup, DeductionAndLedgerCostOfEachKind)
{
    const KindCase cases[] = {
        {"plain, net", lidrano::ZakupVat, false, 25, VatRow::R23, "100", "23", "23", "100", ""},
        {"plain, gross", lidrano::ZakupVat, true, 25, VatRow::R23, "123", "23", "23", "100", ""},
        {"plain, gross 100", lidrano::ZakupVat, true, 25, VatRow::R23, "100", "18.7", "18.7", "81.3", ""},
        {"acquisition", lidrano::Wnt, false, 28, VatRow::R8, "100", "8", "8", "100", ""},
        {"scrap", lidrano::ZakupZlomu, false, 31, VatRow::R5, "100", "5", "5", "100", ""},
        {"50/50", lidrano::Zakup50, false, 25, VatRow::R23, "100.04", "23.01", "11.51", "111.54", ""},
        {"running costs 75%", lidrano::Eksploatacja75, false, 25, VatRow::R23, "100", "23", "11.5", "83.63", "27.87"},
        {"running costs 75%, gross", lidrano::Eksploatacja75, true, 25, VatRow::R23, "123", "23", "11.5", "83.63", "27.87"},
        {"running costs 20%", lidrano::Eksploatacja20, false, 25, VatRow::R23, "100", "23", "11.5", "22.3", "89.2"},
        {"correction 50/50", lidrano::Zakup50, false, 25, VatRow::R23, "-100", "-23", "-11.5", "-111.5", ""},
        {"rate 1 of the year", lidrano::ZakupVat, false, 0, VatRow::Inna1, "100", "22", "22", "100", ""},
        {"free rate", lidrano::ZakupVat, false, 3, VatRow::Wolna, "100", "3", "3", "100", ""},
    };
    for (const KindCase &c : cases) {
        ZakupWpis w;
        w.rodzajWnt = c.rodzajWnt;
        w.kierunek = c.odBrutto ? 1 : 0;
        w.grid.stawka4 = QStringLiteral("3");
        lidrano::TypedAmount(w.grid[c.row], c.odBrutto) = Cur(c.typed);
        lidrano::PrzeliczZakup(w, c.box, ZakupRates2023, Basic);
        EXPECT_EQ(w.vatRazem, Cur(c.vat)) << c.name;
        EXPECT_EQ(w.vatOdliczony, Cur(c.odliczony)) << c.name;
        EXPECT_EQ(w.kwotaDoKsiegi, Cur(c.doKsiegi)) << c.name;
        EXPECT_EQ(w.kwotaDoRyczaltu, w.nettoRazem) << c.name;
        EXPECT_EQ(w.doZaplaty, w.bruttoRazem) << c.name;
        const std::optional<vb::Currency> rest = lidrano::KosztPozaKsiega(w);
        if (*c.kol16)
            EXPECT_EQ(rest, std::optional(Cur(c.kol16))) << c.name;
        else
            EXPECT_FALSE(rest) << c.name;
    }
}

TEST(PrzeliczZakup, ReverseChargeUsesTheYearsBasicRate)
{
    ZakupWpis w;
    w.oo = 1;
    w.netto0 = Cur("1000");
    lidrano::PrzeliczZakup(w, 4, ZakupRates2023, Basic);
    EXPECT_EQ(w.vatOdliczony, Cur("230"));
    EXPECT_EQ(w.nettoRazem, Cur("1000"));
    EXPECT_EQ(w.bruttoRazem, Cur("1000"));
    // Another year's constant, not a fixed 23 %.
    lidrano::PrzeliczZakup(w, 4, ZakupRates2023, vb::Currency::fromUnits(22));
    EXPECT_EQ(w.vatOdliczony, Cur("220"));
    // The rule after a grid box holds for a plain purchase only; other kinds take it at the click.
    w.rodzajWnt = lidrano::Wnt;
    lidrano::PrzeliczZakup(w, 4, ZakupRates2023, Basic);
    EXPECT_EQ(w.vatOdliczony, Cur("0"));
    lidrano::OdwrotneObciazenie(w, Basic);
    EXPECT_EQ(w.vatOdliczony, Cur("230"));
    EXPECT_EQ(lidrano::VatNaleznyNabywcy(Cur("-100"), Basic), Cur("-23"));
}

TEST(PrzeliczZakup, PaidAmountRefreshesOnlyTheSummary)
{
    ZakupWpis w;
    w.grid[VatRow::Inna2].netto = Cur("100");
    lidrano::PrzeliczZakup(w, 1, ZakupRates2023, Basic);
    w.grid[VatRow::Inna2].vat = Cur("5");
    lidrano::PrzeliczZakup(w, 7, ZakupRates2023, Basic);
    w.zaplacono = Cur("50");
    lidrano::PrzeliczSumyZakupu(w);
    EXPECT_EQ(w.grid[VatRow::Inna2].vat, Cur("5"));
    EXPECT_EQ(w.pozostalo, Cur("55"));
}

TEST(PrzeliczAkcyzeZakupu, BothFrames)
{
    ZakupWpis w;
    w.akcyzaPodst = Cur("200");
    w.akcyzaStawka = Cur("1.5");
    lidrano::PrzeliczAkcyzeZakupu(w, 1, false);
    EXPECT_EQ(w.akcyzaPodatek, Cur("3"));
    EXPECT_TRUE(lidrano::PrzeliczAkcyzeZakupu(w, 2, true));
    EXPECT_EQ(w.grid[VatRow::Inna1].netto, Cur("203"));   // base + tax
    w.akcyzaPodst2 = Cur("1234.57");
    w.akcyzaStawka2 = Cur("5");
    lidrano::PrzeliczAkcyzeZakupu(w, 4, false);
    EXPECT_EQ(w.akcyzaPodatek2, Cur("61.73"));
    EXPECT_FALSE(lidrano::PrzeliczAkcyzeZakupu(w, 5, false));
    EXPECT_EQ(w.rachunekRazem, Cur("1234.57"));   // the base alone
}

TEST(Rachunek, SplitByRatesAndItsVatAtTheLinesOwnRate)
{
    ZakupWpis w;
    w.przeznaczenie = lidrano::PrzeznNieopodatkowana;
    w.rachunekRazem = Cur("1000");
    lidrano::PrzyjmijRachunek(w);
    EXPECT_EQ(w.kwotyS[0], Cur("1000"));
    EXPECT_EQ(w.kwotaDoKsiegi, Cur("1000"));
    w.kwotyS[0] = Cur("600");
    lidrano::RozdzielRachunek(w, 0);
    EXPECT_EQ(w.kwotyS[1], Cur("400"));
    w.kwotyS[1] = Cur("500");
    lidrano::RozdzielRachunek(w, 1);
    EXPECT_EQ(w.kwotyS[2], Cur("-100"));
    lidrano::RozdzielRachunek(w, 6);   // the last box only rewrites itself
    EXPECT_EQ(w.kwotyS[6], Cur("0"));

    w.kwotyS = {Cur("100"), Cur("100"), Cur("100"), Cur("100"), Cur("0"), Cur("0"), Cur("0")};
    w.stawka4s = QStringLiteral("8");   // changed from the year's fourth rate (3)
    const auto lines = lidrano::RachunekStawki(w, ZakupRates2023);
    EXPECT_EQ(lines[0].vat, Cur("22"));
    EXPECT_EQ(lines[1].vat, Cur("7"));
    EXPECT_EQ(lines[2].vat, Cur("17"));
    EXPECT_EQ(lines[3].vat, Cur("8"));   // the rate the bill stores with the line
    EXPECT_EQ(lines[3].brutto, Cur("108"));

    // A bill: what is posted and due is the bill's amount, whatever the hidden grid holds.
    w.zaplacono = Cur("300");
    lidrano::PrzeliczSumyZakupu(w);
    EXPECT_EQ(w.kwotaDoKsiegi, Cur("1000"));
    EXPECT_EQ(w.kwotaDoRyczaltu, Cur("1000"));
    EXPECT_EQ(w.pozostalo, Cur("700"));
}

TEST(Czynnosc, PanelTakesTheEntryAndTwoPerCentByDefault)
{
    ZakupWpis w;
    w.nrDowodu = QStringLiteral("U/1");
    w.uwagi = QStringLiteral("umowa");
    w.kontrahentNazwa = QStringLiteral("Jan");
    w.dataOdliczenia = regtest::D(2023, 5, 2);
    w.nettoRazem = Cur("10000");
    w.ccp.stawka = vb::Currency();
    w.ccp.adres = QStringLiteral("Polna 1");
    lidrano::OtworzCzynnosc(w);
    EXPECT_EQ(w.ccp.stawka, Cur("2"));
    EXPECT_EQ(w.ccp.podatek, Cur("200"));
    EXPECT_EQ(w.ccp.numer, QStringLiteral("U/1"));
    EXPECT_EQ(w.ccp.adres, QStringLiteral("Polna 1"));
    w.ccp.kwota = Cur("12345.67");
    lidrano::PrzeliczCzynnosc(w);
    EXPECT_EQ(w.ccp.podatek, Cur("246.91"));
    // A rate other than 0 stays at the next OK.
    w.ccp.stawka = Cur("1");
    lidrano::OtworzCzynnosc(w);
    EXPECT_EQ(w.ccp.podatek, Cur("100"));
}

} // namespace
