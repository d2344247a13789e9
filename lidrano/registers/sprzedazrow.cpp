#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/registercolumns.h"
#include "lidrano/registers/registerrow.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using R = SprzedazRow;
using vb::Currency;
namespace col = ewidsprzcol;

// The layouts every company has: the 23/8/5 % grid and the marks of the 2000s came with the tables
// of 2011; the marks WSTO_EE and IED with those of 2020.
constexpr std::int16_t From2011 = 2011;
constexpr std::int16_t From2020 = 2020;

const TableColumn<R> kColumns[] = {
    {col::MIESIAC, "Miesiąc", &R::miesiac},
    {col::ROK, "Rok", &R::rok},
    {col::LP, "Wpis księgowy nr", &R::lp},
    {col::DATA_ZDARZENIA, "Data obowiązku VAT", &R::dataZdarzenia},
    {col::DATA_TRANSAKCJI, "Data zakończenia dostawy", &R::dataTransakcji},
    {col::NR_DOWODU, "Nr dowodu księgowego", &R::nrDowodu},
    {col::KONTRAHENT_ID, "Kontrahent (nazwa)", &R::kontrahentId},
    {col::KONTRAHENT_NAZWA, "Kontrahent (nazwa)", &R::kontrahentNazwa},
    {col::KONTRAHENT_NAZWA1, "Kontrahent - nazwa cd.", &R::kontrahentNazwa1},
    {col::KONTRAHENT_ULICA, "Kontrahent - ulica", &R::kontrahentUlica},
    {col::KONTRAHENT_KOD, "Kontrahent - kod pocztowy", &R::kontrahentKod},
    {col::KONTRAHENT_MIASTO, "Kontrahent - miasto", &R::kontrahentMiasto},
    {col::KONTRAHENT_NIP, "Kontrahent - NIP", &R::kontrahentNip},
    {col::POZYCJA, "Poz. w Księdze", &R::pozycja},
    {col::OPIS_ZDARZENIA, "Zdarzenie gospodarcze", &R::opis},
    {col::KIERUNEK, "Kierunek naliczania od brutto", &R::kierunek},
    {col::STAWKA4, "Stawka 4", &R::stawka4},
    {col::NETTO1, "Netto - stawka 1", &R::netto1},
    {col::NETTO2, "Netto - stawka 2", &R::netto2},
    {col::NETTO3, "Netto - stawka 3", &R::netto3},
    {col::NETTO4, "Netto - stawka 4", &R::netto4},
    {col::VAT1, "VAT - stawka 1", &R::vat1},
    {col::VAT2, "VAT - stawka 2", &R::vat2},
    {col::VAT3, "VAT - stawka 3", &R::vat3},
    {col::VAT4, "VAT - stawka 4", &R::vat4},
    {col::BRUTTO1, "Brutto - stawka 1", &R::brutto1},
    {col::BRUTTO2, "Brutto - stawka 2", &R::brutto2},
    {col::BRUTTO3, "Brutto - stawka 3", &R::brutto3},
    {col::BRUTTO4, "Brutto - stawka 4", &R::brutto4},
    {col::NETTO_23, "Netto 23%", &R::netto23, From2011},
    {col::NETTO_8, "Netto 8%", &R::netto8, From2011},
    {col::NETTO_5, "Netto 5%", &R::netto5, From2011},
    {col::VAT_23, "VAT 23%", &R::vat23, From2011},
    {col::VAT_8, "VAT 8%", &R::vat8, From2011},
    {col::VAT_5, "VAT 5%", &R::vat5, From2011},
    {col::BRUTTO_23, "Brutto 23%", &R::brutto23, From2011},
    {col::BRUTTO_8, "Brutto 8%", &R::brutto8, From2011},
    {col::BRUTTO_5, "Brutto 5%", &R::brutto5, From2011},
    {col::NETTO_RAZEM, "Razem netto", &R::nettoRazem},
    {col::VAT_RAZEM, "Razem VAT", &R::vatRazem},
    {col::BRUTTO_RAZEM, "Razem brutto", &R::bruttoRazem},
    {col::AKCYZA, "Akcyza", &R::akcyza},
    {col::AKCYZA_PODST, "Akcyza - podstawa", &R::akcyzaPodst},
    {col::AKCYZA_STAWKA_N, "Akcyza - stawka", &R::akcyzaStawka},
    {col::AKCYZA_PODATEK, "Akcyza - podatek", &R::akcyzaPodatek},
    {col::NETTO0_KRAJ, "0% - kraj", &R::netto0Kraj},
    {col::NETTO0_EXP, "0% - eksp.", &R::netto0Exp},
    {col::SPRZ_ZW, "zw.", &R::sprzZw},
    {col::SPRZ_NIEOPODAT, "Przychody nie podlegające podatkowi VAT", &R::sprzNieopodat},
    {col::ZLOM, "Sprzedaż złomu", &R::zlom, From2011},
    {col::ZLOM_KWOTA, "Sprzedaż złomu - kwota", &R::zlomKwota, From2011},
    {col::OOSPRZ, "Odwrotne obciążenie", &R::ooSprz, From2011},
    {col::UWAGI, "Uwagi", &R::uwagi},
    {col::KOREKTA, "Dokument korygujący", &R::korekta},
    {col::GRUPA, "Rodzaj obrotu", &R::grupa},
    {col::RAPORT_FISK, "Zapis ujęty w raporcie fiskalnym", &R::raportFisk, From2011},
    {col::ZAPLACONO, "Kwota zapłacona", &R::zaplacono, From2011},
    {col::POZOSTALO, "Pozostało", &R::pozostalo, From2011},
    {col::ROZLICZONY, "Dokument nierozliczony", &R::rozliczony, From2011},
    {col::RODZAJ, "Rodzaj sprzedaży", &R::rodzaj},
    {col::DOSTAWA_WW, "Dostawa wewnątrzwspólnotowa", &R::dostawaWW, From2011},
    {col::ART129, "podl. art.129", &R::art129, From2011},
    {col::ART100, "Dostawa poza terytorium kraju - podl. art.100", &R::art100, From2011},
    {col::DOSTAWAPOZA, "Dostawa poza terytorium kraju", &R::dostawaPoza, From2011},
    {col::TYP, "Typ dokumentu w JPK_V7M/K", &R::typ},
    {col::SW, "SW", &R::sw},
    {col::EE, "EE", &R::ee},
    {col::TP, "TP", &R::tp},
    {col::TTWNT, "TTWNT", &R::ttwnt},
    {col::TTD, "TTD", &R::ttd},
    {col::MRT, "MRT", &R::mrt},
    {col::MRUZ, "MRUZ", &R::mruz},
    {col::I42, "I42", &R::i42},
    {col::I63, "I63", &R::i63},
    {col::BSPV, "BSPV", &R::bspv},
    {col::BSPVDOSTAWA, "BSPVDOSTAWA", &R::bspvDostawa},
    {col::BMPVPROWIZJA, "BMPVPROWIZJA", &R::bmpvProwizja},
    {col::MPP, "MPP", &R::mpp},
    {col::WSTOEE, "WSTOEE", &R::wstoee, From2020},
    {col::IED, "IED", &R::ied, From2020},
    {col::GTU01, "GTU01", &R::gtu01},
    {col::GTU02, "GTU02", &R::gtu02},
    {col::GTU03, "GTU03", &R::gtu03},
    {col::GTU04, "GTU04", &R::gtu04},
    {col::GTU05, "GTU05", &R::gtu05},
    {col::GTU06, "GTU06", &R::gtu06},
    {col::GTU07, "GTU07", &R::gtu07},
    {col::GTU08, "GTU08", &R::gtu08},
    {col::GTU09, "GTU09", &R::gtu09},
    {col::GTU10, "GTU10", &R::gtu10},
    {col::GTU11, "GTU11", &R::gtu11},
    {col::GTU12, "GTU12", &R::gtu12},
    {col::GTU13, "GTU13", &R::gtu13},
    // The posting links, last: written by the save when the sale posts a row.
    {col::ID_W_KSIEDZE, "Zapis w Księdze", &R::idWKsiedze},
    {col::DATA_W_KSIEDZE, "Data w Księdze", &R::dataWKsiedze},
    {col::KWOTA_W_KSIEDZE, "Kwota w Księdze", &R::kwotaWKsiedze},
};
constexpr std::size_t LinkCount = 3;

