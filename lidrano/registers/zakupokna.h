#pragma once
// The purchase register's windows as the rest of the program reaches them.
namespace lidrano {

// Registers the purchase entry window FrmEwidZakWpis with the main window (its opener takes
// the menu's argument: 0 "Zakupy", 1 "Zakupy z akcyzą", 10 and 11 the intra-Community
// acquisitions and imports) and with the entry windows that HideEntryForms hides.
void RegisterZakupWindows();

} // namespace lidrano
