#pragma once
// The ledger analysis without a window: the filters of the working year's ledger (entry
// numbers, dates, document number, partner, description, the ten amount columns 7 to 16,
// remarks and the kind of turnover) as a value, read from the texts of the window's boxes, and
// turned into one condition over a fixed list of columns with every value bound; the rows of
// the result grid.
//
//   AnalizaTeksty t = ...the boxes' texts...;
//   AnalizaBlad blad;
//   if (std::optional<AnalizaFilter> f = CzytajFiltrAnalizy(t, rok, &blad))
//       grid->SetDataSource(...AnalizaQuery(table, *f)...);
//
// Typed text is only ever a bound value compared for equality (as the database compares text:
// letter case does not count): quotes, "%", "_", "*" or "?" in it are matched literally.
#include "common/keysetsource.h"
#include "lidrano/ledger/ksiegaprzegladanie.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace lidrano {

// The amount columns 7 to 16 of the filter, by their number in the ledger as kept before 2007.
constexpr int AnalizaFirstKwota = 7, AnalizaLastKwota = 16;
constexpr int AnalizaKwoty = AnalizaLastKwota - AnalizaFirstKwota + 1;
// The ledger column a range of column i (7 to 16) bounds.
const char *AnalizaKwotaColumn(int i);

struct AnalizaZakresKwot {
    vb::Currency od, doKwoty;
    // A range takes part when either bound is above zero; then both bound it (from 100 to 0
    // finds nothing, from -50 to 0 adds nothing).
    bool Active() const { return od > vb::Currency() || doKwoty > vb::Currency(); }
};

struct AnalizaFilter {
    int rok = 0;                         // the working year: rows whose ROK is that year
    std::int32_t lpOd = 1, lpDo = 0;     // LP, both inclusive
    vb::Date dataOd, dataDo;             // DATA_ZDARZENIA, both inclusive
    QString nrDowodu, kontrahent, zdarzenie, uwagi;   // equal to the whole text; empty: any
    std::array<AnalizaZakresKwot, AnalizaKwoty> kwoty{};   // columns 7 to 16
    int grupa = -1;                      // the kind of turnover by its position in OBROTY; -1 every kind
    QString grupaNazwa;                  // its name, for the print-out's heading

    AnalizaZakresKwot &Kwota(int i) { return kwoty.at(static_cast<std::size_t>(i - AnalizaFirstKwota)); }
    const AnalizaZakresKwot &Kwota(int i) const { return kwoty.at(static_cast<std::size_t>(i - AnalizaFirstKwota)); }
};

// The condition of the filter, with its values in the order of the '?' markers. The clauses
// come in the order year, numbers, dates, document number, partner, description, amounts 7
// to 16, remarks, kind of turnover.
struct AnalizaWarunek {
    QString where;
    dao::Params params;
};
AnalizaWarunek AnalizaWhere(const AnalizaFilter &filter);

// ---- The filter boxes' texts, as the window holds them
struct AnalizaTeksty {
    QString lpOd, lpDo, dataOd, dataDo;
    QString nrDowodu, kontrahent, zdarzenie, uwagi;
    std::array<QString, AnalizaKwoty> kwotaOd, kwotaDo;   // columns 7 to 16
    int grupa = -1;
    QString grupaNazwa;
};

// The box whose text cannot make a condition, and what the user is told.
enum class AnalizaPole { LpOd, LpDo, DataOd, DataDo };
struct AnalizaBlad {
    AnalizaPole pole = AnalizaPole::LpOd;
    QString message, title;
};

// The filter of the texts: entry numbers must be whole numbers and dates dates (an empty box
// is refused too); an amount that is not an amount counts as 0; the other texts are taken as
// they are, untrimmed. Nothing, with the refusal in `blad`, when a box cannot make a condition.
std::optional<AnalizaFilter> CzytajFiltrAnalizy(const AnalizaTeksty &teksty, int rok, AnalizaBlad *blad = nullptr);

// ---- The result grid: 17 columns, the entry number first.
std::span<const KsiegaGridColumn> AnalizaGridLayout();
// The rows of the filter in the ledger table, in the order of their numbers (equal numbers in
// the order they were stored), with the grid's columns.
common::KeysetQuery AnalizaQuery(const QString &table, const AnalizaFilter &filter);
// The cells of the recordset's current row (a recordset of AnalizaQuery).
QStringList AnalizaCells(const dao::Recordset &row);

} // namespace lidrano
