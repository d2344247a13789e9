#include "lidrano/declarations/vatperiodfigures.h"
#include "common/dbhelpers.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/registers/registersave.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>

namespace lidrano::declarations {

using vb::Currency;

namespace {

using Sums = std::vector<Currency>;

// The steps of one reading: each is one SELECT over one year table; in skip mode a step that
// fails gives nothing.
class Steps {
public:
    Steps(dao::Database db, const VatFigureQuery &q)
        : db_(db),
          strict_(q.strict),
          sales_(common::YearTableName(yeartable::ewidsprz_vat, q.taxYear)),
          purchases_(common::YearTableName(yeartable::ewidzak_vat, q.taxYear)),
          salesWhere_(QStringLiteral(" WHERE ") + MonthCondition(q.salesMonths)),
          purchaseWhere_(QStringLiteral(" WHERE ") + MonthCondition(q.purchaseMonths)),
          inputAnd_(QStringLiteral(" AND ") + MonthCondition(q.inputMonths)),
          // Rows of a fiscal-till report are in the till's own report, not in the output tax.
          fiscal_(q.taxYear > 1999 ? QStringLiteral(" AND raport_fisk=0") : QString()),
          receipts_(q.withoutReceiptInvoices ? QStringLiteral(" AND (typ<>2 OR typ IS NULL)") : QString())
    {
    }

    bool skip = false;

    // The output-tax steps: sales of the period without the fiscal-till rows. They are always
    // read: a failure raises.
    Currency sales(const QString &sum, const QString &filter)
    {
        const std::optional<Sums> s =
            one(QStringLiteral("SELECT ") + sum + QStringLiteral(" FROM ") + sales_ + salesWhere_ + filter + fiscal_);
        return s && !s->empty() ? s->front() : Currency();
    }
    // The rate columns, invoices to receipts left out where the query says so.
    std::optional<Sums> rates(const QString &sums)
    {
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + sales_ + salesWhere_ + receipts_ + fiscal_);
    }
    // One row per free rate text whose net is not 0.
    std::vector<FreeRate> freeRates()
    {
        std::vector<FreeRate> out;
        dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT stawka4, SUM(netto4), SUM(vat4) FROM ") + sales_ +
                                                  salesWhere_ + QStringLiteral(" AND netto4<>0") + receipts_ + fiscal_ +
                                                  QStringLiteral(" GROUP BY stawka4"),
                                              dao::dbOpenSnapshot, dao::dbReadOnly);
        for (; !rs.EOF(); rs.MoveNext())
            out.push_back({common::NullToEmpty(rs[0].Value()), common::NullToZero(rs[1].Value()), common::NullToZero(rs[2].Value())});
        rs.Close();
        return out;
    }
    // Scrap and reverse-charge sales: with the fiscal-till rows, over the purchase steps' months.
    std::optional<Sums> salesAll(const QString &sums, const QString &filter)
    {
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + sales_ + purchaseWhere_ + filter);
    }
    // Purchases of the period, the period first: " WHERE (months) AND filter".
    std::optional<Sums> purchases(const QString &sums, const QString &filter)
    {
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + purchases_ + purchaseWhere_ + filter);
    }
    // The input-tax steps, the filter first: " WHERE filter AND (months)".
    std::optional<Sums> input(const QString &sums, const QString &filter)
    {
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + purchases_ + QStringLiteral(" WHERE ") + filter +
                   inputAnd_);
    }

    // The reverse-charge purchases row by row: their net and tax, and where their tax is deducted.
    struct ReverseCharge {
        NetVat total;
        Currency fixed, taxed, mixed;
    };
    std::optional<ReverseCharge> reverseCharge(Currency basicRate)
    {
        return guarded([&] {
            ReverseCharge r;
            dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT netto_razem, vat_razem, opis_zakupu, "
                                                                 "przeznaczenie_zakupu FROM ") +
                                                      purchases_ + purchaseWhere_ + QStringLiteral(" AND ") +
                                                      ReverseChargeCondition(),
                                                  dao::dbOpenSnapshot, dao::dbReadOnly);
            for (; !rs.EOF(); rs.MoveNext()) {
                const Currency net = common::NullToZero(rs[0].Value());
                const Currency tax = ReverseChargeTax(net, common::NullToZero(rs[1].Value()), basicRate);
                r.total.net += net;
                r.total.vat += tax;
                // As the input-tax steps select: fixed assets whatever their purpose, other
                // purchases by purpose, a Null equal to nothing.
                const int description = code(rs[2].Value()), purpose = code(rs[3].Value());
                if (description == 2)
                    r.fixed += tax;
                else if (description >= 0 && description < 2 && purpose == 0)
                    r.taxed += tax;
                else if (description >= 0 && description < 2 && purpose == 1)
                    r.mixed += tax;
            }
            rs.Close();
            return r;
        });
    }

