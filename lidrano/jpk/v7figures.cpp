/*
 * Reads the declaration's figures as sums over the working year's sales and purchase register
 * tables and maps the columns by position into the figure structures. ReadDeclarationFigures
 * drives the reading and takes the basic VAT rate first, because the purchases need it for the tax
 * on reverse-charge rows. The SQL is pasted together from a table name, a month condition and
 * further conditions, so each piece must bring the right WHERE or AND for its place. The
 * recordsets opened here are read-only snapshots, closed once their rows are copied.
 */
#include "lidrano/jpk/v7figures.h"
#include "lidrano/declarations/deklaracje.h"
#include "common/dbhelpers.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "lidrano/registers/registersave.h"

namespace lidrano::jpk {

namespace {

using vb::Currency;

// The sums of one query's first row, by column position.
std::vector<Currency> sumy(dao::Database &db, const QString &sql, int count)
{
    // A SUM without GROUP BY gives one row even when no register row matches, with Null in it,
    // which becomes zero here. `count` must not exceed the columns selected, since they are read
    // by index.
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly);
    std::vector<Currency> out(static_cast<std::size_t>(count));
    if (!rs.EOF())
        for (int i = 0; i < count; ++i)
            out[std::size_t(i)] = common::NullToZero(rs[i].Value());
    rs.Close();
    return out;
}

Currency suma(dao::Database &db, const QString &sql) { return sumy(db, sql, 1).front(); }

} // namespace

QString ReverseChargeCondition(std::initializer_list<int> wlasne)
{
    // Nz lets a row without a kind compare as 0; a plain <> against Null would drop it. The outer
    // parentheses keep the OR from escaping the month condition that callers put before it with
    // AND.
    QString t = QStringLiteral("(RODZAJ_WNT=4 OR (Oo=1");
    for (int rodzaj : wlasne)
        t += QStringLiteral(" AND Nz(RODZAJ_WNT,0)<>%1").arg(rodzaj);
    return t + QStringLiteral("))");
}

