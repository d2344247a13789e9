/*
 * Changes the purchase a window holds and works out what the window shows for it, keeping no state
 * of its own: the caller passes the entry in. Opening and saving both end in nextEntry, which
 * gives the numbers and then runs the reset. The reactions adjust the fields that depend on the
 * one just changed and leave the sums to the calculation functions. UkladZakupu only reads the
 * purchase and returns a fresh layout, so it has to be called again after a change.
 */
#include "lidrano/registers/zakupstan.h"
#include "lidrano/registers/registerlists.h"
#include "lidrano/registers/zakupcalc.h"

namespace lidrano {

void WyczyscZakup(ZakupWpis &w, vb::Date workDate)
{
    // Taken out before the grid is replaced, because a new VatGrid would drop the free rate that
    // carries over.
    const QString stawka4 = w.grid.stawka4;
    w.grid = VatGrid{};
    w.grid.stawka4 = stawka4;
    w.kwotyS.fill(vb::Currency());
    w.vatS.fill(vb::Currency());
    w.opisZakupu = 0;
    w.przeznaczenie = PrzeznOpodatkowana;
    w.pozycja = PozZakupTowarow;
    w.nettoRazem = w.vatRazem = w.bruttoRazem = w.rachunekRazem = vb::Currency();
    ClearEntryTexts(w);
    w.kwotaDoKsiegi = vb::Currency();
    w.dataWKsiedze = workDate;
    w.akcyzaPodst = w.akcyzaStawka = w.akcyzaPodatek = vb::Currency();
    w.akcyzaPodst2 = w.akcyzaStawka2 = w.akcyzaPodatek2 = vb::Currency();
    w.netto0 = w.nettoZw = vb::Currency();
    w.wyposazenie = w.czynnosc = 0;
    w.dataPlatnosci = workDate;
    w.doZaplaty = w.zaplacono = w.pozostalo = vb::Currency();
    w.rozliczony = 0;
    w.ccp = CzynnoscPanel{};
    w.vatNieodliczony = vb::Currency();
    w.rodzajWnt = ZakupVat;
    w.kwotaDoRyczaltu = w.vatOdliczony = vb::Currency();
    w.zlom = w.oo = 0;
    w.inneStawki = 0;
    w.typ = 0;
    w.mpp = w.imp = 0;
}

namespace {

// The next numbers in the labels, and the reset.
void nextEntry(ZakupWpis &w, const BooksContext &ctx, vb::Date workDate)
{
    // ID 0 marks an entry that has no register row yet.
    w.id = 0;
    w.lp = NextOf(ctx.ewidZakNextLp);
    w.lpWCzym = NextOf(ctx.PostingCounter());
    WyczyscZakup(w, workDate);
}

} // namespace

void TrybZakupu(ZakupOkno &okno, EntryMode tryb, std::int16_t rodzaj, const BooksContext &ctx, vb::Date workDate)
{
    okno.tryb = tryb;
    // A kind other than these two leaves the one already held.
    if (rodzaj == ZakupZwykly || rodzaj == ZakupZAkcyza)
        okno.wpis.rodzaj = rodzaj;
    okno.wpis.dataOdliczenia = workDate;
    nextEntry(okno.wpis, ctx, workDate);
}

// Unlike TrybZakupu it does not set the deduction date, so the next entry keeps the one just
// saved.
void PoZapisieZakupu(ZakupOkno &okno, const BooksContext &ctx, vb::Date workDate)
{
    okno.tryb = EntryMode::New;
    nextEntry(okno.wpis, ctx, workDate);
}

void DalejWnt(ZakupOkno &okno, int opcja)
{
    okno.stronaWnt = false;
    // The page closes in either case, but a correction keeps its kind. Kinds are numbered one
    // above the options: option 2 stores 3.
    if (okno.tryb == EntryMode::New && opcja >= 0 && opcja < WntOpcje().size()) {
        okno.wpis.rodzajWnt = std::int16_t(opcja + 1);
        PoRodzajuZakupu(okno.wpis);
    }
}

void PoRodzajuZakupu(ZakupWpis &w)
{
    // Relies on the order of the kind codes: those up to ZakupZlomu leave the sums as they stand.
    if (w.rodzajWnt > ZakupZlomu)
        PrzeliczSumyZakupu(w);
}

void PoOdwrotnymObciazeniu(ZakupWpis &w, vb::Currency basicRate)
{
    if (w.oo != 0)
        OdwrotneObciazenie(w, basicRate);
}

void PoZlomie(ZakupWpis &w)
{
    w.rodzajWnt = w.zlom != 0 ? ZakupZlomu : ZakupVat;
    PoRodzajuZakupu(w);
}

void PoOpisieZakupu(ZakupWpis &w) { w.pozycja = PozycjaForOpis(w.opisZakupu); }

void PoDacieZakupu(ZakupOkno &okno)
{
    ZakupWpis &w = okno.wpis;
    // A correction keeps its own dates, and an empty deduction date overwrites nothing.
    if (w.dataOdliczenia && okno.tryb == EntryMode::New) {
        w.dataWystawienia = w.dataOdliczenia;
        w.dataWKsiedze = w.dataOdliczenia;
    }
}

ZakupUklad UkladZakupu(const ZakupWpis &w, bool keepsKsiega, const std::array<QString, 5> &vatRates)
{
    ZakupUklad u;
    u.faktura = !w.isBill();
    u.rachunek = w.isBill();
    u.rachunekStawki = w.isBill() && w.opisZakupu == 0;
    u.akcyza = !w.isBill() && w.rodzaj != ZakupZwykly;
    u.inneStawki = w.inneStawki != 0;
    // Both ends are excluded, so a plain VAT purchase and scrap show no countries.
    u.kody = w.rodzajWnt > ZakupVat && w.rodzajWnt < ZakupZlomu;
    u.krajDo = w.rodzajWnt == TransakcjaTrojstronna;
    u.opcjePaliwa = w.czyPaliwa != 0;
    u.picksiega = keepsKsiega;
    u.lblwczym = keepsKsiega ? QStringLiteral("Lp. w Księdze") : QStringLiteral("Lp. w Ryczałcie");
    u.lpWCzym = !keepsKsiega || w.wpisDoKsiegi;
    u.stawki = {vatRates[1] + u'%', vatRates[2] + u'%', vatRates[3] + u'%'};
    const bool odBrutto = w.kierunek != 0;
    u.lblNetto = odBrutto ? QStringLiteral("Brutto:") : QStringLiteral("Netto:");
    u.lblBrutto = odBrutto ? QStringLiteral("Netto:") : QStringLiteral("Brutto:");
    u.unratedBoxLeft = odBrutto ? 9270 : 6270;
    u.unratedLabelLeft = odBrutto ? 6270 : 9270;
    // Reverse charge is tested first, so its caption wins over that of an acquisition.
    if (w.oo != 0)
        u.label37 = QStringLiteral("Oo");
    else if (w.rodzajWnt == Wnt || w.rodzajWnt == WntArt103)
        u.label37 = QStringLiteral("WNT");
    else
        u.label37 = QStringLiteral("0%");
    u.label38 = w.zlom != 0 ? QStringLiteral("np") : QStringLiteral("zw.");
    return u;
}

} // namespace lidrano
