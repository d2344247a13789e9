#pragma once
// The contractors dictionary (KONTRAHENCI) as values: the list by name, one contractor, and
// the save and delete that the contractors window calls.
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vostira {

struct Kontrahent {
    std::int32_t id = 0;   // 0: not stored yet
    QString nazwa, nazwa1, ulica, kod, miasto, nip, bank, konto;
};

struct KontrahentName {
    std::int32_t id = 0;
    QString nazwa;
};

// Every contractor's ID and name, by name (equal names once per contractor).
std::vector<KontrahentName> ListKontrahenci(dao::Database &db);

std::optional<Kontrahent> ReadKontrahent(dao::Database &db, std::int32_t id);

// Adds the contractor (id 0) or changes the stored one; returns its ID. A text longer than
// its column is refused naming the field (FieldRefused, firma.h) before anything is written;
// a contractor that was deleted meanwhile raises the database's error.
std::int32_t SaveKontrahent(dao::Database &db, const Kontrahent &k);

// Removes the contractor; transfers keep their own copies of its data.
void DeleteKontrahent(dao::Database &db, std::int32_t id);

} // namespace vostira
