#pragma once
// The cash desk's two on-screen reports in the shared report window: 0 "Lista KP i KW" (the KP
// and KW documents of a period with the totals of both kinds) and 10 "Raporty kasowe" (every
// stored cash report), and the set-up of the shared criteria window for them. The reports read
// the database only: the contractors' selection marks stay as stored. The window has no export.
#include "common/report/criteria.h"
#include "common/report/frmraport_kryteria.h"
#include "common/report/reportdata.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"

namespace domelta {

constexpr int RaportListaKpKw = 0;
constexpr int RaportRaportyKasowe = 10;

// The period on a date column as bound values: "Rok" that year, "Miesiąc" that month of the
// year list's year, "Dzień" both days included. A date box that holds no date raises 13.
common::report::SqlCondition WarunekOkresu(const common::report::ReportCriteria &k, const QString &column);

// The header text (from FIRMA, the title, `today` and the criteria) and the columns of a report;
// a number without a report has neither.
common::report::Layout UkladRaportu(dao::Database &db, int nr, const common::report::ReportCriteria &k, vb::Date today);
// Its rows and totals.
void WierszeRaportu(dao::Database &db, int nr, const common::report::ReportCriteria &k, common::report::Rows &rows);

// Hands both reports to the report window and registers its print-out (key "raport").
void ZainstalujRaporty();

// The period controls' first values: the years with today's selected, today's month, both day
// boxes today.
void InitOkres(common::report::frmraport_kryteria &w, vb::Date today);
// The window set up for report 0 (tabs "&Dokumenty", "&Kontrahenci", "&Okres") or 10 (only
// "&Dokumenty"); the other tabs disabled and hidden, the first tab in front.
void InitRaportKryteria(common::report::frmraport_kryteria &w, int Ktory);
// The report menu's item: shows the criteria window (its period controls filled at its first
// showing) set up for the report.
void PokazKryteriaRaportu(int Ktory);

} // namespace domelta
