// The ledger of a month in two parts on landscape pages: part 1 (columns 1 to 6, with the
// labels of the sums and the stock-take block) for all pages, then part 2 (columns 7 to 17 with
// the page sums, the carried sums and the running totals) for all pages; page n of both parts
// holds the same 15 entries.
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "lidrano/printouts/ksiega.h"
#include "lidrano/printouts/remanenty.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

constexpr int KsiegaRowsPerPage = 15;
constexpr double KsiegaFirstRowY = 2525;      // 40 mm + 4 mm + 30 twips
constexpr double PageRight = Mm(241);
constexpr double NumberY = Odstep4mm + 600 + Mm(1.5);   // page number and group label

// Vertical lines of the rows of each part, from the heading down to 1.5 mm above the next row.
constexpr double part1Columns[] = {0, 10, 31, 71, 191, 241};
constexpr double part2Columns[] = {0, 10, 26, 42, 58, 74, 90, 106, 122, 138, 154, 189, 241};

void columnLines(Printout &p, std::span<const double> columnsMm, double y)
{
    for (double x : columnsMm)
        p.PrintLine(Mm(x), Mm(40), Mm(x), Twips(y - Mm(1.5)));
}

// A box of three rows of 8 mm from 1.5 mm above s, between the given verticals.
void sumsGrid(Printout &p, double s, double fromMm, double toMm, std::span<const double> verticalsMm)
{
    for (int n = 0; n < 4; ++n) {
        const double y = s + n * Mm(8) - Mm(1.5);
        p.PrintLine(Mm(fromMm), y, Mm(toMm), y);
    }
    for (double x : verticalsMm)
        p.PrintLine(Mm(x), s - Mm(1.5), Mm(x), s + Mm(24) - Mm(1.5));
}

void dottedRowLine(Printout &p, double y)
{
    const double dotted = Twips(y + Wiersz8mm - Odstep4mm / 2.0);
    p.PrintLine(0, dotted, PageRight, dotted, false, DrawDotted);
}

class KsiegaDwieCzesci : KsiegaWydruk {
public:
    KsiegaDwieCzesci(Printout &p, int month, WyborObrotow obroty) : KsiegaWydruk(p, month, std::move(obroty)) {}

    void Run()
    {
        PageSums sums(KsiegaSlots);
        std::optional<KsiegaMiesiac> m = BeginKsiega(p_, month_, obroty_, sums);
        if (!m)
            return;
        const std::optional<int> page = AskPage(PagedReport::PageCountFor(m->count, KsiegaRowsPerPage));
        if (!page) {
            m->rows.Close();
            return;
        }
        PagedReport report(p_, m->rows, m->count, KsiegaRowsPerPage, *page);
        fields_.emplace(KsiegaFields(m->rows));

        report.RunPart({.firstRowY = KsiegaFirstRowY,
                        .end = PageEnd::EveryDrawnPage,
                        .top = [this](PageContext &c) { part1Top(c); },
                        .row = [this](RowContext &r) { part1Row(r); },
                        .bottom = [this](PageContext &c) { part1Bottom(c); }});
        report.RunPart({.firstRowY = KsiegaFirstRowY,
                        .end = PageEnd::LastDrawnPage,
                        .top = [this](PageContext &c) { part2Top(c); },
                        .row = [this, &sums](RowContext &r) { part2Row(r, sums); },
                        .bottom = [this, &sums](PageContext &c) { part2Bottom(c, sums); }},
                       sums);
        m->rows.Close();
    }

private:
    // ---- Part 1
    void part1Top(PageContext &c)
    {
        KsiegaGlowka(p_, month_, QStringLiteral("część 1 (kol.1-6)"), PageRight, 600);
        p_.SetFont(8, false);
        p_.PrintText(Stan().EtykietaObrotow, 0, NumberY);
        p_.PrintText(QStringLiteral("Strona %1").arg(c.number), PageRight, NumberY, AlignRight);
        DrukujNaglowkiKsiegi1(p_);
    }

