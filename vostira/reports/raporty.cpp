#include "vostira/reports/raporty.h"

#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace vostira {

using common::report::Column;
using common::report::Layout;
using common::report::Line;
using common::report::ReportCriteria;
using common::report::Rows;
using common::report::SqlCondition;

namespace {

const QString RaportCrLf = QStringLiteral("\r\n");
const QString RaportTwentyBlanks = QString(20, u' ');

QString raportText(const vb::Variant &v) { return v.isNull() ? QString() : vb::CStr(v); }

} // namespace

int RaportRodzaj(int nr) { return nr >= FirstReport && nr <= LastReport ? nr + 1 : 0; }

SqlCondition SqlDaty(const ReportCriteria &k, const QString &column)
{
    if (k.okres == ReportCriteria::Okres::Miesiac)
        return SqlCondition{QStringLiteral("Month(") + column + QStringLiteral(") = ?"),
                            {vb::Variant(static_cast<std::int16_t>(k.miesiac))}};
    // The year and the days are ranges of whole days; the tax year plays no part in them.
    return common::report::SqlDaty(k, column, 0);
}

QString OdrzucKryteria(const ReportCriteria &k)
{
    if (k.okres != ReportCriteria::Okres::Dzien)
        return {};
    const vb::Variant od(vb::Trim(k.dataOd)), d(vb::Trim(k.dataDo));
    if (!vb::IsDate(od) || !vb::IsDate(d))
        return {};
    if (vb::DateValue(d) < vb::DateValue(od))
        return QStringLiteral("Data końcowa okresu (%1) jest wcześniejsza niż początkowa (%2).")
            .arg(vb::Trim(k.dataDo), vb::Trim(k.dataOd));
    return {};
}

Layout RaportLayout(const std::optional<FirmaRow> &firma, const ReportCriteria &k, vb::Date today)
{
    Layout l;
    QString &h = l.header;
    if (firma) {
        h += firma->nazwa + RaportCrLf;
        h += firma->kod + u' ' + firma->miasto + u',' + firma->ulica + u' ' + firma->nrDomu + u' ' + firma->nrLokalu;
        h += RaportCrLf + RaportCrLf + RaportTwentyBlanks;
    }
    // Every report carries the one title.
    h += QStringLiteral("Raport ") + QStringLiteral("Przelewy bankowe");
    h += RaportTwentyBlanks + QStringLiteral("Na dzień ") + common::FormatDate(today) + RaportCrLf;
    h += QStringLiteral("KRYTERIA: ") + RaportCrLf;
    if (const QString okres = common::report::SqlDatyOpis(k); !okres.isEmpty())
        h += QStringLiteral("  (OKRES - ") + okres + u')';
    // The reports have no document criterion, so no "Dokumenty" line.
    if (const QString kontrahenci = common::report::SQLKontrahenci(k); !kontrahenci.isEmpty())
        h += RaportCrLf + QStringLiteral("  (Kontrahenci - ") + kontrahenci + u')';
    l.columns = {Column{QStringLiteral("LP"), 800, common::report::AlignLeft},
                 Column{QStringLiteral("Data"), 1100, common::report::AlignLeft},
                 Column{QStringLiteral("Kontrahent"), 2500, common::report::AlignLeft},
                 Column{QStringLiteral("Treść"), 2500, common::report::AlignLeft},
                 Column{QStringLiteral("Wartość"), 1200, common::report::AlignRight}};
    return l;
}

Rows RaportRows(dao::Database &db, int nr, const ReportCriteria &k)
{
    Rows out;
    vb::Currency total;
    if (const int rodzaj = RaportRodzaj(nr); rodzaj != 0) {
        QString sql = QStringLiteral("SELECT DATA_DOKUMENTU, KLIENT_NAZWA, ZA_DOKUMENT_NAZWA, WARTOSC FROM PRZELEWY "
                                     "WHERE RODZAJ = ?");
        dao::Params params{vb::Variant(static_cast<std::int16_t>(rodzaj))};
        common::report::AppendAnd(sql, params, SqlDaty(k, QStringLiteral("DATA_DOKUMENTU")));
        // Documents of one day keep the order they were issued in.
        sql += QStringLiteral(" ORDER BY DATA_DOKUMENTU, ID");
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenForwardOnly, dao::dbReadOnly, params);
        int c = 0;
        while (!rs.EOF()) {
            const vb::Variant date = rs[QStringLiteral("DATA_DOKUMENTU")].Value();
            const vb::Variant value = rs[QStringLiteral("WARTOSC")].Value();
            const vb::Currency amount =
                vb::RoundHalfAwayFromZero(value.isNull() ? vb::Currency() : value.toCurrency(), 2);
            total = total + amount;
            Line line{QString::number(++c), {}};
            line.cells << (date.isNull() ? QString() : common::FormatDate(date))
                       << raportText(rs[QStringLiteral("KLIENT_NAZWA")].Value())
                       << raportText(rs[QStringLiteral("ZA_DOKUMENT_NAZWA")].Value())
                       << common::print::FormatKwota(amount);
            out.rows.push_back(std::move(line));
            rs.MoveNext();
        }
        rs.Close();
    }
    out.totals.push_back(Line{QStringLiteral("Ogółem"), {common::FormatCurrency(vb::Variant(total))}});
    return out;
}

} // namespace vostira
