#pragma once
// Text and file helpers of the JPK files kept for the main window: UTF-8 text files with a
// byte-order mark, a text cut to one byte a character, an amount as the files write it, and
// the removal of a file. The JPK writers themselves write through XmlFile (xmlwriter.h) and take
// their dates from DataJPK (v7period.h).
#include "platform/vb/currency.h"
#include <QByteArray>
#include <QString>

namespace lidrano::jpk {

// The text in UTF-8 after the byte-order mark, in a new file: raises 58 when a file of that name
// exists, 75 when it cannot be written.
void UnicodeFile_Write_UTF8(const QString &strFilename, const QString &strText);
// The same, replacing a file of that name.
void Save2File(const QString &sText, const QString &sFile);
void Save22File(const QString &sText, const QString &sFile);
// One byte a character: the low 8 bits of its code (plain ASCII stays itself); empty for an
// empty text.
QByteArray AsciiToUTF8(const QString &InputStr);
// The amount rounded to the grosz as the files write it ("1234.5", "100", "-0.01").
QString KwotaJPK(vb::Currency Kwota);
// Removes the file, also a read-only one; nothing happens when there is no such file (a folder
// is not a file).
void KillFileIfExists(const QString &path);

} // namespace lidrano::jpk
