#pragma once
// The depreciation plan of one fixed asset as a pure function of its card: the write-off of every
// month of every year the plan runs, with each year's opening and closing net value.
//
// Amounts are computed in whole grosze, exactly: each amount is a fraction of the value rounded
// once, halves up. The plan writes off exactly the tax value: no month takes more than what
// remains, so the months add up to the value to the grosz, and the plan ends when the value is
// written off or a year would write nothing (a monthly amount that rounds to 0).
#include "platform/vb/currency.h"
#include <array>
#include <vector>

namespace lidrano::assets {

enum class Metoda { Liniowa = 0, Degresywna = 1 };

// STATUS of an asset.
enum Status : int { StatusKasacja = 0, StatusPlan = 1, StatusJednorazowy = 2 };

struct PlanInput {
    vb::Currency wartosc;      // the value for tax purposes; rounded to the grosz first
    int stawka = 0;            // the rate in hundredths of a percent (10 % is 1000)
    int wspolczynnik = 100;    // the increasing coefficient x 100 (1,4 is 140)
    Metoda metoda = Metoda::Liniowa;
    int rok = 0;               // the first month of depreciation
    int miesiac = 1;
};

struct PlanYear {
    int rok = 0;
    std::array<vb::Currency, 12> miesiace{};   // months 1 to 12
    vb::Currency wartoscPocz;                  // net value at the start of the year
    vb::Currency wartoscKonc;                  // net value left at its end
    vb::Currency Suma() const;
    bool operator==(const PlanYear &) const = default;
};

struct Plan {
    std::vector<PlanYear> lata;                // in year order, no year missing between them
    int status = StatusPlan;
    vb::Currency Suma() const;
    // The year, or null when the plan does not run in it.
    const PlanYear *Rok(int rok) const;
    bool operator==(const Plan &) const = default;
};

// The monthly plan, straight-line or reducing-balance. Straight-line: every year the value x
// rate x coefficient. Reducing-balance: the net value at the start of each year x rate x
// coefficient (the value itself in the first year), until the year in which that would be less
// than the straight-line amount at the basic rate (the value x rate, without the coefficient);
// from that year on the plan goes on straight-line at the basic rate. The first year takes the
// months from the first month to December; December takes what rounding leaves of the year's
// amount. A value, rate or coefficient not above 0 gives an empty plan.
Plan ObliczPlan(const PlanInput &in);

// The one-off write-off: the whole value in the month of entry; the year's closing value is 0.
Plan OdpisJednorazowy(vb::Currency wartosc, int rok, int miesiac);

// The value up to which a one-off write-off may be offered: for a rate of 100 % 200 000 zł;
// otherwise the low-value limit of the entry year (3 500 zł before 2018, 10 000 zł from 2018).
vb::Currency LimitOdpisuJednorazowego(int stawka, int rokWprowadzenia);

// The tax value rounded to the grosz, halves away from zero.
vb::Currency DoGrosza(vb::Currency c);

} // namespace lidrano::assets
