#pragma once
// The import of an older vostira company file into the open company: its company row,
// transfers, scheduled payments and contractors, each row with its own key, so that the
// transfers still point to their contractors. The source is read through a small interface,
// so that files of other formats (the Jet files of the earlier versions) can be read by a
// reader of their own and imported the same way.
#include "platform/dao/dao.h"
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace vostira {

// The tables of a company file, as rows of values by column.
class IOlderCompany {
public:
    virtual ~IOlderCompany() = default;
    virtual bool HasTable(const QString &table) const = 0;
    virtual QStringList Columns(const QString &table) const = 0;
    // Each row's values in the order of Columns(table).
    virtual void ForEachRow(const QString &table, const std::function<void(const std::vector<vb::Variant> &)> &row) const = 0;
};

// A company file of this program (any earlier layout of it), opened for reading only; raises
// the database's error when the file is no database.
std::unique_ptr<IOlderCompany> OpenOlderCompany(const QString &path);

// The categories in the window's order: FIRMA, PRZELEWY, CYKLICZNE, KONTRAHENCI.
struct ImportChoice {
    bool firma = true, przelewy = true, cykliczne = true, kontrahenci = true;
};

struct ImportResult {
    bool ok = true;            // every chosen table was copied
    QString failedTable;       // the table whose copy failed
    int number = 0;            // the error of that failure
    QString error;
    int rowsSkipped = 0;       // rows whose key the company holds already (not copied)
};

// Copies the chosen tables in one transaction: the company row replaces FIRMA's, the other
// tables' rows are added with their keys; a row whose key is taken already is left out and
// counted. Any failure (a table the file lacks, a column the company lacks, a value that does
// not fit) leaves the company as it was and names the table.
ImportResult ImportTables(dao::Database &target, const IOlderCompany &source, const ImportChoice &choice);

// Whether two paths name the same file (the open company cannot be imported into itself).
bool SameFile(const QString &a, const QString &b);

} // namespace vostira
