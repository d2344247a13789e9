#include "lidrano/books/bookssession.h"
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/sprzedazcalc.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/sprzedazzapis.h"
#include "registers_support.h"
#include <functional>

namespace {

using lidrano::EntryMode;
using lidrano::SaveStatus;
using lidrano::SprzedazMark;
using lidrano::SprzedazWpis;
using lidrano::VatRow;
using regtest::Cur;
using regtest::D;

class Sprzedaz : public regtest::Registers {
protected:
    // A sale at 23 % typed gross, posted to the ledger as sale of goods.
    SprzedazWpis Sale(const char *gross = "123")
    {
        SprzedazWpis w;
        w.dataZdarzenia = D(2023, 5, 10);
        w.dataTransakcji = D(2023, 5, 9);
        w.dataPlatnosci = w.dataZdarzenia;
        w.dataWKsiedze = D(2023, 5, 12);
        w.nrDowodu = QStringLiteral("FV/1/2023");
        w.kontrahentNazwa = QStringLiteral("Alfa");
        w.opis = QStringLiteral("Sprzedaż towarów");
        w.grid.stawka4 = QStringLiteral("3");
        w.kierunek = 1;
        w.grid[VatRow::R23].brutto = Cur(gross);
        lidrano::PrzeliczSprzedaz(w, 15, ctx.vatRates);
        return w;
    }
    SaveStatus Save(SprzedazWpis &w, EntryMode mode = EntryMode::New)
    {
        return lidrano::ZapiszSprzedaz(w, mode, ctx, *ledger, dialog).status;
    }
    std::optional<SprzedazWpis> Load(std::int32_t lp, SprzedazWpis base = SprzedazWpis())
    {
        base.grid.stawka4 = QStringLiteral("3");
        return lidrano::PokazSprzedaz(lp, base, ctx, *ledger);
    }
    vb::Variant Reg(const char *column, std::int32_t lp = 1)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ewidsprz_vat23 WHERE lp = ?").arg(QString::fromLatin1(column)), {lp});
    }
    vb::Variant Ks(const char *column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ksiega23").arg(QString::fromLatin1(column)));
    }
};

TEST_F(Sprzedaz, GrossSaleAt23IsStoredWithItsLedgerPosting)
{
    const std::int32_t alfa = AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    ASSERT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    EXPECT_EQ(w.kontrahentId, alfa);
    EXPECT_EQ(w.lp, 1);
    EXPECT_EQ(w.lpWCzym, 1);

    EXPECT_EQ(Reg("Netto_23").toCurrency(), Cur("100"));
    EXPECT_EQ(Reg("Vat_23").toCurrency(), Cur("23"));
    EXPECT_EQ(Reg("Brutto_23").toCurrency(), Cur("123"));
    EXPECT_EQ(Reg("netto_razem").toCurrency(), Cur("100"));
    EXPECT_EQ(Reg("brutto_razem").toCurrency(), Cur("123"));
    EXPECT_EQ(Reg("Kierunek").toInt(), 1);
    EXPECT_EQ(Reg("MIESIAC").toInt(), 5);
    EXPECT_EQ(Reg("kontrahent_nip").toString(), QStringLiteral("123-456-78-90"));
    EXPECT_EQ(Reg("sprz_br").toCurrency(), Cur("0"));   // a new row: what the sale does not write is 0

    ASSERT_EQ(Count(QStringLiteral("ksiega23")), 1);
    EXPECT_EQ(Ks("SPRZEDAZ_TOWAROW").toCurrency(), Cur("100"));
    EXPECT_EQ(Ks("SPRZEDAZ_RAZEM").toCurrency(), Cur("100"));
    EXPECT_EQ(Ks("SKAD_ZAPIS").toInt(), 2);
    EXPECT_FALSE(Ks("ZAKUP").toBool());
    EXPECT_EQ(Ks("LP").toLong(), 1);
    EXPECT_EQ(Ks("DATA_ZDARZENIA").toDate(), D(2023, 5, 12));   // the ledger date
    EXPECT_EQ(Ks("KONTRAHENT_NAZWA").toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(Reg("ID_W_KSIEDZE").toLong(), Ks("ID").toLong());
    EXPECT_EQ(Reg("DATA_W_KSIEDZE").toDate(), D(2023, 5, 10));  // the VAT date
    EXPECT_EQ(Reg("KWOTA_W_KSIEDZE").toCurrency(), Cur("100"));
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 2);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 2);
}

