#pragma once
// The lump-sum income tax of a month, a quarter or the year from the lump-sum revenue record:
// the revenue of the period at each rate, the deductions from the base spread over the rates by
// their shares of the revenue, the bases in whole złoty, the tax of each rate, the reliefs and
// the tax payable. The computation is a function over values; the three print bodies
// ("zestawienieRYCZALTU", "zestawienieRYCZALTUkwartal", "zestawienieRYCZALTUroczne") read the
// period's sums, compute and draw one statement.
#include "lidrano/books/ryczaltkolumny.h"
#include "lidrano/printouts/wydruki.h"
#include <array>
#include <functional>
#include <optional>

namespace lidrano::printouts {

// The six deductions the main window's launchers ask for (rOdl_1 .. rOdl_6): three from the
// tax base, three from the tax (reliefs).
struct OdliczeniaRyczaltu {
    std::array<vb::Currency, 3> odPodstawy{}, odPodatku{};
};
// The main window installs what its launchers asked; while none is installed there are none.
void SetOdliczeniaRyczaltu(std::function<OdliczeniaRyczaltu()> provider);
OdliczeniaRyczaltu BiezaceOdliczeniaRyczaltu();

enum class OkresRyczaltu { Miesiac, Kwartal, Rok };

// The months a period covers.
struct MiesiaceOkresu {
    int first = 1, last = 12;
};
// The months of a month (1-12), a quarter (1-4) or the year; nothing for a number outside those.
std::optional<MiesiaceOkresu> MiesiaceRyczaltu(OkresRyczaltu okres, int numer);

// Rent revenue above this amount in a tax year was taxed at 12,5 % from 2018 to 2021, when the
// second rate column held the 8,5 % rate of rent.
inline constexpr std::int64_t ProgNajmu = 100000;

// What the record holds for the period.
struct PrzychodyRyczaltu {
    // [1..10]: the period's revenue at each rate; nothing when no row has a value at that rate.
    std::array<std::optional<vb::Currency>, RyczaltMaxRates + 1> P{};
    // Revenue at rate 2 in the months of the year before the period (the rent threshold counts
    // the whole year).
    vb::Currency wczesniejStawka2;
};

// Reads the period's sums from the working year's record. A query that fails (no table of the
// year, a missing rate column) raises its error: no statement of zeros is printed as if true.
PrzychodyRyczaltu CzytajPrzychodyRyczaltu(int year, MiesiaceOkresu miesiace);

struct ObliczenieRyczaltu {
    int n = RyczaltMaxRates;                   // rates of the year (RyczaltRateCount)
    std::array<std::optional<vb::Currency>, RyczaltMaxRates + 1> P{};
    vb::Currency S;                            // revenue of the period, to the grosz
    vb::Currency D;                            // deductions from the base, to the grosz
    // Share of D, base in whole złoty, tax, by rate.
    std::array<vb::Currency, RyczaltMaxRates + 1> d{}, b{}, t{};
    vb::Currency sumaD, sumaB, sumaT;          // sums of the columns (sumaT to the grosz)
    vb::Currency T;                            // the tax: the taxes of the rates, to the grosz
    vb::Currency ulgi;                         // deductions from the tax
    vb::Currency doZaplaty;                    // T less the reliefs, rounded once to whole złoty, never below 0
};

// The rate of a rate text ("8,5", "8.5"); nothing for an empty text or one that is no number.
std::optional<vb::Currency> StawkaRyczaltu(const QString &text);

// rates[1..10]: the rate texts of the year (RyczaltRates).
ObliczenieRyczaltu ObliczRyczalt(int year, const PrzychodyRyczaltu &przychody, const OdliczeniaRyczaltu &odliczenia,
                                 const RyczaltRateTexts &rates);

void DrukujObliczenieRyczaltuMiesiac(Printout &p);
void DrukujObliczenieRyczaltuKwartal(Printout &p);
void DrukujObliczenieRyczaltuRok(Printout &p);

} // namespace lidrano::printouts
