#pragma once
// The declaration part of a JPK_V7 file computed from the VAT registers' figures of the period:
// the sales fields P_10-P_22, the acquisitions and imports P_23-P_30 and P_35, the purchases on
// which the buyer owes the tax P_31/P_32, the carry-over P_39 and the input tax P_40-P_43, then
// the totals. Every field is a whole-złoty amount rounded half up; the tax the buyer owes on
// acquisitions and reverse-charge purchases is worked out at the period's basic rate.
//
// The figures come from the registers (rejestry.h); the computation itself reads nothing.
#include "lidrano/jpk/declarationfields.h"
#include "platform/vb/currency.h"
#include <QString>
#include <optional>
#include <vector>

namespace lidrano::jpk {

struct NetVat {
    vb::Currency net, vat;
};

// The free-rate amounts of the sales register at one rate text.
struct FreeRate {
    QString rate;
    vb::Currency net, vat;
};

// Sums of the period's sales register rows that are not part of a fiscal-till report.
struct SalesSums {
    vb::Currency exempt;             // P_10: exempt sales, scrap left out
    vb::Currency outsideCountry;            // P_11: 0 % exports marked as supplies outside the country
    vb::Currency art100;                // P_12: those under art. 100
    vb::Currency nonTaxableOutside;   // P_12: revenue outside VAT supplied outside the country
    vb::Currency domestic0;                 // P_13: domestic 0 %, not reverse charge
    vb::Currency art129;                // P_14: domestic 0 % under art. 129
    NetVat rate5;                   // the 5 % columns
    NetVat rate8;                   // the 8 % columns and the second other rate
    NetVat rate23;                  // the 23 % columns and the first other rate
    std::vector<FreeRate> freeRates;     // the free rate, by its text
    vb::Currency intraSupply;                   // P_21: intra-Community supplies
    vb::Currency exportOfGoods;               // P_22: export of goods
};

// Sums of the period's purchase register rows.
struct PurchaseSums {
    vb::Currency acquisitions;                   // kind 1: intra-Community acquisitions
    vb::Currency acquisitionsFixed;             // kind 1 of fixed assets
    vb::Currency acquisitionsOther;          // kind 1 of other goods
    vb::Currency acquisitionsArt103;             // kind 5: acquisitions under art. 103 (means of transport)
    NetVat import33a;                 // kind 6
    NetVat importServices;               // kind 3
    NetVat importServices28b;             // kind 7
    NetVat reverseCharge;                  // the buyer owes the tax (kind 4, or the reverse-charge mark)
    vb::Currency fixedNet, fixedDeducted;   // fixed assets: net, VAT deducted
    vb::Currency otherNet;        // other purchases for taxed sales: net less the exempt net
    vb::Currency deductedTaxed; // VAT deducted of other purchases for taxed sales
    vb::Currency deductedMixed;     // ... for taxed and exempt sales
};

struct DeclarationFigures {
    SalesSums sales;
    PurchaseSums purchases;
    std::optional<vb::Currency> carryOver;   // P_62 of the period before, when stored
    vb::Currency basicRate;               // the period's basic VAT rate (23)
};

// Fills the computed boxes and recomputes the totals. P_33, P_34, P_44-P_47 and P_49-P_69
// keep what they hold. The deduction coefficient of the computation is 1.
void ComputeV7Declaration(DeclarationFields &fields, const DeclarationFigures &figures);
inline const vb::Currency ComputationCoefficient = vb::Currency::fromRaw(vb::Currency::Scale);

// Which pair of fields a free rate belongs to: 8 for 7 and 8 %, 23 for 22 and 23 %, 5 for any
// other rate (the lowest reduced rate's fields).
int RateClass(const QString &rate);

// net × rate / 100 to four decimals (halves to even, as a conversion to Currency).
vb::Currency TaxAtRate(vb::Currency net, vb::Currency rate);
// The tax the buyer owes on a reverse-charge purchase: the row's VAT when it has one, else
// its net at the basic rate, to the grosz.
vb::Currency ReverseChargeTax(vb::Currency net, vb::Currency vatTotal, vb::Currency rate);

} // namespace lidrano::jpk
