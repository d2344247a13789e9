#pragma once
// The check digit of a Polish NIP. A number typed with dashes, blanks or the "PL" prefix is a
// Polish NIP when ten digits remain; a number with another country's prefix is foreign and is
// not checked here, nor is a text of another length (the box's own check speaks of that).
#include <QString>

namespace common {

enum class NipDigit { NotPolish, Valid, WrongCheckDigit };

NipDigit CheckNipDigit(const QString &text);

// Before a tax number is stored: true when it may be stored (not a Polish NIP, a right check
// digit, or the user's "Tak" to the question about a wrong one).
bool ConfirmNipCheckDigit(const QString &text, const QString &title);

} // namespace common
