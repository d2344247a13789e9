#include "lidrano/jpk/v7computation.h"
#include "common/money.h"
#include "lidrano/registers/vatrate.h"
#include "platform/vb/rounding.h"

namespace lidrano::jpk {

namespace {

using vb::Currency;

Currency zl(Currency c) { return common::RoundToZloty(c); }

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

Currency TaxAtRate(Currency net, Currency rate)
{
    const __int128 num = static_cast<__int128>(net.raw()) * rate.raw();
    const __int128 den = static_cast<__int128>(100) * Currency::Scale;
    __int128 q = num / den, r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return Currency::fromRaw(static_cast<std::int64_t>(q));
}

Currency ReverseChargeTax(Currency net, Currency vatTotal, Currency rate)
{
    return vatTotal != Currency() ? vatTotal : vb::RoundHalfAwayFromZero(TaxAtRate(net, rate), 2);
}

void ComputeV7Declaration(DeclarationFields &fields, const DeclarationFigures &figures)
{
    const SalesSums &s = figures.sales;
    put(fields, 10, zl(s.exempt));
    put(fields, 11, zl(s.outsideCountry));
    // Two amounts rounded apart: the services under art. 100 and the revenue outside VAT.
    put(fields, 12, zl(s.art100) + zl(s.nonTaxableOutside));
    put(fields, 13, zl(s.domestic0));
    put(fields, 14, zl(s.art129));
    NetVat r5 = s.rate5, r8 = s.rate8, r23 = s.rate23;
    for (const FreeRate &f : s.freeRates) {
        NetVat &r = RateClass(f.rate) == 8 ? r8 : RateClass(f.rate) == 23 ? r23 : r5;
        r.net += f.net;
        r.vat += f.vat;
    }
    put(fields, 15, zl(r5.net));
    put(fields, 16, zl(r5.vat));
    put(fields, 17, zl(r8.net));
    put(fields, 18, zl(r8.vat));
    put(fields, 19, zl(r23.net));
    put(fields, 20, zl(r23.vat));
    put(fields, 21, zl(s.intraSupply));
    put(fields, 22, zl(s.exportOfGoods));

    const PurchaseSums &z = figures.purchases;
    const Currency rate = figures.basicRate;
    const Currency p23 = zl(z.acquisitions) + zl(z.acquisitionsArt103);
    put(fields, 23, p23);
    put(fields, 24, zl(TaxAtRate(p23, rate)));
    put(fields, 35, zl(TaxAtRate(z.acquisitionsArt103, rate)));
    const Currency vatAcquisitionsFixed = zl(TaxAtRate(z.acquisitionsFixed, rate));
    const Currency vatAcquisitionsOther = zl(TaxAtRate(z.acquisitionsOther, rate));
    put(fields, 25, zl(z.import33a.net));
    put(fields, 26, zl(z.import33a.vat));
    put(fields, 27, zl(z.importServices.net));
    put(fields, 28, zl(z.importServices.vat));
    put(fields, 29, zl(z.importServices28b.net));
    put(fields, 30, zl(z.importServices28b.vat));
    put(fields, 31, zl(z.reverseCharge.net));
    put(fields, 32, zl(z.reverseCharge.vat));

    put(fields, 36, Currency());
    // The carry-over as stored, to the grosz, then to whole złoty.
    put(fields, 39, figures.carryOver ? zl(vb::RoundHalfAwayFromZero(*figures.carryOver, 2)) : Currency());
    const Currency coefficient = ComputationCoefficient;
    put(fields, 40, zl(z.fixedNet));
    put(fields, 41, zl(coefficient * z.fixedDeducted + vatAcquisitionsFixed));
    put(fields, 42, zl(z.otherNet));
    // Each part rounded before it is added.
    put(fields, 43, zl(zl(z.deductedTaxed) + coefficient * zl(z.deductedMixed) + vatAcquisitionsOther));
    PrzeliczSumy(fields);
}

} // namespace lidrano::jpk
