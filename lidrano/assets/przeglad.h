#pragma once
// The assets of the browse window for the working year, as values: each asset's card, what it
// writes off in each month of the year (the stored plan, nothing after a liquidation month) and
// its depreciation up to the year. The filters of the window choose the assets both listed and
// posted.
#include "lidrano/assets/srodki.h"
#include <array>
#include <vector>

namespace lidrano::assets {

struct Filtr {
    int grupa = -1;                   // a kind of turnover's position; -1: every asset
    bool tylkoAmortyzowane = false;   // only assets that write something off in the year
};

struct WierszPrzegladu {
    Srodek srodek;
    std::array<vb::Currency, 12> odpisy{};   // months 1 to 12
    vb::Currency umorzenie;                  // depreciation at the start of the year
    vb::Currency Roczny() const;
};

std::vector<WierszPrzegladu> WczytajPrzeglad(dao::Database db, int rok, const Filtr &filtr);

// The sums of the rows: each month's and the year's.
struct SumyPrzegladu {
    std::array<vb::Currency, 12> miesiace{};
    vb::Currency rok;
};
SumyPrzegladu Sumuj(const std::vector<WierszPrzegladu> &rows);

} // namespace lidrano::assets
