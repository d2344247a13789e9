#include "lidrano/registers/brsettlement.h"
#include "common/money.h"
#include "common/vat.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"
#include "lidrano/books/tablenames.h"
#include <cstdlib>

namespace lidrano {

namespace {

using vb::Currency;
constexpr std::int64_t Grosz = Currency::Scale / 100;

// a × b / c to a multiple of `unit` (raw), halves away from zero, exactly.
std::int64_t scaled(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t unit)
{
    const __int128 num = static_cast<__int128>(a) * b;
    const __int128 den = static_cast<__int128>(c) * unit;
    __int128 q = num / den;
    const __int128 r = num % den;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const __int128 absDen = den < 0 ? -den : den;
    if (twice >= absDen)
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return static_cast<std::int64_t>(q * unit);
}

// Gives `rest` (raw) to the value of the largest magnitude among `values`, the first of equals.
void giveRest(std::array<std::int64_t, BrLineCount> &values, std::int64_t rest)
{
    if (rest == 0)
        return;
    std::size_t largest = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (std::llabs(values[i]) > std::llabs(values[largest]))
            largest = i;
    values[largest] += rest;
}

Currency vatIn(const QString &rate, Currency gross)
{
    if (rate.trimmed().isEmpty())
        return Currency();
    QString r = rate;
    return common::ObliczVat(r, gross, QStringLiteral("zbrutto"));
}

// A fourth rate as one text whichever way it was typed ("7", "7,00"); a rate that is no number
// stays as it stands.
QString rateKey(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t)))
        return t;
    return vb::CStr(vb::Variant(vb::CCur(vb::Variant(t))));
}

// The fourth-rate line with all sales. The purchases' fourth rate gives the line its part of the
// structure; the sales registered at every fourth rate are taken off it, part by part, and each
// part's VAT is that of its own rate (a part whose rate is no number takes off the VAT stored with
// it). The line is labelled with the purchases' rate, else with the rate of the largest part.
void fourthRateLine(BrRateLine &line, QString &label, Currency structureGross, const std::vector<BrFourthRateSales> &sales)
{
    struct Part {
        QString rate;
        Currency gross;
        Currency storedVat;   // of the registered sales, for a rate that is no number
    };
    std::vector<Part> parts;
    const auto partOf = [&parts](const QString &rate) -> Part & {
        for (Part &p : parts)
            if (p.rate == rate)
                return p;
        parts.push_back({rate, {}, {}});
        return parts.back();
    };
    const QString own = rateKey(label);
    if (!own.isEmpty() || structureGross != Currency())
        partOf(own).gross += structureGross;
    for (const BrFourthRateSales &s : sales) {
        Part &p = partOf(rateKey(s.rate));
        p.gross -= s.gross;
        p.storedVat -= s.vat;
    }
    line.gross = Currency();
    line.vat = Currency();
    const Part *largest = nullptr;
    for (const Part &p : parts) {
        line.gross += p.gross;
        const bool numeric = !p.rate.isEmpty() && vb::IsNumeric(vb::Variant(p.rate));
        line.vat += numeric ? vatIn(p.rate, p.gross) : p.storedVat;
        if (!largest || std::llabs(p.gross.raw()) > std::llabs(largest->gross.raw()))
            largest = &p;
    }
    if (own.isEmpty() && largest)
        label = largest->rate;
}

} // namespace

bool BrSettlement::Shows(int line) const
{
    if (line != int(BrLine::R4))
        return true;
    const BrRateLine &l = lines[std::size_t(line)];
    return !rates[std::size_t(line)].isEmpty() || l.share != Currency() || l.gross != Currency() || l.net != Currency() ||
           l.vat != Currency();
}

void BrSettlement::SumLines()
{
    total = {};
    for (const BrRateLine &l : lines) {
        total.share += l.share;
        total.net += l.net;
        total.vat += l.vat;
        total.gross += l.gross;
    }
}

