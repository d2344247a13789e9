#pragma once
// The amount grid of both VAT register entry windows: seven rated rows (the three other rates
// of the year, the free rate, 23 %, 8 % and 5 %), each with its net amount, VAT and gross
// amount. The user types one amount of a row (the net one, or the gross one when the window
// counts from gross) and the row is completed from it; a VAT typed over by hand stays and only
// the other amount follows it.
//
// The windows hold the grid in boxes numbered as their layouts number them; the box tables
// below say which amount of which row a box holds, so that a window only maps its boxes.
#include "platform/vb/currency.h"
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace lidrano {

enum class VatRow : std::uint8_t { Inna1, Inna2, Inna3, Wolna, R23, R8, R5 };
inline constexpr int VatRowCount = 7;

struct VatAmounts {
    vb::Currency netto, vat, brutto;
    bool operator==(const VatAmounts &) const = default;
};

struct VatGrid {
    std::array<VatAmounts, VatRowCount> rows{};
    QString stawka4;   // the free rate as typed (txtvat4), at most two characters

    VatAmounts &operator[](VatRow r) { return rows[std::size_t(r)]; }
    const VatAmounts &operator[](VatRow r) const { return rows[std::size_t(r)]; }
    bool operator==(const VatGrid &) const = default;
};

// The rate of a row as the VAT computation takes it: the year's rates 1-3 (vatRates[1..3],
// as loaded from the constants), the number read from the free rate ("0" when it is empty or
// no number), and "23", "8", "5" for the three rows named after their rate.
QString RateOfRow(VatRow row, const std::array<QString, 5> &vatRates, const QString &stawka4);

// The VAT of an amount at a row's rate, from net or from gross (common::ObliczVat). A rate that
// is neither one of the texts "0", "zw", "no" nor a number counts as 0, as every text the grid
// reads does.
vb::Currency VatOfRow(const QString &rate, vb::Currency amount, bool odBrutto);

// The amount the user types in a row: the gross one when counting from gross.
vb::Currency TypedAmount(const VatAmounts &a, bool odBrutto);
vb::Currency &TypedAmount(VatAmounts &a, bool odBrutto);

// The row completed from its typed amount: the VAT at the rate (from net, or from gross), then
// the other amount = typed ± VAT as shown, so the three always agree.
void CompleteFromTyped(VatAmounts &a, const QString &rate, bool odBrutto);
// After the VAT was typed over: the other amount follows the typed amount and that VAT.
void CompleteFromVat(VatAmounts &a, bool odBrutto);

// The sums of the rated rows: net, VAT and gross.
VatAmounts SumOfRows(const VatGrid &g);

// ---- Boxes of the windows
enum class BoxColumn : std::uint8_t { First, Vat, Third, Unrated };

struct GridBox {
    BoxColumn column = BoxColumn::First;
    int index = 0;   // the VatRow of a rated box; the place of an unrated box (0 the first)
};

// Boxes of the sales window (TxtKwota 0-23) and of the purchase window (TxtKwota 0-13, 25-33).
// Nothing for a number that is no box of the grid.
std::optional<GridBox> SalesGridBox(int boxIndex);
std::optional<GridBox> PurchaseGridBox(int boxIndex);
// The box numbers of a row: first column, VAT, third column.
std::array<int, 3> SalesRowBoxes(VatRow row);
std::array<int, 3> PurchaseRowBoxes(VatRow row);

} // namespace lidrano
