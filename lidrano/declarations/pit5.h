#pragma once
// The PIT-5 income-tax advance declaration (tax scale) of one owner for one month or quarter,
// as a value: its period, its owner, the taxpayer's answers, and the fields of the form as the
// window shows them (field [n] is element n of Pit5Fields; an amount is a FormatKwota text,
// read back with ParseAmount, so a text that is no amount counts as 0).
//
// The figures come in three layers, each a pure function over the fields:
//   FillPit5 (pit5obliczenie.h)   the period's sums, section K and the carry-overs;
//   PodzielDochod                 every revenue/costs pair into income or loss;
//   ObliczPodatek                 the totals, the base, the tax by the year's scale, the advance.
//
//   Pit5Fields f;
//   WyczyscPola(f);
//   f[69] = "120 000,00"; f[70] = "20 000,00";
//   ObliczPodatek(f, Pit5RulesFor({.year = 2023, .month = 12}, false), true);   // f[45] "8 400,00"
#include "lidrano/declarations/pit.h"
#include "lidrano/declarations/pit5skala.h"
#include <array>
#include <optional>
#include <QByteArray>
#include <vector>

namespace lidrano::declarations {

// The fields: 19-81 and 100-149 are used (108 and 124 are lists, not texts).
using Pit5Fields = std::array<QString, 150>;

struct Pit5Declaration {
    PitPeriod period;
    PitOwner owner;
    bool odliczacUlge = false;    // "Czy odliczać ulgę podatkową": the tax-reducing amount is subtracted
    bool nizszyPodatek = false;   // the lower rate the year offers for the period was chosen
    Pit5Fields pola;
    std::optional<QByteArray> loadedStamp;   // the stored rows when the window computed (SavePitDeclaration)
};

// ---- Kinds of fields
// The amounts: 19-35, 37, 39-48, 50-54, 57-63, 68-72, 77-81, 109-115, 125-131, 134-138,
// 141-145, in ascending order; each is stored in DEKLARACJE.
const std::vector<int> &Pit5AmountFields();
// The texts: the identity of section K (64-67, 73-76), the kinds of deductions, decisions and
// the descriptions of sections L and M (36, 38, 49, 55, 56, 100-107, 116-123, 132, 133, 139,
// 140) and the attachments (146-149).
const std::vector<int> &Pit5TextFields();
bool IsPit5AmountField(int n);
// Every field box of the window, amounts and texts, ascending.
std::vector<int> Pit5FieldBoxes();

// Amounts to the zero text, texts to "" (the attachments 146-149 keep theirs).
void WyczyscPola(Pit5Fields &f);

// The amount a field holds (ParseAmount).
vb::Currency Pit5Amount(const Pit5Fields &f, int n);

// Income or loss of the six revenue/costs pairs: (69, 70) into 71/72, (78, 79) into 80/81,
// (110, 111) into 112/113, (126, 127) into 128/129, (135, 136) into 137/138, (142, 143) into 144/145.
void PodzielDochod(Pit5Fields &f);

// The tax routine: sums [19]-[30], [33], [42], the base [44] in whole złoty, the tax [45] by
// the scale (less the reducing amount when relief), [51] after the deductions from tax ([46]
// only in the years the rules deduct the health contribution), the
// advance [53], [54], [60] and [62] rounded to the rules' unit. When the deductions from tax
// exceed the tax the result is the most that can be deducted ([45]), for the window to say so;
// the fields are computed all the same ([51] is then 0).
std::optional<vb::Currency> ObliczPodatek(Pit5Fields &f, const Pit5Rules &rules, bool relief);

// "Za duża kwota odliczeń od podatku. Maksymalna kwota odliczeń: " and the amount.
QString TooLargeDeductionText(vb::Currency maximum);

// A contribution box: the field [34] or [46] becomes the amount stored for the previous month
// plus the month's contribution typed.
vb::Currency ContributionTotal(std::optional<vb::Currency> previous, vb::Currency typed);

} // namespace lidrano::declarations
