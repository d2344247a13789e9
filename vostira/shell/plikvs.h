#pragma once
// The exchange file (VS.EXP) other programs of the suite leave payments in: text in the Polish
// Windows code page with CR LF lines, one block per transfer. A block begins with a line
// starting "***"; its lines 6 to 15 hold the recipient, bank, account, title, amount and date as
// key=value (the value is what follows the first "=", a line without "=" is its own value).
//
// The file is read and rewritten by the suite's text exchange reader (common/plikwymiany.h).
// Reading lists the blocks in file order up to the first one that cannot be read (fewer than
// its 16 lines, or an amount that is no number): the listing ends there, and that block is
// named so that the user knows the blocks from it on are not listed. Removing a block rewrites
// the file through a temporary file renamed over it, so the file always holds either every
// block or every block but the one removed.
#include "platform/vb/currency.h"
#include <QString>
#include <vector>

namespace vostira {

struct BlokVs {
    int numer = 0;   // the block's place in the file, from 0 (its "***" line counted in order)
    QString nazwa, nazwa1, ulica, kod, miasto, bank, konto, tytul, kwota, data;
    vb::Currency wartosc;   // the amount read from `kwota`
};

struct PlikVs {
    std::vector<BlokVs> bloki;   // the blocks listed: from the first, before the first unreadable one
    int nieczytelny = 0;         // the number (from 1, as the user counts) of the block the listing
                                 // stopped at; 0 when every block was read
    QString powod;               // why that block cannot be read
};

// The value of a key=value line.
QString WartoscLiniiVs(const QString &line);

// Reads the file. Raises 53 when it is missing, 75 when it cannot be read, and
// common::kPlikWymianyZaDuzy when it is too large to read.
PlikVs CzytajPlikVs(const QString &path);

// The list entry of a block: name; title; the amount in the currency format.
QString WpisListyVs(const BlokVs &b);

// The block's values cut to the transfer window's fields (name 50, second name 50, street 40,
// postal code 6, city 30, bank 40, account 40, title 60, amount 11, date 10).
BlokVs DoOknaPrzelewu(const BlokVs &b);

// Removes block `numer` (from 0) and nothing else; the other lines stay as they were, each
// ended by CR LF. With no block left the file is deleted. A block no longer in the file leaves
// it unchanged. Raises 75 naming the file when it cannot be rewritten; the file is then as it
// was.
void UsunBlokVs(const QString &path, int numer);

// The message of a listing that stopped at an unreadable block; empty when it did not.
QString KomunikatNieczytelnegoVs(const PlikVs &p);

// Removes the first listed block holding the same ten values as `blok` (the file may have
// changed since it was read); false when the file holds no such block.
bool UsunTenBlokVs(const QString &path, const BlokVs &blok);

} // namespace vostira