// Through the program's own poster (the ledger's writer): the posted KSIEGA23 row holds every
// column of the posting, and the register row links to it.
TEST_F(Sprzedaz, SaleThroughTheLedgersWriterFillsEveryColumnOfItsPostingAndTheLinks)
{
    const std::int32_t alfa = AddPartner(QStringLiteral("Alfa"));
    Books().Add(testsupport::InMonth(testsupport::LedgerRow(7), 2023, 4));   // typed in by another window
    lidrano::KsiegaPoster poster(ctx);
    SprzedazWpis w = Sale();
    w.uwagi = QStringLiteral("gotówka");
    w.grupa = 2;
    w.korekta = 1;
    w.pozycja = lidrano::PozPrzychodyPozostale;
    ASSERT_EQ(lidrano::ZapiszSprzedaz(w, EntryMode::New, ctx, poster, dialog).status, SaveStatus::Saved)
        << dialog.shown.join(u'|').toStdString();
    EXPECT_EQ(w.lpWCzym, 8);   // after the highest number of the ledger, not the stale counter

    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ksiega23 WHERE lp = 8"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    const struct {
        const char *column;
        vb::Variant value;
    } expected[] = {
        {"MIESIAC", std::int16_t(5)},
        {"ROK", std::int16_t(2023)},
        {"ZAKUP", false},
        {"LP", std::int32_t(8)},
        {"DATA_ZDARZENIA", D(2023, 5, 12)},   // the ledger date
        {"NR_DOWODU", QStringLiteral("FV/1/2023")},
        {"KONTRAHENT_ID", alfa},
        {"KONTRAHENT_NAZWA", QStringLiteral("Alfa")},
        {"KONTRAHENT_NAZWA1", QStringLiteral("sp. z o.o.")},
        {"KONTRAHENT_ULICA", QStringLiteral("Polna 1")},
        {"KONTRAHENT_KOD", QStringLiteral("00-950")},
        {"KONTRAHENT_MIASTO", QStringLiteral("Warszawa")},
        {"KONTRAHENT_NIP", QStringLiteral("123-456-78-90")},
        {"OPIS_ZDARZENIA", QStringLiteral("Sprzedaż towarów")},
        {"SPRZEDAZ_TOWAROW", Cur("0")},
        {"SPRZEDAZ_POZOSTALE", Cur("100")},
        {"SPRZEDAZ_RAZEM", Cur("100")},
        {"ZAKUP_TOWAROW", Cur("0")},
        {"KOSZTY_UBOCZNE", Cur("0")},
        {"REPREZENTACJA", Cur("0")},
        {"WYNAGRODZENIA", Cur("0")},
        {"POZOSTALE_WYDATKI", Cur("0")},
        {"KOSZTY_RAZEM", Cur("0")},
        {"KOL_16", Cur("0")},
        {"UWAGI", QStringLiteral("gotówka")},
        {"KOREKTA", std::int16_t(1)},
        {"GRUPA", std::int16_t(2)},
        {"SKAD_ZAPIS", std::int16_t(2)},
    };
    for (const auto &e : expected) {
        const vb::Variant v = rs[QString::fromLatin1(e.column)].Value();
        EXPECT_FALSE(v.isNull()) << e.column;
        EXPECT_EQ(vb::CStr(v), vb::CStr(e.value)) << e.column;
    }
    const std::int32_t postingId = vb::CLng(rs["ID"].Value());
    rs.Close();
    EXPECT_EQ(Reg("ID_W_KSIEDZE").toLong(), postingId);
    EXPECT_EQ(Reg("DATA_W_KSIEDZE").toDate(), D(2023, 5, 10));   // the VAT date
    EXPECT_EQ(Reg("KWOTA_W_KSIEDZE").toCurrency(), Cur("100"));
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 9);

    // The load for correction finds the posting through the same poster.
    std::optional<SprzedazWpis> c = lidrano::PokazSprzedaz(1, SprzedazWpis(), ctx, poster);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->lpWCzym, 8);
    EXPECT_EQ(c->dataWKsiedze, std::optional(D(2023, 5, 12)));
}

TEST_F(Sprzedaz, CorrectionReplacesItsPostingInPlace)
{
    AddPartner(QStringLiteral("Alfa"));
    AddPartner(QStringLiteral("Beta"));
    SprzedazWpis w = Sale();
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    const std::int32_t postingId = Ks("ID").toLong();

    std::optional<SprzedazWpis> c = Load(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->lpWCzym, 1);
    EXPECT_EQ(c->dataWKsiedze, std::optional(D(2023, 5, 12)));   // the ledger date the posting has
    c->kontrahentId = 0;
    c->kontrahentNazwa = QStringLiteral("Beta");
    c->pozycja = lidrano::PozPrzychodyPozostale;
    c->grid[VatRow::R23].brutto = Cur("246");
    lidrano::PrzeliczSprzedaz(*c, 15, ctx.vatRates);
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    EXPECT_TRUE(dialog.shown.contains(QStringLiteral("duplicate")));   // its own number counts

    ASSERT_EQ(Count(QStringLiteral("ksiega23")), 1);
    EXPECT_EQ(Ks("ID").toLong(), postingId);
    EXPECT_EQ(Ks("LP").toLong(), 1);
    EXPECT_EQ(Ks("SPRZEDAZ_TOWAROW").toCurrency(), Cur("0"));
    EXPECT_EQ(Ks("SPRZEDAZ_POZOSTALE").toCurrency(), Cur("200"));
    EXPECT_EQ(Ks("KONTRAHENT_NAZWA").toString(), QStringLiteral("Beta"));
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 1);
    EXPECT_EQ(Reg("Netto_23").toCurrency(), Cur("200"));
    EXPECT_EQ(Reg("KWOTA_W_KSIEDZE").toCurrency(), Cur("200"));
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 2);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 2);
}

