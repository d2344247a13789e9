#pragma once
// The closed period: the company settings ZamknietyRok and ZamknietyMiesiac name the last
// closed month; every day up to the end of that month is closed. Entries may be saved only
// with a date of the working tax year after that month.
#include "platform/vb/date.h"
#include <QString>

namespace common {

// True when a date of the tax year lies after the closed month (closedYear 0 and closedMonth
// 0 close nothing).
bool IsDateInOpenPeriod(vb::Date date, int taxYear, int closedYear, int closedMonth);

// The last closed month as the company's settings hold it; a missing setting reads as 0.
struct ClosedPeriod {
    int year = 0;    // ZamknietyRok
    int month = 0;   // ZamknietyMiesiac
};

// The one reader of the open company's closed period. It reads the settings at every call, so
// that a period closed a moment ago is seen by the very next save; a setting that is no
// number raises the conversion's error.
ClosedPeriod ReadClosedPeriod();

// The same check for the open company: ReadClosedPeriod compared with TaxYear; shows nothing.
bool IsInOpenPeriod(vb::Date date);
// The refusal's text: names the closed month and year, the tax year, and where the closed
// period is changed.
QString PeriodClosedText(int taxYear, int closedYear, int closedMonth);
// PeriodClosedText for the open company, titled "Zamknięty okres".
void ShowPeriodClosed();

// The check every entry window runs before it saves: IsInOpenPeriod, and for a closed date or
// one outside TaxYear ShowPeriodClosed and false.
bool IsPeriodOpen(vb::Date date);

} // namespace common
