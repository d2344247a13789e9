#pragma once
// The names of vostira's windows and print-outs, each written once: every part registers its
// windows (RegisterWindow, frmglowna.h) and its print bodies (RegisterBody, druk.h) under these,
// and the menus and the windows open and print by them. They stand here, in the folder of the
// registries, which every part already builds on, so that naming one reaches nowhere up.
#include <QString>

namespace vostira {

namespace window {
// shell/
inline constexpr char frmfirma[] = "frmfirma";
inline constexpr char frmKontrahenci[] = "frmKontrahenci";
inline constexpr char frmUstawienia[] = "frmUstawienia";
inline constexpr char frmImportFirm[] = "frmImportFirm";
inline constexpr char frmImport[] = "frmImport";
// transfers/
inline constexpr char frmprzelew[] = "frmprzelew";
inline constexpr char frmZbiorowka[] = "frmZbiorowka";
inline constexpr char frmzap_term[] = "frmzap_term";
inline constexpr char frmprzegladanie[] = "frmprzegladanie";
inline constexpr char frmslzapl_term[] = "frmslzapl_term";
// Not windows: the contractors' list reloaded and the search for due payments that a company's
// opening runs.
inline constexpr char ReloadKontrahenci[] = "reload:frmKontrahenci";
inline constexpr char FindDuePayments[] = "due:frmzap_term";
// reports/: the criteria window of report nr, "frmraport_kryteria:nr"
inline constexpr char frmraport_kryteria[] = "frmraport_kryteria";
inline QString ReportCriteria(int nr) { return QStringLiteral("%1:%2").arg(QLatin1String(frmraport_kryteria)).arg(nr); }
} // namespace window

namespace printkey {
inline constexpr char dprzelew[] = "dprzelew";         // printing/dispatch.cpp
inline constexpr char dprzelewZus[] = "dprzelewZus";   // printing/dispatch.cpp
inline constexpr char zbiorowka[] = "zbiorowka";       // reports/instalacja.cpp
} // namespace printkey

} // namespace vostira
