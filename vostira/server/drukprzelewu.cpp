#include "vostira/server/drukprzelewu.h"
#include "platform/vb/error.h"
#include "vostira/shell/druk.h"
#include "vostira/shell/state.h"

namespace vostira {

namespace {

const QString Klucz = QStringLiteral("przelewserwera");

// The transfer being printed: the body reads it while the entry runs.
const WystawianyPrzelew *&biezacy()
{
    static const WystawianyPrzelew *w = nullptr;
    return w;
}

} // namespace

void RegisterPrzelewSerweraBody()
{
    RegisterBody(Klucz, [](Druk &d) {
        if (!biezacy())
            vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("Brak przelewu do wydruku"));
        const PrintFlags &f = State().Flags;
        const UstawieniaBlankietu u{f.GreyPrintFlag, f.PrintDateFlag, QString()};
        d.SetOrigin(0, 50);
        d.SetFont(8, false, false, false, QStringLiteral("Arial CE"));
        d.PrintText(QStringLiteral(" "), 10, 10);
        d.SetFont(8, false, false, false, QStringLiteral("Arial CE"));
        DrukCanvas plotno(d);
        DrukujCzteryKopie(plotno, *biezacy(), u);
        d.EndPrint();
    });
}

void DrukujPrzelewSerwera(const WystawianyPrzelew &w, int destination)
{
    biezacy() = &w;
    bool ok = false;
    try {
        ok = DrukujWydruk(Klucz, vb::Variant(), 2, destination, true);
    } catch (...) {
        biezacy() = nullptr;
        throw;
    }
    biezacy() = nullptr;
    if (!ok)
        vb::raise(482, QStringLiteral("Przelew nie został wydrukowany"));
}

} // namespace vostira
