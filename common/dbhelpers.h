#pragma once
// Small helpers around the open company database (CompanyDb): filling a list from a
// dictionary table, finding a row's id by its name, counting and testing recordsets, and the
// conversions between stored values and text. They keep no state and trap no error: a failure
// of the database reaches the caller as the database's error.
#include "common/uihooks.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <concepts>
#include <cstdint>

namespace common {

// Clears the box and adds column `nazwa` of every row of the table (a dictionary table named by
// the program's code, never by the user), ordered by `nazwa` unless noOrder. Unless
// keepSelection, selects the first item when there is one.
void FillListFromTable(const QString &table, ListTarget &box, bool keepSelection = false, bool noOrder = false);
template <class Box>
    requires(!std::derived_from<Box, ListTarget>)
void FillListFromTable(const QString &table, Box &box, bool keepSelection = false, bool noOrder = false)
{
    ListOf<Box> target(box);
    FillListFromTable(table, target, keepSelection, noOrder);
}

// Check boxes and option flags in numeric columns: 1 is on.
std::int16_t BoolToInt(bool b);
bool IntToBool(std::int16_t i);   // true only for 1 (-1, the stored Boolean True, is false)

// The date in the regional short date order with "/" between its parts (05/03/2023).
QString DateToSqlText(vb::Date d);

// The number of records; leaves the recordset on its first record (0 for an empty one).
std::int32_t GetRecordCount(dao::Recordset &rs);

// The `id` of the row of the table whose `nazwa` equals the name; 0 for a name that is empty
// or blank (no query). The name is bound as a parameter. A name no row bears raises 3021.
std::int32_t GetIdByNazwa(const QString &name, const QString &table);

// The amount as plain text with "." as the decimal separator (1234.5, -0.75, 0).
QString CurrencyToSqlText(vb::Currency amount);

// The empty text for Null (and Empty), else the value's text by the regional rules.
QString NullToEmpty(const vb::Variant &value);

// True when the recordset is at BOF and EOF together; the recordset is not moved.
bool IsRecordsetEmpty(const dao::Recordset &rs);

// Every value of the current row of a recordset: its columns' names, kinds and values. Two reads
// give the same stamp exactly when the row holds the same. A correction keeps the stamp of what
// it loaded and compares it under its transaction's lock, so that a change another window or
// program made meanwhile is told instead of being overwritten.
QByteArray RowStamp(const dao::Recordset &rs);
// The stamps of every row a query reads, in its order; empty when it reads none.
QByteArray RowsStamp(dao::Database db, const QString &sql, const dao::Params &params = {});

// Makes an index on each of the columns that the table lacks one on (as its first column); the
// numbering and the lookups of the savers read them. Outside a transaction only (inside one it
// does nothing); a file that takes no index (read-only, locked) is left as it is: it is only
// slower.
void EnsureIndexes(dao::Database db, const QString &table, std::initializer_list<const char *> columns);

} // namespace common
