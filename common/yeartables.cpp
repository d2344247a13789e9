#include "common/yeartables.h"
#include "common/programstate.h"
#include "common/session.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace common {

QString YearTableName(const QString &base, int year)
{
    // The decimal text of the year from its third character on.
    return base + QString::number(year).mid(2);
}

QString GetYearTable(const QString &base)
{
    return YearTableName(base, Session().TaxYear);
}

int CurrentYear() { return vb::Year(vb::Today()); }

std::vector<int> YearListYears(int firstYear)
{
    const int last = std::max(CurrentYear(), 2023);
    std::vector<int> years;
    for (int y = firstYear; y <= last; ++y)
        years.push_back(y);
    return years;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::vector<vb::Variant> ReadStaleValues(const std::vector<int> &ids)
{
    const QString table = GetYearTable(QStringLiteral("stale"));
    dao::Recordset rs = CompanyDb.OpenRecordset(table, dao::dbOpenSnapshot, dao::dbReadOnly);
    std::vector<vb::Variant> values;
    values.reserve(ids.size());
    for (int id : ids) {
        rs.FindFirst(QStringLiteral("id = ?"), {id});
        if (rs.NoMatch()) {
            rs.Close();
            vb::raise(dao::err::NoCurrentRecord,
                      QStringLiteral("Brak stałej o ID %1 w tabeli %2.").arg(id).arg(table));
        }
        values.push_back(rs["Wartosc"].Value());
    }
    rs.Close();
    return values;
}

vb::Variant ReadStaleValue(int id) { return ReadStaleValues({id}).front(); }

} // namespace common
