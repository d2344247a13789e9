#pragma once
// The names under which the reports register their criteria windows, one per report number: the
// main window's "Raporty" items open them by these.
#include <QString>

namespace vostira::window {

inline constexpr char frmraport_kryteria[] = "frmraport_kryteria";
// The criteria window of report nr: "frmraport_kryteria:nr".
inline QString ReportCriteria(int nr) { return QStringLiteral("%1:%2").arg(QLatin1String(frmraport_kryteria)).arg(nr); }

} // namespace vostira::window
