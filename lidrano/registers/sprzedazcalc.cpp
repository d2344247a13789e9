#include "lidrano/registers/sprzedazcalc.h"
#include "lidrano/registers/vatrate.h"

namespace lidrano {

void PrzeliczSprzedaz(SprzedazWpis &w, int boxIndex, const std::array<QString, 5> &vatRates)
{
    const bool odBrutto = w.kierunek != 0;
    if (const std::optional<GridBox> box = SalesGridBox(boxIndex)) {
        const VatRow row = VatRow(box->index);
        switch (box->column) {
        case BoxColumn::First: CompleteFromTyped(w.grid[row], RateOfRow(row, vatRates, w.grid.stawka4), odBrutto); break;
        case BoxColumn::Vat: CompleteFromVat(w.grid[row], odBrutto); break;
        case BoxColumn::Third:
        case BoxColumn::Unrated: break;   // a third box only changes the totals; an unrated amount is net and gross
        }
    }
    PrzeliczSumySprzedazy(w);
}

void PrzeliczSumySprzedazy(SprzedazWpis &w)
{
    const vb::Currency unrated = w.netto0Kraj + w.netto0Exp + w.sprzZw;
    const VatAmounts rows = SumOfRows(w.grid);
    w.nettoRazem = rows.netto + unrated;
    w.vatRazem = rows.vat;
    w.bruttoRazem = rows.brutto + unrated;
    const vb::Currency proposal = w.rodzaj == PrzychodyBezVat ? w.bezVat : w.nettoRazem;
    w.kwotaDoKsiegi = proposal;
    w.kwotaDoRyczaltu = proposal;
    w.doZaplaty = w.bruttoRazem;
    w.pozostalo = w.bruttoRazem - w.zaplacono;
}

void PrzyjmijPrzychodBezVat(SprzedazWpis &w)
{
    w.kwotaDoKsiegi = w.bezVat;
    w.kwotaDoRyczaltu = w.bezVat;
}

bool PrzeliczAkcyzeSprzedazy(SprzedazWpis &w, int index, bool rateBoxEmpty)
{
    if (index == 1) {
        w.akcyzaPodatek = PercentOf(w.akcyzaPodst, w.akcyzaStawka);
        return false;
    }
    if (index == 2) {
        TypedAmount(w.grid[VatRow::Inna1], w.kierunek != 0) = w.akcyzaPodst;
        return rateBoxEmpty;
    }
    return false;
}

} // namespace lidrano
