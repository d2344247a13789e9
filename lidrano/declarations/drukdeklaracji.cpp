#include "lidrano/declarations/drukdeklaracji.h"
#include "common/print/dispatch.h"
#include "common/print/printout.h"
#include "common/uihooks.h"
#include "lidrano/shell/names.h"
#include "lidrano/declarations/vat7obrazy.h"
#include "lidrano/declarations/vatdeclprint.h"
#include "platform/forms/dialogs.h"
#include <cmath>
#include <functional>
#include <utility>

namespace lidrano::declarations {

using common::print::Printout;

namespace {

// The bodies of the declaration printing that live with their forms; reached here only while
// their form has not registered its body.
void notAvailable(Printout &)
{
    forms::MsgBox(common::print::NotAvailableText(), forms::vbOKOnly | forms::vbInformation, common::ProgramTitle());
}

const std::vector<std::pair<QString, std::function<void(Printout &)>>> &table()
{
    static const std::vector<std::pair<QString, std::function<void(Printout &)>>> keys = {
        {printkey::pit5_2004, notAvailable},
        {printkey::pit5L_2004, notAvailable},
        {printkey::pit5a, DrukujPit5a},
        {printkey::pit5b, DrukujPit5b},
        {printkey::vat7, [](Printout &p) { DrukujVat7ZObrazami(p, [](int) { return QString(); }); }},
        {printkey::vat7_2003, notAvailable},
        {printkey::vat7_2021, notAvailable},
        {printkey::Vat_UE_2003, notAvailable},
        {printkey::siatka, DrukujSiatke},
    };
    return keys;
}

} // namespace

QStringList DeclarationKeys()
{
    QStringList keys;
    for (const auto &[key, body] : table())
        keys << key;
    return keys;
}

QString UnknownKeyText() { return QStringLiteral("Nieznana procedura wydruku"); }

void DrukujDeklaracje(Printout &p)
{
    const QString key = p.Klucz();
    for (const auto &[k, body] : table())
        if (k == key) {
            body(p);
            return;
        }
    forms::MsgBox(UnknownKeyText(), forms::vbOKOnly);
}

// The placeholders end their print-out: a line left in an open job would go out with
// whatever the printer prints next.
void DrukujPit5a(Printout &p)
{
    p.PrintText(QStringLiteral("Deklaracja PIT-5a"));
    p.EndPrint();
}

void DrukujPit5b(Printout &p)
{
    p.PrintText(QStringLiteral("Deklaracja PIT-5b"));
    p.EndPrint();
}

void DrukujSiatke(Printout &p)
{
    constexpr double Cm = 567;
    p.SetOrigin(0, 0);
    p.SetOrientation(1);
    const double w = p.GetPageWidth();
    const double h = std::nearbyint(p.GetPageHeight());
    const int n = static_cast<int>(std::floor(h / 56.7 / 10));
    p.SetFont(8, false, false, false);
    for (int i = 0; i <= n; ++i) {
        const double y = Cm * i;
        p.PrintLine(0, y, w, y);
        const double half = std::nearbyint(y + Cm / 2);
        p.PrintLine(0, half, w, half, false, 2);
        p.SetFont(8, false);
        const QString label = QString::number(10 * i);
        p.PrintText(label, 50, y + 50);
        p.PrintText(label, w, y + 50, common::print::AlignRight);
    }
    for (int i = 0; i <= 19; ++i) {
        const double x = Cm * i;
        p.PrintLine(x, 0, x, h);
        const double half = std::nearbyint(x + Cm / 2);
        p.PrintLine(half, 0, half, h, false, 2);
        p.SetFont(8, false);
        const QString label = QString::number(10 * i);
        p.PrintText(label, x + 50, 50);
        p.PrintText(label, x + 50, h - 200);
    }
    p.EndPrint();
}

void RegisterDeclarationPrints()
{
    common::print::SetFallbackDispatcher(DrukujDeklaracje);
    // The older VAT-7 form prints the declaration handed to it; the key alone, an empty form.
    RegisterVatDeclarationBody(QStringLiteral("vat7"), [](Printout &p, const VatDeclarationPrint &d) {
        DrukujVat7ZObrazami(p, [&d](int element) { return d.Value(element); });
    });
}

} // namespace lidrano::declarations
