#pragma once
// The names under which the shell registers its windows and print-outs: the main window's menus
// open them by these, and the registrations use the same constants (this header includes
// nothing, so that any part may name them).

namespace lidrano {

namespace window {
inline constexpr char frmFirmaDane[] = "frmFirmaDane";
inline constexpr char frmWspolnicy[] = "frmWspolnicy";
inline constexpr char frmRodzajFirmy[] = "frmRodzajFirmy";
inline constexpr char frmStale[] = "frmStale";
inline constexpr char FrmNarzedzia[] = "FrmNarzedzia";
inline constexpr char frmUstawienia[] = "frmUstawienia";
inline constexpr char FrmWydrukiMiesieczne[] = "FrmWydrukiMiesieczne";
inline constexpr char frmo[] = "frmo";
inline constexpr char frmhotline[] = "frmhotline";
} // namespace window

namespace printkey {
inline constexpr char ustawienia[] = "ustawienia";
} // namespace printkey

} // namespace lidrano