BrComputed ComputeBrSettlement(const BrSettlementInput &in)
{
    BrComputed out;
    BrSettlement &s = out.settlement;
    for (std::size_t k = 0; k < 3; ++k)
        s.rates[k] = in.rates[k];
    s.rates[std::size_t(BrLine::R4)] = in.purchases.fourthRate;
    s.brAmount = common::RoundToMultiple(in.brSum, Currency::fromRaw(Grosz));
    s.settlementBase = s.brAmount;
    if (s.brAmount <= Currency()) {
        out.note = BrNote::NoSales;
        return out;
    }
    // Export is no part of the domestic structure: it leaves the amount settled, once.
    if (in.allSales)
        s.settlementBase = s.brAmount + in.sales.total - in.sales.net0Export;
    const BrPurchaseSums &p = in.purchases;
    if (!p.total) {
        out.note = BrNote::NoPurchases;
        s.SumLines();
        return out;
    }
    if (*p.total <= Currency()) {
        s.SumLines();
        return out;
    }
    s.purchaseBase = *p.total;
    if (in.grossUp)
        for (Currency v : p.vatNonDeductible)
            s.purchaseBase += v;
    if (s.purchaseBase <= Currency()) {
        s.SumLines();
        return out;
    }

    std::array<Currency, BrLineCount> n{};
    for (std::size_t k = 0; k < 4; ++k) {
        n[k] = p.gross[k] + p.netNonDeductible[k];
        if (in.grossUp && !s.rates[k].isEmpty()) {
            QString rate = s.rates[k];
            n[k] += common::ObliczVat(rate, p.netNonDeductible[k]);
        }
    }
    n[std::size_t(BrLine::R0)] = p.net0;
    n[std::size_t(BrLine::Zw)] = p.netZw;

    const std::int64_t base = s.purchaseBase.raw();
    std::int64_t sumN = 0;
    std::array<std::int64_t, BrLineCount> shares{}, gross{};
    std::int64_t shareSum = 0, grossSum = 0;
    for (std::size_t k = 0; k < BrLineCount; ++k) {
        sumN += n[k].raw();
        shares[k] = scaled(n[k].raw(), Currency::Scale, base, 1);
        gross[k] = scaled(s.settlementBase.raw(), n[k].raw(), base, Grosz);
        shareSum += shares[k];
        grossSum += gross[k];
    }
    // The lines together take exactly what the structure covers of the amount: the remainder of
    // rounding goes to the largest line.
    giveRest(shares, scaled(sumN, Currency::Scale, base, 1) - shareSum);
    giveRest(gross, scaled(s.settlementBase.raw(), sumN, base, Grosz) - grossSum);

    const std::array<Currency, BrLineCount> registered{in.sales.gross[0], in.sales.gross[1], in.sales.gross[2], Currency(),
                                                       in.sales.net0Domestic, in.sales.exempt};
    bool negative = false;
    for (std::size_t k = 0; k < BrLineCount; ++k) {
        BrRateLine &l = s.lines[k];
        l.share = Currency::fromRaw(shares[k]);
        l.gross = Currency::fromRaw(gross[k]);
        if (in.allSales && k == std::size_t(BrLine::R4)) {
            fourthRateLine(l, s.rates[k], l.gross, in.sales.fourth);
        } else {
            if (in.allSales)
                l.gross -= registered[k];
            l.vat = k < 4 ? vatIn(s.rates[k], l.gross) : Currency();
        }
        l.net = l.gross - l.vat;
        negative = negative || l.share < Currency();
    }
    s.SumLines();
    if (negative)
        out.note = BrNote::Negative;
    return out;
}

QString BrNoteText(BrNote note)
{
    switch (note) {
    case BrNote::NoSales: return QStringLiteral("Brak sprzedaży bezrachunkowej");
    case BrNote::NoPurchases: return QStringLiteral("Brak zakupów. Zaleca się przeanalizowanie danych");
    case BrNote::Negative: return QStringLiteral("Wartości ujemne. Zaleca się przeanalizowanie danych");
    case BrNote::None: break;
    }
    return QString();
}

