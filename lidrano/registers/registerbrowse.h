#pragma once
// What the register browse window computes, without a window: the query of its filters over a
// fixed list of columns, the completion of a row's payment, the removal of a row with its
// posting, and the print keys. Rows are addressed by their ID, never by their number: numbers
// may repeat, and browsing never renumbers.
#include "common/keysetsource.h"
#include "lidrano/registers/registergrid.h"
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/books/bookscontext.h"
#include <QStringList>
#include <cstdint>
#include <optional>

namespace lidrano {

// ---- The query

struct RegisterBrowseFilter {
    int kind = 0;                // the kind: a position of `lsttyp` (RegisterKinds)
    int year = 0;                // the working year: rows whose ROK is that year
    int month = 0;               // 1-12; 0 the whole year ("-Wszystkie-")
    bool equipmentOnly = false;  // "Tylko wyposażenie": equipment only (purchase kinds with marks)
    bool civilLawOnly = false;   // "Tylko czynności cyw.-prawne"
    int turnoverKind = -1;       // a kind of turnover by its position; -1 every kind ("Wszystkie")
};

// The rows of the filter in the order of their numbers (equal numbers in the order they were
// stored), keyed by ID, with the given columns. The conditions come in the order year, month,
// correction mark, the two marks, unsettled (from 2000 on), kind of turnover; every value is a
// parameter.
common::KeysetQuery RegisterBrowseQuery(const QString &table, const QStringList &columns, const RegisterBrowseFilter &filter);

// What of a register year table the window can list.
struct RegisterTableColumns {
    bool exists = false;
    QStringList present;          // the layout's columns the table has, in the layout's order
    QStringList missingFilter;    // the columns the filter's conditions test that it lacks
};
// The columns of a table in capitals; nothing when there is no such table.
std::optional<QStringList> ReadTableColumns(dao::Database &db, const QString &table);
RegisterTableColumns RegisterColumnsOf(const std::optional<QStringList> &tableColumns,
                                       const std::vector<RegisterGridColumn> &layout, const RegisterBrowseFilter &filter);

// ---- Payment completion

// The amount typed in answer to "Podaj wpłacona kwotę: ": blanks are left out and the regional
// number format read; nothing for a text that is no amount.
std::optional<vb::Currency> ParsePaidAmount(const QString &text);

struct PaymentState {
    vb::Currency zaplacono;   // ZAPLACONO: paid so far
    vb::Currency pozostalo;   // POZOSTALO: still to pay
};
// Adds the amount, rounded to the grosz, to what the row with that ID has paid and works out
// again what remains of its gross total (both to the grosz; no limits: it may go below 0), in
// one statement. Nothing when the table has no such row. Raises the database's error.
std::optional<PaymentState> CompletePayment(dao::Database db, const QString &table, std::int32_t id, vb::Currency amount);

// ---- Removing a row with its posting

struct RegisterDeletePlan {
    VatRegister reg = VatRegister::Purchases;
    QString table;
    std::int32_t id = 0;
    std::int32_t lp = 0;
    bool periodOpen = true;       // the row and its posting lie in the open period of the working year
    std::int32_t ksiegaId = 0;    // the ledger row posted from it, to go with it (0: none, or gone)
    std::int32_t ryczaltId = 0;   // the lump-sum row posted from it, to go with it
};

// What removing the register row with that ID involves; nothing when there is no such row.
// The ledger row is the one ID_W_KSIEDZE names, for a purchase or for a company keeping the
// KPiR; the lump-sum row the one ID_W_RYCZALCIE names for a purchase, ID_W_KSIEDZE for a sale
// of a company keeping the lump-sum record. A row without a date is judged by its month.
std::optional<RegisterDeletePlan> PlanRegisterDelete(const BooksContext &ctx, VatRegister reg, std::int32_t id,
                                                     const LedgerPoster &ledger);
// "Nie można usunąć tego wpisu, ...": the row or its posting lies in a closed period.
QString RegisterDeleteClosedText();
// Removes the register row and its ledger or lump-sum row in one transaction: all of it or
// nothing. The row and its posting are judged again inside the transaction, by
// BooksContext::ClosedNow: false, and nothing removed, when one of them lies in a closed period
// by now (RegisterDeleteClosedText). Raises the database's error (3021 when a row is gone).
// Renumbers nothing.
[[nodiscard]] bool DeleteRegisterRow(const BooksContext &ctx, const RegisterDeletePlan &plan, LedgerPoster &ledger);

// ---- Printing

// The key "&Drukuj" prints for a kind (with "Tylko wyposażenie" ticked or not); empty when
// the kind prints nothing.
QString RegisterPrintKey(int kind, bool equipmentOnly);
// The key "Drukuj akcyzę" prints for a kind; empty when it prints nothing.
QString RegisterExcisePrintKey(int kind);

} // namespace lidrano
