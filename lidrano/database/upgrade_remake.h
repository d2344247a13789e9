#pragma once
// Making a company table again with its definition changed, for the upgrade runner. SQLite reads
// its whole schema again after every column it adds to a table or drops from it, which on a
// company of several hundred tables costs more than copying a small table: a table that holds
// few rows is made again with its new columns instead.
#include "lidrano/database/upgrade_runner.h"
#include <QHash>
#include <QStringList>

namespace lidrano::upgrade {

// Tables of at most so many rows are made again rather than altered.
constexpr long RemakeRowLimit = 2000;

// The value a Value stands for (a default of a new column, a value a fill writes).
vb::Variant ValueOf(Value v);
// A new field of a table definition, as a Column describes it.
dao::Field MakeField(dao::TableDef &td, const Column &c);

long RowCount(dao::Database &db, const QString &table);
bool IsEmptyTable(dao::Database &db, const QString &table);

// Makes `table` again through a copy that holds its rows meanwhile: its columns as they are but
// `dropped`, then `added`, its indexes but those of dropped columns, and its rows with their
// values, numbers included. `fills` gives the value of an added column in the rows that exist
// (Jet SQL over the old row, by lower-case column name); other added columns read Null there,
// as a new column does in Jet. The autonumber goes on from where it stood. `copy` names the
// copy (it must not exist). Raises when the made table does not hold every row.
void RemakeTable(dao::Database &db, const QString &table, const QString &copy, const QStringList &dropped,
                 const std::vector<Column> &added, const QHash<QString, QString> &fills = {});

// Makes `table` again with its own definition and its rows, keeping a copy of it under `backup`.
void RebuildTableKeepingCopy(dao::Database &db, const QString &table, const QString &backup);

} // namespace lidrano::upgrade
