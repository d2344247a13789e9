#pragma once
// What the two-part VAT register print-outs (purchases, sales) share: a month of the register
// on landscape pages of 15 rows, part 1 then part 2 over the same rows, each page with the
// company block, the title, the part and page numbers, the group line (part 1) and the column
// headings, its rows and its sums block. A chosen page prints that page of each part, with the
// sums of every page before it.
#include "lidrano/printouts/stronicowanie.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

// A register row has two lines 4 mm apart and is 8 mm high. The dotted rule under it stands
// between its second line and the next row, 24 twips above the next row's top: on that top it
// would run along the tops of the next row's letters. The sums box under the last row starts
// on that rule, and the column lines end there.
constexpr double RuleAboveNextRow = 24;
constexpr double RowRule = 2 * Odstep4mm - RuleAboveNextRow;   // below the row's top
// Where the rule under the last row stands, y being the top the next row would have taken.
constexpr double RuleAbove(double y) { return y - RuleAboveNextRow; }

struct TwoPartRegister {
    QString title;                                      // also the start of "... nie zawiera zapisów."
    double right1 = 0, right2 = 0;                      // where the part and page numbers end
    void (*headings1)(Printout &) = nullptr;
    void (*headings2)(Printout &) = nullptr;
    int slotCount = 0;                                  // of each part's sums
    std::function<void(const dao::Recordset &)> open;   // the rows are there: resolve their fields
    std::function<void(RowContext &, PageSums &)> row1, row2;
    std::function<void(PageContext &, const PageSums &)> bottom1, bottom2;
};

// Sets the origin, landscape and 8 points; selects the rows; says so when the month has none;
// asks the page; walks both parts. Nothing is printed when the user cancels the question.
void PrintTwoPartRegister(Printout &p, const QString &table, std::initializer_list<const char *> columns, int month,
                          int korekta, const QString &extra, const TwoPartRegister &r);

} // namespace lidrano::printouts
