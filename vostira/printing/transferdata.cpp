/*
 * Turns a stored transfer and the company's row into the texts the forms print. The public loaders
 * all pass through loadDocument, which fills the payer through loadPayer and then the document's
 * fields; they differ only in the payer style and the deposit flag. The tax and social-insurance
 * blocks are read separately, by the same document id, and translate stored indexes into printed
 * codes. A bad index gives an empty text, while a missing document or amount is reported in
 * `missing`, which the caller must check before printing.
 */
#include "vostira/printing/transferdata.h"

#include "common/companydata.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/firma.h"

namespace vostira {

namespace {

// A stored whole number, or nothing for Null or a value that is no number.
std::optional<long long> storedWhole(const vb::Variant &v)
{
    if (v.isNull())
        return std::nullopt;
    const QString t = common::NullToEmpty(v).trimmed();
    bool ok = false;
    // The number is read through its text, with a decimal point whatever the locale: "6" and "6.0"
    // give 6, while "6.5", "6,0" and an empty text give nothing.
    const double d = t.toDouble(&ok);
    if (!ok || d != double(static_cast<long long>(d)))
        return std::nullopt;
    return static_cast<long long>(d);
}

// The position in codes is the stored index, so the order of the letters must match the stored
// data. With "NRP12", 2 gives "P", and 5 is past the end and gives an empty text.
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

// How a print-out takes the company: the ordinary forms trim the joined address; the
// social-insurance form takes the short names and the NIP's digits; the postal orders keep the
// joined texts as they are.
enum class PayerStyle { Transfer, Zus, Postal };

// Fills the payer's fields from the company's row. The payer's bank and account are not among
// them: loadDocument takes those from the document itself.
void loadPayer(dao::Database &db, TransferPrintData &d, PayerStyle style = PayerStyle::Transfer)
{
    const std::optional<FirmaRow> f = ReadFirma(db);
    if (!f) {
        d.PayerName = d.PayerName2 = d.PayerStreet = d.PayerCity = d.PayerNip = QString();
        return;
    }
    // The separator belongs to the flat number, so it disappears with it: street "Polna", house
    // "5" and flat "3" give "Polna 5 / 3", without a flat "Polna 5".
    const QString flat = f->nrLokalu.isEmpty() ? QString() : QStringLiteral(" / ") + f->nrLokalu;
    const bool zus = style == PayerStyle::Zus;
    d.PayerName = zus ? f->nazwaSkrocona : f->nazwa;
    d.PayerName2 = zus ? f->nazwaSkroconaCd : f->nazwa1;
    d.PayerStreet = f->ulica + u' ' + f->nrDomu + flat;
    d.PayerCity = f->kod + u' ' + f->miasto;
    d.PayerNip = f->nip;
    // The joins above put in their spaces even when a part is empty, so a missing postcode leaves
    // a space before the city. Only the ordinary forms remove it.
    if (style == PayerStyle::Transfer) {
        d.PayerStreet = d.PayerStreet.trimmed();
        d.PayerCity = d.PayerCity.trimmed();
    }
    if (zus)
        d.PayerNip.remove(u'-');
}

// The payer is loaded first, so its fields are filled even when the document is not found.
LoadedTransfer loadDocument(dao::Database &db, std::int32_t id, bool deposit,
                            PayerStyle style = PayerStyle::Transfer)
{
    LoadedTransfer out;
    loadPayer(db, out.data, style);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM przelewy WHERE id = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (rs.EOF()) {
        out.missing = QStringLiteral("Nie ma przelewu o numerze %1.").arg(id);
        return out;
    }
    TransferPrintData &d = out.data;
    // A Null or non-numeric kind becomes 0, which does not set the tax flag below.
    out.rodzaj = int(storedWhole(rs[QStringLiteral("rodzaj")].Value()).value_or(0));
    d.PayerBank = textOf(rs, "bank_firmy");
    d.PayerAccount = textOf(rs, "konto_firmy");
    d.IsTaxTransfer = out.rodzaj == 6;
    d.RecipientName = textOf(rs, "klient_nazwa");
    d.RecipientName2 = textOf(rs, "klient_nazwa1");
    d.RecipientStreet = textOf(rs, "klient_ulica");
    d.RecipientCity = textOf(rs, "klient_kod") + u' ' + textOf(rs, "klient_miasto");
    if (style != PayerStyle::Postal)
        d.RecipientCity = d.RecipientCity.trimmed();
    d.RecipientBank = textOf(rs, "klient_bank");
    d.RecipientNip = textOf(rs, "klient_nip");
    d.RecipientAccount = textOf(rs, "klient_konto");
    // The size test comes first because at(8) needs nine characters. "12345678-0001" becomes
    // "123456780001". When the dash is removed, at most 30 characters after it are kept; any other
    // account passes through unchanged.
    if (deposit && d.RecipientAccount.size() >= 9 && d.RecipientAccount.at(8) == u'-')
        d.RecipientAccount = d.RecipientAccount.left(8) + d.RecipientAccount.mid(9, 30);
    d.TransferTitle = textOf(rs, "za_dokument_nazwa");
    // A Null amount does not stop the load: the remaining fields are still filled and
    // TransferAmount keeps its default, so only `missing` tells this from a document with a real
    // amount.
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

// The century is dropped and the zero kept: 0 gives "99", 1 gives "00" and 25 gives "24".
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
    // Rounds to whole grosze, halves away from zero. 1234.5678 is raw 12345678, which becomes
    // 123457 and prints as "1234,57-----". The 50 takes the amount's sign because the division
    // cuts towards zero.
    const std::int64_t grosze = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    const std::int64_t abs = grosze < 0 ? -grosze : grosze;
    // The sign is printed apart from the digits, since -5 grosze has a whole part of 0 and would
    // lose it; it prints as "-0,05".
    QString t = QStringLiteral("%1%2,%3")
                    .arg(grosze < 0 ? QStringLiteral("-") : QString())
                    .arg(abs / 100)
                    .arg(abs % 100, 2, 10, QLatin1Char('0'));
    // A text longer than the cells is not cut, so a very large amount comes back with more than 12
    // characters.
    if (t.size() < AmountCells)
        t += QString(AmountCells - t.size(), QLatin1Char('-'));
    return t;
}

std::int32_t DocumentId(const vb::Variant &parametr)
{
    if (parametr.isNull() || parametr.isEmpty())
        return 0;
    // Val reads the number at the start of the text, so "12abc" names document 12 and a text
    // without one gives 0.
    const double v = vb::Val(vb::CStr(parametr));
    // Keeps CLng within the range of a 32-bit number. Written as a negation, the test also turns
    // away a value that is not a number.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return 0;
    return vb::CLng(vb::Variant(v));
}

LoadedTransfer LoadTransferPrintData(dao::Database &db, std::int32_t id) { return loadDocument(db, id, false); }
LoadedTransfer LoadZusPrintData(dao::Database &db, std::int32_t id)
{
    return loadDocument(db, id, false, PayerStyle::Zus);
}
LoadedTransfer LoadPostalOrderData(dao::Database &db, std::int32_t id)
{
    return loadDocument(db, id, false, PayerStyle::Postal);
}

QString ZusAccount(const vb::Variant &stored)
{
    // The order is that of the stored index. The accounts differ only in their first two digits
    // and in the digit at position 20 counted from zero, the ones ReadZusBlock picks out.
    static const char *const accounts[] = {"83101010230000261395100000", "78101010230000261395200000",
                                           "73101010230000261395300000", "68101010230000261395400000"};
    const auto k = storedWhole(stored);
    if (!k || *k < 0 || *k > 3)
        return QString();
    return QString::fromLatin1(accounts[*k]);
}

QString ZusIdentTypeCode(const vb::Variant &stored) { return codeFrom(stored, "RP12"); }
// The two code lists differ only at index 6, so one stored value serves both the drawn form and
// the pre-printed blank.
QString ZusPayTypeCode(const vb::Variant &stored, bool blank) { return codeFrom(stored, blank ? "SMUTDEK" : "SMUTDEA"); }

QString ZusYearCode(const vb::Variant &stored)
{
    const auto k = storedWhole(stored);
    if (!k || *k < 0 || *k > 25)
        return QString();
    return QString::number(1999 + *k);
}

QString ZusMonthCode(const vb::Variant &stored)
{
    const auto m = storedWhole(stored);
    if (!m || *m < 0 || *m > 11)
        return QString();
    return QStringLiteral("%1").arg(*m + 1, 2, 10, QLatin1Char('0'));
}

// The identifier comes from the company and the rest from the document. Each half is read on its
// own, so one that is absent leaves only its own fields empty.
ZusBlock ReadZusBlock(dao::Database &db, std::int32_t id)
{
    ZusBlock z;
    if (const common::CompanyData f = common::ReadCompanyData(db); f.present) {
        z.identType = ZusIdentTypeCode(f.Stored(QStringLiteral("typidentzus")));
        z.ident = common::NullToEmpty(f.Stored(QStringLiteral("identzus")));
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM przelewy WHERE id = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (!rs.EOF()) {
        const vb::Variant fund = rs[QStringLiteral("zus_nrrachunku")].Value();
        z.account = ZusAccount(fund);
        // Both parts are cut from the translated account, so a bad fund index leaves all three
        // fields empty together.
        z.checkDigits = z.account.left(2);
        z.fundDigit = z.account.mid(20, 1);
        const vb::Variant type = rs[QStringLiteral("zus_typwplaty")].Value();
        z.payType = ZusPayTypeCode(type, false);
        z.payTypeBlank = ZusPayTypeCode(type, true);
        z.year = ZusYearCode(rs[QStringLiteral("zus_rok")].Value());
        z.month = ZusMonthCode(rs[QStringLiteral("zus_miesiac")].Value());
        z.declaration = textOf(rs, "zus_nrdeklaracji");
    }
    return z;
}
// The deposit flag changes only the recipient's account; the payer is loaded in the ordinary,
// trimmed style.
LoadedTransfer LoadBankDepositData(dao::Database &db, std::int32_t id) { return loadDocument(db, id, true); }

// Follows the pattern of ReadZusBlock, but the period number, symbol and identification are passed
// on as stored, with no check against a code table.
TaxBlock ReadTaxBlock(dao::Database &db, std::int32_t id)
{
    TaxBlock t;
    if (const common::CompanyData f = common::ReadCompanyData(db); f.present) {
        t.identType = TaxIdentTypeCode(f.Stored(QStringLiteral("typidentpod")));
        t.ident = common::NullToEmpty(f.Stored(QStringLiteral("identpod")));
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
