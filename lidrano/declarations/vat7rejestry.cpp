/*
 * Reads the sums a VAT declaration needs from the year's sales and purchase registers, one SELECT
 * after another. Steps builds the table names and month conditions once from the period, and its
 * query methods join them with the sums and filter of a step; small helpers then turn the row into
 * the optional figures of the result. The order of the steps matters, because the skip flag
 * decides what a failing query does: while it is off the error goes to the caller, once it is on
 * the figure stays empty. It is switched on during the run and not off again.
 */
#include "lidrano/declarations/vat7rejestry.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "platform/vb/error.h"

namespace lidrano::declarations {

using vb::Currency;

namespace {

using Sums = std::vector<Currency>;

// The query frame: each step is one SELECT of sums; a step in skip mode that fails gives nothing.
class Steps {
public:
    // Sales and purchases get separate month conditions, and so do the two forms of purchase
    // query, so sums read through different methods need not cover the same months. For working
    // years up to 1999 fiscal_ is empty and the fiscal-till rows are counted.
    Steps(dao::Database db, const VatPeriod &p)
        : db_(db),
          sales_(common::YearTableName(QStringLiteral("ewidsprz_vat"), p.taxYear)),
          purchases_(common::YearTableName(QStringLiteral("ewidzak_vat"), p.taxYear)),
          salesWhere_(QStringLiteral(" WHERE ") + MonthCondition(SalesMonths(p))),
          purchaseWhere_(QStringLiteral(" WHERE ") + MonthCondition(PurchaseWhereMonths(p))),
          purchaseAnd_(QStringLiteral(" AND ") + MonthCondition(PurchaseAndMonths(p))),
          // Rows of a fiscal-till report are in the till's own report, not in the output tax.
          fiscal_(p.taxYear > 1999 ? QStringLiteral(" AND raport_fisk=0") : QString())
    {
    }

    // Only queries that go through one() obey this flag; freeRates reads through rows() and raises
    // in either state.
    bool skip = false;

    // The output-tax steps: sales of the period without the fiscal-till rows.
    std::optional<Sums> sales(const QString &sums, const QString &filter = QString())
    {
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + sales_ + salesWhere_ + filter + fiscal_);
    }
    // The same, one row per free rate.
    std::vector<Sums> freeRates()
    {
        // Without the condition on netto4, sales that have no free-rate amount would form groups
        // of their own and count as further rates. With no such sales the result is an empty list.
        return rows(QStringLiteral("SELECT SUM(netto4),SUM(vat4),stawka4 FROM ") + sales_ + salesWhere_ +
                    QStringLiteral(" AND netto4<>0") + fiscal_ + QStringLiteral(" GROUP BY stawka4"));
    }
    // Reverse charge and scrap: sales with the fiscal-till rows, over the purchase steps' months.
    std::optional<Sums> salesAll(const QString &sums, const QString &filter)
    {
        // The filter is appended directly after the month condition, so it has to bring its own
        // leading " AND ", as in sales and purchasesWhere.
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + sales_ + purchaseWhere_ + filter);
    }
    // Purchases of the period, the period first: " WHERE (months) AND filter".
    std::optional<Sums> purchasesWhere(const QString &sums, const QString &filter)
    {
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + purchases_ + purchaseWhere_ + filter);
    }
    // Purchases of the period, the filter first: " WHERE filter AND (months)".
    std::optional<Sums> purchasesAnd(const QString &sums, const QString &filter)
    {
        // Here the filter stands right after WHERE, so it must not be empty and must not begin
        // with AND.
        return one(QStringLiteral("SELECT ") + sums + QStringLiteral(" FROM ") + purchases_ + QStringLiteral(" WHERE ") +
                   filter + purchaseAnd_);
    }

