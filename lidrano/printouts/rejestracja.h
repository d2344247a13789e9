#pragma once
// The print bodies of the ledger and VAT register print-outs, registered under their report
// keys with the print dispatch when the program starts.
namespace lidrano::printouts {

// "ksiega" (with the one-sheet question), "zestawienieobrotow", "kontrahenci", "dw1", "dw",
// "dw2", "dw3", "dw4", "ewidzakup", "ewidzakupWyposazenie", "ewidzakupkor", "ewidsprzedaz",
// "ewidsprzedazkor", "ewidakcsprz", "ewidakczak", and the monthly VAT and excise summaries
// "zestawienieTowaryhandlowe", "zestawieniesprzedazyBR", "zestawienieVAT", "zestawienieakcyzy",
// "zestawieniezakupow", the lump-sum record "ewidrycz" and the lump-sum tax statements
// "zestawienieRYCZALTU", "zestawienieRYCZALTUkwartal", "zestawienieRYCZALTUroczne";
// the mileage and trip-order keys (lidrano/mileage/kmwydruki.h); and the fixed-asset keys
// "amor_raport", "amor_OT", "amor_kasacja", "amor_przeszac" (amorraporty.h).
void RegisterKsiegaPrintouts();

} // namespace lidrano::printouts
