#pragma once
// The names under which the imports and exports register their windows: the main window's menus
// open them by these (this header includes nothing, so that any part may name them).

namespace lidrano::window {

inline constexpr char frmimport_m[] = "frmimport_m";
inline constexpr char frmimportKPIRDos[] = "frmimportKPIRDos";
inline constexpr char FrmImportMagDos[] = "FrmImportMagDos";
inline constexpr char frmImportKPiRWin[] = "frmImportKPiRWin";
inline constexpr char frmImportzKadr[] = "frmImportzKadr";
inline constexpr char frmEksport[] = "frmEksport";

} // namespace lidrano::window
