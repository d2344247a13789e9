#include "lidrano/registers/registerlists.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include "registers_support.h"
#include <QByteArray>

namespace {

using regtest::Cur;

// The column of a row type's table with that name (letter case ignored).
template <class Row>
const lidrano::TableColumn<Row> *columnNamed(const char *name)
{
    for (const auto &c : Row::Columns())
        if (qstricmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

TEST(SprzedazRow, ColumnsOfTheTaxYear)
{
    using lidrano::SprzedazRow;
    const struct {
        int year;
        bool has23, hasWstoee;
    } years[] = {{2010, false, false}, {2011, true, false}, {2019, true, false}, {2020, true, true}, {2022, true, true}};
    for (const auto &y : years) {
        EXPECT_EQ(columnNamed<SprzedazRow>("Netto_23")->InLayoutOf(y.year), y.has23) << y.year;
        EXPECT_EQ(columnNamed<SprzedazRow>("WSTOEE")->InLayoutOf(y.year), y.hasWstoee) << y.year;
        EXPECT_EQ(columnNamed<SprzedazRow>("IED")->InLayoutOf(y.year), y.hasWstoee) << y.year;
        EXPECT_TRUE(columnNamed<SprzedazRow>("MPP")->InLayoutOf(y.year)) << y.year;   // written in every year, shown up to 2021
        EXPECT_TRUE(columnNamed<SprzedazRow>("SW")->InLayoutOf(y.year)) << y.year;
        EXPECT_TRUE(columnNamed<SprzedazRow>("GTU13")->InLayoutOf(y.year)) << y.year;
        EXPECT_TRUE(columnNamed<SprzedazRow>("ID_W_KSIEDZE")->InLayoutOf(y.year)) << y.year;
    }
    EXPECT_FALSE(columnNamed<SprzedazRow>("sprz_br"));   // the non-invoice sales' own
}

TEST(SprzedazRow, DerivedColumns)
{
    lidrano::SprzedazWpis w;
    w.grid.stawka4 = QStringLiteral("7");
    w.sprzZw = Cur("50.005");
    w.zlom = 1;
    w.art100 = 1;
    w.akcyzaPodst = Cur("10.005");
    lidrano::SprzedazRow r = lidrano::SprzedazRowOf(w);
    EXPECT_EQ(r.stawka4, QString());      // no net amount at the free rate
    EXPECT_EQ(r.zlomKwota, Cur("50.01"));
    EXPECT_EQ(r.dostawaPoza, 1);
    EXPECT_EQ(r.akcyza, 0);
    EXPECT_EQ(r.akcyzaPodst, Cur("0")); // no excise for a plain sale
    w.grid[lidrano::VatRow::Wolna].netto = Cur("10");
    w.rodzaj = lidrano::SprzedazZAkcyza;
    r = lidrano::SprzedazRowOf(w);
    EXPECT_EQ(r.stawka4, QStringLiteral("7"));
    EXPECT_EQ(r.akcyza, 1);
    EXPECT_EQ(r.akcyzaPodst, Cur("10.01"));
    EXPECT_EQ(r.miesiac, 0);   // no date yet
    EXPECT_EQ(r.idWKsiedze, 0) << "the links are the save's";
    w.rodzaj = lidrano::PrzychodyBezVat;
    r = lidrano::SprzedazRowOf(w);
    EXPECT_EQ(r.netto4, Cur("0"));
    EXPECT_EQ(r.sprzZw, Cur("0"));
    EXPECT_EQ(r.zlomKwota, Cur("0"));
}

TEST(ZakupRow, FreeRateIsZeroWithoutAnAmount)
{
    lidrano::ZakupWpis w;
    w.grid.stawka4 = QStringLiteral("7");
    EXPECT_EQ(lidrano::ZakupRowOf(w).stawka4, Cur("0"));
    w.grid[lidrano::VatRow::Wolna].brutto = Cur("107");   // typed gross: the net amount decides
    EXPECT_EQ(lidrano::ZakupRowOf(w).stawka4, Cur("0"));
    w.grid[lidrano::VatRow::Wolna].netto = Cur("100");
    EXPECT_EQ(lidrano::ZakupRowOf(w).stawka4, Cur("7"));
    EXPECT_FALSE(columnNamed<lidrano::ZakupRow>("Vat_23")->InLayoutOf(2010));
    w.rodzajWnt = -1;   // nothing chosen
    EXPECT_EQ(lidrano::ZakupRowOf(w).rodzajWnt, 0);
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

}

// The lump-sum rates a sale may be posted at: the year's columns whose rate the law of the year
// had, each item keeping its column; the 20 % of 2021 only for the correction posted there.
TEST(RegisterLists, LumpSumRatesOfTheLaw)
{
    using Item = lidrano::RyczaltStawkaItem;
    using Items = std::vector<Item>;
    const lidrano::RyczaltRateTexts r2021{QString(), "3", "8,5", "5,5", "20", "17", "10", "2", "15", "", ""};
    const lidrano::RyczaltRateTexts r2019{QString(), "3", "8,5", "5,5", "20", "17", "10", "2", "", "", ""};
    const lidrano::RyczaltRateTexts r2023{QString(), "3", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17", "2"};
    EXPECT_EQ(lidrano::RyczaltStawkiItems(2021, r2021),
              (Items{{"Stawka 3 %", 0}, {"Stawka 8,5 /12,5%", 1}, {"Stawka 5,5 %", 2}, {"Stawka 17 %", 4}, {"Stawka 10 %", 5},
                     {"Stawka 2 %", 6}, {"Stawka 15 %", 7}}));
    EXPECT_EQ(lidrano::RyczaltStawkiItems(2021, r2021, 3).at(3), (Item{"Stawka 20 %", 3})) << "a correction's own column";
    EXPECT_EQ(lidrano::RyczaltStawkiItems(2019, r2019),
              (Items{{"Stawka 3 %", 0}, {"Stawka 8,5 /12,5%", 1}, {"Stawka 5,5 %", 2}, {"Stawka 20 %", 3}, {"Stawka 17 %", 4},
                     {"Stawka 2 %", 6}}));
    const Items items2023 = lidrano::RyczaltStawkiItems(2023, r2023);
    ASSERT_EQ(items2023.size(), 10u);
    EXPECT_EQ(items2023.back(), (Item{"Stawka 2 %", 9}));
    EXPECT_EQ(items2023[1], (Item{"Stawka 5,5 %", 1}));
}

} // namespace
