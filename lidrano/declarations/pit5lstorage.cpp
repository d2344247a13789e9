/*
 * Stores the amount fields of a PIT-5L, reads the earlier advances back from stored rows, and lays
 * out all field boxes, texts included, for printing.
 */
#include "lidrano/declarations/pit5lstorage.h"

namespace lidrano::declarations {

QByteArray SavePit5LDeclaration(dao::Database db, const Pit5LDeclaration &d)
{
    return SavePitDeclaration(db, TypPit5L, d.period, d.owner, d.pola, Pit5LAmountFields(), d.loadedStamp);
}

std::optional<vb::Currency> ReadPreviousAdvances(dao::Database db, const PitPeriod &period, const PitOwner &owner)
{
    const int previous = period.PreviousEndMonth();
    if (previous < 1)
        return std::nullopt;
    // The year stays the same because the first period of a year has already returned above.
    return LoadPitField(db, TypPit5L, previous, period.year, 33, owner);
}

Pit5LPrintValues MakePit5LPrintValues(const Pit5LDeclaration &d, const PitTaxpayer &t)
{
    Pit5LPrintValues v;
    v.period = d.period;
    FillPitPrintValues(v.wartosci, d.period, t, d.pola, Pit5LFieldBoxes());
    return v;
}

} // namespace lidrano::declarations
