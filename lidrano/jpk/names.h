#pragma once
// The names under which the JPK files register their windows: the main window's menus open them
// by these (this header includes nothing, so that any part may name them). The two older files
// are menu commands, registered under their items' names.

namespace lidrano::window {

inline constexpr char frm_JPK[] = "frm_JPK";
inline constexpr char mnuJPK[] = "mnuJPK";
inline constexpr char mnuJPK3[] = "mnuJPK3";

} // namespace lidrano::window
