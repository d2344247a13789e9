#pragma once
// The print record of a transfer document and what the forms print from it: the company and
// the document loaded for a print-out, the codes of the tax block, and the amount as it stands
// in the amount cells.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"
#include <QString>
#include <optional>

namespace vostira {

struct TransferPrintData {
    QString PayerName, PayerName2, PayerStreet, PayerCity, PayerNip, PayerBank, PayerAccount;
    bool IsTaxTransfer = false;
    QString RecipientName, RecipientName2, RecipientStreet, RecipientCity, RecipientBank, RecipientNip,
        RecipientAccount;
    QString TransferTitle;
    vb::Currency TransferAmount;
    QString TransferDate;   // dd-mm-yyyy; empty when the document has no date
};

// The social-insurance block as printed: codes and years already translated; a stored index
// outside its table, or a Null, is empty.
struct ZusBlock {
    QString account;        // the fund's whole account
    QString checkDigits;    // its two check digits (the pre-printed blank carries the rest)
    QString fundDigit;      // the digit that tells the funds apart
    QString identType, ident;
    QString payType;        // the letter of the drawn form
    QString payTypeBlank;   // the letter the pre-printed blank takes
    QString year, month, declaration;
};

// 0..3 -> the fund's account.
QString ZusAccount(const vb::Variant &stored);
// 0..3 -> "R", "P", "1", "2".
QString ZusIdentTypeCode(const vb::Variant &stored);
// 0..6 -> "S", "M", "U", "T", "D", "E", "A" (the pre-printed blank: "K" for 6).
QString ZusPayTypeCode(const vb::Variant &stored, bool blank);
// k = 0..25 -> 1999 + k; month 0..11 -> "01".."12".
QString ZusYearCode(const vb::Variant &stored);
QString ZusMonthCode(const vb::Variant &stored);

// The tax block of a tax transfer as printed: codes already translated, values as stored; a
// value outside its code table, or a Null, is empty.
struct TaxBlock {
    QString identType, ident, year, periodType, periodNo, symbol, identification;
};

// 0..4 -> "N", "R", "P", "1", "2".
QString TaxIdentTypeCode(const vb::Variant &stored);
// 0..4 -> "M", "P", "R", "K", "D".
QString TaxPeriodTypeCode(const vb::Variant &stored);
// k = 0..25 -> the last two digits of 1999 + k.
QString TaxYearCode(const vb::Variant &stored);

// "########0.00" with the decimal comma, "-" appended up to 12 characters.
QString FormAmountText(vb::Currency amount);
// The amount cells of the forms hold 12 characters.
constexpr int AmountCells = 12;

// The document named by a print parameter (its numeric value; anything else is 0).
std::int32_t DocumentId(const vb::Variant &parametr);

// What a print-out of a document loads. `missing` names what keeps it from printing (no such
// document, no amount); then nothing is to be printed. A Null text prints as empty.
struct LoadedTransfer {
    TransferPrintData data;
    int rodzaj = 0;
    QString missing;
};

// The company's payer fields (street and city trimmed) and the document's fields; the tax flag
// is set for kind 6. A company without its row prints with empty payer fields.
LoadedTransfer LoadTransferPrintData(dao::Database &db, std::int32_t id);
// The same for a cash deposit: the recipient account loses a "-" standing 9th.
LoadedTransfer LoadBankDepositData(dao::Database &db, std::int32_t id);
// The same under the social-insurance key: the company's short names, the NIP without dashes,
// street and city as joined (untrimmed).
LoadedTransfer LoadZusPrintData(dao::Database &db, std::int32_t id);
// The same for the postal orders: the full company name, addresses as joined (untrimmed).
LoadedTransfer LoadPostalOrderData(dao::Database &db, std::int32_t id);
// The social-insurance block of the company and of the document.
ZusBlock ReadZusBlock(dao::Database &db, std::int32_t id);
// The tax block of the company and of the document.
TaxBlock ReadTaxBlock(dao::Database &db, std::int32_t id);

} // namespace vostira
