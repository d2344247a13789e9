#pragma once
// A folder of dBASE tables (.DBF) opened as one database, as the DOS programs' exchange tables
// and dictionaries are read and written. Tables are named by their file names, with or without
// ".DBF", in any letter case.
//
// Values come as the layer's own: Character fields as text without the trailing blanks, in the
// code page the table is marked with (CP852, Windows 1250 or 1252), or in the folder's page for
// unmarked tables (a DOS program's CP852 or Mazovia); Numeric fields with up to four decimals as
// exact Currency, without decimals as Long (Double when too long); Date fields as Dates; Logical
// as Boolean; a blank field as Null. Memo and other binary fields are left out.
//
// A table that is not a sound dBASE file raises VbError 3049 (3343 for a foreign or empty
// file) with a text naming the file and what is wrong. The tables come from other programs, so
// they are read row by row (ForEach keeps one row in memory at a time), and a file larger than
// kDbfLargestFile, or one whose header counts more records than a table can hold, is refused
// before any of it is read.
//
// A table is written so that a failure (a full disk) leaves it as it was: a new table takes
// its name only when all of it is on the disk, and an append writes its records past the end
// first and counts them in the header only once they are there. A failed write says why: a
// disk without room (full, a quota spent, the largest file it allows) as 3026, anything else
// as 3043 in the system's words; both name the file.
#include "platform/dao/jetfile.h"
#include "platform/vb/codepage.h"
#include <functional>

namespace dao {

namespace err {
constexpr int ResourceExceeded = 3035;   // system resource exceeded: a table too large to read
constexpr int DiskIO = 3043;             // disk or network error: a write failed for another reason than room
} // namespace err

// The largest dBASE table the programs read: 256 MiB, far beyond what the DOS programs write.
inline constexpr qint64 kDbfLargestFile = qint64(256) << 20;
// What Read may hold in memory for one table (its values as the layer's own); a table that
// would take more is refused there and read with ForEach instead.
inline constexpr qint64 kDbfLargestInMemory = qint64(64) << 20;

class DbfFolder {
public:
    explicit DbfFolder(const QString &folder, vb::CodePage unmarked = vb::CodePage::Cp852);

    QString Folder() const { return folder_; }
    // The path of the table's file; empty when the folder holds no such table.
    QString TablePath(const QString &table) const;
    bool Contains(const QString &table) const { return !TablePath(table).isEmpty(); }
    // The whole table; raises 3035 when its values would take more than kDbfLargestInMemory.
    SourceTable Read(const QString &table) const;
    // The table's columns (`columns`, called once first), then each of its rows in file order,
    // the values in column order; `row` returns false to stop there. Raises 3078 when the folder
    // holds no such table.
    void ForEach(const QString &table, const std::function<void(const std::vector<SourceColumn> &)> &columns,
                 const std::function<bool(const std::vector<vb::Variant> &)> &row) const;
    // As ForEach, from the record numbered `from` (0 the first, deleted records counted): what
    // a table only ever appended to has gained since it was read. Returns the number of records
    // the table holds.
    qint64 ForEachFrom(const QString &table, qint64 from, const std::function<void(const std::vector<SourceColumn> &)> &columns,
                       const std::function<bool(const std::vector<vb::Variant> &)> &row) const;

    // Creates the table with the columns (Text of its size, Long, Integer, Currency, Double,
    // Date, Boolean) and text in `page`; raises 3010 when it exists, 3026 when the disk has no
    // room for it and 3043 naming the system's error when it cannot be written whole for another
    // reason (no file of that name is left then).
    void Create(const QString &table, const std::vector<SourceColumn> &columns,
                vb::CodePage page = vb::CodePage::Cp852) const;
    // Appends rows (values in the table's column order) and stores them before returning.
    // A value that does not fit its field (a text too long, a number too wide) raises 3163
    // and nothing of the call is written; a write that fails leaves the table as it was and
    // raises 3026 when the disk has no room, 3043 naming the system's error otherwise. Takes the table's lock (DbfTableLock) unless this program holds it already.
    void Append(const QString &table, const std::vector<std::vector<vb::Variant>> &rows) const;

private:
    QString folder_;
    vb::CodePage unmarked_;
};

// One table of a folder held against the other programs that append to it, for a check and the
// append that depends on it ("is the document recorded yet?", then "record it"): an exclusive
// lock on the table's file, taken when made and dropped when destroyed. Another program's lock
// is waited for up to `waitMs`, then 3045 is raised naming the table. Within one program the
// lock may be taken again (Append inside it does so). The table must exist.
class DbfTableLock {
public:
    DbfTableLock(const DbfFolder &folder, const QString &table, int waitMs = 15000);
    ~DbfTableLock();
    DbfTableLock(const DbfTableLock &) = delete;
    DbfTableLock &operator=(const DbfTableLock &) = delete;

private:
    QString path_;
    int fd_ = -1;
};

// One table file read on its own (what the fuzz target reads), whole: as DbfFolder::Read.
SourceTable readDbfFile(const QString &path, vb::CodePage unmarked);
// One table file read row by row: as DbfFolder::ForEach.
void forEachDbfRow(const QString &path, vb::CodePage unmarked,
                   const std::function<void(const std::vector<SourceColumn> &)> &columns,
                   const std::function<bool(const std::vector<vb::Variant> &)> &row);

} // namespace dao
