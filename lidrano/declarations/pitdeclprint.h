#pragma once
// A PIT declaration as it goes to print: the texts of its form's fields and the choices of the
// print, taken by the printing window at the moment it prints. The print bodies read only this
// value, never the windows' controls or the session's flags, so printing changes nothing about
// the window (a quarterly declaration stays quarterly).
//
//   PitDeclarationPrint d = Pit5DeclarationPrint(window.WartosciDruku()->wartosci, period);
//   d.full = hub.optPelny[0].Value();
//   PrintPitDeclaration(d);
#include "lidrano/declarations/pit.h"
#include <QString>
#include <array>
#include <span>

namespace lidrano::declarations {

enum class PitForm { Pit5, Pit5L };

struct PitDeclarationPrint {
    PitForm form = PitForm::Pit5;
    std::array<QString, 241> values;   // [n]: field n of the form (1 to 153, 1 to 85); [0] unused
    bool full = true;                  // the whole form; false: the values alone on a pre-printed form
    bool quarterly = false;            // the declaration is for a quarter (field 4 holds "quarter-year")

    const QString &Value(int element) const;   // "" outside the form's fields
    int LastField() const { return form == PitForm::Pit5 ? 153 : 85; }
};

// The declaration of the form from its print values (element n - 1 holding field n) and its period.
PitDeclarationPrint MakePitDeclarationPrint(PitForm form, std::span<const QString> printValues, const PitPeriod &period);

// The report key of the form: "pit5_2004" or "pit5L_2004".
QString PitPrintKey(PitForm form);

// The declaration the next print of a PIT key draws.
void SetPendingPitDeclaration(const PitDeclarationPrint &declaration);
const PitDeclarationPrint &PendingPitDeclaration();

// Makes the declaration the pending one and starts the print entry with its key, the parameter 0
// and the destination last used: true when the print-out ran to its end.
bool PrintPitDeclaration(const PitDeclarationPrint &declaration);

} // namespace lidrano::declarations