// The marks in the order of SprzedazMark, GTU01 .. GTU13.
std::int16_t R::*const kMarks[SprzedazMarkCount] = {&R::sw,  &R::ee,   &R::tp,   &R::ttwnt,       &R::ttd,
                                                    &R::mrt, &R::mruz, &R::i42,  &R::i63,         &R::bspv,
                                                    &R::bspvDostawa, &R::bmpvProwizja, &R::mpp, &R::wstoee, &R::ied};
std::int16_t R::*const kGtu[GtuCount] = {&R::gtu01, &R::gtu02, &R::gtu03, &R::gtu04, &R::gtu05, &R::gtu06, &R::gtu07,
                                         &R::gtu08, &R::gtu09, &R::gtu10, &R::gtu11, &R::gtu12, &R::gtu13};

Currency grosz(Currency c) { return vb::RoundHalfAwayFromZero(c, 2); }
bool rated(const SprzedazWpis &w) { return w.rodzaj != PrzychodyBezVat; }
bool excise(const SprzedazWpis &w) { return w.rodzaj == SprzedazZAkcyza; }

} // namespace

std::span<const TableColumn<SprzedazRow>> SprzedazRow::Columns() { return kColumns; }

ColumnSet SprzedazRow::OwnColumns()
{
    ColumnSet own;
    for (std::size_t i = 0; i + LinkCount < std::size(kColumns); ++i)
        own = own.with(i);
    return own;
}

