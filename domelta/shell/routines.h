#pragma once
// domelta's own variants of shared routines: the amount of a cash form's box, the year and
// month lists of its criteria windows, and the name of a dictionary row by its id.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <cstdint>

namespace forms {
class ComboBox;
}

namespace domelta {

// The amount a box holds: the caller's text is left trimmed and without its blanks, no-break
// spaces and closing "zł" ("1 234,50 zł" reads 1234.50). A text that does not convert is tried
// once more with its first "." made "," (or, without a ".", its first "," made "."), which
// stays in the caller's text; what still does not convert, and an empty text, is 0.
vb::Currency ParseAmount(QString &text);

// "1995" .. "2023", rising.
QStringList YearList();
// "Styczeń" .. "Grudzień"; a month's index is its number less 1.
QStringList MonthList();

// Empties the box and adds the years; unless noDefault, shows the given year (today's).
void FillYearCombo(forms::ComboBox &combo, bool noDefault, vb::Date today);
// Empties the box and adds the months; unless noDefault, selects the given date's month.
void FillMonthCombo(forms::ComboBox &combo, bool noDefault, vb::Date today);

// The tables whose rows have a name: the registers, operations, line texts and contractors.
enum class NamedTable { Kasy, Operacja, Tresc, Kontrahenci };

// NAZWA of the row with this ID; an empty text for id 0 without reading the database. A row
// that does not exist, or a Null name, raises the database's error to the caller.
QString GetNazwaById(dao::Database &db, std::int32_t id, NamedTable table);

} // namespace domelta