TEST_F(Sprzedaz, FailedPostingLeavesRegisterLedgerAndCountersAsTheyWere)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    ledger->failNextWrite = true;
    EXPECT_EQ(Save(w), SaveStatus::Failed);
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 0);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 1);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 1);
    EXPECT_TRUE(dialog.shown.last().startsWith(QStringLiteral("failed 3026")));

    // A correction whose posting fails keeps the stored sale and its posting.
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    std::optional<SprzedazWpis> c = Load(1);
    c->grid[VatRow::R23].brutto = Cur("1230");
    lidrano::PrzeliczSprzedaz(*c, 15, ctx.vatRates);
    ledger->failNextWrite = true;
    EXPECT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Failed);
    EXPECT_EQ(Reg("Brutto_23").toCurrency(), Cur("123"));
    EXPECT_EQ(Ks("SPRZEDAZ_RAZEM").toCurrency(), Cur("100"));
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 1);
}

TEST_F(Sprzedaz, LoadAfterSaveGivesTheSameSale)
{
    AddPartner(QStringLiteral("Alfa"));
    struct Case {
        const char *name;
        std::int16_t rodzaj;
        std::function<void(SprzedazWpis &)> fill;
    } cases[] = {
        {"plain with marks", lidrano::SprzedazZwykla,
         [this](SprzedazWpis &w) {
             w.grid[VatRow::R8].netto = Cur("50");
             w.kierunek = 0;
             lidrano::PrzeliczSprzedaz(w, 18, ctx.vatRates);
             w.grid[VatRow::Wolna].netto = Cur("10");
             w.grid.stawka4 = QStringLiteral("7");
             lidrano::PrzeliczSprzedaz(w, 3, ctx.vatRates);
             w.sprzZw = Cur("50");
             w.zlom = 1;
             w.netto0Exp = Cur("20");
             w.dostawaWW = 1;
             w.art100 = 1;
             w.ooSprz = 1;
             w.korekta = 1;
             w.rozliczony = 1;
             w.typ = lidrano::TypWEW;
             w.pozycja = lidrano::PozPrzychodyPozostale;
             w.mark(SprzedazMark::TP) = 1;
             w.mark(SprzedazMark::WSTOEE) = 1;
             w.mark(SprzedazMark::MPP) = 1;
             w.gtu[12] = 1;
             w.uwagi = QStringLiteral("uwaga 'cytat'");
             w.zaplacono = Cur("10");
             lidrano::PrzeliczSumySprzedazy(w);
         }},
        {"with excise", lidrano::SprzedazZAkcyza,
         [this](SprzedazWpis &w) {
             w.akcyzaPodst = Cur("1000");
             w.akcyzaStawka = Cur("3.1234");
             lidrano::PrzeliczAkcyzeSprzedazy(w, 1, false);
             lidrano::PrzeliczAkcyzeSprzedazy(w, 2, false);
             lidrano::PrzeliczSprzedaz(w, 0, ctx.vatRates);
         }},
        {"not subject to VAT", lidrano::PrzychodyBezVat,
         [](SprzedazWpis &w) {
             w.grid = lidrano::VatGrid{};
             w.grid.stawka4 = QStringLiteral("3");
             w.bezVat = Cur("999.99");
             lidrano::PrzeliczSumySprzedazy(w);
         }},
    };
    std::int32_t lp = 0;
    for (Case &c : cases) {
        SprzedazWpis w = Sale();
        w.rodzaj = c.rodzaj;
        w.nrDowodu = QString::fromUtf8(c.name);
        c.fill(w);
        ASSERT_EQ(Save(w), SaveStatus::Saved) << c.name << dialog.shown.join(u'|').toStdString();
        ++lp;
        const std::optional<SprzedazWpis> back = Load(lp);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, w) << c.name;
    }
    EXPECT_EQ(Reg("akcyza_stawka_n", 2).toCurrency(), Cur("3.1234"));
    EXPECT_EQ(Reg("akcyza_podatek", 2).toCurrency(), Cur("31.23"));
    EXPECT_EQ(Reg("zlom_kwota", 1).toCurrency(), Cur("50"));
    EXPECT_EQ(Reg("DostawaPoza", 1).toInt(), 1);
    EXPECT_EQ(Reg("Stawka4", 1).toString(), QStringLiteral("7"));
    EXPECT_EQ(Reg("SPRZ_NIEOPODAT", 3).toCurrency(), Cur("999.99"));
    EXPECT_EQ(Reg("Vat_23", 3).toCurrency(), Cur("0"));
}

