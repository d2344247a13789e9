#pragma once
// The figures of a VAT period: what the VAT-7 (declarations window) and the declaration part of
// a JPK_V7 file take from the working year's sales and purchase registers (EWIDSPRZ_VAT and
// EWIDZAK_VAT with the year's two digits), read by one reader with one set of conditions:
//
//   VatFigureQuery q = Vat7Query(period);              // or V7Query of the JPK window
//   VatPeriodFigures f = ReadVatPeriodFigures(db, q);   // the database's error on a failed sales step
//
// A purchase on which the buyer owes the tax (kind 4, or the reverse-charge mark on a kind that
// has no fields of its own) is read row by row: its tax is its own VAT or, without one, its net
// at the basic rate. That one tax is both its output tax and its input tax (by its description
// and purpose, in place of the deducted VAT the row holds), so a period counts it once on each
// side whatever the entry left in vat_razem and vat_odliczony.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

namespace lidrano::declarations {

// A net and a tax (or deducted tax) summed over the period's rows, Null as 0.
struct NetVat {
    vb::Currency net, vat;
};

// The free-rate amounts (netto4, vat4) of the period's sales at one rate text.
struct FreeRate {
    QString rate;
    vb::Currency net, vat;
};

// What a reading covers: the working year's tables and the months of each group of steps.
struct VatFigureQuery {
    int taxYear = 0;
    std::vector<int> salesMonths;       // the output-tax sales steps (fiscal-till rows left out)
    std::vector<int> purchaseMonths;    // acquisitions, imports, scrap and reverse charge
    std::vector<int> inputMonths;       // the input-tax steps
    bool rateSetB = true;               // the 5, 8 and 23 % columns count beside the other rates
    bool withoutReceiptInvoices = false;   // invoices to receipts (typ 2) left out of the rate columns
    // Every failing step raises; otherwise only the sales steps do, and from the acquisitions on
    // (or after a second free rate) a step that cannot be read is passed over.
    bool strict = false;
};

struct VatPeriodFigures {
    // ---- Sales of the period, rows of a fiscal-till report left out
    vb::Currency exempt;                   // sprz_zw, scrap left out
    vb::Currency outsideCountry;           // netto0_exp supplied outside the country
    vb::Currency art100;                   // of it the services under art. 100
    vb::Currency nonTaxableOutside;        // sprz_nieopodat outside the country
    vb::Currency domestic0;                // netto0_kraj, not reverse charge
    vb::Currency art129;                   // netto0_kraj under art. 129
    std::vector<FreeRate> freeRates;       // one per rate text whose net is not 0
    std::optional<NetVat> rate5;           // set B only: the 5 % columns
    std::optional<NetVat> rate8;           // the second other rate (set B: with the 8 % columns)
    std::optional<NetVat> rate23;          // the first other rate (set B: with the 23 % columns)
    vb::Currency intraSupply;              // netto0_exp of intra-Community supplies
    vb::Currency exportOfGoods;            // netto0_exp of exports
    // ---- Acquisitions and imports (purchase kinds); nothing when the step was passed over
    std::optional<vb::Currency> acquisitions;         // kind 1, net
    std::optional<vb::Currency> acquisitionsFixed;    // kind 1 of fixed assets, net
    std::optional<vb::Currency> acquisitionsOther;    // kind 1 of other goods, net
    std::optional<vb::Currency> acquisitionsArt103;   // kind 5 (new means of transport), net
    std::optional<NetVat> import33a;                  // kind 6
    std::optional<NetVat> importOfServices;           // kind 3
    std::optional<NetVat> importOfServices28b;        // kind 7
    // ---- Scrap and reverse charge
    std::optional<vb::Currency> scrapSales;           // ZLOM, net (fiscal-till rows counted)
    std::optional<vb::Currency> reverseChargeSales;   // OoSprz, net (fiscal-till rows counted)
    std::optional<NetVat> reverseChargePurchases;     // net and the tax the buyer owes
    // ---- Input tax
    std::optional<NetVat> fixedAssets;         // opis_zakupu 2: net and the tax deducted
    struct Other {
        vb::Currency net, exemptNet;
    };
    std::optional<Other> otherPurchases;       // opis_zakupu below 2 for taxed sales: net, its exempt part
    std::optional<vb::Currency> deductedTaxed;  // tax deducted of other purchases for taxed sales
    std::optional<vb::Currency> deductedMixed;  // ... for taxed and exempt sales (the coefficient applies)
    vb::Currency basicRate;                     // the working year's basic rate (23)
};

VatPeriodFigures ReadVatPeriodFigures(dao::Database db, const VatFigureQuery &q);

// The purchases on which the buyer owes the tax and that no other group takes: kind 4, or the
// reverse-charge mark on a kind that is not among `ownKinds` (the kinds with fields of their
// own, so that no purchase's output tax is counted twice). Nulls read as 0, so that the
// condition can also be negated.
QString ReverseChargeCondition(std::initializer_list<int> ownKinds = {1, 3, 5, 6, 7});

// net × rate / 100 to four decimals (halves to even, as a conversion to Currency).
vb::Currency TaxAtRate(vb::Currency net, vb::Currency rate);
// The tax the buyer owes on a reverse-charge purchase: the row's VAT when it has one, else its
// net at the basic rate, to the grosz.
vb::Currency ReverseChargeTax(vb::Currency net, vb::Currency vatTotal, vb::Currency rate);

// "miesiac=3", "(miesiac=4 OR miesiac=5 OR miesiac=6)".
QString MonthCondition(const std::vector<int> &months);

} // namespace lidrano::declarations
