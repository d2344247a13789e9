#include "domelta/cash/przegladanie.h"

#include "common/formhelpers.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>

namespace domelta {

namespace {

QString browseText(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : v.toString();
}

QString browseDate(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : common::FormatDate(v);
}

QString browseMoney(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return common::FormatCurrency(v.isNull() ? vb::Variant(vb::Currency()) : v);
}

} // namespace

std::vector<CashBrowseRow> FindCashDocuments(dao::Database &db, const CashBrowseCriteria &c)
{
    const bool reports = c.kind == 2;
    const QString dateColumn = reports ? QStringLiteral("OD_DNIA") : QStringLiteral("DATA_DOKUMENTU");
    QStringList where;
    dao::Params params;
    common::AddPeriodCondition(c, dateColumn, where, params);
    where << QStringLiteral("NR_KASY = ?");
    params.push_back(vb::Variant(c.nrKasy));
    if (!reports) {
        where << QStringLiteral("RODZAJ = ?");
        params.push_back(vb::Variant(c.kind == 1 ? QStringLiteral("KW") : QStringLiteral("KP")));
        if (c.klientId) {
            where << QStringLiteral("KLIENT_ID = ?");
            params.push_back(vb::Variant(*c.klientId));
        }
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE ").arg(reports ? QStringLiteral("RK")
                                                                                               : QStringLiteral("KPKW")) +
                                             where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY NUMER, ID"),
                                         dao::dbOpenSnapshot, 0, params);
    std::vector<CashBrowseRow> out;
    for (; !rs.EOF(); rs.MoveNext()) {
        CashBrowseRow r;
        r.id = std::int32_t(rs["ID"].Value().toLong());
        const QString number = browseText(rs, "NUMER") + u'/' + browseText(rs, "NUMER_R");
        if (reports) {
            r.kind = QStringLiteral("RK");
            r.text = QStringLiteral("RK ") + number + QStringLiteral(" za ") + browseDate(rs, "OD_DNIA") + u' ' +
                     browseDate(rs, "DO_DNIA") + QStringLiteral(" - obroty P:") + browseMoney(rs, "OBROTY_P") +
                     QStringLiteral(" R:") + browseMoney(rs, "OBROTY_R");
        } else {
            r.kind = browseText(rs, "RODZAJ");
            r.text = r.kind + QStringLiteral("  ") + number + QStringLiteral(" z ") + browseDate(rs, "DATA_DOKUMENTU") +
                     QStringLiteral(" - ") + browseMoney(rs, "WARTOSC") + QStringLiteral(" dla: ") +
                     browseText(rs, "KLIENT_NAZWA");
        }
        out.push_back(r);
    }
    return out;
}

} // namespace domelta
