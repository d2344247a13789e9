#include "vostira/transfers/zaplaty.h"

#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace vostira {

std::int16_t IssuedMonthKey(vb::Date day)
{
    return std::int16_t((vb::Year(day) - 2000) * 12 + vb::Month(day));
}

void DateMonthOnlyIssues(dao::Database &db, vb::Date today)
{
    const int thisMonth = vb::Month(today);
    dao::Transaction tx(db);
    for (int m = 1; m <= 12; ++m) {
        if (m == thisMonth)
            continue;   // this month, or the same month of an earlier year: it cannot be told
        const int year = m < thisMonth ? vb::Year(today) : vb::Year(today) - 1;
        db.Execute(QStringLiteral("UPDATE cykliczne SET LASTWYSTAWM = ? WHERE LASTWYSTAWM = ?"), dao::dbFailOnError,
                   {vb::Variant(IssuedMonthKey(vb::DateSerial(year, m, 1))), vb::Variant(std::int16_t(m))});
    }
    tx.Commit();
}

std::vector<DuePayment> FindDuePayments(dao::Database &db, vb::Date today)
{
    try {
        DateMonthOnlyIssues(db, today);
    } catch (const vb::VbError &) {
        // A file that cannot be written now keeps its month numbers, which the test below
        // reads as they are meant.
    }
    // The month column is named by a number of 1 to 12, never by typed text. A month number
    // alone (1 to 12, as files of the earlier layout hold it) equal to this month is a payment
    // issued this month; a month of a year (13 and on) must be this month of this year.
    const QString sql = QStringLiteral("SELECT NAZWA, DZIEN_PLATNOSCI FROM cykliczne WHERE M%1 = True "
                                       "AND DZIEN_ALARMU <= ? AND (LASTWYSTAWM IS NULL OR "
                                       "(LASTWYSTAWM <> ? AND LASTWYSTAWM <> ?)) "
                                       "ORDER BY DZIEN_PLATNOSCI, NAZWA")
                            .arg(vb::Month(today));
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0,
                                         {vb::Variant(std::int16_t(vb::Day(today))),
                                          vb::Variant(IssuedMonthKey(today)),
                                          vb::Variant(std::int16_t(vb::Month(today)))});
    std::vector<DuePayment> out;
    for (; !rs.EOF(); rs.MoveNext()) {
        const vb::Variant n = rs["NAZWA"].Value();
        const vb::Variant d = rs["DZIEN_PLATNOSCI"].Value();
        out.push_back({n.isNull() ? QString() : n.toString(), std::int16_t(d.isNull() ? 0 : d.toLong())});
    }
    return out;
}

QString DueLine(const DuePayment &p) { return QStringLiteral("%1 - %2").arg(p.dzienPlatnosci).arg(p.nazwa); }

QString NameFromDueLine(const QString &line)
{
    const qsizetype dash = line.indexOf(u'-');
    if (dash < 0)
        return line;
    QString rest = line.mid(dash + 1);
    if (rest.startsWith(u' '))
        rest.remove(0, 1);
    return rest;
}

void MarkPaymentIssued(dao::Database &db, const QString &nazwa, vb::Date today)
{
    db.Execute(QStringLiteral("UPDATE cykliczne SET LASTWYSTAWM = ? WHERE NAZWA = ?"), dao::dbFailOnError,
               {vb::Variant(IssuedMonthKey(today)), vb::Variant(nazwa)});
    if (db.RecordsAffected() == 0)
        throw vb::VbError(3021, QStringLiteral("Nie ma zapłaty terminowej '%1'.").arg(nazwa));
}

std::vector<vb::Currency> DayTransferAmounts(dao::Database &db, int slot, vb::Date day)
{
    const vb::Date from = vb::DateSerial(vb::Year(day), vb::Month(day), vb::Day(day));
    const vb::Date to = vb::DateSerial(vb::Year(day), vb::Month(day), vb::Day(day) + 1);
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT WARTOSC FROM przelewy WHERE RODZAJ = 1 AND BANKNR = ? AND DATA_DOKUMENTU >= ? "
                       "AND DATA_DOKUMENTU < ? ORDER BY ID"),
        dao::dbOpenSnapshot, 0, {vb::Variant(std::int16_t(slot)), vb::Variant(from), vb::Variant(to)});
    std::vector<vb::Currency> out;
    for (; !rs.EOF(); rs.MoveNext()) {
        const vb::Variant v = rs["WARTOSC"].Value();
        out.push_back(v.isNull() ? vb::Currency() : v.toCurrency());
    }
    return out;
}

vb::Currency Total(const std::vector<vb::Currency> &amounts)
{
    vb::Currency sum;
    for (const vb::Currency &a : amounts)
        sum += a;
    return sum;
}

} // namespace vostira
