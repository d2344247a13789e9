#pragma once
// The company database of vostira: every table and column as data. A new file gets the four
// tables that are "created"; the opening's upgrade (upgrade.h) adds the rest. The same lists
// serve the tests that check a file against the schema.
#include "components/budowabazy.h"
#include "platform/vb/variant.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vostira::schema {

struct Column {
    QString name;
    int type = 0;                       // DAO field type
    int size = 0;                       // characters of a Text column, else 0
    std::optional<vb::Variant> def;     // default of new rows; none when empty
    bool autoIncrement = false;
};

struct IndexSpec {
    QString name;
    QString column;
    bool primary = false;               // primary and unique together
};

struct Table {
    QString name;
    std::vector<Column> columns;        // in file order
    std::vector<IndexSpec> indexes;     // in creation order
};

// The four tables a new file is made with, in building order (CYKLICZNE, FIRMA, KONTRAHENCI,
// PRZELEWY), each with only the columns made at creation.
const std::vector<Table> &CreatedTables();

// The whole schema of an opened company (seven tables), columns in the order of a new file
// raised by the upgrade.
const std::vector<Table> &FullSchema();

// One account slot n (1 to 40): BANK_NAZWAn, BANK_KONTOn, STAN_KONTAn.
std::vector<Column> AccountSlot(int n);

constexpr int AccountSlots = 40;

// The calls of other programs whose transfer the automation server has stored, by the id the
// caller gave the call (ID_ZLECENIA, the key), with the transfer's ID (PRZELEW_ID) and the day
// (DATA_SESJI): a call repeated later, by a server started anew, is not stored a second time.
inline constexpr const char *HandledCallsTable = "SERWER_ZLECENIA";
constexpr int HandledCallIdLength = 64;

// Builds the missing tables of a new company file through the schema builder and writes no
// row. The name and version are accepted and not used. A builder that cannot open the file
// builds nothing; an error of the builder reaches the caller and leaves the file as it was.
class clsStrukturaBazy : public components::IStrukturaBazy {
public:
    using BuilderFactory = std::function<std::unique_ptr<components::IBudowaBazy>()>;
    clsStrukturaBazy();
    explicit clsStrukturaBazy(BuilderFactory builder);
    void CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &Wersja) override;

private:
    BuilderFactory builder_;
};

} // namespace vostira::schema
