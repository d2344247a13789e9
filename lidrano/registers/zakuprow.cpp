#include "lidrano/registers/zakuprow.h"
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

Variant month(const W &w, int) { return w.dataOdliczenia ? Variant(std::int16_t(vb::Month(*w.dataOdliczenia))) : Variant(vb::Null); }
Variant year(const W &w, int) { return w.dataOdliczenia ? Variant(std::int16_t(vb::Year(*w.dataOdliczenia))) : Variant(vb::Null); }

Variant partnerText(const W &w, int i)
{
    const KontrahentAdres &a = w.kontrahentAdres;
    const QString *texts[] = {&a.nazwa1, &a.ulica, &a.kod, &a.miasto, &a.nip};
    return *texts[i];
}
void setPartnerText(W &w, const Variant &v, int i)
{
    KontrahentAdres &a = w.kontrahentAdres;
    QString *texts[] = {&a.nazwa1, &a.ulica, &a.kod, &a.miasto, &a.nip};
    fromVariant(*texts[i], v);
}

// The invoice grid: arg = row * 3 + 0 net, 1 VAT, 2 gross; 0 for a bill.
Variant amount(const W &w, int a)
{
    const VatAmounts &r = w.grid.rows[std::size_t(a / 3)];
    return w.isBill() ? Currency() : (a % 3 == 0 ? r.netto : a % 3 == 1 ? r.vat : r.brutto);
}
void setAmount(W &w, const Variant &v, int a)
{
    VatAmounts &r = w.grid.rows[std::size_t(a / 3)];
    fromVariant(a % 3 == 0 ? r.netto : a % 3 == 1 ? r.vat : r.brutto, v);
}
constexpr ColumnDef<W> amountCol(const char *name, const char *caption, VatRow r, int c, std::int16_t from = 0)
{
    return {name, caption, from, &amount, &setAmount, int(r) * 3 + c};
}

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

const ColumnDef<W> Columns[] = {
    // The document and the partner.
    {"MIESIAC", "Miesiąc", 0, &month, nullptr},
    {"ROK", "Rok", 0, &year, nullptr},
    Member<&W::lp>("LP", "Wpis księgowy nr"),
    Member<&W::dataOdliczenia>("DATA_ZDARZENIA", "Data odliczenia VAT"),
    Member<&W::dataWystawienia>("DATA_TRANSAKCJI", "Data wyst. dok. zakupu"),
    Member<&W::nrDowodu>("NR_DOWODU", "Nr dowodu księgowego"),
    Member<&W::kontrahentId>("KONTRAHENT_ID", "Kontrahent (nazwa)"),
    Member<&W::kontrahentNazwa>("KONTRAHENT_NAZWA", "Kontrahent (nazwa)"),
    {"KONTRAHENT_NAZWA1", "Kontrahent - nazwa cd.", 0, &partnerText, &setPartnerText, 0},
    {"KONTRAHENT_ULICA", "Kontrahent - ulica", 0, &partnerText, &setPartnerText, 1},
    {"KONTRAHENT_KOD", "Kontrahent - kod pocztowy", 0, &partnerText, &setPartnerText, 2},
    {"KONTRAHENT_MIASTO", "Kontrahent - miasto", 0, &partnerText, &setPartnerText, 3},
    {"KONTRAHENT_NIP", "Kontrahent - NIP", 0, &partnerText, &setPartnerText, 4},
    Member<&W::pozycja>("POZYCJA", "Poz. w Księdze"),
    Member<&W::opis>("OPIS_ZDARZENIA", "Zdarzenie gospodarcze"),
    Member<&W::opisZakupu>("OPIS_ZAKUPU", "Opis zakupu"),
    Member<&W::przeznaczenie>("PRZEZNACZENIE_ZAKUPU", "Przeznaczenie zakupu"),
    // The invoice.
    Member<&W::kierunek>("KIERUNEK", "Kierunek naliczania od brutto"),
    amountCol("NETTO1", "Netto - stawka 1", VatRow::Inna1, 0),
    amountCol("NETTO2", "Netto - stawka 2", VatRow::Inna2, 0),
    amountCol("NETTO3", "Netto - stawka 3", VatRow::Inna3, 0),
    amountCol("NETTO4", "Netto - stawka 4", VatRow::Wolna, 0),
    amountCol("Netto_23", "Netto 23%", VatRow::R23, 0, 2011),
    amountCol("Netto_8", "Netto 8%", VatRow::R8, 0, 2011),
    amountCol("Netto_5", "Netto 5%", VatRow::R5, 0, 2011),
    amountCol("Vat_23", "VAT 23%", VatRow::R23, 1, 2011),
    amountCol("Vat_8", "VAT 8%", VatRow::R8, 1, 2011),
    amountCol("Vat_5", "VAT 5%", VatRow::R5, 1, 2011),
    amountCol("Brutto_23", "Brutto 23%", VatRow::R23, 2, 2011),
    amountCol("Brutto_8", "Brutto 8%", VatRow::R8, 2, 2011),
    amountCol("Brutto_5", "Brutto 5%", VatRow::R5, 2, 2011),
    {"STAWKA4", "Stawka 4", 0, &stawka4, &setStawka4},
    amountCol("VAT1", "VAT - stawka 1", VatRow::Inna1, 1),
    amountCol("VAT2", "VAT - stawka 2", VatRow::Inna2, 1),
    amountCol("VAT3", "VAT - stawka 3", VatRow::Inna3, 1),
    amountCol("VAT4", "VAT - stawka 4", VatRow::Wolna, 1),
    amountCol("BRUTTO1", "Brutto - stawka 1", VatRow::Inna1, 2),
    amountCol("BRUTTO2", "Brutto - stawka 2", VatRow::Inna2, 2),
    amountCol("BRUTTO3", "Brutto - stawka 3", VatRow::Inna3, 2),
    amountCol("BRUTTO4", "Brutto - stawka 4", VatRow::Wolna, 2),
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

} // namespace

std::span<const ColumnDef<ZakupWpis>> ZakupColumns() { return Columns; }

ColumnValues ZakupValues(const ZakupWpis &w, int taxYear) { return ValuesOf<W>(w, Columns, taxYear); }

ZakupWpis LoadZakup(const StoredRow &row, const LinkedPosting &link, ZakupWpis base, int taxYear)
{
    ZakupWpis w = std::move(base);
    ApplyStored<W>(w, Columns, row, taxYear);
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
