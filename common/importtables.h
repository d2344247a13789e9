#pragma once
// The import of another company file of the same program into the open company, table by
// table, each row with its own key so that the rows still point to each other. All chosen
// tables are copied in one transaction: any failure leaves the company as it was and names the
// table and the statement that failed. The source is read through a small interface, so that
// files of other formats can be read by a reader of their own and imported the same way.
#include "platform/dao/dao.h"
#include "platform/dao/jetfile.h"
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace common {

// The tables of a company file, as rows of values by column.
class IOlderCompany {
public:
    virtual ~IOlderCompany() = default;
    virtual bool HasTable(const QString &table) const = 0;
    virtual QStringList Columns(const QString &table) const = 0;
    // Each row's values in the order of Columns(table).
    virtual void ForEachRow(const QString &table, const std::function<void(const std::vector<vb::Variant> &)> &row) const = 0;
    // The first value of the table too long to be read (dao::findOversizedCell), its row named by
    // the column `key`: for naming what stopped ForEachRow. None where the reader has no bound.
    virtual std::optional<dao::OversizedCell> TooLongCell(const QString &, const QString &) const { return std::nullopt; }
};

// A company file opened for reading only; raises the database's error when it is no database.
std::unique_ptr<IOlderCompany> OpenOlderCompany(const QString &path);

// One table to copy.
struct ImportTable {
    QString table;
    QString key;             // the key column; empty: the table's rows are replaced (the company row)
    QString parentColumn;    // a row whose parent (this column's value) was left out is left out too
    QString parentTable;     // the table that parent belongs to, copied earlier in the same run
};

struct ImportResult {
    bool ok = true;            // every chosen table was copied
    QString failedTable;       // the table whose copy failed
    QString failedStatement;   // the statement that failed
    int number = 0;            // the error of that failure
    QString error;
    int rowsSkipped = 0;       // rows whose key the company holds already (not copied)
    QStringList tablesWithSkips;   // the tables that had such rows
};

// Copies the tables in the order given, in one transaction: a table without a key is emptied
// and takes the source's rows; the others get the source's rows with their keys, a row whose
// key is taken already (and a row whose parent was so left out) is left out and counted. Any
// failure (a table the file lacks, a column the company lacks, a value that does not fit)
// leaves the company as it was.
ImportResult ImportTables(dao::Database &target, const IOlderCompany &source, const std::vector<ImportTable> &tables);

// Whether two paths name the same file (the open company cannot be imported into itself).
bool SameFile(const QString &a, const QString &b);

} // namespace common
