#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/yeartables.h"
#include "platform/forms/form.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"
#include <QPointer>
#include <cmath>

namespace common {

namespace {

QPointer<forms::Form> g_mainWindow;
std::vector<std::function<forms::Form &()>> g_entryForms;

const char16_t *const MonthNames[12] = {u"Styczeń", u"Luty",     u"Marzec",    u"Kwiecień", u"Maj",      u"Czerwiec",
                                        u"Lipiec",  u"Sierpień", u"Wrzesień",  u"Październik", u"Listopad", u"Grudzień"};
const QString AllItem = QStringLiteral("-Wszystkie-");

// The area child windows are centred in: the main window's client area, else the screen.
void clientSize(double &w, double &h)
{
    if (forms::Form *main = MainWindow()) {
        w = main->ScaleWidth();
        h = main->ScaleHeight();
    } else {
        w = forms::Screen::Width();
        h = forms::Screen::Height();
    }
}

// The area a window of its own is centred in, in screen twips: the main window while it shows,
// so that a small dialog opens over the program wherever the program is; else the screen.
struct Area {
    double left = 0, top = 0, width = 0, height = 0;
};
Area dialogArea(const forms::Form &form)
{
    forms::Form *main = MainWindow();
    if (main && main != &form && main->IsShown() && main->WindowState() != forms::vbMinimized)
        return {main->Left(), main->Top(), main->Width(), main->Height()};
    return {0, 0, forms::Screen::Width(), forms::Screen::Height()};
}

// VB's "\": both sides rounded to whole numbers, the quotient truncated toward zero.
double halfRoundedDown(double difference)
{
    const auto whole = static_cast<long long>(vb::Round(difference));
    return static_cast<double>(whole / 2);
}

void fillYears(forms::ComboBox &combo, int first, bool noDefault)
{
    const std::vector<int> years = YearListYears(first);
    for (int y : years)
        combo.AddItem(QString::number(y));
    if (noDefault)
        return;
    const int year = vb::Year(vb::Today());
    if (year >= first && year <= years.back())
        combo.SetText(QString::number(year));
    else if (combo.Style() == forms::vbComboDropdownList)
        combo.SetListIndex(combo.ListCount() - 1);   // the year is not offered: the last one that is
    else
        combo.SetText(QString::number(year));
}

} // namespace

// ---- The main window

void SetMainWindow(forms::Form *frame) { g_mainWindow = frame; }
forms::Form *MainWindow() { return g_mainWindow && !g_mainWindow->retired() ? g_mainWindow.data() : nullptr; }

// ---- Placing and showing forms

void CenterInMainWindow(forms::Form &form, double width, double height, int iconId)
{
    (void)iconId;
    SetBusyCursor(0);
    if (!form.MDIChild()) {   // a dialog of its own: over the main window
        CenterOnScreen(form, width, height, iconId);
        return;
    }
    double w = 0, h = 0;
    clientSize(w, h);
    // A window larger than the client area starts at its corner: its title bar stays in reach
    // and the rest scrolls into view.
    form.Move(std::max(0.0, (w - width) / 2), std::max(0.0, (h - height) / 2), width, height);
}

void CenterOnScreen(forms::Form &form, double width, double height, int iconId)
{
    (void)iconId;
    const Area a = dialogArea(form);
    form.Move(a.left + (a.width - width) / 2, a.top + (a.height - height) / 2, width, height);
}

void CenterOnScreenIfNormal(forms::Form &form)
{
    if (form.WindowState() != forms::vbNormal)
        return;
    const Area a = dialogArea(form);
    form.Move(a.left + halfRoundedDown(a.width - form.Width()), a.top + halfRoundedDown(a.height - form.Height()),
              form.Width(), form.Height());
}

void CenterInMainClient(forms::Form &form, std::optional<double> width, std::optional<double> height)
{
    if (form.WindowState() != forms::vbNormal)
        return;
    double w = 0, h = 0;
    clientSize(w, h);
    double fw = form.Width(), fh = form.Height();
    if (width && height) {
        fw = vb::Round(*width);
        fh = vb::Round(*height);
    }
    form.Move(std::max(0.0, halfRoundedDown(w - fw)), std::max(0.0, halfRoundedDown(h - fh)), fw, fh);
}

void RestoreMainWindow(forms::Form &form)
{
    const QString app = CurrentProgram().registryApp;
    const QString section = QString::fromLatin1(LoadSection);
    long left = 0, top = 0, width = 0, height = 0;
    int state = 0;
    try {
        left = vb::CLng(vb::GetSetting(app, section, QStringLiteral("Left")));
        top = vb::CLng(vb::GetSetting(app, section, QStringLiteral("Top")));
        width = vb::CLng(vb::GetSetting(app, section, QStringLiteral("Width")));
        height = vb::CLng(vb::GetSetting(app, section, QStringLiteral("Height")));
        state = vb::CByte(vb::GetSetting(app, section, QStringLiteral("WinState")));
    } catch (const vb::VbError &) {
        return;   // settings changed outside the program: the window keeps its place
    }
    const double sw = forms::Screen::Width(), sh = forms::Screen::Height();
    if (sw < width) {
        width = static_cast<long>(sw);
        left = 0;
    }
    if (sh < height) {
        height = static_cast<long>(sh);
        top = 0;
    }
    if (sw < left + width)
        left = 0;
    if (sh < top + height)
        top = 0;
    if (state == 0 || state == 1) {
        form.SetWindowState(forms::vbNormal);
        form.Move(left, top, width, height);
    } else if (state == 2) {
        form.Move(left, top, width, height);
        form.SetWindowState(forms::vbMaximized);
    }
}

bool IsFormShown(const forms::Form &form) { return form.IsShown(); }

void ShowOrActivate(forms::Form &form)
{
    SetBusyCursor(0);
    if (IsFormShown(form) && form.WindowState() != forms::vbMinimized) {
        form.ZOrder(0);
    } else {
        if (IsFormShown(form))
            form.SetWindowState(forms::vbNormal);
        form.Show(forms::vbModeless);
    }
    SetBusyCursor(-1);
}

void HideInsteadOfUnload(forms::Form &form, int &cancel, int unloadMode)
{
    if (ReloadingKontrahenci)
        return;
    if (unloadMode == forms::vbFormControlMenu || unloadMode == forms::vbFormCode) {
        cancel = 1;
        form.Hide();
    }
}

void SetEntryForms(std::vector<std::function<forms::Form &()>> forms) { g_entryForms = std::move(forms); }
void AddEntryForm(std::function<forms::Form &()> form) { g_entryForms.push_back(std::move(form)); }

void HideEntryForms()
{
    SetBusyCursor(-1);
    for (const auto &entryForm : g_entryForms)
        entryForm().Hide();
    SetBusyCursor(-1);
}

void SelectAllText(forms::Control &control)
{
    // Each step on its own: a disabled box cannot take the focus but still takes the selection.
    try {
        control.SetFocus();
    } catch (const vb::VbError &) {
    }
    try {
        control.SetSelStart(0);
        control.SetSelLength(255);
    } catch (const vb::VbError &) {
    }
}

int GetSelectedOption(const forms::ControlArray<forms::OptionButton> &options)
{
    for (int i : options.Indexes())
        if (options[i].Value())
            return i;
    return -1;
}

// ---- Lists

void FillYearCombo(forms::ComboBox &combo, bool noDefault) { fillYears(combo, 1999, noDefault); }
void FillYearComboFrom1998(forms::ComboBox &combo, bool noDefault) { fillYears(combo, 1998, noDefault); }

void FillMonthCombo(forms::ListControl &combo, bool withAll)
{
    for (const char16_t *name : MonthNames)
        combo.AddItem(QString::fromUtf16(name));
    if (withAll)
        combo.AddItem(AllItem);
    combo.SetListIndex(vb::Month(vb::Today()) - 1);
}

void FillQuarterCombo(forms::ListControl &combo, bool withAll)
{
    for (int q = 1; q <= 4; ++q)
        combo.AddItem(QStringLiteral("0%1").arg(q));
    if (withAll)
        combo.AddItem(AllItem);
    combo.SetListIndex(0);
}

void FillQuarterMonths(forms::ListControl &combo, int quarter, bool withAll)
{
    if (quarter < 1 || quarter > 4)
        vb::raise(vb::err::InvalidProcedureCall);
    combo.Clear();
    for (int m = 0; m < 3; ++m)
        combo.AddItem(QString::fromUtf16(MonthNames[(quarter - 1) * 3 + m]));
    if (withAll)
        combo.AddItem(AllItem);
    combo.SetListIndex(0);
}

// ---- Text and numbers

QString GetMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf16(MonthNames[month - 1]) : QString();
}

