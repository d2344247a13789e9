#pragma once
// How many revenue columns a tax year's lump-sum record has (SPRZEDAZ_1 .. SPRZEDAZ_10), and the
// texts of their rates as the books session keeps them. The columns grew with the law: the
// rates of each year and the rate each column stands for are in lidrano/ledger/ryczaltstawki.h.
#include <QString>
#include <array>

namespace lidrano {

// The most rate columns a year has.
inline constexpr int RyczaltMaxRates = 10;

// The rate columns of a tax year's table: six up to 2015, seven from 2016 (2 %), eight in 2021
// (15 %), ten from 2022.
constexpr int RyczaltRateCountOf(int taxYear)
{
    if (taxYear >= 2022)
        return 10;
    if (taxYear == 2021)
        return 8;
    if (taxYear >= 2016)
        return 7;
    return 6;
}

// The rates as text, [1..10] for the columns SPRZEDAZ_1 .. SPRZEDAZ_10 (the constants 41 to 50
// of the year); element 0 is not used, a column the year has not is empty.
using RyczaltRateTexts = std::array<QString, RyczaltMaxRates + 1>;

} // namespace lidrano
