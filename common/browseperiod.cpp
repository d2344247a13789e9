#include "common/browseperiod.h"

#include "platform/vb/vbfunc.h"

namespace common {

void AddPeriodCondition(const BrowsePeriod &p, const QString &dateColumn, QStringList &where, dao::Params &params)
{
    switch (p.period) {
    case BrowsePeriod::ByYear:
        where << QStringLiteral("YEAR(%1) = ?").arg(dateColumn);
        params.push_back(vb::Variant(p.year));
        break;
    case BrowsePeriod::ByMonth:
        where << QStringLiteral("MONTH(%1) = ?").arg(dateColumn);
        params.push_back(vb::Variant(p.month));
        break;
    case BrowsePeriod::ByDays:
        // Whole days: from the first day's start up to the day after the last.
        where << QStringLiteral("%1 >= ? AND %1 < ?").arg(dateColumn);
        params.push_back(vb::Variant(vb::DateSerial(vb::Year(p.from), vb::Month(p.from), vb::Day(p.from))));
        params.push_back(vb::Variant(vb::DateSerial(vb::Year(p.to), vb::Month(p.to), vb::Day(p.to) + 1)));
        break;
    }
}

} // namespace common
