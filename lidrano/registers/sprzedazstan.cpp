#include "lidrano/registers/sprzedazstan.h"
#include "lidrano/registers/registerlists.h"

namespace lidrano {

void WyczyscSprzedaz(SprzedazWpis &w, bool keepsKsiega, vb::Date workDate)
{
    const QString stawka4 = w.grid.stawka4;
    w.grid = VatGrid{};
    w.grid.stawka4 = stawka4;
    w.pozycja = PozSprzedazTowarow;
    if (!keepsKsiega)
        w.ryczaltPozycja = 1;
    w.nettoRazem = w.vatRazem = w.bruttoRazem = vb::Currency();
    w.netto0Kraj = w.netto0Exp = w.sprzZw = vb::Currency();
    w.akcyzaPodst = w.akcyzaStawka = w.akcyzaPodatek = vb::Currency();
    ClearEntryTexts(w);
    w.kwotaDoKsiegi = w.bezVat = vb::Currency();
    w.raportFisk = 0;
    w.dataPlatnosci = workDate;
    w.doZaplaty = w.zaplacono = w.pozostalo = vb::Currency();
    w.rozliczony = w.dostawaWW = 0;
    w.kwotaDoRyczaltu = vb::Currency();
    w.art129 = w.art100 = w.dostawaPozaArt86 = w.zlom = w.ooSprz = 0;
    w.inneStawki = 0;
    w.typ = TypBrak;
    for (int m = 0; m < SprzedazMarkCount; ++m)
        if (SprzedazMark(m) != SprzedazMark::WSTOEE && SprzedazMark(m) != SprzedazMark::IED)
            w.oznaczenia[std::size_t(m)] = 0;
    w.gtu.fill(0);
}

namespace {

// The next numbers in the labels, and the reset.
void nextEntry(SprzedazWpis &w, const BooksContext &ctx, vb::Date workDate)
{
    w.id = 0;
    w.lp = NextOf(ctx.ewidSprzNextLp);
    w.lpWCzym = NextOf(ctx.PostingCounter());
    WyczyscSprzedaz(w, ctx.keepsKsiega, workDate);
}

} // namespace

void TrybSprzedazy(SprzedazOkno &okno, EntryMode tryb, std::int16_t rodzaj, const BooksContext &ctx, vb::Date workDate)
{
    okno.tryb = tryb;
    SprzedazWpis &w = okno.wpis;
    w.rodzaj = rodzaj;
    w.dataZdarzenia = w.dataTransakcji = w.dataWKsiedze = workDate;
    nextEntry(w, ctx, workDate);
    if (rodzaj == PrzychodyBezVat)
        w.pozycja = PozPrzychodyPozostale;
}

void PoZapisieSprzedazy(SprzedazOkno &okno, const BooksContext &ctx, vb::Date workDate)
{
    okno.tryb = EntryMode::New;
    nextEntry(okno.wpis, ctx, workDate);
}

void PoDacieSprzedazy(SprzedazOkno &okno)
{
    SprzedazWpis &w = okno.wpis;
    if (!w.dataZdarzenia)
        return;
    if (okno.tryb == EntryMode::New)
        w.dataTransakcji = w.dataZdarzenia;
    w.dataWKsiedze = w.dataZdarzenia;
}

void PoTypieSprzedazy(SprzedazWpis &w) { w.pozycja = w.typ == TypFP ? PozKol15Sprzedaz : PozSprzedazTowarow; }
void PoRaporcieFiskalnym(SprzedazWpis &w) { w.pozycja = PozKol15Sprzedaz; }

void PoArt100(SprzedazWpis &w)
{
    if (w.art100 != 0)
        w.dostawaPozaTerytorium = 0;
}

void PoDostawiePoza(SprzedazWpis &w)
{
    if (w.dostawaPozaTerytorium != 0)
        w.art100 = 0;
}

SprzedazUklad UkladSprzedazy(const SprzedazWpis &w, int taxYear, bool keepsKsiega, const std::array<QString, 5> &vatRates,
                             const RyczaltRateTexts &ryczaltRates)
{
    SprzedazUklad u;
    u.frame1 = w.rodzaj != PrzychodyBezVat;
    u.frame2 = w.rodzaj == PrzychodyBezVat;
    u.akcyza = w.rodzaj == SprzedazZAkcyza;
    u.inneStawki = w.inneStawki != 0;
    u.kody = w.dostawaWW != 0;
    u.picksiega = keepsKsiega;
    u.lblwczym = keepsKsiega ? QStringLiteral("Lp. w Księdze") : QStringLiteral("Lp. w Ryczałcie");
    // A lump-sum company has no ledger box: its hidden one stays ticked.
    u.lpWCzym = !keepsKsiega || w.wpisDoKsiegi;
    for (int m = 0; m < SprzedazMarkCount; ++m)
        u.oznaczenia[std::size_t(m)] = MarkShown(SprzedazMarks()[std::size_t(m)], taxYear);
    u.stawki = {vatRates[1] + u'%', vatRates[2] + u'%', vatRates[3] + u'%',
                QStringLiteral("23%"), QStringLiteral("8%"), QStringLiteral("5%")};
    if (!keepsKsiega)
        u.ryczaltStawki = RyczaltStawkiItems(taxYear, ryczaltRates, w.ryczaltPozycja);
    const bool odBrutto = w.kierunek != 0;
    u.lblNetto = odBrutto ? QStringLiteral("Brutto:") : QStringLiteral("Netto:");
    u.lblBrutto = odBrutto ? QStringLiteral("Netto:") : QStringLiteral("Brutto:");
    u.unratedBoxLeft = odBrutto ? 8100 : 5100;
    u.unratedLabelLeft = odBrutto ? 5100 : 8100;
    u.label13 = w.ooSprz != 0 ? QStringLiteral("Oo") : QStringLiteral("0% - kraj");
    if (w.dostawaWW != 0)
        u.label16 = QStringLiteral("Dostawa WW.");
    else if (w.art100 != 0 || w.dostawaPozaTerytorium != 0)
        u.label16 = QStringLiteral("Dost. poza terytorium kraju");
    else
        u.label16 = QStringLiteral("0% - eksp.");
    u.label19 = w.zlom != 0 ? QStringLiteral("np") : QStringLiteral("zw.");
    return u;
}

bool OpisZaDlugi(const QString &opis) { return opis.size() >= 25; }

} // namespace lidrano
