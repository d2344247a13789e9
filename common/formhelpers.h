#pragma once
// Helpers every window uses: placing a form on the screen or in the main window, bringing a
// child window up, filling the fixed year, month and quarter lists, formatting dates, numbers
// and amounts for display, reading an amount typed with spaces, and selecting a box's text.
//
// Every child form follows one pattern: its load calls SetUpWindow (windowsetup.h) with its
// design size (CenterInMainWindow, which raises the busy count), its button captions and its
// keys (Enter moves on, F10 is OK), fills its lists, and lowers the busy count at its end; its
// input boxes filter keys, select their text on focus and check themselves on leaving
// (fieldcheck.h); OK runs CheckFormFields and CheckRequired before it writes. The main window
// opens child windows through ShowOrActivate.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace forms {
class Form;
class Control;
class ComboBox;
class ListControl;
class OptionButton;
template <class T> class ControlArray;
} // namespace forms

namespace common {

// ---- The main window (the MDI frame) the child windows are placed in
void SetMainWindow(forms::Form *frame);
forms::Form *MainWindow();   // null before start-up shows it

// ---- Placing and showing forms (twips)
// Raises the busy count, then centres the form in the main window's client area with that size
// (on the screen while there is no main window; a dialog that is no child window, over the main
// window as CenterOnScreen). The icon id is 0 in every caller.
void CenterInMainWindow(forms::Form &form, double width, double height, int iconId = 0);
// "The screen" of the two below is the main window while it shows, so that a small dialog opens
// over the program wherever it is on the desktop; the screen itself before and without it.
void CenterOnScreen(forms::Form &form, double width, double height, int iconId = 0);
// A form in the normal state centred on the screen, its size kept; nothing otherwise.
void CenterOnScreenIfNormal(forms::Form &form);
// A form in the normal state centred in the main window's client area, with the given size
// (both or neither) or its own; nothing otherwise.
void CenterInMainClient(forms::Form &form, std::optional<double> width = {}, std::optional<double> height = {});
// Position, size and state of the main window from the program's "Load" settings, clipped to
// the screen. A setting that cannot be read leaves the window as it is.
void RestoreMainWindow(forms::Form &form);
bool IsFormShown(const forms::Form &form);
// Shows a child window, or brings an open one to the front (a minimised one is restored).
void ShowOrActivate(forms::Form &form);
// The QueryUnload of a window that lives as long as the company is open (the dictionaries): the
// close box and an unload from code only hide it, unless the company open is reloading it
// (ReloadingKontrahenci); other causes unload it.
void HideInsteadOfUnload(forms::Form &form, int &cancel, int unloadMode);
// The entry forms that HideEntryForms hides, in the order given; each accessor loads its form.
// Their subsystems register them.
void SetEntryForms(std::vector<std::function<forms::Form &()>> forms);
// One more entry form, registered by its subsystem (after those set so far).
void AddEntryForm(std::function<forms::Form &()> form);
void HideEntryForms();
// Gives the control the focus and selects its text (up to 255 characters); never fails.
void SelectAllText(forms::Control &control);
// The index of the first button that is on; -1 when none is.
int GetSelectedOption(const forms::ControlArray<forms::OptionButton> &options);

// ---- Lists (each adds to what the box holds; FillQuarterMonths clears it first)
// "1999" up to the current year (at least "2023"); unless noDefault, shows the current year (the last year of the list when
// the current year is not in it and the box takes only listed values).
void FillYearCombo(forms::ComboBox &combo, bool noDefault = false);
void FillYearComboFrom1998(forms::ComboBox &combo, bool noDefault = false);
// The twelve month names (and "-Wszystkie-"); the current month selected.
void FillMonthCombo(forms::ListControl &combo, bool withAll);
// "01" .. "04" (and "-Wszystkie-"); the first selected.
void FillQuarterCombo(forms::ListControl &combo, bool withAll);
// Clears the box, then the three month names of the quarter (1-4) (and "-Wszystkie-"); the
// first selected.
void FillQuarterMonths(forms::ListControl &combo, int quarter, bool withAll);

// ---- Text and numbers
QString GetMonthName(int month);              // "Styczeń" .. "Grudzień"; "" outside 1-12
QString FormatDate(vb::Date date);            // dd-mm-yyyy whatever the regional separator
QString FormatDate(const vb::Variant &date);
// "Standard" (two decimals, grouped), or n decimals in "### ### ### ##0." + n zeros; trimmed.
// Null raises 94; a value that is no number comes back as its text.
QString FormatNumber(const vb::Variant &value, std::optional<int> decimals = {});
// The regional currency format ("1 234,50 zł"), not trimmed. Null raises 94.
QString FormatCurrency(const vb::Variant &value);
// The same of an amount, formatted from its exact value (no text in between).
QString FormatCurrency(vb::Currency amount);
QString RemoveSpaces(QString text);           // trimmed and without any blank
// A typed amount as the conversion reads it: trimmed, without blanks (spaces and the no-break
// spaces that grouped amounts are pasted with) and without a closing "zł": "1 234,50 zł" gives
// "1234,50".
QString AmountText(QString text);
// The amount of a typed text (the caller's text is left as AmountText makes it); 0 for an
// empty or unreadable text.
vb::Currency ParseAmount(QString &text);
// The same, but a text that is no amount raises the conversion error (13) to the caller, which
// checked the text before or handles the error; an empty text is 0.
vb::Currency ParseAmountOrRaise(QString &text);

} // namespace common
