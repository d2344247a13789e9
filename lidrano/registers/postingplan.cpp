#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/zakupcalc.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

template <class Row>
void copyPartner(Row &r, const Kontrahent &k)
{
    r.kontrahentId = k.id;
    r.kontrahentNazwa = k.nazwa;
    r.kontrahentNazwa1 = k.nazwa1;
    r.kontrahentUlica = k.ulica;
    r.kontrahentKod = k.kod;
    r.kontrahentMiasto = k.miasto;
    r.kontrahentNip = k.nip;
}

template <class Wpis>
KsiegaRow ledgerHead(const Wpis &w, const Kontrahent &k, bool zakup, std::int16_t skad)
{
    KsiegaRow p;
    p.SetDate(w.dataWKsiedze.value_or(vb::Date()));
    p.zakup = zakup;
    p.nrDowodu = w.nrDowodu;
    copyPartner(p, k);
    p.opis = w.opis;
    p.uwagi = w.uwagi;
    p.korekta = w.korekta;
    p.grupa = w.grupa;
    p.skadZapis = skad;
    return p;
}

template <class Wpis>
RyczaltRow ryczaltHead(const Wpis &w, const Kontrahent &k, std::optional<vb::Date> date)
{
    RyczaltRow r;
    r.SetDate(date.value_or(vb::Date()));
    r.nrDowodu = w.nrDowodu;
    copyPartner(r, k);
    r.opis = w.opis;
    r.uwagi = w.uwagi;
    r.korekta = w.korekta;
    r.grupa = w.grupa;
    return r;
}

} // namespace

PostingPlan PlanSprzedazPosting(const SprzedazWpis &w, const Kontrahent &k, bool keepsKsiega)
{
    PostingPlan plan;
    plan.linkDate = w.dataZdarzenia.value_or(vb::Date());
    if (keepsKsiega) {
        if (!w.wpisDoKsiegi)
            return plan;
        plan.target = PostingTarget::Ksiega;
        KsiegaRow &p = plan.ksiega = ledgerHead(w, k, false, KsiegaFromSales);
        const vb::Currency amount = w.kwotaDoKsiegi;
        switch (w.pozycja) {
        case PozSprzedazTowarow: p.sprzedazTowarow = p.sprzedazRazem = amount; break;
        case PozPrzychodyPozostale: p.sprzedazPozostale = p.sprzedazRazem = amount; break;
        case PozKol15Sprzedaz: p.kol16 = amount; break;
        default: break;
        }
        plan.linkAmount = amount;
        return plan;
    }
    if (!w.wpisDoRyczaltu)
        return plan;
    plan.target = PostingTarget::Ryczalt;
    RyczaltRow &r = plan.ryczalt = ryczaltHead(w, k, w.dataZdarzenia);
    r.czyZakup = 0;
    if (w.ryczaltPozycja >= 0 && w.ryczaltPozycja < RyczaltMaxRates)
        r.Sprzedaz(w.ryczaltPozycja) = w.kwotaDoRyczaltu;
    r.sprzedazRazem = w.kwotaDoRyczaltu;
    plan.linkAmount = w.kwotaDoRyczaltu;
    return plan;
}

PostingPlan PlanZakupPosting(const ZakupWpis &w, const Kontrahent &k, bool keepsKsiega)
{
    PostingPlan plan;
    plan.linkDate = w.dataOdliczenia.value_or(vb::Date());
    if (keepsKsiega) {
        if (!w.wpisDoKsiegi)
            return plan;
        plan.target = PostingTarget::Ksiega;
        KsiegaRow &p = plan.ksiega = ledgerHead(w, k, true, KsiegaFromPurchases);
        const vb::Currency amount = w.kwotaDoKsiegi;
        switch (w.pozycja) {
        case PozZakupTowarow: p.zakupTowarow = amount; break;
        case PozKosztyUboczne: p.kosztyUboczne = amount; break;
        case PozReprezentacja: p.reprezentacja = p.kosztyRazem = amount; break;
        case PozWynagrodzenia: p.wynagrodzenia = p.kosztyRazem = amount; break;
        case PozWydatkiPozostale: p.pozostaleWydatki = p.kosztyRazem = amount; break;
        case PozKol15Zakup: p.kol16 = amount; break;
        default: break;
        }
        if (const std::optional<vb::Currency> rest = KosztPozaKsiega(w))
            p.kol16 = *rest;
        plan.linkAmount = amount;
        return plan;
    }
    if (!w.wpisDoRyczaltu)
        return plan;
    plan.target = PostingTarget::Ryczalt;
    plan.link = PostingLink::IdWRyczalcie;
    RyczaltRow &r = plan.ryczalt = ryczaltHead(w, k, w.dataOdliczenia);
    r.czyZakup = 1;
    r.zakup = w.kwotaDoRyczaltu;
    plan.linkAmount = w.kwotaDoRyczaltu;
    return plan;
}

} // namespace lidrano
