#include "vostira/transfers/przegladanie.h"

#include "common/formhelpers.h"
#include "platform/vb/vbfunc.h"
#include "vostira/transfers/kinds.h"

namespace vostira {

common::KeysetQuery TransferBrowseQuery(const BrowseCriteria &c)
{
    common::KeysetQuery q;
    q.table = QStringLiteral("przelewy");
    q.key = QStringLiteral("ID");
    q.columns = {QStringLiteral("RODZAJ"), QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("WARTOSC")};
    QStringList where;
    common::AddPeriodCondition(c, QStringLiteral("DATA_DOKUMENTU"), where, q.params);
    if (c.kind >= 1) {
        where << QStringLiteral("RODZAJ = ?");
        q.params.push_back(vb::Variant(std::int16_t(c.kind)));
    }
    if (c.klientId) {
        where << QStringLiteral("KLIENT_ID = ?");
        q.params.push_back(vb::Variant(*c.klientId));
    }
    if (c.bankName) {
        where << QStringLiteral("BANK_FIRMY = ?");
        q.params.push_back(vb::Variant(*c.bankName));
    }
    q.where = where.join(QStringLiteral(" AND "));
    q.orderBy = {QStringLiteral("ID")};
    return q;
}

BrowseLine TransferBrowseLine(const dao::Recordset &rs)
{
    BrowseLine l;
    l.id = std::int32_t(rs["ID"].Value().toLong());
    const vb::Variant k = rs["RODZAJ"].Value();
    l.rodzaj = std::int16_t(k.isNull() ? 0 : k.toLong());
    const vb::Variant d = rs["DATA_DOKUMENTU"].Value();
    if (!d.isNull())
        l.data = d.toDate();
    const vb::Variant w = rs["WARTOSC"].Value();
    l.wartosc = w.isNull() ? vb::Currency() : w.toCurrency();
    return l;
}

QStringList TransferBrowseCells(bool withKind, const dao::Recordset &row)
{
    const BrowseLine l = TransferBrowseLine(row);
    return {BrowseLineText(l, withKind, common::FormatCurrency(l.wartosc)), QString::number(l.rodzaj)};
}

std::int16_t TransferBrowseKind(const QStringList &cells) { return cells.size() >= 2 ? std::int16_t(cells[1].toInt()) : 0; }

std::vector<BrowseLine> FindTransfers(dao::Database &db, const BrowseCriteria &c)
{
    const common::KeysetQuery q = TransferBrowseQuery(c);
    dao::Recordset rs = db.OpenRecordset(common::KeysetSelect(q), dao::dbOpenForwardOnly, dao::dbReadOnly, q.params);
    std::vector<BrowseLine> out;
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(TransferBrowseLine(rs));
    return out;
}

QString BrowseLineText(const BrowseLine &l, bool withKind, const QString &amountText)
{
    QString text = l.data ? common::FormatDate(*l.data) : QString();
    text += u' ';
    if (withKind)
        text += TransferKindName(l.rodzaj) + u' ';
    return text + QStringLiteral("- ") + amountText;
}

} // namespace vostira
