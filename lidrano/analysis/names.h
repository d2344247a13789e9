#pragma once
// The name under which the ledger analysis registers its window: the main window's menu and
// toolbar open it by this (this header includes nothing, so that any part may name it).

namespace lidrano::window {

inline constexpr char frmAnaliza[] = "frmAnaliza";

} // namespace lidrano::window
