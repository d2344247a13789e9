#pragma once
// An amount of money in Polish words for printed documents ("Słownie: ..."): the whole złoty
// in words with the right form of "złoty", then the grosze. lidrano and domelta write the
// grosze as a fraction in figures ("56/100"), vostira in words ("pięćdziesiąt sześć groszy").
#include "platform/vb/currency.h"
#include <QString>

namespace common {

enum class GroszeForm { Figures, Words };

// The words for the absolute amount, rounded half up to whole grosze, separated by single
// blanks; empty for an amount that rounds to zero. Above 999 999 999 999.99 it shows
// "Kwota - ... - jest za duża. Nie potrafię przedstawić jej słownie" titled "Przekroczony
// zakres" and returns the amount in figures (" 1000000000000.5").
QString AmountInWords(vb::Currency amount, GroszeForm grosze = GroszeForm::Figures);

// The word table: kind 0 units and teens (n 0-19), 1 tens (0-9), 2 hundreds (0-9); kinds 3-7
// the forms of grosz, złoty, tysiąc, milion, miliard by a selector (20: a group of zero, 21: a
// group of one, 2-4: the few form, 0, 1 and 5-19: the many form). Anything else is empty.
QString NumberWord(int kind, int n);

} // namespace common
