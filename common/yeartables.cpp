#include "common/yeartables.h"
#include "common/programstate.h"

namespace common {

QString YearTableName(const QString &base, int year)
{
    // The decimal text of the year from its third character on.
    return base + QString::number(year).mid(2);
}

QString GetYearTable(const QString &base)
{
    return YearTableName(base, TaxYear);
}

} // namespace common
