#pragma once
// The sales register's windows as the rest of the program reaches them: the main window's
// sales register menu opens the entry window, which HideEntryForms hides with the others.
namespace lidrano {

// Registers FrmEwidSprzWpis: its opener takes the menu item's index as the kind of sale (0 a
// sale, 1 a sale with excise, 2 revenue not subject to VAT) and opens a new entry. The browse
// window corrects a stored sale through FrmEwidSprzWpis::Tryb (mode 2) and PokazId.
void RegisterSalesWindows();

} // namespace lidrano
