#include "vostira/transfers/przegladanie.h"

#include "common/formhelpers.h"
#include "platform/vb/vbfunc.h"
#include "vostira/transfers/kinds.h"

namespace vostira {

std::vector<BrowseLine> FindTransfers(dao::Database &db, const BrowseCriteria &c)
{
    QStringList where;
    dao::Params params;
    common::AddPeriodCondition(c, QStringLiteral("DATA_DOKUMENTU"), where, params);
    if (c.kind >= 1) {
        where << QStringLiteral("RODZAJ = ?");
        params.push_back(vb::Variant(std::int16_t(c.kind)));
    }
    if (c.klientId) {
        where << QStringLiteral("KLIENT_ID = ?");
        params.push_back(vb::Variant(*c.klientId));
    }
    if (c.bankName) {
        where << QStringLiteral("BANK_FIRMY = ?");
        params.push_back(vb::Variant(*c.bankName));
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, RODZAJ, DATA_DOKUMENTU, WARTOSC FROM przelewy WHERE ") +
                                             where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ID"),
                                         dao::dbOpenSnapshot, 0, params);
    std::vector<BrowseLine> out;
    for (; !rs.EOF(); rs.MoveNext()) {
        BrowseLine l;
        l.id = std::int32_t(rs["ID"].Value().toLong());
        const vb::Variant k = rs["RODZAJ"].Value();
        l.rodzaj = std::int16_t(k.isNull() ? 0 : k.toLong());
        const vb::Variant d = rs["DATA_DOKUMENTU"].Value();
        if (!d.isNull())
            l.data = d.toDate();
        const vb::Variant w = rs["WARTOSC"].Value();
        l.wartosc = w.isNull() ? vb::Currency() : w.toCurrency();
        out.push_back(l);
    }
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
