#include "lidrano/registers/sprzedazstan.h"
#include "lidrano/registers/zakupstan.h"
#include "registers_support.h"

namespace {

using lidrano::EntryMode;
using regtest::Cur;
using regtest::D;

const std::array<QString, 5> Rates{QString(), QStringLiteral("22"), QStringLiteral("7"), QStringLiteral("17"),
                                   QStringLiteral("3")};

lidrano::BooksContext Counters(std::int32_t &ewid, std::int32_t &ksiega, std::int32_t &ryczalt, bool keepsKsiega)
{
    lidrano::BooksContext ctx;
    ctx.keepsKsiega = keepsKsiega;
    ctx.ewidSprzNextLp = ctx.ewidZakNextLp = &ewid;
    ctx.ksiegaNextLp = &ksiega;
    ctx.ryczaltNextLp = &ryczalt;
    return ctx;
}

TEST(SprzedazStan, OpeningResetAndTheReturnToANewEntry)
{
    std::int32_t ewid = 7, ksiega = 40, ryczalt = 3;
    const lidrano::BooksContext ctx = Counters(ewid, ksiega, ryczalt, true);
    lidrano::SprzedazOkno okno;
    lidrano::SprzedazWpis &w = okno.wpis;
    w.grid.stawka4 = QStringLiteral("3");
    lidrano::TrybSprzedazy(okno, EntryMode::New, lidrano::PrzychodyBezVat, ctx, D(2023, 6, 1));
    EXPECT_EQ(w.lp, 7);
    EXPECT_EQ(w.lpWCzym, 40);
    EXPECT_EQ(w.pozycja, lidrano::PozPrzychodyPozostale);
    EXPECT_EQ(w.dataWKsiedze, std::optional(D(2023, 6, 1)));
    lidrano::SprzedazUklad u = lidrano::UkladSprzedazy(w, 2023, true, Rates, {});
    EXPECT_FALSE(u.frame1);
    EXPECT_TRUE(u.frame2);
    EXPECT_FALSE(u.akcyza);

    // What the user typed: the reset clears the entry and keeps what carries over.
    w.nrDowodu = QStringLiteral("X");
    w.kontrahentId = 5;
    w.grid[lidrano::VatRow::R23].netto = Cur("10");
    w.korekta = w.kierunek = w.dostawaPozaTerytorium = w.raportFisk = w.zlom = 1;
    w.mark(lidrano::SprzedazMark::WSTOEE) = w.mark(lidrano::SprzedazMark::TP) = 1;
    w.gtu[3] = 1;
    w.grupa = 2;
    w.typ = lidrano::TypFP;
    w.wpisDoKsiegi = false;
    w.dataZdarzenia = D(2023, 6, 5);
    okno.tryb = EntryMode::Correction;
    lidrano::PoZapisieSprzedazy(okno, ctx, D(2023, 6, 1));
    EXPECT_EQ(okno.tryb, EntryMode::New);
    EXPECT_TRUE(w.nrDowodu.isEmpty());
    EXPECT_EQ(w.kontrahentId, 0);
    EXPECT_EQ(w.grid[lidrano::VatRow::R23].netto, Cur("0"));
    EXPECT_EQ(w.grid.stawka4, QStringLiteral("3"));
    EXPECT_EQ(w.raportFisk, 0);
    EXPECT_EQ(w.zlom, 0);
    EXPECT_EQ(w.typ, lidrano::TypBrak);
    EXPECT_EQ(w.pozycja, lidrano::PozSprzedazTowarow);
    EXPECT_EQ(w.mark(lidrano::SprzedazMark::TP), 0);
    EXPECT_EQ(w.gtu[3], 0);
    EXPECT_EQ(w.korekta, 1);
    EXPECT_EQ(w.kierunek, 1);
    EXPECT_EQ(w.dostawaPozaTerytorium, 1);
    EXPECT_EQ(w.mark(lidrano::SprzedazMark::WSTOEE), 1);
    EXPECT_EQ(w.grupa, 2);
    EXPECT_FALSE(w.wpisDoKsiegi);
    EXPECT_EQ(w.dataZdarzenia, std::optional(D(2023, 6, 5)));
    EXPECT_EQ(w.dataPlatnosci, std::optional(D(2023, 6, 1)));
    u = lidrano::UkladSprzedazy(w, 2023, true, Rates, {});
    EXPECT_FALSE(u.lpWCzym);   // the ledger box is cleared: no ledger number
    EXPECT_EQ(u.lblNetto, QStringLiteral("Brutto:"));
    EXPECT_EQ(u.unratedBoxLeft, 8100);
}

TEST(SprzedazStan, ReactionsAndCaptions)
{
    lidrano::SprzedazOkno okno;
    lidrano::SprzedazWpis &w = okno.wpis;
    w.dataZdarzenia = D(2023, 3, 5);
    lidrano::PoDacieSprzedazy(okno);
    EXPECT_EQ(w.dataTransakcji, w.dataZdarzenia);
    EXPECT_EQ(w.dataWKsiedze, w.dataZdarzenia);
    okno.tryb = EntryMode::Correction;
    w.dataZdarzenia = D(2023, 3, 6);
    lidrano::PoDacieSprzedazy(okno);
    EXPECT_EQ(w.dataTransakcji, std::optional(D(2023, 3, 5)));   // a correction moves the ledger date only
    EXPECT_EQ(w.dataWKsiedze, std::optional(D(2023, 3, 6)));

    w.typ = lidrano::TypFP;
    lidrano::PoTypieSprzedazy(w);
    EXPECT_EQ(w.pozycja, lidrano::PozKol15Sprzedaz);
    w.typ = lidrano::TypRO;
    lidrano::PoTypieSprzedazy(w);
    EXPECT_EQ(w.pozycja, lidrano::PozSprzedazTowarow);
    lidrano::PoRaporcieFiskalnym(w);
    EXPECT_EQ(w.pozycja, lidrano::PozKol15Sprzedaz);

    w.dostawaPozaTerytorium = 1;
    w.art100 = 1;
    lidrano::PoArt100(w);
    EXPECT_EQ(w.dostawaPozaTerytorium, 0);
    EXPECT_EQ(lidrano::UkladSprzedazy(w, 2023, true, Rates, {}).label16, QStringLiteral("Dost. poza terytorium kraju"));
    w.dostawaPozaTerytorium = 1;
    lidrano::PoDostawiePoza(w);
    EXPECT_EQ(w.art100, 0);
    w.dostawaWW = 1;
    w.ooSprz = 1;
    w.zlom = 1;
    lidrano::SprzedazUklad u = lidrano::UkladSprzedazy(w, 2023, true, Rates, {});
    EXPECT_EQ(u.label16, QStringLiteral("Dostawa WW."));
    EXPECT_TRUE(u.kody);
    EXPECT_EQ(u.label13, QStringLiteral("Oo"));
    EXPECT_EQ(u.label19, QStringLiteral("np"));
    EXPECT_EQ(u.stawki[0], QStringLiteral("22%"));
    EXPECT_EQ(u.stawki[3], QStringLiteral("23%"));

    // Marks by tax year, and the lump-sum company's panel.
    u = lidrano::UkladSprzedazy(w, 2021, false, Rates, {});
    EXPECT_TRUE(u.oznaczenia[std::size_t(lidrano::SprzedazMark::MPP)]);
    EXPECT_FALSE(u.oznaczenia[std::size_t(lidrano::SprzedazMark::IED)]);
    EXPECT_FALSE(u.picksiega);
    EXPECT_EQ(u.lblwczym, QStringLiteral("Lp. w Ryczałcie"));
    EXPECT_TRUE(u.lpWCzym);
    EXPECT_EQ(u.ryczaltStawki.size(), 7u) << "the rates of 2021: no 20 %, 2 % and 15 % besides";
    u = lidrano::UkladSprzedazy(w, 2023, true, Rates, {});
    EXPECT_FALSE(u.oznaczenia[std::size_t(lidrano::SprzedazMark::MPP)]);
    EXPECT_TRUE(u.oznaczenia[std::size_t(lidrano::SprzedazMark::IED)]);

    EXPECT_FALSE(lidrano::OpisZaDlugi(QString(24, u'a')));
    EXPECT_TRUE(lidrano::OpisZaDlugi(QString(25, u'a')));
}

TEST(ZakupStan, IntraCommunityPageKindsAndLayout)
{
    std::int32_t ewid = 3, ksiega = 9, ryczalt = 4;
    const lidrano::BooksContext ctx = Counters(ewid, ksiega, ryczalt, false);
    lidrano::ZakupOkno okno;
    lidrano::ZakupWpis &w = okno.wpis;
    w.krajZ = 5;
    w.kierunek = 1;
    w.czyPaliwa = 1;
    lidrano::TrybZakupu(okno, EntryMode::New, lidrano::ZakupZAkcyza, ctx, D(2023, 6, 1));
    EXPECT_EQ(w.lp, 3);
    EXPECT_EQ(w.lpWCzym, 4);   // a lump-sum company
    EXPECT_EQ(w.krajZ, 5);     // carries over
    EXPECT_EQ(w.kierunek, 1);
    EXPECT_EQ(w.ccp.stawka, Cur("2"));
    EXPECT_EQ(w.dataWKsiedze, std::optional(D(2023, 6, 1)));

    okno.stronaWnt = true;
    lidrano::DalejWnt(okno, 1);
    EXPECT_FALSE(okno.stronaWnt);
    EXPECT_EQ(w.rodzajWnt, lidrano::TransakcjaTrojstronna);
    lidrano::ZakupUklad u = lidrano::UkladZakupu(w, false, Rates);
    EXPECT_TRUE(u.kody);
    EXPECT_TRUE(u.krajDo);
    EXPECT_TRUE(u.akcyza);
    EXPECT_TRUE(u.opcjePaliwa);
    EXPECT_EQ(u.label37, QStringLiteral("0%"));
    EXPECT_EQ(u.unratedBoxLeft, 9270);
    okno.tryb = EntryMode::Correction;
    lidrano::DalejWnt(okno, 0);
    EXPECT_EQ(w.rodzajWnt, lidrano::TransakcjaTrojstronna);   // a correction keeps the kind loaded

    w.rodzajWnt = lidrano::Wnt;
    EXPECT_EQ(lidrano::UkladZakupu(w, false, Rates).label37, QStringLiteral("WNT"));
    w.oo = 1;
    w.netto0 = Cur("1000");
    lidrano::PoOdwrotnymObciazeniu(w, vb::Currency::fromUnits(23));
    EXPECT_EQ(w.vatOdliczony, Cur("230"));
    EXPECT_EQ(lidrano::UkladZakupu(w, false, Rates).label37, QStringLiteral("Oo"));

    w.zlom = 1;
    lidrano::PoZlomie(w);
    EXPECT_EQ(w.rodzajWnt, lidrano::ZakupZlomu);
    EXPECT_EQ(lidrano::UkladZakupu(w, false, Rates).label38, QStringLiteral("np"));
    EXPECT_FALSE(lidrano::UkladZakupu(w, false, Rates).kody);
    w.zlom = 0;
    lidrano::PoZlomie(w);
    EXPECT_EQ(w.rodzajWnt, lidrano::ZakupVat);

    // Choosing a halved kind brings the deduction up to date at once.
    w.oo = 0;
    w.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    w.rodzajWnt = lidrano::Eksploatacja75;
    lidrano::PoRodzajuZakupu(w);
    EXPECT_EQ(w.vatOdliczony, Cur("11.5"));

    w.przeznaczenie = lidrano::PrzeznNieopodatkowana;
    w.opisZakupu = 1;
    lidrano::PoOpisieZakupu(w);
    EXPECT_EQ(w.pozycja, lidrano::PozWydatkiPozostale);
    u = lidrano::UkladZakupu(w, true, Rates);
    EXPECT_FALSE(u.faktura);
    EXPECT_TRUE(u.rachunek);
    EXPECT_FALSE(u.rachunekStawki);
    EXPECT_FALSE(u.akcyza);
    w.opisZakupu = 0;
    EXPECT_TRUE(lidrano::UkladZakupu(w, true, Rates).rachunekStawki);
}

TEST(ZakupStan, DeductionDateFillsTheOthersOnlyInANewEntry)
{
    lidrano::ZakupOkno okno;
    okno.wpis.dataOdliczenia = D(2023, 3, 5);
    lidrano::PoDacieZakupu(okno);
    EXPECT_EQ(okno.wpis.dataWystawienia, std::optional(D(2023, 3, 5)));
    EXPECT_EQ(okno.wpis.dataWKsiedze, std::optional(D(2023, 3, 5)));
    okno.tryb = EntryMode::Correction;
    okno.wpis.dataOdliczenia = D(2023, 3, 6);
    lidrano::PoDacieZakupu(okno);
    EXPECT_EQ(okno.wpis.dataWKsiedze, std::optional(D(2023, 3, 5)));
}

} // namespace
