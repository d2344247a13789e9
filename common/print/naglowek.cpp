#include "common/print/naglowek.h"
#include "common/companydata.h"
#include "platform/vb/error.h"

namespace common::print {

namespace {
constexpr std::int32_t Odstep4mm = 227;   // 4 mm: 4 x 56.7 = 226.8, rounded
}

QString AdresFirmy(const QString &ulica, const QString &nrDomu, const QString &nrLokalu, const QString &kod,
                   const QString &miasto)
{
    QString adres = ulica + u' ' + nrDomu;
    if (!nrLokalu.isEmpty())
        adres += QStringLiteral(" / ") + nrLokalu;
    return adres + QStringLiteral(", ") + kod + u' ' + miasto;
}

void DrukujNaglowekFirmy(Printout &p)
{
    p.Session().WydrukOdstep = Odstep4mm;
    const CompanyData &firma = Company();
    // A company without a row or a name fails the print-out before anything is drawn.
    if (!firma.present)
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("Brak danych firmy (tabela FIRMA jest pusta)."));
    if (firma.Stored(QStringLiteral("NAZWA")).isNull())
        vb::raise(vb::err::InvalidUseOfNull);
    p.SetFont(8, false, false, false);
    p.PrintText(QStringLiteral(" "), 0, 0);
    p.SetFont(8, false, false, false);
    p.PrintText(firma.name, 0, 0);
    double y = Odstep4mm;
    if (!firma.name2.isEmpty()) {
        p.PrintText(firma.name2, 0, y);
        y += Odstep4mm;
    }
    p.PrintText(AdresFirmy(firma.street, firma.houseNumber, firma.flatNumber, firma.postalCode, firma.town), 0, y);
    // On the next text line below the address, at the 8-point line height.
    if (!firma.nip.isEmpty())
        p.PrintText(QStringLiteral("NIP: ") + firma.nip);
}

} // namespace common::print
