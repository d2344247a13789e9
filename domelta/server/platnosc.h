#pragma once
// A cash document recorded for another program through the automation server: the 15 items of
// the payment call read and checked into a value, the title and the number text composed from
// it, and the store of the document (one line, the register's counter, the contractor, the
// balance) in one transaction.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace domelta {

// The server's current cash document, as DrukujKpKw prints it.
struct DokumentSerwera {
    QString rodzaj;              // "KP" or "KW"; empty on a new object (the payment form)
    std::int32_t numer = 0;      // NUMER given by the store; 0 until a store
    QString numerR;              // the rest of the number (NUMER_R)
    QString nazwa, ulica, kod, miasto, nip;
    QString tytul;               // the document's only line, printed whole
    vb::Currency kwota;
    vb::Date data;               // the zero date on a new object
    std::int16_t kasa = 0;
};

// The values of one payment call (item n of the list is element n-1).
struct ParametryPlatnosci {
    QString baza;                // item 1
    bool zapisz = false;         // item 2 is True
    bool drukuj = false;         // item 3 is True
    DokumentSerwera dokument;    // items 4, 6 to 15; number and NUMER_R not yet given
};

// Reads the 15 items. Every one must be present; a text that is Null or no text, a kind other
// than "KP" or "KW", a non-numeric item 5, an amount that is no number or is 0 or less, a date
// that is none, a register outside 1 to 399, or a text longer than its column is refused: the
// result is empty and `blad` names the item. The amount is taken in whole grosze (halves away
// from zero), so the document, its line and the balance move by one and the same amount.
std::optional<ParametryPlatnosci> CzytajParametryPlatnosci(const std::vector<vb::Variant> &items, QString &blad);

// The line of the document: the prefix chosen by the settled document's kind code (compared
// exactly) followed by its number.
QString TytulPlatnosci(const QString &kodDokumentu, const QString &nrDokumentu);

// NUMER_R: the first user text and "/" (when not empty), the register's name, "/", the year,
// then "/" and the second user text (when not empty).
QString ZlozNumerR(const QString &rnr1, const QString &nazwaKasy, int rok, const QString &rnr2);

// True when the file holds the tables and columns a server document is written to.
bool JestBazaDomelty(dao::Database &db);

// The NUMER_R of a document of the register in the year, from the file's KASY and tWersja;
// raises (naming item 15) when the register is not in KASY.
QString NumerRKasy(dao::Database &db, std::int16_t kasa, int rok);

struct ZapisanyDokument {
    std::int32_t id = 0;           // KPKW.ID
    std::int32_t numer = 0;
    std::int32_t kontrahentId = 0;
    bool nowyKontrahent = false;
};

// Stores the call's document through the cash documents' own save (one transaction): the
// number is the register's next one of its kind as the file holds it at the store, the
// contractor found by name or added, one line with the title cut to its column, and the
// register's balance raised by a KP and lowered by a KW. A value that does not fit is refused
// naming its column before anything is written; any failure rolls all of it back.
ZapisanyDokument ZapiszDokumentKasowy(dao::Database &db, const DokumentSerwera &d);

} // namespace domelta
