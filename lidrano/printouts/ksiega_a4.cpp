// The ledger of a month on one landscape sheet per page: every entry on one row with columns 1
// to 16 side by side (texts shortened to fit), 15 entries a page, the sums of the page, the
// carried sums and the running totals under the amount columns.
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "lidrano/printouts/ksiega.h"
#include "lidrano/printouts/remanenty.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

constexpr double HeadY = Odstep4mm + 400 + Mm(1.5);

// The right border of the row grid: 251 mm before 2007, 266 mm from 2007.
double border(KsiegaLayout layout) { return layout == Ksiega2006 ? Mm(251) : Mm(266); }

class KsiegaA4 : KsiegaWydruk {
public:
    KsiegaA4(Printout &p, int month, WyborObrotow obroty) : KsiegaWydruk(p, month, std::move(obroty)) {}

    void Run()
    {
        PageSums sums(KsiegaSlots);
        // BeginKsiega may load the sums of the earlier months into sums, so that object has to
        // exist before the call. When it returns nothing, the user has been told and the rows are
        // closed already.
        std::optional<KsiegaMiesiac> m = BeginKsiega(p_, month_, obroty_, sums);
        if (!m)
            return;
        // row() dereferences fields_ without a check, so it has to be filled from the opened rows
        // before RunPart starts calling row().
        fields_.emplace(KsiegaFields(m->rows));
        PagedReport report(p_, m->rows, m->count, RowsPerPageA4);
        const int pages = report.PageCount();
        report.RunPart({.firstRowY = FirstRowA4,
                        .end = PageEnd::LastDrawnPage,
                        .top = [this, pages](PageContext &c) {
                            KsiegaA4Glowka(p_, KsiegaTytul(month_), Stan().EtykietaObrotow, c, pages);
                        },
                        .row = [this, &sums](RowContext &r) { row(r, sums); },
                        .bottom = [this, &sums](PageContext &c) { bottom(c, sums); }},
                       sums);
        // The callbacks read the rows through fields_ while RunPart runs, so they are closed only
        // after it; BeginKsiega leaves that to its caller.
        m->rows.Close();
    }

private:
    void row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        const double y = r.y;
        KsiegaA4Wiersz(p_, f, layout_, y);
        // From 2016 the cell from 234 to 266 mm holds the description and value of one cost, so
        // the remarks are not printed on this sheet.
        if (layout_ == Ksiega2016) {
            DrukujKosztBR(p_, f.Text(kNowaKol16Opis), FormatKwotaDruk(f.Amount(kNowaKol16)), Mm(234) + 100, y,
                          CellMm(234, 266));
        } else {
            // From 2007 the remarks stand in the last column; before, right of the grid's border,
            // up to the edge of the paper.
            const Cell cell = layout_ == Ksiega2006 ? Cell{Mm(251), p_.GetPageWidth() + 100.0 + CellGap} : CellMm(234, 266);
            PrintInCell(p_, vb::Left(f.Text(kUwagi), 8), Mm(251) + 30, y, AlignLeft, cell);
        }
        // Slot 12 is left out from 2007, where A4Column gives it no cell: an amount still stored
        // there would enter sums that have no column to stand in.
        for (int k = FirstSlot; k <= LastSlot; ++k)
            if (SlotInLayout(k, layout_))
                sums.Add(k, f.Amount(SlotField(k)));
    }

    void bottom(PageContext &c, const PageSums &sums)
    {
        // The foot returns the y of its first sum row, and DrukujRemanenty gets it so as to place
        // its text from the same height.
        const double s = KsiegaA4Stopka(p_, sums, layout_, c.y);
        if (c.index == 0)
            DrukujRemanenty(p_, month_, s, {Mm(1.5), Mm(50) / 2 + Mm(29) - 300, QStringLiteral("pocz.: "), QStringLiteral("końc.: ")});
    }
};

} // namespace

// The headings take their layout from the session's tax year, but the rows and the foot get theirs
// as a parameter; both must be of the same year, or the verticals do not meet. The regular font
// set here also replaces the bold one that KsiegaGlowka leaves.
void KsiegaA4Glowka(Printout &p, const QString &title, const QString &etykieta, const PageContext &c, int pageCount)
{
    KsiegaGlowka(p, title, QStringLiteral("(kol.1-16)"), Mm(251), 400);
    p.SetFont(8, false);
    p.PrintText(etykieta, 100, HeadY);
    if (pageCount > 1)
        p.PrintText(QStringLiteral("Strona %1").arg(c.number), Mm(251), HeadY, AlignRight);
    DrukujNaglowkiKsiegiA4(p);
}

