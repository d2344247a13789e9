#pragma once
// The stored cash documents (KP or KW) or cash reports of one register and period that the
// browse window lists, each with its line of text.
#include "common/browseperiod.h"
#include "common/keysetsource.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace domelta {

// The period: of DATA_DOKUMENTU for documents, of OD_DNIA for reports.
struct CashBrowseCriteria : common::BrowsePeriod {
    int kind = 0;                 // 0 KP, 1 KW, 2 cash reports
    int nrKasy = 1;
    std::optional<std::int32_t> klientId;   // documents only
};

struct CashBrowseRow {
    std::int32_t id = 0;
    QString kind;                 // "KP", "KW" or "RK"
    QString text;
};

// Documents dated in the period (reports whose period starts in it), of the register, by
// NUMER then ID; the key is the row's ID. The values are bound, never spliced into the query.
common::KeysetQuery CashBrowseQuery(const CashBrowseCriteria &c);
// The cells of a row of that query: its line of text, then its kind (a document's RODZAJ as
// stored, "RK" for a report). Amounts and dates are formatted from the values as stored.
QStringList CashBrowseCells(int kind, const dao::Recordset &row);
// The row behind a line of those cells.
CashBrowseRow CashBrowseRowOf(std::int32_t id, const QStringList &cells);

// Every row of the query, read at once.
std::vector<CashBrowseRow> FindCashDocuments(dao::Database &db, const CashBrowseCriteria &c);

} // namespace domelta
