#include "lidrano/registers/zakuprow.h"
#include "lidrano/registers/wpiscolumns.h"
#include "lidrano/registers/vatrate.h"
#include "lidrano/registers/zakupcalc.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using W = ZakupWpis;
using colmap::fromVariant;
using vb::Currency;
using vb::Variant;

Currency grosz(Currency c) { return vb::RoundHalfAwayFromZero(c, 2); }
Variant flag(bool b) { return std::int16_t(b ? 1 : 0); }
Currency rateNumber(const QString &text) { return RateValue(text).value_or(Currency()); }

bool isBill(const W &w) { return w.isBill(); }

// The free rate: an invoice's while its row has an amount, a bill's sales rate.
Variant stawka4(const W &w, int)
{
    if (w.isBill())
        return rateNumber(w.stawka4s);
    return w.grid[VatRow::Wolna].netto != Currency() ? rateNumber(w.grid.stawka4) : Currency();
}
// 0 leaves the rate the window offers, so that an amount typed into the row later is taxed.
void setStawka4(W &w, const Variant &v, int)
{
    if (!w.isBill() && vb::CCur(v) != Currency())
        w.grid.stawka4 = vb::CStr(vb::CCur(v));
}

// Invoice members, 0 for a bill.
Currency W::*const InvoiceMembers[] = {&W::nettoRazem, &W::vatRazem, &W::netto0, &W::nettoZw};
Variant invoiceMember(const W &w, int i) { return w.isBill() ? Currency() : w.*InvoiceMembers[i]; }
void setInvoiceMember(W &w, const Variant &v, int i) { fromVariant(w.*InvoiceMembers[i], v); }
// The gross total; a bill's amount for a bill.
Variant bruttoRazem(const W &w, int) { return w.isBill() ? w.rachunekRazem : w.bruttoRazem; }
void setBruttoRazem(W &w, const Variant &v, int)
{
    if (!w.isBill())
        fromVariant(w.bruttoRazem, v);
}

bool excise(const W &w) { return !w.isBill() && w.rodzaj == ZakupZAkcyza; }
Variant akcyza(const W &w, int) { return flag(excise(w)); }
Currency W::*const ExciseMembers[] = {&W::akcyzaPodst, &W::akcyzaStawka, &W::akcyzaPodatek};
Variant exciseMember(const W &w, int i)
{
    if (!excise(w))
        return Currency();
    const Currency c = w.*ExciseMembers[i];
    return i == 1 ? c : grosz(c);
}
void setExciseMember(W &w, const Variant &v, int i) { fromVariant(w.*ExciseMembers[i], v); }

// The bill: its amount, split and sales rates; 0 for an invoice.
Variant rachunek(const W &w, int) { return w.isBill() ? w.rachunekRazem : Currency(); }
void setRachunek(W &w, const Variant &v, int) { fromVariant(w.rachunekRazem, v); }
Variant kwotaS(const W &w, int i) { return w.isBill() ? w.kwotyS[std::size_t(i)] : Currency(); }
void setKwotaS(W &w, const Variant &v, int i) { fromVariant(w.kwotyS[std::size_t(i)], v); }
Variant vatS(const W &w, int i) { return w.isBill() ? w.vatS[std::size_t(i)] : Currency(); }
void setVatS(W &w, const Variant &v, int i) { fromVariant(w.vatS[std::size_t(i)], v); }
Variant bruttoS(const W &w, int i)
{
    return w.isBill() ? grosz(w.kwotyS[std::size_t(i)] + w.vatS[std::size_t(i)]) : Currency();
}
Variant stawka4s(const W &w, int) { return w.isBill() ? rateNumber(w.stawka4s) : Currency(); }
void setStawka4s(W &w, const Variant &v, int)
{
    if (vb::CCur(v) != Currency())
        w.stawka4s = vb::CStr(vb::CCur(v));
}

