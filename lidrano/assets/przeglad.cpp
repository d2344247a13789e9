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
    std::vector<WierszPrzegladu> out;
    for (SrodekRoku &r : WczytajSrodkiRoku(db, rok, filtr.grupa)) {
        WierszPrzegladu w;
        const Srodek &s = r.srodek;
        w.odpisy = OdpisyRoku(s, r.plan.rok);
        // Entered in the year, or with no plan year before it: the depreciation the card brought;
        // later: what the plan has written off by the end of the year before.
        if (s.dataWprowadzenia.year() >= rok || !r.plan.wartoscKoncPrzed)
            w.umorzenie = s.umorzenie;
        else
            w.umorzenie = s.wartosc - *r.plan.wartoscKoncPrzed;
        w.srodek = std::move(r.srodek);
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
