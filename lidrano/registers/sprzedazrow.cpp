#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/wpiscolumns.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using W = SprzedazWpis;
using colmap::fromVariant;
using vb::Currency;
using vb::Variant;

bool rated(const W &w) { return w.rodzaj != PrzychodyBezVat; }
bool excise(const W &w) { return w.rodzaj == SprzedazZAkcyza; }
Currency grosz(Currency c) { return vb::RoundHalfAwayFromZero(c, 2); }

bool noGrid(const W &w) { return !rated(w); }

// The free rate: empty while its row has no net amount.
Variant stawka4(const W &w, int)
{
    return rated(w) && w.grid[VatRow::Wolna].netto != Currency() ? w.grid.stawka4 : QString();
}
// An empty stored rate leaves the rate the window offers (the year's fourth rate), so that an
// amount typed into the row later is taxed.
void setStawka4(W &w, const Variant &v, int)
{
    const QString text = vb::CStr(v).trimmed();
    if (!text.isEmpty())
        w.grid.stawka4 = text;
}

// Totals and unrated rows, for the kinds with VAT: arg picks the member.
Currency W::*const RatedMembers[] = {&W::nettoRazem, &W::vatRazem, &W::bruttoRazem,
                                     &W::netto0Kraj, &W::netto0Exp, &W::sprzZw};
Variant ratedMember(const W &w, int i) { return rated(w) ? w.*RatedMembers[i] : Currency(); }
void setRatedMember(W &w, const Variant &v, int i) { fromVariant(w.*RatedMembers[i], v); }

Variant akcyza(const W &w, int) { return std::int16_t(excise(w) ? 1 : 0); }
Currency W::*const ExciseMembers[] = {&W::akcyzaPodst, &W::akcyzaStawka, &W::akcyzaPodatek};
// The base and the tax to the grosz; the rate with its four decimals.
Variant exciseMember(const W &w, int i)
{
    if (!excise(w))
        return Currency();
    const Currency c = w.*ExciseMembers[i];
    return i == 1 ? c : grosz(c);
}
void setExciseMember(W &w, const Variant &v, int i) { fromVariant(w.*ExciseMembers[i], v); }

Variant bezVat(const W &w, int) { return w.rodzaj == PrzychodyBezVat ? w.bezVat : Currency(); }
Variant zlomKwota(const W &w, int) { return w.zlom != 0 && rated(w) ? grosz(w.sprzZw) : Currency(); }

Currency W::*const PaymentMembers[] = {&W::zaplacono, &W::pozostalo};
Variant payment(const W &w, int i) { return grosz(w.*PaymentMembers[i]); }
void setPayment(W &w, const Variant &v, int i) { fromVariant(w.*PaymentMembers[i], v); }

// Supplies outside the country: art. 100 is one of them.
Variant dostawaPoza(const W &w, int) { return std::int16_t(w.art100 != 0 ? 1 : w.dostawaPozaTerytorium); }
void setDostawaPoza(W &w, const Variant &v, int)
{
    if (w.art100 != 0)
        w.dostawaPozaTerytorium = 0;   // the window lets only one of the two be ticked
    else
        fromVariant(w.dostawaPozaTerytorium, v);
}

Variant mark(const W &w, int i) { return w.oznaczenia[std::size_t(i)]; }
void setMark(W &w, const Variant &v, int i) { fromVariant(w.oznaczenia[std::size_t(i)], v); }
Variant gtu(const W &w, int i) { return w.gtu[std::size_t(i)]; }
void setGtu(W &w, const Variant &v, int i) { fromVariant(w.gtu[std::size_t(i)], v); }

