#include "lidrano/assets/przeglad.h"

namespace lidrano::assets {

vb::Currency WierszPrzegladu::Roczny() const
{
    vb::Currency s;
    for (const vb::Currency &m : odpisy)
        s += m;
    return s;
}

std::vector<WierszPrzegladu> WczytajPrzeglad(dao::Database db, int rok, const Filtr &filtr)
{
    const std::map<std::int32_t, RokSrodka> plans = PlanRoku(db, rok);
    std::vector<WierszPrzegladu> out;
    for (Srodek &s : WczytajSrodki(db)) {
        if (filtr.grupa >= 0 && s.grupa != filtr.grupa)
            continue;
        WierszPrzegladu w;
        PlanYear year;
        year.rok = rok;
        std::optional<vb::Currency> before;
        if (auto it = plans.find(s.id); it != plans.end()) {
            year = it->second.rok;
            before = it->second.wartoscKoncPrzed;
        }
        w.odpisy = OdpisyRoku(s, year);
        // Entered in the year, or with no plan year before it: the depreciation the card brought;
        // later: what the plan has written off by the end of the year before.
        if (s.dataWprowadzenia.year() >= rok || !before)
            w.umorzenie = s.umorzenie;
        else
            w.umorzenie = s.wartosc - *before;
        w.srodek = std::move(s);
        if (filtr.tylkoAmortyzowane && w.Roczny() == vb::Currency())
            continue;
        out.push_back(std::move(w));
    }
    return out;
}

SumyPrzegladu Sumuj(const std::vector<WierszPrzegladu> &rows)
{
    SumyPrzegladu s;
    for (const WierszPrzegladu &w : rows)
        for (int m = 0; m < 12; ++m) {
            s.miesiace[m] += w.odpisy[m];
            s.rok += w.odpisy[m];
        }
    return s;
}

} // namespace lidrano::assets
