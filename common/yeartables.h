#pragma once
// Year tables: every register keeps one table per tax year, named from a base and the last
// two digits of the year ("KSIEGA" in 2003 is "KSIEGA03").
#include <QString>

namespace common {

// The working year's table of a base: the base, in the case it was given, followed by the
// last two digits of TaxYear. Whether such a table exists is the caller's concern.
QString GetYearTable(const QString &base);

// The same for a given four-digit year.
QString YearTableName(const QString &base, int year);

} // namespace common
