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
//
// A file is held as its bytes and where each block begins, nothing per line: a file of
// millions of empty lines takes what its bytes take. A file larger than
// kNajwiekszyPlikWymiany is refused before it is read.
#include "platform/vb/date.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace vb {
class VbError;
}

namespace common {

// The largest exchange file read: 16 MiB, tens of thousands of payments or wage entries.
inline constexpr qint64 kNajwiekszyPlikWymiany = qint64(16) << 20;
// The error raised for a larger file (VB's "Out of memory"), its text naming the file and sizes.
inline constexpr int kPlikWymianyZaDuzy = 7;

class PlikWymiany {
public:
    PlikWymiany() = default;
    // The file's bytes (CR LF or LF line ends; a last line without an end is a line); raises
    // kPlikWymianyZaDuzy for more than kNajwiekszyPlikWymiany of them.
    explicit PlikWymiany(QByteArray bytes);

    int LiczbaBlokow() const { return int(poczatki_.size()); }
    // The line number of block b's "***" line, from 1 as an editor counts.
    int PierwszyWiersz(int b) const { return wiersze_[std::size_t(b)]; }
    // The first `ile` lines of block b (fewer when the block is shorter), the "***" line first,
    // decoded, without their ends.
    QStringList Wiersze(int b, int ile) const;
    // Block b's lines as the file holds them, each without its end, joined by "\n": what finds
    // the block again in the file once it has been rewritten.
    QByteArray Tresc(int b) const;
    // The lines before the first block, as Tresc gives them.
    QByteArray Przed() const;
    // The file without block b, each line as it was and ended by CR LF.
    QByteArray BezBloku(int b) const;

private:
    QByteArray dane_;
    std::vector<qint32> poczatki_;   // where each block's "***" line begins
    std::vector<qint32> wiersze_;    // its line number
    qsizetype koniec(int b) const;
};

// The file's bytes split into blocks (what reading the file gives).
inline PlikWymiany RozbierzPlikWymiany(const QByteArray &bytes) { return PlikWymiany(bytes); }

// Reads the file. Raises 53 "Nie ma takiego pliku" when it is missing, 75 "Nieznany format
// pliku" when it cannot be read, kPlikWymianyZaDuzy when it is larger than
// kNajwiekszyPlikWymiany; each names the file.
PlikWymiany CzytajPlikWymiany(const QString &path);
// What a window says when the file cannot be listed: "Nie ma takiego pliku", "Nieznany format
// pliku", or the refusal of a file too large with its sizes.
QString KomunikatOdczytuWymiany(const vb::VbError &e);

// The value of a key=value line.
QString WartoscWiersza(const QString &line);

// The lines as the file's bytes: each ended by CR LF, in the Windows code page.
QByteArray ZapiszWiersze(const QStringList &lines);

// Removes the block numbered `numer` when it still holds `tresc` (PlikWymiany::Tresc; the file
// may have changed since it was read); else the first block that holds it. The rest is
// written, each line as it was and ended by CR LF, to a temporary file renamed over the
// original, so the file holds either every block or every block but that one; the lines
// before the first block stay. With no block left the file is deleted.
// False when no block holds those lines (the file is then unchanged); raises 75 naming the file
// when it cannot be rewritten, the file being as it was.
bool UsunBlokWymiany(const QString &path, int numer, const QByteArray &tresc);

// A date of an exchange file: exactly dd-mm-yyyy (blanks around it allowed) and a real day.
bool DataWymiany(const QString &text, vb::Date &out);

// "wiersz N" for messages naming a line of a file.
QString OpisWiersza(int lineNumber);

// How many malformed blocks a message names one by one; the rest are counted.
inline constexpr int kWadliweNazwane = 20;
// Adds the text of a malformed block to `wadliwe` while fewer than kWadliweNazwane are named,
// else counts it in `pozostale`; ZamknijWadliwe then adds "oraz N innych" for those.
void DodajWadliwy(QStringList &wadliwe, int &pozostale, const QString &text);
void ZamknijWadliwe(QStringList &wadliwe, int pozostale);

} // namespace common
