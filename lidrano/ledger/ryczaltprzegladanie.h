#pragma once
// What the lump-sum record's browse window computes, without a window: the grid's columns of a
// working year (one rate column for each column of the year's table, RyczaltRateCount), the query of its three filters,
// the cells of a row, and the removal of one row with its checks and the unlinking of the VAT
// register rows posted to it.
#include "common/keysetsource.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/ledger/ryczaltrow.h"
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace forms {
class MSFlexGrid;
}

namespace lidrano {

// ---- The grid's columns

enum class RyczaltCellKind : std::uint8_t {
    Text,     // the column's value as text ("" for an empty one)
    Date,     // the short date form; an empty date an empty cell
    Address,  // street + ", " + postal code + " " + town
    Amount,   // "### ### ##0.00"; an empty amount shows 0,00
};

struct RyczaltGridColumn {
    const char *header;  // null for a rate column: the rate of the year + " %"
    int rate;            // 1-10 for the rate columns, else 0
    int width;           // twips
    int alignment;       // forms::MSFlexGrid::Alignment
    RyczaltCellKind kind;
    const char *column;  // the column shown (none for the address)
};

// The columns of a working year's grid: 10 besides the year's rate columns (16 up to 2015, 17 to
// 2020, 18 in 2021, 20 from 2022).
std::span<const RyczaltGridColumn> RyczaltGridLayout(int year);
// The headings of a layout; the rate columns show rates[rate] + " %".
QStringList RyczaltGridHeadings(std::span<const RyczaltGridColumn> layout, const RyczaltRateTexts &rates);
// The cells of the recordset's current row (a recordset of RyczaltBrowseQuery).
QStringList RyczaltGridCells(std::span<const RyczaltGridColumn> layout, const dao::Recordset &row);
// Shapes the grid: its heading row (700 twips high), widths and alignments, rows of 400 twips,
// bound to a source of no rows until the first query.
void InitRyczaltGrid(forms::MSFlexGrid &grid, std::span<const RyczaltGridColumn> layout, const RyczaltRateTexts &rates);

// ---- The query

struct RyczaltBrowseFilter {
    int rok = 0;            // the working year: rows whose ROK is that year
    int miesiac = 0;        // 1-12; 0 the whole year ("-Wszystkie-")
    int korekta = 0;        // 0 the ordinary entries, 1 the correcting documents
    int grupa = -1;         // a kind of turnover by its position; -1 every kind ("Wszystkie")
};

// The rows of the filter in the order of their numbers (equal numbers in the order stored);
// every value is a parameter.
common::KeysetQuery RyczaltBrowseQuery(const QString &table, std::span<const RyczaltGridColumn> layout,
                                       const RyczaltBrowseFilter &filter);

// ---- Removing one row

struct RyczaltRegisterLink {
    QString table;          // EWIDSPRZ_VATyy or EWIDZAK_VATyy
    QString column;         // the link column that names the lump-sum row
    QString registerName;   // "ewidencji sprzedaży VAT", "ewidencji zakupów VAT"
    std::int32_t id = 0;
    std::int32_t lp = 0;
    QString nrDowodu;
};

struct RyczaltDeletePlan {
    std::int32_t id = 0;
    RyczaltRow row;                          // as stored
    bool periodOpen = true;                  // its date lies in the working year after the closed month
    std::vector<RyczaltRegisterLink> links;  // register rows of the working year posted to it
};

// What removing the row of the working year's record with that ID involves; nothing when there
// is no such row. A row without a date is judged by its month. The register rows posted to it
// are those whose ID_W_RYCZALCIE names it and, in a company keeping the lump-sum record, the
// sales rows whose ID_W_KSIEDZE does (the sales register keeps the lump-sum link there).
std::optional<RyczaltDeletePlan> PlanRyczaltDelete(const BooksContext &ctx, std::int32_t id);
// "Czy usunąć wpis w Ryczałcie ?", and for a row that register rows are posted to, which they
// are and that they stay, no longer linked.
QString RyczaltDeleteQuestion(const RyczaltDeletePlan &plan);
// Removes that one row (never others sharing its number) and sets the links of the register
// rows posted to it to 0, in one transaction: all of it or nothing. The row is judged again
// inside the transaction, by BooksContext::ClosedNow: false, and nothing removed, when it lies
// in a closed period by now (KsiegaDeleteClosedText). Raises the database's error (3021 when the
// row is gone).
[[nodiscard]] bool DeleteRyczalt(const BooksContext &ctx, const RyczaltDeletePlan &plan);

} // namespace lidrano
