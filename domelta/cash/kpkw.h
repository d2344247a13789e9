#pragma once
// A KP (cash receipt) or KW (cash payment) document as a value, and its save: the contractor
// found by name or added, the KPKW row and its lines, the register's balance and counter, all
// in one transaction. A refusal or a failing write stores nothing.
#include "common/fieldrefused.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace domelta {

inline constexpr int MaxKpKwLines = 40;
inline constexpr int KpKwTextLength = 50;   // a line's text and account, the operation

struct KpKwLine {
    QString tresc;
    vb::Currency wartosc;
    QString konto;
};

struct KpKwDocument {
    std::int32_t id = 0;            // 0: a new document; else the stored one being corrected
    QString rodzaj = QStringLiteral("KP");   // "KP" or "KW"
    std::int32_t numer = 0;
    // The number is the one proposed from the loaded registers, not typed by the user: past the
    // register's counter as the file holds it at the store (restarted by a cash balance, or set
    // lower, in another program) it gives way to the register's next number.
    bool numerProposed = false;
    QString numerR;
    QString klientNazwa, klientNazwa1, klientUlica, klientKod, klientMiasto, klientNip;
    QString operacja;
    int nrKasy = 1;
    std::optional<vb::Date> data;
    std::vector<KpKwLine> lines;

    // The sum of the lines: the document's total.
    vb::Currency Total() const;
};

struct KpKwSaved {
    std::int32_t id = 0;
    std::int32_t numer = 0;         // the number stored (another than the document's when that was
                                    // taken, or proposed past the counter)
    std::int32_t klientId = 0;
    bool contractorAdded = false;
};

// Refuses, naming the field (a KPKW column, "LISTA" for the lines), what cannot be stored: an
// empty name ("To pole nie może być puste"), no lines ("Brak kwot"), more than 40 lines, a kind
// other than KP or KW, a register outside 1 to 399, no date, a number below 1, a text longer
// than its column.
void CheckKpKw(const KpKwDocument &d);

// Stores the document. Its number is checked inside the transaction against the documents of
// its kind, register and year: a number another document carries (issued meanwhile by another
// program) gives way to the first free one from the register's counter on, and KpKwSaved::numer
// says which was stored. A new one with number 0 takes its register's next number of its kind,
// read inside the transaction, and so does a proposed number past that counter; a typed number
// past it is kept when free. A correction keeps its stored number. A new one (id 0) raises its
// register's balance by its total for a KP and lowers it for a KW, and the register's counter
// of its kind becomes the number after the document's (never lower than it was). A correction
// takes the stored document's effect off its register and puts the new one on the register
// chosen now (the difference when that is the same register), replaces all lines, and advances
// that register's counter only when the number reaches it. A correction of a document deleted
// meanwhile is refused (3167) and stores nothing. The loaded registers follow KASY once the
// transaction is committed.
KpKwSaved SaveKpKw(dao::Database &db, const KpKwDocument &d);

// The stored document with its lines in stored order, or nothing when no row has that ID.
std::optional<KpKwDocument> ReadKpKw(dao::Database &db, std::int32_t id);

} // namespace domelta
