#pragma once
// The names under which the cash windows register: the main window's menus and the browse
// window open them by these (this header includes nothing, so that any part may name them).

namespace domelta::window {

inline constexpr char frmKpKw[] = "frmKpKw";
inline constexpr char frmprzegladanie[] = "frmprzegladanie";
inline constexpr char frmKontrahenci[] = "frmKontrahenci";
inline constexpr char frmRK[] = "frmRK";

} // namespace domelta::window
