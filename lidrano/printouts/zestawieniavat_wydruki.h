#pragma once
// The print bodies of the monthly VAT and excise summaries. Each reads the month from the print
// parameter, the working year, the print date and the corrections variant from the session.
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

// "zestawienieTowaryhandlowe": input VAT on trade goods by purpose and rate.
void DrukujZestawienieTowarowHandlowych(Printout &p);
// "zestawieniesprzedazyBR": the month's trade goods purchases by rate, the structure that
// non-invoice sales are settled by.
void DrukujZestawienieSprzedazyBR(Printout &p);
// "zestawienieVAT": output tax by rate, then purchases by kind and purpose.
void DrukujZestawienieVAT(Printout &p);
// "zestawienieakcyzy": excise base and tax by rate, purchases and sales.
void DrukujZestawienieAkcyzy(Printout &p);
// "zestawieniezakupow": purchases by kind and rate with net, VAT and gross.
void DrukujZestawienieZakupow(Printout &p);

} // namespace lidrano::printouts
