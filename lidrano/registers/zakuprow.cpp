#include "lidrano/registers/zakuprow.h"
#include "lidrano/registers/registercolumns.h"
#include "lidrano/registers/registerrow.h"
#include "lidrano/registers/vatrate.h"
#include "lidrano/registers/zakupcalc.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using R = ZakupRow;
using vb::Currency;
namespace col = ewidzakcol;

// The 23/8/5 % grid and the columns of the 2000s came with the tables of 2011 in the layout every
// company has.
constexpr std::int16_t From2011 = 2011;

const TableColumn<R> kColumns[] = {
    {col::MIESIAC, "Miesiąc", &R::miesiac},
    {col::ROK, "Rok", &R::rok},
    {col::LP, "Wpis księgowy nr", &R::lp},
    {col::DATA_ZDARZENIA, "Data odliczenia VAT", &R::dataZdarzenia},
    {col::DATA_TRANSAKCJI, "Data wyst. dok. zakupu", &R::dataTransakcji},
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
    {col::OPIS_ZAKUPU, "Opis zakupu", &R::opisZakupu},
    {col::PRZEZNACZENIE_ZAKUPU, "Przeznaczenie zakupu", &R::przeznaczenie},
    {col::KIERUNEK, "Kierunek naliczania od brutto", &R::kierunek},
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
    {col::STAWKA4, "Stawka 4", &R::stawka4},
    {col::NETTO_RAZEM, "Razem netto", &R::nettoRazem},
    {col::VAT_RAZEM, "Razem VAT", &R::vatRazem},
    {col::BRUTTO_RAZEM, "Razem brutto", &R::bruttoRazem},
    {col::AKCYZA, "Akcyza", &R::akcyza},
    {col::AKCYZA_PODST, "Akcyza - podstawa", &R::akcyzaPodst},
    {col::AKCYZA_STAWKA_N, "Akcyza - stawka", &R::akcyzaStawka},
    {col::AKCYZA_PODATEK, "Akcyza - podatek", &R::akcyzaPodatek},
    {col::NETTO0, "0%", &R::netto0},
    {col::NETTOZW, "zw.", &R::nettoZw},
    {col::ZAKUP_NIEODL, "Kwota brutto", &R::zakupNieodl},
    {col::NETTO1S, "Stawka sprzedaży 1", &R::netto1s},
    {col::NETTO2S, "Stawka sprzedaży 2", &R::netto2s},
    {col::NETTO3S, "Stawka sprzedaży 3", &R::netto3s},
    {col::NETTO4S, "Stawka sprzedaży 4", &R::netto4s},
    {col::STAWKA4S, "Stawka sprzedaży 4", &R::stawka4s},
    {col::VAT1S, "VAT - stawka sprzedaży 1", &R::vat1s},
    {col::VAT2S, "VAT - stawka sprzedaży 2", &R::vat2s},
    {col::VAT3S, "VAT - stawka sprzedaży 3", &R::vat3s},
    {col::VAT4S, "VAT - stawka sprzedaży 4", &R::vat4s},
    {col::BRUTTO1S, "Brutto - stawka sprzedaży 1", &R::brutto1s},
    {col::BRUTTO2S, "Brutto - stawka sprzedaży 2", &R::brutto2s},
    {col::BRUTTO3S, "Brutto - stawka sprzedaży 3", &R::brutto3s},
    {col::BRUTTO4S, "Brutto - stawka sprzedaży 4", &R::brutto4s},
    {col::NETTO0_KRAJS, "0% - kraj", &R::netto0KrajS},
    {col::NETTO0_EXPS, "0% - eksp.", &R::netto0ExpS},
    {col::NETTOZWS, "zw.", &R::nettoZwS},
    {col::CZY_VAT_ODLICZONY, "VAT odliczony", &R::czyVatOdliczony, From2011},
    {col::VAT_ODLICZONY, "VAT odliczony", &R::vatOdliczony, From2011},
    {col::CZY_VAT_PALIWA, "Paliwa/import", &R::czyVatPaliwa, From2011},
    {col::VAT_PALIWA, "Nieodliczony podatek VAT", &R::vatPaliwa, From2011},
    {col::CZY_VAT_NABYCIE, "Paliwa/import", &R::czyVatNabycie, From2011},
    {col::VAT_NABYCIE, "Nieodliczony podatek VAT", &R::vatNabycie, From2011},
    {col::ZLOM, "Zakup złomu", &R::zlom, From2011},
    {col::ZLOM_KWOTA, "Zakup złomu - kwota", &R::zlomKwota, From2011},
    {col::OO, "Odwrotne obciążenie", &R::oo, From2011},
    {col::UWAGI, "Uwagi", &R::uwagi},
    {col::KOREKTA, "Dokument korygujący", &R::korekta},
    {col::GRUPA, "Rodzaj obrotu", &R::grupa},
    {col::WYPOSAZENIE, "Wyposażenie", &R::wyposazenie, From2011},
    {col::ZAPLACONO, "Kwota zapłacona", &R::zaplacono, From2011},
    {col::POZOSTALO, "Pozostało", &R::pozostalo, From2011},
    {col::STAWKA, "Czynność cyw.-prawna - stawka", &R::stawka, From2011},
    {col::PODATEK, "Czynność cyw.-prawna - podatek", &R::podatek, From2011},
    {col::ROZLICZONY, "Dokument nierozliczony", &R::rozliczony, From2011},
    {col::CZYNNOSC, "Czynność cyw.-prawna", &R::czynnosc, From2011},
    {col::RODZAJ, "Rodzaj zakupu", &R::rodzaj},
    {col::RODZAJ_WNT, "Rodzaj", &R::rodzajWnt, From2011},
    {col::KRAJ_Z, "Kod kraju - z", &R::krajZ, From2011},
    {col::KRAJ_DO, "Kod kraju - do", &R::krajDo, From2011},
    {col::TYP, "Typ dokumentu w JPK_V7M/K", &R::typ},
    {col::MPP, "MPP", &R::mpp},
    {col::IMP, "IMP", &R::imp},
    // The posting links, last: written by the save when the purchase posts a row.
    {col::ID_W_KSIEDZE, "Zapis w Księdze", &R::idWKsiedze},
    {col::ID_W_RYCZALCIE, "Zapis w Ryczałcie", &R::idWRyczalcie},
    {col::DATA_W_KSIEDZE, "Data w Księdze", &R::dataWKsiedze},
    {col::KWOTA_W_KSIEDZE, "Kwota w Księdze", &R::kwotaWKsiedze},
};
constexpr std::size_t LinkCount = 4;

