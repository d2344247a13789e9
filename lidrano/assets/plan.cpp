#include "lidrano/assets/plan.h"
#include <algorithm>
#include <cstdint>

namespace lidrano::assets {

namespace {

using i64 = std::int64_t;

vb::Currency grosze(i64 g) { return vb::Currency::fromRaw(g * 100); }

// value (grosze) x percentHundredths / 10000 x coefficient / 100 x months / 12, rounded to the
// grosz with halves up; exact (the product may exceed 64 bits).
i64 share(i64 value, i64 stawka, i64 wspolczynnik, int months)
{
    const __int128 num = static_cast<__int128>(value) * stawka * wspolczynnik * months;
    const __int128 den = static_cast<__int128>(10000) * 100 * 12;
    if (num <= 0)
        return 0;
    return static_cast<i64>((num * 2 + den) / (den * 2));
}

} // namespace

vb::Currency PlanYear::Suma() const
{
    vb::Currency s;
    for (const vb::Currency &m : miesiace)
        s += m;
    return s;
}

vb::Currency Plan::Suma() const
{
    vb::Currency s;
    for (const PlanYear &y : lata)
        s += y.Suma();
    return s;
}

const PlanYear *Plan::Rok(int rok) const
{
    for (const PlanYear &y : lata)
        if (y.rok == rok)
            return &y;
    return nullptr;
}

vb::Currency DoGrosza(vb::Currency c)
{
    const i64 raw = c.raw();
    const i64 g = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
    return vb::Currency::fromRaw(g * 100);
}

Plan ObliczPlan(const PlanInput &in)
{
    Plan plan;
    plan.status = StatusPlan;
    const i64 value = DoGrosza(in.wartosc).raw() / 100;
    if (value <= 0 || in.stawka <= 0 || in.wspolczynnik <= 0 || in.miesiac < 1 || in.miesiac > 12)
        return plan;
    const bool degresywna = in.metoda == Metoda::Degresywna;
    i64 remaining = value;
    bool linearFromNowOn = !degresywna;
    for (int rok = in.rok; remaining > 0; ++rok) {
        const bool first = rok == in.rok;
        const int firstMonth = first ? in.miesiac : 1;
        const int months = 13 - firstMonth;
        i64 base = value;
        i64 wsp = in.wspolczynnik;
        if (degresywna && !linearFromNowOn) {
            base = first ? value : remaining;
            // The year in which the reducing-balance amount falls below the straight-line one at
            // the basic rate: straight-line at that rate from then on.
            if (share(base, in.stawka, in.wspolczynnik, 12) < share(value, in.stawka, 100, 12))
                linearFromNowOn = true;
        }
        if (degresywna && linearFromNowOn) {
            base = value;
            wsp = 100;
        }
        const i64 monthly = share(base, in.stawka, wsp, 1);
        const i64 yearAmount = share(base, in.stawka, wsp, months);
        // A full year that would write nothing ends the plan; a short first year may round to
        // nothing while the full years after it do not.
        const bool fullYear = months == 12;
        if (monthly <= 0 && yearAmount <= 0 && fullYear)
            break;
        PlanYear y;
        y.rok = rok;
        y.wartoscPocz = grosze(remaining);
        i64 sum = 0;
        for (int m = firstMonth; m <= 12 && remaining > 0; ++m) {
            i64 amount = m < 12 ? monthly : std::max<i64>(0, yearAmount - sum);
            amount = std::min(amount, remaining);
            y.miesiace[m - 1] = grosze(amount);
            sum += amount;
            remaining -= amount;
        }
        y.wartoscKonc = grosze(remaining);
        plan.lata.push_back(y);
        if (sum == 0 && fullYear)
            break;
    }
    // A short first year that wrote nothing, with nothing after it, is no plan.
    while (!plan.lata.empty() && plan.lata.back().Suma() == vb::Currency())
        plan.lata.pop_back();
    return plan;
}

Plan OdpisJednorazowy(vb::Currency wartosc, int rok, int miesiac)
{
    Plan plan;
    plan.status = StatusJednorazowy;
    PlanYear y;
    y.rok = rok;
    const vb::Currency v = DoGrosza(wartosc);
    if (miesiac >= 1 && miesiac <= 12)
        y.miesiace[miesiac - 1] = v;
    y.wartoscPocz = v;
    y.wartoscKonc = vb::Currency();
    plan.lata.push_back(y);
    return plan;
}

vb::Currency LimitOdpisuJednorazowego(int stawka, int rokWprowadzenia)
{
    if (stawka == 10000)
        return vb::Currency::fromUnits(200000);
    return vb::Currency::fromUnits(rokWprowadzenia < 2018 ? 3500 : 10000);
}

} // namespace lidrano::assets
