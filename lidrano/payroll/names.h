#pragma once
// The name under which the payroll registers its window: the main window's menu opens it by this
// (this header includes nothing, so that any part may name it).

namespace lidrano::window {

inline constexpr char frmMiniPlace[] = "frmMiniPlace";

} // namespace lidrano::window
