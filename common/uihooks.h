#pragma once
// What the foundation's computations need of the windows, as small interfaces: they fill
// lists through ListTarget and reach the few windows they drive (date range, calendar, owners, partner window) through the openers set here. The
// program binds them to its forms at start-up; tests bind scripted stand-ins.
#include "platform/forms/constants.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace common {

// Messages and input boxes go through the forms layer's dialog service (forms::MsgBox,
// forms::InputBox), which tests script.

// The program's title, shown by messages that carry no title of their own.
QString ProgramTitle();

// ---- Lists: the members of a combo or list box the fillers use
class ListTarget {
public:
    virtual ~ListTarget() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const QString &text) = 0;
    virtual int ListCount() const = 0;
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
};

// Any box with those members (forms::ComboBox, forms::ListBox) as a ListTarget:
//   common::ListOf box(*lstobroty);  common::FillObrotyCombo(box, true);
template <class Box>
class ListOf final : public ListTarget {
public:
    explicit ListOf(Box &box) : box_(box) {}
    void Clear() override { box_.Clear(); }
    void AddItem(const QString &text) override { box_.AddItem(text); }
    int ListCount() const override { return box_.ListCount(); }
    int ListIndex() const override { return box_.ListIndex(); }
    void SetListIndex(int index) override { box_.SetListIndex(index); }

private:
    Box &box_;
};

// ---- The date-range dialog ("Zakres dat") as AskDateRange drives it
class DateRangeDialog {
public:
    virtual ~DateRangeDialog() = default;
    virtual void SetOptionEnabled(int option, bool enabled) = 0;   // 0 "Rok:", 1 "Miesiąc:", 2 "Dzień od - do:"
    virtual void SelectOption(int option) = 0;                     // as a click on the option
    virtual bool ShowModal() = 0;                                  // true after OK
    virtual int SelectedOption() const = 0;
    virtual QString YearText() const = 0;                          // the year list's text
    virtual int MonthIndex() const = 0;                            // the month list's position, 0 = January
    virtual QString DateText(int box) const = 0;                   // box 0 first day, 1 last day
};
void SetDateRangeDialogFactory(std::function<std::unique_ptr<DateRangeDialog>()> factory);
std::unique_ptr<DateRangeDialog> MakeDateRangeDialog();           // null when none is set

// ---- The month calendar as the date picker drives it
class CalendarDialog {
public:
    virtual ~CalendarDialog() = default;
    virtual bool ShowModal() = 0;              // true after OK
    virtual QString YearText() const = 0;      // the year list's text
    virtual int MonthIndex() const = 0;        // the month list's position, 0 = January
    virtual int Day() const = 0;               // the chosen day of the month
};
void SetCalendarDialogFactory(std::function<std::unique_ptr<CalendarDialog>()> factory);
std::unique_ptr<CalendarDialog> MakeCalendarDialog();

// ---- The owners dialog of the declarations: a multi-select list of owners in the order the
// program keeps their keys
class OwnersDialog {
public:
    virtual ~OwnersDialog() = default;
    virtual bool ShowModal() = 0;                         // true after OK
    virtual std::vector<int> SelectedRows() const = 0;    // list positions chosen
};
void SetOwnersDialogFactory(std::function<std::unique_ptr<OwnersDialog>()> factory);
std::unique_ptr<OwnersDialog> MakeOwnersDialog();

// ---- The partner window, shown modeless for PartnerListCaller; with startNew it also starts
// a new partner named after the calling window's partner box.
void SetPartnerWindowOpener(std::function<void(bool startNew)> opener);
void OpenPartnerWindow(bool startNew);

// ---- The tools window's sort choice for renumbering: true when "wg numerów dokumentów" is
// chosen, false for "wg kolejności wpisów z danego dnia" (its default, used when none is set).
void SetRenumberOrderSource(std::function<bool()> byDocumentNumber);
bool RenumberByDocumentNumber();

// Drops every binding above (tests).
void ResetUiHooks();

} // namespace common
