#include "lidrano/registers/vatgrid.h"
#include "lidrano/registers/vatrate.h"
#include "common/vat.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

// Box numbers of each row (first, VAT, third), in VatRow order, and of the unrated rows.
constexpr std::array<std::array<int, 3>, VatRowCount> SalesRows{{
    {0, 7, 11}, {1, 8, 12}, {2, 9, 13}, {3, 10, 14}, {15, 16, 17}, {18, 19, 20}, {21, 22, 23}}};
constexpr std::array<int, 3> SalesUnrated{4, 5, 6};   // 0 % domestic, 0 % export, exempt

constexpr std::array<std::array<int, 3>, VatRowCount> PurchaseRows{{
    {0, 6, 10}, {1, 7, 11}, {2, 8, 12}, {3, 9, 13}, {25, 26, 27}, {28, 29, 30}, {31, 32, 33}}};
constexpr std::array<int, 2> PurchaseUnrated{4, 5};   // 0 %, exempt

template <std::size_t N>
std::optional<GridBox> findBox(int boxIndex, const std::array<std::array<int, 3>, VatRowCount> &rows,
                               const std::array<int, N> &unrated)
{
    for (int r = 0; r < VatRowCount; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[std::size_t(r)][std::size_t(c)] == boxIndex)
                return GridBox{BoxColumn(c), r};
    for (std::size_t i = 0; i < N; ++i)
        if (unrated[i] == boxIndex)
            return GridBox{BoxColumn::Unrated, int(i)};
    return std::nullopt;
}

} // namespace

QString RateOfRow(VatRow row, const std::array<QString, 5> &vatRates, const QString &stawka4)
{
    switch (row) {
    case VatRow::Inna1: return vatRates[1];
    case VatRow::Inna2: return vatRates[2];
    case VatRow::Inna3: return vatRates[3];
    case VatRow::Wolna: {
        const std::optional<vb::Currency> r = RateValue(stawka4);
        return r ? r->toPlainString() : QStringLiteral("0");
    }
    case VatRow::R23: return QStringLiteral("23");
    case VatRow::R8: return QStringLiteral("8");
    case VatRow::R5: return QStringLiteral("5");
    }
    return QStringLiteral("0");
}

vb::Currency TypedAmount(const VatAmounts &a, bool odBrutto) { return odBrutto ? a.brutto : a.netto; }
vb::Currency &TypedAmount(VatAmounts &a, bool odBrutto) { return odBrutto ? a.brutto : a.netto; }

vb::Currency VatOfRow(const QString &rate, vb::Currency amount, bool odBrutto)
{
    QString stawka = vb::Trim(rate);
    const bool special = stawka == QLatin1String("0") || stawka == QLatin1String("zw") || stawka == QLatin1String("no");
    if (!special && !RateValue(stawka))
        return {};
    return common::ObliczVat(stawka, amount, odBrutto ? std::optional(QStringLiteral("zbrutto")) : std::nullopt);
}

void CompleteFromTyped(VatAmounts &a, const QString &rate, bool odBrutto)
{
    a.vat = VatOfRow(rate, TypedAmount(a, odBrutto), odBrutto);
    CompleteFromVat(a, odBrutto);
}

void CompleteFromVat(VatAmounts &a, bool odBrutto)
{
    if (odBrutto)
        a.netto = a.brutto - a.vat;
    else
        a.brutto = a.netto + a.vat;
}

VatAmounts SumOfRows(const VatGrid &g)
{
    VatAmounts sum;
    for (const VatAmounts &a : g.rows) {
        sum.netto += a.netto;
        sum.vat += a.vat;
        sum.brutto += a.brutto;
    }
    return sum;
}

std::optional<GridBox> SalesGridBox(int boxIndex) { return findBox(boxIndex, SalesRows, SalesUnrated); }
std::optional<GridBox> PurchaseGridBox(int boxIndex) { return findBox(boxIndex, PurchaseRows, PurchaseUnrated); }
std::array<int, 3> SalesRowBoxes(VatRow row) { return SalesRows[std::size_t(row)]; }
std::array<int, 3> PurchaseRowBoxes(VatRow row) { return PurchaseRows[std::size_t(row)]; }

} // namespace lidrano
