#include "lidrano/declarations/pit5zapis.h"

namespace lidrano::declarations {

QByteArray SavePit5Declaration(dao::Database db, const Pit5Declaration &d)
{
    return SavePitDeclaration(db, TypPit5, d.period, d.owner, d.pola, Pit5AmountFields(), d.loadedStamp);
}

std::optional<vb::Currency> LoadPit5Field(dao::Database db, int miesiac, int rok, int nrPola, const PitOwner &owner)
{
    return LoadPitField(db, TypPit5, miesiac, rok, nrPola, owner);
}

Pit5PrintValues MakePit5PrintValues(const Pit5Declaration &d, const PitTaxpayer &t)
{
    Pit5PrintValues v;
    v.period = d.period;
    FillPitPrintValues(v.wartosci, d.period, t, d.pola, Pit5FieldBoxes());
    return v;
}

} // namespace lidrano::declarations
