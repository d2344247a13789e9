#include "lidrano/database/upgrade_stage2.h"
#include <array>
#include <map>

namespace lidrano {

namespace {

// The value columns of the rows below: the years 2005 and 2006, 2007, 2008, 2009 onwards.
enum Group : std::size_t { Y2005 = 0, Y2007 = 1, Y2008 = 2, Y2009 = 3 };

struct Row2005 {
    int id;
    int typ;
    const char *nazwa;
    const char *opis;
    bool from2011;                        // only in the sets of 2011 and later
    std::array<const char *, 4> wartosc;  // as the sets write it
};

constexpr Row2005 kRows2005[] = {
    // ID TYP NAZWA                            OPIS                                                   2011+  2005/06   2007     2008     2009-2019
    {1,  0, "Próg podatk.1",                 "Ponad",                                                false, {"0",      "0",      "0",      "0"}},
    {2,  0, "Próg podatk.2",                 "Ponad",                                                false, {"37024",  "43405",  "44490",  "85528"}},
    {3,  0, "Próg podatk.3",                 "Ponad",                                                false, {"74048",  "85528",  "85528",  "0"}},
    {4,  0, "Próg podatk.4",                 "Ponad",                                                false, {"600000", "0",      "0",      "0"}},
    {5,  0, "Próg podatk.5",                 "Ponad",                                                false, {"0",      "0",      "0",      "0"}},
    {6,  0, "Podatek 1",                     "%",                                                    false, {"19",     "19",     "19",     "18"}},
    {7,  0, "Podatek 2",                     "%",                                                    false, {"30",     "30",     "30",     "32"}},
    {8,  0, "Podatek 3",                     "%",                                                    false, {"40",     "40",     "40",     "0"}},
    {9,  0, "Podatek 4",                     "%",                                                    false, {"50",     "0",      "0",      "0"}},
    {10, 0, "Podatek 5",                     "%",                                                    false, {"0",      "0",      "0",      "0"}},
    {11, 0, "Zaokrąglenie zaliczki podatku", "podczas liczenia zaliczki",                            false, {"0.1",    "0.1",    "0.1",    "0.1"}},
    {21, 0, "Koszty uzyskania",              "miesięcznie",                                          false, {"102.25", "108.50", "108.50", "111.25"}},
    {22, 0, "Ulga podatkowa",                "rocznie",                                              false, {"530.08", "572.54", "586.85", "556.02"}},
    {31, 1, "stawka VAT - 1",                "%",                                                    false, {"22",     "22",     "22",     "22"}},
    {32, 1, "stawka VAT - 2",                "%",                                                    false, {"7",      "7",      "7",      "7"}},
    {33, 1, "stawka VAT - 3",                "od której częściowo zaniechano poboru podatku",        false, {"17",     "17",     "17",     "17"}},
    {34, 1, "stawka VAT - 4",                "którą możesz zmieniać podczas wprowadzania dokumentu", false, {"3",      "3",      "3",      "3"}},
    {35, 1, "stawka VAT - 5",                "%",                                                    true,  {nullptr,  nullptr,  nullptr,  "23"}},
    {36, 1, "stawka VAT - 6",                "%",                                                    true,  {nullptr,  nullptr,  nullptr,  "8"}},
    {37, 1, "stawka VAT - 7",                "%",                                                    true,  {nullptr,  nullptr,  nullptr,  "5"}},
    {41, 2, "Stawka ryczałtu 1",             "%",                                                    false, {"3.0",    "3.0",    "3.0",    "3.0"}},
    {42, 2, "Stawka ryczałtu 2",             "%",                                                    false, {"8.5",    "8.5",    "8.5",    "8.5"}},
    {43, 2, "Stawka ryczałtu 3",             "%",                                                    false, {"5.5",    "5.5",    "5.5",    "5.5"}},
    {44, 2, "Stawka ryczałtu 4",             "%",                                                    false, {"20.0",   "20.0",   "20.0",   "20.0"}},
    {45, 2, "Stawka ryczałtu 5",             "%",                                                    false, {"17.0",   "17.0",   "17.0",   "17.0"}},
    {46, 2, "Stawka ryczałtu 6",             "%",                                                    false, {"10.0",   "10.0",   "10.0",   "10.0"}},
};

// The remark of lump-sum rate 2 in the sets from the second set of 2018 on.
constexpr const char *Rate2Remark2018 = "/12,5%";

struct SetOf {
    int guard;
    Group group;
    bool with2011Rows;
    bool rate2Remark2018;
    bool with2016Rate = false;   // the lump-sum rate of 2 % (from 2016), added to the sets later
};

constexpr SetOf Sets[] = {
    {82, Y2005, false, false},  {87, Y2005, false, false},  {89, Y2007, false, false},  {90, Y2008, false, false},
    {92, Y2009, false, false},  {93, Y2009, false, false},  {106, Y2009, true, false},  {112, Y2009, true, false},
    {122, Y2009, true, false},  {125, Y2009, true, false},  {133, Y2009, true, false},
    {156, Y2009, true, false, true}, {165, Y2009, true, false, true}, {179, Y2009, true, false, true},
    {192, Y2009, true, true, true},  {193, Y2009, true, true, true},
};

upgrade::ConstantSet buildSet(const SetOf &s)
{
    upgrade::ConstantSet set;
    for (const Row2005 &r : kRows2005) {
        if (r.from2011 && !s.with2011Rows)
            continue;
        const bool rate2 = r.id == 42 && s.rate2Remark2018;
        set.push_back({r.id, r.typ, QString::fromUtf8(r.nazwa), QString::fromLatin1(r.wartosc[s.group]),
                       QString::fromUtf8(rate2 ? Rate2Remark2018 : r.opis)});
    }
    // The record's seventh column, of the 2 % the law had from 2016.
    if (s.with2016Rate)
        set.push_back({47, 2, QStringLiteral("Stawka ryczałtu 7"), QStringLiteral("2.0"), QStringLiteral("%"), true});
    return set;
}

} // namespace

const upgrade::ConstantSet &TaxConstants2005to2019(int guard)
{
    static const std::map<int, upgrade::ConstantSet> sets = [] {
        std::map<int, upgrade::ConstantSet> m;
        for (const SetOf &s : Sets)
            m.emplace(s.guard, buildSet(s));
        return m;
    }();
    return sets.at(guard);
}

} // namespace lidrano
