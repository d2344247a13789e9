#include "lidrano/jpk/v7computation.h"
#include "common/money.h"
#include "lidrano/registers/vatrate.h"
#include "platform/vb/rounding.h"

namespace lidrano::jpk {

namespace {

using declarations::NetVat;
using declarations::TaxAtRate;
using vb::Currency;

Currency zl(Currency c) { return common::RoundZlotyByMagnitude(c); }

void put(DeclarationFields &fields, int n, Currency zloty) { fields[n] = WholeZlotyText(zloty); }

} // namespace

int RateClass(const QString &rate)
{
    const std::optional<Currency> v = RateValue(rate);
    if (v && *v >= Currency::fromUnits(7) && *v <= Currency::fromUnits(8))
        return 8;
    if (v && *v >= Currency::fromUnits(22) && *v <= Currency::fromUnits(23))
        return 23;
    return 5;
}

void ComputeV7Declaration(DeclarationFields &fields, const declarations::VatPeriodFigures &f, std::optional<Currency> carryOver)
{
    put(fields, 10, zl(f.exempt));
    put(fields, 11, zl(f.outsideCountry));
    // Two amounts rounded apart: the services under art. 100 and the revenue outside VAT.
    put(fields, 12, zl(f.art100) + zl(f.nonTaxableOutside));
    put(fields, 13, zl(f.domestic0));
    put(fields, 14, zl(f.art129));
    NetVat r5 = f.rate5.value_or(NetVat{}), r8 = f.rate8.value_or(NetVat{}), r23 = f.rate23.value_or(NetVat{});
    for (const declarations::FreeRate &free : f.freeRates) {
        NetVat &r = RateClass(free.rate) == 8 ? r8 : RateClass(free.rate) == 23 ? r23 : r5;
        r.net += free.net;
        r.vat += free.vat;
    }
    put(fields, 15, zl(r5.net));
    put(fields, 16, zl(r5.vat));
    put(fields, 17, zl(r8.net));
    put(fields, 18, zl(r8.vat));
    put(fields, 19, zl(r23.net));
    put(fields, 20, zl(r23.vat));
    put(fields, 21, zl(f.intraSupply));
    put(fields, 22, zl(f.exportOfGoods));

    const Currency rate = f.basicRate;
    if (f.acquisitions && f.acquisitionsArt103) {
        const Currency p23 = zl(*f.acquisitions) + zl(*f.acquisitionsArt103);
        put(fields, 23, p23);
        put(fields, 24, zl(TaxAtRate(p23, rate)));
        put(fields, 35, zl(TaxAtRate(*f.acquisitionsArt103, rate)));
    }
    const Currency vatAcquisitionsFixed = zl(TaxAtRate(f.acquisitionsFixed.value_or(Currency()), rate));
    const Currency vatAcquisitionsOther = zl(TaxAtRate(f.acquisitionsOther.value_or(Currency()), rate));
    for (const auto &[n, sums] : {std::pair{25, &f.import33a}, {27, &f.importOfServices}, {29, &f.importOfServices28b}})
        if (*sums) {
            put(fields, n, zl((*sums)->net));
            put(fields, n + 1, zl((*sums)->vat));
        }
    // The purchases on which the buyer owes the tax: its output tax here, its input tax in
    // P_41 or P_43 with the other deductions (the figures count it once on each side).
    if (f.reverseChargePurchases) {
        put(fields, 31, zl(f.reverseChargePurchases->net));
        put(fields, 32, zl(f.reverseChargePurchases->vat));
    }

    put(fields, 36, Currency());
    // The carry-over as stored, to the grosz, then to whole złoty.
    put(fields, 39, carryOver ? zl(vb::RoundHalfAwayFromZero(*carryOver, 2)) : Currency());
    const Currency coefficient = ComputationCoefficient;
    if (f.fixedAssets) {
        put(fields, 40, zl(f.fixedAssets->net));
        put(fields, 41, zl(coefficient * f.fixedAssets->vat + vatAcquisitionsFixed));
    }
    if (f.otherPurchases)
        put(fields, 42, zl(f.otherPurchases->net - f.otherPurchases->exemptNet));
    // Each part rounded before it is added.
    if (f.deductedTaxed && f.deductedMixed)
        put(fields, 43, zl(zl(*f.deductedTaxed) + coefficient * zl(*f.deductedMixed) + vatAcquisitionsOther));
    PrzeliczSumy(fields);
}

} // namespace lidrano::jpk
