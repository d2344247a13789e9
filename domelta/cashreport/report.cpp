#include "domelta/cashreport/report.h"

#include "common/formhelpers.h"
#include "domelta/cash/kasa.h"
#include "domelta/shell/state.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

namespace {

// The period's bounds as bound values: from the first day's midnight to the midnight after the
// last day, so that a document stored with a time of day still belongs to its day.
vb::Variant cashPeriodStart(vb::Date d) { return vb::Variant(d.dateOnly()); }
vb::Variant cashPeriodEnd(vb::Date d) { return vb::Variant(vb::Date::fromSerial(d.dateOnly().serial() + 1)); }

QString cashText(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
vb::Currency cashMoney(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? vb::Currency() : v.toCurrency(); }
std::int32_t cashLong(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

const QString CashRkColumns = QStringLiteral(
    "ID, NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, STAN_KASY_P, STAN_KASY_O, OBROTY_P, OBROTY_R, ILOSC_KP, ILOSC_KW");

StoredCashReport cashReportOfRow(const dao::Recordset &rs)
{
    StoredCashReport r;
    r.id = cashLong(rs["ID"].Value());
    r.numer = cashLong(rs["NUMER"].Value());
    r.numerR = cashText(rs["NUMER_R"].Value());
    r.odDnia = rs["OD_DNIA"].Value().toDate();
    r.doDnia = rs["DO_DNIA"].Value().toDate();
    r.kasa = cashLong(rs["NR_KASY"].Value());
    r.opening = cashMoney(rs["STAN_KASY_P"].Value());
    r.closing = cashMoney(rs["STAN_KASY_O"].Value());
    r.receipts = cashMoney(rs["OBROTY_P"].Value());
    r.payments = cashMoney(rs["OBROTY_R"].Value());
    r.countKp = cashLong(rs["ILOSC_KP"].Value());
    r.countKw = cashLong(rs["ILOSC_KW"].Value());
    return r;
}

vb::Date cashNextDay(vb::Date d) { return vb::Date::fromSerial(d.dateOnly().serial() + 1); }

} // namespace

bool CashReportDocument::isReceipt() const { return rodzaj.compare(QStringLiteral("KP"), Qt::CaseInsensitive) == 0; }

QString CashReportDocument::NumberText() const
{
    return rodzaj + u' ' + QString::number(numer) + u'/' + numerR;
}

CashReportRefused::CashReportRefused(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

CashTotals SumCashDocuments(dao::Database &db, int kasa, vb::Date odDnia, vb::Date doDnia)
{
    // The receipts and payments side by side, as the crosstab of the two kinds would give
    // them, stated as conditional sums: a kind without documents sums to 0.
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Sum(IIf(RODZAJ='KP',WARTOSC,0)) AS KP, Sum(IIf(RODZAJ='KW',WARTOSC,0)) AS KW, "
                       "Sum(IIf(RODZAJ='KP',1,0)) AS ILE_KP, Sum(IIf(RODZAJ='KW',1,0)) AS ILE_KW FROM kpkw "
                       "WHERE NR_KASY = ? AND DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ?"),
        dao::dbOpenSnapshot, 0, {vb::Variant(kasa), cashPeriodStart(odDnia), cashPeriodEnd(doDnia)});
    CashTotals t;
    if (!rs.EOF()) {
        t.receipts = cashMoney(rs["KP"].Value());
        t.payments = cashMoney(rs["KW"].Value());
        t.countKp = cashLong(rs["ILE_KP"].Value());
        t.countKw = cashLong(rs["ILE_KW"].Value());
    }
    return t;
}

CashReportValue ComputeCashReport(dao::Database &db, int kasa, vb::Date odDnia, vb::Date doDnia, vb::Currency opening)
{
    CashReportValue v;
    v.kasa = kasa;
    v.odDnia = odDnia;
    v.doDnia = doDnia;
    v.opening = opening;
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT ID, DATA_DOKUMENTU, RODZAJ, NUMER, NUMER_R, WARTOSC FROM kpkw "
                       "WHERE NR_KASY = ? AND DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ? "
                       "ORDER BY DATA_DOKUMENTU, ID"),
        dao::dbOpenForwardOnly, 0, {vb::Variant(kasa), cashPeriodStart(odDnia), cashPeriodEnd(doDnia)});
    const dao::Fields f = rs.Fields();
    const dao::Field fId = f[0], fData = f[1], fRodzaj = f[2], fNumer = f[3], fNumerR = f[4], fWartosc = f[5];
    for (; !rs.EOF(); rs.MoveNext()) {
        CashReportDocument d;
        d.id = cashLong(fId.Value());
        d.data = fData.Value().toDate();
        d.rodzaj = cashText(fRodzaj.Value());
        d.numer = cashLong(fNumer.Value());
        d.numerR = cashText(fNumerR.Value());
        d.wartosc = cashMoney(fWartosc.Value());
        // A document of another kind text is neither a receipt nor a payment.
        if (d.isReceipt()) {
            v.totals.receipts += d.wartosc;
            ++v.totals.countKp;
        } else if (d.rodzaj.compare(QStringLiteral("KW"), Qt::CaseInsensitive) == 0) {
            v.totals.payments += d.wartosc;
            ++v.totals.countKw;
        }
        v.documents.push_back(std::move(d));
    }
    return v;
}

