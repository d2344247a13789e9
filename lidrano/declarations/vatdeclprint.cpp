/*
 * Carries a declaration's texts to the printer and chooses what prints them. Bodies are registered
 * under a report key; PrintVatDeclaration runs the one found for its key and otherwise hands the
 * key to the general print routine. A body must therefore be registered before the print is asked
 * for, and a later one for the same key replaces it.
 */
#include "lidrano/declarations/vatdeclprint.h"
#include "common/formhelpers.h"
#include "common/print/entry.h"
#include "common/programreset.h"
#include "common/print/session.h"
#include "lidrano/declarations/wartosci.h"
#include <map>

namespace lidrano::declarations {

namespace {

std::map<QString, VatDeclarationBody> &vatDeclarationBodies()
{
    static common::KeptUntilReset<std::map<QString, VatDeclarationBody>> bodies;
    return bodies.value;
}

} // namespace

// An element outside 1 to 77 gives a lasting empty text, so the returned reference stays valid in
// that case too.
const QString &VatDeclarationPrint::Value(int element) const
{
    static const QString none;
    return element >= 1 && element <= 77 ? values[static_cast<size_t>(element)] : none;
}

VatDeclarationPrint VatDeclarationFromValues()
{
    VatDeclarationPrint d;
    for (int k = 1; k <= 77; ++k)
        d.values[static_cast<size_t>(k)] = VatDeclText(k);
    return d;
}

std::array<QString, 10> CompanyAddress(const common::CompanyData &firma)
{
    return {firma.country, firma.voivodeship, firma.county,  firma.commune,    firma.street,
            firma.houseNumber, firma.flatNumber, firma.town, firma.postalCode, firma.postOffice};
}

void RegisterVatDeclarationBody(const QString &key, VatDeclarationBody body) { vatDeclarationBodies()[key] = std::move(body); }

// The result holds its own copies of the body and the declaration, so it can run after the
// caller's objects are gone. An unknown key or an empty body gives an empty function, which
// callers must test.
std::function<void(common::print::Printout &)> VatDeclarationPrintBody(const QString &key,
                                                                      const VatDeclarationPrint &declaration)
{
    const auto it = vatDeclarationBodies().find(key);
    if (it == vatDeclarationBodies().end() || !it->second)
        return {};
    return [body = it->second, declaration](common::print::Printout &p) { body(p, declaration); };
}

bool PrintVatDeclaration(const QString &key, const VatDeclarationPrint &declaration)
{
    if (auto body = VatDeclarationPrintBody(key, declaration))
        return common::print::PrintWithBody(key, std::move(body), vb::Variant(0), common::print::CelUstawiony);
    return common::print::DrukujWydruk(key, vb::Variant(0), common::print::CelUstawiony);
}

} // namespace lidrano::declarations
