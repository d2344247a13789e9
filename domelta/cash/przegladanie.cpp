#include "domelta/cash/przegladanie.h"

#include "common/formhelpers.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

namespace {

const char *const kCashDocumentColumns[] = {"RODZAJ", "NUMER", "NUMER_R", "DATA_DOKUMENTU", "WARTOSC", "KLIENT_NAZWA"};
const char *const kCashReportColumns[] = {"NUMER", "NUMER_R", "OD_DNIA", "DO_DNIA", "OBROTY_P", "OBROTY_R"};

QString browseText(const dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : v.toString();
}

QString browseDate(const dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : common::FormatDate(v);
}

QString browseMoney(const dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return common::FormatCurrency(v.isNull() ? vb::Currency() : v.toCurrency());
}

} // namespace

common::KeysetQuery CashBrowseQuery(const CashBrowseCriteria &c)
{
    const bool reports = c.kind == 2;
    common::KeysetQuery q;
    q.table = reports ? QStringLiteral("RK") : QStringLiteral("KPKW");
    q.key = QStringLiteral("ID");
    for (const char *column : reports ? kCashReportColumns : kCashDocumentColumns)
        q.columns << QString::fromLatin1(column);
    QStringList where;
    common::AddPeriodCondition(c, reports ? QStringLiteral("OD_DNIA") : QStringLiteral("DATA_DOKUMENTU"), where, q.params);
    where << QStringLiteral("NR_KASY = ?");
    q.params.push_back(vb::Variant(c.nrKasy));
    if (!reports) {
        where << QStringLiteral("RODZAJ = ?");
        q.params.push_back(vb::Variant(c.kind == 1 ? QStringLiteral("KW") : QStringLiteral("KP")));
        if (c.klientId) {
            where << QStringLiteral("KLIENT_ID = ?");
            q.params.push_back(vb::Variant(*c.klientId));
        }
    }
    q.where = where.join(QStringLiteral(" AND "));
    q.orderBy = {QStringLiteral("NUMER"), QStringLiteral("ID")};
    return q;
}

QStringList CashBrowseCells(int kind, const dao::Recordset &rs)
{
    const QString number = browseText(rs, "NUMER") + u'/' + browseText(rs, "NUMER_R");
    if (kind == 2)
        return {QStringLiteral("RK ") + number + QStringLiteral(" za ") + browseDate(rs, "OD_DNIA") + u' ' +
                    browseDate(rs, "DO_DNIA") + QStringLiteral(" - obroty P:") + browseMoney(rs, "OBROTY_P") +
                    QStringLiteral(" R:") + browseMoney(rs, "OBROTY_R"),
                QStringLiteral("RK")};
    const QString rodzaj = browseText(rs, "RODZAJ");
    return {rodzaj + QStringLiteral("  ") + number + QStringLiteral(" z ") + browseDate(rs, "DATA_DOKUMENTU") +
                QStringLiteral(" - ") + browseMoney(rs, "WARTOSC") + QStringLiteral(" dla: ") + browseText(rs, "KLIENT_NAZWA"),
            rodzaj};
}

CashBrowseRow CashBrowseRowOf(std::int32_t id, const QStringList &cells)
{
    CashBrowseRow r;
    r.id = id;
    if (cells.size() >= 2) {
        r.text = cells[0];
        r.kind = cells[1];
    }
    return r;
}

std::vector<CashBrowseRow> FindCashDocuments(dao::Database &db, const CashBrowseCriteria &c)
{
    const common::KeysetQuery q = CashBrowseQuery(c);
    dao::Recordset rs = db.OpenRecordset(common::KeysetSelect(q), dao::dbOpenForwardOnly, dao::dbReadOnly, q.params);
    std::vector<CashBrowseRow> out;
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(CashBrowseRowOf(std::int32_t(rs["ID"].Value().toLong()), CashBrowseCells(c.kind, rs)));
    return out;
}

} // namespace domelta
