#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/zakuprow.h"
#include "lidrano/registers/zakupzapis.h"
#include "registers_support.h"
#include <functional>

namespace {

using lidrano::EntryMode;
using lidrano::SaveStatus;
using lidrano::VatRow;
using lidrano::ZakupWpis;
using regtest::Cur;
using regtest::D;

class Zakup : public regtest::Registers {
protected:
    void SetUp() override
    {
        Registers::SetUp();
        AddPartner(QStringLiteral("Dostawca"));
    }
    // A purchase of trade goods at 23 %, typed net.
    ZakupWpis Purchase(const char *net = "100", std::int16_t rodzajWnt = lidrano::ZakupVat)
    {
        ZakupWpis w;
        w.dataOdliczenia = D(2023, 5, 10);
        w.dataWystawienia = D(2023, 5, 8);
        w.dataPlatnosci = w.dataOdliczenia;
        w.dataWKsiedze = D(2023, 5, 10);
        w.nrDowodu = QStringLiteral("FZ/1/2023");
        w.kontrahentNazwa = QStringLiteral("Dostawca");
        w.opis = QStringLiteral("Zakup towarów");
        w.grid.stawka4 = QStringLiteral("3");
        w.stawka4s = QStringLiteral("3");
        w.rodzajWnt = rodzajWnt;
        w.grid[VatRow::R23].netto = Cur(net);
        lidrano::PrzeliczZakup(w, 25, ctx.vatRates, ctx.basicRate);
        return w;
    }
    SaveStatus Save(ZakupWpis &w, EntryMode mode = EntryMode::New)
    {
        return lidrano::ZapiszZakup(w, mode, ctx, *ledger, dialog).status;
    }
    std::optional<ZakupWpis> Load(std::int32_t lp, ZakupWpis base = ZakupWpis())
    {
        base.grid.stawka4 = QStringLiteral("3");
        base.stawka4s = QStringLiteral("3");
        return lidrano::PokazZakup(lp, base, ctx, *ledger);
    }
    vb::Variant Reg(const char *column, std::int32_t lp = 1)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ewidzak_vat23 WHERE lp = ?").arg(QString::fromLatin1(column)), {lp});
    }
    vb::Variant Ks(const char *column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ksiega23").arg(QString::fromLatin1(column)));
    }
};

TEST_F(Zakup, OrdinaryPurchaseIsPostedAsTradeGoods)
{
    ZakupWpis w = Purchase();
    ASSERT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), Cur("100"));
    EXPECT_EQ(Reg("VAT_23").toCurrency(), Cur("23"));
    EXPECT_EQ(Reg("VAT_ODLICZONY").toCurrency(), Cur("23"));
    EXPECT_EQ(Reg("CZY_VAT_ODLICZONY").toInt(), 1);
    EXPECT_EQ(Reg("KRAJ_Z").toInt(), -1);
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), Cur("100"));
    EXPECT_EQ(Ks("KOSZTY_RAZEM").toCurrency(), Cur("0"));
    EXPECT_TRUE(Ks("ZAKUP").toBool());
    EXPECT_EQ(Ks("SKAD_ZAPIS").toInt(), 1);
    EXPECT_EQ(Reg("ID_W_KSIEDZE").toLong(), Ks("ID").toLong());
    EXPECT_EQ(Reg("ID_W_RYCZALCIE").toLong(), 0);
    EXPECT_EQ(lidrano::Books().EwidZakNextLp, 2);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 2);
}

TEST_F(Zakup, CarRunningCostsKeepTheirUnpostedShareInKol16)
{
    const struct {
        std::int16_t rodzaj, pozycja;
        const char *posted, *kol16, *odliczony;
    } cases[] = {
        {lidrano::Eksploatacja75, lidrano::PozWydatkiPozostale, "83.63", "27.87", "11.5"},
        {lidrano::Eksploatacja20, lidrano::PozWydatkiPozostale, "22.3", "89.2", "11.5"},
        {lidrano::Eksploatacja75, lidrano::PozKol15Zakup, "0", "27.87", "11.5"},   // the remainder, not the posted amount
        {lidrano::Zakup50, lidrano::PozWydatkiPozostale, "111.5", "0", "11.5"},
    };
    std::int32_t lp = 0;
    for (const auto &c : cases) {
        ZakupWpis w = Purchase("100", c.rodzaj);
        w.pozycja = c.pozycja;
        w.nrDowodu = QStringLiteral("FZ/%1").arg(++lp);
        ASSERT_EQ(Save(w), SaveStatus::Saved);
        const auto ks = [&](const char *col) {
            return Scalar(QStringLiteral("SELECT %1 FROM ksiega23 WHERE lp = ?").arg(QString::fromLatin1(col)), {lp}).toCurrency();
        };
        EXPECT_EQ(ks("POZOSTALE_WYDATKI"), Cur(c.posted)) << c.rodzaj;
        EXPECT_EQ(ks("KOSZTY_RAZEM"), Cur(c.posted)) << c.rodzaj;
        EXPECT_EQ(ks("KOL_16"), Cur(c.kol16)) << c.rodzaj;
        EXPECT_EQ(Reg("VAT_ODLICZONY", lp).toCurrency(), Cur(c.odliczony)) << c.rodzaj;
        EXPECT_EQ(Reg("RODZAJ_WNT", lp).toInt(), c.rodzaj);
    }
}