// The bill's split lines 1-4 and the three unrated lines.
Currency R::*const kSplitNetto[7] = {&R::netto1s, &R::netto2s, &R::netto3s, &R::netto4s,
                                     &R::netto0KrajS, &R::netto0ExpS, &R::nettoZwS};
Currency R::*const kSplitVat[4] = {&R::vat1s, &R::vat2s, &R::vat3s, &R::vat4s};
Currency R::*const kSplitBrutto[4] = {&R::brutto1s, &R::brutto2s, &R::brutto3s, &R::brutto4s};

Currency grosz(Currency c) { return vb::RoundHalfAwayFromZero(c, 2); }
std::int16_t flag(bool b) { return b ? 1 : 0; }
Currency rateNumber(const QString &text) { return RateValue(text).value_or(Currency()); }

bool excise(const ZakupWpis &w) { return !w.isBill() && w.rodzaj == ZakupZAkcyza; }
bool fuel(const ZakupWpis &w) { return w.isBill() && w.czyPaliwa != 0 && w.paliwaOpcja == 0; }
bool vehicle(const ZakupWpis &w) { return w.isBill() && w.czyPaliwa != 0 && w.paliwaOpcja == 1; }

} // namespace

std::span<const TableColumn<ZakupRow>> ZakupRow::Columns() { return kColumns; }

ColumnSet ZakupRow::OwnColumns()
{
    ColumnSet own;
    for (std::size_t i = 0; i + LinkCount < std::size(kColumns); ++i)
        own = own.with(i);
    return own;
}

