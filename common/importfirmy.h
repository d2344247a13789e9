#pragma once
// What the three programs' imports from a company database of an older version share: the
// checks of the chosen file, the question before the import, the copy of a table over the
// columns both files have, and the fix-ups of empty values and zero dates.
//
// The source is opened for reading only (a Jet file of the older version or a SQLite file);
// the copies run inside the caller's transaction, so that an import replaces its tables whole
// or not at all.
#include "platform/dao/dao.h"
#include "platform/dao/jetfile.h"
#include "platform/vb/error.h"
#include <QHash>
#include <QString>
#include <functional>

namespace common {

// The message that stops an import of the file at `path` (trimmed) into the company open from
// `companyPath`; empty when it may go on. The same file is known under any name that leads
// to it.
QString SprawdzPlikImportu(const QString &path, const QString &companyPath);

// "Import skasuje wszystkie aktualne dane z wybranych kategorii." + line break + "Chcesz kontynuować?"
QString PytanieImportu();

// A row on its way: the source's values by the target's column names.
using WierszImportu = QHash<QString, vb::Variant>;

struct KopiaTabeli {
    QStringList columns;     // the columns to copy; empty: every column both tables have
    bool keepId = true;      // the source's key goes with the row
    // Changes a row before it is stored (a link mapped to a new key); false drops the row.
    std::function<bool(WierszImportu &)> change;
    // Called with the source's key and the key the stored row got.
    std::function<void(const vb::Variant &sourceId, const vb::Variant &newId)> stored;
};

// A value of the source's row `rowNumber` (from 1, in the source's order; `id` its key, Null
// when it has none) as the target's column holds it (ImportedValue, columnfit.h), a text of a
// column without a length at most dao::kSourceCellChars long. Raises 3421 naming the table, the
// row and the column when it is not one: an older file is taken only with values that are its
// own.
vb::Variant WartoscImportu(const vb::Variant &value, const dao::Field &column, const QString &table, int rowNumber,
                           const vb::Variant &id);

// Raises 3421 naming a cell of the source: "Tabela T, wiersz N (ID x), kolumna C: problem."
[[noreturn]] void ZlaKomorka(const QString &table, int rowNumber, const vb::Variant &id, const QString &column,
                             const QString &problem);

// Raises 3421 naming a cell of the source's table too long for the import to read
// (dao::findOversizedCell); `target`: the columns the values go into, or null.
[[noreturn]] void ZaDlugaKomorka(const QString &table, const dao::OversizedCell &cell, const dao::Fields *target);

// Called when a read of the source's table failed (`e`): raises as ZaDlugaKomorka when a value
// too long to be read stopped it, the rows numbered in the order of the column `orderBy` (empty:
// as stored) and named by their ID; returns otherwise, for the caller to raise the read's own
// error.
void NazwijZaDlugaKomorke(const vb::VbError &e, dao::Database source, const QString &table, const QString &orderBy,
                          const dao::Fields *target);

// Appends the rows of the source's table to the same table of the target, over the columns both
// have (names compared as the database compares them), each value checked into its column
// first (WartoscImportu). Raises when the source lacks the table (3078, naming the file), a
// value does not fit (3421, naming the row) or a row cannot be stored; returns the rows stored.
int KopiujTabele(dao::Database target, dao::Database source, const QString &table, const KopiaTabeli &how = {});

// Every Null of the user tables made "" (Text, Memo) or 0 (numbers but the key ID); dates stay.
// One transaction.
void UsunNulle(dao::Database db);
// Every date 0 (30-12-1899) of the user tables made Null. One transaction.
void UsunZeroweDaty(dao::Database db);

} // namespace common
