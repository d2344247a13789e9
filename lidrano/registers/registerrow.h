#pragma once
// What the two register rows (SprzedazRow, ZakupRow) share as their window values are mapped to
// them: the amount grid of the seven rated rows and the partner's copy.
#include "lidrano/registers/kontrahentkopia.h"
#include "lidrano/registers/vatgrid.h"
#include "platform/vb/vbfunc.h"
#include <array>
#include <optional>

namespace lidrano {

// The grid's columns of a register row, by VatRow: net, VAT, gross.
template <class Row>
using GridMembers = std::array<std::array<vb::Currency Row::*, 3>, VatRowCount>;

template <class Row>
const GridMembers<Row> &GridOf()
{
    static const GridMembers<Row> m = {{
        {&Row::netto1, &Row::vat1, &Row::brutto1},
        {&Row::netto2, &Row::vat2, &Row::brutto2},
        {&Row::netto3, &Row::vat3, &Row::brutto3},
        {&Row::netto4, &Row::vat4, &Row::brutto4},
        {&Row::netto23, &Row::vat23, &Row::brutto23},
        {&Row::netto8, &Row::vat8, &Row::brutto8},
        {&Row::netto5, &Row::vat5, &Row::brutto5},
    }};
    return m;
}

// The grid's amounts into the row; 0 everywhere when `zero` (an entry that carries no grid).
template <class Row>
void PutGrid(Row &row, const VatGrid &grid, bool zero)
{
    const GridMembers<Row> &m = GridOf<Row>();
    for (std::size_t r = 0; r < m.size(); ++r) {
        const VatAmounts &a = grid.rows[r];
        row.*m[r][0] = zero ? vb::Currency() : a.netto;
        row.*m[r][1] = zero ? vb::Currency() : a.vat;
        row.*m[r][2] = zero ? vb::Currency() : a.brutto;
    }
}

// The row's amounts into the grid.
template <class Row>
void TakeGrid(VatGrid &grid, const Row &row)
{
    const GridMembers<Row> &m = GridOf<Row>();
    for (std::size_t r = 0; r < m.size(); ++r)
        grid.rows[r] = {row.*m[r][0], row.*m[r][1], row.*m[r][2]};
}

// The entry's partner and the copy of its address into the row, and back.
template <class Row, class Wpis>
void PutPartner(Row &row, const Wpis &w)
{
    row.kontrahentId = w.kontrahentId;
    row.kontrahentNazwa = w.kontrahentNazwa;
    row.kontrahentNazwa1 = w.kontrahentAdres.nazwa1;
    row.kontrahentUlica = w.kontrahentAdres.ulica;
    row.kontrahentKod = w.kontrahentAdres.kod;
    row.kontrahentMiasto = w.kontrahentAdres.miasto;
    row.kontrahentNip = w.kontrahentAdres.nip;
}

template <class Wpis, class Row>
void TakePartner(Wpis &w, const Row &row)
{
    w.kontrahentId = row.kontrahentId;
    w.kontrahentNazwa = row.kontrahentNazwa;
    w.kontrahentAdres = {row.kontrahentNazwa1, row.kontrahentUlica, row.kontrahentKod, row.kontrahentMiasto, row.kontrahentNip};
}

// The month and year of a date, 0 for none.
inline std::int16_t MonthOf(const std::optional<vb::Date> &d) { return d ? std::int16_t(vb::Month(*d)) : std::int16_t(0); }
inline std::int16_t YearOf(const std::optional<vb::Date> &d) { return d ? std::int16_t(vb::Year(*d)) : std::int16_t(0); }

} // namespace lidrano
