#include "lidrano/registers/zakuprow.h"
#include "lidrano/registers/registercolumns.h"
#include "lidrano/registers/registerrow.h"
#include "lidrano/registers/vatrate.h"
#include "lidrano/registers/zakupcalc.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using ZakupR = ZakupRow;
using vb::Currency;

// The 23/8/5 % grid and the columns of the 2000s came with the tables of 2011 in the layout every
// company has.
constexpr std::int16_t ZakupFrom2011 = 2011;

const TableColumn<ZakupR> kZakupColumns[] = {
    {ewidzakcol::MIESIAC, "Miesiąc", &ZakupR::miesiac},
    {ewidzakcol::ROK, "Rok", &ZakupR::rok},
    {ewidzakcol::LP, "Wpis księgowy nr", &ZakupR::lp},
    {ewidzakcol::DATA_ZDARZENIA, "Data odliczenia VAT", &ZakupR::dataZdarzenia},
    {ewidzakcol::DATA_TRANSAKCJI, "Data wyst. dok. zakupu", &ZakupR::dataTransakcji},
    {ewidzakcol::NR_DOWODU, "Nr dowodu księgowego", &ZakupR::nrDowodu},
    {ewidzakcol::KONTRAHENT_ID, "Kontrahent (nazwa)", &ZakupR::kontrahentId},
    {ewidzakcol::KONTRAHENT_NAZWA, "Kontrahent (nazwa)", &ZakupR::kontrahentNazwa},
    {ewidzakcol::KONTRAHENT_NAZWA1, "Kontrahent - nazwa cd.", &ZakupR::kontrahentNazwa1},
    {ewidzakcol::KONTRAHENT_ULICA, "Kontrahent - ulica", &ZakupR::kontrahentUlica},
    {ewidzakcol::KONTRAHENT_KOD, "Kontrahent - kod pocztowy", &ZakupR::kontrahentKod},
    {ewidzakcol::KONTRAHENT_MIASTO, "Kontrahent - miasto", &ZakupR::kontrahentMiasto},
    {ewidzakcol::KONTRAHENT_NIP, "Kontrahent - NIP", &ZakupR::kontrahentNip},
    {ewidzakcol::POZYCJA, "Poz. w Księdze", &ZakupR::pozycja},
    {ewidzakcol::OPIS_ZDARZENIA, "Zdarzenie gospodarcze", &ZakupR::opis},
    {ewidzakcol::OPIS_ZAKUPU, "Opis zakupu", &ZakupR::opisZakupu},
    {ewidzakcol::PRZEZNACZENIE_ZAKUPU, "Przeznaczenie zakupu", &ZakupR::przeznaczenie},
    {ewidzakcol::KIERUNEK, "Kierunek naliczania od brutto", &ZakupR::kierunek},
    {ewidzakcol::NETTO1, "Netto - stawka 1", &ZakupR::netto1},
    {ewidzakcol::NETTO2, "Netto - stawka 2", &ZakupR::netto2},
    {ewidzakcol::NETTO3, "Netto - stawka 3", &ZakupR::netto3},
    {ewidzakcol::NETTO4, "Netto - stawka 4", &ZakupR::netto4},
    {ewidzakcol::VAT1, "VAT - stawka 1", &ZakupR::vat1},
    {ewidzakcol::VAT2, "VAT - stawka 2", &ZakupR::vat2},
    {ewidzakcol::VAT3, "VAT - stawka 3", &ZakupR::vat3},
    {ewidzakcol::VAT4, "VAT - stawka 4", &ZakupR::vat4},
    {ewidzakcol::BRUTTO1, "Brutto - stawka 1", &ZakupR::brutto1},
    {ewidzakcol::BRUTTO2, "Brutto - stawka 2", &ZakupR::brutto2},
    {ewidzakcol::BRUTTO3, "Brutto - stawka 3", &ZakupR::brutto3},
    {ewidzakcol::BRUTTO4, "Brutto - stawka 4", &ZakupR::brutto4},
    {ewidzakcol::NETTO_23, "Netto 23%", &ZakupR::netto23, ZakupFrom2011},
    {ewidzakcol::NETTO_8, "Netto 8%", &ZakupR::netto8, ZakupFrom2011},
    {ewidzakcol::NETTO_5, "Netto 5%", &ZakupR::netto5, ZakupFrom2011},
    {ewidzakcol::VAT_23, "VAT 23%", &ZakupR::vat23, ZakupFrom2011},
    {ewidzakcol::VAT_8, "VAT 8%", &ZakupR::vat8, ZakupFrom2011},
    {ewidzakcol::VAT_5, "VAT 5%", &ZakupR::vat5, ZakupFrom2011},
    {ewidzakcol::BRUTTO_23, "Brutto 23%", &ZakupR::brutto23, ZakupFrom2011},
    {ewidzakcol::BRUTTO_8, "Brutto 8%", &ZakupR::brutto8, ZakupFrom2011},
    {ewidzakcol::BRUTTO_5, "Brutto 5%", &ZakupR::brutto5, ZakupFrom2011},
    {ewidzakcol::STAWKA4, "Stawka 4", &ZakupR::stawka4},
    {ewidzakcol::NETTO_RAZEM, "Razem netto", &ZakupR::nettoRazem},
    {ewidzakcol::VAT_RAZEM, "Razem VAT", &ZakupR::vatRazem},
    {ewidzakcol::BRUTTO_RAZEM, "Razem brutto", &ZakupR::bruttoRazem},
    {ewidzakcol::AKCYZA, "Akcyza", &ZakupR::akcyza},
    {ewidzakcol::AKCYZA_PODST, "Akcyza - podstawa", &ZakupR::akcyzaPodst},
    {ewidzakcol::AKCYZA_STAWKA_N, "Akcyza - stawka", &ZakupR::akcyzaStawka},
    {ewidzakcol::AKCYZA_PODATEK, "Akcyza - podatek", &ZakupR::akcyzaPodatek},
    {ewidzakcol::NETTO0, "0%", &ZakupR::netto0},
    {ewidzakcol::NETTOZW, "zw.", &ZakupR::nettoZw},
    {ewidzakcol::ZAKUP_NIEODL, "Kwota brutto", &ZakupR::zakupNieodl},
    {ewidzakcol::NETTO1S, "Stawka sprzedaży 1", &ZakupR::netto1s},
    {ewidzakcol::NETTO2S, "Stawka sprzedaży 2", &ZakupR::netto2s},
    {ewidzakcol::NETTO3S, "Stawka sprzedaży 3", &ZakupR::netto3s},
    {ewidzakcol::NETTO4S, "Stawka sprzedaży 4", &ZakupR::netto4s},
    {ewidzakcol::STAWKA4S, "Stawka sprzedaży 4", &ZakupR::stawka4s},
    {ewidzakcol::VAT1S, "VAT - stawka sprzedaży 1", &ZakupR::vat1s},
    {ewidzakcol::VAT2S, "VAT - stawka sprzedaży 2", &ZakupR::vat2s},
    {ewidzakcol::VAT3S, "VAT - stawka sprzedaży 3", &ZakupR::vat3s},
    {ewidzakcol::VAT4S, "VAT - stawka sprzedaży 4", &ZakupR::vat4s},
    {ewidzakcol::BRUTTO1S, "Brutto - stawka sprzedaży 1", &ZakupR::brutto1s},
    {ewidzakcol::BRUTTO2S, "Brutto - stawka sprzedaży 2", &ZakupR::brutto2s},
    {ewidzakcol::BRUTTO3S, "Brutto - stawka sprzedaży 3", &ZakupR::brutto3s},
    {ewidzakcol::BRUTTO4S, "Brutto - stawka sprzedaży 4", &ZakupR::brutto4s},
    {ewidzakcol::NETTO0_KRAJS, "0% - kraj", &ZakupR::netto0KrajS},
    {ewidzakcol::NETTO0_EXPS, "0% - eksp.", &ZakupR::netto0ExpS},
    {ewidzakcol::NETTOZWS, "zw.", &ZakupR::nettoZwS},
    {ewidzakcol::CZY_VAT_ODLICZONY, "VAT odliczony", &ZakupR::czyVatOdliczony, ZakupFrom2011},
    {ewidzakcol::VAT_ODLICZONY, "VAT odliczony", &ZakupR::vatOdliczony, ZakupFrom2011},
    {ewidzakcol::CZY_VAT_PALIWA, "Paliwa/import", &ZakupR::czyVatPaliwa, ZakupFrom2011},
    {ewidzakcol::VAT_PALIWA, "Nieodliczony podatek VAT", &ZakupR::vatPaliwa, ZakupFrom2011},
    {ewidzakcol::CZY_VAT_NABYCIE, "Paliwa/import", &ZakupR::czyVatNabycie, ZakupFrom2011},
    {ewidzakcol::VAT_NABYCIE, "Nieodliczony podatek VAT", &ZakupR::vatNabycie, ZakupFrom2011},
    {ewidzakcol::ZLOM, "Zakup złomu", &ZakupR::zlom, ZakupFrom2011},
    {ewidzakcol::ZLOM_KWOTA, "Zakup złomu - kwota", &ZakupR::zlomKwota, ZakupFrom2011},
    {ewidzakcol::OO, "Odwrotne obciążenie", &ZakupR::oo, ZakupFrom2011},
    {ewidzakcol::UWAGI, "Uwagi", &ZakupR::uwagi},
    {ewidzakcol::KOREKTA, "Dokument korygujący", &ZakupR::korekta},
    {ewidzakcol::GRUPA, "Rodzaj obrotu", &ZakupR::grupa},
    {ewidzakcol::WYPOSAZENIE, "Wyposażenie", &ZakupR::wyposazenie, ZakupFrom2011},
    {ewidzakcol::ZAPLACONO, "Kwota zapłacona", &ZakupR::zaplacono, ZakupFrom2011},
    {ewidzakcol::POZOSTALO, "Pozostało", &ZakupR::pozostalo, ZakupFrom2011},
    {ewidzakcol::STAWKA, "Czynność cyw.-prawna - stawka", &ZakupR::stawka, ZakupFrom2011},
    {ewidzakcol::PODATEK, "Czynność cyw.-prawna - podatek", &ZakupR::podatek, ZakupFrom2011},
    {ewidzakcol::ROZLICZONY, "Dokument nierozliczony", &ZakupR::rozliczony, ZakupFrom2011},
    {ewidzakcol::CZYNNOSC, "Czynność cyw.-prawna", &ZakupR::czynnosc, ZakupFrom2011},
    {ewidzakcol::RODZAJ, "Rodzaj zakupu", &ZakupR::rodzaj},
    {ewidzakcol::RODZAJ_WNT, "Rodzaj", &ZakupR::rodzajWnt, ZakupFrom2011},
    {ewidzakcol::KRAJ_Z, "Kod kraju - z", &ZakupR::krajZ, ZakupFrom2011},
    {ewidzakcol::KRAJ_DO, "Kod kraju - do", &ZakupR::krajDo, ZakupFrom2011},
    {ewidzakcol::TYP, "Typ dokumentu w JPK_V7M/K", &ZakupR::typ},
    {ewidzakcol::MPP, "MPP", &ZakupR::mpp},
    {ewidzakcol::IMP, "IMP", &ZakupR::imp},
    // The posting links, last: written by the save when the purchase posts a row.
    {ewidzakcol::ID_W_KSIEDZE, "Zapis w Księdze", &ZakupR::idWKsiedze},
    {ewidzakcol::ID_W_RYCZALCIE, "Zapis w Ryczałcie", &ZakupR::idWRyczalcie},
    {ewidzakcol::DATA_W_KSIEDZE, "Data w Księdze", &ZakupR::dataWKsiedze},
    {ewidzakcol::KWOTA_W_KSIEDZE, "Kwota w Księdze", &ZakupR::kwotaWKsiedze},
};
constexpr std::size_t ZakupLinkCount = 4;

