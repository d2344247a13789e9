/*
 * Computes the fields of a VAT declaration as texts. The period decides which months each group of
 * figures covers, the gathered figures become whole-zloty fields, and the totals are derived from
 * those fields. The field array is the shared state: later steps parse what earlier ones wrote, so
 * they add amounts already rounded. Call ClearVatFields before ComputeVat7Fields, because absent
 * optional figures leave their fields untouched, and PrzeliczSumy after it. The remaining
 * functions read the user's typed answers and propose starting values.
 */
#include "lidrano/declarations/vat7.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "lidrano/declarations/deklaracje.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>
#include <limits>

namespace lidrano::declarations {

using vb::Currency;

// ---- Periods

namespace {

// Quarter 2 gives 4, 5, 6.
std::vector<int> quarterMonths(int quarter) { return {3 * quarter - 2, 3 * quarter - 1, 3 * quarter}; }

} // namespace

std::vector<int> SalesMonths(const VatPeriod &p)
{
    if (!p.Quarterly())
        return {p.month};
    // VAT came to the registers of 2004 with May.
    if (p.quarter == 2 && p.taxYear == 2004)
        return {5, 6};
    return quarterMonths(p.quarter);
}

std::vector<int> PurchaseMonths(const VatPeriod &p)
{
    // For quarter 2 of 2004 a Vat7K period still takes purchases from April, 4 to 6, while its
    // sales cover only 5 and 6; other kinds follow the sales months.
    return p.kind == VatKind::Vat7K ? quarterMonths(p.quarter) : SalesMonths(p);
}

std::vector<int> InputMonths(const VatPeriod &p) { return p.Quarterly() ? quarterMonths(p.quarter) : std::vector<int>{p.month}; }

int StorageMonth(const VatPeriod &p) { return p.Quarterly() ? QuarterLastMonth(p.quarter) : p.month; }

// Gives 0 for the first period of a year (January: 1 - 1, first quarter: 3 - 3), meaning that the
// previous period belongs to the year before.
int PreviousPeriodMonth(const VatPeriod &p) { return StorageMonth(p) - (p.Quarterly() ? 3 : 1); }

bool UsesRateSetB(const VatPeriod &p) { return p.year >= 2016; }

bool BeforeFirstPeriod(const VatPeriod &p) { return p.year < 2005 && (p.Quarterly() ? p.quarter < 3 : p.month < 10); }

VatFigureQuery Vat7Query(const VatPeriod &p)
{
    VatFigureQuery q;
    q.taxYear = p.taxYear;
    q.salesMonths = SalesMonths(p);
    q.purchaseMonths = PurchaseMonths(p);
    q.inputMonths = InputMonths(p);
    q.rateSetB = UsesRateSetB(p);
    return q;
}

// ---- Field texts

QString ZlotyText(Currency amount) { return QString::number(common::RoundZlotyByMagnitude(amount).wholeUnits()); }

Currency FieldAmount(const VatFields &f, int n)
{
    QString text = f[static_cast<size_t>(n)];
    return common::ParseAmount(text);
}

// Fields 2 to 9 and 62 keep their texts; PrzeliczSumy writes 62 itself.
void ClearVatFields(VatFields &f)
{
    f[0] = f[1] = QStringLiteral("0");
    for (int n = 10; n <= 61; ++n)
        f[static_cast<size_t>(n)] = QStringLiteral("0");
}

namespace {

// The tax at a whole-percent rate, taken in floating point as the rate's share of the amount.
Currency taxAt(Currency amount, int rate) { return Currency::fromDouble(amount.toDouble() * (rate / 100.0)); }

// Lets the computation treat the text array as amounts: reading parses a field and setting rounds
// to whole zlotys, so a value read back is the rounded one, not the one passed in. It refers to
// the caller's array, which must outlive it.
class Page {
public:
    explicit Page(VatFields &f) : f_(f) {}
    Currency operator[](int n) const { return FieldAmount(f_, n); }
    void set(int n, Currency amount) { f_[static_cast<size_t>(n)] = ZlotyText(amount); }
    // An absent amount leaves the field's text as it was instead of writing 0.
    void set(int n, const std::optional<Currency> &amount)
    {
        if (amount)
            set(n, *amount);
    }
    void zero(std::initializer_list<int> fields)
    {
        for (int n : fields)
            f_[static_cast<size_t>(n)] = QStringLiteral("0");
    }
    void text(int n, const QString &t) { f_[static_cast<size_t>(n)] = t; }

private:
    VatFields &f_;
};

// Here an absent amount counts as zero, so it can stand in a sum.
Currency rounded(const std::optional<Currency> &amount) { return amount ? common::RoundZlotyByMagnitude(*amount) : Currency(); }

void outputTax(const VatPeriodFigures &r, Page &page)
{
    page.set(10, r.exempt);
    page.set(11, r.outsideCountry);
    // Each part is rounded before the addition. With rounding to the nearest zloty, 10.40 and
    // 10.40 give 20, where rounding their total would give 21.
    page.set(12, common::RoundZlotyByMagnitude(r.art100) + common::RoundZlotyByMagnitude(r.nonTaxableOutside));
    page.set(13, r.domestic0);
    page.set(14, r.art129);

    // Every free rate of the period goes to [15] and [16], each rate's sums rounded; a rate whose
    // net sums to nothing is passed over.
    bool first = true;
    for (const FreeRate &rate : r.freeRates) {
        if (rate.net == Currency())
            continue;
        const Currency net = common::RoundZlotyByMagnitude(rate.net), vat = common::RoundZlotyByMagnitude(rate.vat);
        // The first counted rate replaces what the fields held and later ones add to it: nets of
        // 100 and 50 leave 150 in [15].
        page.set(15, first ? net : page[15] + net);
        page.set(16, first ? vat : page[16] + vat);
        first = false;
    }
    // Added on top of the free rates. When none was counted, the base is the text already in [15]
    // and [16], so computing again without clearing would add this rate twice.
    if (r.rate5) {
        page.set(15, page[15] + r.rate5->net);
        page.set(16, page[16] + r.rate5->vat);
    }
    if (r.rate8) {
        page.set(17, r.rate8->net);
        page.set(18, r.rate8->vat);
    }
    if (r.rate23) {
        page.set(19, r.rate23->net);
        page.set(20, r.rate23->vat);
    }
    page.set(21, r.intraSupply);
    page.set(22, r.exportOfGoods);
}

// Relies on the tax field having the number directly after its net field.
void setNetVat(Page &page, int netField, const std::optional<NetVat> &sums)
{
    if (!sums)
        return;
    page.set(netField, sums->net);
    page.set(netField + 1, sums->vat);
}

} // namespace

void ComputeVat7Fields(const VatPeriodFigures &r, const VatAnswers &a, VatFields &f)
{
    Page page(f);
    outputTax(r, page);

    // Intra-Community acquisitions: kind 1 at the first rate, kinds 1 and 5 together at the
    // second (the tax of [24] is that of all of [23]); kind 5 alone also in [38].
    page.set(23, r.acquisitions);
    page.set(24, taxAt(page[23], a.stawkaWnt));
    const auto acquisitionTax = [&](const std::optional<Currency> &net) {
        return net ? common::RoundZlotyByMagnitude(Currency::fromDouble(net->toDouble() * a.stawkaWnt / 100.0)) : Currency();
    };
    // These two taxes, at the first rate, are rounded here and enter the input tax: the
    // fixed-asset one in [44], the other in [46].
    const Currency vatAcquisitionsFixed = acquisitionTax(r.acquisitionsFixed);
    const Currency vatAcquisitionsOther = acquisitionTax(r.acquisitionsOther);
    if (r.acquisitionsArt103)
        page.set(23, page[23] + common::RoundZlotyByMagnitude(*r.acquisitionsArt103));
    // With 1000 of kind 1, 500 of kind 5 and a second rate of 23, [23] holds 1500 and [24] becomes
    // 345.
    page.set(24, taxAt(page[23], a.stawkaWnt5));
    if (r.acquisitionsArt103)
        page.set(38, taxAt(*r.acquisitionsArt103, a.stawkaWnt5));
    setNetVat(page, 25, r.import33a);
    setNetVat(page, 27, r.importOfServices);
    setNetVat(page, 29, r.importOfServices28b);

    // Reverse charge and scrap: the tax the buyer owes on the period's reverse-charge purchases,
    // once, and the tax at another rate the user gives.
    const Currency scrap = rounded(r.scrapSales);
    page.set(31, r.reverseChargeSales);
    // When there are reverse-charge purchases this tax enters both [35], which is tax due, and
    // [46], which is input tax, so apart from rounding it cancels out in [41] less [51].
    const Currency vatOo = VatOoInnaStawka(a.kwotaOoInnaStawka);
    if (r.reverseChargePurchases) {
        page.set(34, r.reverseChargePurchases->net + scrap);
        page.set(35, r.reverseChargePurchases->vat + vatOo);
    }
    page.zero({36, 37, 39});

    // The answer goes in as text, without rounding; no answer leaves the field alone.
    if (a.pole42)
        page.text(42, *a.pole42);

    // Input tax: the coefficient applies to investment goods and to purchases serving both
    // taxed and exempt sales.
    if (r.fixedAssets) {
        page.set(43, r.fixedAssets->net);
        page.set(44, a.wspolczynnik * r.fixedAssets->vat + vatAcquisitionsFixed);
    }
    if (r.otherPurchases)
        page.set(45, r.otherPurchases->net - r.otherPurchases->exemptNet);
    const Currency taxed = rounded(r.deductedTaxed), mixed = rounded(r.deductedMixed);
    // The mixed tax is rounded before it is weighted, and the total is rounded again when set:
    // taxed 1000, mixed 200 and a coefficient of 0.5 contribute 1100.
    page.set(46, taxed + a.wspolczynnik * mixed + vatOo + vatAcquisitionsOther);

    // PrzeliczSumy reads [53], [55] and [57], so amounts left from an earlier computation would
    // distort its result; it fills [51] and [56] itself.
    page.zero({51, 53, 55, 56, 57, 58});
}

void PrzeliczSumy(VatFields &f)
{
    Page page(f);
    const auto sum = [&](std::initializer_list<int> plus, std::initializer_list<int> minus = {}) {
        Currency total;
        for (int n : plus)
            total += page[n];
        for (int n : minus)
            total -= page[n];
        return total;
    };
    // [12] and [14] do not enter this total.
    page.set(40, sum({10, 11, 13, 15, 17, 19, 21, 22, 23, 25, 27, 29, 31, 32, 34}));
    page.set(41, sum({16, 18, 20, 24, 26, 28, 30, 33, 35, 36, 37}, {38, 39}));
    page.set(51, sum({42, 44, 46, 47, 48, 49, 50}));
    // Tax due of 500 against input tax of 300 leaves 200; with 50 in [52] and 0 in [53], [54]
    // becomes 150 and [56] 0. With input tax of 700 the balance is -200: [52], [53] and [54]
    // become 0 and [56] is 200 plus [55].
    const Currency due = page[41] - page[51];
    if (due <= Currency())
        page.zero({52});
    // [53] may stand only while something remains after [52]: a balance of 200 with 200 in [52]
    // clears it.
    if (due - page[52] <= Currency())
        page.zero({53});
    if (due > Currency())
        page.set(54, due - page[52] - page[53]);
    else
        page.zero({54});
    if (-due > Currency())
        page.set(56, -due + page[55]);
    else
        page.zero({56});
    // Comes last because it needs the [56] just settled.
    page.set(62, page[56] - page[57]);
}

// ---- Answers

std::optional<Currency> ReadAmountAnswer(const QString &text)
{
    const vb::Variant v(vb::Trim(text));
    if (vb::Trim(text).isEmpty() || !vb::IsNumeric(v))
        return std::nullopt;
    // A numeric text can still be out of Currency's range; that error also counts as no answer.
    try {
        return vb::CCur(v);
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

std::optional<int> ReadRateAnswer(const QString &text)
{
    const std::optional<Currency> amount = ReadAmountAnswer(text);
    if (!amount)
        return std::nullopt;
    // Rounded before the range test, which keeps the rate within 16 bits: 40000 is refused.
    const std::int64_t whole = common::RoundToZloty(*amount).wholeUnits();
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

Currency ProposedCoefficient(Currency inWindow, std::optional<Currency> stored)
{
    // A stored coefficient wins over the window's, even when it is zero. The zero test follows the
    // rounding, so a stored 0.004 becomes 0.00 and is proposed as 1.
    const Currency c = stored ? vb::RoundHalfAwayFromZero(*stored, 2) : inWindow;
    return c == Currency() ? Currency::fromUnits(1) : c;
}

// Rounds twice, to the grosz and then to the zloty: 10.4950 is first 10.50, which may end on a
// higher zloty than 10.4950 would.
QString ProposedCarryOver(Currency stored) { return ZlotyText(vb::RoundHalfAwayFromZero(stored, 2)); }

// Eight percent of the amount, kept to the grosz: 125.50 gives 10.04.
Currency VatOoInnaStawka(Currency kwota) { return vb::RoundHalfAwayFromZero(Currency::fromDouble(kwota.toDouble() * 0.08), 2); }

} // namespace lidrano::declarations
