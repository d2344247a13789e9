#include "common/print/dispatch.h"
#include "common/programreset.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include <map>

namespace common::print {

namespace {

struct Registry {
    std::map<QString, PrintBody> bodies;   // exact keys: QString compares code unit by code unit
    PrintBody fallback;
};

Registry &reg()
{
    static common::KeptUntilReset<Registry> r;
    return r.value;
}

} // namespace

void RegisterPrintBody(const QString &key, PrintBody body) { reg().bodies[key] = std::move(body); }
void UnregisterPrintBody(const QString &key) { reg().bodies.erase(key); }
bool HasPrintBody(const QString &key) { return reg().bodies.count(key) > 0; }
void SetFallbackDispatcher(PrintBody dispatcher) { reg().fallback = std::move(dispatcher); }
bool CanPrint(const QString &key) { return HasPrintBody(key) || static_cast<bool>(reg().fallback); }
void ResetPrintBodies() { reg() = Registry(); }

QString NotAvailableText() { return QStringLiteral("Ten wydruk nie jest jeszcze dostępny w tej wersji programu."); }

void DrukujWgKlucza(Printout &p)
{
    const QString key = p.Klucz();
    auto it = reg().bodies.find(key);
    if (it != reg().bodies.end()) {
        it->second(p);
        return;
    }
    if (reg().fallback) {
        reg().fallback(p);
        return;
    }
    forms::MsgBox(NotAvailableText(), forms::vbOKOnly | forms::vbInformation, ProgramTitle());
}

} // namespace common::print