TEST_F(Sprzedaz, CorrectionKeepsNothingOfTheOldKind)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    w.rodzaj = lidrano::SprzedazZAkcyza;
    w.akcyzaPodst = Cur("10");
    w.akcyzaStawka = Cur("1");
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    std::optional<SprzedazWpis> c = Load(1);
    c->rodzaj = lidrano::PrzychodyBezVat;
    c->bezVat = Cur("5");
    c->uwagi.clear();
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    for (const char *column : {"Netto_23", "Vat_23", "Brutto_23", "netto_razem", "vat_razem", "brutto_razem", "akcyza_podst",
                               "akcyza_stawka_n"})
        EXPECT_EQ(Reg(column).toCurrency(), Cur("0")) << column;
    EXPECT_EQ(Reg("Akcyza").toInt(), 0);
    EXPECT_EQ(Reg("Stawka4").toString(), QString());
}

TEST_F(Sprzedaz, StoredPositionWinsOverWhatTheMarksWouldPropose)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    w.typ = lidrano::TypFP;       // the window proposes "Kol. 15" for FP ...
    w.raportFisk = 1;             // ... and for a fiscal-till entry
    w.pozycja = lidrano::PozPrzychodyPozostale;   // the user chose otherwise
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    EXPECT_EQ(Load(1)->pozycja, lidrano::PozPrzychodyPozostale);
}

TEST_F(Sprzedaz, ChecksStopBeforeAnythingIsWritten)
{
    AddPartner(QStringLiteral("Alfa"));
    AddPartner(QStringLiteral("Dwa"));
    AddPartner(QStringLiteral("Dwa"));
    SprzedazWpis w = Sale();
    w.nrDowodu = QStringLiteral("  ");
    EXPECT_EQ(Save(w), SaveStatus::Required);
    w = Sale();
    w.dataZdarzenia.reset();
    EXPECT_EQ(Save(w, EntryMode::Correction), SaveStatus::Required);   // a correction needs its date too
    w = Sale();
    w.kontrahentNazwa = QStringLiteral("Nikt");
    EXPECT_EQ(Save(w), SaveStatus::PartnerNotResolved);
    w.kontrahentNazwa = QStringLiteral("Dwa");
    EXPECT_EQ(Save(w), SaveStatus::PartnerNotResolved);
    EXPECT_EQ(dialog.shown.mid(2), (QStringList{QStringLiteral("partner Nikt 0"), QStringLiteral("partner Dwa 2")}));
    // A picked partner removed since: the ledger's message, and the name is looked up next time.
    w = Sale();
    w.kontrahentId = 9999;
    EXPECT_EQ(Save(w), SaveStatus::Refused);
    EXPECT_EQ(dialog.shown.last(), QStringLiteral("refuse ") + lidrano::PartnerGoneText(QStringLiteral("Alfa")));
    EXPECT_EQ(w.kontrahentId, 0);

    // The ledger date lies in the closed period, the VAT date does not.
    ctx.closedYear = 2023;
    ctx.closedMonth = 4;
    w = Sale();
    w.dataWKsiedze = D(2023, 4, 30);
    EXPECT_EQ(Save(w), SaveStatus::PeriodClosed);
    EXPECT_NE(w.kontrahentId, 0);   // the partner found stays
    w.dataWKsiedze = D(2023, 5, 2);
    w.dataZdarzenia = D(2022, 12, 31);   // another year
    EXPECT_EQ(Save(w), SaveStatus::PeriodClosed);

    // A value that does not fit its column is refused with the field's name.
    w = Sale();
    w.uwagi = QString(51, u'x');
    EXPECT_EQ(Save(w), SaveStatus::Refused);
    EXPECT_TRUE(dialog.shown.last().contains(QStringLiteral("\"Uwagi\""))) << dialog.shown.last().toStdString();
    w = Sale();
    w.opis = QString(60, u'y');
    EXPECT_EQ(Save(w), SaveStatus::Refused);
    EXPECT_TRUE(dialog.shown.last().contains(QStringLiteral("Zdarzenie gospodarcze")));
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 0);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 1);
}

TEST_F(Sprzedaz, CorrectionCannotReachIntoAClosedPeriod)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    w.dataZdarzenia = D(2023, 6, 2);   // the ledger date stays 12 May
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    ctx.closedYear = 2023;
    ctx.closedMonth = 5;
    std::optional<SprzedazWpis> c = Load(1);
    c->dataWKsiedze = D(2023, 6, 2);
    c->grid[VatRow::R23].brutto = Cur("246");
    lidrano::PrzeliczSprzedaz(*c, 15, ctx.vatRates);
    // Its posting stands in May, which is closed: moving it out would change May.
    EXPECT_EQ(Save(*c, EntryMode::Correction), SaveStatus::PeriodClosed);
    EXPECT_EQ(Ks("SPRZEDAZ_RAZEM").toCurrency(), Cur("100"));
    EXPECT_EQ(Reg("Brutto_23").toCurrency(), Cur("123"));
    // Without touching the posting the register row of June may be corrected.
    c->wpisDoKsiegi = false;
    EXPECT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    // A row of a closed month cannot be moved into an open one.
    ctx.closedMonth = 6;
    c = Load(1);
    c->dataZdarzenia = D(2023, 7, 1);
    c->wpisDoKsiegi = false;
    EXPECT_EQ(Save(*c, EntryMode::Correction), SaveStatus::PeriodClosed);
    EXPECT_EQ(Reg("MIESIAC").toInt(), 6);
}