constexpr ColumnDef<W> markCol(const char *name, SprzedazMark m, std::int16_t from = 0)
{
    return {name, name, from, &mark, &setMark, int(m)};
}
constexpr ColumnDef<W> gtuCol(const char *name, int i) { return {name, name, 0, &gtu, &setGtu, i}; }
// The columns after the grid, in the order of the row.
const std::vector<ColumnDef<W>> Tail = {
    {"netto_razem", "Razem netto", 0, &ratedMember, &setRatedMember, 0},
    {"vat_razem", "Razem VAT", 0, &ratedMember, &setRatedMember, 1},
    {"brutto_razem", "Razem brutto", 0, &ratedMember, &setRatedMember, 2},
    {"Akcyza", "Akcyza", 0, &akcyza, nullptr},
    {"akcyza_podst", "Akcyza - podstawa", 0, &exciseMember, &setExciseMember, 0},
    {"akcyza_stawka_n", "Akcyza - stawka", 0, &exciseMember, &setExciseMember, 1},
    {"akcyza_podatek", "Akcyza - podatek", 0, &exciseMember, &setExciseMember, 2},
    {"netto0_kraj", "0% - kraj", 0, &ratedMember, &setRatedMember, 3},
    {"netto0_exp", "0% - eksp.", 0, &ratedMember, &setRatedMember, 4},
    {"sprz_zw", "zw.", 0, &ratedMember, &setRatedMember, 5},
    {"SPRZ_NIEOPODAT", "Przychody nie podlegające podatkowi VAT", 0, &bezVat, &colmap::set<&W::bezVat>},
    Member<&W::zlom>("zlom", "Sprzedaż złomu"),
    {"zlom_kwota", "Sprzedaż złomu - kwota", 0, &zlomKwota, nullptr},
    Member<&W::ooSprz>("ooSprz", "Odwrotne obciążenie"),
    Member<&W::uwagi>("uwagi", "Uwagi"),
    Member<&W::korekta>("korekta", "Dokument korygujący"),
    Member<&W::grupa>("Grupa", "Rodzaj obrotu"),
    Member<&W::raportFisk>("raport_fisk", "Zapis ujęty w raporcie fiskalnym"),
    {"zaplacono", "Kwota zapłacona", 0, &payment, &setPayment, 0},
    {"Pozostalo", "Pozostało", 0, &payment, &setPayment, 1},
    Member<&W::rozliczony>("rozliczony", "Dokument nierozliczony"),
    Member<&W::rodzaj>("Rodzaj", "Rodzaj sprzedaży"),
    Member<&W::dostawaWW>("dostawa_ww", "Dostawa wewnątrzwspólnotowa"),
    Member<&W::art129>("Art129", "podl. art.129"),
    Member<&W::art100>("Art100", "Dostawa poza terytorium kraju - podl. art.100"),
    {"DostawaPoza", "Dostawa poza terytorium kraju", 0, &dostawaPoza, &setDostawaPoza},
    Member<&W::typ>("Typ", "Typ dokumentu w JPK_V7M/K"),
    markCol("SW", SprzedazMark::SW),
    markCol("EE", SprzedazMark::EE),
    markCol("TP", SprzedazMark::TP),
    markCol("TTWNT", SprzedazMark::TTWNT),
    markCol("TTD", SprzedazMark::TTD),
    markCol("MRT", SprzedazMark::MRT),
    markCol("MRUZ", SprzedazMark::MRUZ),
    markCol("I42", SprzedazMark::I42),
    markCol("I63", SprzedazMark::I63),
    markCol("BSPV", SprzedazMark::BSPV),
    markCol("BSPVDOSTAWA", SprzedazMark::BSPVDOSTAWA),
    markCol("BMPVPROWIZJA", SprzedazMark::BMPVPROWIZJA),
    markCol("MPP", SprzedazMark::MPP),
    markCol("WSTOEE", SprzedazMark::WSTOEE, 2022),
    markCol("IED", SprzedazMark::IED, 2022),
    gtuCol("GTU01", 0), gtuCol("GTU02", 1), gtuCol("GTU03", 2), gtuCol("GTU04", 3), gtuCol("GTU05", 4),
    gtuCol("GTU06", 5), gtuCol("GTU07", 6), gtuCol("GTU08", 7), gtuCol("GTU09", 8), gtuCol("GTU10", 9),
    gtuCol("GTU11", 10), gtuCol("GTU12", 11), gtuCol("GTU13", 12),
};


const std::vector<ColumnDef<W>> &columns()
{
    static const std::vector<ColumnDef<W>> all = wpiscol::Join<W>({
        {
            {"MIesiac", "Miesiąc", 0, &wpiscol::month<&W::dataZdarzenia>, nullptr},
            {"Rok", "Rok", 0, &wpiscol::year<&W::dataZdarzenia>, nullptr},
            Member<&W::lp>("Lp", "Wpis księgowy nr"),
            Member<&W::dataZdarzenia>("data_zdarzenia", "Data obowiązku VAT"),
            Member<&W::dataTransakcji>("data_transakcji", "Data zakończenia dostawy"),
            Member<&W::nrDowodu>("Nr_dowodu", "Nr dowodu księgowego"),
        },
        wpiscol::PartnerColumns<W>(),
        {
            Member<&W::pozycja>("Pozycja", "Poz. w Księdze"),
            Member<&W::opis>("opis_zdarzenia", "Zdarzenie gospodarcze"),
            Member<&W::kierunek>("Kierunek", "Kierunek naliczania od brutto"),
            {"Stawka4", "Stawka 4", 0, &stawka4, &setStawka4},
        },
        wpiscol::GridColumns<W, &noGrid>(),
        Tail,
    });
    return all;
}

} // namespace

std::span<const ColumnDef<SprzedazWpis>> SprzedazColumns() { return columns(); }

ColumnValues SprzedazValues(const SprzedazWpis &w, int taxYear) { return ValuesOf<W>(w, columns(), taxYear); }

SprzedazWpis LoadSprzedaz(const StoredRow &row, const LinkedPosting &link, SprzedazWpis base, int taxYear)
{
    SprzedazWpis w = std::move(base);
    ApplyStored<W>(w, columns(), row, taxYear);
    w.dataPlatnosci = w.dataZdarzenia;
    w.doZaplaty = w.bruttoRazem;

    if (link.lp)
        w.lpWCzym = *link.lp;
    if (link.date)
        w.dataWKsiedze = link.date;
    else if (const Variant d = row.value("DATA_W_KSIEDZE"); !d.isNull())
        w.dataWKsiedze = vb::CDate(d);
    else
        w.dataWKsiedze = w.dataZdarzenia;
    const Currency amount = link.amount ? *link.amount : (w.rodzaj == PrzychodyBezVat ? w.bezVat : w.nettoRazem);
    w.kwotaDoKsiegi = amount;
    w.kwotaDoRyczaltu = amount;
    if (link.ryczaltPozycja >= 0)
        w.ryczaltPozycja = link.ryczaltPozycja;

    // Last: the stored position, whatever a loaded mark or document type would propose.
    if (const Variant p = row.value("Pozycja"); !p.isNull())
        w.pozycja = vb::CInt(p);
    return w;
}

} // namespace lidrano
