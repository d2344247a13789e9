#include "lidrano/ledger/ryczaltstawki.h"
#include "lidrano/ledger/ryczaltrow.h"
#include <algorithm>
#include <cmath>

namespace lidrano {

namespace {

// The columns of each layout of the record; a year's table has the columns of its layout.
constexpr int kColumnsTo2015[] = {30, 85, 55, 200, 170, 100};
constexpr int kColumnsTo2020[] = {30, 85, 55, 200, 170, 100, 20};
constexpr int kColumns2021[] = {30, 85, 55, 200, 170, 100, 20, 150};
constexpr int kColumnsFrom2022[] = {30, 55, 85, 100, 120, 125, 140, 150, 170, 20};

// The law's rates by the year they took effect in (art. 12 ust. 1 of the lump-sum tax act).
struct LawEra {
    int fromYear;
    std::span<const int> rates;
};
// 20 % the free professions, 17 % the services of the annex, 8,5 % other services and rent,
// 5,5 % production and building, 3 % trade and catering.
constexpr int k2004[] = {30, 55, 85, 170, 200};
// From 2016 (act of 9 April 2015): 2 % for own farm produce processed otherwise than
// industrially.
constexpr int k2016[] = {20, 30, 55, 85, 170, 200};
// From 2018: rent over 100 000 zł a year at 12,5 %.
constexpr int k2018[] = {20, 30, 55, 85, 125, 170, 200};
// From 2021: the free professions at 17 % (20 % gone), 15 % for the services moved from the
// annex's 17 %, 10 % for dealing in real estate.
constexpr int k2021[] = {20, 30, 55, 85, 100, 125, 150, 170};
// From 2022: 14 % (health, architecture, engineering), 12 % (IT services).
constexpr int k2022[] = {20, 30, 55, 85, 100, 120, 125, 140, 150, 170};
constexpr LawEra kLaw[] = {{2004, k2004}, {2016, k2016}, {2018, k2018}, {2021, k2021}, {2022, k2022}};

constexpr int RentExcess = 125;

bool holds(std::span<const int> list, int rate) { return std::find(list.begin(), list.end(), rate) != list.end(); }

} // namespace

std::span<const int> RyczaltColumnRates(int taxYear)
{
    std::span<const int> columns;
    switch (RyczaltRateCountOf(taxYear)) {
    case 10: columns = kColumnsFrom2022; break;
    case 8: columns = kColumns2021; break;
    case 7: columns = kColumnsTo2020; break;
    default: columns = kColumnsTo2015; break;
    }
    return columns;
}

std::span<const int> RyczaltLawRates(int taxYear)
{
    std::span<const int> rates;
    for (const LawEra &e : kLaw)
        if (taxYear >= e.fromYear)
            rates = e.rates;
    return rates;
}

bool RyczaltRentExcessInColumn2(int taxYear)
{
    return holds(RyczaltLawRates(taxYear), RentExcess) && !holds(RyczaltColumnRates(taxYear), RentExcess);
}

std::vector<int> RyczaltRatesWithoutColumn(int taxYear)
{
    std::vector<int> out;
    const bool rentInColumn2 = RyczaltRentExcessInColumn2(taxYear);
    for (int rate : RyczaltLawRates(taxYear))
        if (!holds(RyczaltColumnRates(taxYear), rate) && !(rate == RentExcess && rentInColumn2))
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

std::optional<int> RyczaltRateTenths(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return std::nullopt;
    return static_cast<int>(std::lround(v * 10));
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

bool RyczaltColumnOffered(int taxYear, int n, const QString &constant)
{
    const std::span<const int> columns = RyczaltColumnRates(taxYear);
    if (n < 1 || n > int(columns.size()))
        return false;
    const std::span<const int> law = RyczaltLawRates(taxYear);
    if (law.empty())
        return true;
    return holds(law, RyczaltRateTenths(constant).value_or(columns[std::size_t(n - 1)]));
}

QString RyczaltRateLabel(int taxYear, int n, const QString &rate)
{
    const bool rentLimit = n == 2 && RyczaltRentExcessInColumn2(taxYear);
    return QStringLiteral("Stawka ") + rate + (rentLimit ? QStringLiteral("/12,5%") : QStringLiteral("%"));
}

} // namespace lidrano
