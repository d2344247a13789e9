#include "lidrano/ledger/kalendarz.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace lidrano {

QString MonthGrid::Caption(int cell) const
{
    const int day = cell - offset + 1;
    return day >= 1 && day <= days ? QString::number(day) : QString();
}

MonthGrid MonthGridOf(int year, int month)
{
    // vb's weekday counted with Monday as the first day: 1 Monday .. 7 Sunday.
    const int weekday = vb::Weekday(vb::DateSerial(year, month, 1), 2);
    return {weekday - 1, common::DaysInMonth(year, month)};
}

int ClampDay(int day, int year, int month) { return std::clamp(day, 1, common::DaysInMonth(year, month)); }

} // namespace lidrano
