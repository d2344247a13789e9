#pragma once
// The tax scale of the PIT-5 advances, year by year, as data: the brackets with their rates,
// the tax-reducing amount and where the law subtracts it, and the unit the advances are rounded
// to. The years whose law the program knows are built in (BuiltInScales); any other year takes
// the scale of its tax constants (STALE rows 1 to 10 and 22, ScaleFromConstants).
//
//   const Pit5Rules rules = Pit5RulesFor({.year = 2022, .month = 3}, false);
//   vb::Currency tax = TaxByScale(rules.scale, vb::Currency::fromUnits(150000), true);   // 24 900,00
//
// The tax is worked out as the scale is published: each bracket's rate on the part of the base
// that falls in it, so every bracket is reachable, a base equal to a threshold stays in the
// lower bracket, and without the reducing amount the tax never jumps at a threshold.
#include "platform/vb/currency.h"
#include <array>
#include <vector>

namespace lidrano::declarations {

struct PitPeriod;

// One bracket: its rate applies to the part of the base above `from`.
struct TaxBracket {
    vb::Currency from;   // whole złoty; the first bracket starts at 0
    int rate = 0;        // hundredths of a per cent: 1775 is 17,75 %
};

// Where the tax-reducing amount is subtracted.
enum class Reduction {
    EveryBracket,       // from the tax of any base (the published upper brackets include it)
    FirstBracketOnly,   // only while the base stays within the first bracket (the advances of 2017-2021)
};

struct TaxScale {
    std::vector<TaxBracket> brackets;   // ascending, the first from 0
    vb::Currency reduction;             // the yearly tax-reducing amount
    Reduction applies = Reduction::EveryBracket;
};

// The scale of the declarations whose period ends in the months firstMonth to lastMonth; a
// scale `byChoice` serves only when the taxpayer chose it (the lower rate of September 2019).
struct ScalePeriod {
    int firstMonth = 1, lastMonth = 12;
    bool byChoice = false;
    TaxScale scale;
};

// The law of one tax year: the first period that fits a declaration gives its scale.
struct TaxYearScales {
    int year = 0;
    std::vector<ScalePeriod> periods;
    vb::Currency roundingUnit;   // the advance fields: ten groszy before 2006, whole złoty from 2006
};

// The built-in law of a year; null for a year the program has none for.
const TaxYearScales *BuiltInScales(int year);
int FirstBuiltInYear();
int LastBuiltInYear();

// The unit the advances of a year are rounded to (Tax Ordinance art. 63): 0,10 zł up to 2005,
// 1 zł from 2006.
vb::Currency AdvanceRoundingUnit(int year);

// The scale that serves a declaration of the year ending in endMonth.
const TaxScale &ScaleFor(const TaxYearScales &year, int endMonth, bool lowerRateChosen);
// The scale the taxpayer may choose for that period instead (its first rate is what the question
// names); null when the year offers no choice for it.
const TaxScale *OfferedLowerScale(const TaxYearScales &year, int endMonth);

// The tax of a base of whole złoty (a negative base counts as 0), less the reducing amount when
// `relief` and the scale subtracts it at that base; four decimals, not rounded, may be negative.
vb::Currency TaxByScale(const TaxScale &scale, vb::Currency base, bool relief);

// A scale from the year's tax constants: thresholds of rows 1 to 5, rates in per cent of rows 6
// to 10, the reducing amount of row 22 (a monthly amount in the tables of the years before
// 2003, yearly from 2003). A threshold not above the one before (a repeated or a 0 threshold)
// adds no bracket and ends the scale.
TaxScale ScaleFromConstants(const std::array<vb::Currency, 5> &thresholds, const std::array<vb::Currency, 5> &rates,
                            vb::Currency row22, int year);

// How the tax of a declaration is worked out: its scale, the rounding of its advances, and
// whether the health contribution paid ([46]) is deducted from the tax.
struct Pit5Rules {
    TaxScale scale;
    vb::Currency roundingUnit = vb::Currency::fromUnits(1);
    bool healthFromTax = true;
};

// Up to 2021 the health contribution paid was deducted from the tax; from 2022 a taxpayer on the
// scale deducts it neither from the tax nor from the income.
bool HealthContributionFromTax(int year);

// The rules of the period: the built-in law of its year, else the constants of the working year
// (common::ReadStaleValues; a missing table or row raises its error).
Pit5Rules Pit5RulesFor(const PitPeriod &period, bool lowerRateChosen);

} // namespace lidrano::declarations
