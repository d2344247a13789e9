#include "common/print/dispatch.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <map>

namespace common::print {

namespace {

struct Registry {
    std::map<QString, PrintBody> bodies;   // exact keys: QString compares code unit by code unit
    PrintBody fallback;
};

Registry &reg()
{
    static Registry r;
    return r;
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

PrintBody KsiegaBody(PrintBody a4, PrintBody twoPart)
{
    return [a4 = std::move(a4), twoPart = std::move(twoPart)](Printout &p) {
        const int answer = forms::MsgBox(QStringLiteral("Czy drukować na formacie A4 (poziomo)? W kolumnach: zdarzenie i "
                                                        "kontrahent zostanie wydrukowany fragment opisu."),
                                         forms::vbYesNo, QStringLiteral("Wydruk tabulogramu z Księgi"));
        if (answer == forms::vbYes)
            a4(p);
        else
            twoPart(p);
    };
}

PrintBody RaportAmortyzacjiBody(std::array<PrintBody, 7> bodies)
{
    return [bodies = std::move(bodies)](Printout &p) {
        for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
            if (vb::Compare(p.Parametr(), vb::Variant(i)) == 0) {
                if (bodies[static_cast<size_t>(i)])
                    bodies[static_cast<size_t>(i)](p);
                else
                    forms::MsgBox(NotAvailableText(), forms::vbOKOnly | forms::vbInformation, ProgramTitle());
                return;
            }
        }
    };
}

} // namespace common::print
