#pragma once
// A PIT-5L stored in the declaration table DEKLARACJE (pitstorage.h), the advances carried
// from it into the next period, and its values for the print-out.
//
// A stored PIT-5L is the set of its 42 rows of TYP 6, one per amount field, under the month it
// ends with (a quarter's last month), its year and its owner's names. Field [33], the advances
// due since January, becomes field [31] of the owner's next declaration, monthly or quarterly.
//
//   SavePit5LDeclaration(common::CompanyDb, decl);                        // raises on failure
//   Pit5LPrintValues v = MakePit5LPrintValues(decl, ReadPitTaxpayer(db, decl.owner));
#include "lidrano/declarations/pit5l.h"
#include "lidrano/declarations/pitstorage.h"
#include <array>
#include <optional>

namespace lidrano::declarations {

// The declaration's rows replaced (SavePitDeclaration), one per amount field, ascending.
// Returns the stamp of the rows written (the window's next loadedStamp).
QByteArray SavePit5LDeclaration(dao::Database db, const Pit5LDeclaration &d);

// [33] of the owner's declaration stored for the period before (the month before, or the last
// month of the quarter before); nothing for January, the first quarter, or when none is stored.
std::optional<vb::Currency> ReadPreviousAdvances(dao::Database db, const PitPeriod &period, const PitOwner &owner);

// The values of the PIT-5L form, element n - 1 holding field n of the PIT-5L (fields 1 to 85):
// the values-only print-out puts each at the position of that field of the PIT-5L form.
struct Pit5LPrintValues {
    PitPeriod period;
    std::array<QString, 85> wartosci;
};

// Elements 0-17 the header (FillPitPrintValues), then every field box 19-81 as shown (amounts as
// formatted, texts as typed: the decisions 34-35 and the attachments 79-81 too); 82-85 empty.
Pit5LPrintValues MakePit5LPrintValues(const Pit5LDeclaration &d, const PitTaxpayer &t);

} // namespace lidrano::declarations