void KsiegaA4Wiersz(Printout &p, const RowFields &f, KsiegaLayout layout, double y)
{
    // The cuts to 10 and 15 characters are the one sheet's own: its question says that only a
    // fragment of these texts is printed.
    const double upper = y - Odstep2mm + 30, lower = y + Odstep2mm;
    // Number, date and amounts stand at y, the texts on two lines about 2 mm above and below. With
    // rows 8 mm apart, the dotted line of the row above lies at y - 2 mm, so the upper text starts
    // 30 twips under it.
    PrintAmountInCell(p, f.Text(kLp), y, CellMm(0, 10));
    PrintAmountInCell(p, f.Date(kData), y, CellMm(10, 29));
    PrintInCell(p, vb::Left(f.Text(kNrDowodu), 10), Mm(30.5), upper, AlignLeft, CellMm(29, 50));
    PrintInCell(p, vb::Left(f.Text(kOpis), 10), Mm(30.5), lower, AlignLeft, CellMm(29, 50));
    PrintInCell(p, vb::Left(f.Text(kNazwa), 15), Mm(51.5), upper, AlignLeft, CellMm(50, 81));
    // Street and town are joined before the cut, so a street of 15 characters leaves nothing of
    // the town.
    PrintInCell(p, vb::Left(f.Text(kUlica) + u' ' + f.Text(kMiasto), 15), Mm(51.5), lower, AlignLeft, CellMm(50, 81));
    DrukujKwotySlotow(p, A4Column, layout, y, [&](int k) { return f.Amount(SlotField(k)); });
    const double dotted = Twips(y + Wiersz8mm - Odstep4mm / 2.0);
    p.PrintLine(0, dotted, border(layout), dotted, false, DrawDotted);
}

void DrukujKosztBR(Printout &p, const QString &opis, const QString &wartosc, double x, double y, const Cell &cell)
{
    PrintAmountInCell(p, wartosc, y, cell);
    // The value keeps the right end of the cell and the description gets what is left. The cap
    // leaves it at least CellGap: a value wider than the cell would otherwise put the right edge
    // of the remaining cell before its left edge.
    const double valueWidth = std::min(p.TextWidth(wartosc), AmountRight(cell) - cell.left - CellGap);
    const Cell left{cell.left, AmountRight(cell) - valueWidth};
    PrintWrappedInCell(p, opis, x, {y - Odstep2mm + 30, y - Odstep2mm + 30, y + Odstep2mm}, left);
}

double KsiegaA4Stopka(Printout &p, const PageSums &sums, KsiegaLayout layout, double yEnd)
{
    for (double x : {0.0, 10.0, 29.0, 50.0})
        p.PrintLine(Mm(x), Mm(40), Mm(x), Twips(yEnd - Mm(1.5)));
    const double s = Twips(yEnd - Mm(0.5));
    static constexpr double amountColumns[] = {81, 98, 115, 132, 149, 166, 183, 200, 217, 234};
    for (double x : amountColumns)
        p.PrintLine(Mm(x), Mm(40), Mm(x), Twips(s - Mm(1.5)));
    p.PrintLine(border(layout), Mm(40), border(layout), Twips(s - Mm(1.5)));

    p.SetFont(8, false);
    DrawSumLabels(p, Mm(51.5), s);
    DrukujSumySlotow(p, sums, A4Column, layout, s);
    // Only columns with sums are framed: slot 16, the last of them, ends at 251 mm before 2007 and
    // at 234 mm from 2007.
    const double gridRight = layout == Ksiega2006 ? Mm(251) : Mm(234);
    // Four lines enclose three rows: they lie at s - 1.5, s + 6.5, s + 14.5 and s + 22.5 mm, and
    // the sums are printed at s, s + 8 and s + 16 mm.
    for (int n = 0; n < 4; ++n) {
        const double y = s + n * Mm(8) - Mm(1.5);
        p.PrintLine(Mm(81), y, gridRight, y);
    }
    for (double x : amountColumns)
        p.PrintLine(Mm(x), s - Mm(1.5), Mm(x), s + Mm(24) - Mm(1.5));
    if (layout == Ksiega2006)
        p.PrintLine(Mm(251), s - Mm(1.5), Mm(251), s + Mm(24) - Mm(1.5));
    return s;
}

void DrukujKsiegeA4(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    KsiegaA4(p, MonthParameter(p), KsiegaObroty()).Run();
}

} // namespace lidrano::printouts
