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
    QString handedKey;      // the key of the body handed over with its figures
    PrintBody handed;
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
bool CanPrint(const QString &key)
{
    return HasPrintBody(key) || (reg().handed && reg().handedKey == key) || static_cast<bool>(reg().fallback);
}
void ResetPrintBodies() { reg() = Registry(); }

void HandPrintBody(const QString &key, PrintBody body)
{
    reg().handedKey = body ? key : QString();
    reg().handed = std::move(body);
}

QString NotAvailableText() { return QStringLiteral("Ten wydruk nie jest jeszcze dostępny w tej wersji programu."); }

void DrukujWgKlucza(Printout &p)
{
    const QString key = p.Klucz();
    if (reg().handed && reg().handedKey == key) {
        // A copy: the body may hand over another one while it runs.
        const PrintBody handed = reg().handed;
        handed(p);
        return;
    }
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