TEST_F(Sprzedaz, DocumentNumberWithAnApostropheIsFoundAndStoredAsTyped)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    w.nrDowodu = QStringLiteral("F'1 OR 1=1");
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    EXPECT_EQ(Reg("Nr_dowodu").toString(), QStringLiteral("F'1 OR 1=1"));
    dialog.confirmDuplicate = false;
    SprzedazWpis again = Sale();
    again.nrDowodu = QStringLiteral("f'1 or 1=1");   // letter case does not matter
    EXPECT_EQ(Save(again), SaveStatus::DuplicateDeclined);
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 1);
}

TEST_F(Sprzedaz, FirstNumbersOfAnEmptyYear)
{
    AddPartner(QStringLiteral("Alfa"));
    dialog.firstLp[lidrano::FirstLpOf::Ksiega] = 101;
    SprzedazWpis w = Sale();
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    EXPECT_EQ(dialog.shown.mid(0, 2), (QStringList{QStringLiteral("ask Podaj numer pierwszego wpisu do Księgi"),
                                                   QStringLiteral("ask Podaj numer pierwszego wpisu do Ewidencji Sprzedaży VAT")}));
    EXPECT_EQ(Ks("LP").toLong(), 101);
    EXPECT_EQ(Reg("LP").toLong(), 1);   // cancelled: the register starts at 1
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 102);
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 2);
}

TEST_F(Sprzedaz, CorrectionOfAPostingThatLostItsNumberOrItsRow)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    SprzedazWpis second = Sale();
    second.nrDowodu = QStringLiteral("FV/2");
    ASSERT_EQ(Save(second), SaveStatus::Saved);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 3);

    // The posting's number is 0: it gets the next number and the counter moves on.
    Exec(QStringLiteral("UPDATE ksiega23 SET lp = 0 WHERE lp = 1"));
    std::optional<SprzedazWpis> c = Load(1);
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    EXPECT_EQ(c->lpWCzym, 3);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 4);

    // The posting row is gone: a new one is added and linked, numbered after the highest number
    // the ledger holds now (the counter's 4 would leave a gap).
    Exec(QStringLiteral("DELETE FROM ksiega23 WHERE lp = 3"));
    c = Load(1);
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 2);
    EXPECT_EQ(c->lpWCzym, 3);
    EXPECT_EQ(Reg("ID_W_KSIEDZE").toLong(), vb::CLng(Scalar(QStringLiteral("SELECT id FROM ksiega23 WHERE lp = 3"))));

    // Posting box cleared: the earlier posting stays and so does the link.
    const vb::Variant link = Reg("ID_W_KSIEDZE");
    c = Load(1);
    c->wpisDoKsiegi = false;
    c->grid[VatRow::R23].brutto = Cur("1.23");
    lidrano::PrzeliczSprzedaz(*c, 15, ctx.vatRates);
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    EXPECT_EQ(Reg("ID_W_KSIEDZE"), link);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_razem FROM ksiega23 WHERE lp = 3")).toCurrency(), Cur("100"));

    // A row gone from the register cannot be corrected.
    Exec(QStringLiteral("DELETE FROM ewidsprz_vat23 WHERE id = ?"), {c->id});
    EXPECT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Refused);
    EXPECT_EQ(dialog.shown.last(), QStringLiteral("refuse W ewidencji nie ma już zapisu nr 1."));
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 1);
}

// Two sales bear number 1 (renumbered by hand, or brought in): the correction loads the one
// chosen by its ID and rewrites that one with its own posting; the other pair stays as it was.
TEST_F(Sprzedaz, CorrectionOfARepeatedNumberTakesTheRowByItsId)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis first = Sale();
    ASSERT_EQ(Save(first), SaveStatus::Saved);
    SprzedazWpis second = Sale("246");
    second.nrDowodu = QStringLiteral("FV/2/2023");
    ASSERT_EQ(Save(second), SaveStatus::Saved);
    Exec(QStringLiteral("UPDATE ewidsprz_vat23 SET lp = 1"));
    ASSERT_NE(first.id, second.id);

    EXPECT_EQ(Load(1)->nrDowodu, QStringLiteral("FV/1/2023")) << "by number: the first row so numbered";
    std::optional<SprzedazWpis> c = lidrano::PokazSprzedazId(second.id, SprzedazWpis(), ctx, *ledger);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, second.id);
    EXPECT_EQ(c->lp, 1);
    EXPECT_EQ(c->nrDowodu, QStringLiteral("FV/2/2023"));
    EXPECT_EQ(c->lpWCzym, second.lpWCzym);
    c->grid[VatRow::R23].brutto = Cur("369");
    lidrano::PrzeliczSprzedaz(*c, 15, ctx.vatRates);
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);

    const auto gross = [this](std::int32_t id) {
        return Scalar(QStringLiteral("SELECT brutto_razem FROM ewidsprz_vat23 WHERE id = ?"), {id}).toCurrency();
    };
    const auto posted = [this](std::int32_t lp) {
        return Scalar(QStringLiteral("SELECT sprzedaz_razem FROM ksiega23 WHERE lp = ?"), {lp}).toCurrency();
    };
    EXPECT_EQ(gross(first.id), Cur("123"));
    EXPECT_EQ(gross(second.id), Cur("369"));
    EXPECT_EQ(posted(first.lpWCzym), Cur("100"));
    EXPECT_EQ(posted(second.lpWCzym), Cur("300"));
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 2);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 2);
    EXPECT_EQ(lidrano::PokazSprzedazId(second.id + 100, SprzedazWpis(), ctx, *ledger), std::nullopt);
}

