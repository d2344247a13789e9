#pragma once
// The cash registers of the open company: the register lists, the number a document or cash
// report is proposed, the user texts of that number, the counters and balances, and the
// deletion of a cash document or report with the corrections it needs.
//
// KASY is the record; State().CashRegisters is its copy in memory. Every writer here changes
// KASY inside a transaction and refreshes the registers it touched from KASY once that
// transaction is committed, so the copy never shows what was rolled back.
//
// A register's balance is the cash it holds: a KP raises it by its total, a KW lowers it by
// its total; a correction moves it by the difference and a deletion takes the document's
// effect back.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <set>

namespace forms {
class ComboBox;
}

namespace domelta {

inline constexpr int MaxRegister = 399;
inline constexpr int NumerRLength = 30;   // KPKW.NUMER_R and RK.NUMER_R

// The user texts of a document number (tWersja.RNr1 and RNr2; Null reads as empty).
struct NumberTexts {
    QString rnr1, rnr2;
};
NumberTexts ReadNumberTexts(dao::Database &db);

// The rest of a number after NUMER: "RNr1/" (when not empty), the register's name, "/", the
// year, then "/RNr2" (when not empty). Cut to the column's 30 characters, so that what the
// window shows is what is stored.
QString ComposeNumerR(const NumberTexts &texts, const QString &registerName, int year);

// How many registers the lists offer: tWersja.IleKas, 399 when empty, within 0 to 399.
int RegisterListCount(dao::Database &db);

// Fills a register list with the names of registers 1..RegisterListCount (position p is
// register p + 1) and selects register 1 when the list is not empty.
void FillKasyCombo(forms::ComboBox &list, dao::Database &db);

// The register a list position stands for (register 1 when nothing is selected).
int RegisterOfPosition(int position);

struct ProposedNumber {
    int nrKasy = 1;              // register 0 or below becomes register 1
    std::optional<std::int32_t> numer;   // none for an unknown kind
    QString numerR;
};

// The number proposed for the next document of `kind` ("KP", "KW" or "RK", case-blind) in the
// register, dated `docDate`, without consuming it. KP and KW take the register's counter; RK
// continues the highest report number of the register whose period ends in `today`'s year,
// and takes the register's RK counter when that year has none.
ProposedNumber FillDocumentNumber(dao::Database &db, int nrKasy, const QString &kind, vb::Date docDate, vb::Date today);

// Asks for the two user texts (input boxes titled "Numer", the stored texts proposed) and
// stores the first 5 and the first 10 characters. An empty answer or Cancel to either
// question stores nothing and returns false.
bool EditNumberTexts(dao::Database &db);

// The counter of `kind` in the register becomes n + 1 (0 restarts it at 1).
void SetNextNumber(dao::Database &db, const QString &kind, int nrKasy, std::int32_t n);

// The register's balance moves by the signed amount.
void ZwiekszStanKasy(dao::Database &db, int nrKasy, vb::Currency amount);

// What a cash document does to its register's balance: + its total for a KP, - for a KW.
vb::Currency BalanceEffect(const QString &rodzaj, vb::Currency total);

// Deletes the document and its lines, takes its effect off its register's balance, and steps
// the register's counter of its kind back when the document carried the last number issued.
// All in one transaction; a document that is gone already changes nothing.
void DeleteKpKw(dao::Database &db, std::int32_t id);

namespace cashdetail {
// Inside the caller's transaction: the KASY writes, and the registers touched (refreshed by
// RefreshRegisters once the caller has committed).
void MoveBalance(dao::Database &db, int nrKasy, vb::Currency amount);
// The counter column of the kind ("NR_KP", "NR_KW", "NR_RK"); raises 5 for another kind.
QString CounterColumn(const QString &kind);
std::int32_t StoredCounter(dao::Database &db, int nrKasy, const QString &kind);
void WriteCounter(dao::Database &db, int nrKasy, const QString &kind, std::int32_t next);
void RefreshRegisters(dao::Database &db, const std::set<int> &registers);
bool ValidRegister(int nrKasy);
// Whether a document of the kind in the register, dated in the year, other than `exceptId`,
// carries the number: two such documents would print the same whole number.
bool NumberTaken(dao::Database &db, const QString &kind, int nrKasy, int year, std::int32_t numer, std::int32_t exceptId);
// The number a document of the kind dated in the year gets in the register, decided inside the
// caller's transaction: `wanted` when no other document carries it, else the first number free
// from the register's counter on (and past `wanted`), so that a number proposed from memory and
// taken meanwhile by another program is never issued twice.
std::int32_t FreeNumber(dao::Database &db, const QString &kind, int nrKasy, int year, std::int32_t wanted,
                        std::int32_t exceptId);
} // namespace cashdetail

} // namespace domelta
