#pragma once
// The names under which vostira's shell registers its windows: the main window's menus open them
// by these (this header includes nothing, so that any part may name them).

namespace vostira::window {

inline constexpr char frmfirma[] = "frmfirma";
inline constexpr char frmKontrahenci[] = "frmKontrahenci";
inline constexpr char frmUstawienia[] = "frmUstawienia";
inline constexpr char frmImportFirm[] = "frmImportFirm";
inline constexpr char frmImport[] = "frmImport";
// Not a window: the contractors' list reloaded when a company opens.
inline constexpr char ReloadKontrahenci[] = "reload:frmKontrahenci";

} // namespace vostira::window
