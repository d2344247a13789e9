#pragma once
// The criteria of an on-screen report, as the criteria window hands them over: the period, the
// kind of turnover and what the criteria tabs allow. The reports turn them into conditions
// with bound parameters (never into SQL text with the user's values in it), and the report
// header into descriptions.
//
//   common::report::SqlCondition daty = common::report::SqlDaty(k, QStringLiteral("data_zdarzenia"), TaxYear);
//   sql += QStringLiteral(" AND ") + daty.sql;   params += daty.params;
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>

namespace common::report {

struct ReportCriteria {
    enum class Okres : int { Brak = -1, Rok = 0, Miesiac = 1, Dzien = 2 };
    Okres okres = Okres::Rok;
    int rok = 0;                // the year of the year list ("Rok")
    int miesiac = 1;            // 1-12 ("Miesiąc": that month of the working tax year)
    QString dataOd, dataDo;     // the two date boxes as typed ("Dzień": the first and last day)
    int obroty = -1;            // the kind of turnover: its position in the OBROTY list by ID; -1 all
    QString obrotyOpis = QStringLiteral("Wszystkie");   // the entry shown in the turnover list
    // The tabs of the criteria window that are enabled (every report of lidrano enables all).
    bool okresTab = true, kontrahenciTab = true, obrotyTab = true;
};

// What the criteria window shows when it opens: the working tax year (where a program keeps
// none, taxYear 0, the year of the working date), and the month and day of the working date
// (today while none is set) when it lies in that year; else the year's last month (a past year)
// or first month (a later one), and the whole year as the day range.
struct CriteriaStart {
    int rok = 0;
    int miesiac = 1;
    vb::Date dataOd, dataDo;
};
CriteriaStart CriteriaStartFor(int taxYear, vb::Date workDate, vb::Date today);

// A condition and the values of its '?' markers, in order. An empty condition selects all.
struct SqlCondition {
    QString sql;
    dao::Params params;
    bool empty() const { return sql.isEmpty(); }
};

// Appends " AND " and the condition (nothing for an empty one) to the query and its values.
void AppendAnd(QString &sql, dao::Params &params, const SqlCondition &condition);

// The period on a date column: from the first day of the period up to, not including, the day
// after its last day, so that a date with a time of day on the last day is inside. "Rok": the
// year of the list; "Miesiąc": the month of the working tax year (never the list's year);
// "Dzień": the two dates of the boxes, both days included (a first day after the last selects
// nothing). A date box that holds no date raises 13. Empty for Okres::Brak.
SqlCondition SqlDaty(const ReportCriteria &k, const QString &column, int taxYear);
// The kind of turnover on a group column: "<column> = ?" with its position; empty for all kinds.
SqlCondition SqlObroty(const ReportCriteria &k, const QString &column);

// The descriptions of the report header: "Za rok 2023", "Za miesiąc 5" (the number),
// "Za okres od <text> do <text>"; empty when the period tab is disabled.
QString SqlDatyOpis(const ReportCriteria &k);
// "wszystkie" unless the turnover tab is disabled (then empty).
QString SqlDokumentySprzedazyOpis(const ReportCriteria &k);
// "wszyscy" unless the partners tab is disabled (then empty).
QString SQLKontrahenci(const ReportCriteria &k);
// The turnover list's entry: the kind's name or "Wszystkie".
QString SqlObrotyOpis(const ReportCriteria &k);

} // namespace common::report
