#include "lidrano/declarations/pitdeclprint.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "lidrano/shell/names.h"
#include <algorithm>

namespace lidrano::declarations {

namespace {

PitDeclarationPrint &pending()
{
    static PitDeclarationPrint declaration = PitDeclarationPrint{};
    return declaration;
}

} // namespace

const QString &PitDeclarationPrint::Value(int element) const
{
    static const QString none;
    return element >= 1 && element <= LastField() ? values[static_cast<size_t>(element)] : none;
}

PitDeclarationPrint MakePitDeclarationPrint(PitForm form, std::span<const QString> printValues, const PitPeriod &period)
{
    PitDeclarationPrint d;
    d.form = form;
    d.quarterly = period.Quarterly();
    const size_t count = std::min(printValues.size(), static_cast<size_t>(d.LastField()));
    for (size_t i = 0; i < count; ++i)
        d.values[i + 1] = printValues[i];
    return d;
}

QString PitPrintKey(PitForm form)
{
    return QString::fromLatin1(form == PitForm::Pit5 ? printkey::pit5_2004 : printkey::pit5L_2004);
}

void SetPendingPitDeclaration(const PitDeclarationPrint &declaration) { pending() = declaration; }

const PitDeclarationPrint &PendingPitDeclaration() { return pending(); }

bool PrintPitDeclaration(const PitDeclarationPrint &declaration)
{
    SetPendingPitDeclaration(declaration);
    QString key = PitPrintKey(declaration.form);
    return common::print::DrukujWydruk(key, vb::Variant(0), common::print::CelUstawiony);
}

} // namespace lidrano::declarations