namespace {

// One row of sums; every value Null when no row matched.
std::vector<vb::Variant> sums(dao::Database db, const QString &sql, const std::vector<vb::Variant> &params, int count)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
    std::vector<vb::Variant> out;
    for (int i = 0; i < count; ++i)
        out.push_back(rs.EOF() ? vb::Variant(vb::Null) : rs[QStringLiteral("S%1").arg(i)].Value());
    rs.Close();
    return out;
}

Currency money(const vb::Variant &v) { return common::NullToZero(v); }

QString sumList(const QStringList &columns)
{
    QStringList parts;
    for (int i = 0; i < columns.size(); ++i)
        parts << QStringLiteral("SUM(%1) AS S%2").arg(columns[i]).arg(i);
    return parts.join(QStringLiteral(", "));
}

} // namespace

BrSettlementInput ReadBrSettlementInput(dao::Database db, int taxYear, int month, int group, bool grossUp, bool allSales,
                                        const std::function<bool()> &askIncludeOthers)
{
    BrSettlementInput in;
    in.grossUp = grossUp;
    in.allSales = allSales;
    // The tables before 2011 keep the three rates in the register's first three columns.
    const bool grid2011 = taxYear >= 2011;
    const std::vector<vb::Variant> where{month, group};
    const QString br = common::YearTableName(yeartable::br, taxYear);
    in.brSum = money(sums(db, QStringLiteral("SELECT SUM(KWOTA) AS S0 FROM [%1] WHERE MIESIAC = ? AND GRUPA = ?").arg(br), where, 1)[0]);
    if (in.brSum <= Currency())
        return in;

    const QString zak = common::YearTableName(yeartable::ewidzak_vat, taxYear);
    QString filter = QStringLiteral(" WHERE MIESIAC = ? AND GRUPA = ? AND OPIS_ZAKUPU = 0");
    const QString totalSql = QStringLiteral("SELECT SUM(BRUTTO_RAZEM) AS S0 FROM [%1]").arg(zak);
    if (sums(db, totalSql + filter, where, 1)[0].isNull()) {
        if (askIncludeOthers && askIncludeOthers())
            filter = QStringLiteral(" WHERE MIESIAC = ? AND GRUPA = ?");
    }
    const QStringList gross = grid2011 ? QStringList{QStringLiteral("BRUTTO_23"), QStringLiteral("BRUTTO_8"), QStringLiteral("BRUTTO_5")}
                                       : QStringList{QStringLiteral("BRUTTO1"), QStringLiteral("BRUTTO2"), QStringLiteral("BRUTTO3")};
    const QStringList cols = QStringList{QStringLiteral("BRUTTO_RAZEM")} + gross +
                             QStringList{QStringLiteral("BRUTTO4"),  QStringLiteral("NETTO1S"), QStringLiteral("NETTO2S"),
                                         QStringLiteral("NETTO3S"),  QStringLiteral("NETTO4S"), QStringLiteral("VAT1S"),
                                         QStringLiteral("VAT2S"),    QStringLiteral("VAT3S"),   QStringLiteral("VAT4S"),
                                         QStringLiteral("NETTO0"),   QStringLiteral("NETTO0_KRAJS"),
                                         QStringLiteral("NETTO0_EXPS"), QStringLiteral("NETTOZW"), QStringLiteral("NETTOZWS")};
    const std::vector<vb::Variant> v =
        sums(db, QStringLiteral("SELECT %1 FROM [%2]").arg(sumList(cols), zak) + filter, where, int(cols.size()));
    BrPurchaseSums &p = in.purchases;
    if (!v[0].isNull())
        p.total = money(v[0]);
    for (std::size_t k = 0; k < 4; ++k) {
        p.gross[k] = money(v[1 + k]);
        p.netNonDeductible[k] = money(v[5 + k]);
        p.vatNonDeductible[k] = money(v[9 + k]);
    }
    p.net0 = money(v[13]) + money(v[14]) + money(v[15]);
    p.netZw = money(v[16]) + money(v[17]);
    // The fourth rate is typed per document: the line takes the rate of most of those purchases.
    {
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT STAWKA4, SUM(BRUTTO4) AS S FROM [%1]").arg(zak) + filter +
                QStringLiteral(" AND BRUTTO4 <> 0 GROUP BY STAWKA4 ORDER BY SUM(BRUTTO4) DESC"),
            dao::dbOpenSnapshot, dao::dbReadOnly, where);
        if (!rs.EOF() && !rs[QStringLiteral("STAWKA4")].Value().isNull())
            p.fourthRate = vb::CStr(vb::Variant(money(rs[QStringLiteral("STAWKA4")].Value())));
        rs.Close();
    }

    if (allSales) {
        const QString sprz = common::YearTableName(yeartable::ewidsprz_vat, taxYear);
        const QStringList salesGross = grid2011 ? gross
                                                : QStringList{QStringLiteral("BRUTTO1"), QStringLiteral("BRUTTO2"), QStringLiteral("BRUTTO3")};
        const QStringList sc = QStringList{QStringLiteral("BRUTTO_RAZEM")} + salesGross +
                               QStringList{QStringLiteral("NETTO0_KRAJ"), QStringLiteral("NETTO0_EXP"), QStringLiteral("SPRZ_ZW")};
        // The rows of earlier settlements are no sales of their own: settling the month again
        // leaves them out.
        QString own;
        if (db.TableDefs()[br].Fields().Contains(QStringLiteral("ID_ROZLICZENIA")))
            own = QStringLiteral(" AND ID NOT IN (SELECT ID_ROZLICZENIA FROM [%1] WHERE ID_ROZLICZENIA IS NOT NULL)").arg(br);
        const std::vector<vb::Variant> sv = sums(
            db, QStringLiteral("SELECT %1 FROM [%2] WHERE MIESIAC = ? AND GRUPA = ?").arg(sumList(sc), sprz) + own, where,
            int(sc.size()));
        in.sales.total = money(sv[0]);
        for (std::size_t k = 0; k < 3; ++k)
            in.sales.gross[k] = money(sv[1 + k]);
        in.sales.net0Domestic = money(sv[4]);
        in.sales.net0Export = money(sv[5]);
        in.sales.exempt = money(sv[6]);
        // The fourth rate is typed per document: its sales by rate, each to be taken off at its own.
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT STAWKA4, SUM(BRUTTO4) AS G, SUM(VAT4) AS V FROM [%1] WHERE MIESIAC = ? AND GRUPA = ?")
                    .arg(sprz) +
                own + QStringLiteral(" AND BRUTTO4 <> 0 GROUP BY STAWKA4 ORDER BY STAWKA4"),
            dao::dbOpenSnapshot, dao::dbReadOnly, where);
        for (; !rs.EOF(); rs.MoveNext()) {
            const vb::Variant rate = rs[QStringLiteral("STAWKA4")].Value();
            in.sales.fourth.push_back({rate.isNull() ? QString() : vb::CStr(rate).trimmed(), money(rs[QStringLiteral("G")].Value()),
                                       money(rs[QStringLiteral("V")].Value())});
        }
        rs.Close();
    }
    return in;
}

void CorrectBrLine(BrSettlement &s, int line, int column, vb::Currency value)
{
    if (line < 0 || line >= BrLineCount)
        return;
    BrRateLine &l = s.lines[std::size_t(line)];
    switch (column) {
    case 1: l.net = value; l.gross = l.net + l.vat; break;
    case 2: l.vat = value; l.gross = l.net + l.vat; break;
    case 3: l.gross = value; l.net = l.gross - l.vat; break;
    default: return;
    }
    s.SumLines();
}

} // namespace lidrano
