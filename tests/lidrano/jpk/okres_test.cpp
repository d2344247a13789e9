// The period of a JPK_V7 file: its month, its parts, its layout and its name.
#include "lidrano/jpk/okres.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;

JpkWybor miesieczny(int rok, int miesiac)
{
    JpkWybor w;
    w.rok = rok;
    w.miesiac = miesiac;
    return w;
}

JpkWybor kwartalny(int rok, int kwartal, int miesiacKwartalu, bool deklaracja = false)
{
    JpkWybor w;
    w.rodzaj = Rodzaj::V7K;
    w.rok = rok;
    w.kwartal = kwartal;
    w.miesiacKwartalu = miesiacKwartalu;
    w.deklaracjaIEwidencja = deklaracja;
    w.miesiac = 1;   // the hidden month list never decides a quarterly file
    return w;
}

TEST(JpkOkres, NamesMonthsAndLayoutFollowTheFilesPeriod)
{
    const vb::Date d = vb::Date::fromYMD(2023, 4, 20);
    EXPECT_EQ(NazwaPliku(miesieczny(2023, 3), QStringLiteral("1112223344"), d), "JPK_V7M_v2_1112223344_3_2023-04-20.xml");
    EXPECT_EQ(NazwaPliku(kwartalny(2021, 2, 0), QStringLiteral("1112223344"), vb::Date::fromYMD(2021, 7, 15)),
              "JPK_V7K_1112223344_02_2021-07-15.xml");
    EXPECT_EQ(MiesiacPliku(kwartalny(2021, 3, 1)), 8);
    EXPECT_EQ(MiesiacPliku(miesieczny(2023, 12)), 12);
    // A quarterly declaration belongs to its quarter, whatever the hidden month list holds.
    EXPECT_EQ(MiesiacDeklaracji(kwartalny(2022, 2, 2)), 6);
    EXPECT_EQ(MiesiacDeklaracji(miesieczny(2022, 5)), 5);

    EXPECT_EQ(WariantPliku(miesieczny(2021, 12)), Wariant::Pierwszy);
    EXPECT_EQ(WariantPliku(miesieczny(2022, 1)), Wariant::Drugi);
    EXPECT_EQ(WariantPliku(miesieczny(2025, 6)), Wariant::Drugi);   // by the period, not by a list of years
    EXPECT_FALSE(WymagaUkladu3(miesieczny(2026, 1)));
    EXPECT_TRUE(WymagaUkladu3(miesieczny(2026, 2)));
    EXPECT_FALSE(WymagaUkladu3(kwartalny(2026, 1, 0)));
    EXPECT_TRUE(WymagaUkladu3(kwartalny(2026, 1, 1)));
    EXPECT_TRUE(WymagaUkladu3(miesieczny(2027, 1)));

    const Schemat &s = SchematPliku(Rodzaj::V7K, Wariant::Drugi);
    EXPECT_EQ(s.kodSystemowy, "JPK_V7K (2)");
    EXPECT_EQ(s.kodDeklaracji, "VAT-7K (16)");
    EXPECT_EQ(SchematPliku(Rodzaj::V7M, Wariant::Pierwszy).kodDeklaracji, "VAT-7 (21)");
}

TEST(JpkOkres, PeriodBeforeIsTheMonthOrQuarterBefore)
{
    EXPECT_EQ(OkresPoprzedni(miesieczny(2024, 1)).rok, 2023);
    EXPECT_EQ(OkresPoprzedni(miesieczny(2024, 1)).miesiac, 12);
    EXPECT_EQ(OkresPoprzedni(miesieczny(2022, 3)).miesiac, 2);
    EXPECT_EQ(OkresPoprzedni(kwartalny(2022, 2, 0)).miesiac, 3);
    EXPECT_EQ(OkresPoprzedni(kwartalny(2022, 1, 2)).rok, 2021);
    EXPECT_EQ(OkresPoprzedni(kwartalny(2022, 1, 2)).miesiac, 12);
}

TEST(JpkOkres, PartsOfTheFileByPurposeAndKind)
{
    struct Case {
        JpkWybor w;
        int cel, czesc;
        bool deklaracja, ewidencja;
    };
    const Case cases[] = {
        {miesieczny(2023, 3), 0, -1, true, true},
        {miesieczny(2023, 3), 1, 0, true, true},
        {miesieczny(2023, 3), 1, 1, true, false},    // a correction of the declaration alone
        {miesieczny(2023, 3), 1, 2, false, true},    // a correction of the registers alone
        {kwartalny(2023, 1, 0), 0, -1, false, true}, // first months of a quarter: registers only
        {kwartalny(2023, 1, 2, true), 0, 2, true, true},
        {kwartalny(2023, 1, 2, true), 1, 2, false, true},
        {kwartalny(2023, 1, 2, true), 1, 1, true, false},
    };
    for (const Case &c : cases) {
        JpkWybor w = c.w;
        w.cel = c.cel;
        w.czescKorekty = c.czesc;
        EXPECT_EQ(MaDeklaracje(w), c.deklaracja) << c.cel << " " << c.czesc;
        EXPECT_EQ(MaEwidencje(w), c.ewidencja) << c.cel << " " << c.czesc;
    }
}

TEST(JpkOkres, MonthsOfTheComputation)
{
    EXPECT_EQ(MiesiaceZakupow(kwartalny(2023, 3, 1)), (std::vector<int>{7, 8}));
    EXPECT_EQ(MiesiaceZakupow(miesieczny(2023, 12)), (std::vector<int>{12}));
    EXPECT_EQ(WarunekMiesiecy({3}), " WHERE miesiac=3");
    EXPECT_EQ(WarunekMiesiecy({10, 11, 12}, QStringLiteral("AND")), " AND (miesiac=10 OR miesiac=11 OR miesiac=12)");
}

} // namespace