// The bill's split lines 1-4 and the three unrated lines.
Currency ZakupR::*const kSplitNetto[7] = {&ZakupR::netto1s, &ZakupR::netto2s, &ZakupR::netto3s, &ZakupR::netto4s,
                                     &ZakupR::netto0KrajS, &ZakupR::netto0ExpS, &ZakupR::nettoZwS};
Currency ZakupR::*const kSplitVat[4] = {&ZakupR::vat1s, &ZakupR::vat2s, &ZakupR::vat3s, &ZakupR::vat4s};
Currency ZakupR::*const kSplitBrutto[4] = {&ZakupR::brutto1s, &ZakupR::brutto2s, &ZakupR::brutto3s, &ZakupR::brutto4s};

Currency zakupGrosz(Currency c) { return vb::RoundHalfAwayFromZero(c, 2); }
std::int16_t flag(bool b) { return b ? 1 : 0; }
Currency rateNumber(const QString &text) { return RateValue(text).value_or(Currency()); }

bool excise(const ZakupWpis &w) { return !w.isBill() && w.rodzaj == ZakupZAkcyza; }
bool fuel(const ZakupWpis &w) { return w.isBill() && w.czyPaliwa != 0 && w.paliwaOpcja == 0; }
bool vehicle(const ZakupWpis &w) { return w.isBill() && w.czyPaliwa != 0 && w.paliwaOpcja == 1; }

} // namespace

