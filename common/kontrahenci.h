#pragma once
// The contractors dictionary (KONTRAHENCI) of vostira and domelta as values: the list by name,
// one contractor or all of them, and the save and delete their contractor windows call. The
// programs' tables differ only in vostira's bank name and account columns, named by
// ContractorColumns.
#include "common/fieldrefused.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace common {

struct Kontrahent {
    std::int32_t id = 0;   // 0: not stored yet
    QString nazwa, nazwa1, ulica, kod, miasto, nip;
    QString bank, konto;   // only where the table holds them
};

// Which columns the program's KONTRAHENCI holds besides the name and address.
enum class ContractorColumns { Address, AddressAndBank };

struct KontrahentName {
    std::int32_t id = 0;
    QString nazwa;
};

// Every contractor's ID and name, by name (equal names once per contractor).
std::vector<KontrahentName> ListKontrahenci(dao::Database &db);

// Every contractor, by name (equal names keep their own rows).
std::vector<Kontrahent> ReadKontrahenci(dao::Database &db, ContractorColumns columns);

std::optional<Kontrahent> ReadKontrahent(dao::Database &db, std::int32_t id, ContractorColumns columns);

// Adds the contractor (id 0) or changes the stored one, in one transaction; returns its ID. An
// empty name or a text longer than its column is refused naming the field (FieldRefused)
// before anything is written; a contractor deleted meanwhile raises 3167 and is not written
// back as a new row.
std::int32_t SaveKontrahent(dao::Database &db, const Kontrahent &k, ContractorColumns columns);

// Removes the contractor; documents keep their own copies of its data.
void DeleteKontrahent(dao::Database &db, std::int32_t id);

} // namespace common
