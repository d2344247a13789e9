#pragma once
// The lists and rates a company's opening preloads into the books session (bookssession.h) and
// the drop-down lists of the entry windows filled from them: kinds of sale and purchase, fixed
// partners, the year's VAT and lump-sum rates, and the owners chosen for a declaration.
#include "common/uihooks.h"
#include <concepts>

namespace lidrano {

// VatRates[1..4] = WARTOSC of rows 31-34 as text; RyczaltRates[1..10] = rows 41-50 of the
// year's columns (RyczaltRateCountOf), the rates of the columns a year has not empty.
void LoadVatRates();
void LoadRyczaltRates();

// Reload RsprzedazList, RzakupList (by name) and FixedPartners (the first FixedPartnerCount
// partners marked `staly`, by name; the other elements empty).
void LoadRsprzedaz();
void LoadRzakup();
void LoadStaliKontrahenci();

// Clears the combo and adds the names of the fixed partners (FixedPartners up to
// FixedPartnerCount), skipping empty ones; selects nothing.
void FillStaliKontrahenciCombo(common::ListTarget &combo);
// Clears the combo and adds the purchase kinds (purchase) or sale kinds, selecting the first.
void FillRodzajCombo(common::ListTarget &combo, bool purchase);

template <class Box>
    requires(!std::derived_from<Box, common::ListTarget>)
void FillStaliKontrahenciCombo(Box &combo)
{
    common::ListOf<Box> t(combo);
    FillStaliKontrahenciCombo(t);
}
template <class Box>
    requires(!std::derived_from<Box, common::ListTarget>)
void FillRodzajCombo(Box &combo, bool purchase)
{
    common::ListOf<Box> t(combo);
    FillRodzajCombo(t, purchase);
}

// Shows the owners dialog (in the order of WspolnicyIds); after OK marks `wybrany` on exactly
// the chosen owners (one transaction) and returns true; after Anuluj changes nothing and
// returns false.
bool SelectWspolnicy(bool unused = true);

} // namespace lidrano
