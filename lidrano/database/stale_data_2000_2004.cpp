#include "lidrano/database/stale_data.h"
#include <array>
#include <map>

namespace lidrano {

namespace {

// The guards of the steps whose sets this table holds, one value column each.
constexpr std::array<int, 7> Guards = {26, 35, 45, 48, 53, 64, 65};

struct Row {
    int id;
    int typ;
    const char *nazwa;  // nullptr: the name differs between the sets (see Row22)
    const char *opis;
    std::array<const char *, 7> wartosc;  // nullptr: the set has no row of this ID
};

// The sets, one column per step, each in the order of its rows. WARTOSC as the sets write it.
constexpr Row Rows[] = {
    // ID TYP NAZWA                             OPIS                                                     below 26  35       45       48       53       64       65
    {1,  0, "Próg podatk.1",                  "Ponad",                                                 {"0",     "0",     "0",     "0",     "0",     "0",     "0"}},
    {2,  0, "Próg podatk.2",                  "Ponad",                                                 {"32736", "37024", "37024", "37024", "37024", "37024", "37024"}},
    {3,  0, "Próg podatk.3",                  "Ponad",                                                 {"65472", "74048", "74048", "74048", "74048", "74048", "74048"}},
    {4,  0, "Próg podatk.4",                  "Ponad",                                                 {"0",     "0",     "0",     "74048", "0",     "74048", "74048"}},
    {5,  0, "Próg podatk.5",                  "Ponad",                                                 {"0",     "0",     "0",     "0",     "0",     "0",     "0"}},
    {6,  0, "Podatek 1",                      "%",                                                     {"19",    "19",    "19",    "19",    "19",    "19",    "19"}},
    {7,  0, "Podatek 2",                      "%",                                                     {"30",    "30",    "30",    "30",    "30",    "30",    "30"}},
    {8,  0, "Podatek 3",                      "%",                                                     {"40",    "40",    "40",    "40",    "40",    "40",    "40"}},
    {9,  0, "Podatek 4",                      "%",                                                     {"0",     "0",     "0",     "0",     "0",     "0",     "0"}},
    {10, 0, "Podatek 5",                      "%",                                                     {"0",     "0",     "0",     "0",     "0",     "0",     "0"}},
    {11, 0, "Zaokrąglenie zaliczki podatku",  "podczas liczenia zaliczki",                             {"0.1",   "0.1",   "0.1",   "0.1",   "0.1",   "0.1",   "0.1"}},
    {21, 0, "Koszty uzyskania",               "miesięcznie",                                           {"81.84", "92.56", "96.26", "99.96", "99.96", "99.96", "102.25"}},
    {22, 0, nullptr,                          nullptr,                                                 {"36.35", "41.11", "43.18", "530.08", "530.08", "530.08", "530.08"}},
    {31, 1, "stawka VAT - 1",                 "%",                                                     {"22",    "22",    "22",    "22",    "22",    "22",    "22"}},
    {32, 1, "stawka VAT - 2",                 "%",                                                     {"7",     "7",     "7",     "7",     "7",     "7",     "7"}},
    {33, 1, "stawka VAT - 3",                 "od której częściowo zaniechano poboru podatku",         {"17",    "17",    "17",    "17",    "17",    "17",    "17"}},
    {34, 1, "stawka VAT - 4",                 "którą możesz zmieniać podczas wprowadzania dokumentu",  {"2",     "2",     "3",     "3",     "3",     "3",     "3"}},
    {41, 2, "Stawka ryczałtu 1",              "%",                                                     {"3.0",   "3.0",   "3.0",   "3.0",   "3.0",   "3.0",   "3.0"}},
    {42, 2, "Stawka ryczałtu 2",              "%",                                                     {"8.5",   "8.5",   "8.5",   "8.5",   "8.5",   "8.5",   "8.5"}},
    {43, 2, "Stawka ryczałtu 3",              "%",                                                     {"5.5",   "5.5",   "5.5",   "5.5",   "5.5",   "5.5",   "5.5"}},
    {44, 2, "Stawka ryczałtu 4",              "%",                                                     {nullptr, nullptr, nullptr, nullptr, "20.0",  "20.0",  "20.0"}},
    {45, 2, "Stawka ryczałtu 5",              "%",                                                     {nullptr, nullptr, nullptr, nullptr, "17.0",  "17.0",  "17.0"}},
    {46, 2, "Stawka ryczałtu 6",              "%",                                                     {nullptr, nullptr, nullptr, nullptr, "10.0",  "10.0",  "10.0"}},
};

// Row 22 of each set: the monthly tax-free amount up to 2002, the yearly relief from 2003.
struct Row22 {
    const char *nazwa;
    const char *opis;
};
constexpr std::array<Row22, 7> Row22s = {{
    {"Kwota  wolna od pod.", "miesięcznie"},     // below 26
    {"Kwota  wolna od pod.", "miesięcznie"},     // below 35
    {"Kwota  wolna od pod.", "miesięcznie"},     // below 45
    {"Kwota  wolna od podatku", "rocznie"},      // below 48
    {"Ulga podatkowa", "rocznie"},               // below 53
    {"Ulga podatkowa", "rocznie"},               // below 64
    {"Ulga podatkowa", "rocznie"},               // below 65
}};

upgrade::ConstantSet buildSet(std::size_t column)
{
    upgrade::ConstantSet set;
    for (const Row &r : Rows) {
        if (!r.wartosc[column])
            continue;
        const bool own = r.nazwa != nullptr;
        set.push_back({r.id, r.typ, QString::fromUtf8(own ? r.nazwa : Row22s[column].nazwa),
                       QString::fromLatin1(r.wartosc[column]),
                       QString::fromUtf8(own ? r.opis : Row22s[column].opis)});
    }
    return set;
}

} // namespace

const upgrade::ConstantSet &TaxConstantSet(int guard)
{
    static const std::map<int, upgrade::ConstantSet> sets = [] {
        std::map<int, upgrade::ConstantSet> m;
        for (std::size_t i = 0; i < Guards.size(); ++i)
            m.emplace(Guards[i], buildSet(i));
        return m;
    }();
    return sets.at(guard);
}

} // namespace lidrano
