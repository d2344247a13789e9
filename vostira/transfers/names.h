#pragma once
// The names under which the transfers register their windows: the main window's menus and the
// other windows open them by these (this header includes nothing, so that any part may name
// them).

namespace vostira::window {

inline constexpr char frmprzelew[] = "frmprzelew";
inline constexpr char frmZbiorowka[] = "frmZbiorowka";
inline constexpr char frmzap_term[] = "frmzap_term";
inline constexpr char frmprzegladanie[] = "frmprzegladanie";
inline constexpr char frmslzapl_term[] = "frmslzapl_term";
// Not a window: the search for due payments that a company's opening runs.
inline constexpr char FindDuePayments[] = "due:frmzap_term";

} // namespace vostira::window
