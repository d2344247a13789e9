#pragma once
// Storing a transfer issued without a window, through the transfers' own issue
// (vostira/transfers/przelew.h): the recipient found by name or added to KONTRAHENCI, the
// PRZELEWY row appended and the balance of company account slot 1 lowered, all in one
// transaction.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>

namespace vostira {

struct WystawianyPrzelew {
    // The payer: company account slot 1 and the company's address.
    QString platnikNazwa, platnikUlica, platnikKod, platnikMiasto, platnikNip, platnikBank, platnikKonto;
    // The recipient.
    QString odbiorcaNazwa, odbiorcaNazwa1, odbiorcaUlica, odbiorcaKod, odbiorcaMiasto, odbiorcaNip, odbiorcaBank,
        odbiorcaKonto;
    QString tytul;
    vb::Currency kwota;
    vb::Date dataDokumentu;
};

// The recipient's id and the new transfer's id.
struct ZapisanyPrzelew {
    std::int32_t kontrahentId = 0;
    std::int32_t przelewId = 0;
    bool nowyKontrahent = false;
};

// True when the file holds the tables and columns of a vostira company that a transfer is
// written to; nothing else is opened as one.
bool JestBazaVostiry(dao::Database &db);

// Reads the payer values from FIRMA's first row; false when the table has no row.
bool CzytajPlatnika(dao::Database &db, WystawianyPrzelew &p);

// Stores the transfer (kind 1, company account slot 1, today's session date) in one
// transaction; any failure rolls all of it back and raises a VbError. A text longer than its
// column is refused before anything is written; an amount of 0 or less too. Also sets State().CurrentTransferId and lowers the loaded
// balance of slot 1.
ZapisanyPrzelew ZapiszWystawionyPrzelew(dao::Database &db, const WystawianyPrzelew &p, vb::Date dataSesji);

struct ZapisZlecenia {
    bool juzZapisane = false;   // the file noted the call's id already: nothing was stored now
    ZapisanyPrzelew przelew;    // the transfer stored now, or (przelewId only) the one stored before
};

// Stores the transfer of a call that its caller named `idZlecenia` and notes the id in the
// company file (schema::HandledCallsTable), in one transaction; when the file notes the id
// already, nothing is written. The test runs inside the transaction that writes, so a call
// repeated after the server ended, or handed to two servers at once, is stored once. An empty
// id stores as ZapiszWystawionyPrzelew does.
ZapisZlecenia ZapiszZlecenie(dao::Database &db, const WystawianyPrzelew &p, vb::Date dataSesji, const QString &idZlecenia);

} // namespace vostira
