#pragma once
// The print bodies of the keys that choose among several print-outs when they run.
#include "common/print/dispatch.h"
#include <array>

namespace lidrano::printouts {

using common::print::PrintBody;

// "ksiega": asks in every pass "Czy drukować na formacie A4 (poziomo)? ..." (Yes/No, "Wydruk
// tabulogramu z Księgi"); Yes runs the A4 body, No the two-part body.
PrintBody KsiegaBody(PrintBody a4, PrintBody twoPart);

// "amor_raport": the body of WydrukParametr 0 to 6 (the fixed-asset report menu's entries);
// any other value prints nothing and says nothing.
PrintBody RaportAmortyzacjiBody(std::array<PrintBody, 7> bodies);

} // namespace lidrano::printouts
