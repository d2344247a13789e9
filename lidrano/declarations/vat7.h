#pragma once
// The VAT-7, VAT-7K and VAT-UE declarations computed from the VAT registers. Three steps, of
// which only the first touches the database:
//
//   1. ReadVatPeriodFigures (vatperiodfigures.h) with Vat7Query: the period's sums from the
//      registers, read as the JPK_V7 window reads them;
//   2. the window asks the user for what the registers do not hold (VatAnswers);
//   3. ComputeVat7Fields fills the fields from the figures and the answers, PrzeliczSumy the
//      totals and the result; both are pure functions over the field texts.
//
// The fields are texts as the window shows them: field [n] is element n of VatFields. A
// computed value is the plain text of a whole number of złoty ("1234", "-7"); a field that is
// read is read with ParseAmount (an empty text or one that is no number counts as 0).
#include "lidrano/declarations/vatperiodfigures.h"
#include "platform/vb/currency.h"
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace lidrano::declarations {

// The kinds, by their position among the window's kind options.
enum class VatKind : int { Vat7K = 2, Vat7 = 3, VatUE = 5 };

// The period of a declaration as the window chose it.
struct VatPeriod {
    VatKind kind = VatKind::Vat7;
    int month = 1;       // VAT-7: 1-12
    int quarter = 1;     // VAT-7K, VAT-UE: 1-4
    int year = 0;        // the declaration's year (the window's year list)
    int taxYear = 0;     // the working year, whose register tables are read
    bool Quarterly() const { return kind != VatKind::Vat7; }
};

// The months the sales of the first half cover (the register's `miesiac`): the month, or the
// quarter's three months; the second quarter of the working year 2004 only May and June.
std::vector<int> SalesMonths(const VatPeriod &p);
// The months of the purchase steps (and of the second half's sales and reverse-charge steps):
// VAT-7K always the whole quarter, the others as the sales.
std::vector<int> PurchaseMonths(const VatPeriod &p);
// The months of the input-tax steps: VAT-7 the month, the others the quarter.
std::vector<int> InputMonths(const VatPeriod &p);
// The month the declaration is stored under: the month, or the quarter's last month.
int StorageMonth(const VatPeriod &p);
// The month whose stored declaration is the previous period (a month, or the previous quarter's
// last month); 0 or less in January and in the first quarter: the previous year is never read.
int PreviousPeriodMonth(const VatPeriod &p);
// Set B of the rate columns (5 %, 8 %, 23 % kept apart) from the declaration year 2016 on.
bool UsesRateSetB(const VatPeriod &p);
// Before 2005 only October to December, and the third and fourth quarters, give a declaration.
bool BeforeFirstPeriod(const VatPeriod &p);
// What the declaration reads from the registers: the months above, the rate set of its year.
VatFigureQuery Vat7Query(const VatPeriod &p);

// What the user answers during a computation.
struct VatAnswers {
    int stawkaWnt = 0;                  // rate of kind-1 acquisitions, percent (0: no answer)
    int stawkaWnt5 = 0;                 // rate of kind-5 acquisitions
    vb::Currency kwotaOoInnaStawka;     // net of reverse-charge purchases at a rate other than 23 %
    std::optional<QString> pole42;      // the carry-over as typed; nothing: [42] keeps its text
    vb::Currency wspolczynnik = vb::Currency::fromUnits(1);   // the deduction coefficient, 1 = 100 %
};

// The field page: element n is field [n]; 0 and 1 are the two hidden six-month sales boxes.
using VatFields = std::array<QString, 63>;

// Fields 0, 1 and 10 to 61 become "0" before a computation; field 62 keeps its text.
void ClearVatFields(VatFields &f);

// The computation of ObliczDeklaracje: fills the fields from the figures and the answers
// (fields [10] to [58] that the registers feed; [32], [33], [47] to [50], [52] and [59] to [61]
// keep their texts; a step the reading passed over leaves its fields too). The totals follow
// with PrzeliczSumy.
void ComputeVat7Fields(const VatPeriodFigures &figures, const VatAnswers &answers, VatFields &f);

// The totals and the result from the field texts: [40], [41], [51], [54], [56], [62], and [52]
// and [53] back to "0" when there is no tax to pay against them.
void PrzeliczSumy(VatFields &f);

// ---- Reading the answers
// A rate typed as an amount, rounded to whole percent (22,5 gives 23); nothing for an empty
// text, a text that is no number, or a number outside -32768..32767.
std::optional<int> ReadRateAnswer(const QString &text);
// An amount typed in the regional format; nothing for an empty text or one that is no number.
std::optional<vb::Currency> ReadAmountAnswer(const QString &text);
// The coefficient proposed before the question: the stored one rounded to the grosz, else the
// window's own; 0 becomes 1.
vb::Currency ProposedCoefficient(vb::Currency inWindow, std::optional<vb::Currency> stored);
// The carry-over proposed from the previous period's field 62: whole złoty as plain text.
QString ProposedCarryOver(vb::Currency stored);
// VAT of the reverse-charge purchases at another rate: 8 % of the amount, to the grosz.
vb::Currency VatOoInnaStawka(vb::Currency kwota);

// The plain text of a whole number of złoty, the amount rounded by its magnitude first
// (common::RoundZlotyByMagnitude, as the JPK files round).
QString ZlotyText(vb::Currency amount);
// The amount a field holds.
vb::Currency FieldAmount(const VatFields &f, int n);

} // namespace lidrano::declarations
