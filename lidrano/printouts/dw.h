#pragma once
// The internal documents (DW): one-page vouchers for a ledger entry without an outside
// document. The screen that asks for one sets DwNumber (and for "dw" DwDate, DwDescription and
// DwRemarks, for the others DocumentDate) and prints the key with the amount as the parameter
// (a Currency, or a text in the currency format).
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

void DrukujDW1(Printout &p);   // "dw1": VAT not deducted on investment purchases
void DrukujDW2(Printout &p);   // "dw2": VAT not deducted on other purchases
void DrukujDW3(Printout &p);   // "dw3": vehicle running cost from the mileage record
void DrukujDW4(Printout &p);   // "dw4": the month's depreciation write-off
void DrukujDW(Printout &p);    // "dw": an event the user describes

} // namespace lidrano::printouts
