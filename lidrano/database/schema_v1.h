#pragma once
// The tables of a new lidrano company database (schema version 1), as data: every field of
// every table in build order, every index, and the rows every company starts with.
#include "platform/dao/dao.h"
#include <cstdint>
#include <span>

namespace lidrano::schema_v1 {

enum class Default : std::uint8_t { None, Zero, One, True, False, EmptyText };

// One field. The fields of a table stand together, in the table's field order; the tables
// stand in the order they are built.
struct FieldSpec {
    const char *table;
    const char *name;
    int type;               // dao::DataType
    int size;               // Text length; 0 for the other types
    bool autoIncrement;
    Default defaultValue;
};

// One single-field index; primary and unique are always set together.
struct IndexSpec {
    const char *table;
    const char *name;
    const char *field;
    bool primaryUnique;
};

// What a seed statement binds to its '?'.
// MileageRates: the two rates per km in force on the day of creation and the day they apply from.
enum class SeedParam : std::uint8_t { None, CompanyName, Today, MileageRates };

struct SeedStatement {
    const char *head;       // the statement's common beginning
    const char *row;        // the row's own text that follows it
    SeedParam param;
};

std::span<const FieldSpec> Fields();
std::span<const IndexSpec> Indexes();
std::span<const SeedStatement> Seed();

// Length of FIRMA.NAZWA, the column the company's name goes into.
int CompanyNameSize();

} // namespace lidrano::schema_v1
