#pragma once
// The ledger's windows as the rest of the program reaches them: the main window's registry of
// openers, the entry windows that HideEntryForms hides, and the date picker of the date boxes.
namespace lidrano {

// Registers frmksiegawpis (its opener takes the kind, 0 a sale or 1 a purchase) and binds the
// calendar. The contractors and kinds-of-turnover windows are not here yet.
void RegisterLedgerWindows();

} // namespace lidrano