std::optional<StoredCashReport> ReadCashReport(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM rk WHERE ID = ?").arg(CashRkColumns),
                                         dao::dbOpenSnapshot, 0, {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    return cashReportOfRow(rs);
}

std::optional<StoredCashReport> PreviousCashReport(dao::Database &db, int kasa, std::optional<vb::Date> before,
                                                   std::int32_t excluding)
{
    QString sql = QStringLiteral("SELECT %1 FROM rk WHERE NR_KASY = ? AND ID <> ?").arg(CashRkColumns);
    dao::Params params{vb::Variant(kasa), vb::Variant(excluding)};
    if (before) {
        sql += QStringLiteral(" AND DO_DNIA < ?");
        params.push_back(vb::Variant(before->dateOnly()));
    }
    sql += QStringLiteral(" ORDER BY DO_DNIA DESC, ID DESC");
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenForwardOnly, 0, params);
    if (rs.EOF())
        return std::nullopt;
    return cashReportOfRow(rs);
}

CashReportProposal ProposeCashReport(dao::Database &db, int kasa, vb::Date today)
{
    CashReportProposal p;
    p.doDnia = today.dateOnly();
    if (const auto last = PreviousCashReport(db, kasa)) {
        p.numer = last->numer + 1;
        p.odDnia = cashNextDay(last->doDnia);
        p.opening = last->closing;
        return p;
    }
    const vb::Variant first =
        db.OpenRecordset(QStringLiteral("SELECT Min(DATA_DOKUMENTU) AS PIERWKPKW FROM kpkw"), dao::dbOpenSnapshot)[0].Value();
    p.odDnia = first.isNull() || first.isEmpty() ? today.dateOnly() : first.toDate().dateOnly();
    return p;
}

std::int32_t ProposedCashReportNumber(dao::Database &db, int kasa, vb::Date today)
{
    const int year = today.year();
    const vb::Variant top = db.OpenRecordset(QStringLiteral("SELECT Max(NUMER) AS OSTRK FROM rk WHERE NR_KASY = ? "
                                                            "AND DO_DNIA >= ? AND DO_DNIA < ?"),
                                             dao::dbOpenSnapshot, 0,
                                             {vb::Variant(kasa), vb::Variant(vb::Date::fromYMD(year, 1, 1)),
                                              vb::Variant(vb::Date::fromYMD(year + 1, 1, 1))})[0]
                                .Value();
    if (!top.isNull() && !top.isEmpty())
        return top.toLong() + 1;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NR_RK FROM kasy WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(kasa)});
    const std::int32_t counter = rs.EOF() ? 1 : cashLong(rs[0].Value());
    return counter > 0 ? counter : 1;
}

QString CashNumberText(dao::Database &db, int kasa, vb::Date date)
{
    dao::Recordset k = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM kasy WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                        {vb::Variant(kasa)});
    const QString name = k.EOF() ? QString() : cashText(k[0].Value());
    k.Close();
    return ComposeNumerR(ReadNumberTexts(db), name, date.year());
}

void CheckCashReportPeriod(dao::Database &db, int kasa, vb::Date odDnia, vb::Date doDnia, std::int32_t changing)
{
    if (doDnia.dateOnly() < odDnia.dateOnly())
        throw CashReportRefused(QString::fromUtf8(CashReportEndBeforeStart));
    std::optional<vb::Date> before;
    if (changing != 0) {
        const auto self = ReadCashReport(db, changing);
        if (!self)
            throw CashReportRefused(QStringLiteral("Raport kasowy został usunięty. Nie zapisano zmian."));
        before = self->doDnia;
        // A report stored before periods were checked can still be corrected as it stands.
        if (self->odDnia == odDnia.dateOnly())
            return;
    }
    const auto previous = PreviousCashReport(db, kasa, before, changing);
    if (!previous)
        return;
    const vb::Date expected = cashNextDay(previous->doDnia);
    if (odDnia.dateOnly() != expected)
        throw CashReportRefused(
            QStringLiteral("Raport kasowy musi zaczynać się dnia %1, po poprzednim raporcie nr %2 za okres od %3 do %4.")
                .arg(common::FormatDate(expected), QString::number(previous->numer),
                     common::FormatDate(previous->odDnia), common::FormatDate(previous->doDnia)));
}

