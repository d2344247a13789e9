#pragma once
// The ledger's windows as the rest of the program reaches them: the main window's registry of
// openers, the entry windows that HideEntryForms hides, the date picker of the date boxes, the
// contractors window that the partner lookup and the search window drive, and what a company open
// reloads in them.
namespace forms {
class Form;
class ComboBox;
} // namespace forms

namespace lidrano {

// Registers the ledger's windows with the main window's opener registry (frmksiegawpis takes
// the kind, 0 a sale or 1 a purchase; frmksiegaprzegladanie, frmczynnosciprzegladanie,
// FrmWartosciPoczatkowe, FrmRemanent, frmDW, the lump-sum record's entry frmryczalt (the kind,
// as frmksiegawpis) and browse frmryczaltprzegladanie, the contractors window frmKontrahenci, the kinds of
// sale and purchase frmrodzaj (0 sales, 1 purchases) and the kinds of turnover frmobroty), the
// entry windows HideEntryForms hides, the calendar, the partner lookup's window and the search
// window's find, and the reloads of a company open: a loaded browse window runs its query again,
// the opening values show the new company's, the stock-takes list, the kinds of turnover and the
// contractors are read again.
void RegisterLedgerWindows();

// The program's help page for a window (its help button), in the page viewer owned by it.
void ShowLedgerHelp(forms::Form &form);

// Fills a window's kinds-of-turnover list (a failure shows the error box); with shownByFlag it
// shows only for a company that keeps kinds of turnover (ObrotyFlag 1), still filled otherwise.
void FillObrotyList(forms::ComboBox &list, bool withAll, bool shownByFlag = true);

} // namespace lidrano
