#pragma once
// The keys under which the cash desk's print-outs are registered (druk.cpp) and the names of the
// report criteria windows (raporty.cpp): the windows and the menus use these.
#include <QString>

namespace domelta {

inline const QString KluczKpKw = QStringLiteral("kpkw");
inline const QString KluczRaportKasowy = QStringLiteral("rk");

namespace window {
inline constexpr char frmraport_kryteria[] = "frmraport_kryteria";
// The criteria window of report nr: "frmraport_kryteria#nr".
inline QString ReportCriteria(int nr) { return QStringLiteral("%1#%2").arg(QLatin1String(frmraport_kryteria)).arg(nr); }
} // namespace window

} // namespace domelta