TEST_F(Zakup, AcquisitionUnderReverseChargeLoadsItsStoredDeduction)
{
    ZakupWpis w = Purchase("0", lidrano::Wnt);
    w.krajZ = 26;   // the second GB
    w.krajDo = 27;
    w.netto0 = Cur("1000");
    w.oo = 1;
    lidrano::PrzeliczZakup(w, 4, ctx.vatRates, ctx.basicRate);
    lidrano::OdwrotneObciazenie(w, ctx.basicRate);
    w.vatOdliczony = Cur("229.99");   // typed over by the user
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    EXPECT_EQ(Reg("KRAJ_Z").toInt(), 26);
    EXPECT_EQ(Reg("Oo").toInt(), 1);
    const std::optional<ZakupWpis> back = Load(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->vatOdliczony, Cur("229.99"));   // not recomputed by the load
    EXPECT_EQ(*back, w);
}

TEST_F(Zakup, BillWithVehicleVatAndItsSplit)
{
    ZakupWpis w = Purchase("0");
    w.przeznaczenie = lidrano::PrzeznNieopodatkowana;
    w.rachunekRazem = Cur("1000");
    lidrano::PrzyjmijRachunek(w);
    w.kwotyS[0] = Cur("600");
    lidrano::RozdzielRachunek(w, 0);
    w.stawka4s = QStringLiteral("8");
    w.kwotyS[3] = Cur("100");
    w.czyPaliwa = 1;
    w.paliwaOpcja = 1;
    w.vatNieodliczony = Cur("50");
    w.rodzaj = lidrano::ZakupZAkcyza;   // a bill keeps no excise
    lidrano::PrzeliczSumyZakupu(w);
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    EXPECT_EQ(Reg("ZAKUP_NIEODL").toCurrency(), Cur("1000"));
    EXPECT_EQ(Reg("BRUTTO_RAZEM").toCurrency(), Cur("1000"));
    EXPECT_EQ(Reg("NETTO_RAZEM").toCurrency(), Cur("0"));
    EXPECT_EQ(Reg("VAT1S").toCurrency(), Cur("132"));       // 600 at 22 %
    EXPECT_EQ(Reg("VAT4S").toCurrency(), Cur("8"));         // at the bill's own fourth rate
    EXPECT_EQ(Reg("BRUTTO4S").toCurrency(), Cur("108"));
    EXPECT_EQ(Reg("STAWKA4S").toCurrency(), Cur("8"));
    EXPECT_EQ(Reg("CZY_VAT_NABYCIE").toInt(), 1);
    EXPECT_EQ(Reg("VAT_NABYCIE").toCurrency(), Cur("50"));
    EXPECT_EQ(Reg("CZY_VAT_PALIWA").toInt(), 0);
    EXPECT_EQ(Reg("CZY_VAT_ODLICZONY").toInt(), 0);
    EXPECT_EQ(Reg("AKCYZA").toInt(), 0);
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), Cur("1000"));
    std::optional<ZakupWpis> back = Load(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, w);

    // Corrected into an invoice, the row keeps nothing of the bill.
    const std::int32_t id = back->id;
    *back = Purchase("200");
    back->id = id;
    back->lp = 1;
    ASSERT_EQ(Save(*back, EntryMode::Correction), SaveStatus::Saved);
    for (const char *column : {"ZAKUP_NIEODL", "NETTO1S", "VAT1S", "BRUTTO1S", "NETTO2S", "VAT4S", "STAWKA4S", "VAT_NABYCIE"})
        EXPECT_EQ(Reg(column).toCurrency(), Cur("0")) << column;
    EXPECT_EQ(Reg("CZY_VAT_NABYCIE").toInt(), 0);
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), Cur("200"));
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 1);
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), Cur("200"));
}

