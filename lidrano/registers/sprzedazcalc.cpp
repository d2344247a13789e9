#include "lidrano/registers/sprzedazcalc.h"
#include "lidrano/registers/vatrate.h"
#include "common/print/amounts.h"
#include "platform/vb/error.h"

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

QString SprzedazKwotyProblem(const SprzedazWpis &w, const std::array<QString, 5> &vatRates)
{
    const bool odBrutto = w.kierunek != 0;
    const auto kw = [](vb::Currency c) { return common::print::FormatKwota(c); };
    try {
        for (int r = 0; r < VatRowCount; ++r) {
            const VatAmounts &a = w.grid.rows[std::size_t(r)];
            if (a.netto + a.vat == a.brutto)
                continue;
            const QString rate = RateOfRow(VatRow(r), vatRates, w.grid.stawka4);
            return QStringLiteral("W stawce %1: %2 %3 i VAT %4 nie dają kwoty %5 %6. Wpisz kwotę %2 jeszcze raz, "
                                  "aby wiersz się przeliczył.")
                .arg(rate.isEmpty() ? QStringLiteral("bez stawki") : rate + u'%', odBrutto ? QStringLiteral("brutto") : QStringLiteral("netto"),
                     kw(TypedAmount(a, odBrutto)), kw(a.vat), odBrutto ? QStringLiteral("netto") : QStringLiteral("brutto"),
                     kw(odBrutto ? a.netto : a.brutto));
        }
        const vb::Currency unrated = w.netto0Kraj + w.netto0Exp + w.sprzZw;
        const VatAmounts rows = SumOfRows(w.grid);
        if (w.nettoRazem != rows.netto + unrated || w.vatRazem != rows.vat || w.bruttoRazem != rows.brutto + unrated)
            return QStringLiteral("Sumy sprzedaży nie są sumami jej wierszy (netto %1, VAT %2, brutto %3). Wpisz kwotę jeszcze raz, "
                                  "aby sumy się przeliczyły.")
                .arg(kw(rows.netto + unrated), kw(rows.vat), kw(rows.brutto + unrated));
    } catch (const vb::VbError &e) {
        if (e.Number() != vb::err::Overflow)
            throw;
        return QStringLiteral("Kwoty sprzedaży i ich sumy przekraczają największą kwotę, jaką program przechowuje "
                              "(922 337 203 685 477,58 zł). Wpisz mniejsze kwoty.");
    }
    return {};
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