private:
    static int code(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? -1 : vb::CInt(v); }

    template <class F>
    auto guarded(F read) -> std::optional<decltype(read())>
    {
        try {
            return read();
        } catch (const vb::VbError &) {
            if (strict_ || !skip)
                throw;
            return std::nullopt;
        }
    }
    std::optional<Sums> one(const QString &sql)
    {
        return guarded([&] {
            dao::Recordset rs = db_.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly);
            Sums row;
            if (!rs.EOF())
                for (int i = 0, n = rs.Fields().Count(); i < n; ++i)
                    row.push_back(common::NullToZero(rs.Fields()[i].Value()));
            rs.Close();
            return row;
        });
    }

    dao::Database db_;
    bool strict_;
    QString sales_, purchases_, salesWhere_, purchaseWhere_, inputAnd_, fiscal_, receipts_;
};

std::optional<Currency> first(const std::optional<Sums> &s)
{
    return s && !s->empty() ? std::optional<Currency>(s->at(0)) : std::nullopt;
}

std::optional<NetVat> pair(const std::optional<Sums> &s)
{
    return s && s->size() >= 2 ? std::optional<NetVat>(NetVat{s->at(0), s->at(1)}) : std::nullopt;
}

// Two rate columns that one field holds: the sums of each added.
std::optional<NetVat> twoColumns(const std::optional<Sums> &s)
{
    return s && s->size() >= 4 ? std::optional<NetVat>(NetVat{s->at(0) + s->at(1), s->at(2) + s->at(3)}) : std::nullopt;
}

} // namespace

