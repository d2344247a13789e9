#pragma once
// The amounts of a sale as the entry window works them out while the user types (PrzeliczVAT,
// PrzeliczAkcyze): a rate row completed from the amount typed into it, the totals of the grid,
// the amount proposed for the ledger or lump-sum posting and the payment summary; the excise
// tax of an excise sale.
#include "lidrano/registers/sprzedazwpis.h"
#include <QString>
#include <array>

namespace lidrano {

// After the grid box `boxIndex` of the sales window (TxtKwota 0-23) was left holding a valid
// amount: a first-column box completes its row at its rate (the VAT from net, or from gross
// when kierunek is 1, then the other amount), a VAT box only moves the other amount of its
// row (a VAT typed by hand stays); then PrzeliczSumySprzedazy. vatRates[1..3] are the year's
// rates of the other-rate rows.
void PrzeliczSprzedaz(SprzedazWpis &w, int boxIndex, const std::array<QString, 5> &vatRates);

// The totals of the grid (the 0 %, export and exempt rows count in the net and gross totals,
// not in VAT), both posting proposals (the net total; for revenue not subject to VAT its
// amount), the amount due (the gross total) and what is left after the amount paid. No row is
// recomputed: leaving the amount paid runs this alone, so a VAT typed by hand stays.
void PrzeliczSumySprzedazy(SprzedazWpis &w);

// What makes the sale's amounts disagree, checked again before the sale is stored: a rate row
// whose other amount is not its typed amount with its VAT (net + VAT = gross), or a total that is
// not the sum of the rows (the 0 %, export and exempt amounts in the net and gross totals). An
// amount past what the program holds says so. Empty when everything agrees.
QString SprzedazKwotyProblem(const SprzedazWpis &w, const std::array<QString, 5> &vatRates);

// After the amount of revenue not subject to VAT was left: both posting proposals take it.
void PrzyjmijPrzychodBezVat(SprzedazWpis &w);

// The excise boxes (txtAkcyza 0-2). Leaving the rate (1) computes the tax = base × rate / 100
// to the grosz; leaving the tax (2) puts the base into the first box of the first other-rate
// row (its VAT follows when that box is left). Returns true when the tax box was left while
// the rate box is empty: the window says ExciseRateMissing and puts the focus on the rate.
bool PrzeliczAkcyzeSprzedazy(SprzedazWpis &w, int index, bool rateBoxEmpty);

inline constexpr char16_t ExciseRateMissing[] = u"Brak stawki akcyzy";
inline constexpr char16_t ExciseTitle[] = u"Akcyza";

} // namespace lidrano
