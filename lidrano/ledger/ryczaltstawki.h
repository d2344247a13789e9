#pragma once
// The lump-sum rates as data: which rate each rate column of the lump-sum record (SPRZEDAZ_1 ..
// SPRZEDAZ_10) stands for in a tax year, and the rates the law on the lump-sum tax on recorded
// revenue (art. 12 of the act of 20 November 1998) had in that year. Rates are in tenths of a
// per cent (85 is 8,5 %).
//
// The year's constants (STALE rows 41-50) are what the windows show; these lists are what the
// upgrade writes there and what a year's table without its constant falls back to. A column
// keeps the rate it had when its rows were written: a rate the law later dropped stays a column
// of its year (its rows keep their meaning) but is no longer offered for new entries.
#include "lidrano/books/ryczaltkolumny.h"
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace lidrano {

// The rate of each rate column of the year, in column order: up to 2015 six (3; 8,5, from 2018
// also 12,5 over the rent limit; 5,5; 20; 17; 10), from 2016 a seventh (2), in 2021 an eighth
// (15); from 2022 ten (3; 5,5; 8,5; 10; 12; 12,5; 14; 15; 17; 2).
std::span<const int> RyczaltColumnRates(int taxYear);
// The rates the law had in the year, lowest first; empty for a year before the lists kept here.
std::span<const int> RyczaltLawRates(int taxYear);
// True in the years whose second column holds rent at 8,5 % up to the year's limit and at 12,5 %
// above it (2018 to 2021): the law had 12,5 % and no column of its own held it.
bool RyczaltRentExcessInColumn2(int taxYear);
// The rates of the law of the year that no rate column of the record holds.
std::vector<int> RyczaltRatesWithoutColumn(int taxYear);
// The rate columns of the year whose rate the law of the year did not have.
std::vector<int> RyczaltColumnsWithoutRate(int taxYear);

// A rate as the constants write it: "3", "8.5".
QString RyczaltRateText(int tenths);
// A rate text ("8,5", "8.5", " 17 ") in tenths of a per cent; nothing when it is no rate.
std::optional<int> RyczaltRateTenths(const QString &text);
// The rate of column n (1-10) as the windows show it: the year's constant, or, when the year's
// table lacks it, the column's rate of the lists above; empty for a column the year has not.
QString RyczaltRateShown(int taxYear, int n, const QString &constant);
// Whether column n of the year takes new revenue: the year has the column and the law of the
// year had its rate (the constant's rate, or the column's when the constant is no rate). A year
// before the law's lists offers every column it has.
bool RyczaltColumnOffered(int taxYear, int n, const QString &constant);
// The label of the entry box of column n: "Stawka " + rate + "%", for column 2 in the years of
// the rent limit "Stawka " + rate + "/12,5%" (the rent over the limit is taxed at 12,5 % in the
// same column).
QString RyczaltRateLabel(int taxYear, int n, const QString &rate);

} // namespace lidrano