std::span<const TableColumn<ZakupRow>> ZakupRow::Columns() { return kZakupColumns; }

ColumnSet ZakupRow::OwnColumns()
{
    ColumnSet own;
    for (std::size_t i = 0; i + ZakupLinkCount < std::size(kZakupColumns); ++i)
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
    r.akcyzaPodst = excise(w) ? zakupGrosz(w.akcyzaPodst) : Currency();
    r.akcyzaStawka = excise(w) ? w.akcyzaStawka : Currency();
    r.akcyzaPodatek = excise(w) ? zakupGrosz(w.akcyzaPodatek) : Currency();
    r.netto0 = ifInvoice(w.netto0);
    r.nettoZw = ifInvoice(w.nettoZw);
    // The bill: its amount, split and sales rates; 0 for an invoice.
    r.zakupNieodl = ifBill(w.rachunekRazem);
    for (std::size_t i = 0; i < std::size(kSplitNetto); ++i)
        r.*kSplitNetto[i] = ifBill(w.kwotyS[i]);
    for (std::size_t i = 0; i < std::size(kSplitVat); ++i) {
        r.*kSplitVat[i] = ifBill(w.vatS[i]);
        r.*kSplitBrutto[i] = bill ? zakupGrosz(w.kwotyS[i] + w.vatS[i]) : Currency();
    }
    r.stawka4s = bill ? rateNumber(w.stawka4s) : Currency();
    // Deduction, fuel and vehicles: which kind of VAT the row carries and how much.
    r.czyVatOdliczony = flag(!bill);
    r.vatOdliczony = bill ? Currency() : zakupGrosz(w.vatOdliczony);
    r.czyVatPaliwa = flag(fuel(w));
    r.vatPaliwa = fuel(w) ? zakupGrosz(w.vatNieodliczony) : Currency();
    r.czyVatNabycie = flag(vehicle(w));
    r.vatNabycie = vehicle(w) ? zakupGrosz(w.vatNieodliczony) : Currency();
    r.zlom = w.zlom;
    r.zlomKwota = w.zlom != 0 && !bill ? zakupGrosz(w.nettoZw) : Currency();
    r.oo = w.oo;
    r.uwagi = w.uwagi;
    r.korekta = w.korekta;
    r.grupa = w.grupa;
    r.wyposazenie = w.wyposazenie;
    r.zaplacono = zakupGrosz(w.zaplacono);
    r.pozostalo = zakupGrosz(w.pozostalo);
    r.stawka = zakupGrosz(w.ccp.stawka);
    r.podatek = zakupGrosz(w.ccp.podatek);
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
