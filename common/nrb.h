#pragma once
// The check digits of a bank account number, one rule wherever a number is typed or handed over.
// A Polish number (NRB) is 26 digits, written with blanks or dashes, with or without "PL" in
// front; its first two digits are the IBAN check digits. A number with another country's code
// in front is checked as an IBAN. A text without any digit (a bank's name, "numer konta") is no
// number and is not checked. A person is asked about a number that fails (ConfirmNrb); a call
// without a person refuses it with the reason (NrbProblem).
#include <QString>

namespace common {

enum class NrbCheck {
    NotANumber,         // empty, or no digit at all: nothing to check
    Valid,              // the check digits agree
    WrongCheckDigits,   // an NRB or IBAN whose check digits do not agree
    Malformed,          // digits that make neither an NRB (26 digits) nor an IBAN
};

NrbCheck CheckNrb(const QString &text);

// Why the number cannot be taken as it stands; empty when it can.
QString NrbProblem(const QString &text);

// Before a person stores an account number: true when it may be stored (no number to check,
// right check digits, or the answer "Tak" to the question about it).
bool ConfirmNrb(const QString &text, const QString &title);

} // namespace common