QString MonthCondition(const std::vector<int> &months)
{
    QStringList parts;
    for (int m : months)
        parts << QStringLiteral("miesiac=%1").arg(m);
    return parts.size() == 1 ? parts.front() : u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

QString ReverseChargeCondition(std::initializer_list<int> ownKinds)
{
    QString t = QStringLiteral("(Nz(RODZAJ_WNT,0)=4 OR (Nz(Oo,0)=1");
    for (int kind : ownKinds)
        t += QStringLiteral(" AND Nz(RODZAJ_WNT,0)<>%1").arg(kind);
    return t + QStringLiteral("))");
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

VatPeriodFigures ReadVatPeriodFigures(dao::Database db, const VatFigureQuery &q)
{
    VatPeriodFigures f;
    f.basicRate = ReadBasicVatRate(db, q.taxYear);
    Steps steps(db, q);
    const QString netto0Exp = QStringLiteral("SUM(netto0_exp)");
    f.exempt = steps.sales(QStringLiteral("SUM(sprz_zw)"), QStringLiteral(" AND ZLOM=0"));
    f.outsideCountry = steps.sales(netto0Exp, QStringLiteral(" AND dostawapoza=1"));
    f.art100 = steps.sales(netto0Exp, QStringLiteral(" AND dostawapoza=1 AND Art100=1"));
    f.nonTaxableOutside = steps.sales(QStringLiteral("SUM(sprz_nieopodat)"), QStringLiteral(" AND DostawaPoza=1"));
    f.domestic0 = steps.sales(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND OOsprz=0"));
    f.art129 = steps.sales(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND Art129=1"));

    f.freeRates = steps.freeRates();
    // The rate columns after a second free rate may be passed over.
    if (f.freeRates.size() > 1)
        steps.skip = true;
    if (q.rateSetB) {
        f.rate5 = pair(steps.rates(QStringLiteral("SUM(netto_5),SUM(vat_5)")));
        f.rate8 = twoColumns(steps.rates(QStringLiteral("SUM(netto2),SUM(netto_8),SUM(vat2),SUM(vat_8)")));
        f.rate23 = twoColumns(steps.rates(QStringLiteral("SUM(netto1),SUM(netto_23),SUM(vat1),SUM(vat_23)")));
    } else {
        f.rate8 = pair(steps.rates(QStringLiteral("SUM(netto2),SUM(vat2)")));
        f.rate23 = pair(steps.rates(QStringLiteral("SUM(netto1),SUM(vat1)")));
    }
    f.intraSupply = steps.sales(netto0Exp, QStringLiteral(" AND dostawa_ww=1 AND Art100=0"));
    f.exportOfGoods = steps.sales(netto0Exp, QStringLiteral(" AND dostawa_ww=0 AND dostawapoza=0 AND Art100=0"));

    // From here on a step that cannot be read is passed over.
    steps.skip = true;
    const QString netVat = QStringLiteral("SUM(netto_razem),SUM(vat_razem)");
    const auto kind = [&](int k) { return pair(steps.purchases(netVat, QStringLiteral(" AND RODZAJ_WNT=%1").arg(k))); };
    if (const std::optional<NetVat> a = kind(1))
        f.acquisitions = a->net;
    f.acquisitionsFixed = first(steps.input(netVat, QStringLiteral("opis_zakupu=2 AND RODZAJ_WNT=1")));
    f.acquisitionsOther = first(steps.input(netVat, QStringLiteral("opis_zakupu<2 AND RODZAJ_WNT=1")));
    if (const std::optional<NetVat> a = kind(5))
        f.acquisitionsArt103 = a->net;
    f.import33a = kind(6);
    f.importOfServices = kind(3);
    f.importOfServices28b = kind(7);

    f.scrapSales = first(steps.salesAll(QStringLiteral("SUM(netto_razem)"), QStringLiteral(" AND ZLOM=1")));
    f.reverseChargeSales = first(steps.salesAll(QStringLiteral("SUM(netto_razem)"), QStringLiteral(" AND OOSprz=1")));
    const std::optional<Steps::ReverseCharge> rc = steps.reverseCharge(f.basicRate);
    if (rc)
        f.reverseChargePurchases = rc->total;

    // The deducted tax of the other purchases; a reverse-charge purchase deducts the tax it owes
    // instead (when its rows could be read; an old table without the mark has none).
    const QString notRc = rc ? QStringLiteral(" AND NOT ") + ReverseChargeCondition() : QString();
    const auto plus = [](std::optional<Currency> sum, Currency add) { return sum ? std::optional<Currency>(*sum + add) : sum; };
    if (const std::optional<Currency> net = first(steps.input(QStringLiteral("SUM(netto_razem)"), QStringLiteral("opis_zakupu=2"))))
        if (const std::optional<Currency> deducted =
                first(steps.input(QStringLiteral("SUM(vat_odliczony)"), QStringLiteral("opis_zakupu=2") + notRc)))
            f.fixedAssets = NetVat{*net, *deducted + (rc ? rc->fixed : Currency())};
    if (const std::optional<NetVat> s = pair(steps.input(QStringLiteral("SUM(netto_razem),SUM(nettozw)"),
                                                         QStringLiteral("opis_zakupu<2 AND przeznaczenie_zakupu<=1"))))
        f.otherPurchases = VatPeriodFigures::Other{s->net, s->vat};
    f.deductedTaxed = plus(first(steps.input(QStringLiteral("SUM(vat_odliczony)"),
                                             QStringLiteral("opis_zakupu<2 AND przeznaczenie_zakupu=0") + notRc)),
                           rc ? rc->taxed : Currency());
    f.deductedMixed = plus(first(steps.input(QStringLiteral("SUM(vat_odliczony)"),
                                             QStringLiteral("opis_zakupu<2 AND przeznaczenie_zakupu=1") + notRc)),
                           rc ? rc->mixed : Currency());
    return f;
}

} // namespace lidrano::declarations
