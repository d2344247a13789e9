#pragma once
// The declaration print dispatch: the print framework's dispatcher of the keys that have no
// body of their own (common::print::SetFallbackDispatcher). It prints the declaration keys
// and the calibration grid, and answers any other key with "Nieznana procedura wydruku".
// Keys are compared exactly, letter case included.
//
//   "pit5a", "pit5b"   one line, "Deklaracja PIT-5a" / "Deklaracja PIT-5b"
//   "vat7"             the older VAT-7 form (vat7obrazy.h)
//   "siatka"           the calibration grid of the values-only prints
//   "pit5_2004", "pit5L_2004", "vat7_2003", "vat7_2021", "Vat_UE_2003"
//                      the forms of the declaration printing: their bodies register under
//                      these keys with RegisterPrintBody and are run before the fallback;
//                      while one is not there, the user is told that it is not available yet
#include <QString>
#include <QStringList>

namespace common::print {
class Printout;
}

namespace lidrano::declarations {

void DrukujDeklaracje(common::print::Printout &p);
void DrukujPit5a(common::print::Printout &p);
void DrukujPit5b(common::print::Printout &p);

// One portrait page: a line every centimetre, a dotted one between, each labelled with its
// distance from the print origin in millimetres (left and right, top and bottom), the origin
// that of the values-only prints.
void DrukujSiatke(common::print::Printout &p);

// The keys this dispatcher knows, in the order it compares them.
QStringList DeclarationKeys();
QString UnknownKeyText();   // "Nieznana procedura wydruku"

// Makes DrukujDeklaracje the print framework's fallback dispatcher.
void RegisterDeclarationPrints();

} // namespace lidrano::declarations
