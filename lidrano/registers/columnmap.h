#pragma once
// A row of a year table as data: each column named once with the field the user knows it by,
// the first tax year whose table takes it, how its stored value comes from a value struct and
// how it goes back. The register rows (sales, purchases) and the lump-sum record are written and
// read through such tables, so that a save and a load cannot drift apart.
//
//   constexpr ColumnDef<Row> Cols[] = {
//       Member<&Row::nrDowodu>("NR_DOWODU", "Nr dowodu"),
//       {"MIESIAC", "Miesiąc", 0, &monthOf, nullptr},
//   };
//   ColumnValues v = ValuesOf<Row>(row, Cols, year);      // to write
//   ApplyStored<Row>(row, Cols, stored, year);            // to read back
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lidrano {

// One column's value as a save writes it.
struct ColumnValue {
    const char *name;
    const char *caption;   // the field as the window names it, for messages
    vb::Variant value;
};
using ColumnValues = std::vector<ColumnValue>;

// The stored values of one row, by column name in capitals.
class StoredRow {
public:
    StoredRow() = default;
    // The current row of a recordset.
    static StoredRow FromRecordset(const dao::Recordset &rs);
    // Null when the row has no such column.
    vb::Variant value(const char *column) const;
    bool has(const char *column) const;
    void set(const char *column, const vb::Variant &v);

private:
    QHash<QString, vb::Variant> values_;
};

template <class Row>
struct ColumnDef {
    const char *name;
    const char *caption;
    std::int16_t fromYear;                              // the first tax year whose table takes it (0: all)
    vb::Variant (*get)(const Row &, int arg);           // the value to store
    void (*set)(Row &, const vb::Variant &, int arg);   // read back; nullptr: the column is derived
    int arg = 0;                                        // passed to get and set (an index)
};

// ---- Conversions between members and stored values
namespace colmap {
inline vb::Variant toVariant(const QString &v) { return v; }
inline vb::Variant toVariant(vb::Currency v) { return v; }
inline vb::Variant toVariant(std::int16_t v) { return v; }
inline vb::Variant toVariant(std::int32_t v) { return v; }
inline vb::Variant toVariant(bool v) { return std::int16_t(v ? 1 : 0); }
inline vb::Variant toVariant(const std::optional<vb::Date> &v) { return v ? vb::Variant(*v) : vb::Variant(vb::Null); }
inline vb::Variant toVariant(vb::Date v) { return v; }

void fromVariant(QString &out, const vb::Variant &v);
void fromVariant(vb::Currency &out, const vb::Variant &v);
void fromVariant(std::int16_t &out, const vb::Variant &v);
void fromVariant(std::int32_t &out, const vb::Variant &v);
void fromVariant(bool &out, const vb::Variant &v);
void fromVariant(std::optional<vb::Date> &out, const vb::Variant &v);
void fromVariant(vb::Date &out, const vb::Variant &v);

template <class C, class T>
C classOf(T C::*);
template <auto M>
using ClassOf = decltype(classOf(M));

template <auto M>
vb::Variant get(const ClassOf<M> &r, int)
{
    return toVariant(r.*M);
}
template <auto M>
void set(ClassOf<M> &r, const vb::Variant &v, int)
{
    fromVariant(r.*M, v);
}
} // namespace colmap

// A column that holds one member as it is.
template <auto M>
constexpr ColumnDef<colmap::ClassOf<M>> Member(const char *name, const char *caption, std::int16_t fromYear = 0)
{
    return {name, caption, fromYear, &colmap::get<M>, &colmap::set<M>, 0};
}

template <class Row>
ColumnValues ValuesOf(const Row &row, std::span<const ColumnDef<Row>> defs, int taxYear)
{
    ColumnValues values;
    values.reserve(defs.size());
    for (const ColumnDef<Row> &d : defs)
        if (taxYear >= d.fromYear)
            values.push_back({d.name, d.caption, d.get(row, d.arg)});
    return values;
}

// Every column the row has with a value, in table order; Null, and a value that does not
// convert, leave the member as it was.
template <class Row>
void ApplyStored(Row &row, std::span<const ColumnDef<Row>> defs, const StoredRow &stored, int taxYear)
{
    for (const ColumnDef<Row> &d : defs) {
        if (!d.set || taxYear < d.fromYear)
            continue;
        const vb::Variant v = stored.value(d.name);
        if (v.isNull() || v.isEmpty())
            continue;
        try {
            d.set(row, v, d.arg);
        } catch (const vb::VbError &) {
            // A value of the wrong kind (a row written by another program) leaves the member.
        }
    }
}

} // namespace lidrano