// Two users correct one sale, each through their own connection: the one who saves second is
// told, and nothing of theirs is stored, neither the register row nor its posting. Loaded again,
// the sale takes their correction.
TEST_F(Sprzedaz, ACorrectionOfASaleChangedElsewhereStoresNothing)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    ASSERT_EQ(Save(w), SaveStatus::Saved);
    std::optional<SprzedazWpis> mine = Load(1);
    ASSERT_TRUE(mine);

    {
        dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        lidrano::BooksContext theirCtx = ctx;
        theirCtx.db = other;
        lidrano::KsiegaPoster theirLedger(other, QStringLiteral("KSIEGA23"), 2023);
        SprzedazWpis base;
        base.grid.stawka4 = QStringLiteral("3");
        std::optional<SprzedazWpis> theirs = lidrano::PokazSprzedaz(1, base, theirCtx, theirLedger);
        ASSERT_TRUE(theirs);
        theirs->grid[VatRow::R23].brutto = Cur("246");
        lidrano::PrzeliczSprzedaz(*theirs, 15, ctx.vatRates);
        regtest::ScriptedDialog theirDialog;
        ASSERT_TRUE(lidrano::ZapiszSprzedaz(*theirs, EntryMode::Correction, theirCtx, theirLedger, theirDialog).saved())
            << theirDialog.shown.join(u'|').toStdString();
        other.Close();
    }

    mine->grid[VatRow::R23].brutto = Cur("369");
    lidrano::PrzeliczSprzedaz(*mine, 15, ctx.vatRates);
    EXPECT_EQ(Save(*mine, EntryMode::Correction), SaveStatus::ChangedMeanwhile);
    EXPECT_EQ(dialog.shown.last(), QStringLiteral("refuse ") + lidrano::ChangedMeanwhileText());
    EXPECT_EQ(Reg("BRUTTO_RAZEM").toCurrency(), Cur("246"));
    EXPECT_EQ(Ks("SPRZEDAZ_RAZEM").toCurrency(), Cur("200"));
    EXPECT_FALSE(db.InTransaction());

    mine = Load(1);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->bruttoRazem, Cur("246"));
    mine->grid[VatRow::R23].brutto = Cur("369");
    lidrano::PrzeliczSprzedaz(*mine, 15, ctx.vatRates);
    ASSERT_EQ(Save(*mine, EntryMode::Correction), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    EXPECT_EQ(Reg("BRUTTO_RAZEM").toCurrency(), Cur("369"));
    EXPECT_EQ(Ks("SPRZEDAZ_RAZEM").toCurrency(), Cur("300"));
    // What it wrote is the start of its next correction.
    mine->uwagi = QStringLiteral("jeszcze raz");
    EXPECT_EQ(Save(*mine, EntryMode::Correction), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
}

TEST_F(Sprzedaz, LumpSumCompanyPostsToTheLumpSumRecord)
{
    lidrano::Books().KeepsKsiega = false;
    ctx.keepsKsiega = false;
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis w = Sale();
    w.ryczaltPozycja = 2;
    w.kwotaDoRyczaltu = Cur("100");
    dialog.firstLp[lidrano::FirstLpOf::Ryczalt] = 51;
    ASSERT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
    lidrano::YearTableWriter r(db, QStringLiteral("ryczalt23"), 2023);
    const std::int32_t id = vb::CLng(Reg("ID_W_KSIEDZE"));
    std::optional<lidrano::RyczaltRow> row = r.Read<lidrano::RyczaltRow>(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lp, 51);
    EXPECT_EQ(row->Sprzedaz(2), Cur("100"));
    EXPECT_EQ(row->sprzedazRazem, Cur("100"));
    EXPECT_EQ(row->czyZakup, 0);
    EXPECT_EQ(row->data, std::optional(D(2023, 5, 10)));   // the VAT date
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 52);

    // The correction moves the revenue from the third rate to the fifth, in the same row.
    std::optional<SprzedazWpis> c = Load(1);
    EXPECT_EQ(c->ryczaltPozycja, 2);
    EXPECT_EQ(c->lpWCzym, 51);
    c->ryczaltPozycja = 4;
    ASSERT_EQ(Save(*c, EntryMode::Correction), SaveStatus::Saved);
    row = r.Read<lidrano::RyczaltRow>(id);
    EXPECT_EQ(row->Sprzedaz(2), Cur("0"));
    EXPECT_EQ(row->Sprzedaz(4), Cur("100"));
    EXPECT_EQ(row->lp, 51);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1);
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 52);

    // Posting box cleared: no lump-sum row and the counter stays.
    SprzedazWpis none = Sale();
    none.nrDowodu = QStringLiteral("FV/9");
    none.wpisDoRyczaltu = false;
    ASSERT_EQ(Save(none), SaveStatus::Saved);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1);
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 52);
}

