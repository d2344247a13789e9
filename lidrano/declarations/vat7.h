#pragma once
// The VAT-7, VAT-7K and VAT-UE declarations computed from the VAT registers. Three steps, of
// which only the first touches the database:
//
//   1. ReadVatRegisterFigures (vat7rejestry.h): the period's sums from the registers;
//   2. the window asks the user for what the registers do not hold (VatAnswers);
//   3. ObliczDeklaracje fills the fields from the figures and the answers, PrzeliczSumy the
//      totals and the result; both are pure functions over the field texts.
//
// The fields are texts as the window shows them: field [n] is element n of VatFields. A
// computed value is the plain text of a whole number of złoty ("1234", "-7"); a field that is
// read is read with ParseAmount (an empty text or one that is no number counts as 0).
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
// The months of the purchase steps written with a WHERE (and of the second half's sales and
// reverse-charge steps): VAT-7K always the whole quarter, the others as the sales.
std::vector<int> PurchaseWhereMonths(const VatPeriod &p);
// The months of the steps that add the period to a filter: VAT-7 the month, the others the quarter.
std::vector<int> PurchaseAndMonths(const VatPeriod &p);
// "miesiac=3", "(miesiac=4 OR miesiac=5 OR miesiac=6)".
QString MonthCondition(const std::vector<int> &months);
// The month the declaration is stored under: the month, or the quarter's last month.
int StorageMonth(const VatPeriod &p);
// The month whose stored declaration is the previous period (a month, or the previous quarter's
// last month); 0 or less in January and in the first quarter: the previous year is never read.
int PreviousPeriodMonth(const VatPeriod &p);
// Set B of the rate columns (5 %, 8 %, 23 % kept apart) from the declaration year 2016 on.
bool UsesRateSetB(const VatPeriod &p);
// Before 2005 only October to December, and the third and fourth quarters, give a declaration.
bool BeforeFirstPeriod(const VatPeriod &p);

// A net and a tax (or deducted tax) summed over the period's rows, Null as 0.
struct NetVat {
    vb::Currency netto, vat;
};

// The register sums of one declaration. Each step is one query; a step the reading passed over
// (a query that failed where the computation goes on without it) is nothing, and the fields
// it would have written keep their texts.
struct VatRegisterFigures {
    // ---- Sales (section C)
    std::optional<vb::Currency> sprzZw;          // [10] exempt, not scrap
    std::optional<vb::Currency> netto0Poza;      // [11] 0 % outside the country
    std::optional<vb::Currency> netto0Art100;    // [12] of which art. 100 services
    std::optional<vb::Currency> nieopodatPoza;   // [12] plus non-taxable sales outside the country
    std::optional<vb::Currency> netto0Kraj;      // [13] domestic 0 %, not reverse charge
    std::optional<vb::Currency> netto0Art129;    // [14]
    std::vector<NetVat> stawkaWolna;             // [15], [16]: one per free rate of the period
    std::optional<NetVat> stawka5;               // set B only: the 5 % column, added to [15], [16]
    std::optional<NetVat> stawka8;               // [17], [18] (set B: the 7 % and 8 % columns together)
    std::optional<NetVat> stawka23;              // [19], [20] (set B: the 22 % and 23 % columns together)
    std::optional<vb::Currency> netto0Ww;        // [21] intra-Community supply
    std::optional<vb::Currency> netto0Eksport;   // [22] export
    // ---- Acquisitions and imports (purchase kinds)
    std::optional<vb::Currency> wnt1;            // kind 1, net: [23]
    std::optional<vb::Currency> wnt1Trwale;      // kind 1 investment goods, net
    std::optional<vb::Currency> wnt1Pozostale;   // kind 1 other goods, net
    std::optional<vb::Currency> wnt5;            // kind 5 (new means of transport), net: [23], [38]
    std::optional<NetVat> import33a;             // kind 6: [25], [26]
    std::optional<NetVat> importUslug;           // kind 3: [27], [28]
    std::optional<NetVat> importUslug28b;        // kind 7: [29], [30]
    // ---- Reverse charge and scrap
    std::optional<vb::Currency> nettoZlom;       // scrap sales, net (into [34])
    std::optional<vb::Currency> ooSprzedaz;      // reverse-charge sales, net: [31]
    struct Oo {
        vb::Currency netto, vat, vatOdliczony;
    };
    std::optional<Oo> ooZakup;                   // reverse-charge purchases: [34], [35]
    // ---- Input tax (section D)
    std::optional<NetVat> inwestycje;            // investment goods: net, deducted VAT: [43], [44]
    struct Pozostale {
        vb::Currency netto, nettoZw;
    };
    std::optional<Pozostale> pozostale;          // other purchases for taxed sales: net and its exempt part: [45]
    std::optional<vb::Currency> vatPrzeznaczenie0;   // deducted VAT of purchases for taxed sales only
    std::optional<vb::Currency> vatPrzeznaczenie1;   // ... for taxed and exempt sales (times the coefficient)
};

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

// Fills the fields from the figures and the answers (fields [10] to [58] that the registers
// feed; [32], [33], [47] to [50], [52] and [59] to [61] keep their texts). The totals follow
// with PrzeliczSumy.
void ObliczDeklaracje(const VatRegisterFigures &figures, const VatAnswers &answers, VatFields &f);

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

// The plain text of a whole number of złoty, the amount rounded half up first.
QString ZlotyText(vb::Currency amount);
// The amount a field holds.
vb::Currency FieldAmount(const VatFields &f, int n);

} // namespace lidrano::declarations
