// Part 2 of the sales register print-out: a row's amounts by VAT rate, 0 % sales, exempt sales,
// VAT and sales not subject to VAT, and the sums of the page, carried and running.
//
// The amount cells are one table: for each cell its sum slot, its right edge in each layout (0:
// the layout has no such column), its line and the amount it shows. A row shows in a cell
// exactly what its slot adds, rounded to the grosz, so the sums add up to what the rows show.
#include "common/money.h"
#include "common/print/amounts.h"
#include "lidrano/printouts/rejestrsprzedazy.h"
#include "platform/vb/vbfunc.h"
#include <optional>

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;
using Kwota = std::optional<vb::Currency>;   // nothing: the cell stays blank and adds nothing

// A sale of scrap shows its amount among the sales not subject to VAT and leaves the exempt
// cell blank.
bool zlom(const RowFields &f) { return Equals(f[sZlom], 1); }
// An intra-Community supply shows its 0 % amount under the domestic one; every other 0 % supply
// abroad is an export.
bool wewnatrzwspolnotowa(const RowFields &f) { return Equals(f[sDostawaWW], 1); }

template <int Field>
Kwota pole(const RowFields &f)
{
    return Grosze(f.Amount(Field));
}
Kwota eksport(const RowFields &f) { return wewnatrzwspolnotowa(f) ? vb::Currency() : Grosze(f.Amount(sNetto0Exp)); }
Kwota dostawaWW(const RowFields &f) { return wewnatrzwspolnotowa(f) ? Grosze(f.Amount(sNetto0Exp)) : vb::Currency(); }
Kwota zwolniona(const RowFields &f) { return zlom(f) ? Kwota() : Grosze(f.Amount(sSprzZw)); }
Kwota niepodlegajaca(const RowFields &f) { return Grosze(f.Amount(zlom(f) ? sSprzZw : sSprzNieopodat)); }

struct Komorka {
    int slot;
    double x2010, x2011;   // right edge in each layout; 0: not in the layout
    double dy;             // 0 on the row's first line, the 4 mm step on its second
    Kwota (*amount)(const RowFields &);
};

constexpr double L2 = Odstep4mm;
constexpr Komorka komorki[] = {
    {26, 0, 1587.6, 0, pole<sNetto23>},       {27, 0, 1587.6, L2, pole<sVat23>},
    {28, 0, 2608.2, 0, pole<sNetto8>},        {29, 0, 2608.2, L2, pole<sVat8>},
    {30, 0, 3628.8, 0, pole<sNetto5>},        {31, 0, 3628.8, L2, pole<sVat5>},
    {12, 1587.6, 11566.8, 0, pole<sNetto1>},  {13, 1587.6, 11566.8, L2, pole<sVat1>},
    {14, 2608.2, 12587.4, 0, pole<sNetto2>},  {15, 2608.2, 12587.4, L2, pole<sVat2>},
    {16, 3628.8, 13608, 0, pole<sNetto3>},    {17, 3628.8, 13608, L2, pole<sVat3>},
    {18, 5443.2, 5443.2, 0, pole<sNetto4>},   {19, 5443.2, 5443.2, L2, pole<sVat4>},
    {20, 6463.8, 6463.8, 0, pole<sNetto0Kraj>}, {24, 6463.8, 6463.8, L2, dostawaWW},
    {21, 7484.4, 7484.4, 0, eksport},         {22, 8505, 8505, 0, zwolniona},
    {25, 9525.6, 9525.6, 0, pole<sVatRazem>}, {23, 10546.2, 10546.2, 0, niepodlegajaca},
};

double xOf(const Komorka &k, RejestrLayout layout) { return layout == Rejestr2011 ? k.x2011 : k.x2010; }

// The column lines of every page and the extra ones of the rates of before 2011.
constexpr double kolumny[] = {0, 567, 1587.6, 2608.2, 3628.8, 4422.6, 5443.2, 6463.8, 7484.4, 8505, 9525.6, 10546.2};
constexpr double kolumny2011[] = {11566.8, 12587.4, 13608};

double prawaKrawedz(RejestrLayout layout) { return layout == Rejestr2011 ? 13608 : 10546.2; }

// The free rate as its cell shows it: "22%", "5,5%"; nothing while the row has no amount at it
// or the rate is none.
QString stawka4(const RowFields &f)
{
    if (f.Amount(sNetto4) == vb::Currency())
        return QString();
    try {
        const vb::Currency rate = common::NullToZero(f[sStawka4]);
        return rate == vb::Currency() ? QString() : vb::CStr(vb::Variant(rate)) + u'%';
    } catch (const vb::VbError &) {
        return QString();   // a rate that is no number
    }
}

} // namespace

void DodajSprzedaz2(const RowFields &f, RejestrLayout layout, PageSums &sums)
{
    if (!Sumowany(f))
        return;
    for (const Komorka &k : komorki)
        if (xOf(k, layout) != 0)
            if (const Kwota a = k.amount(f))
                sums.Add(k.slot, *a);
}

void DrukujWierszSprzedazy2(Printout &p, const RowFields &f, RejestrLayout layout, double y, const QString &lpKsiegi)
{
    p.PrintText(f.Text(sLp), 567, y, AlignRight);
    p.PrintText(lpKsiegi, 567, y + Odstep4mm, AlignRight);
    for (const Komorka &k : komorki)
        if (const double x = xOf(k, layout); x != 0)
            if (const Kwota a = k.amount(f))
                p.PrintText(FormatKwotaDruk(*a), x, y + k.dy, AlignRight);
    p.PrintText(stawka4(f), 4422.6, y, AlignRight);
    // The remarks keep to their column where the rates of before 2011 stand to its right.
    const QString uwagi = zlom(f) ? QStringLiteral("sprz. złomu") : f.Text(sUwagi);
    const double room = layout == Rejestr2011 ? 10546.2 - 9610.65 : p.GetPageWidth();
    p.PrintText(FitInColumn(p, uwagi, 9610.65, room), 9610.65, y + Odstep4mm);
    p.PrintLine(0, y + 2 * Odstep4mm, prawaKrawedz(layout), y + 2 * Odstep4mm, false, DrawDotted);
}

void DrukujSumySprzedazy2(Printout &p, const PageSums &sums, RejestrLayout layout, double y)
{
    DrukujPiony(p, kolumny, BandBottom, y);
    if (layout == Rejestr2011)
        DrukujPiony(p, kolumny2011, BandBottom, y);
    std::vector<SumCell> cells;
    for (const Komorka &k : komorki)
        if (const double x = xOf(k, layout); x != 0)
            cells.push_back({k.slot, x, k.dy});
    DrukujSumy(p, sums, cells, y);
    p.PrintText(QStringLiteral("*) zapisy ujęte w raporcie fiskalnym"), 10546.2, y + 2 * Wiersz8mm + 4 * Odstep2mm, AlignRight);
    std::vector<double> box;
    if (layout == Rejestr2011)
        box.assign(std::begin(kolumny2011), std::end(kolumny2011));
    box.insert(box.end(), std::begin(kolumny), std::end(kolumny));
    DrukujRamkeSum(p, 0, prawaKrawedz(layout), box, y);
}

} // namespace lidrano::printouts
