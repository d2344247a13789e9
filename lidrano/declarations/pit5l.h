#pragma once
// The PIT-5L income-tax advance declaration (the flat rate of art. 30c of the PIT act) of one
// owner for one month or quarter, as a value: its period, its owner, and the fields of the
// form as the window shows them (field [n] is element n of Pit5LFields; an amount is a
// FormatKwota text, read back with ParseAmount, so a text that is no amount counts as 0).
//
// The figures come in three layers, each a pure function over the fields:
//   FillPit5L        the owner's part of the books (section H) and the advances due before;
//   PodzielDochod    every business's revenue and costs into income or loss;
//   ObliczPodatek    sections C to G.5: income, base, the flat-rate tax, the advance, the amount to pay.
//
//   Pit5LFields f;
//   WyczyscPola(f);
//   f[48] = "10 000,00"; f[49] = "4 000,00";
//   PodzielDochod(f);
//   ObliczPodatek(f, *FlatTaxRulesFor(2023, 1));   // f[28] "1 140,00", f[41] "1 140,00"
#include "lidrano/declarations/pit.h"
#include "lidrano/declarations/pitbooks.h"
#include <array>
#include <optional>
#include <vector>

namespace lidrano::declarations {

// The fields: 19-81 are used (1-18, the header, are made for the print-out only).
using Pit5LFields = std::array<QString, 82>;

struct Pit5LDeclaration {
    PitPeriod period;
    PitOwner owner;
    Pit5LFields pola;
    std::optional<QByteArray> loadedStamp;   // the stored rows when the window computed (SavePitDeclaration)
};

// ---- Kinds of fields
// The amounts and shares: 19-33, 36-42, 47-51, 56-60, 65-69, 74-78, in ascending order; each
// is stored in DEKLARACJE (42 rows).
const std::vector<int> &Pit5LAmountFields();
// The shares of the four businesses: 47, 56, 65, 74.
bool IsPit5LShareField(int n);
// The texts: the decisions 34 and 35, the identities of the businesses (43-46, 52-55, 61-64,
// 70-73) and the attachments (79-81).
const std::vector<int> &Pit5LTextFields();
// Every field box of the window: 19 to 81.
std::vector<int> Pit5LFieldBoxes();

// Amounts and shares to the zero text, texts to "" (the attachments 79-81 keep theirs).
void WyczyscPola(Pit5LFields &f);

// ---- The law of a year
// What the health contribution paid since January ([29]) does.
enum class HealthDeduction {
    FromTax,      // deducted from the tax, cut to the tax
    None,         // not deducted: the field stays 0
    FromIncome,   // deducted from the income ([25]), cut to the year's limit
};
struct FlatTaxRules {
    int rate = 1900;                   // hundredths of a per cent: 19 %
    HealthDeduction health = HealthDeduction::FromTax;
    vb::Currency healthLimit;          // the yearly limit of a deduction from income
    vb::Currency roundingUnit = vb::Currency::fromUnits(1);   // the advance fields (Tax Ordinance art. 63)
};
// The rules of a declaration of the year whose period ends in endMonth. The flat rate exists
// from 2004 (art. 30c, in force from 1 January 2004): nothing for an earlier year. 19 % in
// every year since; advances are rounded to ten groszy in 2004 and 2005 and to whole złoty
// from 2006. The health contribution is deducted from the tax up to 2021; the advances of
// January to May 2022 (and the first quarter) deduct it nowhere; from the advance for June 2022
// (and the second quarter), computed under the act as amended from July 2022, it is deducted
// from the income up to the yearly limit the Minister of Finance announces (art. 30c ust. 2
// pkt 2): 8 700 zł in 2022, 10 200 in 2023, 11 600 in 2024, 12 900 in 2025, 14 100 in 2026; a
// later year keeps the last limit known.
std::optional<FlatTaxRules> FlatTaxRulesFor(int year, int endMonth);
int FirstFlatTaxYear();

// ---- Computation
// Income or loss of the four businesses of section H: (48, 49) into 50/51, (57, 58) into 59/60,
// (66, 67) into 68/69, (75, 76) into 77/78.
void PodzielDochod(Pit5LFields &f);

// Sections C to G.5 from the businesses' sums:
//   [19], [20] the revenue and costs of section H; [21] income or [22] loss;
//   [25] = [21] - [23] - [24], less [29] where it is deducted from income (may be negative);
//   [27] the base in whole złoty: [25] + [26] with an income; [26] - [22] with a loss that
//        [26] exceeds, [26] with neither; otherwise 0 (shown as computed, taxed as 0 if negative);
//   [28] the rate of the base, to the grosz;
//   [29] as the rules say: cut to [28] and taken off the tax, cut to the year's limit and taken
//        off the income ([25]), or 0;
//   [30] = [28] - [29]; [31] below 0 counts as 0;
//   [32] the advance, [30] - [31] rounded to the rules' unit, 0 when negative; [33] = [31] + [32];
//   [38] cut to [32]; [39] = [32] - [38];
//   [41] = [39] + [40]: the tax on the liquidation stock-take is paid with the advance.
void ObliczPodatek(Pit5LFields &f, const FlatTaxRules &rules);

// ---- Filling from the books
struct Pit5LFigures {
    PitBooks books;
    std::optional<vb::Currency> previousAdvances;   // [33] of the owner's declaration of the period before
};
// [43]-[49] the owner's part of the first business (FillBusiness), [31] the advances due
// before (the zero text without them).
void FillPit5L(Pit5LFields &f, const Pit5LFigures &figures);

// ---- Texts
QString Pit5LStockTakeQuestion();     // "Czy uwzględnić remanenty"
// The flat rate does not exist in the year: no PIT-5L is made for it.
QString NoFlatTaxText(int year);

} // namespace lidrano::declarations
