#pragma once
// The company row (FIRMA) as a value: read, and saved in one transaction. The company window
// maps its boxes to this value; the save checks every value against its column before it
// writes anything, so a company is stored whole or not at all.
#include "common/fieldrefused.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vostira {

struct AccountSlotValue {
    QString bank;
    QString konto;
    vb::Currency stan;
};

struct FirmaRow {
    QString nazwa, nazwa1, ulica, nrDomu, nrLokalu, kod, miasto, nip;
    QString nazwaSkrocona, nazwaSkroconaCd;
    std::int16_t typIdentZus = -1;   // list position; -1 none chosen
    QString identZus;
    std::int16_t typIdentPod = -1;
    QString identPod;
    std::array<AccountSlotValue, 41> accounts;   // 1..40
};

using common::FieldRefused;

// The first row of FIRMA; nothing when the table has no row. Null columns read as empty
// texts, 0 amounts and -1 list positions.
std::optional<FirmaRow> ReadFirma(dao::Database &db);

// Writes the row's company data, accounts 1 to 10 and the given further slot (11 to 40; 0 for
// none) into the first row of FIRMA, adding the row when the table has none. The other accounts
// keep what they hold (a new row: their defaults). All in one transaction: a refused value
// (FieldRefused, naming the field) or a failing write leaves the table as it was.
void SaveFirma(dao::Database &db, const FirmaRow &row, int sharedSlot);

// The caption of a field of the company window, for messages.
QString FirmaFieldCaption(const QString &column);

using common::CheckTextFits;

} // namespace vostira
