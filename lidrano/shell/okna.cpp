#include "lidrano/shell/okna.h"
#include "common/uihooks.h"
#include "platform/vb/error.h"
#include "platform/forms/dialogs.h"
#include <map>
#include <vector>

namespace lidrano {

namespace {

struct Registry {
    std::map<QString, WindowOpener> windows;   // by form name, case-blind (lower case)
    PrintEntry print;
    MonthDialog month;
    SerwerFactory serwer;
    std::vector<std::pair<QString, std::function<void()>>> opened;
};

Registry &reg()
{
    static Registry r;
    return r;
}

} // namespace

void RegisterWindow(const QString &formName, WindowOpener opener) { reg().windows[formName.toLower()] = std::move(opener); }
void UnregisterWindow(const QString &formName) { reg().windows.erase(formName.toLower()); }
bool IsWindowRegistered(const QString &formName) { return reg().windows.count(formName.toLower()) > 0; }

QStringList RegisteredWindows()
{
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

bool OpenWindow(const QString &formName, const QString &caption, int arg)
{
    auto it = reg().windows.find(formName.toLower());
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
    if (!reg().serwer)
        return nullptr;
    return reg().serwer(program);
}

void OnCompanyOpened(const QString &key, std::function<void()> listener)
{
    for (auto &[k, f] : reg().opened)
        if (k == key) {
            f = std::move(listener);
            return;
        }
    reg().opened.emplace_back(key, std::move(listener));
}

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

void ResetShellRegistry() { reg() = Registry(); }

} // namespace lidrano
