#pragma once
// The check digits of a bank account number, one rule wherever a number is typed or handed over.
// A Polish number (NRB) is 26 digits, written with blanks or dashes, with or without "PL" in
// front; its first two digits are the IBAN check digits. A number with another country's code
// in front is checked as an IBAN. An empty field (or one of blanks only) holds no number and
// is not checked; any other text that makes no number ("brak", "abc", a bank's name) fails as
// a malformed number does. A person is asked about a number that fails (ConfirmNrb); a call
// without a person refuses it with the reason (NrbProblem).
#include <QString>

namespace common {

enum class NrbCheck {
    Empty,              // empty or blanks only: nothing to check
    Valid,              // the check digits agree
    WrongCheckDigits,   // an NRB or IBAN whose check digits do not agree
    Malformed,          // a text that makes neither an NRB (26 digits) nor an IBAN, one
                        // without any digit too
};

NrbCheck CheckNrb(const QString &text);

// Why the number cannot be taken as it stands; empty when it can.
QString NrbProblem(const QString &text);

// Before a person stores an account number: true when it may be stored (an empty field, right
// check digits, or the answer "Tak" to the question about it).
bool ConfirmNrb(const QString &text, const QString &title);

} // namespace common
