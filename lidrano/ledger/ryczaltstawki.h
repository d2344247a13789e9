#pragma once
// The lump-sum rates as data: which rate each rate column of the lump-sum record (SPRZEDAZ_1 ..
// sprzedaz_9) stands for in a tax year, and the rates the law on the lump-sum tax on recorded
// revenue had in that year. Rates are in tenths of a per cent (85 is 8,5 %).
//
// The year's constants (STALE rows 41-49) are what the windows show; these lists are what the
// upgrade writes there and what a year's table without its constant falls back to.
#include <QString>
#include <span>
#include <vector>

namespace lidrano {

// The rate of each rate column of the year, in column order: six up to 2021 (3; 8,5, also 12,5
// over the rent limit; 5,5; 20; 17; 10), nine from 2022 (3; 5,5; 8,5; 10; 12; 12,5; 14; 15; 17).
std::span<const int> RyczaltColumnRates(int taxYear);
// The rates the law had in the year, lowest first; empty for a year before the lists kept here.
std::span<const int> RyczaltLawRates(int taxYear);
// The rates of the law of the year that no rate column of the record holds.
std::vector<int> RyczaltRatesWithoutColumn(int taxYear);
// The rate columns of the year whose rate the law of the year no longer had.
std::vector<int> RyczaltColumnsWithoutRate(int taxYear);

// A rate as the constants write it: "3", "8.5".
QString RyczaltRateText(int tenths);
// The rate of column n (1-9) as the windows show it: the year's constant, or, when the year's
// table lacks it, the column's rate of the lists above; empty for a column the year has not.
QString RyczaltRateShown(int taxYear, int n, const QString &constant);
// The label of the entry box of column n: "Stawka " + rate + "%", for column 2 before 2022
// "Stawka " + rate + "/12,5%" (the rent over the limit is taxed at 12,5 % in the same column).
QString RyczaltRateLabel(int taxYear, int n, const QString &rate);

} // namespace lidrano
