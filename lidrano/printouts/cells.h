#pragma once
// Texts in the cells of the ledger and register print-outs. A text stands where its layout puts
// it, a small gap away from the lines of its cell. A text too wide for its cell is set in a
// smaller size on the same baseline instead of running over a line; a text that has a second
// line free in its cell first wraps there, at a blank or after a slash or a hyphen. A text is
// cut only where its layout cuts it, or when it would not fit even in the smallest size (then
// it ends in "…"); amounts, numbers and dates are never cut.
//
//   PrintAmountInCell(p, FormatKwotaDruk(amount), y, CellMm(81, 98));        // ends 30 twips left of 98 mm
//   PrintInCell(p, name, Mm(51.5), y, AlignLeft, CellMm(50, 81));
//   PrintWrappedInCell(p, description, Mm(192.5), {upper, upper, lower}, CellMm(191, 241));
#include "common/print/printout.h"
#include <QString>

namespace lidrano::printouts {

// The lines left and right of a cell, twips from the origin.
struct Cell {
    double left = 0, right = 0;
};
constexpr Cell CellMm(double leftMm, double rightMm) { return {common::print::Mm(leftMm), common::print::Mm(rightMm)}; }

// The room a text keeps from the lines of its cell, twips: a right-aligned amount ends this
// far left of its column's line, so that its digits never touch it.
constexpr double CellGap = 30;
// Where an amount of the cell ends.
constexpr double AmountRight(const Cell &cell) { return cell.right - CellGap; }

// The smallest size (points) a text is set in to fit its cell; below it a text is cut.
constexpr double SmallestTextSize = 5;

// One line of text at y (its top at the current size): starting at x, ending at x or centred
// on x by `align`, kept inside the cell.
void PrintInCell(common::print::Printout &p, const QString &text, double x, double y, int align, const Cell &cell);

// An amount (or an entry number, a date) right-aligned in its cell at y; never cut.
void PrintAmountInCell(common::print::Printout &p, const QString &text, double y, const Cell &cell);

// The places of a text that may take two lines of its cell: `single` when it stands alone,
// `first` and `second` when it is wrapped.
struct CellLines {
    double single = 0, first = 0, second = 0;
};
// A text starting at x on one line of its cell, or wrapped over two.
void PrintWrappedInCell(common::print::Printout &p, const QString &text, double x, const CellLines &lines,
                        const Cell &cell);

} // namespace lidrano::printouts
