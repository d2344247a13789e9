#include "lidrano/ledger/ryczaltstawki.h"
#include "lidrano/ledger/ryczaltrow.h"
#include <algorithm>

namespace lidrano {

namespace {

constexpr int kColumnsBefore2022[] = {30, 85, 55, 200, 170, 100};
constexpr int kColumnsFrom2022[] = {30, 55, 85, 100, 120, 125, 140, 150, 170};

// The law's rates by the year they took effect in (art. 12 ust. 1 of the lump-sum tax act).
struct LawEra {
    int fromYear;
    std::span<const int> rates;
};
// 20 % free professions, 17 % the services of the annex, 10 % (currency dealing and the like),
// 8,5 % other services and rent, 5,5 % production and building, 3 % trade and catering.
constexpr int k2004[] = {30, 55, 85, 100, 170, 200};
// From 2016: 2 % for own farm produce processed otherwise than industrially.
constexpr int k2016[] = {20, 30, 55, 85, 100, 170, 200};
// From 2019: rent over 100 000 zł a year at 12,5 %.
constexpr int k2019[] = {20, 30, 55, 85, 100, 125, 170, 200};
// From 2021: the free professions at 17 % (20 % gone), 15 % for the services moved from the scale.
constexpr int k2021[] = {20, 30, 55, 85, 100, 125, 150, 170};
// From 2022: 14 % (health, architecture, engineering), 12 % (IT services).
constexpr int k2022[] = {20, 30, 55, 85, 100, 120, 125, 140, 150, 170};
constexpr LawEra kLaw[] = {{2004, k2004}, {2016, k2016}, {2019, k2019}, {2021, k2021}, {2022, k2022}};

bool holds(std::span<const int> list, int rate) { return std::find(list.begin(), list.end(), rate) != list.end(); }

} // namespace

std::span<const int> RyczaltColumnRates(int taxYear)
{
    if (RyczaltRateCount(taxYear) == 9)
        return kColumnsFrom2022;
    return kColumnsBefore2022;
}

std::span<const int> RyczaltLawRates(int taxYear)
{
    std::span<const int> rates;
    for (const LawEra &e : kLaw)
        if (taxYear >= e.fromYear)
            rates = e.rates;
    return rates;
}

std::vector<int> RyczaltRatesWithoutColumn(int taxYear)
{
    std::vector<int> out;
    for (int rate : RyczaltLawRates(taxYear))
        if (!holds(RyczaltColumnRates(taxYear), rate))
            out.push_back(rate);
    return out;
}

std::vector<int> RyczaltColumnsWithoutRate(int taxYear)
{
    std::vector<int> out;
    const std::span<const int> law = RyczaltLawRates(taxYear);
    if (law.empty())
        return out;
    for (int rate : RyczaltColumnRates(taxYear))
        if (!holds(law, rate))
            out.push_back(rate);
    return out;
}

QString RyczaltRateText(int tenths)
{
    return tenths % 10 == 0 ? QString::number(tenths / 10) : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString RyczaltRateShown(int taxYear, int n, const QString &constant)
{
    const std::span<const int> columns = RyczaltColumnRates(taxYear);
    if (n < 1 || n > int(columns.size()))
        return QString();
    if (!constant.trimmed().isEmpty())
        return constant.trimmed();
    return RyczaltRateText(columns[std::size_t(n - 1)]);
}

QString RyczaltRateLabel(int taxYear, int n, const QString &rate)
{
    const bool rentLimit = n == 2 && RyczaltRateCount(taxYear) == 6;
    return QStringLiteral("Stawka ") + rate + (rentLimit ? QStringLiteral("/12,5%") : QStringLiteral("%"));
}

} // namespace lidrano
