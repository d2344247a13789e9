#pragma once
// vostira's four reports: the transfer documents of one kind issued in a chosen period, with
// their total. The report number (the index of the "Raporty" menu item, 0 to 3) selects the
// kind RODZAJ = number + 1; kinds 5 and 6 have no report. Header, columns and rows are built
// here as values; the shared report window shows and prints them.
//
//   common::report::Layout l = vostira::RaportLayout(vostira::ReadFirma(db), k, vb::Today());
//   common::report::Rows r = vostira::RaportRows(db, 0, k);
#include "common/report/criteria.h"
#include "common/report/reportdata.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include "vostira/shell/firma.h"
#include <optional>

namespace vostira {

// The report numbers the menu offers.
inline constexpr int FirstReport = 0, LastReport = 3;
// The document kind a report lists; 0 for a number without a report.
int RaportRodzaj(int nr);

// The period on a date column, with its values bound. "Miesiąc" takes the chosen month of
// every year (the year list plays no part); "Rok" and "Dzień" take whole days, the first and
// the last one included. A date box that holds no date raises 13.
common::report::SqlCondition SqlDaty(const common::report::ReportCriteria &k, const QString &column);

// Why the criteria cannot make a report (empty when they can): with "Dzień" an end before the
// start. Boxes that hold no dates are the criteria window's own check.
QString OdrzucKryteria(const common::report::ReportCriteria &k);

// The header text (CR LF between lines) and the five columns, the same for every report.
// Without a company row the header begins with the title.
common::report::Layout RaportLayout(const std::optional<FirmaRow> &firma, const common::report::ReportCriteria &k,
                                    vb::Date today);

// The documents of the report's kind dated in the period, by date; a running number, the date,
// recipient, title and amount rounded to the grosz; the totals row "Ogółem" with their sum in
// the currency format. Reads only: the contractors' marks stay as they are. A Null text reads
// as empty, a Null amount as 0. A number without a report gives no rows and a zero total.
common::report::Rows RaportRows(dao::Database &db, int nr, const common::report::ReportCriteria &k);

} // namespace vostira
