#pragma once
// The names under which the declarations register their windows: the main window's menus and the
// declarations window open them by these (this header includes nothing, so that any part may
// name them).

namespace lidrano::window {

inline constexpr char frmDeklaracje[] = "frmDeklaracje";
inline constexpr char frmdeklaracjapit5[] = "frmdeklaracjapit5";
inline constexpr char frmdeklaracjapit5L[] = "frmdeklaracjapit5L";

} // namespace lidrano::window

namespace lidrano::printkey {

// The print-outs of the declarations' own dispatcher (drukdeklaracji.cpp)
inline constexpr char pit5a[] = "pit5a";
inline constexpr char pit5b[] = "pit5b";
inline constexpr char vat7[] = "vat7";
inline constexpr char siatka[] = "siatka";

} // namespace lidrano::printkey