    void part1Row(RowContext &r)
    {
        if (!r.drawn)
            return;
        // Texts print whole: one too long for its line wraps onto the row's lower line where
        // that is free (document number, description), or is set smaller.
        const RowFields &f = *fields_;
        const double y = r.y, upper = y - Odstep2mm + 30, lower = y + Odstep2mm;
        PrintAmountInCell(p_, f.Text(kLp), y, CellMm(0, 10));
        PrintAmountInCell(p_, f.Date(kData), y, CellMm(10, 31));
        PrintWrappedInCell(p_, f.Text(kNrDowodu), Mm(31) + 100, {upper, upper, lower}, CellMm(31, 71));
        PrintInCell(p_, f.Text(kNazwa), Mm(72.5), upper, AlignLeft, CellMm(71, 191));
        PrintInCell(p_, f.Text(kUlica) + u' ' + f.Text(kMiasto), Mm(72.5), lower, AlignLeft, CellMm(71, 191));
        PrintWrappedInCell(p_, f.Text(kOpis), Mm(192.5), {upper, upper, lower}, CellMm(191, 241));
        dottedRowLine(p_, y);
    }

    void part1Bottom(PageContext &c)
    {
        columnLines(p_, part1Columns, c.y);
        const double s = Twips(c.y - Mm(0.5));
        static constexpr double box[] = {191, 241};
        sumsGrid(p_, s, 191, 241, box);
        p_.SetFont(8, false);
        p_.PrintText(QStringLiteral("Suma folio"), Mm(192.5), s);
        p_.PrintText(QStringLiteral("Przeniesienie z folio"), Mm(192.5), s + Wiersz8mm);
        p_.PrintText(QStringLiteral("Razem"), Mm(192.5), s + 2 * Wiersz8mm);
        if (c.index == 0)
            DrukujRemanenty(p_, month_, s,
                            {Mm(32.5), Mm(136.5), QStringLiteral("początkowy z dnia: "), QStringLiteral("końcowy z dnia: ")});
    }

    // ---- Part 2
    void part2Top(PageContext &c)
    {
        common::print::DrukujNaglowekFirmy(p_);
        p_.SetFont(10, true);
        p_.PrintText(KsiegaTytul(month_), Mm(42), 800);
        p_.SetFont(8, true);
        p_.PrintText(QStringLiteral("część 2 (kol.7-17)"), PageRight, 600, AlignRight);
        p_.SetFont(8, false);
        p_.PrintText(QStringLiteral("Strona %1").arg(c.number), PageRight, NumberY, AlignRight);
        DrukujNaglowkiKsiegi2(p_);
    }

    void part2Row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        for (int k = FirstSlot; k <= LastSlot; ++k)
            if (SlotInLayout(k, layout_))
                sums.Add(k, f.Amount(SlotField(k)));
        if (!r.drawn)
            return;
        const double y = r.y, upper = y - Odstep2mm + 30, lower = y + Odstep2mm;
        PrintAmountInCell(p_, f.Text(kLp), y, CellMm(0, 10));
        DrukujKwotySlotow(p_, Part2Column, layout_, y, [&](int k) { return f.Amount(SlotField(k)); });
        // The remarks on the row's line, or wrapped over its upper and lower lines when long;
        // from 2007 to 2015 their column's rows are closed at 189 mm, where the rows' lines
        // stand in every layout.
        switch (layout_) {
        case Ksiega2006:
            PrintWrappedInCell(p_, f.Text(kUwagi), Mm(190.5), {y, upper, lower}, CellMm(189, 211));
            break;
        case Ksiega2007:
            PrintWrappedInCell(p_, f.Text(kUwagi), Mm(155.5), {y, upper, lower}, CellMm(154, 189));
            break;
        case Ksiega2016:
            DrukujKosztBR(p_, f.Text(kNowaKol16Opis), FormatKwotaDruk(f.Amount(kNowaKol16)), Mm(154) + 100, y,
                          CellMm(154, 189));
            PrintWrappedInCell(p_, f.Text(kUwagi), Mm(220.5), {y, upper, lower}, CellMm(189, 241));
            break;
        }
        dottedRowLine(p_, y);
    }

    void part2Bottom(PageContext &c, const PageSums &sums)
    {
        columnLines(p_, part2Columns, c.y);
        const double s = Twips(c.y - Mm(0.5));
        DrukujSumySlotow(p_, sums, Part2Column, layout_, s);
        static constexpr double before2007[] = {10, 26, 42, 58, 74, 90, 106, 122, 138, 154, 189};
        static constexpr double from2007[] = {10, 26, 42, 58, 74, 90, 106, 122, 138, 154};
        if (layout_ == Ksiega2006)
            sumsGrid(p_, s, 10, 189, before2007);
        else
            sumsGrid(p_, s, 10, 154, from2007);
    }
};

} // namespace

void DrukujKsiege(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    KsiegaDwieCzesci(p, MonthParameter(p), KsiegaObroty()).Run();
}

} // namespace lidrano::printouts
