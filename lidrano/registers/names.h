#pragma once
// The names under which the VAT registers register their windows: the main window's menus open
// them by these (this header includes nothing, so that any part may name them).

namespace lidrano::window {

inline constexpr char FrmEwidSprzWpis[] = "FrmEwidSprzWpis";
inline constexpr char FrmEwidZakWpis[] = "FrmEwidZakWpis";
inline constexpr char frmEwidPrzegladanie[] = "frmEwidPrzegladanie";
inline constexpr char frmbrwpis[] = "frmbrwpis";
inline constexpr char frmbrrozlicz[] = "frmbrrozlicz";

} // namespace lidrano::window
