#include "domelta/printing/firma.h"

#include "common/dbhelpers.h"
#include "common/print/naglowek.h"
#include "common/print/slownie.h"
#include "common/programstate.h"
#include "platform/vb/error.h"

namespace domelta {

namespace {

// A blank printed before and after the font is set: the target takes the font on a page that
// has already been begun.
void openPageWithFont(common::print::Printout &p, std::int32_t x, std::int32_t y, double size,
                      std::optional<QString> face)
{
    p.PrintText(QStringLiteral(" "), x, y);
    p.SetFont(size, false, false, false, face);
    p.PrintText(QStringLiteral(" "), x, y);
    p.SetFont(size, false, false, false, face);
}

} // namespace

FirmaDruku FirmaDoDruku(const common::CompanyData &firma)
{
    if (!firma.present)
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("Brak danych firmy (tabela FIRMA jest pusta)."));
    return {firma.name, firma.name2, firma.street, firma.houseNumber, firma.flatNumber, firma.postalCode, firma.town, firma.nip};
}

FirmaDruku CzytajFirme(dao::Database &db) { return FirmaDoDruku(common::ReadCompanyData(db)); }

QString AdresFirmyDruku(const FirmaDruku &f)
{
    return common::print::AdresFirmy(f.ulica, f.nrDomu, f.nrLokalu, f.kod, f.miasto);
}

QString NipFirmyDruku(const FirmaDruku &f) { return f.nip.isEmpty() ? QString() : QStringLiteral("NIP: ") + f.nip; }

void DrukujFirme(common::print::Printout &p, const FirmaDruku &f, std::int32_t x, std::int32_t &y)
{
    openPageWithFont(p, x, y, 10, std::nullopt);
    const std::int32_t lh = common::print::GetLineHeight(p);
    p.PrintText(f.nazwa, x, y);
    if (!f.nazwa1.isEmpty()) {
        y += lh;
        p.PrintText(f.nazwa1, x, y);
    }
    p.PrintText(AdresFirmyDruku(f), x, y + lh);
    p.PrintText(NipFirmyDruku(f), x, y + 2 * lh);
}

void DrukujFirme(common::print::Printout &p, std::int32_t x, std::int32_t &y)
{
    DrukujFirme(p, FirmaDoDruku(common::Company()), x, y);
}

void PrintCompanyHeader(common::print::Printout &p, const FirmaDruku &f, std::int32_t x, std::int32_t y)
{
    const QString face = QStringLiteral("Arial CE");
    openPageWithFont(p, x, y, 8, face);
    const std::int32_t lh = common::print::GetLineHeight(p);
    p.PrintText(f.nazwa + f.nazwa1, x, y);
    p.PrintText(AdresFirmyDruku(f), x, y + lh);
    p.PrintText(NipFirmyDruku(f), x, y + 2 * lh);
}

} // namespace domelta
