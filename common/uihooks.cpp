#include "common/uihooks.h"
#include "common/programstate.h"
#include "common/settings.h"
#include <QtGlobal>

namespace common {

namespace {

std::function<std::unique_ptr<DateRangeDialog>()> g_dateRange;
std::function<std::unique_ptr<CalendarDialog>()> g_calendar;
std::function<std::unique_ptr<OwnersDialog>()> g_owners;
std::function<void(bool)> g_partnerWindow;
std::function<bool()> g_renumberOrder;

} // namespace

QString ProgramTitle() { return CurrentProgram().productName; }

void SetDateRangeDialogFactory(std::function<std::unique_ptr<DateRangeDialog>()> factory) { g_dateRange = std::move(factory); }
std::unique_ptr<DateRangeDialog> MakeDateRangeDialog() { return g_dateRange ? g_dateRange() : nullptr; }

void SetCalendarDialogFactory(std::function<std::unique_ptr<CalendarDialog>()> factory) { g_calendar = std::move(factory); }
std::unique_ptr<CalendarDialog> MakeCalendarDialog() { return g_calendar ? g_calendar() : nullptr; }

void SetOwnersDialogFactory(std::function<std::unique_ptr<OwnersDialog>()> factory) { g_owners = std::move(factory); }
std::unique_ptr<OwnersDialog> MakeOwnersDialog() { return g_owners ? g_owners() : nullptr; }

void SetPartnerWindowOpener(std::function<void(bool startNew)> opener) { g_partnerWindow = std::move(opener); }

void OpenPartnerWindow(bool startNew)
{
    if (g_partnerWindow)
        g_partnerWindow(startNew);
    else
        qWarning("No partner window is bound (caller %s)", qUtf8Printable(PartnerListCaller));
}

void SetRenumberOrderSource(std::function<bool()> byDocumentNumber) { g_renumberOrder = std::move(byDocumentNumber); }
bool RenumberByDocumentNumber() { return g_renumberOrder ? g_renumberOrder() : false; }

void ResetUiHooks()
{
    g_dateRange = nullptr;
    g_calendar = nullptr;
    g_owners = nullptr;
    g_partnerWindow = nullptr;
    g_renumberOrder = nullptr;
}

} // namespace common
