#pragma once
// The company block at the top left of most print-outs: the company's name, the second line of
// its name, its address and its tax number from the company's data, in 8 points, at the drawing
// origin. It leaves the 8-point font set and the bodies' line step at 227 twips (4 mm).
#include "common/print/printout.h"

namespace common::print {

// The address line: street, house number, " / " and the flat number when there is one, ", ",
// postal code, town; the separators stand even between empty parts.
QString AdresFirmy(const QString &ulica, const QString &nrDomu, const QString &nrLokalu, const QString &kod,
                   const QString &miasto);

// Draws the open company's data (companydata.h). A table without a row or a company without a
// name raises to the body.
void DrukujNaglowekFirmy(Printout &p);

} // namespace common::print
