#include "lidrano/declarations/vatdeclprint.h"
#include "common/formhelpers.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "lidrano/declarations/wartosci.h"

namespace lidrano::declarations {

namespace {

VatDeclarationPrint &pending()
{
    static VatDeclarationPrint declaration = VatDeclarationPrint{};
    return declaration;
}

} // namespace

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

void SetPendingVatDeclaration(const VatDeclarationPrint &declaration) { pending() = declaration; }

const VatDeclarationPrint &PendingVatDeclaration() { return pending(); }

bool PrintVatDeclaration(const QString &key, const VatDeclarationPrint &declaration)
{
    SetPendingVatDeclaration(declaration);
    return common::print::DrukujWydruk(key, vb::Variant(0), common::print::CelUstawiony);
}

} // namespace lidrano::declarations
