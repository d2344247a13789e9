#pragma once
// The paged-report walker of the ledger and register print-outs: the rows of a recordset in
// pages of a fixed number of rows, one part at a time (a two-part print-out walks the same rows
// twice, page n of each part holding the same rows), with the three sum arrays carried from
// page to page, the page heads drawn on every drawn page, and the page ends.
//
// With a chosen page only that page of each part is drawn; every other page is walked: its
// rows are read and summed and nothing of it is drawn, so a drawn page always carries the sums
// of every page before it.
//
//   PagedReport report(p, rows, rowCount, 15, chosenPage);
//   PageSums sums(17);
//   sums.Start(7, cumulative7);                       // the totals before the first page
//   report.RunPart({.firstRowY = 2525,
//                   .end = PageEnd::EveryDrawnPage,   // part 1: part 2 follows on a new sheet
//                   .top = [&](PageContext &c) { ...company block, title, headings... },
//                   .row = [&](RowContext &r) { if (r.drawn) ...cells at r.y...; sums.Add(9, ...); },
//                   .bottom = [&](PageContext &c) { ...column lines, sums block at c.y... }},
//                  sums);
//   report.RunPart({..., .end = PageEnd::LastDrawnPage, ...}, sums2);
#include "lidrano/printouts/cells.h"
#include "lidrano/printouts/wydruki.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <functional>
#include <span>
#include <vector>

namespace lidrano::printouts {

// Page sums ("Suma folio"), carried sums ("Przeniesienie z folio": everything before the page)
// and running totals ("Razem": everything up to and including the page), by slot.
class PageSums {
public:
    explicit PageSums(int slotCount);
    int Slots() const { return static_cast<int>(page_.size()); }
    // What the totals hold before the first page (the earlier months of a cumulative print).
    void Start(int slot, vb::Currency amount);
    void Add(int slot, vb::Currency amount);
    void ClearPage();
    // After the rows of a page: the carried sums take the totals before the page and the
    // running totals add the page to them; the running totals are the next page's carried sums.
    void ClosePage();
    vb::Currency Page(int slot) const { return page_.at(static_cast<size_t>(slot)); }
    vb::Currency Carried(int slot) const { return carried_.at(static_cast<size_t>(slot)); }
    vb::Currency Running(int slot) const { return running_.at(static_cast<size_t>(slot)); }

private:
    std::vector<vb::Currency> page_, carried_, running_;
};

// How a part ends its drawn pages.
enum class PageEnd {
    EveryDrawnPage,   // a new page after each (part 1 of a two-part print-out)
    LastDrawnPage,    // the end of the print-out after the last drawn page, a new page after the others
};

struct PageContext {
    Printout &p;
    int index = 0;          // from 0
    int number = 1;         // index + 1, as printed
    bool drawn = false;
    bool last = false;      // the last page of the part
    double y = 0;           // the row position: of the next row while rows are drawn, after the last one at the bottom
};

struct RowContext {
    Printout &p;
    dao::Recordset &rs;     // standing on the row
    int pageIndex = 0;
    int slot = 1;           // the row's place on its page, from 1
    long long number = 1;   // the row's place in the print-out, from 1 (runs on across pages)
    bool drawn = false;     // the row is on a drawn page: draw it at y
    double y = 0;
};

struct PartSpec {
    double firstRowY = 0;                      // the first row's position on every page
    double rowStep = Wiersz8mm;                // added (and rounded to whole twips) after every drawn row
    PageEnd end = PageEnd::LastDrawnPage;
    std::function<void(PageContext &)> top;    // drawn pages, before the rows
    std::function<void(RowContext &)> row;     // every row of every page, drawn or walked
    std::function<void(PageContext &)> bottom; // drawn pages, after the rows and ClosePage
};

class PagedReport {
public:
    // The rows (a recordset of rowCount rows) in pages of rowsPerPage; chosenPage 0 draws every page.
    PagedReport(Printout &p, dao::Recordset rows, int rowCount, int rowsPerPage, int chosenPage = 0);

    // The pages of rowCount rows at rowsPerPage a page, a started page counting.
    static int PageCountFor(int rowCount, int rowsPerPage);

    int PageCount() const { return pageCount_; }
    int ChosenPage() const { return chosen_; }
    bool Drawn(int pageIndex) const { return chosen_ == 0 || chosen_ == pageIndex + 1; }

    // Walks every page of one part from the first row, with its own sums (cleared at every page
    // and closed after its rows).
    void RunPart(const PartSpec &part, PageSums &sums);
    void RunPart(const PartSpec &part);

    // Whether any page was drawn, and whether the print-out was ended after the last drawing.
    bool DrewAnything() const { return drew_; }
    bool Ended() const { return ended_; }

private:
    Printout &p_;
    dao::Recordset rs_;
    int rowsPerPage_;
    int pageCount_ = 0;
    int chosen_ = 0;
    bool drew_ = false;
    bool ended_ = true;
};

// ---- The sums block under the last row of a page: three lines 8 mm apart, the page sums
// ("Suma folio"), the carried sums ("Przeniesienie z folio") and the running totals ("Razem").
// A slot's three amounts stand right-aligned in its cell, `dy` below each line (0 on a row's
// first line, the 4 mm step on its second).
struct SumCell {
    int slot;
    Cell cell;
    double dy = 0;
};
void DrawSums(Printout &p, const PageSums &sums, std::span<const SumCell> cells, double y);
// The three labels, left-aligned at x, the first at y.
void DrawSumLabels(Printout &p, double x, double y);
// Vertical lines at the x's from y1 to y2 (solid).
void DrawVerticals(Printout &p, std::span<const double> xs, double y1, double y2);
// The box of the three sums lines from its top line at y: four horizontal lines 8 mm apart from
// x1 to x2, and the verticals over its height.
void DrawSumsBox(Printout &p, double x1, double x2, std::span<const double> verticals, double y);

} // namespace lidrano::printouts
