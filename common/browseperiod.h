#pragma once
// The period the browse windows' criteria choose (common/browsewindow.h): a year, a month of
// every year, or a range of days; and the condition it puts on a date column of the query.
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>

namespace common {

struct BrowsePeriod {
    enum Mode { ByYear, ByMonth, ByDays } period = ByYear;
    int year = 0;         // ByYear
    int month = 0;        // ByMonth: 1..12, of every year
    vb::Date from, to;    // ByDays: both days included, whatever their time of day
};

// Appends the period's condition on the column to `where`, its values (bound, never spliced
// into the text) to `params`.
void AddPeriodCondition(const BrowsePeriod &p, const QString &dateColumn, QStringList &where, dao::Params &params);

} // namespace common
