#pragma once
// The names under which the ledger registers its windows: the main window's menus and the other
// windows open them by these (this header includes nothing, so that any part may name them).

namespace lidrano::window {

inline constexpr char frmksiegawpis[] = "frmksiegawpis";
inline constexpr char frmksiegaprzegladanie[] = "frmksiegaprzegladanie";
inline constexpr char frmczynnosciprzegladanie[] = "frmczynnosciprzegladanie";
inline constexpr char FrmWartosciPoczatkowe[] = "FrmWartosciPoczatkowe";
inline constexpr char FrmRemanent[] = "FrmRemanent";
inline constexpr char frmDW[] = "frmDW";
inline constexpr char frmryczalt[] = "frmryczalt";
inline constexpr char frmryczaltprzegladanie[] = "frmryczaltprzegladanie";
inline constexpr char frmKontrahenci[] = "frmKontrahenci";
inline constexpr char frmrodzaj[] = "frmrodzaj";
inline constexpr char frmobroty[] = "frmobroty";

} // namespace lidrano::window
