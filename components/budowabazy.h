#pragma once
// The schema builder: adds missing tables, with their fields and indexes, to a company
// database file. The three programs describe their tables to it call by call:
//
//   if (b.OtworzPlik(path)) {
//       if (b.NowaTabela("KONTRAHENCI")) {
//           b.DodajPole("ID", dao::dbLong, 0, vb::Variant(true));
//           b.DodajPole("NIP", dao::dbText, 13, std::nullopt, vb::Variant(QString()));
//           b.DodajIndeks("PrimaryKey", "ID", -1, -1);
//           b.ZakonczTabele();
//       }
//       b.ZamknijPlik();
//   }
//
// The builder works on a copy of the file in the same folder and puts it in the file's place
// only at ZamknijPlik, so a build that stops half-way (an error, or a builder released before
// ZamknijPlik) leaves the file as it was, or no file where there was none.
#include "platform/dao/dao.h"
#include "platform/vb/variant.h"
#include <QString>
#include <optional>

namespace components {

// The builder as its callers see it.
class IBudowaBazy {
public:
    virtual ~IBudowaBazy() = default;

    // Opens the file for adding tables; a missing file is created. False when nothing can be
    // built there (no path, no such folder, a file that is not a database).
    virtual bool OtworzPlik(const QString &path) = 0;
    // True: the table is missing and is begun now; False: it exists and is left alone.
    virtual bool NowaTabela(const QString &tableName) = 0;
    // Adds a field to the table begun last. An auto-increment that is left out, or False, makes a
    // plain field; a default that is left out gives none. The text argument is not used.
    virtual bool DodajPole(const QString &fieldName, int type, int size,
                           const std::optional<vb::Variant> &autoIncrement = std::nullopt,
                           const std::optional<vb::Variant> &defaultValue = std::nullopt,
                           const QString &text = {}) = 0;
    // Adds a one-field index to the table begun last; primary and unique are True (-1) or False (0).
    virtual bool DodajIndeks(const QString &indexName, const QString &fieldName, int primary, int unique) = 0;
    // Stores the table begun last with its fields and indexes.
    virtual bool ZakonczTabele() = 0;
    // Closes the file and puts the finished database in its place.
    virtual void ZamknijPlik() = 0;
};

class clsBudowaBazy : public IBudowaBazy {
public:
    clsBudowaBazy() = default;
    ~clsBudowaBazy() override;
    clsBudowaBazy(const clsBudowaBazy &) = delete;
    clsBudowaBazy &operator=(const clsBudowaBazy &) = delete;

    bool OtworzPlik(const QString &path) override;
    bool NowaTabela(const QString &tableName) override;
    bool DodajPole(const QString &fieldName, int type, int size,
                   const std::optional<vb::Variant> &autoIncrement = std::nullopt,
                   const std::optional<vb::Variant> &defaultValue = std::nullopt,
                   const QString &text = {}) override;
    bool DodajIndeks(const QString &indexName, const QString &fieldName, int primary, int unique) override;
    bool ZakonczTabele() override;
    void ZamknijPlik() override;

private:
    void requireTable() const;
    void discard();

    QString target_;        // the file the caller named
    QString work_;          // the copy being built, beside it
    dao::Database db_;
    std::optional<dao::Transaction> build_;   // the whole build: committed by ZamknijPlik only
    dao::TableDef table_;
    bool open_ = false;
    bool tableBegun_ = false;
};

// What a program's database creation offers to the company list component, which calls it
// back for a new company's file.
class IStrukturaBazy {
public:
    virtual ~IStrukturaBazy() = default;
    virtual void CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &Wersja) = 0;
};

} // namespace components