private:
    // With all false only the first row is taken, which is enough for sums without GROUP BY: such
    // a query gives one row even when no record matches. Its sums are then Null and become 0.
    std::vector<Sums> read(const QString &sql, bool all)
    {
        std::vector<Sums> out;
        dao::Recordset rs = db_.OpenRecordset(sql, dao::dbOpenSnapshot);
        while (!rs.EOF()) {
            Sums row;
            const int count = rs.Fields().Count();
            for (int i = 0; i < count; ++i) {
                const vb::Variant v = rs.Fields()[i].Value();
                // The free rate's own column is text: only the sums are taken.
                row.push_back(v.type() == vb::VarType::String ? Currency() : common::NullToZero(v));
            }
            out.push_back(std::move(row));
            if (!all)
                break;
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }
    // An empty result thus stands for a step that was passed over, not for a period without
    // entries, which gives zeros. Errors other than VbError are not caught here.
    std::optional<Sums> one(const QString &sql)
    {
        try {
            std::vector<Sums> r = read(sql, false);
            if (r.empty())
                return std::nullopt;
            return r.front();
        } catch (const vb::VbError &) {
            if (!skip)
                throw;
            return std::nullopt;
        }
    }
    std::vector<Sums> rows(const QString &sql) { return read(sql, true); }

    dao::Database db_;
    QString sales_, purchases_, salesWhere_, purchaseWhere_, purchaseAnd_, fiscal_;
};

std::optional<Currency> first(const std::optional<Sums> &s)
{
    return s ? std::optional<Currency>(s->at(0)) : std::nullopt;
}

// The columns must be selected in the order net, VAT. A step that was passed over stays empty
// instead of turning into zeros.
std::optional<NetVat> pair(const std::optional<Sums> &s)
{
    return s ? std::optional<NetVat>(NetVat{s->at(0), s->at(1)}) : std::nullopt;
}

// Two rate columns that one field holds: the sums of each added.
std::optional<NetVat> twoColumns(const std::optional<Sums> &s)
{
    // Expects both net sums first and then both VAT sums: 100, 50, 8, 4 give net 150 and VAT 12.
    return s ? std::optional<NetVat>(NetVat{s->at(0) + s->at(1), s->at(2) + s->at(3)}) : std::nullopt;
}

std::optional<NetVat> purchaseKind(Steps &steps, int kind)
{
    return pair(steps.purchasesWhere(QStringLiteral("SUM(netto_razem),SUM(vat_razem)"), QStringLiteral(" AND RODZAJ_WNT=%1").arg(kind)));
}

} // namespace

