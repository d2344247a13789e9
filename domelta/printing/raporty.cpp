#include "domelta/printing/raporty.h"
#include "domelta/shell/names.h"
#include "domelta/shell/frmglowna.h"

#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/report/frmraport.h"
#include "domelta/printing/dokumentkasowy.h"
#include "domelta/printing/firma.h"
#include "domelta/shell/routines.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

namespace {

using common::report::Column;
using common::report::Line;
using common::report::ReportCriteria;

const QString CrLf = QStringLiteral("\r\n");
const QString Wciecie = QString(20, u' ');

QString raportDate(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : common::FormatDate(v); }

QString raportNumber(const vb::Variant &numer, const vb::Variant &numerR)
{
    return (numer.isNull() || numer.isEmpty() ? QString() : QString::number(numer.toLong())) + u'/' +
           common::NullToEmpty(numerR);
}

void listaKpKw(dao::Database &db, const ReportCriteria &k, common::report::Rows &out)
{
    const common::report::SqlCondition okres = WarunekOkresu(k, QStringLiteral("DATA_DOKUMENTU"));
    QString sql = QStringLiteral("SELECT ID, RODZAJ, NUMER, NUMER_R, DATA_DOKUMENTU, KLIENT_NAZWA, WARTOSC FROM KPKW");
    if (!okres.empty())
        sql += QStringLiteral(" WHERE ") + okres.sql;
    sql += QStringLiteral(" ORDER BY DATA_DOKUMENTU, RODZAJ, NUMER");
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly | dao::dbForwardOnly, okres.params);
    vb::Currency sumKp, sumKw;
    std::int64_t lp = 1;
    for (; !rs.EOF(); rs.MoveNext(), ++lp) {
        const QString rodzaj = common::NullToEmpty(rs["RODZAJ"].Value());
        const bool kp = JestKp(rodzaj);
        if (!kp && rodzaj.trimmed().compare(QStringLiteral("KW"), Qt::CaseInsensitive) != 0)
            continue;   // another kind has no row, but its number is used up
        dao::Recordset first = db.OpenRecordset(QStringLiteral("SELECT TRESC FROM KPKW_LISTA WHERE KPKW_ID = ? ORDER BY ID"),
                                                dao::dbOpenSnapshot, dao::dbReadOnly | dao::dbForwardOnly,
                                                {rs["ID"].Value()});
        const QString tresc = first.EOF() ? QString() : common::NullToEmpty(first["TRESC"].Value());
        // The totals add the amounts as the rows show them: to the grosz.
        const vb::Currency amount = vb::RoundHalfAwayFromZero(common::NullToZero(rs["WARTOSC"].Value()), 2);
        const QString shown = common::print::FormatKwota(amount);
        (kp ? sumKp : sumKw) += amount;
        out.rows.push_back(Line{QString::number(lp),
                                {rodzaj + u' ' + raportNumber(rs["NUMER"].Value(), rs["NUMER_R"].Value()),
                                 raportDate(rs["DATA_DOKUMENTU"].Value()), common::NullToEmpty(rs["KLIENT_NAZWA"].Value()),
                                 tresc, kp ? shown : QString(), kp ? QString() : shown}});
    }
    out.totals.push_back(Line{QStringLiteral("Ogółem KP"), {common::FormatCurrency(vb::Variant(sumKp))}});
    out.totals.push_back(Line{QStringLiteral("Ogółem KW"), {common::FormatCurrency(vb::Variant(sumKw))}});
}

void raportyKasowe(dao::Database &db, common::report::Rows &out)
{
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT NUMER, NUMER_R, OD_DNIA, DO_DNIA, OBROTY_P, OBROTY_R FROM RK ORDER BY NUMER"),
        dao::dbOpenSnapshot, dao::dbReadOnly | dao::dbForwardOnly);
    std::int64_t lp = 1;
    for (; !rs.EOF(); rs.MoveNext(), ++lp)
        out.rows.push_back(Line{QString::number(lp),
                                {QStringLiteral("RK ") + raportNumber(rs["NUMER"].Value(), rs["NUMER_R"].Value()),
                                 raportDate(rs["OD_DNIA"].Value()), raportDate(rs["DO_DNIA"].Value()),
                                 common::print::FormatKwota(common::NullToZero(rs["OBROTY_P"].Value())),
                                 common::print::FormatKwota(common::NullToZero(rs["OBROTY_R"].Value()))}});
}

} // namespace

common::report::SqlCondition WarunekOkresu(const ReportCriteria &k, const QString &column)
{
    // A month is that month of the year chosen in the year list: a May report never lists the
    // documents of another year's May.
    return common::report::SqlDaty(k, column, k.rok);
}

