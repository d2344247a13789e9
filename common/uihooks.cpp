#include "common/uihooks.h"
#include "common/programstate.h"
#include "common/settings.h"
#include <QtGlobal>

namespace common {

namespace {

Prompts g_prompts;
std::function<std::unique_ptr<DateRangeDialog>()> g_dateRange;
std::function<std::unique_ptr<CalendarDialog>()> g_calendar;
std::function<std::unique_ptr<OwnersDialog>()> g_owners;
std::function<void(bool)> g_partnerWindow;
std::function<bool()> g_renumberOrder;

} // namespace

void SetPrompts(Prompts prompts) { g_prompts = std::move(prompts); }

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    if (g_prompts.msgBox)
        return g_prompts.msgBox(prompt, buttons, title);
    qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(prompt));
    switch (buttons & 7) {
    case forms::vbAbortRetryIgnore: return forms::vbAbort;
    case forms::vbYesNoCancel:
    case forms::vbYesNo: return forms::vbYes;
    case forms::vbRetryCancel: return forms::vbRetry;
    default: return forms::vbOK;
    }
}

std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &def)
{
    if (g_prompts.inputBox)
        return g_prompts.inputBox(prompt, title, def);
    qWarning("%s: %s (no answer)", qUtf8Printable(title), qUtf8Printable(prompt));
    return std::nullopt;
}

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
    g_prompts = Prompts();
    g_dateRange = nullptr;
    g_calendar = nullptr;
    g_owners = nullptr;
    g_partnerWindow = nullptr;
    g_renumberOrder = nullptr;
}

} // namespace common