SprzedazRow SprzedazRowOf(const SprzedazWpis &w)
{
    SprzedazRow r;
    r.miesiac = MonthOf(w.dataZdarzenia);
    r.rok = YearOf(w.dataZdarzenia);
    r.lp = w.lp;
    r.dataZdarzenia = w.dataZdarzenia;
    r.dataTransakcji = w.dataTransakcji;
    r.nrDowodu = w.nrDowodu;
    PutPartner(r, w);
    r.pozycja = w.pozycja;
    r.opis = w.opis;
    r.kierunek = w.kierunek;
    // The free rate: empty while its row has no net amount.
    r.stawka4 = rated(w) && w.grid[VatRow::Wolna].netto != Currency() ? w.grid.stawka4 : QString();
    PutGrid(r, w.grid, !rated(w));
    // Totals and unrated rows, for the kinds with VAT.
    const auto ifRated = [&](Currency c) { return rated(w) ? c : Currency(); };
    r.nettoRazem = ifRated(w.nettoRazem);
    r.vatRazem = ifRated(w.vatRazem);
    r.bruttoRazem = ifRated(w.bruttoRazem);
    r.netto0Kraj = ifRated(w.netto0Kraj);
    r.netto0Exp = ifRated(w.netto0Exp);
    r.sprzZw = ifRated(w.sprzZw);
    // The excise base and tax to the grosz, the rate with its four decimals; 0 without excise.
    r.akcyza = excise(w) ? 1 : 0;
    r.akcyzaPodst = excise(w) ? grosz(w.akcyzaPodst) : Currency();
    r.akcyzaStawka = excise(w) ? w.akcyzaStawka : Currency();
    r.akcyzaPodatek = excise(w) ? grosz(w.akcyzaPodatek) : Currency();
    r.sprzNieopodat = w.rodzaj == PrzychodyBezVat ? w.bezVat : Currency();
    r.zlom = w.zlom;
    r.zlomKwota = w.zlom != 0 && rated(w) ? grosz(w.sprzZw) : Currency();
    r.ooSprz = w.ooSprz;
    r.uwagi = w.uwagi;
    r.korekta = w.korekta;
    r.grupa = w.grupa;
    r.raportFisk = w.raportFisk;
    r.zaplacono = grosz(w.zaplacono);
    r.pozostalo = grosz(w.pozostalo);
    r.rozliczony = w.rozliczony;
    r.rodzaj = w.rodzaj;
    r.dostawaWW = w.dostawaWW;
    r.art129 = w.art129;
    r.art100 = w.art100;
    // Supplies outside the country: art. 100 is one of them.
    r.dostawaPoza = w.art100 != 0 ? 1 : w.dostawaPozaTerytorium;
    r.typ = w.typ;
    for (int m = 0; m < SprzedazMarkCount; ++m)
        r.*kMarks[m] = w.oznaczenia[std::size_t(m)];
    for (int g = 0; g < GtuCount; ++g)
        r.*kGtu[g] = w.gtu[std::size_t(g)];
    return r;
}

