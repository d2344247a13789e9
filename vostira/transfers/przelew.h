#pragma once
// A transfer document (a row of PRZELEWY) as a value, and its issue, correction and deletion.
// Each stores the row, links the recipient to the contractors, and moves the balance of the
// company account (FIRMA and the loaded accounts) in one transaction: a refusal or a failing
// write leaves the rows and the balances as they were.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vostira {

struct TransferValue {
    std::int32_t id = 0;        // 0: a new document; else the stored row being corrected
    std::int16_t rodzaj = 1;    // 1..6
    std::int16_t bankNr = 1;    // payer account slot 1..40
    QString bankFirmy;          // the slot's bank name as chosen
    QString kontoFirmy;         // its account number; " " for kinds not paid from an account
    QString klientNazwa, klientNazwa1, klientUlica, klientKod, klientMiasto, klientNip, klientBank, klientKonto;
    QString zaDokument;
    vb::Currency wartosc;       // stored as its absolute value
    std::optional<vb::Date> dataDokumentu;
    std::int16_t zusNrRachunku = -1, zusTypWplaty = -1, zusRok = 0, zusMiesiac = 0;
    QString zusNrDeklaracji;
    std::int16_t podRok = 0, podTypOkresu = -1;
    QString podNrOkresu, podSymbol, podIdentyfikacja;
};

// A document that cannot be stored: the field it concerns (a column name) and the message.
class TransferRefused : public std::runtime_error {
public:
    TransferRefused(const QString &field, const QString &message)
        : std::runtime_error(message.toStdString()), field_(field), message_(message) {}
    const QString &Field() const { return field_; }
    const QString &Message() const { return message_; }

private:
    QString field_;
    QString message_;
};

struct IssueOutcome {
    std::int32_t id = 0;          // the row's ID
    std::int32_t klientId = 0;    // the contractor linked
    bool contractorAdded = false;
};

// What is asked of a document before it is stored. Window: everything the transfer window asks
// (required texts) on top of what the table needs; the window itself asks the user about a
// recipient account that fails common::CheckNrb (wrong check digits, or a text that makes no
// account number) with common::ConfirmNrb. Table: what the table needs, and a recipient account
// that is empty or passes common::CheckNrb, for a transfer handed over without a person (the
// automation server).
enum class TransferChecks { Window, Table };

// Refuses what cannot be stored, before anything is written: no document date, a kind outside
// 1 to 6, a payer slot outside 1 to 40, a text longer than its column; with the window's
// checks also a required text left empty; with the table's a recipient account that fails
// common::CheckNrb (the reason of common::NrbProblem).
void CheckTransfer(const TransferValue &t, TransferChecks checks = TransferChecks::Window);

// Stores the document: a new row (id 0) or the correction of the stored one, DATA_SESJI
// `today`. The recipient is looked up by name in the contractors and added when missing. A
// new document lowers its slot's balance by its amount; a correction gives the old amount
// back to the old slot and takes the new one from the new slot. When `duePayment` names a
// scheduled payment, that payment is marked issued in `today`'s month in the same
// transaction. A refusal raises TransferRefused; a database failure its VbError; either way
// nothing is changed. The loaded balances move only after the transaction is committed.
IssueOutcome IssueTransfer(dao::Database &db, const TransferValue &t, vb::Date today,
                           const QString &duePayment = QString(), TransferChecks checks = TransferChecks::Window);

// Gives the document's amount back to its slot and deletes the row, in one transaction. A row
// that is gone already changes nothing; a slot outside 1 to 40 moves no balance.
void DeleteTransfer(dao::Database &db, std::int32_t id);

// Lowers the balance of the slot (in FIRMA and in the loaded accounts) by the amount, in a
// transaction of its own or the caller's; a negative amount raises it. A Null balance counts as
// 0. A slot outside 1 to 40 is refused (TransferRefused); FIRMA without a row raises 3021.
void SubtractFromAccountBalance(dao::Database &db, int slot, vb::Currency amount);

// The stored document, or nothing when no row has that ID.
std::optional<TransferValue> ReadTransfer(dao::Database &db, std::int32_t id);

} // namespace vostira