std::int32_t SaveCashReport(dao::Database &db, const CashReportEntry &entry)
{
    // The checks read what the save writes on: they belong to its transaction.
    dao::Transaction tx(db);
    CheckCashReportPeriod(db, entry.kasa, entry.odDnia, entry.doDnia, entry.id);
    vb::Currency opening;
    if (entry.id != 0) {
        opening = ReadCashReport(db, entry.id)->opening;   // a change keeps the balance it opened with
    } else if (const auto previous = PreviousCashReport(db, entry.kasa)) {
        opening = previous->closing;
    }
    const CashTotals totals = SumCashDocuments(db, entry.kasa, entry.odDnia, entry.doDnia);
    if (totals.countKp + totals.countKw == 0)
        throw CashReportRefused(QString::fromUtf8(CashReportNothingToSave));
    const vb::Currency closing = opening + totals.receipts - totals.payments;

    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM rk WHERE ID = ?"), dao::dbOpenDynaset, 0,
                                         {vb::Variant(entry.id)});
    if (entry.id != 0) {
        if (rs.EOF())
            throw CashReportRefused(QStringLiteral("Raport kasowy został usunięty. Nie zapisano zmian."));
        rs.Edit();
    } else {
        rs.AddNew();
    }
    rs["NUMER"] = vb::Variant(entry.numer);
    rs["NUMER_R"] = vb::Variant(entry.numerR.left(30));
    rs["OD_DNIA"] = vb::Variant(entry.odDnia.dateOnly());
    rs["DO_DNIA"] = vb::Variant(entry.doDnia.dateOnly());
    rs["NR_KASY"] = vb::Variant(std::int16_t(entry.kasa));
    rs["STAN_KASY_P"] = vb::Variant(opening);
    rs["STAN_KASY_O"] = vb::Variant(closing);
    rs["ILOSC_KP"] = vb::Variant(std::int16_t(std::min(totals.countKp, 32767)));
    rs["ILOSC_KW"] = vb::Variant(std::int16_t(std::min(totals.countKw, 32767)));
    rs["OBROTY_P"] = vb::Variant(totals.receipts);
    rs["OBROTY_R"] = vb::Variant(totals.payments);
    const std::int32_t id = entry.id != 0 ? entry.id : cashLong(rs["ID"].Value());
    rs.Update();
    rs.Close();

    if (entry.id != 0) {
        // The register's later reports open where the changed one now closes.
        vb::Currency running = closing;
        dao::Recordset later = db.OpenRecordset(
            QStringLiteral("SELECT ID, OD_DNIA, DO_DNIA, STAN_KASY_P, STAN_KASY_O FROM rk "
                           "WHERE NR_KASY = ? AND ID <> ? AND DO_DNIA > ? ORDER BY DO_DNIA, ID"),
            dao::dbOpenDynaset, 0, {vb::Variant(entry.kasa), vb::Variant(id), vb::Variant(entry.doDnia.dateOnly())});
        for (; !later.EOF(); later.MoveNext()) {
            const CashTotals t = SumCashDocuments(db, entry.kasa, later["OD_DNIA"].Value().toDate(),
                                                  later["DO_DNIA"].Value().toDate());
            later.Edit();
            later["STAN_KASY_P"] = vb::Variant(running);
            running = running + t.receipts - t.payments;
            later["STAN_KASY_O"] = vb::Variant(running);
            later.Update();
        }
    }
    tx.Commit();
    return id;
}

void DeleteRk(dao::Database &db, std::int32_t id)
{
    const auto report = ReadCashReport(db, id);
    if (!report)
        return;
    dao::Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM rk WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(id)});
    dao::Recordset k = db.OpenRecordset(QStringLiteral("SELECT NR_RK FROM kasy WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                        {vb::Variant(report->kasa)});
    const bool wasLast = !k.EOF() && cashLong(k[0].Value()) == report->numer + 1;
    k.Close();
    if (wasLast)
        db.Execute(QStringLiteral("UPDATE kasy SET NR_RK = ? WHERE ID = ?"), dao::dbFailOnError,
                   {vb::Variant(report->numer), vb::Variant(report->kasa)});
    tx.Commit();
    auto &regs = State().CashRegisters;
    if (wasLast && report->kasa > 0 && report->kasa < int(regs.size()))
        regs[std::size_t(report->kasa)].nrRk = report->numer;
}

} // namespace domelta
