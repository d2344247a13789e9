#include "common/report/criteria.h"
#include "platform/vb/vbfunc.h"

namespace common::report {

namespace {

SqlCondition range(const QString &column, vb::Date first, vb::Date afterLast)
{
    return SqlCondition{column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
                        {vb::Variant(first), vb::Variant(afterLast)}};
}

} // namespace

CriteriaStart CriteriaStartFor(int taxYear, vb::Date workDate, vb::Date today)
{
    const vb::Date day = (workDate == vb::Date() ? today : workDate).dateOnly();
    CriteriaStart s;
    s.rok = taxYear > 0 ? taxYear : day.year();
    if (day.year() == s.rok) {
        s.miesiac = day.month();
        s.dataOd = s.dataDo = day;
    } else {
        s.miesiac = day.year() > s.rok ? 12 : 1;
        s.dataOd = vb::DateSerial(s.rok, 1, 1);
        s.dataDo = vb::DateSerial(s.rok, 12, 31);
    }
    return s;
}

void AppendAnd(QString &sql, dao::Params &params, const SqlCondition &condition)
{
    if (condition.empty())
        return;
    sql += QStringLiteral(" AND ") + condition.sql;
    params.insert(params.end(), condition.params.begin(), condition.params.end());
}

SqlCondition SqlDaty(const ReportCriteria &k, const QString &column, int taxYear)
{
    switch (k.okres) {
    case ReportCriteria::Okres::Rok:
        return range(column, vb::DateSerial(k.rok, 1, 1), vb::DateSerial(k.rok + 1, 1, 1));
    case ReportCriteria::Okres::Miesiac:
        return range(column, vb::DateSerial(taxYear, k.miesiac, 1), vb::DateSerial(taxYear, k.miesiac + 1, 1));
    case ReportCriteria::Okres::Dzien: {
        const vb::Date od = vb::DateValue(vb::Trim(k.dataOd));
        const vb::Date d = vb::DateValue(vb::Trim(k.dataDo));
        return range(column, od, vb::DateAdd(QStringLiteral("d"), 1, d));
    }
    case ReportCriteria::Okres::Brak: break;
    }
    return {};
}

SqlCondition SqlObroty(const ReportCriteria &k, const QString &column)
{
    if (k.obroty < 0)
        return {};
    return SqlCondition{column + QStringLiteral(" = ?"), {vb::Variant(static_cast<std::int16_t>(k.obroty))}};
}

QString SqlDatyOpis(const ReportCriteria &k)
{
    if (!k.okresTab)
        return {};
    switch (k.okres) {
    case ReportCriteria::Okres::Rok: return QStringLiteral("Za rok ") + QString::number(k.rok);
    case ReportCriteria::Okres::Miesiac: return QStringLiteral("Za miesiąc ") + QString::number(k.miesiac);
    case ReportCriteria::Okres::Dzien: return QStringLiteral("Za okres od ") + k.dataOd + QStringLiteral(" do ") + k.dataDo;
    case ReportCriteria::Okres::Brak: break;
    }
    return {};
}

QString SqlDokumentySprzedazyOpis(const ReportCriteria &k) { return k.obrotyTab ? QStringLiteral("wszystkie") : QString(); }

QString SQLKontrahenci(const ReportCriteria &k) { return k.kontrahenciTab ? QStringLiteral("wszyscy") : QString(); }

QString SqlObrotyOpis(const ReportCriteria &k) { return k.obrotyOpis; }

} // namespace common::report
