#pragma once
// The ledger's windows as the rest of the program reaches them: the main window's registry of
// openers, the entry windows that HideEntryForms hides, the date picker of the date boxes, the
// contractors window that the partner lookup and the search window drive, and the reload of the
// dictionaries when another company opens.
namespace forms {
class Form;
}

namespace lidrano {

// Registers frmksiegawpis (its opener takes the kind, 0 a sale or 1 a purchase), the contractors
// window frmKontrahenci and the kinds of turnover frmobroty, and binds the calendar, the partner
// lookup's window and the search window's find.
void RegisterLedgerWindows();

// The help page lidrano.htm of the program's folder in the page viewer, owned by the window.
void PokazStronePomocy(forms::Form &owner);

} // namespace lidrano