// Deduction, fuel and vehicles: which kind of VAT the row carries and how much.
bool fuel(const W &w) { return w.isBill() && w.czyPaliwa != 0 && w.paliwaOpcja == 0; }
bool vehicle(const W &w) { return w.isBill() && w.czyPaliwa != 0 && w.paliwaOpcja == 1; }
Variant czyOdliczony(const W &w, int) { return flag(!w.isBill()); }
Variant odliczony(const W &w, int) { return w.isBill() ? Currency() : grosz(w.vatOdliczony); }
void setOdliczony(W &w, const Variant &v, int) { fromVariant(w.vatOdliczony, v); }
Variant czyPaliwa(const W &w, int) { return flag(fuel(w)); }
Variant paliwa(const W &w, int) { return fuel(w) ? grosz(w.vatNieodliczony) : Currency(); }
Variant czyNabycie(const W &w, int) { return flag(vehicle(w)); }
Variant nabycie(const W &w, int) { return vehicle(w) ? grosz(w.vatNieodliczony) : Currency(); }

Variant zlomKwota(const W &w, int) { return w.zlom != 0 && !w.isBill() ? grosz(w.nettoZw) : Currency(); }

Currency W::*const RoundedMembers[] = {&W::zaplacono, &W::pozostalo};
Variant rounded(const W &w, int i) { return grosz(w.*RoundedMembers[i]); }
void setRounded(W &w, const Variant &v, int i) { fromVariant(w.*RoundedMembers[i], v); }
Variant ccpStawka(const W &w, int) { return grosz(w.ccp.stawka); }
void setCcpStawka(W &w, const Variant &v, int) { fromVariant(w.ccp.stawka, v); }
Variant ccpPodatek(const W &w, int) { return grosz(w.ccp.podatek); }
void setCcpPodatek(W &w, const Variant &v, int) { fromVariant(w.ccp.podatek, v); }

Variant rodzajWnt(const W &w, int) { return std::int16_t(w.rodzajWnt < 0 ? 0 : w.rodzajWnt); }

