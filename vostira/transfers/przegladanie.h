#pragma once
// The stored transfer documents that match the browse criteria.
#include "common/browseperiod.h"
#include "common/keysetsource.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace vostira {

// The period of DATA_DOKUMENTU.
struct BrowseCriteria : common::BrowsePeriod {
    int kind = 0;                     // 0 every kind
    std::optional<std::int32_t> klientId;
    std::optional<QString> bankName;  // the payer bank's name as stored
};

struct BrowseLine {
    std::int32_t id = 0;
    std::int16_t rodzaj = 0;
    std::optional<vb::Date> data;
    vb::Currency wartosc;
};

// The documents of the criteria in storage order (ascending ID, the key); the values are bound.
common::KeysetQuery TransferBrowseQuery(const BrowseCriteria &c);
// The document of a row of that query.
BrowseLine TransferBrowseLine(const dao::Recordset &row);
// The cells of a row of that query: its line (BrowseLineText, the amount in the currency
// format from the stored value), then its RODZAJ as a number.
QStringList TransferBrowseCells(bool withKind, const dao::Recordset &row);
// The kind of the cells of a line (0 for a row that is gone).
std::int16_t TransferBrowseKind(const QStringList &cells);

// Every document of the query, read at once.
std::vector<BrowseLine> FindTransfers(dao::Database &db, const BrowseCriteria &c);

// The line shown for a document: its date, the kind's name when every kind is listed, and the
// amount in the given format.
QString BrowseLineText(const BrowseLine &l, bool withKind, const QString &amountText);

} // namespace vostira
