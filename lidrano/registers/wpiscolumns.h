#pragma once
// Column blocks that the sales and the purchase register rows share, over the entry structs
// (SprzedazWpis, ZakupWpis): the month and year of the register date, the partner and the copy
// of its address, the rated amount grid.
#include "lidrano/registers/columnmap.h"
#include "lidrano/registers/kontrahentkopia.h"
#include "lidrano/registers/vatgrid.h"
#include "platform/vb/vbfunc.h"
#include <initializer_list>
#include <vector>

namespace lidrano::wpiscol {

template <auto D>
vb::Variant month(const colmap::ClassOf<D> &w, int)
{
    return (w.*D) ? vb::Variant(std::int16_t(vb::Month(*(w.*D)))) : vb::Variant(vb::Null);
}
template <auto D>
vb::Variant year(const colmap::ClassOf<D> &w, int)
{
    return (w.*D) ? vb::Variant(std::int16_t(vb::Year(*(w.*D)))) : vb::Variant(vb::Null);
}

template <class A>
auto &adresText(A &a, int i)
{
    decltype(&a.nazwa1) texts[] = {&a.nazwa1, &a.ulica, &a.kod, &a.miasto, &a.nip};
    return *texts[i];
}
template <class W>
vb::Variant adres(const W &w, int i)
{
    return adresText(w.kontrahentAdres, i);
}
template <class W>
void setAdres(W &w, const vb::Variant &v, int i)
{
    colmap::fromVariant(adresText(w.kontrahentAdres, i), v);
}

// The partner's ID, its name and the copy of its address.
template <class W>
std::vector<ColumnDef<W>> PartnerColumns()
{
    return {
        Member<&W::kontrahentId>("KONTRAHENT_ID", "Kontrahent (nazwa)"),
        Member<&W::kontrahentNazwa>("KONTRAHENT_NAZWA", "Kontrahent (nazwa)"),
        {"KONTRAHENT_NAZWA1", "Kontrahent - nazwa cd.", 0, &adres<W>, &setAdres<W>, 0},
        {"KONTRAHENT_ULICA", "Kontrahent - ulica", 0, &adres<W>, &setAdres<W>, 1},
        {"KONTRAHENT_KOD", "Kontrahent - kod pocztowy", 0, &adres<W>, &setAdres<W>, 2},
        {"KONTRAHENT_MIASTO", "Kontrahent - miasto", 0, &adres<W>, &setAdres<W>, 3},
        {"KONTRAHENT_NIP", "Kontrahent - NIP", 0, &adres<W>, &setAdres<W>, 4},
    };
}

// A cell of the grid: arg = row × 3 + 0 net, 1 VAT, 2 gross. An entry for which NoGrid holds
// (revenue not subject to VAT, a bill) stores 0 there.
template <class G>
auto &cellOf(G &g, int a)
{
    auto &r = g.rows[std::size_t(a / 3)];
    return a % 3 == 0 ? r.netto : a % 3 == 1 ? r.vat : r.brutto;
}
template <class W, bool (*NoGrid)(const W &)>
vb::Variant cell(const W &w, int a)
{
    return NoGrid(w) ? vb::Currency() : cellOf(w.grid, a);
}
template <class W>
void setCell(W &w, const vb::Variant &v, int a)
{
    colmap::fromVariant(cellOf(w.grid, a), v);
}

// NETTO1-4, VAT1-4, BRUTTO1-4 of the other rates and the free rate, and the columns of 23, 8
// and 5 % (the tables from 2011 on).
template <class W, bool (*NoGrid)(const W &)>
std::vector<ColumnDef<W>> GridColumns()
{
    auto c = [](const char *name, const char *caption, VatRow r, int k, std::int16_t from = 0) {
        return ColumnDef<W>{name, caption, from, &cell<W, NoGrid>, &setCell<W>, int(r) * 3 + k};
    };
    return {
        c("NETTO1", "Netto - stawka 1", VatRow::Inna1, 0), c("NETTO2", "Netto - stawka 2", VatRow::Inna2, 0),
        c("NETTO3", "Netto - stawka 3", VatRow::Inna3, 0), c("NETTO4", "Netto - stawka 4", VatRow::Wolna, 0),
        c("VAT1", "VAT - stawka 1", VatRow::Inna1, 1),     c("VAT2", "VAT - stawka 2", VatRow::Inna2, 1),
        c("VAT3", "VAT - stawka 3", VatRow::Inna3, 1),     c("VAT4", "VAT - stawka 4", VatRow::Wolna, 1),
        c("BRUTTO1", "Brutto - stawka 1", VatRow::Inna1, 2), c("BRUTTO2", "Brutto - stawka 2", VatRow::Inna2, 2),
        c("BRUTTO3", "Brutto - stawka 3", VatRow::Inna3, 2), c("BRUTTO4", "Brutto - stawka 4", VatRow::Wolna, 2),
        c("Netto_23", "Netto 23%", VatRow::R23, 0, 2011),  c("Netto_8", "Netto 8%", VatRow::R8, 0, 2011),
        c("Netto_5", "Netto 5%", VatRow::R5, 0, 2011),     c("Vat_23", "VAT 23%", VatRow::R23, 1, 2011),
        c("Vat_8", "VAT 8%", VatRow::R8, 1, 2011),         c("Vat_5", "VAT 5%", VatRow::R5, 1, 2011),
        c("Brutto_23", "Brutto 23%", VatRow::R23, 2, 2011), c("Brutto_8", "Brutto 8%", VatRow::R8, 2, 2011),
        c("Brutto_5", "Brutto 5%", VatRow::R5, 2, 2011),
    };
}

template <class W>
std::vector<ColumnDef<W>> Join(std::initializer_list<std::vector<ColumnDef<W>>> parts)
{
    std::vector<ColumnDef<W>> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace lidrano::wpiscol
