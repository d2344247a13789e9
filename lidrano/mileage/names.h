#pragma once
// The names under which the mileage and the trip orders register their windows and print-outs:
// the main window's menus and the windows' print buttons use these (this header includes
// nothing, so that any part may name them).

namespace lidrano {

namespace window {
inline constexpr char frmKMEwid[] = "frmKMEwid";
inline constexpr char frmKMryczalt[] = "frmKMryczalt";
inline constexpr char frmKMUstawienia[] = "frmKMUstawienia";
inline constexpr char frmDelegacje[] = "frmDelegacje";
} // namespace window

namespace printkey {
inline constexpr char KM_ewidencja[] = "KM_ewidencja";
inline constexpr char KM_koszty[] = "KM_koszty";
inline constexpr char KM_rozliczenie[] = "KM_rozliczenie";
inline constexpr char KM_ryczalt[] = "KM_ryczalt";
inline constexpr char DEL_polecenie[] = "DEL_polecenie";
} // namespace printkey

} // namespace lidrano
