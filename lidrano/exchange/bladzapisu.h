#pragma once
// A write of an exchange file that failed (DANE_ZAK.DBF, VS.EXP) as the user reads it:
// "Nie można zapisać pliku 'C:\Import\DANE_ZAK.DBF': " and why, a disk without room for the
// file (full, a quota spent, the largest file it allows) as "za mało miejsca na dysku", in the
// words the program has for a full disk, any other failure in the system's own words.
#include "platform/vb/error.h"
#include <QString>

namespace lidrano::exchange {

// "Nie można zapisać pliku 'path': powod." (the path as the system writes it).
QString NieZapisanoPliku(const QString &path, const QString &powod);

// The reason of a failed write as Qt's file classes give it (QFileDevice::errorString and
// vb::WriteWholeFile: the system's text of the error number): a disk without room as "za mało
// miejsca na dysku", any other as it stands.
QString PowodBleduZapisu(const QString &systemText);

// An error met on the exchange tables as the user reads it: a disk without room in Polish,
// naming the file when the error does (NieZapisanoPliku); any other in the error's own words.
QString OpisBleduWymiany(const vb::VbError &e);

} // namespace lidrano::exchange
