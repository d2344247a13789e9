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
// file) with a text naming the file and what is wrong.
#include "platform/dao/jetfile.h"
#include "platform/vb/codepage.h"

namespace dao {

class DbfFolder {
public:
    explicit DbfFolder(const QString &folder, vb::CodePage unmarked = vb::CodePage::Cp852);

    QString Folder() const { return folder_; }
    // The path of the table's file; empty when the folder holds no such table.
    QString TablePath(const QString &table) const;
    bool Contains(const QString &table) const { return !TablePath(table).isEmpty(); }
    SourceTable Read(const QString &table) const;

    // Creates the table with the columns (Text of its size, Long, Integer, Currency, Double,
    // Date, Boolean) and text in `page`; raises 3010 when it exists.
    void Create(const QString &table, const std::vector<SourceColumn> &columns,
                vb::CodePage page = vb::CodePage::Cp852) const;
    // Appends rows (values in the table's column order) and stores them before returning.
    // A value that does not fit its field (a text too long, a number too wide) raises 3163
    // and nothing of the call is written.
    void Append(const QString &table, const std::vector<std::vector<vb::Variant>> &rows) const;

private:
    QString folder_;
    vb::CodePage unmarked_;
};

// One table file read on its own (what the fuzz target reads).
SourceTable readDbfFile(const QString &path, vb::CodePage unmarked);

} // namespace dao
