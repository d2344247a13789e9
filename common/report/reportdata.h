#pragma once
// What an on-screen report is made of, as values: the columns of its data list, its rows and
// totals rows, and the header text with the three lists as its print-out reads them.
#include <QString>
#include <QStringList>
#include <vector>

namespace common::report {

// Column alignment, as the list's column headers take it.
enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

struct Column {
    QString caption;
    int width = 0;          // twips
    int align = AlignLeft;
};

// One row of a list: the text of its first column and the cells of the following columns.
struct Line {
    QString text;
    QStringList cells;
};

// What a report computes: its data rows and its totals rows (a label and up to three values).
struct Rows {
    std::vector<Line> rows;
    std::vector<Line> totals;
};

// The header text and the data columns of one report number.
struct Layout {
    QString header;          // lines separated by CR LF
    std::vector<Column> columns;
};

// A list with its columns, as printed.
struct Table {
    std::vector<Column> columns;
    std::vector<Line> rows;
};

// The totals list of every report: a label column and three value columns, without captions.
std::vector<Column> TotalsColumns();

} // namespace common::report