TEST_F(Zakup, LoadAfterSaveGivesTheSamePurchase)
{
    ZakupWpis w = Purchase("123", lidrano::Zakup50);
    w.kierunek = 1;
    w.grid[VatRow::R8].brutto = Cur("108");
    lidrano::PrzeliczZakup(w, 28, ctx.vatRates, ctx.basicRate);
    w.grid[VatRow::Wolna].brutto = Cur("103");
    lidrano::PrzeliczZakup(w, 3, ctx.vatRates, ctx.basicRate);
    w.rodzaj = lidrano::ZakupZAkcyza;
    w.akcyzaPodst = Cur("100");
    w.akcyzaStawka = Cur("1.2345");
    lidrano::PrzeliczAkcyzeZakupu(w, 1, false);
    w.nettoZw = Cur("7");
    w.zlom = 1;
    w.opisZakupu = 1;
    w.przeznaczenie = lidrano::PrzeznMieszana;
    w.wyposazenie = 1;
    w.czynnosc = 1;
    lidrano::OtworzCzynnosc(w);
    w.typ = 2;
    w.mpp = 1;
    w.imp = 1;
    w.korekta = 1;
    w.rozliczony = 1;
    w.zaplacono = Cur("1");
    w.pozycja = lidrano::PozKosztyUboczne;
    lidrano::PrzeliczSumyZakupu(w);
    ASSERT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    // The panel's other boxes are not stored: the load leaves what its base holds.
    w.ccp = lidrano::CzynnoscPanel{QString(), QString(), QString(), QString(), std::nullopt, vb::Currency(), w.ccp.stawka,
                                   w.ccp.podatek};
    const std::optional<ZakupWpis> back = Load(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, w);
    EXPECT_EQ(Reg("AKCYZA_STAWKA_N").toCurrency(), Cur("1.2345"));
    EXPECT_EQ(Reg("KIERUNEK").toInt(), 1);
    EXPECT_EQ(Reg("BRUTTO_8").toCurrency(), Cur("108"));
    EXPECT_EQ(Reg("NETTO_8").toCurrency(), Cur("100"));
    EXPECT_EQ(Reg("STAWKA4").toCurrency(), Cur("3"));
}

TEST_F(Zakup, LumpSumCompanyPostsThePurchaseAndItsCorrectionReplacesIt)
{
    lidrano::Books().KeepsKsiega = false;
    ctx.keepsKsiega = false;
    ZakupWpis w = Purchase();
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
    const std::int32_t id = Reg("ID_W_RYCZALCIE").toLong();
    lidrano::YearTableWriter r(db, QStringLiteral("ryczalt23"), 2023);
    std::optional<lidrano::RyczaltRow> row = r.Read<lidrano::RyczaltRow>(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->czyZakup, 1);
    EXPECT_EQ(row->zakup, Cur("100"));
    EXPECT_EQ(row->sprzedazRazem, Cur("0"));
    EXPECT_EQ(row->lp, 1);
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 2);

    std::optional<ZakupWpis> c = Load(1);
    EXPECT_EQ(c->lpWCzym, 1);
    EXPECT_EQ(c->kwotaDoRyczaltu, Cur("100"));
    c->kwotaDoRyczaltu = Cur("90");
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    row = r.Read<lidrano::RyczaltRow>(id);
    EXPECT_EQ(row->zakup, Cur("90"));
    EXPECT_EQ(row->lp, 1);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1);
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 2);
}

TEST_F(Zakup, EveryDateTheSaveWritesMustLieInTheOpenPeriod)
{
    ctx.closedYear = 2023;
    ctx.closedMonth = 4;
    // The deduction date, then the ledger date, in the closed April.
    ZakupWpis w = Purchase();
    w.dataOdliczenia = D(2023, 4, 28);
    EXPECT_EQ(Save(w), SaveStatus::PeriodClosed);
    w = Purchase();
    w.dataWKsiedze = D(2023, 4, 30);
    EXPECT_EQ(Save(w), SaveStatus::PeriodClosed);
    EXPECT_EQ(Count(QStringLiteral("ewidzak_vat23")), 0);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
    EXPECT_EQ(lidrano::Books().EwidZakNextLp, 1);

    // A May purchase, then May closes: its correction would change May, even when moved to June.
    w = Purchase();
    ASSERT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    ctx.closedMonth = 5;
    std::optional<ZakupWpis> c = Load(1);
    c->dataOdliczenia = D(2023, 6, 1);
    c->dataWKsiedze = D(2023, 6, 1);
    c->grid[VatRow::R23].netto = Cur("400");
    lidrano::PrzeliczZakup(*c, 25, ctx.vatRates, ctx.basicRate);
    EXPECT_EQ(Save(*c, EntryMode::Correction), SaveStatus::PeriodClosed);
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), Cur("100"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), Cur("100"));
}

TEST_F(Zakup, FailedPostingLeavesTheRegisterUnchanged)
{
    ZakupWpis w = Purchase();
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    std::optional<ZakupWpis> c = Load(1);
    c->grid[VatRow::R23].netto = Cur("500");
    lidrano::PrzeliczZakup(*c, 25, ctx.vatRates, ctx.basicRate);
    ledger->failNextWrite = true;
    EXPECT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Failed);
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), Cur("100"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), Cur("100"));
    ledger->failNextWrite = true;
    ZakupWpis next = Purchase("7");
    next.nrDowodu = QStringLiteral("FZ/2");
    EXPECT_EQ(Save(next), SaveStatus::Failed);
    EXPECT_EQ(Count(QStringLiteral("ewidzak_vat23")), 1);
    EXPECT_EQ(lidrano::Books().EwidZakNextLp, 2);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 2);
}

