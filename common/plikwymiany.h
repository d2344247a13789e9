#pragma once
// Text exchange files the suite's programs leave for each other (the payroll and warehouse
// programs' for lidrano, lidrano's VS.EXP for vostira): text in the Polish Windows code page,
// made of blocks that each begin with a line whose first three characters are "***". Lines
// before the first block belong to none. The lines of a block are key=value: the value is what follows the first "=", and a
// line without "=" is its own value.
//
// A block runs to the next "***" line or to the end of the file, so a short block never takes
// lines of the next one. The files come from outside: their readers name a malformed block by
// its line and list the sound ones; nothing here ends the program on any bytes.
#include "platform/vb/date.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace common {

struct BlokWymiany {
    int numer = 0;        // the block's place in the file, from 0
    int pierwszyWiersz = 0;   // the line number of its "***" line, from 1 as an editor counts
    QStringList wiersze;  // its lines, the "***" line first, decoded, without their ends
    QList<QByteArray> surowe;   // the same lines as the file holds them
};

struct PlikWymiany {
    QList<QByteArray> przed;          // the lines before the first block, as in the file
    std::vector<BlokWymiany> bloki;   // in file order
};

// The file's bytes split into lines (CR LF or LF; a last line without an end is a line) and
// decoded from the Windows code page.
PlikWymiany RozbierzPlikWymiany(const QByteArray &bytes);
// Reads the file. Raises 53 "Nie ma takiego pliku" when it is missing, 75 "Nieznany format
// pliku" when it cannot be read; both name the file.
PlikWymiany CzytajPlikWymiany(const QString &path);

// The value of a key=value line.
QString WartoscWiersza(const QString &line);

// The lines as the file's bytes: each ended by CR LF, in the Windows code page.
QByteArray ZapiszWiersze(const QStringList &lines);

// Removes the block numbered `numer` when it still holds the lines `surowe` (the file may have
// changed since it was read); else the first block that holds them. The rest is written, each
// line as it was and ended by CR LF, to a temporary file renamed over the original, so the file
// holds either every block or every block but that one; the lines before the first block stay.
// With no block left the file is deleted.
// False when no block holds those lines (the file is then unchanged); raises 75 naming the file
// when it cannot be rewritten, the file being as it was.
bool UsunBlokWymiany(const QString &path, int numer, const QList<QByteArray> &surowe);

// A date of an exchange file: exactly dd-mm-yyyy (blanks around it allowed) and a real day.
bool DataWymiany(const QString &text, vb::Date &out);

// "wiersz N" for messages naming a line of a file.
QString OpisWiersza(int lineNumber);

} // namespace common
