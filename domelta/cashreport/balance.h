#pragma once
// The cash balance of a register up to a date, without a window: the register's KP and KW
// documents dated up to the date (with their lines) and its cash reports that begin by then are
// replaced by one opening document carrying their net amount, and the date is recorded as the
// register's balance date. Restarting the register's numbering at 1 is the caller's choice.
// The whole run is one transaction: a failure leaves every row as it was.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>

namespace domelta {

inline constexpr const char *BalanceContractor = "Bilans kasy";

struct CashBalanceResult {
    vb::Currency receipts, payments;   // of the documents replaced
    QString rodzaj;                    // of the opening document: "KW" when payments exceed receipts
    std::int32_t numer = 0;            // its number
    vb::Currency wartosc;              // its amount, the net difference
    std::int32_t documentId = 0;
};

// Runs the balance of register `kasa` at `date`; with resetNumbering the next KP, KW and cash
// report of the register are numbered 1 again. The opening document is number 1 of its kind
// when no document of its kind, register and year after the date carries that number (else the
// next free one from the counter on), and the register's counter of its kind moves past it. A
// register without its KASY row raises error 3021 (no current record) and changes nothing.
CashBalanceResult RunCashBalance(dao::Database &db, int kasa, vb::Date date, bool resetNumbering);

// The questions the window asks before the run.
QString CashBalanceQuestion(const QString &registerName, vb::Date date);
QString CashBalanceNumberingQuestion(const QString &registerName);

} // namespace domelta
