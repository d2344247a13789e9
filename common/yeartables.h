#pragma once
// Year tables: every register keeps one table per tax year, named from a base and the last
// two digits of the year ("STALE" in 2003 is "STALE03"). The year's tax constants (STALE)
// give the rates. Also the calendar rules the year lists and the date
// pickers share.
#include "platform/vb/variant.h"
#include <QString>
#include <vector>

namespace common {

// The working year's table of a base: the base, in the case it was given, followed by the
// last two digits of TaxYear. Whether such a table exists is the caller's concern.
QString GetYearTable(const QString &base);

// The same for a given four-digit year.
QString YearTableName(const QString &base, int year);

// ---- Calendar
// The year of vb's clock (tests set it; never the machine's date in a test).
int CurrentYear();
// The years of a year list: firstYear up to the current year, and at least up to 2023 (the
// last year whose tables a company database is known to have).
std::vector<int> YearListYears(int firstYear);
// Gregorian leap years: every fourth year, but not centuries unless divisible by 400.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);   // month 1-12; 0 for another month

// ---- Tax constants of the working year (table GetYearTable("stale"), rows ID / WARTOSC)
// The values of the constants with these IDs, in the same order, read from one pass over the
// table. An ID the table lacks raises vb::VbError 3021 naming the ID and the table: a missing
// constant is never answered with another row's value.
std::vector<vb::Variant> ReadStaleValues(const std::vector<int> &ids);
vb::Variant ReadStaleValue(int id);

} // namespace common
