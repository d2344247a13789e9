#include "lidrano/declarations/pit.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "platform/vb/rounding.h"

namespace lidrano::declarations {

using vb::Currency;

std::vector<int> FieldRange(std::initializer_list<std::pair<int, int>> spans)
{
    std::vector<int> fields;
    for (const auto &[first, last] : spans)
        for (int n = first; n <= last; ++n)
            fields.push_back(n);
    return fields;
}

Currency PitAmount(std::span<const QString> f, int n)
{
    QString text = f[static_cast<std::size_t>(n)];
    return common::ParseAmount(text);
}

void PutPitAmount(std::span<QString> f, int n, Currency amount) { f[static_cast<std::size_t>(n)] = common::print::FormatKwota(amount); }

Currency ShownAmount(Currency amount) { return vb::RoundHalfAwayFromZero(amount, 2); }

void SplitIncome(std::span<QString> f, int revenue, int costs, int income, int loss)
{
    const Currency difference = ShownAmount(PitAmount(f, revenue) - PitAmount(f, costs));
    PutPitAmount(f, income, difference >= Currency() ? difference : Currency());
    PutPitAmount(f, loss, difference >= Currency() ? Currency() : -difference);
}

} // namespace lidrano::declarations
