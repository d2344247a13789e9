#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/registercolumns.h"
#include "lidrano/registers/registerrow.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using R = SprzedazRow;
using vb::Currency;

// The layouts every company has: the 23/8/5 % grid and the marks of the 2000s came with the tables
// of 2011; the marks WSTO_EE and IED with those of 2020.
constexpr std::int16_t From2011 = 2011;
constexpr std::int16_t From2020 = 2020;

const TableColumn<R> kColumns[] = {
    {ewidsprzcol::MIESIAC, "Miesiąc", &R::miesiac},
    {ewidsprzcol::ROK, "Rok", &R::rok},
    {ewidsprzcol::LP, "Wpis księgowy nr", &R::lp},
    {ewidsprzcol::DATA_ZDARZENIA, "Data obowiązku VAT", &R::dataZdarzenia},
    {ewidsprzcol::DATA_TRANSAKCJI, "Data zakończenia dostawy", &R::dataTransakcji},
    {ewidsprzcol::NR_DOWODU, "Nr dowodu księgowego", &R::nrDowodu},
    {ewidsprzcol::KONTRAHENT_ID, "Kontrahent (nazwa)", &R::kontrahentId},
    {ewidsprzcol::KONTRAHENT_NAZWA, "Kontrahent (nazwa)", &R::kontrahentNazwa},
    {ewidsprzcol::KONTRAHENT_NAZWA1, "Kontrahent - nazwa cd.", &R::kontrahentNazwa1},
    {ewidsprzcol::KONTRAHENT_ULICA, "Kontrahent - ulica", &R::kontrahentUlica},
    {ewidsprzcol::KONTRAHENT_KOD, "Kontrahent - kod pocztowy", &R::kontrahentKod},
    {ewidsprzcol::KONTRAHENT_MIASTO, "Kontrahent - miasto", &R::kontrahentMiasto},
    {ewidsprzcol::KONTRAHENT_NIP, "Kontrahent - NIP", &R::kontrahentNip},
    {ewidsprzcol::POZYCJA, "Poz. w Księdze", &R::pozycja},
    {ewidsprzcol::OPIS_ZDARZENIA, "Zdarzenie gospodarcze", &R::opis},
    {ewidsprzcol::KIERUNEK, "Kierunek naliczania od brutto", &R::kierunek},
    {ewidsprzcol::STAWKA4, "Stawka 4", &R::stawka4},
    {ewidsprzcol::NETTO1, "Netto - stawka 1", &R::netto1},
    {ewidsprzcol::NETTO2, "Netto - stawka 2", &R::netto2},
    {ewidsprzcol::NETTO3, "Netto - stawka 3", &R::netto3},
    {ewidsprzcol::NETTO4, "Netto - stawka 4", &R::netto4},
    {ewidsprzcol::VAT1, "VAT - stawka 1", &R::vat1},
    {ewidsprzcol::VAT2, "VAT - stawka 2", &R::vat2},
    {ewidsprzcol::VAT3, "VAT - stawka 3", &R::vat3},
    {ewidsprzcol::VAT4, "VAT - stawka 4", &R::vat4},
    {ewidsprzcol::BRUTTO1, "Brutto - stawka 1", &R::brutto1},
    {ewidsprzcol::BRUTTO2, "Brutto - stawka 2", &R::brutto2},
    {ewidsprzcol::BRUTTO3, "Brutto - stawka 3", &R::brutto3},
    {ewidsprzcol::BRUTTO4, "Brutto - stawka 4", &R::brutto4},
    {ewidsprzcol::NETTO_23, "Netto 23%", &R::netto23, From2011},
    {ewidsprzcol::NETTO_8, "Netto 8%", &R::netto8, From2011},
    {ewidsprzcol::NETTO_5, "Netto 5%", &R::netto5, From2011},
    {ewidsprzcol::VAT_23, "VAT 23%", &R::vat23, From2011},
    {ewidsprzcol::VAT_8, "VAT 8%", &R::vat8, From2011},
    {ewidsprzcol::VAT_5, "VAT 5%", &R::vat5, From2011},
    {ewidsprzcol::BRUTTO_23, "Brutto 23%", &R::brutto23, From2011},
    {ewidsprzcol::BRUTTO_8, "Brutto 8%", &R::brutto8, From2011},
    {ewidsprzcol::BRUTTO_5, "Brutto 5%", &R::brutto5, From2011},
    {ewidsprzcol::NETTO_RAZEM, "Razem netto", &R::nettoRazem},
    {ewidsprzcol::VAT_RAZEM, "Razem VAT", &R::vatRazem},
    {ewidsprzcol::BRUTTO_RAZEM, "Razem brutto", &R::bruttoRazem},
    {ewidsprzcol::AKCYZA, "Akcyza", &R::akcyza},
    {ewidsprzcol::AKCYZA_PODST, "Akcyza - podstawa", &R::akcyzaPodst},
    {ewidsprzcol::AKCYZA_STAWKA_N, "Akcyza - stawka", &R::akcyzaStawka},
    {ewidsprzcol::AKCYZA_PODATEK, "Akcyza - podatek", &R::akcyzaPodatek},
    {ewidsprzcol::NETTO0_KRAJ, "0% - kraj", &R::netto0Kraj},
    {ewidsprzcol::NETTO0_EXP, "0% - eksp.", &R::netto0Exp},
    {ewidsprzcol::SPRZ_ZW, "zw.", &R::sprzZw},
    {ewidsprzcol::SPRZ_NIEOPODAT, "Przychody nie podlegające podatkowi VAT", &R::sprzNieopodat},
    {ewidsprzcol::ZLOM, "Sprzedaż złomu", &R::zlom, From2011},
    {ewidsprzcol::ZLOM_KWOTA, "Sprzedaż złomu - kwota", &R::zlomKwota, From2011},
    {ewidsprzcol::OOSPRZ, "Odwrotne obciążenie", &R::ooSprz, From2011},
    {ewidsprzcol::UWAGI, "Uwagi", &R::uwagi},
    {ewidsprzcol::KOREKTA, "Dokument korygujący", &R::korekta},
    {ewidsprzcol::GRUPA, "Rodzaj obrotu", &R::grupa},
    {ewidsprzcol::RAPORT_FISK, "Zapis ujęty w raporcie fiskalnym", &R::raportFisk, From2011},
    {ewidsprzcol::ZAPLACONO, "Kwota zapłacona", &R::zaplacono, From2011},
    {ewidsprzcol::POZOSTALO, "Pozostało", &R::pozostalo, From2011},
    {ewidsprzcol::ROZLICZONY, "Dokument nierozliczony", &R::rozliczony, From2011},
    {ewidsprzcol::RODZAJ, "Rodzaj sprzedaży", &R::rodzaj},
    {ewidsprzcol::DOSTAWA_WW, "Dostawa wewnątrzwspólnotowa", &R::dostawaWW, From2011},
    {ewidsprzcol::ART129, "podl. art.129", &R::art129, From2011},
    {ewidsprzcol::ART100, "Dostawa poza terytorium kraju - podl. art.100", &R::art100, From2011},
    {ewidsprzcol::DOSTAWAPOZA, "Dostawa poza terytorium kraju", &R::dostawaPoza, From2011},
    {ewidsprzcol::TYP, "Typ dokumentu w JPK_V7M/K", &R::typ},
    {ewidsprzcol::SW, "SW", &R::sw},
    {ewidsprzcol::EE, "EE", &R::ee},
    {ewidsprzcol::TP, "TP", &R::tp},
    {ewidsprzcol::TTWNT, "TTWNT", &R::ttwnt},
    {ewidsprzcol::TTD, "TTD", &R::ttd},
    {ewidsprzcol::MRT, "MRT", &R::mrt},
    {ewidsprzcol::MRUZ, "MRUZ", &R::mruz},
    {ewidsprzcol::I42, "I42", &R::i42},
    {ewidsprzcol::I63, "I63", &R::i63},
    {ewidsprzcol::BSPV, "BSPV", &R::bspv},
    {ewidsprzcol::BSPVDOSTAWA, "BSPVDOSTAWA", &R::bspvDostawa},
    {ewidsprzcol::BMPVPROWIZJA, "BMPVPROWIZJA", &R::bmpvProwizja},
    {ewidsprzcol::MPP, "MPP", &R::mpp},
    {ewidsprzcol::WSTOEE, "WSTOEE", &R::wstoee, From2020},
    {ewidsprzcol::IED, "IED", &R::ied, From2020},
    {ewidsprzcol::GTU01, "GTU01", &R::gtu01},
    {ewidsprzcol::GTU02, "GTU02", &R::gtu02},
    {ewidsprzcol::GTU03, "GTU03", &R::gtu03},
    {ewidsprzcol::GTU04, "GTU04", &R::gtu04},
    {ewidsprzcol::GTU05, "GTU05", &R::gtu05},
    {ewidsprzcol::GTU06, "GTU06", &R::gtu06},
    {ewidsprzcol::GTU07, "GTU07", &R::gtu07},
    {ewidsprzcol::GTU08, "GTU08", &R::gtu08},
    {ewidsprzcol::GTU09, "GTU09", &R::gtu09},
    {ewidsprzcol::GTU10, "GTU10", &R::gtu10},
    {ewidsprzcol::GTU11, "GTU11", &R::gtu11},
    {ewidsprzcol::GTU12, "GTU12", &R::gtu12},
    {ewidsprzcol::GTU13, "GTU13", &R::gtu13},
    // The posting links, last: written by the save when the sale posts a row.
    {ewidsprzcol::ID_W_KSIEDZE, "Zapis w Księdze", &R::idWKsiedze},
    {ewidsprzcol::DATA_W_KSIEDZE, "Data w Księdze", &R::dataWKsiedze},
    {ewidsprzcol::KWOTA_W_KSIEDZE, "Kwota w Księdze", &R::kwotaWKsiedze},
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
