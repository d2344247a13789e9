#include "lidrano/declarations/pit5skala.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "lidrano/declarations/pit5.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace lidrano::declarations {

using vb::Currency;

namespace {

Currency zl(std::int64_t units, int grosze = 0) { return Currency::fromRaw(units * Currency::Scale + grosze * 100); }

TaxScale threeRates(std::int64_t t1, std::int64_t t2, Currency reduction)
{
    return {{{zl(0), 1900}, {zl(t1), 3000}, {zl(t2), 4000}}, reduction, Reduction::EveryBracket};
}

TaxScale twoRates(int lowRate, std::int64_t threshold, Currency reduction, Reduction applies)
{
    return {{{zl(0), lowRate}, {zl(threshold), 3200}}, reduction, applies};
}

TaxYearScales oneScale(int year, TaxScale scale) { return {year, {{1, 12, false, std::move(scale)}}, AdvanceRoundingUnit(year)}; }

// Art. 27 ust. 1 of the PIT act as it stood in each year, for the advances of that year.
//  - 1999-2016: the published upper brackets are the rate on the excess plus a constant that
//    already has the reducing amount taken off: the amount applies in every bracket.
//  - 2017-2021: the reducing amount of the advances is the fixed middle amount (556,02 zł, from
//    2020 525,12 zł) and is not subtracted once the income since January passes 85 528 zł; it
//    slides with income only in the yearly return, which this declaration is not.
//  - 2019: from October the 17,75 % scale (reducing amount 548,30 zł); for September or the
//    third quarter the taxpayer may choose it.
//  - 2022: the advances for January to May and the first quarter at 17 % with 5 100 zł; from
//    June (and the second quarter), computed in July under the amended act, 12 % with 3 600 zł.
std::vector<TaxYearScales> makeLaw()
{
    std::vector<TaxYearScales> law;
    law.push_back(oneScale(1999, threeRates(29624, 59248, zl(394, 80))));
    law.push_back(oneScale(2000, threeRates(32736, 65472, zl(436, 20))));
    law.push_back(oneScale(2001, threeRates(37024, 74048, zl(493, 32))));
    law.push_back(oneScale(2002, threeRates(37024, 74048, zl(518, 16))));
    for (int year = 2003; year <= 2006; ++year)
        law.push_back(oneScale(year, threeRates(37024, 74048, zl(530, 8))));
    law.push_back(oneScale(2007, threeRates(43405, 85528, zl(572, 54))));
    law.push_back(oneScale(2008, threeRates(44490, 85528, zl(586, 85))));
    for (int year = 2009; year <= 2016; ++year)
        law.push_back(oneScale(year, twoRates(1800, 85528, zl(556, 2), Reduction::EveryBracket)));
    for (int year = 2017; year <= 2018; ++year)
        law.push_back(oneScale(year, twoRates(1800, 85528, zl(556, 2), Reduction::FirstBracketOnly)));
    {
        const TaxScale lower = twoRates(1775, 85528, zl(548, 30), Reduction::FirstBracketOnly);
        law.push_back({2019,
                       {{10, 12, false, lower},
                        {9, 9, true, lower},
                        {1, 12, false, twoRates(1800, 85528, zl(556, 2), Reduction::FirstBracketOnly)}},
                       AdvanceRoundingUnit(2019)});
    }
    for (int year = 2020; year <= 2021; ++year)
        law.push_back(oneScale(year, twoRates(1700, 85528, zl(525, 12), Reduction::FirstBracketOnly)));
    law.push_back({2022,
                   {{1, 5, false, twoRates(1700, 120000, zl(5100), Reduction::EveryBracket)},
                    {1, 12, false, twoRates(1200, 120000, zl(3600), Reduction::EveryBracket)}},
                   AdvanceRoundingUnit(2022)});
    for (int year = 2023; year <= 2026; ++year)
        law.push_back(oneScale(year, twoRates(1200, 120000, zl(3600), Reduction::EveryBracket)));
    return law;
}

const std::vector<TaxYearScales> &law()
{
    static const std::vector<TaxYearScales> years = makeLaw();
    return years;
}

} // namespace

