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
// 0 is a payment never issued. Files of the earlier layout hold the month alone (1 to 12):
// such a value keeps its meaning, the month of the last issue in a year not recorded.
std::int16_t IssuedMonthKey(vb::Date day);

// Gives a month number alone (1 to 12) other than `today`'s month the year it must have had:
// the latest such month before `today`. Any later due test reads it as it did (issued in
// another month than the present one), and a payment due once a year is offered again in
// that month of the next year. This month's number stays as it is: it may be this month's.
void DateMonthOnlyIssues(dao::Database &db, vb::Date today);

struct DuePayment {
    QString nazwa;
    std::int16_t dzienPlatnosci = 0;
};

// The payments due on `today`: due in today's month, offered from DZIEN_ALARMU on, and not
// issued yet in today's month of today's year (a month number alone equal to today's month
// counts as issued this month); by day of payment, then name. Month numbers alone are first
// dated (DateMonthOnlyIssues) when the file can be written.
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
