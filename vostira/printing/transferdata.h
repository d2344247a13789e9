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
// The tax block of the company and of the document.
TaxBlock ReadTaxBlock(dao::Database &db, std::int32_t id);

} // namespace vostira