VatRegisterFigures ReadVatRegisterFigures(dao::Database db, const VatPeriod &period)
{
    VatRegisterFigures r;
    Steps steps(db, period);
    const QString netto0Exp = QStringLiteral("SUM(netto0_exp)");
    r.sprzZw = first(steps.sales(QStringLiteral("SUM(sprz_zw)"), QStringLiteral(" AND ZLOM=0")));
    r.netto0Poza = first(steps.sales(netto0Exp, QStringLiteral(" AND dostawapoza=1")));
    // A narrower cut of the sum above, not a separate amount: rows with Art100=1 are contained in
    // netto0Poza as well.
    r.netto0Art100 = first(steps.sales(netto0Exp, QStringLiteral(" AND dostawapoza=1 AND Art100=1")));
    r.nieopodatPoza = first(steps.sales(QStringLiteral("SUM(sprz_nieopodat)"), QStringLiteral(" AND DostawaPoza=1")));
    r.netto0Kraj = first(steps.sales(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND OOsprz=0")));
    r.netto0Art129 = first(steps.sales(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND Art129=1")));

    for (const Sums &rate : steps.freeRates())
        r.stawkaWolna.push_back({rate.at(0), rate.at(1)});
    // With two or more free rates the flag goes on early, so from here a failing rate, dostawa_ww
    // or export query leaves its figure empty. With one rate or none such a failure still raises.
    if (r.stawkaWolna.size() > 1)
        steps.skip = true;
    // In the other branch stawka5 stays empty and the columns netto_5, netto_8 and netto_23 are
    // not queried at all, so a register without them can still be read.
    if (UsesRateSetB(period)) {
        r.stawka5 = pair(steps.sales(QStringLiteral("SUM(netto_5),SUM(vat_5)")));
        r.stawka8 = twoColumns(steps.sales(QStringLiteral("SUM(netto2),SUM(netto_8),SUM(vat2),SUM(vat_8)")));
        r.stawka23 = twoColumns(steps.sales(QStringLiteral("SUM(netto1),SUM(netto_23),SUM(vat1),SUM(vat_23)")));
    } else {
        r.stawka8 = pair(steps.sales(QStringLiteral("SUM(netto2),SUM(vat2)")));
        r.stawka23 = pair(steps.sales(QStringLiteral("SUM(netto1),SUM(vat1)")));
    }
    // This sum and the next one exclude each other through dostawa_ww, and both leave out the rows
    // with Art100=1.
    r.netto0Ww = first(steps.sales(netto0Exp, QStringLiteral(" AND dostawa_ww=1 AND Art100=0")));
    r.netto0Eksport = first(steps.sales(netto0Exp, QStringLiteral(" AND dostawa_ww=0 AND dostawapoza=0 AND Art100=0")));

    // From here on a step that cannot be read is passed over.
    steps.skip = true;
    const QString netVat = QStringLiteral("SUM(netto_razem),SUM(vat_razem)");
    // Only the net is kept, because the rate for this kind comes from the user's answers. A step
    // that was passed over leaves wnt1 unset.
    if (const std::optional<NetVat> wnt = purchaseKind(steps, 1))
        r.wnt1 = wnt->netto;
    // first takes column 0 of netVat, so this and the next figure are net sums. They split kind 1
    // by opis_zakupu: exactly 2 here, below 2 there.
    r.wnt1Trwale = first(steps.purchasesAnd(netVat, QStringLiteral("opis_zakupu=2 AND RODZAJ_WNT=1")));
    r.wnt1Pozostale = first(steps.purchasesAnd(netVat, QStringLiteral("opis_zakupu<2 AND RODZAJ_WNT=1")));
    if (const std::optional<NetVat> wnt = purchaseKind(steps, 5))
        r.wnt5 = wnt->netto;
    r.import33a = purchaseKind(steps, 6);
    r.importUslug = purchaseKind(steps, 3);
    r.importUslug28b = purchaseKind(steps, 7);

    r.nettoZlom = first(steps.salesAll(QStringLiteral("SUM(netto_razem)"), QStringLiteral(" AND ZLOM=1")));
    r.ooSprzedaz = first(steps.salesAll(QStringLiteral("SUM(netto_razem)"), QStringLiteral(" AND OOSprz=1")));
    // A row that meets both conditions is still counted once. The brackets keep the OR from
    // undoing the month condition, and the three sums are set together or not at all.
    if (const std::optional<Sums> oo = steps.purchasesWhere(QStringLiteral("SUM(netto_razem),SUM(vat_razem),SUM(vat_odliczony)"),
                                                            QStringLiteral(" AND (RODZAJ_WNT=4 OR Oo=1)")))
        r.ooZakup = VatRegisterFigures::Oo{oo->at(0), oo->at(1), oo->at(2)};

    // The VAT here is the deductible part, vat_odliczony, and not the full vat_razem of the
    // acquisitions above.
    r.inwestycje = pair(steps.purchasesAnd(QStringLiteral("SUM(netto_razem),SUM(vat_odliczony)"), QStringLiteral("opis_zakupu=2")));
    if (const std::optional<Sums> s = steps.purchasesAnd(QStringLiteral("SUM(netto_razem),SUM(nettozw)"),
                                                         QStringLiteral("opis_zakupu<2 AND przeznaczenie_zakupu<=1")))
        r.pozostale = VatRegisterFigures::Pozostale{s->at(0), s->at(1)};
    // The net in pozostale covers przeznaczenie_zakupu up to 1 in one sum, while its deductible
    // VAT is read apart for 0 and for 1, so each part can be treated on its own.
    r.vatPrzeznaczenie0 = first(steps.purchasesAnd(QStringLiteral("SUM(vat_odliczony)"), QStringLiteral("opis_zakupu<2 AND przeznaczenie_zakupu=0")));
    r.vatPrzeznaczenie1 = first(steps.purchasesAnd(QStringLiteral("SUM(vat_odliczony)"), QStringLiteral("opis_zakupu<2 AND przeznaczenie_zakupu=1")));
    return r;
}

} // namespace lidrano::declarations
