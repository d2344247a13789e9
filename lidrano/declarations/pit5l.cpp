/*
 * Computes a PIT-5L on the text fields of its form: a step writes a formatted amount and later
 * steps parse it back, so the order inside ObliczPodatek matters. FillPit5L enters the books and
 * the earlier advances, then ObliczPodatek sums revenue and costs over the four businesses; it
 * does not read the per-business results of PodzielDochod. FlatTaxRulesFor supplies the rate, the
 * rounding unit and the health rule, which decides where [29] is deducted.
 */
#include "lidrano/declarations/pit5l.h"
#include "common/dictionaries.h"
#include "common/money.h"
#include "lidrano/declarations/pit5skala.h"
#include <algorithm>
#include <cstdint>

namespace lidrano::declarations {

using vb::Currency;

namespace {

constexpr int Businesses[] = {48, 57, 66, 75};   // the revenue field of each; costs, income and loss follow

constexpr int FlatTaxFrom = 2004;

// The treatment of the health contribution from the declaration whose period ends in
// (year, month) on, until the next row.
struct HealthRule {
    int year, month;
    HealthDeduction deduction;
    std::int64_t limit;   // whole złoty a year
};
// Rows must stay in date order, since the last one that matches wins. The limit is used only with
// FromIncome.
constexpr HealthRule HealthRules[] = {
    {FlatTaxFrom, 1, HealthDeduction::FromTax, 0},
    {2022, 1, HealthDeduction::None, 0},
    {2022, 6, HealthDeduction::FromIncome, 8700},
    {2023, 1, HealthDeduction::FromIncome, 10200},
    {2024, 1, HealthDeduction::FromIncome, 11600},
    {2025, 1, HealthDeduction::FromIncome, 12900},
    {2026, 1, HealthDeduction::FromIncome, 14100},
};

} // namespace

const std::vector<int> &Pit5LAmountFields()
{
    static const std::vector<int> fields = FieldRange({{19, 33}, {36, 42}, {47, 51}, {56, 60}, {65, 69}, {74, 78}});
    return fields;
}

bool IsPit5LShareField(int n) { return n == 47 || n == 56 || n == 65 || n == 74; }

const std::vector<int> &Pit5LTextFields()
{
    static const std::vector<int> fields = FieldRange({{34, 35}, {43, 46}, {52, 55}, {61, 64}, {70, 73}, {79, 81}});
    return fields;
}

std::vector<int> Pit5LFieldBoxes() { return FieldRange({{19, 81}}); }

void WyczyscPola(Pit5LFields &f)
{
    for (int n : Pit5LAmountFields())
        f[static_cast<std::size_t>(n)] = common::ZeroKwotaText();
    for (int n : Pit5LTextFields())
        if (n < 79)
            f[static_cast<std::size_t>(n)].clear();
}

std::optional<FlatTaxRules> FlatTaxRulesFor(int year, int endMonth)
{
    if (year < FlatTaxFrom)
        return std::nullopt;
    FlatTaxRules rules;
    rules.rate = 1900;
    // Each matching row overwrites the one before. For 2022, month 3 ends on None and month 6 on
    // FromIncome with 8 700; years after the table keep its last row.
    for (const HealthRule &h : HealthRules)
        if (year > h.year || (year == h.year && endMonth >= h.month)) {
            rules.health = h.deduction;
            rules.healthLimit = Currency::fromUnits(h.limit);
        }
    rules.roundingUnit = AdvanceRoundingUnit(year);
    return rules;
}

int FirstFlatTaxYear() { return FlatTaxFrom; }

void PodzielDochod(Pit5LFields &f)
{
    for (int revenue : Businesses)
        SplitIncome(f, revenue, revenue + 1, revenue + 2, revenue + 3);
}

void ObliczPodatek(Pit5LFields &f, const FlatTaxRules &rules)
{
    const auto a = [&](int n) { return PitAmount(f, n); };
    const auto put = [&](int n, Currency amount) { PutPitAmount(f, n, amount); };
    const auto unit = [&](Currency amount) { return common::RoundToMultiple(amount, rules.roundingUnit); };

    Currency revenue, costs;
    // Summing before the split lets one business's loss reduce another's income: an income of 10
    // 000 and a loss of 4 000 make [21] 6 000.
    for (int b : Businesses) {
        revenue += a(b);
        costs += a(b + 1);
    }
    put(19, revenue);
    put(20, costs);
    SplitIncome(f, 19, 20, 21, 22);
    // FromTax waits because its ceiling is [28], which is not computed yet; a deduction from
    // income must be settled here because [25] depends on it.
    switch (rules.health) {
    case HealthDeduction::FromTax:
        break;
    case HealthDeduction::None:
        put(29, Currency());
        break;
    case HealthDeduction::FromIncome:
        if (a(29) > rules.healthLimit)
            put(29, rules.healthLimit);
        break;
    }
    const Currency healthFromIncome = rules.health == HealthDeduction::FromIncome ? a(29) : Currency();
    put(25, a(21) - a(23) - a(24) - healthFromIncome);

    // The base, in whole złoty (Tax Ordinance art. 63).
    Currency base;
    // Without income [25] holds only deductions, so it is left out and [26] is set against the
    // loss: 5 000 against 3 000 gives 2 000, while 2 000 against 3 000 gives 0.
    if (a(21) > Currency())
        base = common::RoundToZloty(a(25) + a(26));
    else if (a(21) == Currency() && (a(22) < a(26) || a(22) == Currency()))
        base = common::RoundToZloty(a(26) - a(22));
    put(27, base);

    const Currency taxed = std::max(common::RoundToZloty(a(27)), Currency());
    put(28, ShownAmount(common::MulDiv(taxed, rules.rate, 10000)));
    // With [28] 1 140 and [29] 1 500, [29] becomes 1 140 and [30] becomes 0.
    if (rules.health == HealthDeduction::FromTax && a(29) >= a(28))
        put(29, a(28));
    const Currency healthFromTax = rules.health == HealthDeduction::FromTax ? a(29) : Currency();
    put(30, std::max(a(28) - healthFromTax, Currency()));

    // The advances due before cannot be negative.
    if (a(31) < Currency())
        put(31, Currency());
    const Currency advance = a(30) - a(31);
    put(32, advance < Currency() ? Currency() : unit(advance));
    put(33, unit(a(31) + a(32)));

    // [38] is cut only once [32] is final, so that [39] cannot fall below 0.
    if (a(38) > a(32))
        put(38, a(32));
    put(39, unit(a(32) - a(38)));
    put(41, unit(a(39) + a(40)));
}

void FillPit5L(Pit5LFields &f, const Pit5LFigures &figures)
{
    FillBusiness(f, 43, figures.books);
    // A missing earlier declaration writes zero here, replacing whatever [31] held.
    PutPitAmount(f, 31, figures.previousAdvances.value_or(Currency()));
}

QString Pit5LStockTakeQuestion() { return QStringLiteral("Czy uwzględnić remanenty"); }

QString NoFlatTaxText(int year)
{
    return QStringLiteral("Podatek liniowy (19%) obowiązuje od %1 roku: deklaracji PIT-5L za rok %2 nie sporządza się.")
        .arg(FlatTaxFrom)
        .arg(year);
}

} // namespace lidrano::declarations
