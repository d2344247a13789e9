#pragma once
// The fixed Polish regional rules of the programs, whatever the machine's locale:
// decimal comma, groups of three digits separated by a blank, dates as dd-mm-yyyy.
// The "regional settings" the programs read are the settings of this layer.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>

namespace vb::locale {

struct RegionalSettings {
    QChar decimalSeparator = u',';
    QChar groupSeparator = u' ';
    QString shortDateFormat = QStringLiteral("dd-MM-yyyy"); // the form VB reports as the short date
    QChar dateSeparator = u'-';
    QString currencySymbol = QStringLiteral("zł");
};

// The settings in force (tests may change them to exercise the start-up date-format warning).
RegionalSettings &regional();
void resetRegional();

// Numbers as the user types them: optional sign, digits with optional blank groups,
// a decimal comma (a dot is taken too), an optional exponent and an optional trailing "zł".
// Returns false when the text is not a number.
bool parseNumber(const QString &text, double &out);
bool parseCurrency(const QString &text, Currency &out);
// Dates as the user types them: dd-mm-yyyy, dd/mm/yyyy, dd.mm.yyyy, yyyy-mm-dd, with an optional time;
// a time alone (hh:mm[:ss]) is that time on day zero.
bool parseDate(const QString &text, Date &out);

// CStr of a number: up to `digits` significant digits, decimal comma, no grouping.
QString numberToString(double d, int digits);
QString currencyToString(Currency c);
// CStr of a date: dd-mm-yyyy, with " hh:mm:ss" when the time is set; a date on day zero
// (30-12-1899) shows only its time.
QString dateToString(Date d);

} // namespace vb::locale
