#include "lidrano/registers/registerlists.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include "registers_support.h"

namespace {

using lidrano::ColumnValues;
using regtest::Cur;

std::optional<vb::Variant> valueOf(const ColumnValues &values, const char *name)
{
    for (const lidrano::ColumnValue &c : values)
        if (qstricmp(c.name, name) == 0)
            return c.value;
    return std::nullopt;
}

TEST(SprzedazRow, ColumnsOfTheTaxYear)
{
    lidrano::SprzedazWpis w;
    w.grid[lidrano::VatRow::R23].netto = Cur("100");
    const struct {
        int year;
        bool has23, hasWstoee;
    } years[] = {{2010, false, false}, {2011, true, false}, {2021, true, false}, {2022, true, true}};
    for (const auto &y : years) {
        const ColumnValues v = lidrano::SprzedazValues(w, y.year);
        EXPECT_EQ(valueOf(v, "Netto_23").has_value(), y.has23) << y.year;
        EXPECT_EQ(valueOf(v, "WSTOEE").has_value(), y.hasWstoee) << y.year;
        EXPECT_EQ(valueOf(v, "IED").has_value(), y.hasWstoee) << y.year;
        EXPECT_TRUE(valueOf(v, "MPP")) << y.year;   // written in every year, shown up to 2021
        EXPECT_TRUE(valueOf(v, "SW")) << y.year;
        EXPECT_TRUE(valueOf(v, "GTU13")) << y.year;
        EXPECT_FALSE(valueOf(v, "sprz_br")) << y.year;   // the non-invoice sales' own
    }
}

TEST(SprzedazRow, DerivedColumns)
{
    lidrano::SprzedazWpis w;
    w.grid.stawka4 = QStringLiteral("7");
    w.sprzZw = Cur("50.005");
    w.zlom = 1;
    w.art100 = 1;
    w.akcyzaPodst = Cur("10.005");
    ColumnValues v = lidrano::SprzedazValues(w, 2023);
    EXPECT_EQ(valueOf(v, "Stawka4")->toString(), QString());      // no net amount at the free rate
    EXPECT_EQ(valueOf(v, "zlom_kwota")->toCurrency(), Cur("50.01"));
    EXPECT_EQ(valueOf(v, "DostawaPoza")->toInt(), 1);
    EXPECT_EQ(valueOf(v, "Akcyza")->toInt(), 0);
    EXPECT_EQ(valueOf(v, "akcyza_podst")->toCurrency(), Cur("0")); // no excise for a plain sale
    w.grid[lidrano::VatRow::Wolna].netto = Cur("10");
    w.rodzaj = lidrano::SprzedazZAkcyza;
    v = lidrano::SprzedazValues(w, 2023);
    EXPECT_EQ(valueOf(v, "Stawka4")->toString(), QStringLiteral("7"));
    EXPECT_EQ(valueOf(v, "Akcyza")->toInt(), 1);
    EXPECT_EQ(valueOf(v, "akcyza_podst")->toCurrency(), Cur("10.01"));
    EXPECT_TRUE(valueOf(v, "MIesiac")->isNull());   // no date yet
    w.rodzaj = lidrano::PrzychodyBezVat;
    v = lidrano::SprzedazValues(w, 2023);
    EXPECT_EQ(valueOf(v, "Netto4")->toCurrency(), Cur("0"));
    EXPECT_EQ(valueOf(v, "sprz_zw")->toCurrency(), Cur("0"));
    EXPECT_EQ(valueOf(v, "zlom_kwota")->toCurrency(), Cur("0"));
}

TEST(ZakupRow, FreeRateIsZeroWithoutAnAmount)
{
    lidrano::ZakupWpis w;
    w.grid.stawka4 = QStringLiteral("7");
    EXPECT_EQ(valueOf(lidrano::ZakupValues(w, 2023), "STAWKA4")->toCurrency(), Cur("0"));
    w.grid[lidrano::VatRow::Wolna].brutto = Cur("107");   // typed gross: the net amount decides
    EXPECT_EQ(valueOf(lidrano::ZakupValues(w, 2023), "STAWKA4")->toCurrency(), Cur("0"));
    w.grid[lidrano::VatRow::Wolna].netto = Cur("100");
    EXPECT_EQ(valueOf(lidrano::ZakupValues(w, 2023), "STAWKA4")->toCurrency(), Cur("7"));
    EXPECT_FALSE(valueOf(lidrano::ZakupValues(w, 2010), "Vat_23"));
    w.rodzajWnt = -1;   // nothing chosen
    EXPECT_EQ(valueOf(lidrano::ZakupValues(w, 2023), "RODZAJ_WNT")->toInt(), 0);
}

TEST(RegisterLists, StoredCodesAndTheirOrder)
{
    EXPECT_EQ(lidrano::ZakupKraje().size(), 28);
    EXPECT_EQ(lidrano::ZakupKraje()[23], QStringLiteral("GB"));
    EXPECT_EQ(lidrano::ZakupKraje()[26], QStringLiteral("GB"));
    EXPECT_EQ(lidrano::ZakupKraje().last(), QStringLiteral("HR"));
    EXPECT_EQ(lidrano::SprzedazKraje().size(), 27);
    EXPECT_EQ(lidrano::SprzedazKraje().last(), QStringLiteral("GB"));
    EXPECT_EQ(lidrano::ZakupRodzaje().size(), 12);
    EXPECT_EQ(lidrano::ZakupRodzaje()[lidrano::Eksploatacja20], QStringLiteral("Zakupy eksploatacyjne 20% / 50% VAT"));
    EXPECT_EQ(lidrano::ZakupPozycje()[3], QStringLiteral("Wynagrodzenia "));
    EXPECT_EQ(lidrano::ZakupPozycje()[2], QString());
    EXPECT_EQ(lidrano::WntOpcje()[1], QStringLiteral("Transakcja trójstronna (W.N.T. i W.D.T.) "));
    EXPECT_EQ(lidrano::PozycjaForOpis(1), lidrano::PozWydatkiPozostale);
    EXPECT_EQ(lidrano::PozycjaForOpis(2), lidrano::PozKol15Zakup);
    EXPECT_EQ(lidrano::GtuColumn(0), QStringLiteral("GTU01"));
    EXPECT_EQ(lidrano::GtuCaptions().size(), lidrano::GtuCount);

    int shown2021 = 0, shown2022 = 0;
    for (const lidrano::MarkInfo &m : lidrano::SprzedazMarks()) {
        shown2021 += lidrano::MarkShown(m, 2021);
        shown2022 += lidrano::MarkShown(m, 2022);
    }
    EXPECT_EQ(shown2021, 13);   // SW, EE, MPP in, WSTO_EE, IED out
    EXPECT_EQ(shown2022, 12);
    EXPECT_FALSE(lidrano::MarkShown(lidrano::SprzedazMarkInfo(lidrano::SprzedazMark::MPP), 2023));
    EXPECT_TRUE(lidrano::MarkStored(lidrano::SprzedazMarkInfo(lidrano::SprzedazMark::MPP), 2023));
    EXPECT_FALSE(lidrano::MarkStored(lidrano::SprzedazMarkInfo(lidrano::SprzedazMark::IED), 2021));

    const std::array<QString, 10> rates{QString(), QStringLiteral("3"), QStringLiteral("8,5"), QStringLiteral("5,5"),
                                        QStringLiteral("20"), QStringLiteral("17"), QStringLiteral("10")};
    EXPECT_EQ(lidrano::RyczaltStawkiItems(2021, rates),
              (QStringList{QStringLiteral("Stawka 3 %"), QStringLiteral("Stawka 8,5 /12,5%"), QStringLiteral("Stawka 5,5 %"),
                           QStringLiteral("Stawka 20 %"), QStringLiteral("Stawka 17 %"), QStringLiteral("Stawka 10 %")}));
    EXPECT_EQ(lidrano::RyczaltStawkiItems(2023, rates).size(), 9);
}

} // namespace