common::report::Layout UkladRaportu(dao::Database &db, int nr, const ReportCriteria &k, vb::Date today)
{
    common::report::Layout l;
    if (nr != RaportListaKpKw && nr != RaportRaportyKasowe)
        return l;
    const FirmaDruku f = CzytajFirme(db);
    QString h = f.nazwa + u' ' + f.nazwa1 + CrLf;
    h += f.kod + u' ' + f.miasto + u',' + f.ulica + u' ' + f.nrDomu + u' ' + f.nrLokalu + CrLf + CrLf + Wciecie;
    h += QStringLiteral("Raport ") + (nr == RaportListaKpKw ? QStringLiteral("Lista KP i KW") : QStringLiteral("Raporty kasowe"));
    if (nr == RaportListaKpKw)
        l.columns = {{QStringLiteral("LP"), 800, common::report::AlignLeft},
                     {QStringLiteral("Dokument"), 2000, common::report::AlignLeft},
                     {QStringLiteral("Data"), 1100, common::report::AlignLeft},
                     {QStringLiteral("Kontrahent"), 2500, common::report::AlignLeft},
                     {QStringLiteral("Treść"), 2500, common::report::AlignLeft},
                     {QStringLiteral("Wartość KP"), 1200, common::report::AlignRight},
                     {QStringLiteral("Wartość KW"), 1200, common::report::AlignRight}};
    else
        l.columns = {{QStringLiteral("LP"), 800, common::report::AlignLeft},
                     {QStringLiteral("Numer raportu"), 2000, common::report::AlignLeft},
                     {QStringLiteral("Od dnia"), 1100, common::report::AlignLeft},
                     {QStringLiteral("Do dnia"), 1100, common::report::AlignLeft},
                     {QStringLiteral("Obroty P"), 1200, common::report::AlignRight},
                     {QStringLiteral("Obroty R"), 1200, common::report::AlignRight}};
    h += Wciecie + QStringLiteral("Na dzień ") + common::FormatDate(today) + CrLf;
    h += QStringLiteral("KRYTERIA: ") + CrLf;
    if (const QString d = common::report::SqlDatyOpis(k); !d.isEmpty())
        h += QStringLiteral("  (OKRES - ") + d + u')';
    if (const QString d = common::report::SqlDokumentySprzedazyOpis(k); !d.isEmpty())
        h += CrLf + QStringLiteral("  (Dokumenty - ") + d + u')';
    if (const QString d = common::report::SQLKontrahenci(k); !d.isEmpty())
        h += CrLf + QStringLiteral("  (Kontrahenci - ") + d + u')';
    l.header = h;
    return l;
}

void WierszeRaportu(dao::Database &db, int nr, const ReportCriteria &k, common::report::Rows &rows)
{
    if (nr == RaportListaKpKw)
        listaKpKw(db, k, rows);
    else if (nr == RaportRaportyKasowe)
        raportyKasowe(db, rows);
}

void ZainstalujRaporty()
{
    common::report::ReportProgram program{
        {},
        [](int nr, const ReportCriteria &k) { return UkladRaportu(common::CompanyDb, nr, k, vb::Today()); },
        [](int nr, const ReportCriteria &k, common::report::Rows &rows) { WierszeRaportu(common::CompanyDb, nr, k, rows); }};
    program.monthOfListYear = true;
    common::report::SetReportProgram(std::move(program));
    common::report::RegisterRaportPrint();
    // The report menu's items open the criteria window set up for their report.
    for (int nr : {0, 10})
        RegisterWindow(window::ReportCriteria(nr), [nr] { PokazKryteriaRaportu(nr); });
}

void InitOkres(common::report::frmraport_kryteria &w, vb::Date today)
{
    FillYearCombo(*w.lstrok, false, today);
    FillMonthCombo(*w.lstmiesiac, true, today);
    w.lstmiesiac->SetListIndex(vb::Month(today) - 1);
    const QString day = common::FormatDate(today);
    w.txtdata_od->SetText(day);
    w.txtdata_do->SetText(day);
}

void InitRaportKryteria(common::report::frmraport_kryteria &w, int Ktory)
{
    w.InitRaport(Ktory);
    const int shown = Ktory == RaportListaKpKw ? 3 : 1;   // the first tabs the report uses
    for (int t = 0; t < w.kryteria->Tabs(); ++t) {
        w.kryteria->SetTabEnabled(t, t < shown);
        w.kryteria->SetTabVisible(t, t < shown);
    }
    w.kryteria->SetTab(0);
}

void PokazKryteriaRaportu(int Ktory)
{
    const bool fresh = !common::report::frmraport_kryteria::IsLoadedNow();
    common::report::frmraport_kryteria &w = common::report::frmraport_kryteria::Instance();
    common::ShowOrActivate(w);
    if (fresh)
        InitOkres(w, vb::Today());
    InitRaportKryteria(w, Ktory);
}

} // namespace domelta
