#include "lidrano/declarations/vatdeclprint.h"
#include "common/dbhelpers.h"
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

std::array<QString, 10> ReadCompanyAddress(dao::Database db)
{
    std::array<QString, 10> address;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM firma"), dao::dbOpenSnapshot);
    if (!rs.EOF()) {
        const char *columns[] = {"KRAJ", "WOJEWODZTWO", "POWIAT", "GMINA", "ULICA", "NR_DOMU", "NR_LOKALU", "MIASTO", "KOD", "POCZTA"};
        for (size_t i = 0; i < address.size(); ++i)
            address[i] = common::NullToEmpty(rs[columns[i]].Value());
    }
    rs.Close();
    return address;
}

void SetPendingVatDeclaration(const VatDeclarationPrint &declaration) { pending() = declaration; }

const VatDeclarationPrint &PendingVatDeclaration() { return pending(); }

bool PrintVatDeclaration(const QString &key, const VatDeclarationPrint &declaration)
{
    SetPendingVatDeclaration(declaration);
    return common::print::DrukujWydruk(key, vb::Variant(0), common::print::CelUstawiony);
}

} // namespace lidrano::declarations
