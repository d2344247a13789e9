#include "domelta/cashreport/balance.h"

#include "common/formhelpers.h"
#include "domelta/cash/kasa.h"
#include "domelta/shell/state.h"
#include "platform/vb/error.h"

namespace domelta {

namespace {

vb::Variant balanceDayAfter(vb::Date d) { return vb::Variant(vb::Date::fromSerial(d.dateOnly().serial() + 1)); }

vb::Currency balanceMoney(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? vb::Currency() : v.toCurrency(); }

} // namespace

QString CashBalanceQuestion(const QString &registerName, vb::Date date)
{
    return QStringLiteral("Program usunie wszystkie dokumenty KP i KW kasy %1 do dnia %2 oraz raporty kasowe "
                          "rozpoczęte do tego dnia i zastąpi dokumenty ich sumą. Operacji nie można cofnąć.\n"
                          "Kontynuować?")
        .arg(registerName, common::FormatDate(date));
}

QString CashBalanceNumberingQuestion(const QString &registerName)
{
    return QStringLiteral("Czy rozpocząć numerację dokumentów KP, KW i raportów kasowych kasy %1 od 1?").arg(registerName);
}

CashBalanceResult RunCashBalance(dao::Database &db, int kasa, vb::Date date, bool resetNumbering)
{
    const vb::Date day = date.dateOnly();
    const vb::Variant reg(kasa), end = balanceDayAfter(day);
    CashBalanceResult r;

    dao::Transaction tx(db);
    dao::Recordset k = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM kasy WHERE ID = ?"), dao::dbOpenSnapshot, 0, {reg});
    if (k.EOF())
        throw vb::VbError(3021, QStringLiteral("Brak kasy nr %1").arg(kasa));
    const vb::Variant nameValue = k[0].Value();
    const QString name = nameValue.isNull() ? QString() : nameValue.toString();
    k.Close();

    dao::Recordset sums = db.OpenRecordset(
        QStringLiteral("SELECT Sum(IIf(RODZAJ='KP',WARTOSC,0)) AS WART_KP, Sum(IIf(RODZAJ='KW',WARTOSC,0)) AS WART_KW "
                       "FROM kpkw WHERE NR_KASY = ? AND DATA_DOKUMENTU < ?"),
        dao::dbOpenSnapshot, 0, {reg, end});
    r.receipts = balanceMoney(sums["WART_KP"].Value());
    r.payments = balanceMoney(sums["WART_KW"].Value());
    sums.Close();

    db.Execute(QStringLiteral("DELETE FROM kpkw_lista WHERE KPKW_ID IN "
                              "(SELECT ID FROM kpkw WHERE NR_KASY = ? AND DATA_DOKUMENTU < ?)"),
               dao::dbFailOnError, {reg, end});
    db.Execute(QStringLiteral("DELETE FROM kpkw WHERE NR_KASY = ? AND DATA_DOKUMENTU < ?"), dao::dbFailOnError, {reg, end});
    db.Execute(QStringLiteral("DELETE FROM rk WHERE NR_KASY = ? AND OD_DNIA < ?"), dao::dbFailOnError, {reg, end});
    db.Execute(QStringLiteral("UPDATE kasy SET DATA_BILANSU = ? WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(day), reg});
    if (resetNumbering)
        db.Execute(QStringLiteral("UPDATE kasy SET NR_KP = 1, NR_KW = 1, NR_RK = 1 WHERE ID = ?"), dao::dbFailOnError, {reg});

    const QString contractor = QString::fromUtf8(BalanceContractor);
    std::int32_t klientId = 0;
    dao::Recordset kon = db.OpenRecordset(QStringLiteral("SELECT ID, NAZWA FROM kontrahenci WHERE NAZWA = ?"),
                                          dao::dbOpenDynaset, 0, {vb::Variant(contractor)});
    if (kon.EOF()) {
        kon.Close();
        dao::Recordset add = db.OpenRecordset(QStringLiteral("kontrahenci"), dao::dbOpenDynaset);
        add.AddNew();
        add["NAZWA"] = vb::Variant(contractor);
        klientId = add["ID"].Value().toLong();
        add.Update();
    } else {
        klientId = kon["ID"].Value().toLong();
    }

    const bool payment = r.receipts < r.payments;
    r.rodzaj = payment ? QStringLiteral("KW") : QStringLiteral("KP");
    r.wartosc = payment ? r.payments - r.receipts : r.receipts - r.payments;
    // The opening document is number 1 of its kind, unless a document after the date still
    // carries that number in its year: then it takes the next free one, as any document does.
    // The counter moves past it, so that the next document of its kind never gets its number.
    r.numer = cashdetail::FreeNumber(db, r.rodzaj, kasa, day.year(), 1, 0);
    if (r.numer >= cashdetail::StoredCounter(db, kasa, r.rodzaj))
        cashdetail::WriteCounter(db, kasa, r.rodzaj, r.numer + 1);
    dao::Recordset doc = db.OpenRecordset(QStringLiteral("kpkw"), dao::dbOpenDynaset);
    doc.AddNew();
    doc["RODZAJ"] = vb::Variant(r.rodzaj);
    doc["NUMER"] = vb::Variant(r.numer);
    doc["NUMER_R"] = vb::Variant((name + u'/' + QString::number(day.year()).rightJustified(4, u'0')).left(30));
    doc["KLIENT_ID"] = vb::Variant(klientId);
    doc["KLIENT_NAZWA"] = vb::Variant(contractor);
    doc["OPERACJA"] = vb::Variant(QStringLiteral("bilans kasy"));
    doc["NR_KASY"] = reg;
    doc["WARTOSC"] = vb::Variant(r.wartosc);
    doc["DATA_DOKUMENTU"] = vb::Variant(day);
    r.documentId = doc["ID"].Value().toLong();
    doc.Update();
    doc.Close();

    dao::Recordset line = db.OpenRecordset(QStringLiteral("kpkw_lista"), dao::dbOpenDynaset);
    line.AddNew();
    line["KPKW_ID"] = vb::Variant(r.documentId);
    line["TRESC"] = vb::Variant(QStringLiteral("bilans kasy"));
    line["WARTOSC"] = vb::Variant(r.wartosc);
    line.Update();
    line.Close();
    tx.Commit();

    // The loaded register follows KASY: its counters and its balance date.
    cashdetail::RefreshRegisters(db, {kasa});
    return r;
}

} // namespace domelta