SprzedazWpis LoadSprzedaz(const SprzedazRow &r, const LinkedPosting &link, SprzedazWpis base)
{
    SprzedazWpis w = std::move(base);
    w.id = r.id;
    w.lp = r.lp;
    w.dataZdarzenia = r.dataZdarzenia;
    w.dataTransakcji = r.dataTransakcji;
    w.nrDowodu = r.nrDowodu;
    TakePartner(w, r);
    w.opis = r.opis;
    w.kierunek = r.kierunek;
    // An empty stored rate leaves the rate the window offers (the year's fourth rate), so that an
    // amount typed into the row later is taxed.
    if (const QString rate = r.stawka4.trimmed(); !rate.isEmpty())
        w.grid.stawka4 = rate;
    TakeGrid(w.grid, r);
    w.nettoRazem = r.nettoRazem;
    w.vatRazem = r.vatRazem;
    w.bruttoRazem = r.bruttoRazem;
    w.akcyzaPodst = r.akcyzaPodst;
    w.akcyzaStawka = r.akcyzaStawka;
    w.akcyzaPodatek = r.akcyzaPodatek;
    w.netto0Kraj = r.netto0Kraj;
    w.netto0Exp = r.netto0Exp;
    w.sprzZw = r.sprzZw;
    w.bezVat = r.sprzNieopodat;
    w.zlom = r.zlom;
    w.ooSprz = r.ooSprz;
    w.uwagi = r.uwagi;
    w.korekta = r.korekta;
    w.grupa = r.grupa;
    w.raportFisk = r.raportFisk;
    w.zaplacono = r.zaplacono;
    w.pozostalo = r.pozostalo;
    w.rozliczony = r.rozliczony;
    w.rodzaj = r.rodzaj;
    w.dostawaWW = r.dostawaWW;
    w.art129 = r.art129;
    w.art100 = r.art100;
    // The window lets only one of the two be ticked.
    w.dostawaPozaTerytorium = w.art100 != 0 ? std::int16_t(0) : r.dostawaPoza;
    w.typ = r.typ;
    for (int m = 0; m < SprzedazMarkCount; ++m)
        w.oznaczenia[std::size_t(m)] = r.*kMarks[m];
    for (int g = 0; g < GtuCount; ++g)
        w.gtu[std::size_t(g)] = r.*kGtu[g];

    w.dataPlatnosci = w.dataZdarzenia;
    w.doZaplaty = w.bruttoRazem;
    if (link.lp)
        w.lpWCzym = *link.lp;
    if (link.date)
        w.dataWKsiedze = link.date;
    else if (r.dataWKsiedze)
        w.dataWKsiedze = r.dataWKsiedze;
    else
        w.dataWKsiedze = w.dataZdarzenia;
    const Currency amount = link.amount ? *link.amount : (w.rodzaj == PrzychodyBezVat ? w.bezVat : w.nettoRazem);
    w.kwotaDoKsiegi = amount;
    w.kwotaDoRyczaltu = amount;
    if (link.ryczaltPozycja >= 0)
        w.ryczaltPozycja = link.ryczaltPozycja;

    // Last: the stored position, whatever a loaded mark or document type would propose.
    w.pozycja = r.pozycja;
    return w;
}

} // namespace lidrano
