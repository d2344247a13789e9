#pragma once
// A PIT-5 stored in the declaration table DEKLARACJE (pitstorage.h) and its values for the
// print-out.
//
// A stored PIT-5 is the set of its 74 rows of TYP 5, one per amount field. The next month's
// declaration reads the advances and contributions back from it (pit5obliczenie.h).
//
//   SavePit5Declaration(common::CompanyDb, decl);                         // raises on failure
//   Pit5PrintValues v = MakePit5PrintValues(decl, ReadPitTaxpayer(db, decl.owner));
//
// The print values are a value handed to the PIT-5 form print-out: element n - 1 is field n.
#include "lidrano/declarations/pit5.h"
#include "lidrano/declarations/pitstorage.h"
#include <array>
#include <optional>

namespace lidrano::declarations {

// The declaration's rows replaced (SavePitDeclaration), one per amount field, ascending.
// Returns the stamp of the rows written (the window's next loadedStamp).
QByteArray SavePit5Declaration(dao::Database db, const Pit5Declaration &d);

// KWOTA of a stored field of the owner's PIT-5 of that month and year (LoadPitField).
std::optional<vb::Currency> LoadPit5Field(dao::Database db, int miesiac, int rok, int nrPola, const PitOwner &owner);

struct Pit5PrintValues {
    PitPeriod period;
    std::array<QString, 240> wartosci;   // element n - 1: field n
};

// Elements 0-17 the header (FillPitPrintValues), then every field box as shown (amounts as formatted,
// texts as typed; the lists 108 and 124 empty).
Pit5PrintValues MakePit5PrintValues(const Pit5Declaration &d, const PitTaxpayer &t);

} // namespace lidrano::declarations
