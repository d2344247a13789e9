#pragma once
// The documents of one fixed asset: the acceptance document OT ("amor_OT"), the liquidation
// protocol ("amor_kasacja"), both for the asset whose evidence number is the print parameter,
// and the revaluation sheet of the register ("amor_przeszac").
#include "common/print/printout.h"
#include <QString>

namespace lidrano::printouts {

using common::print::Printout;

// A number kept in hundredths in the general number format: 1000 -> "10", 1250 -> "12,5",
// 15 -> "0,15".
QString Setne(int hundredths);

void DrukujDokumentOT(Printout &p);
void DrukujProtokolLikwidacji(Printout &p);
void DrukujPrzeszacowanie(Printout &p);

} // namespace lidrano::printouts
