// The declaration part computed from the registers: the pure computation against a hand
// computation, and the figures the registers give for a month.
#include "jpk_support.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/jpk/obliczenie.h"
#include "lidrano/jpk/rejestry.h"
#include "lidrano/jpk/zapis.h"
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace lidrano::jpk;
using jpktest::Cur;

void expectFields(const DeklaracjaPola &p, const std::map<int, const char *> &expected)
{
    for (const auto &[n, v] : expected)
        EXPECT_EQ(p[n], QString::fromUtf8(v)) << "P_" << n;
}

TEST(ObliczDeklaracje, FieldsAsTheHandComputationGivesThem)
{
    DaneDeklaracji d;
    SprzedazSumy &s = d.sprzedaz;
    s.zwolnione = Cur("1000.40");
    s.pozaKrajem = Cur("500.50");
    s.art100 = Cur("100.40");
    s.nieopodatkowanePoza = Cur("100.40");
    s.kraj0 = Cur("200");
    s.art129 = Cur("50");
    s.stawka5 = {Cur("100"), Cur("5")};
    s.stawka8 = {Cur("100.30"), Cur("8.02")};
    s.stawka23 = {Cur("1000"), Cur("230")};
    // The free rate goes to the fields of its rate; a rate with no fields of its own to 5 %.
    s.wolne = {{QStringLiteral("8"), Cur("100.30"), Cur("8.03")}, {QStringLiteral("23"), Cur("10"), Cur("2.30")},
               {QStringLiteral("5"), Cur("10"), Cur("0.50")}, {QStringLiteral("3"), Cur("20"), Cur("0.60")}};
    s.wdt = Cur("300");
    s.eksport = Cur("400");
    ZakupSumy &z = d.zakupy;
    z.wnt = Cur("100.50");
    z.wntTrwale = Cur("40.25");
    z.wntPozostale = Cur("60.25");
    z.wntArt103 = Cur("100.50");
    z.import33a = {Cur("1000"), Cur("230")};
    z.importUslug = {Cur("500"), Cur("115")};
    z.importUslugUe = {Cur("200"), Cur("46")};
    z.odwrotne = {Cur("300"), Cur("69")};
    z.trwaleNetto = Cur("1000.40");
    z.trwaleOdliczony = Cur("230.10");
    z.pozostaleNetto = Cur("800");
    z.odliczonyOpodatkowane = Cur("10.50");
    z.odliczonyMieszane = Cur("10.50");
    d.przeniesienie = Cur("1234.50");
    d.stawkaPodstawowa = Cur("23");

    DeklaracjaPola p;
    WyczyscPola(p);
    p[33] = QStringLiteral("7");   // typed by the user: the computation leaves it
    ObliczDeklaracje(p, d);
    expectFields(p, {{10, "1000"}, {11, "501"}, {12, "200"}, {13, "200"}, {14, "50"}, {15, "130"}, {16, "6"}, {17, "201"},
                     {18, "16"}, {19, "1010"}, {20, "232"}, {21, "300"}, {22, "400"},
                     // 101 + 101; 23 % of 202 = 46.46; 23 % of 100.50 = 23.115
                     {23, "202"}, {24, "46"}, {35, "23"}, {25, "1000"}, {26, "230"}, {27, "500"}, {28, "115"}, {29, "200"},
                     {30, "46"}, {31, "300"}, {32, "69"}, {33, "7"}, {36, "0"}, {39, "1235"}, {40, "1000"},
                     // 230.10 + 9 (23 % of 40.25); 11 + 11 + 14 (23 % of 60.25)
                     {41, "239"}, {42, "800"}, {43, "36"},
                     {37, "5944"}, {38, "744"}, {48, "1510"}, {51, "0"}, {53, "766"}, {62, "766"}});
}

TEST(ObliczDeklaracje, TheBuyersTaxFollowsThePeriodsRate)
{
    DaneDeklaracji d;
    d.zakupy.wnt = Cur("1000");
    d.zakupy.wntPozostale = Cur("1000");
    d.stawkaPodstawowa = Cur("22");
    DeklaracjaPola p;
    WyczyscPola(p);
    ObliczDeklaracje(p, d);
    EXPECT_EQ(p[24], "220");
    EXPECT_EQ(p[43], "220");
    EXPECT_EQ(PodatekWgStawki(Cur("10.05"), Cur("23")), Cur("2.3115"));
    EXPECT_EQ(PodatekOdwrotny(Cur("10.05"), vb::Currency(), Cur("23")), Cur("2.31"));
    EXPECT_EQ(PodatekOdwrotny(Cur("100"), Cur("8"), Cur("23")), Cur("8"));
    EXPECT_EQ(KlasaStawki(QStringLiteral("7")), 8);
    EXPECT_EQ(KlasaStawki(QStringLiteral("22")), 23);
    EXPECT_EQ(KlasaStawki(QStringLiteral("zw")), 5);
}

