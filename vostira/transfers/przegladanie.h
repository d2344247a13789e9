#pragma once
// The stored transfer documents that match the browse criteria.
#include "common/browseperiod.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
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

// In storage order (ascending ID).
std::vector<BrowseLine> FindTransfers(dao::Database &db, const BrowseCriteria &c);

// The line shown for a document: its date, the kind's name when every kind is listed, and the
// amount in the given format.
QString BrowseLineText(const BrowseLine &l, bool withKind, const QString &amountText);

} // namespace vostira
