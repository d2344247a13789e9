#pragma once
// The amounts of the fixed-asset print-outs as values: the assets of the working year in the
// order of their evidence numbers, each with what the stored plan writes off in each month of
// the year and the depreciation it has reached. Every figure comes from the stored plan through
// the asset register's own reader, so the print-outs show what the browse window and the posting
// show, for any year.
#include "lidrano/assets/przeglad.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <array>
#include <vector>

namespace lidrano::printouts {

struct PozycjaSrodka {
    assets::Srodek srodek;
    std::array<vb::Currency, 12> odpisy{};   // the year's write-offs, months 1 to 12
    vb::Currency umorzenieBO;                // depreciation at the start of the year
    int rok = 0;                             // the year the amounts are of

    vb::Currency OdpisyDo(int miesiac) const;             // months 1 to miesiac
    vb::Currency Roczne() const { return OdpisyDo(12); }
    // Depreciation reached at the end of the month (12: of the year).
    vb::Currency UmorzenieNa(int miesiac) const { return umorzenieBO + OdpisyDo(miesiac); }
    bool WprowadzonyWRoku() const { return srodek.dataWprowadzenia.year() == rok; }
    // Liquidated in the year (true) or before it (out of the books for the year).
    bool ZlikwidowanyWRoku() const;
    bool ZlikwidowanyPrzed() const;
};

// The assets entered in the year or earlier, in the database's text order of their numbers.
// A failing read raises the database's error.
std::vector<PozycjaSrodka> WczytajPozycje(dao::Database db, int rok);

// One asset's amounts for the year (the asset as given, its plan as stored).
PozycjaSrodka WczytajPozycje(dao::Database db, int rok, const assets::Srodek &s);

// One asset's line of a value table: opening balance, increases, decreases, the year's
// write-offs (write-off table only) and closing balance, B.Z. = B.O. + increases - decreases.
struct Obroty {
    vb::Currency bo, zwiekszenia, zmniejszenia, rocznie, bz;
};
// Book values: an asset entered before the year opens with its value, one entered in the year
// increases it; a liquidation in the year decreases it by the value.
Obroty WartosciInwentarzowe(const PozycjaSrodka &p);
// Depreciation: the opening balance is what the plan had written off before the year (for an
// asset entered in the year the depreciation brought in with it is an increase); the year's
// write-offs increase it; a liquidation in the year takes the whole depreciation off.
Obroty WartosciUmorzen(const PozycjaSrodka &p);

// The sum of the lines, field by field.
Obroty Suma(const std::vector<Obroty> &lines);

} // namespace lidrano::printouts
