#pragma once
// The cash report of one register and period, without a window: its documents and totals read
// from KPKW, the proposal of the next report, the checks a report must pass (it continues the
// register's previous report exactly, it covers at least one document), its save into RK in
// one transaction (a change carries the new closing balance forward through the register's
// later reports in the same transaction) and its deletion. Dates always reach the database as
// bound values.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace domelta {

// One KP or KW document of a report's period, as the report lists it (its "Treść" column
// stays empty, so the operation is not read).
struct CashReportDocument {
    std::int32_t id = 0;
    vb::Date data;
    QString rodzaj;            // "KP" or "KW"
    std::int32_t numer = 0;
    QString numerR;
    vb::Currency wartosc;
    bool isReceipt() const;    // a KP
    QString NumberText() const;   // "KP 12/01/2024"
};

// The receipts and payments of a register's documents dated in a period, both ends included.
struct CashTotals {
    vb::Currency receipts, payments;
    int countKp = 0, countKw = 0;
};

// A report's value: period, register, balances, totals, counts and the documents it covers,
// in order of date, then ID.
struct CashReportValue {
    int kasa = 1;
    vb::Date odDnia, doDnia;
    vb::Currency opening;
    CashTotals totals;
    std::vector<CashReportDocument> documents;
    vb::Currency closing() const { return opening + totals.receipts - totals.payments; }
};

// A stored RK row.
struct StoredCashReport {
    std::int32_t id = 0;
    std::int32_t numer = 0;
    QString numerR;
    vb::Date odDnia, doDnia;
    int kasa = 0;
    vb::Currency opening, closing, receipts, payments;
    int countKp = 0, countKw = 0;
};

// The totals alone, as conditional sums over the period (no row for a kind reads 0).
CashTotals SumCashDocuments(dao::Database &db, int kasa, vb::Date odDnia, vb::Date doDnia);

// The documents of the period and their totals, with the given opening balance.
CashReportValue ComputeCashReport(dao::Database &db, int kasa, vb::Date odDnia, vb::Date doDnia,
                                  vb::Currency opening);

std::optional<StoredCashReport> ReadCashReport(dao::Database &db, std::int32_t id);

// The register's report that a report ending on `before` (or any, without it) follows: the one
// with the latest end date before it; of two ending on the same day the later stored. The
// report `excluding` is passed over.
std::optional<StoredCashReport> PreviousCashReport(dao::Database &db, int kasa,
                                                   std::optional<vb::Date> before = std::nullopt,
                                                   std::int32_t excluding = 0);

// The next report of a register: it starts the day after the latest report ends (or on the
// earliest document date of the file, or today, when the register has none), ends today,
// opens with the latest report's closing balance and takes the number after its number.
struct CashReportProposal {
    std::int32_t numer = 1;
    vb::Date odDnia, doDnia;
    vb::Currency opening;
};
CashReportProposal ProposeCashReport(dao::Database &db, int kasa, vb::Date today);

// The number a register's next report is offered when the register is chosen: one above the
// highest number of its reports ending in today's year, else the register's NR_RK counter.
std::int32_t ProposedCashReportNumber(dao::Database &db, int kasa, vb::Date today);

// The text after a number, composed as the cash documents compose theirs (ComposeNumerR) from
// the register's name in KASY: [RNr1 "/"] register name "/" year ["/" RNr2], cut to its column.
QString CashNumberText(dao::Database &db, int kasa, vb::Date date);

// Why a report cannot be stored; the message is the one the user is shown.
class CashReportRefused : public std::runtime_error {
public:
    explicit CashReportRefused(const QString &message);
    QString Message() const { return message_; }

private:
    QString message_;
};

inline constexpr const char *CashReportNothingToSave = "Nie ma co zapisywać";
inline constexpr const char *CashReportEndBeforeStart =
    "Data w polu [Do dnia] nie może być wcześniejsza niż data w polu [Od dnia].";

// Refuses (CashReportRefused) a period that does not start the day after the previous report
// of the register ends: the message names that report's period. `changing` is the report being
// changed (0 for a new one); a change that keeps the report's stored start passes, so that a
// report stored before the check can still be corrected. A change of a report that no longer
// exists is refused.
void CheckCashReportPeriod(dao::Database &db, int kasa, vb::Date odDnia, vb::Date doDnia, std::int32_t changing);

// What the user asks to store.
struct CashReportEntry {
    std::int32_t id = 0;       // 0: a new report; else the report being changed
    std::int32_t numer = 0;
    QString numerR;
    int kasa = 1;
    vb::Date odDnia, doDnia;
};

// Stores the report in one transaction and returns its ID. The documents, totals and opening
// balance are read again here: a new report opens with the previous report's closing balance,
// a changed one keeps its stored opening balance and passes its closing balance on to the
// register's reports that end after it (their own totals, counts, numbers and periods stay).
// Refuses a period that does not continue the previous report, an end before the start, a
// period without documents, and a change of a report that no longer exists; a database error
// leaves nothing stored and reaches the caller.
std::int32_t SaveCashReport(dao::Database &db, const CashReportEntry &entry);

// Deletes a stored report; the register's report counter steps back when the report carried
// the last number issued. The documents of its period stay, no balance moves.
void DeleteRk(dao::Database &db, std::int32_t id);

} // namespace domelta
