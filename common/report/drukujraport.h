#pragma once
// The print-out of the report window (report key "raport"): the header text line by line, then
// the data list as a table with its column titles repeated on every page, then a rule and the
// totals list. Columns are placed by their on-screen widths; the parameter is the orientation
// (0 portrait, 1 landscape, anything else leaves it).
//
// Columns that do not fit across the page are not lost: the columns that fit are printed first,
// over as many pages as the rows need, with the totals after them; then the remaining columns,
// each time with the first column again so that the rows can be matched, over pages that hold
// the same rows as the first ones. Every page, the last included, carries "strona nr: " and its
// number at its bottom right.
#include "common/print/printout.h"
#include "common/report/reportdata.h"

namespace common::report {

struct ReportPrint {
    QString header;          // lines separated by CR LF (a lone CR or LF does not split)
    Table lista;             // the data list
    Table podsumowania;      // the totals list
};

// Space added to every column's width: the screen's twips per pixel + 100.
int ColumnPad();

// A band of columns printed side by side on one page: each column's index and its edges,
// in twips from the drawing origin.
struct PlacedColumn {
    int column = 0;
    int left = 0, right = 0;
};
using Band = std::vector<PlacedColumn>;

// The bands of the columns for a printable width: the first holds the columns that fit from
// the left (at least the first two), each further one the first column and as many of the
// rest as fit (at least one).
std::vector<Band> ColumnBands(const std::vector<Column> &columns, int pad, int printableWidth);

void DrukujRaport(common::print::Printout &p, const ReportPrint &report);

} // namespace common::report
