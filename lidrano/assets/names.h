#pragma once
// The names under which the fixed assets register their windows: the main window's menus open
// them by these (this header includes nothing, so that any part may name them).

namespace lidrano::window {

inline constexpr char frmAmorWpis[] = "frmAmorWpis";
inline constexpr char frmAmorPrzeg[] = "frmAmorPrzeg";

} // namespace lidrano::window