// The amounts of a sale are checked again before anything is written: a row whose other amount
// is not its typed amount with its VAT, or a total that is not the sum of the rows, stores
// nothing. By hand: 100,00 at 8 % is VAT 8,00 and 108,00 gross, not 92,59; from gross, an
// emptied 0,00 with the 7,41 of VAT and 92,59 net left from 100,00 typed before does not agree.
TEST_F(Sprzedaz, AmountsThatDisagreeStoreNothing)
{
    AddPartner(QStringLiteral("Alfa"));
    const struct {
        const char *what;
        std::function<void(SprzedazWpis &)> change;
        bool stored;
    } cases[] = {
        {"net typed, gross typed over", [](SprzedazWpis &w) {
             w.kierunek = 0;
             w.grid[VatRow::R23] = {};
             w.grid[VatRow::R8] = {Cur("100"), Cur("8"), Cur("92.59")};
             lidrano::PrzeliczSumySprzedazy(w);
         }, false},
        {"gross emptied, the rest left over", [](SprzedazWpis &w) {
             w.grid[VatRow::R23] = {};
             w.grid[VatRow::R8] = {Cur("92.59"), Cur("7.41"), Cur("0")};
             lidrano::PrzeliczSumySprzedazy(w);
         }, false},
        {"totals not the rows'", [](SprzedazWpis &w) { w.vatRazem = Cur("22"); }, false},
        {"a VAT typed by hand with its gross", [](SprzedazWpis &w) {
             w.grid[VatRow::R23] = {Cur("100"), Cur("22"), Cur("122")};
             lidrano::PrzeliczSumySprzedazy(w);
         }, true},
    };
    int stored = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SprzedazWpis w = Sale();
        w.nrDowodu = QStringLiteral("FV/%1").arg(stored + 10);
        c.change(w);
        dialog.shown.clear();
        EXPECT_EQ(Save(w), c.stored ? SaveStatus::Saved : SaveStatus::Refused) << dialog.shown.join(u'|').toStdString();
        if (c.stored)
            ++stored;
        else
            EXPECT_TRUE(dialog.shown.last().startsWith(QStringLiteral("refuse "))) << dialog.shown.join(u'|').toStdString();
        EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), stored);
        EXPECT_EQ(Count(QStringLiteral("ksiega23")), stored);
    }
    SprzedazWpis w = Sale();
    w.kierunek = 0;
    w.grid[VatRow::R23] = {};
    w.grid[VatRow::R8] = {Cur("100"), Cur("8"), Cur("92.59")};
    EXPECT_EQ(lidrano::SprzedazKwotyProblem(w, ctx.vatRates),
              QStringLiteral("W stawce 8%: netto 100,00 i VAT 8,00 nie dają kwoty brutto 92,59. Wpisz kwotę netto jeszcze raz, "
                             "aby wiersz się przeliczył."));
}