QString FormatDate(vb::Date date)
{
    // What Format gives with "dd-mm-yyyy", written straight from the date's parts: grids and
    // lists format a date on every line they show.
    const QDate d = date.toQDate();
    const auto two = [](int v, char16_t *at) {
        at[0] = static_cast<char16_t>(u'0' + v / 10 % 10);
        at[1] = static_cast<char16_t>(u'0' + v % 10);
    };
    char16_t text[6];
    two(d.day(), text);
    text[2] = u'-';
    two(d.month(), text + 3);
    text[5] = u'-';
    return QString(reinterpret_cast<const QChar *>(text), 6) + QString::number(d.year()).rightJustified(4, u'0');
}

QString FormatDate(const vb::Variant &date)
{
    return vb::Format(date, QStringLiteral("dd-mm-yyyy"));
}

QString FormatNumber(const vb::Variant &value, std::optional<int> decimals)
{
    const QString text = vb::CStr(value);   // Null raises 94
    QString pattern = QStringLiteral("Standard");
    if (decimals) {
        if (*decimals < 0)
            vb::raise(vb::err::InvalidProcedureCall);
        pattern = QStringLiteral("### ### ### ##0.") + QString(*decimals, u'0');
    }
    return vb::Trim(vb::Format(vb::Variant(text), pattern));
}

QString FormatCurrency(const vb::Variant &value)
{
    return vb::Format(vb::Variant(vb::CStr(value)), QStringLiteral("Currency"));
}

QString FormatCurrency(vb::Currency amount) { return vb::Format(vb::Variant(amount), QStringLiteral("Currency")); }

QString RemoveSpaces(QString text)
{
    text = vb::Trim(text);
    text.remove(u' ');
    return text;
}

QString AmountText(QString text)
{
    for (const char16_t blank : {u' ', u'\u00a0', u'\u202f', u'\u2009', u'\t'})
        text.remove(QChar(blank));
    if (text.endsWith(QStringLiteral("zł"), Qt::CaseInsensitive))
        text.chop(2);
    return text;
}

vb::Currency ParseAmount(QString &text)
{
    try {
        return ParseAmountOrRaise(text);
    } catch (const vb::VbError &) {
        return vb::Currency();
    }
}

vb::Currency ParseAmountOrRaise(QString &text)
{
    text = AmountText(vb::Trim(text));
    if (text.isEmpty())
        return vb::Currency();
    return vb::CCur(vb::Variant(text));
}

} // namespace common
