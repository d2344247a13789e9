#pragma once
// What the ledger browse windows compute, without a window: the grid's columns of each working
// year (kept as data), the query of the three filters over a fixed list of columns, the cells
// of a row, the renumbering a result of unnumbered rows calls for, and the removal of one
// ledger row with its checks and the unlinking of the register rows posted to it.
#include "common/keysetsource.h"
#include "lidrano/ledger/ksiegarow.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QStringList>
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

enum class KsiegaCellKind : std::uint8_t {
    Text,     // the column's value as text ("" for an empty one)
    Date,     // dd-mm-yyyy; an empty date shows the working date
    Address,  // street, postal code and town, one blank between them
    Amount,   // "### ### ##0.00"; an empty amount shows 0,00
};

struct KsiegaGridColumn {
    const char *header;
    int width;           // twips
    int alignment;       // forms::MSFlexGrid::Alignment
    KsiegaCellKind kind;
    const char *column;  // the ledger column shown (none for the address)
};

// The columns of the working year's grid: 17 up to 2008 (advertising in "Kol.12"), 16 from 2009
// to 2015, 18 from 2016 (the research costs' description and amount before the remarks).
std::span<const KsiegaGridColumn> KsiegaGridLayout(int year);
// The ledger columns a layout reads, in its order.
QStringList KsiegaLayoutColumns(std::span<const KsiegaGridColumn> layout);
// The cells of the recordset's current row (a recordset of KsiegaBrowseQuery).
QStringList KsiegaGridCells(std::span<const KsiegaGridColumn> layout, const dao::Recordset &row, vb::Date workDate);
// Shapes the grid for the layout: its heading row (fixed, 700 twips high) with the columns'
// headings, widths and alignments, the first `fixedCols` columns fixed, rows of 400 twips, and
// binds it to a source of no rows (until the first query), which it returns.
std::shared_ptr<common::KeysetGridSource> InitKsiegaGrid(forms::MSFlexGrid &grid, std::span<const KsiegaGridColumn> layout,
                                                         int fixedCols = 0);
// A source of no rows.
std::shared_ptr<common::KeysetGridSource> EmptyKsiegaSource();

// ---- The query

struct KsiegaBrowseFilter {
    int rok = 0;                 // the working year: rows whose ROK is that year
    int miesiac = 0;             // 1-12; 0 the whole year ("-Wszystkie-")
    bool tylkoKorekty = false;   // "Tylko korekty": correcting documents only
    int grupa = -1;              // a kind of turnover by its position; -1 every kind ("Wszystkie")
};

// The rows of the filter, in the order of their numbers (equal numbers in the order they were
// stored), with the layout's columns. The clauses come in the order year, month, corrections,
// kind; every value is a parameter.
common::KeysetQuery KsiegaBrowseQuery(const QString &table, std::span<const KsiegaGridColumn> layout,
                                      const KsiegaBrowseFilter &filter);
// The columns the query reads that the table lacks (all of them when there is no such table).
QStringList MissingColumns(dao::Database &db, const common::KeysetQuery &query);

// ---- Renumbering

// A result whose lowest number is 0 holds rows stored without a number (postings of corrected
// register rows): the working year's ledger is then renumbered from January, the user being
// asked for the first number (RenumberLp). `firstLp` is the number of the result's first row as
// the grid shows it. True when it renumbered.
bool RenumberWhenUnnumbered(int rowCount, const QString &firstLp);

// ---- Removing one row

struct KsiegaRegisterLink {
    QString table;          // EWIDSPRZ_VATyy or EWIDZAK_VATyy
    QString registerName;   // "ewidencji sprzedaży VAT", "ewidencji zakupów VAT"
    std::int32_t id = 0;
    std::int32_t lp = 0;
    QString nrDowodu;
};

struct KsiegaDeletePlan {
    std::int32_t id = 0;
    KsiegaRow row;                          // as stored
    bool periodOpen = true;                 // its date lies in the working year after the closed month
    std::vector<KsiegaRegisterLink> links;  // register rows of the working year posted to it
};

// What removing the row of the ledger table with that ID involves; nothing when there is no
// such row. A row without a date is judged by its month.
std::optional<KsiegaDeletePlan> PlanKsiegaDelete(dao::Database &db, const QString &table, std::int32_t id);
// The question before the removal: "Czy usunąć wpis w Księdze ?", and for a row that register
// rows are posted to, which they are and that they stay, unlinked.
QString KsiegaDeleteQuestion(const KsiegaDeletePlan &plan);
// "Nie można usunąć tego wpisu, ...": the row lies in a closed period or another year.
QString KsiegaDeleteClosedText();
// Removes that one row (never the others sharing its number) and sets the link of the register
// rows posted to it to 0 (not posted), in one transaction: all of it or nothing. The row is
// judged again inside the transaction, by the closed period the settings hold then: false, and
// nothing removed, when it lies in a closed period by now (KsiegaDeleteClosedText). Raises the
// database's error (3021 when the row is gone).
[[nodiscard]] bool DeleteKsiega(dao::Database &db, const QString &table, const KsiegaDeletePlan &plan);

// The IDs of the ledger rows numbered lp, in the order they were stored.
std::vector<std::int32_t> KsiegaIdsWithLp(dao::Database &db, const QString &table, std::int32_t lp);

} // namespace lidrano
