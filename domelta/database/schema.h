#pragma once
// The company database of domelta (the cash desk): every table and column as data. A new file
// gets the nine tables with their columns as created and its first rows (the company's name,
// the version row, registers 1 to 99); the opening's upgrade (upgrade.h) adds the setting
// columns of tWersja and the registers 100 to 399.
#include "components/budowabazy.h"
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace domelta::schema {

struct Column {
    QString name;
    int type = 0;                       // DAO field type
    int size = 0;                       // characters of a Text column, else 0
    std::optional<vb::Variant> def;     // default of new rows; none when empty
    bool autoIncrement = false;
};

struct IndexSpec {
    QString name;
    QStringList columns;                // one, but for the indexes the upgrade adds
    bool primary = false;               // primary and unique together
};

struct Table {
    QString name;
    std::vector<Column> columns;        // in file order
    std::vector<IndexSpec> indexes;     // in creation order
};

// The nine tables of a new file in building order, each with the columns made at creation.
const std::vector<Table> &CreatedTables();

// The whole schema of an opened company: tWersja with its four setting columns added, and
// KPKW's numbering index.
const std::vector<Table> &FullSchema();

// KPKW's index of a document's number within its register, kind and date, added by the
// upgrade: the save's check that a number is free is a lookup in it.
inline constexpr const char *KpKwNumberIndex = "NUMERACJA";

// The table of the full schema by name (case-blind); nullptr when there is none.
const Table *FindTable(const QString &name);

// Registers: 1..99 come with a new file, 100..399 with its first opening.
inline constexpr int CreatedRegisters = 99;
inline constexpr int RegisterCount = 399;

// The name a register gets when its row is made: two digits below 100 ("01"), else its number.
QString RegisterName(int number);

// Builds the missing tables of a new company file through the schema builder, then writes its
// first rows in one transaction: FIRMA with the company's name (stored as given, apostrophes
// included), tWersja with the version, and registers 1 to 99. A builder that cannot open the
// file builds nothing, and the rows are still written (a file without the tables then fails
// there and the error reaches the caller).
class clsStrukturaBazy : public components::IStrukturaBazy {
public:
    using BuilderFactory = std::function<std::unique_ptr<components::IBudowaBazy>()>;
    clsStrukturaBazy();
    explicit clsStrukturaBazy(BuilderFactory builder);
    void CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &Wersja) override;

private:
    BuilderFactory builder_;
};

} // namespace domelta::schema
