#pragma once
// What the PIT-5 and the PIT-5L have in common: the period and the owner of a declaration, and
// the fields of a form held as texts (field [n] is element n; an amount is a FormatKwota text,
// read back with ParseAmount, so a text that is no amount counts as 0).
//
//   std::span<QString> f = decl.pola;
//   PutPitAmount(f, 48, vb::Currency::fromUnits(10000));
//   SplitIncome(f, 48, 49, 50, 51);   // [50] income or [51] loss
#include "platform/vb/currency.h"
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace lidrano::declarations {

constexpr std::int16_t TypPit5 = 5;    // TYP of the PIT-5 rows of DEKLARACJE
constexpr std::int16_t TypPit5L = 6;   // TYP of the PIT-5L rows

// The period of a declaration, fixed when it is computed.
struct PitPeriod {
    int year = 0;
    int month = 0;     // a monthly declaration: 1-12
    int quarter = 0;   // a quarterly one: 1-4 (0: monthly)
    bool Quarterly() const { return quarter != 0; }
    // The last month the declaration covers: the month, or the quarter's last month. A quarterly
    // declaration is also stored under it (as the VAT-7K is), never under a month of the hub's list.
    int EndMonth() const { return Quarterly() ? 3 * quarter : month; }
    // The last month of the period before, in the same year: 0 for January and the first quarter.
    int PreviousEndMonth() const { return EndMonth() - (Quarterly() ? 3 : 1); }
};

// The owner a declaration is made for. Without an owners list the business is its own single
// owner: empty names, a share of 100 %.
struct PitOwner {
    bool listed = false;      // the business has an owners list (WSPOLNICY has rows)
    std::int32_t id = 0;      // the owner's WSPOLNICY row when listed
    QString nazwisko, imie;   // Nazwisko and imie1
    vb::Currency udzial = vb::Currency::fromUnits(100);   // share, per cent
};

// ---- Fields
// The numbers of the given spans, first to last of each, in the order given.
std::vector<int> FieldRange(std::initializer_list<std::pair<int, int>> spans);

// The amount a field holds (ParseAmount).
vb::Currency PitAmount(std::span<const QString> f, int n);
// The field shows the amount (FormatKwota).
void PutPitAmount(std::span<QString> f, int n, vb::Currency amount);
// An amount as a field shows it: to the grosz, halves away from zero.
vb::Currency ShownAmount(vb::Currency amount);
// A revenue and its costs into the income (their difference) or the loss (the excess of the
// costs); the other of the two is 0.
void SplitIncome(std::span<QString> f, int revenue, int costs, int income, int loss);

} // namespace lidrano::declarations
