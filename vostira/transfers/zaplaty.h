#pragma once
// Scheduled payments (CYKLICZNE) that fall due, and the amounts of one day's bank transfers
// for the collective statement.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace vostira {

// The month a payment was last issued in, as stored in LASTWYSTAWM: months counted from
// January 2000 (month 1), so that a payment issued in March is due again the next March.
// 0 is a payment never issued.
std::int16_t IssuedMonthKey(vb::Date day);

struct DuePayment {
    QString nazwa;
    std::int16_t dzienPlatnosci = 0;
};

// The payments due on `today`: due in today's month, offered from DZIEN_ALARMU on, and not
// issued yet in today's month of today's year; by day of payment, then name.
std::vector<DuePayment> FindDuePayments(dao::Database &db, vb::Date today);

// The due list's line ("10 - Czynsz") and the name read back from one (split at the first "-").
QString DueLine(const DuePayment &p);
QString NameFromDueLine(const QString &line);

// Marks the payment issued in `today`'s month; raises 3021 when no payment has that name.
// Called by the issue of the transfer filled from it, inside that transaction.
void MarkPaymentIssued(dao::Database &db, const QString &nazwa, vb::Date today);

// The amounts of the ordinary bank transfers (kind 1) dated `day` from account slot `slot`,
// in storage order.
std::vector<vb::Currency> DayTransferAmounts(dao::Database &db, int slot, vb::Date day);
vb::Currency Total(const std::vector<vb::Currency> &amounts);

} // namespace vostira
