#pragma once
// The names of domelta's windows and print-outs, each written once: the parts register their
// windows (RegisterWindow, frmglowna.h) and print bodies under these, and the menus and the
// windows open and print by them. They stand here, in the folder of the registries, which every
// part already builds on, so that naming one reaches nowhere up.
#include <QString>

namespace domelta {

namespace window {
// cash/
inline constexpr char frmKpKw[] = "frmKpKw";
inline constexpr char frmprzegladanie[] = "frmprzegladanie";
inline constexpr char frmKontrahenci[] = "frmKontrahenci";
inline constexpr char frmRK[] = "frmRK";
// printing/: the criteria window of report nr, "frmraport_kryteria#nr"
inline constexpr char frmraport_kryteria[] = "frmraport_kryteria";
inline QString ReportCriteria(int nr) { return QStringLiteral("%1#%2").arg(QLatin1String(frmraport_kryteria)).arg(nr); }
} // namespace window

// The print keys of printing/druk.cpp: a cash document and a cash report
inline const QString KluczKpKw = QStringLiteral("kpkw");
inline const QString KluczRaportKasowy = QStringLiteral("rk");

} // namespace domelta
