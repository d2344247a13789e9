/*
 * Keeps one registry of callbacks through which the shell opens windows, prints, asks for a month
 * and creates a server object without depending on the code that does it. Other code registers its
 * functions first; a call then looks up the matching slot and, for windows, prints and the month
 * dialog, tells the user when it is empty. Opening a window first passes a rights check based on a
 * fixed table that assigns windows to numbered areas. Listeners for an opened company are kept in
 * the same registry and run one after another.
 */
#include "lidrano/shell/okna.h"
#include "common/uihooks.h"
#include "platform/vb/error.h"
#include "platform/forms/dialogs.h"
#include "lidrano/shell/names.h"
#include <iterator>
#include <map>
#include <vector>

namespace lidrano {

namespace {

// The slots start empty, and the functions that use them test for that. The listeners are in a
// vector and not a map, so they run in the order in which their keys were first registered.
struct Registry {
    std::map<QString, WindowOpener> windows;   // by form name, case-blind (lower case)
    std::function<bool(int)> granted;          // none: every area
    PrintEntry print;
    MonthDialog month;
    SerwerFactory serwer;
    std::vector<std::pair<QString, std::function<void()>>> opened;
};

Registry &reg()
{
    // A local static is built on the first call, so registering works even from code that runs
    // during static initialisation.
    static Registry r;
    return r;
}

// Areas are numbered from 1, so area 3 is the entry at index 2, "Dokumenty". The order must match
// the numbers used in Governed.
const char *const AreaNames[] = {"Admin", "Dane firmy", "Dokumenty", "Dodatki", "Deklaracje", "Raporty", "Słowniki",
                                  "Konfiguracja"};

// The window each area governs: the area of the menu bar that holds its command, and for a
// window whose command stands elsewhere (JPK_V7M/K under "Raporty" stores a declaration and
// writes its file; the owners under System -> Firma are company data) the area of what it does.
struct GovernedWindow {
    const char *form;
    int area;
};
// A window that is not listed belongs to area 0 and needs no right, so a new window that should be
// restricted has to be added here.
const GovernedWindow Governed[] = {
    {window::frmFirmaDane, 2}, {window::frmWspolnicy, 2}, {window::frmRodzajFirmy, 2},

    {window::FrmEwidSprzWpis, 3}, {window::FrmEwidZakWpis, 3}, {window::frmbrwpis, 3}, {window::frmbrrozlicz, 3},
    {window::frmDW, 3}, {window::frmksiegawpis, 3}, {window::frmryczalt, 3}, {window::frmEwidPrzegladanie, 3},
    {window::frmksiegaprzegladanie, 3}, {window::frmryczaltprzegladanie, 3}, {window::frmczynnosciprzegladanie, 3},

    {window::frmimport_m, 4}, {window::FrmImportMagDos, 4}, {window::frmImportzKadr, 4}, {window::frmEksport, 4},
    {window::FrmWydrukiMiesieczne, 4}, {window::FrmWartosciPoczatkowe, 4}, {window::FrmRemanent, 4},
    {window::FrmNarzedzia, 4}, {window::frmAmorWpis, 4}, {window::frmAmorPrzeg, 4}, {window::frmKMEwid, 4},
    {window::frmKMryczalt, 4}, {window::frmKMUstawienia, 4}, {window::frmDelegacje, 4}, {window::frmMiniPlace, 4},

    {window::frmDeklaracje, 5}, {window::frm_JPK, 5}, {window::frmdeklaracjapit5, 5}, {window::frmdeklaracjapit5L, 5},

    {window::frmraport_kryteria, 6}, {window::frmAnaliza, 6}, {window::mnuJPK, 6}, {window::mnuJPK3, 6},

    {window::frmrodzaj, 7}, {window::frmobroty, 7}, {window::frmKontrahenci, 7}, {window::frmStale, 7},

    {window::frmUstawienia, 8},
};

} // namespace

// Ignores letter case, as the registry does, so both find a window under the same spelling.
int WindowRightsArea(const QString &formName)
{
    for (const GovernedWindow &w : Governed)
        if (formName.compare(QLatin1String(w.form), Qt::CaseInsensitive) == 0)
            return w.area;
    return 0;
}

QString RightsAreaName(int area)
{
    // An area outside 1 to 8, including 0, gives an empty name and does not read past the array.
    return area >= 1 && area <= int(std::size(AreaNames)) ? QString::fromUtf8(AreaNames[area - 1]) : QString();
}

QStringList WindowsOfArea(int area)
{
    QStringList out;
    for (const GovernedWindow &w : Governed)
        if (w.area == area)
            out << QString::fromLatin1(w.form);
    return out;
}

void SetGrantedAreas(std::function<bool(int area)> granted) { reg().granted = std::move(granted); }

// Area 0 is open to everyone, and until a rights function is set every area is. The function is
// asked again on each call, so a change of rights takes effect at once.
bool IsAreaGranted(int area) { return area == 0 || !reg().granted || reg().granted(area); }

QString NoRightText(const QString &caption, int area)
{
    return QStringLiteral("Nie masz uprawnień do funkcji \"%1\" (wymaga uprawnienia \"%2\"). "
                          "Uprawnienia nadaje administrator w menu System - Ochrona.")
        .arg(caption, RightsAreaName(area));
}

// Registering a name again replaces its opener.
void RegisterWindow(const QString &formName, WindowOpener opener) { reg().windows[formName.toLower()] = std::move(opener); }
void UnregisterWindow(const QString &formName) { reg().windows.erase(formName.toLower()); }
bool IsWindowRegistered(const QString &formName) { return reg().windows.count(formName.toLower()) > 0; }

QStringList RegisteredWindows()
{
    // The map yields the names sorted and in lower case, not as they were registered.
    QStringList names;
    for (const auto &[name, opener] : reg().windows)
        names << name;
    return names;
}

QString NotAvailableText(const QString &caption)
{
    return QStringLiteral("Funkcja \"%1\" nie jest jeszcze dostępna w tej wersji programu.").arg(caption);
}

void ShowNotAvailable(const QString &caption)
{
    forms::MsgBox(NotAvailableText(caption), forms::vbOKOnly | forms::vbInformation, common::ProgramTitle());
}

// Rights are checked before the registry, so a user without the right gets that message even if
// the window is not registered. With onBehalfOf, the right to the calling window is enough:
// frmKontrahenci (area 7) opened for frmksiegawpis (area 3) needs only one of the two. True means
// the opener was called, not that it succeeded.
bool OpenWindow(const QString &formName, const QString &caption, int arg, const QString &onBehalfOf)
{
    const int area = WindowRightsArea(formName);
    if (!IsAreaGranted(area) && (onBehalfOf.isEmpty() || !IsAreaGranted(WindowRightsArea(onBehalfOf)))) {
        forms::MsgBox(NoRightText(caption, area), forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
        return false;
    }
    auto it = reg().windows.find(formName.toLower());
    // An empty opener is treated like a missing one, because calling an empty std::function
    // throws.
    if (it == reg().windows.end() || !it->second) {
        ShowNotAvailable(caption);
        return false;
    }
    it->second(arg);
    return true;
}

void SetPrintEntry(PrintEntry entry) { reg().print = std::move(entry); }
void SetMonthDialog(MonthDialog dialog) { reg().month = std::move(dialog); }

bool DrukujWydruk(const QString &key, vb::Variant &param, int destination)
{
    if (!reg().print) {
        ShowNotAvailable(QStringLiteral("Wydruki"));
        return false;
    }
    return reg().print(key, param, destination);
}

bool AskReportMonth()
{
    if (!reg().month) {
        ShowNotAvailable(QStringLiteral("Raport - wybrany miesiąc"));
        return false;
    }
    return reg().month();
}

void SetSerwerFactory(SerwerFactory factory) { reg().serwer = std::move(factory); }

std::unique_ptr<ISerwer> CreateSerwer(const QString &program)
{
    // Unlike the print and month calls, this shows no message, so the caller must test for a null
    // pointer.
    if (!reg().serwer)
        return nullptr;
    return reg().serwer(program);
}

// A known key has its listener replaced in place, so registering twice does not run it twice and
// its position is kept.
void OnCompanyOpened(const QString &key, std::function<void()> listener)
{
    for (auto &[k, f] : reg().opened)
        if (k == key) {
            f = std::move(listener);
            return;
        }
    reg().opened.emplace_back(key, std::move(listener));
}

// A failing listener does not stop those after it; its key, with the error text when there is one,
// goes into the returned list, which is empty when all succeed. A listener must not add a new key
// during the run, since growing the vector would invalidate this loop.
QStringList RunCompanyOpenedListeners()
{
    QStringList failed;
    for (auto &[k, f] : reg().opened) {
        try {
            if (f)
                f();
        } catch (const vb::VbError &e) {
            failed << QStringLiteral("%1: %2 (błąd %3)").arg(k, e.Description()).arg(e.Number());
        } catch (...) {
            failed << k;
        }
    }
    return failed;
}

// Drops all callbacks at once, the rights function included, so every area counts as granted until
// a new one is set.
void ResetShellRegistry() { reg() = Registry(); }

} // namespace lidrano
