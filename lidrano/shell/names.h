#pragma once
// The names under which the shell registers its windows and print-outs, and the base of the tax
// constants' year tables that its window frmStale keeps: the main window's menus open the windows
// by these, the registrations and the queries use the same constants (this header includes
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

// GetYearTable and YearTableName add the year's two digits ("STALE" in 2024 is "STALE24").
namespace yeartable {
inline constexpr char STALE[] = "STALE";
} // namespace yeartable

} // namespace lidrano
