#pragma once
// The wage entries of the payroll program's exchange file (LD.EXP, plikwymiany.h): per block,
// after its "***" line and three lines not read, the description, the amount and the date as
// key=value lines. What a wage entry puts into a new ledger entry: the date, the event text
// made of the description, the contractor "Pracownicy" and the amount of wages.
#include "common/plikwymiany.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace lidrano::exchange {

struct WpisKadr {
    int numer = 0;                // its block's place in the file, from 0
    QByteArray tresc;             // its block's lines as read (to find it again for removal)
    QString opis;                 // the description as written
    QString kwotaTekst;           // the amount as written
    vb::Currency kwota;
    vb::Date data;
};

struct WpisyKadr {
    std::vector<WpisKadr> wpisy;   // the sound entries, in file order
    QStringList wadliwe;           // one text per malformed block, naming its line (the first
                                   // common::kWadliweNazwane, then how many more)
};

// The entries of the file's bytes; a block too short for its seven lines, an amount that is no
// number or a date that is not dd-mm-yyyy is malformed: named, never listed.
WpisyKadr WpisyKadrZPliku(const common::PlikWymiany &plik);
// Reads the file (common::CzytajPlikWymiany, which raises 53 and 75).
WpisyKadr CzytajWpisyKadr(const QString &path);

// The list entry: the date dd-mm-yyyy, ";  ", the description, ";  ", the amount as written.
QString WpisListyKadr(const WpisKadr &w);

// The event text of a description: a blank, the first and second word, then the rest after the
// third word when more follows it (all of it when the third word is the last), without one
// closing comma. A description of fewer than three words gives a blank and the description.
QString ZdarzenieZOpisuKadr(const QString &opis);

// The message naming the malformed blocks, one a line.
QString KomunikatWadliwych(const QStringList &wadliwe);

} // namespace lidrano::exchange