// The columns after the grid, in the order of the row.
const std::vector<ColumnDef<W>> Tail = {
    {"STAWKA4", "Stawka 4", 0, &stawka4, &setStawka4},
    {"NETTO_RAZEM", "Razem netto", 0, &invoiceMember, &setInvoiceMember, 0},
    {"VAT_RAZEM", "Razem VAT", 0, &invoiceMember, &setInvoiceMember, 1},
    {"BRUTTO_RAZEM", "Razem brutto", 0, &bruttoRazem, &setBruttoRazem},
    {"AKCYZA", "Akcyza", 0, &akcyza, nullptr},
    {"AKCYZA_PODST", "Akcyza - podstawa", 0, &exciseMember, &setExciseMember, 0},
    {"AKCYZA_STAWKA_N", "Akcyza - stawka", 0, &exciseMember, &setExciseMember, 1},
    {"AKCYZA_PODATEK", "Akcyza - podatek", 0, &exciseMember, &setExciseMember, 2},
    {"NETTO0", "0%", 0, &invoiceMember, &setInvoiceMember, 2},
    {"NETTOZW", "zw.", 0, &invoiceMember, &setInvoiceMember, 3},
    // The bill without deduction.
    {"ZAKUP_NIEODL", "Kwota brutto", 0, &rachunek, &setRachunek},
    {"NETTO1S", "Stawka sprzedaży 1", 0, &kwotaS, &setKwotaS, 0},
    {"NETTO2S", "Stawka sprzedaży 2", 0, &kwotaS, &setKwotaS, 1},
    {"NETTO3S", "Stawka sprzedaży 3", 0, &kwotaS, &setKwotaS, 2},
    {"NETTO4S", "Stawka sprzedaży 4", 0, &kwotaS, &setKwotaS, 3},
    {"STAWKA4S", "Stawka sprzedaży 4", 0, &stawka4s, &setStawka4s},
    {"VAT1S", "VAT - stawka sprzedaży 1", 0, &vatS, &setVatS, 0},
    {"VAT2S", "VAT - stawka sprzedaży 2", 0, &vatS, &setVatS, 1},
    {"VAT3S", "VAT - stawka sprzedaży 3", 0, &vatS, &setVatS, 2},
    {"VAT4S", "VAT - stawka sprzedaży 4", 0, &vatS, &setVatS, 3},
    {"BRUTTO1S", "Brutto - stawka sprzedaży 1", 0, &bruttoS, nullptr, 0},
    {"BRUTTO2S", "Brutto - stawka sprzedaży 2", 0, &bruttoS, nullptr, 1},
    {"BRUTTO3S", "Brutto - stawka sprzedaży 3", 0, &bruttoS, nullptr, 2},
    {"BRUTTO4S", "Brutto - stawka sprzedaży 4", 0, &bruttoS, nullptr, 3},
    {"NETTO0_KRAJS", "0% - kraj", 0, &kwotaS, &setKwotaS, 4},
    {"NETTO0_EXPS", "0% - eksp.", 0, &kwotaS, &setKwotaS, 5},
    {"NETTOZWS", "zw.", 0, &kwotaS, &setKwotaS, 6},
    // Deduction, fuel and vehicles.
    {"CZY_VAT_ODLICZONY", "VAT odliczony", 0, &czyOdliczony, nullptr},
    {"VAT_ODLICZONY", "VAT odliczony", 0, &odliczony, &setOdliczony},
    {"CZY_VAT_PALIWA", "Paliwa/import", 0, &czyPaliwa, nullptr},
    {"VAT_PALIWA", "Nieodliczony podatek VAT", 0, &paliwa, nullptr},
    {"CZY_VAT_NABYCIE", "Paliwa/import", 0, &czyNabycie, nullptr},
    {"VAT_NABYCIE", "Nieodliczony podatek VAT", 0, &nabycie, nullptr},
    // Marks, payment and codes.
    Member<&W::zlom>("ZLOM", "Zakup złomu"),
    {"ZLOM_KWOTA", "Zakup złomu - kwota", 0, &zlomKwota, nullptr},
    Member<&W::oo>("Oo", "Odwrotne obciążenie"),
    Member<&W::uwagi>("UWAGI", "Uwagi"),
    Member<&W::korekta>("KOREKTA", "Dokument korygujący"),
    Member<&W::grupa>("GRUPA", "Rodzaj obrotu"),
    Member<&W::wyposazenie>("WYPOSAZENIE", "Wyposażenie"),
    {"ZAPLACONO", "Kwota zapłacona", 0, &rounded, &setRounded, 0},
    {"POZOSTALO", "Pozostało", 0, &rounded, &setRounded, 1},
    {"STAWKA", "Czynność cyw.-prawna - stawka", 0, &ccpStawka, &setCcpStawka},
    {"PODATEK", "Czynność cyw.-prawna - podatek", 0, &ccpPodatek, &setCcpPodatek},
    Member<&W::rozliczony>("ROZLICZONY", "Dokument nierozliczony"),
    Member<&W::czynnosc>("CZYNNOSC", "Czynność cyw.-prawna"),
    Member<&W::rodzaj>("RODZAJ", "Rodzaj zakupu"),
    {"RODZAJ_WNT", "Rodzaj", 0, &rodzajWnt, &colmap::set<&W::rodzajWnt>},
    Member<&W::krajZ>("KRAJ_Z", "Kod kraju - z"),
    Member<&W::krajDo>("KRAJ_DO", "Kod kraju - do"),
    Member<&W::typ>("TYP", "Typ dokumentu w JPK_V7M/K"),
    Member<&W::mpp>("MPP", "MPP"),
    Member<&W::imp>("IMP", "IMP"),
};