const TaxYearScales *BuiltInScales(int year)
{
    for (const TaxYearScales &y : law())
        if (y.year == year)
            return &y;
    return nullptr;
}

int FirstBuiltInYear() { return law().front().year; }
int LastBuiltInYear() { return law().back().year; }

Currency AdvanceRoundingUnit(int year) { return year >= 2006 ? zl(1) : zl(0, 10); }

const TaxScale &ScaleFor(const TaxYearScales &year, int endMonth, bool lowerRateChosen)
{
    for (const ScalePeriod &p : year.periods)
        if (endMonth >= p.firstMonth && endMonth <= p.lastMonth && (!p.byChoice || lowerRateChosen))
            return p.scale;
    return year.periods.back().scale;
}

const TaxScale *OfferedLowerScale(const TaxYearScales &year, int endMonth)
{
    for (const ScalePeriod &p : year.periods)
        if (p.byChoice && endMonth >= p.firstMonth && endMonth <= p.lastMonth)
            return &p.scale;
    return nullptr;
}

Currency TaxByScale(const TaxScale &scale, Currency base, bool relief)
{
    const Currency b = std::max(base, Currency());
    Currency tax;
    for (std::size_t i = 0; i < scale.brackets.size(); ++i) {
        const TaxBracket &br = scale.brackets[i];
        if (b <= br.from)
            break;
        const Currency top = i + 1 < scale.brackets.size() ? std::min(b, scale.brackets[i + 1].from) : b;
        tax += common::MulDiv(top - br.from, br.rate, 10000);
    }
    const bool inFirst = scale.brackets.size() < 2 || b <= scale.brackets[1].from;
    if (relief && (scale.applies == Reduction::EveryBracket || inFirst))
        tax -= scale.reduction;
    return tax;
}

TaxScale ScaleFromConstants(const std::array<Currency, 5> &thresholds, const std::array<Currency, 5> &rates, Currency row22,
                            int year)
{
    TaxScale s;
    s.reduction = year < 2003 ? row22 * 12 : row22;
    // Rates in hundredths of a per cent, exactly: a rate is stored to four decimals.
    const auto rate = [](Currency r) { return static_cast<int>(common::MulDiv(r, 100, 1).wholeUnits()); };
    s.brackets.push_back({std::max(thresholds[0], Currency()), rate(rates[0])});
    for (std::size_t i = 1; i < thresholds.size(); ++i) {
        if (thresholds[i] <= s.brackets.back().from)
            break;
        s.brackets.push_back({thresholds[i], rate(rates[i])});
    }
    // A scale whose first threshold is above 0 taxes nothing below it.
    if (s.brackets.front().from > Currency())
        s.brackets.insert(s.brackets.begin(), {Currency(), 0});
    return s;
}

bool HealthContributionFromTax(int year) { return year < 2022; }

Pit5Rules Pit5RulesFor(const PitPeriod &period, bool lowerRateChosen)
{
    const bool healthFromTax = HealthContributionFromTax(period.year);
    if (const TaxYearScales *y = BuiltInScales(period.year))
        return {ScaleFor(*y, period.EndMonth(), lowerRateChosen), y->roundingUnit, healthFromTax};
    const std::vector<vb::Variant> v = common::ReadStaleValues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22});
    std::array<Currency, 5> thresholds, rates;
    for (std::size_t i = 0; i < 5; ++i) {
        thresholds[i] = common::NullToZero(v[i]);
        rates[i] = common::NullToZero(v[i + 5]);
    }
    return {ScaleFromConstants(thresholds, rates, common::NullToZero(v[10]), period.year), AdvanceRoundingUnit(period.year),
            healthFromTax};
}

} // namespace lidrano::declarations
