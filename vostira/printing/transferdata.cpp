#include "vostira/printing/transferdata.h"

#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "platform/vb/vbfunc.h"

namespace vostira {

namespace {

// A stored whole number, or nothing for Null or a value that is no number.
std::optional<long long> storedWhole(const vb::Variant &v)
{
    if (v.isNull())
        return std::nullopt;
    const QString t = common::NullToEmpty(v).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || d != double(static_cast<long long>(d)))
        return std::nullopt;
    return static_cast<long long>(d);
}

QString codeFrom(const vb::Variant &v, const char *codes)
{
    const auto k = storedWhole(v);
    const long long n = static_cast<long long>(qstrlen(codes));
    if (!k || *k < 0 || *k >= n)
        return QString();
    return QString(QLatin1Char(codes[*k]));
}

QString textOf(const dao::Recordset &rs, const char *column)
{
    return common::NullToEmpty(rs[QString::fromLatin1(column)].Value());
}

void loadPayer(dao::Database &db, TransferPrintData &d)
{
    dao::Recordset f = db.OpenRecordset(QStringLiteral("SELECT * FROM firma"), dao::dbOpenSnapshot);
    if (f.EOF()) {
        d.PayerName = d.PayerName2 = d.PayerStreet = d.PayerCity = d.PayerNip = QString();
        return;
    }
    const QString lokal = textOf(f, "nr_lokalu");
    const QString flat = lokal.isEmpty() ? QString() : QStringLiteral(" / ") + lokal;
    d.PayerName = textOf(f, "nazwa");
    d.PayerName2 = textOf(f, "nazwa1");
    d.PayerStreet = (textOf(f, "ulica") + u' ' + textOf(f, "nr_domu") + flat).trimmed();
    d.PayerCity = (textOf(f, "kod") + u' ' + textOf(f, "miasto")).trimmed();
    d.PayerNip = textOf(f, "firma_nip");
}

LoadedTransfer loadDocument(dao::Database &db, std::int32_t id, bool deposit)
{
    LoadedTransfer out;
    loadPayer(db, out.data);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM przelewy WHERE id = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (rs.EOF()) {
        out.missing = QStringLiteral("Nie ma przelewu o numerze %1.").arg(id);
        return out;
    }
    TransferPrintData &d = out.data;
    out.rodzaj = int(storedWhole(rs[QStringLiteral("rodzaj")].Value()).value_or(0));
    d.PayerBank = textOf(rs, "bank_firmy");
    d.PayerAccount = textOf(rs, "konto_firmy");
    d.IsTaxTransfer = out.rodzaj == 6;
    d.RecipientName = textOf(rs, "klient_nazwa");
    d.RecipientName2 = textOf(rs, "klient_nazwa1");
    d.RecipientStreet = textOf(rs, "klient_ulica");
    d.RecipientCity = (textOf(rs, "klient_kod") + u' ' + textOf(rs, "klient_miasto")).trimmed();
    d.RecipientBank = textOf(rs, "klient_bank");
    d.RecipientNip = textOf(rs, "klient_nip");
    d.RecipientAccount = textOf(rs, "klient_konto");
    if (deposit && d.RecipientAccount.size() >= 9 && d.RecipientAccount.at(8) == u'-')
        d.RecipientAccount = d.RecipientAccount.left(8) + d.RecipientAccount.mid(9, 30);
    d.TransferTitle = textOf(rs, "za_dokument_nazwa");
    const vb::Variant amount = rs[QStringLiteral("wartosc")].Value();
    if (amount.isNull())
        out.missing = QStringLiteral("Przelew numer %1 nie ma kwoty: nie można go wydrukować.").arg(id);
    else
        d.TransferAmount = amount.toCurrency();
    const vb::Variant date = rs[QStringLiteral("data_dokumentu")].Value();
    d.TransferDate = date.isNull() ? QString() : common::FormatDate(date);
    return out;
}

} // namespace

QString TaxIdentTypeCode(const vb::Variant &stored) { return codeFrom(stored, "NRP12"); }
QString TaxPeriodTypeCode(const vb::Variant &stored) { return codeFrom(stored, "MPRKD"); }

QString TaxYearCode(const vb::Variant &stored)
{
    const auto k = storedWhole(stored);
    if (!k || *k < 0 || *k > 25)
        return QString();
    return QStringLiteral("%1").arg((1999 + *k) % 100, 2, 10, QLatin1Char('0'));
}

QString FormAmountText(vb::Currency amount)
{
    const std::int64_t raw = amount.raw();   // ten-thousandths
    const std::int64_t grosze = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    const std::int64_t abs = grosze < 0 ? -grosze : grosze;
    QString t = QStringLiteral("%1%2,%3")
                    .arg(grosze < 0 ? QStringLiteral("-") : QString())
                    .arg(abs / 100)
                    .arg(abs % 100, 2, 10, QLatin1Char('0'));
    if (t.size() < AmountCells)
        t += QString(AmountCells - t.size(), QLatin1Char('-'));
    return t;
}

std::int32_t DocumentId(const vb::Variant &parametr)
{
    if (parametr.isNull() || parametr.isEmpty())
        return 0;
    const double v = vb::Val(vb::CStr(parametr));
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return 0;
    return vb::CLng(vb::Variant(v));
}

LoadedTransfer LoadTransferPrintData(dao::Database &db, std::int32_t id) { return loadDocument(db, id, false); }
LoadedTransfer LoadBankDepositData(dao::Database &db, std::int32_t id) { return loadDocument(db, id, true); }

TaxBlock ReadTaxBlock(dao::Database &db, std::int32_t id)
{
    TaxBlock t;
    dao::Recordset f = db.OpenRecordset(QStringLiteral("SELECT * FROM firma"), dao::dbOpenSnapshot);
    if (!f.EOF()) {
        t.identType = TaxIdentTypeCode(f[QStringLiteral("typidentpod")].Value());
        t.ident = textOf(f, "identpod");
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM przelewy WHERE id = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (!rs.EOF()) {
        t.year = TaxYearCode(rs[QStringLiteral("pod_rok")].Value());
        t.periodType = TaxPeriodTypeCode(rs[QStringLiteral("pod_typokresu")].Value());
        t.periodNo = textOf(rs, "pod_nrokresu");
        t.symbol = textOf(rs, "pod_symbol");
        t.identification = textOf(rs, "pod_identyfikacja");
    }
    return t;
}

} // namespace vostira
