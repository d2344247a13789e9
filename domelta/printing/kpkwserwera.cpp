#include "domelta/printing/kpkwserwera.h"

#include "common/formhelpers.h"
#include "common/print/session.h"
#include "common/print/slownie.h"
#include "common/programstate.h"
#include "domelta/printing/dokumentkasowy.h"
#include "domelta/printing/formularzkasowy.h"
#include "platform/printer/printer.h"
#include "platform/vb/error.h"

namespace domelta {

namespace {

using common::print::AlignRight;

const QString KrojSerwera = QStringLiteral("Arial CE");

} // namespace

void DrukujKpKw(common::print::Printout &p, const KpKwSerwera &d, const std::optional<FirmaDruku> &firma)
{
    const std::optional<QString> face = KrojSerwera;
    p.SetOrigin(200, 200);
    p.SetOrientation(1);
    p.SetFont(8, false, false, false, face);
    p.PrintText(QStringLiteral(" "), 210, 210);
    p.SetFont(8, false, false, false, face);

    try {
        PrintCompanyHeader(p, firma ? *firma : FirmaDoDruku(common::Company()), 200, 200);
    } catch (const vb::VbError &) {
        // the page goes on without the company block
    }
    const bool kp = JestKp(d.rodzaj);
    p.SetFont(8, false, false, false, face);
    p.PrintText(QStringLiteral("Data: ") + common::FormatDate(d.data), 7900, 0);
    p.SetFont(14, true, false, false, face);
    p.PrintText(kp ? QStringLiteral("Dowód wpłaty") : QStringLiteral("Dowód wypłaty"), 10200, 250, AlignRight);
    p.PrintText((kp ? QStringLiteral("KP nr: ") : QStringLiteral("KW nr: ")) + QString::number(d.numer) + u'/' + d.lastNumerR,
                10200, 567, AlignRight);
    p.SetFont(8, true, false, false, face);
    p.PrintText(kp ? QStringLiteral("Od kogo:") : QStringLiteral("Dla kogo:"), 50, 1050);
    p.SetFont(10, false, false, false, face);
    const std::int32_t LH = common::print::GetLineHeight(p);
    p.PrintText(d.klientNazwa, 250, 1050 + LH);
    p.PrintText(d.klientUlica, 250, 1050 + 2 * LH);
    p.PrintText(d.klientKod + u' ' + d.klientMiasto, 250, 1050 + 3 * LH);
    if (!d.klientNip.isEmpty())
        p.PrintText(QStringLiteral("NIP: ") + d.klientNip, 3700, 1050 + 3 * LH);

    formularz::GlowkaTabeli(p, kp, 0, face);
    const QString amount = common::FormatCurrency(vb::Variant(d.kwota));
    p.SetFont(10, false, false, false, face);
    p.PrintText(d.tytul, 100, 2400);
    p.SetFont(10, kp, false, false, face);
    p.PrintText(amount, kp ? 7400 : 9650, 2400, AlignRight);

    const std::int32_t Y0 = GoraRazemSerwera(LH);
    formularz::Ramka(p, kp, 0, Y0);
    formularz::Razem(p, kp, Y0, amount, d.kwota, face);
    formularz::Podpisy(p, kp, Y0);
    p.EndPrintBare();
}

void DrukujKpKwNaDrukarce(const KpKwSerwera &d, const std::optional<FirmaDruku> &firma)
{
    // The printer only, whatever the program's print target is set to; the session's own
    // key, parameter and copies stay as they are.
    common::print::PrintSession session;
    static_cast<common::print::PrintSettings &>(session) = common::print::Session();
    session.WydrukCel = common::print::CelDrukarka;
    printer::Printer &device = printer::CurrentPrinter();
    try {
        common::print::Printout p(session, device);
        DrukujKpKw(p, d, firma);
    } catch (...) {
        if (device.OpenDocument())
            device.KillDoc();
        throw;
    }
}

} // namespace domelta