// A lump-sum company's purchase keeps its posting in ID_W_RYCZALCIE: a table that lost that
// column refuses the save, naming it, and stores nothing.
TEST_F(Zakup, ADroppedLumpSumLinkRefusesTheSave)
{
    lidrano::Books().KeepsKsiega = false;
    ctx.keepsKsiega = false;
    db.TableDefs()[QStringLiteral("ewidzak_vat23")].Fields().Delete(QStringLiteral("ID_W_RYCZALCIE"));
    ZakupWpis w = Purchase();
    EXPECT_EQ(Save(w), SaveStatus::Refused);
    EXPECT_TRUE(dialog.shown.last().startsWith(QStringLiteral("refuse Tabela ewidzak_vat23 nie ma kolumny ID_W_RYCZALCIE")))
        << dialog.shown.last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("ewidzak_vat23")), 0);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 0);
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 1);
}

TEST_F(Zakup, CodesOutsideTheirListsAreRefused)
{
    const struct {
        const char *name;
        std::function<void(ZakupWpis &)> change;
        const char *field;
    } cases[] = {
        {"ledger column 7", [](ZakupWpis &w) { w.pozycja = 7; }, "Poz. w Księdze"},
        {"ledger column -1", [](ZakupWpis &w) { w.pozycja = -1; }, "Poz. w Księdze"},
        {"kind of purchase 12", [](ZakupWpis &w) { w.rodzajWnt = 12; }, "Rodzaj"},
        {"purpose 3", [](ZakupWpis &w) { w.przeznaczenie = 3; }, "Przeznaczenie zakupu"},
        {"description 3", [](ZakupWpis &w) { w.opisZakupu = 3; }, "Opis zakupu"},
        {"excise kind 2", [](ZakupWpis &w) { w.rodzaj = 2; }, "Rodzaj zakupu"},
        {"country 28", [](ZakupWpis &w) { w.krajZ = 28; }, "Kod kraju - z"},
        {"document type 99", [](ZakupWpis &w) { w.typ = 99; }, "Typ dokumentu w JPK_V7M/K"},
        {"kind of turnover past the list", [](ZakupWpis &w) { w.grupa = 3; }, "Rodzaj obrotu"},
        {"equipment box 2", [](ZakupWpis &w) { w.wyposazenie = 2; }, "Wyposażenie"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        ZakupWpis w = Purchase();
        k.change(w);
        dialog.shown.clear();
        EXPECT_EQ(Save(w), SaveStatus::Refused);
        ASSERT_FALSE(dialog.shown.isEmpty());
        EXPECT_TRUE(dialog.shown.last().startsWith(QStringLiteral("refuse Pole \"%1\" ma kod").arg(QString::fromUtf8(k.field))))
            << dialog.shown.last().toStdString();
        EXPECT_EQ(Count(QStringLiteral("ewidzak_vat23")), 0);
        EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
        EXPECT_EQ(lidrano::Books().EwidZakNextLp, 1);
    }
    // The ends of the lists are still taken: no kind chosen, no country, a typed document type.
    ZakupWpis w = Purchase();
    w.rodzajWnt = -1;
    w.krajZ = w.krajDo = -1;
    w.typ = -1;
    w.pozycja = lidrano::PozKol15Zakup;
    EXPECT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
}

// Two users correct one purchase: the one who saves second is told and stores nothing.
TEST_F(Zakup, ACorrectionOfAPurchaseChangedElsewhereStoresNothing)
{
    ZakupWpis w = Purchase();
    ASSERT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    std::optional<ZakupWpis> mine = Load(1);
    ASSERT_TRUE(mine);

    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    other.Execute(QStringLiteral("UPDATE ewidzak_vat23 SET uwagi = 'poprawione gdzie indziej'"), dao::dbFailOnError);
    other.Close();

    mine->grid[VatRow::R23].netto = Cur("200");
    lidrano::PrzeliczZakup(*mine, 25, ctx.vatRates, ctx.basicRate);
    EXPECT_EQ(Save(*mine, EntryMode::Correction), SaveStatus::ChangedMeanwhile);
    EXPECT_EQ(dialog.shown.last(), QStringLiteral("refuse ") + lidrano::ChangedMeanwhileText());
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), Cur("100"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), Cur("100"));
    EXPECT_EQ(Reg("UWAGI").toString(), QStringLiteral("poprawione gdzie indziej"));
}

} // namespace
