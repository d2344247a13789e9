#include "lidrano/printouts/stronicowanie.h"
#include "common/money.h"
#include "common/print/amounts.h"

namespace lidrano::printouts {

PageSums::PageSums(int slotCount)
    : page_(static_cast<size_t>(slotCount)), carried_(static_cast<size_t>(slotCount)), running_(static_cast<size_t>(slotCount))
{
}

void PageSums::Start(int slot, vb::Currency amount) { running_.at(static_cast<size_t>(slot)) = amount; }

void PageSums::Add(int slot, vb::Currency amount) { page_.at(static_cast<size_t>(slot)) += amount; }

void PageSums::ClearPage() { std::fill(page_.begin(), page_.end(), vb::Currency()); }

void PageSums::ClosePage()
{
    for (size_t k = 0; k < page_.size(); ++k) {
        carried_[k] = running_[k];
        running_[k] = carried_[k] + page_[k];
    }
}

int PagedReport::PageCountFor(int rowCount, int rowsPerPage)
{
    if (rowCount < 1)
        return 0;
    std::int32_t count = 0, rest = 0;
    common::DivideRoundUp(rowCount, rowsPerPage, count, rest);
    return count;
}

PagedReport::PagedReport(Printout &p, dao::Recordset rows, int rowCount, int rowsPerPage, int chosenPage)
    : p_(p), rs_(std::move(rows)), rowsPerPage_(rowsPerPage), pageCount_(PageCountFor(rowCount, rowsPerPage)),
      chosen_(chosenPage)
{
}

void PagedReport::RunPart(const PartSpec &part)
{
    PageSums none(0);
    RunPart(part, none);
}

void PagedReport::RunPart(const PartSpec &part, PageSums &sums)
{
    if (pageCount_ == 0)
        return;
    rs_.MoveFirst();
    long long number = 1;
    for (int i = 0; i < pageCount_; ++i) {
        sums.ClearPage();
        PageContext page{p_, i, i + 1, Drawn(i), i == pageCount_ - 1, part.firstRowY};
        if (page.drawn && part.top)
            part.top(page);
        double y = part.firstRowY;
        for (int slot = 1; slot <= rowsPerPage_ && !rs_.EOF(); ++slot) {
            RowContext row{p_, rs_, i, slot, number++, page.drawn, y};
            part.row(row);
            if (page.drawn)
                y = Twips(y + part.rowStep);
            rs_.MoveNext();
        }
        sums.ClosePage();
        if (!page.drawn)
            continue;
        page.y = y;
        if (part.bottom)
            part.bottom(page);
        drew_ = true;
        if (part.end == PageEnd::LastDrawnPage && (chosen_ != 0 || page.last)) {
            p_.EndPrint();
            ended_ = true;
        } else {
            p_.NewPage();
            ended_ = false;
        }
    }
}

void DrawSums(Printout &p, const PageSums &sums, std::span<const SumCell> cells, double y)
{
    for (const SumCell &c : cells) {
        PrintAmountInCell(p, common::print::FormatKwotaDruk(sums.Page(c.slot)), y + c.dy, c.cell);
        PrintAmountInCell(p, common::print::FormatKwotaDruk(sums.Carried(c.slot)), y + Wiersz8mm + c.dy, c.cell);
        PrintAmountInCell(p, common::print::FormatKwotaDruk(sums.Running(c.slot)), y + 2 * Wiersz8mm + c.dy, c.cell);
    }
}

void DrawSumLabels(Printout &p, double x, double y)
{
    p.PrintText(QStringLiteral("Suma folio"), x, y);
    p.PrintText(QStringLiteral("Przeniesienie z folio"), x, y + Wiersz8mm);
    p.PrintText(QStringLiteral("Razem"), x, y + 2 * Wiersz8mm);
}

void DrawVerticals(Printout &p, std::span<const double> xs, double y1, double y2)
{
    for (double x : xs)
        p.PrintLine(x, y1, x, y2);
}

void DrawSumsBox(Printout &p, double x1, double x2, std::span<const double> verticals, double y)
{
    for (int n = 0; n <= 3; ++n)
        p.PrintLine(x1, y + n * Wiersz8mm, x2, y + n * Wiersz8mm);
    DrawVerticals(p, verticals, y, y + 3 * Wiersz8mm);
}

} // namespace lidrano::printouts