const std::vector<ColumnDef<W>> &columns()
{
    static const std::vector<ColumnDef<W>> all = wpiscol::Join<W>({
        {
            {"MIESIAC", "Miesiąc", 0, &wpiscol::month<&W::dataOdliczenia>, nullptr},
            {"ROK", "Rok", 0, &wpiscol::year<&W::dataOdliczenia>, nullptr},
            Member<&W::lp>("LP", "Wpis księgowy nr"),
            Member<&W::dataOdliczenia>("DATA_ZDARZENIA", "Data odliczenia VAT"),
            Member<&W::dataWystawienia>("DATA_TRANSAKCJI", "Data wyst. dok. zakupu"),
            Member<&W::nrDowodu>("NR_DOWODU", "Nr dowodu księgowego"),
        },
        wpiscol::PartnerColumns<W>(),
        {
            Member<&W::pozycja>("POZYCJA", "Poz. w Księdze"),
            Member<&W::opis>("OPIS_ZDARZENIA", "Zdarzenie gospodarcze"),
            Member<&W::opisZakupu>("OPIS_ZAKUPU", "Opis zakupu"),
            // Before the amounts: the kind of entry decides what they hold.
            Member<&W::przeznaczenie>("PRZEZNACZENIE_ZAKUPU", "Przeznaczenie zakupu"),
            Member<&W::kierunek>("KIERUNEK", "Kierunek naliczania od brutto"),
        },
        wpiscol::GridColumns<W, &isBill>(),
        Tail,
    });
    return all;
}

} // namespace

std::span<const ColumnDef<ZakupWpis>> ZakupColumns() { return columns(); }

ColumnValues ZakupValues(const ZakupWpis &w, int taxYear) { return ValuesOf<W>(w, columns(), taxYear); }

ZakupWpis LoadZakup(const StoredRow &row, const LinkedPosting &link, ZakupWpis base, int taxYear)
{
    ZakupWpis w = std::move(base);
    ApplyStored<W>(w, columns(), row, taxYear);
    if (vb::CInt(vb::Nz(row.value("AKCYZA"), 0)) == 1)
        w.rodzaj = ZakupZAkcyza;
    if (w.isBill()) {
        const bool paliwa = vb::CInt(vb::Nz(row.value("CZY_VAT_PALIWA"), 0)) == 1;
        const bool nabycie = vb::CInt(vb::Nz(row.value("CZY_VAT_NABYCIE"), 0)) == 1;
        w.czyPaliwa = std::int16_t(paliwa || nabycie ? 1 : 0);
        if (paliwa) {
            w.paliwaOpcja = 0;
            w.vatNieodliczony = vb::CCur(vb::Nz(row.value("VAT_PALIWA"), 0));
        }
        if (nabycie) {
            w.paliwaOpcja = 1;
            w.vatNieodliczony = vb::CCur(vb::Nz(row.value("VAT_NABYCIE"), 0));
        }
    }
    w.dataPlatnosci = w.dataOdliczenia;
    w.doZaplaty = w.isBill() ? w.rachunekRazem : w.bruttoRazem;

    if (link.lp)
        w.lpWCzym = *link.lp;
    if (link.date)
        w.dataWKsiedze = link.date;
    else if (const Variant d = row.value("DATA_W_KSIEDZE"); !d.isNull())
        w.dataWKsiedze = vb::CDate(d);
    else
        w.dataWKsiedze = w.dataOdliczenia;
    // What was posted; otherwise what the window proposes.
    w.kwotaDoKsiegi = w.isBill() ? w.rachunekRazem : KosztDoKsiegi(w.nettoRazem, w.vatRazem, w.vatOdliczony, w.rodzajWnt);
    w.kwotaDoRyczaltu = w.isBill() ? w.rachunekRazem : w.nettoRazem;
    if (link.amount && link.target == PostingTarget::Ksiega)
        w.kwotaDoKsiegi = *link.amount;
    if (link.amount && link.target == PostingTarget::Ryczalt)
        w.kwotaDoRyczaltu = *link.amount;

    if (const Variant p = row.value("POZYCJA"); !p.isNull())
        w.pozycja = vb::CInt(p);
    return w;
}

} // namespace lidrano
