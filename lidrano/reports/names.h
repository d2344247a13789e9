#pragma once
// The name under which the reports register their criteria window: the main window's "Tabele"
// items open it by this, with the report's number (this header includes nothing).

namespace lidrano::window {

inline constexpr char frmraport_kryteria[] = "frmraport_kryteria";

} // namespace lidrano::window
