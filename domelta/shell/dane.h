#pragma once
// The company row, the contractors and the three dictionaries of domelta as values, each saved
// in one transaction. Every value is checked against its column before anything is written: a
// text longer than its column, or an empty name, is refused naming the field (FieldRefused),
// never cut short or dropped in silence.
#include "common/companydata.h"
#include "common/fieldrefused.h"
#include "common/kontrahenci.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace domelta {

using common::FieldRefused;

inline constexpr const char *EmptyFieldText = "To pole nie może być puste";

struct FirmaRow {
    QString nazwa, nazwa1, ulica, nrDomu, nrLokalu, kod, miasto, nip, pesel, regon;
};

// The company's row as the company window shows it (Null columns as empty texts); nothing when
// FIRMA has no row.
std::optional<FirmaRow> FirmaRowOf(const common::CompanyData &firma);
// The same read from a database's FIRMA.
std::optional<FirmaRow> ReadFirma(dao::Database &db);
// Writes the company row, adding it when FIRMA has none. The name is stored as typed.
void SaveFirma(dao::Database &db, const FirmaRow &row);

// The contractors: the suite's contractors dictionary (common/kontrahenci.h), name and address
// only.
using common::DeleteKontrahent;
using common::Kontrahent;

// The contractors ordered by name (equal names keep their own rows).
inline std::vector<Kontrahent> ReadKontrahenci(dao::Database &db)
{
    return common::ReadKontrahenci(db, common::ContractorColumns::Address);
}
// Adds (id 0) or changes the contractor; returns its ID.
inline std::int32_t SaveKontrahent(dao::Database &db, const Kontrahent &k)
{
    return common::SaveKontrahent(db, k, common::ContractorColumns::Address);
}

// The dictionaries of the dictionary window; registers can only be renamed.
enum class Slownik { Kasy, Operacja, Tresc };

// The dictionary chosen by the text the main window passes ("kasy", "operacja", "tresc").
std::optional<Slownik> SlownikOf(const QString &tryb);
// The longest name the window takes: 5 characters for a register, 30 for an operation, 20 for a
// line text (each within its column).
int SlownikNameLength(Slownik s);

struct SlownikEntry {
    std::int32_t id = 0;
    QString nazwa;
};

// The entries by name, or in register order when not sorted.
std::vector<SlownikEntry> ReadSlownik(dao::Database &db, Slownik s, bool sorted = true);
// Adds (id 0) or renames an entry; returns its ID. Adding a register is refused.
std::int32_t SaveSlownikEntry(dao::Database &db, Slownik s, const SlownikEntry &e);
// Deletes an operation or a line text; a register cannot be deleted (refused).
void DeleteSlownikEntry(dao::Database &db, Slownik s, std::int32_t id);

} // namespace domelta
