#pragma once
// Database files of other programs and of the programs' older versions, read-only.
//
// A Jet file (.mdb) is read through mdbtools. For SQL the layer keeps a private SQLite copy of
// it (made once per version of the file, in a folder of this process that is removed at exit),
// so that the Jet SQL of the imports, "FROM t IN 'file'" included, reads it like any other
// database: its types carried over exactly (Currency to the ten-thousandth, Date as the serial
// Jet stores, Text in the file's code page, Boolean as -1/0, Null kept apart from "").
// One of our own company files (SQLite) opens directly.
//
// A file that is missing, empty, foreign or damaged raises VbError with a Jet number (3024,
// 3343, 3049) and a text naming the file and what is wrong with it.
#include "platform/dao/dao.h"
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dao {

struct SourceColumn {
    QString name;
    int type = dbText;   // DataType
    int size = 0;        // characters of a Text column
};

struct SourceTable {
    QString name;
    std::vector<SourceColumn> columns;
    std::vector<std::vector<vb::Variant>> rows;
};

enum class SourceKind { Missing, Empty, Jet, Sqlite, Foreign };

// What the file is, by its first bytes.
SourceKind sourceKindOf(const QString &path);

class JetFile {
public:
    // Opens the file; raises when it is not a readable Jet file.
    explicit JetFile(const QString &path);
    // A file held in memory (`name` for the messages).
    JetFile(const QByteArray &bytes, const QString &name);
    ~JetFile();
    JetFile(const JetFile &) = delete;
    JetFile &operator=(const JetFile &) = delete;

    int JetVersion() const;                  // 3 or 4 (4 for later formats too)
    QStringList TableNames() const;          // the user tables, in the file's catalog order
    // The table's columns and rows; raises 3078 for a table the file lacks, 3049 when its
    // pages do not hold together. Columns of pictures and other binary data are left out.
    SourceTable ReadTable(const QString &name) const;
    // The same read a row at a time: `start` gets the columns (no rows), then `row` each row
    // in turn, which is not kept, so that a table of any length needs the memory of one row.
    void ReadRows(const QString &name, const std::function<void(const SourceTable &)> &start,
                  const std::function<void(const std::vector<vb::Variant> &)> &row) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The private SQLite copy of a Jet file, made when first asked for (and again when the file
// changed); the path of the copy.
QString jetSnapshot(const QString &path);

// Opens another program's database file for reading: a Jet file through its copy, a SQLite
// file directly.
Database OpenSourceDatabase(const QString &path);

// Fills `db` with the tables of `jet` (used for the copy; exposed for the fuzz target).
void copyJetTables(const JetFile &jet, Database db);

// The longest text, in characters, that a cell of another program's database is taken with.
inline constexpr int kSourceCellChars = 1000000;

// Bounds the reads of `db`, a file of another program opened to be read: a text or binary value
// of more than 3 × kSourceCellChars bytes (more characters than kSourceCellChars in any
// encoding) fails its read, as a damaged or hostile file may hold one of any length, instead of
// being loaded. OpenSourceDatabase does it.
void limitSourceCells(Database db);

struct OversizedCell {
    qint64 row = 0;          // from 1, in the order asked for
    vb::Variant key;         // the row's value of the key column; Null without one
    QString column;
    qint64 length = 0;       // characters of a text, bytes of a binary value
    bool binary = false;
};

// The first row of `table` in the order of the column `orderBy` (empty: as stored) that holds
// a value a bounded read refuses (limitSourceCells), and that value's column and length, told
// without loading it; nothing when no value is so long. For naming the cell that stopped a read.
std::optional<OversizedCell> findOversizedCell(Database db, const QString &table, const QString &orderBy,
                                               const QString &keyColumn);

} // namespace dao