class RegisterFigures : public jpktest::Jpk {
protected:
    static void Store(int rok, int miesiac, std::vector<std::pair<std::int16_t, vb::Currency>> pola)
    {
        lidrano::declarations::SaveVatDeclaration(common::CompanyDb, {miesiac, rok, std::move(pola), WspolczynnikObliczenia});
    }
};

TEST_F(RegisterFigures, AMonthOfRegistersGivesTheHandComputedDeclaration)
{
    jpktest::AddMonth(*this, 2023, 3);
    // April's rows and another year's carry-over change nothing of March.
    Add(Sale(vb::Date::fromYMD(2023, 4, 1), QStringLiteral("FV/9"), QStringLiteral("X"), QString()));
    Store(2023, 2, {{62, Cur("1000.40")}});
    Store(2022, 2, {{62, Cur("5000")}});

    JpkWybor w;
    w.rok = 2023;
    w.miesiac = 3;
    DeklaracjaPola p;
    WyczyscPola(p);
    ObliczDeklaracje(p, CzytajDaneDeklaracji(common::CompanyDb, 2023, w, {3}));
    expectFields(p, {{10, "300"}, {13, "0"}, {15, "100"}, {16, "5"},
                     {17, "0"}, {18, "0"},   // an invoice to a receipt is in the till's reports
                     {19, "1000"}, {20, "230"}, {21, "700"}, {23, "1000"}, {24, "230"}, {27, "300"}, {28, "0"}, {31, "500"},
                     {32, "115"}, {39, "1000"}, {40, "2000"}, {41, "460"},
                     // 400 + 1000 + 500 + 300; 92 + 115 deducted + 230 of the acquisition
                     {42, "2200"}, {43, "437"}, {37, "3900"}, {38, "580"}, {48, "1897"}, {51, "0"}, {53, "1317"}, {62, "1317"}});
}

TEST_F(RegisterFigures, CarryOverOfJanuaryIsDecembersOfTheYearBefore)
{
    Store(2022, 12, {{10, Cur("77")}, {62, Cur("150.49")}});
    Store(2023, 3, {{62, Cur("80")}});
    JpkWybor w;
    w.rok = 2023;
    w.miesiac = 1;
    EXPECT_EQ(CzytajPrzeniesienie(common::CompanyDb, 2023, OkresPoprzedni(w)), Cur("150.49"));
    // A quarterly declaration reads the quarter before, stored under its last month.
    w.rodzaj = Rodzaj::V7K;
    w.kwartal = 2;
    EXPECT_EQ(CzytajPrzeniesienie(common::CompanyDb, 2023, OkresPoprzedni(w)), Cur("80"));
    EXPECT_EQ(CzytajPrzeniesienie(common::CompanyDb, 2015, OkresPoprzedni(w)), std::nullopt);
}

TEST_F(RegisterFigures, StoringReplacesThePeriodsRowsInOneGo)
{
    DeklaracjaPola p;
    WyczyscPola(p);
    p[55] = QStringLiteral("1");
    p[20] = QStringLiteral("abc");
    p[62] = QStringLiteral("12,50");
    JpkWybor w;
    w.rodzaj = Rodzaj::V7K;
    w.rok = 2023;
    w.kwartal = 2;
    w.miesiac = 1;
    ZapiszDeklaracje(common::CompanyDb, w, p, WspolczynnikObliczenia);
    ZapiszDeklaracje(common::CompanyDb, w, p, WspolczynnikObliczenia);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM deklaracje WHERE typ=7 AND miesiac=6 AND rok=2023"))), 53);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM deklaracje WHERE miesiac=1"))), 0);
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE miesiac=6 AND nr_pola=55"))), Cur("1"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE miesiac=6 AND nr_pola=20"))), Cur("0"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE miesiac=6 AND nr_pola=62"))), Cur("12.5"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT wspvat FROM deklaracje WHERE miesiac=6 AND nr_pola=99"))), Cur("1"));
}

} // namespace