SalesSums ReadSales(dao::Database db, int rokPodatkowy, const std::vector<int> &miesiace, bool od2020)
{
    const QString t = common::YearTableName(QStringLiteral("ewidsprz_vat"), rokPodatkowy);
    const QString okres = MonthCondition(miesiace);
    const QString fisk = rokPodatkowy > 1999 ? QStringLiteral(" AND raport_fisk=0") : QString();
    // From 2020 the invoices to receipts are in the fiscal reports already.
    const QString bezFp = od2020 ? QStringLiteral(" AND (typ<>2 OR typ IS NULL)") : QString();
    // The statement is table, months, own condition, till condition. The month condition has to
    // open the WHERE, as `warunek` and `fisk` both start with AND.
    auto q = [&](const QString &select, const QString &warunek) {
        return suma(db, QStringLiteral("SELECT %1 FROM %2%3%4%5").arg(select, t, okres, warunek, fisk));
    };
    SalesSums s;
    s.exempt = q(QStringLiteral("SUM(sprz_zw)"), QStringLiteral(" AND ZLOM=0"));
    s.outsideCountry = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawapoza=1"));
    // These rows are part of the sum above as well: art100 is a share of outsideCountry, not an
    // amount beside it.
    s.art100 = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawapoza=1 AND Art100=1"));
    s.nonTaxableOutside = q(QStringLiteral("SUM(sprz_nieopodat)"), QStringLiteral(" AND DostawaPoza=1"));
    s.domestic0 = q(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND OOsprz=0"));
    s.art129 = q(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND Art129=1"));
    // The zero-rated sales outside art. 100 are split by dostawa_ww, so no row counts both here
    // and as an export.
    s.intraSupply = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawa_ww=1 AND Art100=0"));
    s.exportOfGoods = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawa_ww=0 AND dostawapoza=0 AND Art100=0"));

    // Ten columns in net and tax pairs. Before 2020 constant zeros hold the places of the 5, 8 and
    // 23 % columns, so the indexes below fit both forms: r[2] + r[4] is netto2 plus netto_8, or
    // netto2 plus 0.
    const QString stawki = od2020 ? QStringLiteral("SUM(netto_5), SUM(vat_5), SUM(netto2), SUM(vat2), SUM(netto_8), "
                                                   "SUM(vat_8), SUM(netto1), SUM(vat1), SUM(netto_23), SUM(vat_23)")
                                  : QStringLiteral("0, 0, SUM(netto2), SUM(vat2), 0, 0, SUM(netto1), SUM(vat1), 0, 0");
    const std::vector<Currency> r = sumy(db, QStringLiteral("SELECT %1 FROM %2%3%4%5").arg(stawki, t, okres, bezFp, fisk), 10);
    s.rate5 = {r[0], r[1]};
    s.rate8 = {r[2] + r[4], r[3] + r[5]};
    s.rate23 = {r[6] + r[8], r[7] + r[9]};

    // The fourth rate is free text in each row, so the sums come back one row per rate found, and
    // RateClass later picks the pair of fields for it. Rows with netto4 zero or Null form no
    // group.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT stawka4, SUM(netto4), SUM(vat4) FROM %1%2 AND netto4<>0%3%4 "
                                                        "GROUP BY stawka4")
                                             .arg(t, okres, bezFp, fisk),
                                         dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        s.freeRates.push_back({common::NullToEmpty(rs[0].Value()), common::NullToZero(rs[1].Value()),
                           common::NullToZero(rs[2].Value())});
    rs.Close();
    return s;
}

PurchaseSums ReadPurchases(dao::Database db, int rokPodatkowy, const std::vector<int> &miesiace, Currency stawka)
{
    const QString t = common::YearTableName(QStringLiteral("ewidzak_vat"), rokPodatkowy);
    const QString okres = MonthCondition(miesiace);
    auto para = [&](const QString &warunek) {
        const std::vector<Currency> r =
            sumy(db, QStringLiteral("SELECT SUM(netto_razem), SUM(vat_razem) FROM %1%2 AND %3").arg(t, okres, warunek), 2);
        return NetVat{r[0], r[1]};
    };
    PurchaseSums z;
    // Only the net of the acquisitions is kept, because their tax is worked out from it at the
    // basic rate.
    z.acquisitions = para(QStringLiteral("RODZAJ_WNT=1")).net;
    // The value 2 in opis_zakupu marks fixed assets and lower values the other purchases. A row
    // with Null there is in the total above but in neither part.
    z.acquisitionsFixed = para(QStringLiteral("RODZAJ_WNT=1 AND opis_zakupu=2")).net;
    z.acquisitionsOther = para(QStringLiteral("RODZAJ_WNT=1 AND opis_zakupu<2")).net;
    z.acquisitionsArt103 = para(QStringLiteral("RODZAJ_WNT=5")).net;
    z.import33a = para(QStringLiteral("RODZAJ_WNT=6"));
    z.importServices = para(QStringLiteral("RODZAJ_WNT=3"));
    z.importServices28b = para(QStringLiteral("RODZAJ_WNT=7"));

    // Row by row: each row's tax is its own VAT, or its net at the basic rate.
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT netto_razem, vat_razem FROM %1%2 AND %3").arg(t, okres, ReverseChargeCondition()),
        dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext()) {
        const Currency netto = common::NullToZero(rs[0].Value());
        z.reverseCharge.net += netto;
        // Summing in SQL would blend rows that have their own VAT with rows that do not, and the
        // choice between the two is made per row.
        z.reverseCharge.vat += ReverseChargeTax(netto, common::NullToZero(rs[1].Value()), stawka);
    }
    rs.Close();

    // These queries open their own WHERE, so the month condition comes last and is told to begin
    // with AND. The tax summed is vat_odliczony, the deducted amount, not the invoice's full
    // vat_razem.
    const std::vector<Currency> trwale = sumy(
        db, QStringLiteral("SELECT SUM(netto_razem), SUM(vat_odliczony) FROM %1 WHERE opis_zakupu=2%2").arg(t, MonthCondition(miesiace, QStringLiteral("AND"))), 2);
    z.fixedNet = trwale[0];
    z.fixedDeducted = trwale[1];
    const std::vector<Currency> pozostale = sumy(
        db,
        QStringLiteral("SELECT SUM(netto_razem), SUM(nettozw) FROM %1 WHERE opis_zakupu<2 AND przeznaczenie_zakupu<=1%2")
            .arg(t, MonthCondition(miesiace, QStringLiteral("AND"))),
        2);
    // The exempt part leaves the net: 1000 with 200 exempt gives 800.
    z.otherNet = pozostale[0] - pozostale[1];
    // The net above takes uses 0 and 1 together, but their tax is kept apart because the deduction
    // coefficient applies only to the mixed purchases, use 1.
    z.deductedTaxed =
        suma(db, QStringLiteral("SELECT SUM(vat_odliczony) FROM %1 WHERE opis_zakupu<2 AND przeznaczenie_zakupu=0%2")
                     .arg(t, MonthCondition(miesiace, QStringLiteral("AND"))));
    z.deductedMixed =
        suma(db, QStringLiteral("SELECT SUM(vat_odliczony) FROM %1 WHERE opis_zakupu<2 AND przeznaczenie_zakupu=1%2")
                     .arg(t, MonthCondition(miesiace, QStringLiteral("AND"))));
    return z;
}

std::optional<Currency> ReadCarryOver(dao::Database db, int rokPodatkowy, YearMonth okres)
{
    if (rokPodatkowy < 2016)
        return std::nullopt;
    // The lookup goes by the month and year of `okres`, which for a January period is December of
    // the year before; the working year only decides whether to look at all.
    return declarations::LoadVatField(db, okres.month, okres.year, declarations::PolePrzeniesienia);
}

DeclarationFigures ReadDeclarationFigures(dao::Database db, int rokPodatkowy, const V7Choice &w,
                                    const std::vector<int> &miesiaceSprzedazy)
{
    DeclarationFigures d;
    d.basicRate = ReadBasicVatRate(db, rokPodatkowy);
    // The tables follow the working year while the 2020 switch follows the year picked;
    // CheckV7File refuses a file in which the two differ.
    d.sales = ReadSales(db, rokPodatkowy, miesiaceSprzedazy, w.year >= 2020);
    d.purchases = ReadPurchases(db, rokPodatkowy, PurchaseMonths(w), d.basicRate);
    d.carryOver = ReadCarryOver(db, rokPodatkowy, PreviousPeriod(w));
    return d;
}

} // namespace lidrano::jpk
