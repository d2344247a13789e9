#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/vatrate.h"

namespace lidrano {

void PrzeliczZakup(ZakupWpis &w, int boxIndex, const std::array<QString, 5> &vatRates, vb::Currency basicRate)
{
    const bool odBrutto = w.kierunek != 0;
    if (const std::optional<GridBox> box = PurchaseGridBox(boxIndex)) {
        const VatRow row = VatRow(box->index);
        if (box->column == BoxColumn::First)
            CompleteFromTyped(w.grid[row], RateOfRow(row, vatRates, w.grid.stawka4), odBrutto);
        else if (box->column == BoxColumn::Vat)
            CompleteFromVat(w.grid[row], odBrutto);
    }
    PrzeliczSumyZakupu(w);
    if (w.rodzajWnt == ZakupVat && w.oo != 0)
        OdwrotneObciazenie(w, basicRate);
}

vb::Currency VatOdliczony(vb::Currency vatRazem, std::int16_t rodzajWnt)
{
    return HalfDeduction(rodzajWnt) ? FractionOf(vatRazem, 1, 2) : vatRazem;
}

vb::Currency KosztDoKsiegi(vb::Currency nettoRazem, vb::Currency vatRazem, vb::Currency vatOdliczony,
                           std::int16_t rodzajWnt)
{
    const std::array<int, 2> share = LedgerCostShare(rodzajWnt);
    return FractionOf(nettoRazem + vatRazem - vatOdliczony, share[0], share[1]);
}

void PrzeliczSumyZakupu(ZakupWpis &w)
{
    const vb::Currency unrated = w.netto0 + w.nettoZw;
    const VatAmounts rows = SumOfRows(w.grid);
    w.nettoRazem = rows.netto + unrated;
    w.vatRazem = rows.vat;
    w.bruttoRazem = rows.brutto + unrated;
    w.vatOdliczony = VatOdliczony(w.vatRazem, w.rodzajWnt);
    if (w.isBill()) {
        // A bill has no grid: what is posted and paid is the bill's amount.
        w.kwotaDoKsiegi = w.rachunekRazem;
        w.kwotaDoRyczaltu = w.rachunekRazem;
        w.doZaplaty = w.rachunekRazem;
    } else {
        w.kwotaDoKsiegi = KosztDoKsiegi(w.nettoRazem, w.vatRazem, w.vatOdliczony, w.rodzajWnt);
        w.kwotaDoRyczaltu = w.nettoRazem;
        w.doZaplaty = w.bruttoRazem;
    }
    w.pozostalo = w.doZaplaty - w.zaplacono;
}

std::optional<vb::Currency> KosztPozaKsiega(const ZakupWpis &w)
{
    if (w.rodzajWnt != Eksploatacja75 && w.rodzajWnt != Eksploatacja20)
        return std::nullopt;
    return w.bruttoRazem - w.vatOdliczony - w.kwotaDoKsiegi;
}

vb::Currency VatNaleznyNabywcy(vb::Currency netto0, vb::Currency basicRate) { return PercentOf(netto0, basicRate); }

void OdwrotneObciazenie(ZakupWpis &w, vb::Currency basicRate) { w.vatOdliczony = VatNaleznyNabywcy(w.netto0, basicRate); }

bool PrzeliczAkcyzeZakupu(ZakupWpis &w, int index, bool rateBoxEmpty)
{
    switch (index) {
    case 1: w.akcyzaPodatek = PercentOf(w.akcyzaPodst, w.akcyzaStawka); return false;
    case 2: TypedAmount(w.grid[VatRow::Inna1], w.kierunek != 0) = w.akcyzaPodst + w.akcyzaPodatek; return rateBoxEmpty;
    case 4: w.akcyzaPodatek2 = PercentOf(w.akcyzaPodst2, w.akcyzaStawka2); return false;
    case 5: w.rachunekRazem = w.akcyzaPodst2; return rateBoxEmpty;
    default: return false;
    }
}

void PrzyjmijRachunek(ZakupWpis &w)
{
    w.kwotaDoKsiegi = w.rachunekRazem;
    w.kwotyS[0] = w.rachunekRazem;
}

void RozdzielRachunek(ZakupWpis &w, int i)
{
    if (i < 0 || i >= int(w.kwotyS.size()) - 1)
        return;
    vb::Currency rest = w.rachunekRazem;
    for (int k = 0; k <= i; ++k)
        rest -= w.kwotyS[std::size_t(k)];
    w.kwotyS[std::size_t(i + 1)] = rest;
}

std::array<VatAmounts, 4> RachunekStawki(const ZakupWpis &w, const std::array<QString, 5> &vatRates)
{
    std::array<VatAmounts, 4> lines{};
    for (std::size_t n = 0; n < 4; ++n) {
        const QString rate = n < 3 ? vatRates[n + 1] : RateOfRow(VatRow::Wolna, vatRates, w.stawka4s);
        lines[n].netto = w.kwotyS[n];
        lines[n].vat = VatOfRow(rate, w.kwotyS[n], false);
        lines[n].brutto = lines[n].netto + lines[n].vat;
    }
    return lines;
}

void OtworzCzynnosc(ZakupWpis &w)
{
    w.ccp.kwota = w.kierunek != 0 ? w.bruttoRazem : w.nettoRazem;
    if (w.ccp.stawka == vb::Currency())
        w.ccp.stawka = vb::Currency::fromUnits(2);
    PrzeliczCzynnosc(w);
    w.ccp.numer = w.nrDowodu;
    w.ccp.opis = w.uwagi;
    w.ccp.kontrahent = w.kontrahentNazwa;
    w.ccp.data = w.dataOdliczenia;
}

void PrzeliczCzynnosc(ZakupWpis &w) { w.ccp.podatek = PercentOf(w.ccp.kwota, w.ccp.stawka); }

} // namespace lidrano
