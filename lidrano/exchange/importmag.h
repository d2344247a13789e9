#pragma once
// The sales documents of the warehouse program's text export (plikwymiany.h): per block, after
// its "***" line and two lines not read, the document kind, four texts (the document number,
// its date, the amount for the register and a fifth text) and fifteen amounts. What a document
// puts into a new entry of the sales register: the event "Faktura sprzedaży", the number, the
// date of the VAT obligation and the first net amount.
#include "common/plikwymiany.h"
#include "platform/vb/currency.h"
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lidrano::exchange {

struct DokumentMag {
    int numer = 0;                       // its block's place in the file, from 0
    int pierwszyWiersz = 0;              // the line number of its "***" line
    QByteArray tresc;                    // its block's lines as read (common::PlikWymiany::Tresc)
    std::array<QString, 5> teksty;       // values 1 to 5 as written (kind, number, date, amount, text)
    std::array<vb::Currency, 15> kwoty;  // values 6 to 20
};

struct DokumentyMag {
    std::vector<DokumentMag> dokumenty;   // the sound documents, in file order
    QStringList wadliwe;                  // one text per malformed block, naming its line (the
                                          // first common::kWadliweNazwane, then how many more)
};

// The documents of the file; a block too short for its 23 lines or with an amount among values
// 6 to 20 that is no number is malformed: named, never listed.
DokumentyMag DokumentyMagZPliku(const common::PlikWymiany &plik);
DokumentyMag CzytajDokumentyMag(const QString &path);

// The list entry: values 2 to 5 as written, then the fifteen amounts as plain number text
// (decimal comma, no grouping, no trailing zeros), all joined by "; ".
QString WpisListyMag(const DokumentMag &d);

// What the sales entry is filled with; the date (value 3) and the amount (value 4) are checked
// first, so that a document is taken whole or not at all.
struct WpisMag {
    QString nrDowodu;
    QString data;          // dd-mm-yyyy
    vb::Currency kwota;
};
// The entry, or the reason naming the line when value 3 is not a date dd-mm-yyyy or value 4 is
// not an amount.
bool WpisZDokumentuMag(const DokumentMag &d, WpisMag &out, QString &blad);

} // namespace lidrano::exchange
