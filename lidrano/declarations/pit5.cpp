/*
 * Computes a PIT-5 on numbered form fields held as text. In ObliczPodatek a result is written as
 * text and parsed back by later steps, so the order of the steps matters. It takes revenue and
 * costs straight from their pairs, not from the income and loss that PodzielDochod derives, so
 * those two may run in either order. The field lists decide what is cleared and what counts as an
 * amount.
 */
#include "lidrano/declarations/pit5.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "platform/vb/rounding.h"
#include <algorithm>

namespace lidrano::declarations {

using vb::Currency;

namespace {

QString &at(Pit5Fields &f, int n) { return f[static_cast<std::size_t>(n)]; }

void put(Pit5Fields &f, int n, Currency amount) { PutPitAmount(f, n, amount); }

} // namespace

const std::vector<int> &Pit5AmountFields()
{
    // The ranges must stay ascending, because IsPit5AmountField runs a binary search over this
    // list and would miss fields out of order.
    static const std::vector<int> fields = FieldRange({{19, 35}, {37, 37}, {39, 48}, {50, 54}, {57, 63}, {68, 72}, {77, 81},
                                                  {109, 115}, {125, 131}, {134, 138}, {141, 145}});
    return fields;
}

const std::vector<int> &Pit5TextFields()
{
    static const std::vector<int> fields = FieldRange({{36, 36}, {38, 38}, {49, 49}, {55, 56}, {64, 67}, {73, 76}, {100, 107},
                                                  {116, 123}, {132, 133}, {139, 140}, {146, 149}});
    return fields;
}

bool IsPit5AmountField(int n) { return std::binary_search(Pit5AmountFields().begin(), Pit5AmountFields().end(), n); }

std::vector<int> Pit5FieldBoxes()
{
    std::vector<int> boxes = Pit5AmountFields();
    boxes.insert(boxes.end(), Pit5TextFields().begin(), Pit5TextFields().end());
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

void WyczyscPola(Pit5Fields &f)
{
    for (int n : Pit5AmountFields())
        at(f, n) = common::ZeroKwotaText();
    for (int n : Pit5TextFields())
        if (n < 146)
            at(f, n).clear();
}

Currency Pit5Amount(const Pit5Fields &f, int n) { return PitAmount(f, n); }

void PodzielDochod(Pit5Fields &f)
{
    for (int revenue : {69, 78, 110, 126, 135, 142})
        SplitIncome(f, revenue, revenue + 1, revenue + 2, revenue + 3);
}

std::optional<Currency> ObliczPodatek(Pit5Fields &f, const Pit5Rules &rules, bool relief)
{
    const auto a = [&](int n) { return Pit5Amount(f, n); };
    const auto unit = [&](Currency amount) { return common::RoundToMultiple(amount, rules.roundingUnit); };

    // Business (sections K and L) and rental (section M), then the totals.
    put(f, 19, a(69) + a(78) + a(110) + a(126));
    put(f, 20, a(70) + a(79) + a(111) + a(127));
    put(f, 23, a(135) + a(142));
    put(f, 24, a(136) + a(143));
    put(f, 27, a(19) + a(23));
    put(f, 28, a(20) + a(24));
    // Business and rental are split separately, so a loss in one does not reduce the income of the
    // other: income 10 000 and loss 4 000 give [29] 10 000 and [30] 4 000.
    SplitIncome(f, 19, 20, 21, 22);
    SplitIncome(f, 23, 24, 25, 26);
    put(f, 29, a(21) + a(25));
    put(f, 30, a(22) + a(26));

    put(f, 33, a(29) - a(31) - a(32));
    const Currency deductions = ShownAmount(a(34) + a(35) + a(37) + a(39) + a(40) + a(41));
    put(f, 42, a(33) - deductions);

    // The base, in whole złoty (Tax Ordinance art. 63).
    Currency base = a(42);
    // Beside business income [43] is added in full; otherwise only its excess over the business
    // loss counts. With [42] 2 000, [43] 5 000 and a loss of 1 000 the base is 6 000; with [43]
    // 800 it stays 2 000.
    if (a(21) > Currency())
        base = a(42) + a(43);
    else if (a(21) == Currency() && a(22) < a(43))
        base = a(42) + a(43) - a(22);
    put(f, 44, common::RoundToZloty(base));

    const Currency b = std::max(common::RoundToZloty(ShownAmount(a(44))), Currency());
    Currency tax = common::RoundToMultiple(TaxByScale(rules.scale, b, relief), Currency::fromRaw(100));
    // Relief can exceed the tax on a low base: 10 000 at 12 % is 1 200, and taking off 3 600 would
    // leave a negative tax.
    tax = std::max(tax, Currency());
    put(f, 45, tax);

    // The health contribution [46] stays as paid; the law of the year says whether it counts.
    const Currency fromTax = (rules.healthFromTax ? a(46) : Currency()) + a(47) + a(48) + a(50);
    std::optional<Currency> tooLarge;
    if (fromTax > a(45))
        tooLarge = a(45);
    put(f, 51, std::max(ShownAmount(a(45) - fromTax), Currency()));

    const Currency advance = a(51) - a(52);
    // [53] stops at 0 while [54] keeps the running total: [51] 300 against [52] 500 gives [53] 0
    // and [54] 500.
    put(f, 53, advance < Currency() ? Currency() : unit(advance));
    put(f, 54, unit(a(52) + a(53)));
    put(f, 60, unit(a(53) - a(59)));
    put(f, 62, unit(a(60) + a(61)));
    return tooLarge;
}

QString TooLargeDeductionText(Currency maximum)
{
    return QStringLiteral("Za duża kwota odliczeń od podatku. Maksymalna kwota odliczeń: ") + common::print::FormatKwota(maximum);
}

Currency ContributionTotal(std::optional<Currency> previous, Currency typed) { return previous.value_or(Currency()) + typed; }

} // namespace lidrano::declarations
