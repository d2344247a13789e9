#pragma once
// How a row type of the books names the columns of its table: one table of columns per row type,
// each with its column name, the field as the user knows it (for messages), the member of the
// row that holds it, and the first tax year whose table has it. The writer of the year tables,
// the reads and the loads for correction all go through that one table, so that a column added to
// the row cannot be forgotten by one of them.
//
//   struct Row { std::int32_t id = 0; QString nrDowodu; ... static std::span<const TableColumn<Row>> Columns(); };
//   const TableColumn<Row> kColumns[] = {
//       {col::NR_DOWODU, "Nr dowodu księgowego", &Row::nrDowodu},
//       {col::NOWA_KOL16, "[16] Wartość", &Row::nowaKol16, 2016},
//   };
//
// Every row type has an `id` (the table's ID, given by the database), which is not in its table.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QByteArray>
#include <QString>
#include <bitset>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

namespace lidrano {

// Where a column's value lives in its row.
template <class Row>
using ColumnMember = std::variant<QString Row::*, vb::Currency Row::*, std::int32_t Row::*, std::int16_t Row::*, bool Row::*,
                                  vb::Date Row::*, std::optional<vb::Date> Row::*>;

// The first year of a column that no year's layout is sure to have: it is written where the table
// has it, and must be left empty where it has not.
inline constexpr std::int16_t NoLayout = INT16_MAX;

template <class Row>
struct TableColumn {
    const char *name;            // the column of the table
    const char *field;           // the field as the user knows it, for messages
    ColumnMember<Row> member;
    // The first tax year whose table has the column (0: every year). A table of that year or later
    // that lacks it has been changed by hand: nothing is written into it. A table of an earlier
    // year may lack it; the row must then hold its empty value there.
    std::int16_t fromYear = 0;

    bool InLayoutOf(int taxYear) const { return taxYear >= fromYear; }
};

// A set of columns of one table, by their positions in the row type's table (at most 128).
class ColumnSet {
public:
    static constexpr std::size_t Capacity = 128;

    constexpr ColumnSet() = default;
    template <class Col>
    ColumnSet(std::initializer_list<Col> cols)
    {
        for (Col c : cols)
            bits_.set(std::size_t(c));
    }
    // Every column, whatever the table.
    static ColumnSet All()
    {
        ColumnSet s;
        s.bits_.set();
        return s;
    }
    template <class Col>
    bool has(Col c) const
    {
        return bits_.test(std::size_t(c));
    }
    template <class Col>
    ColumnSet with(Col c) const
    {
        ColumnSet s = *this;
        s.bits_.set(std::size_t(c));
        return s;
    }
    template <class Col>
    ColumnSet without(Col c) const
    {
        ColumnSet s = *this;
        s.bits_.reset(std::size_t(c));
        return s;
    }
    ColumnSet operator|(ColumnSet o) const
    {
        ColumnSet s = *this;
        s.bits_ |= o.bits_;
        return s;
    }
    bool operator==(const ColumnSet &) const = default;

private:
    std::bitset<Capacity> bits_;
};

// What a stored row held when a window loaded it for correction (YearTableWriter::ReadInto's
// stamp), carried with the window's value to the save, which stores nothing when the row holds
// anything else by then. It says where the value came from, not what it is: two values are
// equal whatever their loads.
struct LoadedStamp {
    QByteArray bytes;
    bool operator==(const LoadedStamp &) const { return true; }
};

// The value a column holds in the row, as stored: a missing date is Null.
template <class Row>
vb::Variant ColumnValue(const Row &row, const TableColumn<Row> &c)
{
    return std::visit(
        [&](auto m) -> vb::Variant {
            using T = std::remove_cvref_t<decltype(row.*m)>;
            if constexpr (std::is_same_v<T, std::optional<vb::Date>>)
                return row.*m ? vb::Variant(*(row.*m)) : vb::Variant(vb::Null);
            else
                return vb::Variant(row.*m);
        },
        c.member);
}

// Sets the member from a stored value; a value that does not convert raises the conversion error.
template <class Row>
void SetColumnValue(Row &row, const TableColumn<Row> &c, const vb::Variant &v)
{
    std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(row.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                row.*m = v.isNull() ? QString() : v.toString();
            else if constexpr (std::is_same_v<T, vb::Currency>)
                row.*m = v.toCurrency();
            else if constexpr (std::is_same_v<T, std::int32_t>)
                row.*m = v.toLong();
            else if constexpr (std::is_same_v<T, std::int16_t>)
                row.*m = v.toInt();
            else if constexpr (std::is_same_v<T, bool>)
                row.*m = v.toBool();
            else if constexpr (std::is_same_v<T, std::optional<vb::Date>>)
                row.*m = v.isNull() ? std::nullopt : std::optional<vb::Date>(v.toDate());
            else
                row.*m = v.toDate();
        },
        c.member);
}

// Whether the row holds the value of a column it has not been given: 0, false, a blank text, no
// date.
template <class Row>
bool HoldsEmptyValue(const Row &row, const TableColumn<Row> &c)
{
    return std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(row.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                return (row.*m).trimmed().isEmpty();
            else if constexpr (std::is_same_v<T, std::optional<vb::Date>>)
                return !(row.*m).has_value();
            else if constexpr (std::is_same_v<T, vb::Date>)
                return false;
            else
                return row.*m == T{};
        },
        c.member);
}

// The position of the column that holds a member; -1 when no column of the table holds it.
template <class Row, class T>
int ColumnOf(std::span<const TableColumn<Row>> table, T Row::*member)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (const auto *m = std::get_if<T Row::*>(&table[i].member); m && *m == member)
            return int(i);
    return -1;
}

} // namespace lidrano
