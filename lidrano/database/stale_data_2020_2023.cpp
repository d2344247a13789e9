#include "lidrano/database/upgrade_stage3.h"
#include <array>
#include <stdexcept>

namespace lidrano {

namespace {

// The sets differ in a few values only; one value column per version of the set (2021 is the
// set of 2020 with the rows added to it below).
enum SetColumn { Set2020, Set2022First, Set2022, Set2021 };

struct Row2020 {
    int id;
    int typ;
    const char *nazwa;
    const char *opis;
    std::array<const char *, 3> wartosc;  // nullptr: the set has no row of this ID
};

// WARTOSC as the sets write it. The remark of lump-sum rate 2 differs in 2020 and 2021 (below).
constexpr Row2020 kRows2020[] = {
    // ID TYP NAZWA                            OPIS                                                    2020/2021 2022 first 2022/2023
    {1,  0, "Próg podatk.1",                 "Ponad",                                                {"0",      "0",       "0"}},
    {2,  0, "Próg podatk.2",                 "Ponad",                                                {"85528",  "120000",  "120000"}},
    {3,  0, "Próg podatk.3",                 "Ponad",                                                {"0",      "0",       "0"}},
    {4,  0, "Próg podatk.4",                 "Ponad",                                                {"0",      "0",       "0"}},
    {5,  0, "Próg podatk.5",                 "Ponad",                                                {"0",      "0",       "0"}},
    {6,  0, "Podatek 1",                     "%",                                                    {"17",     "17",      "12"}},
    {7,  0, "Podatek 2",                     "%",                                                    {"32",     "32",      "32"}},
    {8,  0, "Podatek 3",                     "%",                                                    {"0",      "0",       "0"}},
    {9,  0, "Podatek 4",                     "%",                                                    {"0",      "0",       "0"}},
    {10, 0, "Podatek 5",                     "%",                                                    {"0",      "0",       "0"}},
    {11, 0, "Zaokrąglenie zaliczki podatku", "podczas liczenia zaliczki",                            {"0.1",    "0.1",     "0.1"}},
    {21, 0, "Koszty uzyskania",              "miesięcznie",                                          {"250.00", "250.00",  "250.00"}},
    {22, 0, "Ulga podatkowa",                "rocznie",                                              {"525.12", "5100.00", "3600.00"}},
    {31, 1, "stawka VAT - 1",                "%",                                                    {"22",     "22",      "22"}},
    {32, 1, "stawka VAT - 2",                "%",                                                    {"7",      "7",       "7"}},
    {33, 1, "stawka VAT - 3",                "od której częściowo zaniechano poboru podatku",        {"17",     "17",      "17"}},
    {34, 1, "stawka VAT - 4",                "którą możesz zmieniać podczas wprowadzania dokumentu", {"3",      "3",       "3"}},
    {35, 1, "stawka VAT - 5",                "%",                                                    {"23",     "23",      "23"}},
    {36, 1, "stawka VAT - 6",                "%",                                                    {"8",      "8",       "8"}},
    {37, 1, "stawka VAT - 7",                "%",                                                    {"5",      "5",       "5"}},
    // The lump-sum rates are numbered in ascending order from 2022 on.
    {41, 2, "Stawka ryczałtu 1",             "%",                                                    {"3.0",    "3",       "3"}},
    {42, 2, "Stawka ryczałtu 2",             "%",                                                    {"8.5",    "5.5",     "5.5"}},
    {43, 2, "Stawka ryczałtu 3",             "%",                                                    {"5.5",    "8.5",     "8.5"}},
    {44, 2, "Stawka ryczałtu 4",             "%",                                                    {"20.0",   "10",      "10"}},
    {45, 2, "Stawka ryczałtu 5",             "%",                                                    {"17.0",   "12",      "12"}},
    {46, 2, "Stawka ryczałtu 6",             "%",                                                    {"10.0",   "12.5",    "12.5"}},
    {47, 2, "Stawka ryczałtu 7",             "%",                                                    {nullptr,  "14",      "14"}},
    {48, 2, "Stawka ryczałtu 8",             "%",                                                    {nullptr,  "15",      "15"}},
    {49, 2, "Stawka ryczałtu 9",             "%",                                                    {nullptr,  "17",      "17"}},
};

// The lump-sum rates the record's columns were short of, added to the sets later: 2 % from 2016
// (2020, 2021: column 7; from 2022: column 10), 15 % of 2021 (column 8).
struct AddedRate {
    int id;
    const char *nazwa;
    std::array<const char *, 4> wartosc;   // by SetColumn; nullptr: not in that set
};
constexpr AddedRate kAddedRates[] = {
    {47, "Stawka ryczałtu 7", {"2.0", nullptr, nullptr, "2.0"}},
    {48, "Stawka ryczałtu 8", {nullptr, nullptr, nullptr, "15.0"}},
    {50, "Stawka ryczałtu 10", {nullptr, "2", "2", nullptr}},
};

upgrade::ConstantSet build(SetColumn column)
{
    upgrade::ConstantSet set;
    const SetColumn values = column == Set2021 ? Set2020 : column;
    for (const Row2020 &r : kRows2020) {
        const char *w = r.wartosc[values];
        if (!w)
            continue;
        const char *opis = r.id == 42 && values == Set2020 ? "/12,5%" : r.opis;
        set.push_back({r.id, r.typ, QString::fromUtf8(r.nazwa), QString::fromLatin1(w), QString::fromUtf8(opis)});
    }
    for (const AddedRate &a : kAddedRates)
        if (const char *w = a.wartosc[column])
            set.push_back({a.id, 2, QString::fromUtf8(a.nazwa), QString::fromLatin1(w), QStringLiteral("%"), true});
    return set;
}

} // namespace

const upgrade::ConstantSet &TaxConstants2020to2023(int guard)
{
    static const upgrade::ConstantSet set2020 = build(Set2020), set2021 = build(Set2021),
                                      set2022First = build(Set2022First), set2022 = build(Set2022);
    switch (guard) {
    case 223: return set2020;
    case 241: return set2021;
    case 249: return set2022First;
    case 260:
    case 262: return set2022;
    }
    throw std::invalid_argument("no set of tax constants for this step");
}

} // namespace lidrano