ZakupRow ZakupRowOf(const ZakupWpis &w)
{
    const bool bill = w.isBill();
    const auto ifInvoice = [bill](Currency c) { return bill ? Currency() : c; };
    const auto ifBill = [bill](Currency c) { return bill ? c : Currency(); };
    ZakupRow r;
    r.miesiac = MonthOf(w.dataOdliczenia);
    r.rok = YearOf(w.dataOdliczenia);
    r.lp = w.lp;
    r.dataZdarzenia = w.dataOdliczenia;
    r.dataTransakcji = w.dataWystawienia;
    r.nrDowodu = w.nrDowodu;
    PutPartner(r, w);
    r.pozycja = w.pozycja;
    r.opis = w.opis;
    r.opisZakupu = w.opisZakupu;
    r.przeznaczenie = w.przeznaczenie;
    r.kierunek = w.kierunek;
    PutGrid(r, w.grid, bill);
    // The free rate: an invoice's while its row has an amount, a bill's sales rate.
    r.stawka4 = bill ? rateNumber(w.stawka4s)
                     : (w.grid[VatRow::Wolna].netto != Currency() ? rateNumber(w.grid.stawka4) : Currency());
    r.nettoRazem = ifInvoice(w.nettoRazem);
    r.vatRazem = ifInvoice(w.vatRazem);
    // The gross total; a bill's amount for a bill.
    r.bruttoRazem = bill ? w.rachunekRazem : w.bruttoRazem;
    r.akcyza = flag(excise(w));
    r.akcyzaPodst = excise(w) ? grosz(w.akcyzaPodst) : Currency();
    r.akcyzaStawka = excise(w) ? w.akcyzaStawka : Currency();
    r.akcyzaPodatek = excise(w) ? grosz(w.akcyzaPodatek) : Currency();
    r.netto0 = ifInvoice(w.netto0);
    r.nettoZw = ifInvoice(w.nettoZw);
    // The bill: its amount, split and sales rates; 0 for an invoice.
    r.zakupNieodl = ifBill(w.rachunekRazem);
    for (std::size_t i = 0; i < std::size(kSplitNetto); ++i)
        r.*kSplitNetto[i] = ifBill(w.kwotyS[i]);
    for (std::size_t i = 0; i < std::size(kSplitVat); ++i) {
        r.*kSplitVat[i] = ifBill(w.vatS[i]);
        r.*kSplitBrutto[i] = bill ? grosz(w.kwotyS[i] + w.vatS[i]) : Currency();
    }
    r.stawka4s = bill ? rateNumber(w.stawka4s) : Currency();
    // Deduction, fuel and vehicles: which kind of VAT the row carries and how much.
    r.czyVatOdliczony = flag(!bill);
    r.vatOdliczony = bill ? Currency() : grosz(w.vatOdliczony);
    r.czyVatPaliwa = flag(fuel(w));
    r.vatPaliwa = fuel(w) ? grosz(w.vatNieodliczony) : Currency();
    r.czyVatNabycie = flag(vehicle(w));
    r.vatNabycie = vehicle(w) ? grosz(w.vatNieodliczony) : Currency();
    r.zlom = w.zlom;
    r.zlomKwota = w.zlom != 0 && !bill ? grosz(w.nettoZw) : Currency();
    r.oo = w.oo;
    r.uwagi = w.uwagi;
    r.korekta = w.korekta;
    r.grupa = w.grupa;
    r.wyposazenie = w.wyposazenie;
    r.zaplacono = grosz(w.zaplacono);
    r.pozostalo = grosz(w.pozostalo);
    r.stawka = grosz(w.ccp.stawka);
    r.podatek = grosz(w.ccp.podatek);
    r.rozliczony = w.rozliczony;
    r.czynnosc = w.czynnosc;
    r.rodzaj = w.rodzaj;
    r.rodzajWnt = w.rodzajWnt < 0 ? std::int16_t(0) : w.rodzajWnt;
    r.krajZ = w.krajZ;
    r.krajDo = w.krajDo;
    r.typ = w.typ;
    r.mpp = w.mpp;
    r.imp = w.imp;
    return r;
}