// A lump-sum company's new sale goes to a rate of the year's law only: 20 % of 2021 (column 4)
// is refused and nothing is written, 17 % (column 5) is taken.
TEST_F(Sprzedaz, ALumpSumSaleTakesARateOfTheYearsLaw)
{
    lidrano::Books().KeepsKsiega = false;
    ctx.keepsKsiega = false;
    ctx.taxYear = 2021;
    ctx.closedYear = 2020;
    ctx.closedMonth = 12;
    AddPartner(QStringLiteral("Alfa"));
    for (const auto &[pozycja, status] : {std::pair{3, SaveStatus::Refused}, std::pair{4, SaveStatus::Saved}}) {
        SCOPED_TRACE(pozycja);
        SprzedazWpis w = Sale();
        w.dataZdarzenia = w.dataPlatnosci = D(2021, 5, 10);
        w.dataTransakcji = D(2021, 5, 9);
        w.dataWKsiedze = D(2021, 5, 12);
        w.ryczaltPozycja = std::int16_t(pozycja);
        w.kwotaDoRyczaltu = Cur("100");
        dialog.shown.clear();
        EXPECT_EQ(Save(w), status) << dialog.shown.join(u'|').toStdString();
        if (status == SaveStatus::Refused) {
            EXPECT_TRUE(dialog.shown.last().contains(QStringLiteral("Stawki 20% nie było w roku 2021")))
                << dialog.shown.join(u'|').toStdString();
            EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat21")), 0);
            EXPECT_EQ(Count(QStringLiteral("ryczalt21")), 0);
        }
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_5 FROM ryczalt21")).toCurrency(), Cur("100"));
}

// A posting link that an outside tool dropped from the year's table: the save is refused with a
// message naming the table and the column, and nothing is stored (neither the register row nor
// its posting), where the writer once skipped the column and lost the link.
TEST_F(Sprzedaz, ADroppedLinkColumnRefusesTheSave)
{
    AddPartner(QStringLiteral("Alfa"));
    SprzedazWpis first = Sale();
    ASSERT_EQ(Save(first), SaveStatus::Saved);
    const std::int32_t sprzNext = lidrano::Books().EwidSprzNextLp, ksiegaNext = lidrano::Books().KsiegaNextLp;

    db.TableDefs()[QStringLiteral("ewidsprz_vat23")].Fields().Delete(QStringLiteral("ID_W_KSIEDZE"));
    SprzedazWpis w = Sale();
    w.nrDowodu = QStringLiteral("FV/2/2023");
    dialog.shown.clear();
    EXPECT_EQ(Save(w), SaveStatus::Refused);
    ASSERT_EQ(dialog.shown.size(), 1) << dialog.shown.join(u'|').toStdString();
    EXPECT_TRUE(dialog.shown[0].startsWith(QStringLiteral("refuse Tabela ewidsprz_vat23 nie ma kolumny ID_W_KSIEDZE")))
        << dialog.shown[0].toStdString();
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 1);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 1);
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, sprzNext);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, ksiegaNext);

    // A sale that posts nothing writes no link: it is stored.
    w.wpisDoKsiegi = false;
    EXPECT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 2);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 1);
}

// The ledger's own columns are required too: a posting into a ledger table that lost one is
// refused before anything is written.
TEST_F(Sprzedaz, ALedgerColumnDroppedRefusesThePosting)
{
    AddPartner(QStringLiteral("Alfa"));
    db.TableDefs()[QStringLiteral("ksiega23")].Fields().Delete(QStringLiteral("KONTRAHENT_NIP"));
    SprzedazWpis w = Sale();
    EXPECT_EQ(Save(w), SaveStatus::Refused);
    EXPECT_TRUE(dialog.shown.last().startsWith(QStringLiteral("refuse Tabela KSIEGA23 nie ma kolumny KONTRAHENT_NIP")))
        << dialog.shown.last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 0);
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 1);
}

// Codes the window never gives are refused with a message naming the field, and nothing is
// stored: a ledger column of 7 or -1 would have posted a row of zeros.
TEST_F(Sprzedaz, CodesOutsideTheirListsAreRefused)
{
    AddPartner(QStringLiteral("Alfa"));
    const struct {
        const char *name;
        std::function<void(SprzedazWpis &)> change;
        const char *field;
    } cases[] = {
        {"ledger column 7", [](SprzedazWpis &w) { w.pozycja = 7; }, "Poz. w Księdze"},
        {"ledger column -1", [](SprzedazWpis &w) { w.pozycja = -1; }, "Poz. w Księdze"},
        {"kind of sale 9", [](SprzedazWpis &w) { w.rodzaj = 9; }, "Rodzaj sprzedaży"},
        {"document type 99", [](SprzedazWpis &w) { w.typ = 99; }, "Typ dokumentu w JPK_V7M/K"},
        {"kind of turnover past the list", [](SprzedazWpis &w) { w.grupa = 3; }, "Rodzaj obrotu"},
        {"kind of turnover -2", [](SprzedazWpis &w) { w.grupa = -2; }, "Rodzaj obrotu"},
        {"a mark of 2", [](SprzedazWpis &w) { w.mark(SprzedazMark::TP) = 2; }, "Oznaczenie JPK_V7"},
        {"a GTU of -1", [](SprzedazWpis &w) { w.gtu[12] = -1; }, "GTU"},
        {"scrap box 5", [](SprzedazWpis &w) { w.zlom = 5; }, "Sprzedaż złomu"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        SprzedazWpis w = Sale();
        k.change(w);
        dialog.shown.clear();
        EXPECT_EQ(Save(w), SaveStatus::Refused);
        ASSERT_FALSE(dialog.shown.isEmpty());
        EXPECT_TRUE(dialog.shown.last().startsWith(QStringLiteral("refuse Pole \"%1\" ma kod").arg(QString::fromUtf8(k.field))))
            << dialog.shown.last().toStdString();
        EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 0);
        EXPECT_EQ(Count(QStringLiteral("ksiega23")), 0);
        EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 1);
    }
    // The last code of each list is still taken.
    SprzedazWpis w = Sale();
    w.pozycja = lidrano::PozKol15Sprzedaz;
    w.typ = lidrano::TypWEW;
    w.grupa = 2;
    EXPECT_EQ(Save(w), SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
}

} // namespace