ZakupWpis LoadZakup(const ZakupRow &r, const LinkedPosting &link, ZakupWpis base)
{
    ZakupWpis w = std::move(base);
    w.id = r.id;
    w.lp = r.lp;
    w.dataOdliczenia = r.dataZdarzenia;
    w.dataWystawienia = r.dataTransakcji;
    w.nrDowodu = r.nrDowodu;
    TakePartner(w, r);
    w.opis = r.opis;
    w.opisZakupu = r.opisZakupu;
    // Before the amounts: the kind of entry decides what they hold.
    w.przeznaczenie = r.przeznaczenie;
    w.kierunek = r.kierunek;
    TakeGrid(w.grid, r);
    // 0 leaves the rate the window offers, so that an amount typed into the row later is taxed.
    if (!w.isBill() && r.stawka4 != Currency())
        w.grid.stawka4 = vb::CStr(vb::Variant(r.stawka4));
    w.nettoRazem = r.nettoRazem;
    w.vatRazem = r.vatRazem;
    if (!w.isBill())
        w.bruttoRazem = r.bruttoRazem;
    w.akcyzaPodst = r.akcyzaPodst;
    w.akcyzaStawka = r.akcyzaStawka;
    w.akcyzaPodatek = r.akcyzaPodatek;
    w.netto0 = r.netto0;
    w.nettoZw = r.nettoZw;
    w.rachunekRazem = r.zakupNieodl;
    for (std::size_t i = 0; i < std::size(kSplitNetto); ++i)
        w.kwotyS[i] = r.*kSplitNetto[i];
    if (r.stawka4s != Currency())
        w.stawka4s = vb::CStr(vb::Variant(r.stawka4s));
    for (std::size_t i = 0; i < std::size(kSplitVat); ++i)
        w.vatS[i] = r.*kSplitVat[i];
    w.vatOdliczony = r.vatOdliczony;
    w.zlom = r.zlom;
    w.oo = r.oo;
    w.uwagi = r.uwagi;
    w.korekta = r.korekta;
    w.grupa = r.grupa;
    w.wyposazenie = r.wyposazenie;
    w.zaplacono = r.zaplacono;
    w.pozostalo = r.pozostalo;
    w.ccp.stawka = r.stawka;
    w.ccp.podatek = r.podatek;
    w.rozliczony = r.rozliczony;
    w.czynnosc = r.czynnosc;
    w.rodzaj = r.rodzaj;
    w.rodzajWnt = r.rodzajWnt;
    w.krajZ = r.krajZ;
    w.krajDo = r.krajDo;
    w.typ = r.typ;
    w.mpp = r.mpp;
    w.imp = r.imp;

    if (r.akcyza == 1)
        w.rodzaj = ZakupZAkcyza;
    if (w.isBill()) {
        const bool paliwa = r.czyVatPaliwa == 1;
        const bool nabycie = r.czyVatNabycie == 1;
        w.czyPaliwa = std::int16_t(paliwa || nabycie ? 1 : 0);
        if (paliwa) {
            w.paliwaOpcja = 0;
            w.vatNieodliczony = r.vatPaliwa;
        }
        if (nabycie) {
            w.paliwaOpcja = 1;
            w.vatNieodliczony = r.vatNabycie;
        }
    }
    w.dataPlatnosci = w.dataOdliczenia;
    w.doZaplaty = w.isBill() ? w.rachunekRazem : w.bruttoRazem;

    if (link.lp)
        w.lpWCzym = *link.lp;
    if (link.date)
        w.dataWKsiedze = link.date;
    else if (r.dataWKsiedze)
        w.dataWKsiedze = r.dataWKsiedze;
    else
        w.dataWKsiedze = w.dataOdliczenia;
    // What was posted; otherwise what the window proposes.
    w.kwotaDoKsiegi = w.isBill() ? w.rachunekRazem : KosztDoKsiegi(w.nettoRazem, w.vatRazem, w.vatOdliczony, w.rodzajWnt);
    w.kwotaDoRyczaltu = w.isBill() ? w.rachunekRazem : w.nettoRazem;
    if (link.amount && link.target == PostingTarget::Ksiega)
        w.kwotaDoKsiegi = *link.amount;
    if (link.amount && link.target == PostingTarget::Ryczalt)
        w.kwotaDoRyczaltu = *link.amount;

    // Last: the stored position.
    w.pozycja = r.pozycja;
    return w;
}

} // namespace lidrano
