#pragma once
// The keys under which the ledger's, the registers' and the fixed assets' print-outs are
// registered with the print dispatch (rejestracja.cpp, amordokumenty.cpp, declarations/): the
// windows that print ask for them by these (this header includes nothing, so that any part may
// name them).

namespace lidrano::printkey {

// The tax ledger and its summaries
inline constexpr char ksiega[] = "ksiega";
inline constexpr char zestawienieobrotow[] = "zestawienieobrotow";
inline constexpr char kontrahenci[] = "kontrahenci";
// Internal documents: of the VAT declaration (dw1, dw2), of the ledger (dw), of the mileage (dw3)
// and of the fixed assets' write-offs (dw4)
inline constexpr char dw[] = "dw";
inline constexpr char dw1[] = "dw1";
inline constexpr char dw2[] = "dw2";
inline constexpr char dw3[] = "dw3";
inline constexpr char dw4[] = "dw4";
// The VAT registers and their monthly summaries
inline constexpr char ewidzakup[] = "ewidzakup";
inline constexpr char ewidzakupWyposazenie[] = "ewidzakupWyposazenie";
inline constexpr char ewidzakupkor[] = "ewidzakupkor";
inline constexpr char ewidsprzedaz[] = "ewidsprzedaz";
inline constexpr char ewidsprzedazkor[] = "ewidsprzedazkor";
inline constexpr char ewidakcsprz[] = "ewidakcsprz";
inline constexpr char ewidakczak[] = "ewidakczak";
inline constexpr char zestawienieTowaryhandlowe[] = "zestawienieTowaryhandlowe";
inline constexpr char zestawieniesprzedazyBR[] = "zestawieniesprzedazyBR";
inline constexpr char zestawienieVAT[] = "zestawienieVAT";
inline constexpr char zestawienieakcyzy[] = "zestawienieakcyzy";
inline constexpr char zestawieniezakupow[] = "zestawieniezakupow";
inline constexpr char BR_rozlicz[] = "BR_rozlicz";
// The lump-sum record and its tax statements
inline constexpr char ewidrycz[] = "ewidrycz";
inline constexpr char zestawienieRYCZALTU[] = "zestawienieRYCZALTU";
inline constexpr char zestawienieRYCZALTUkwartal[] = "zestawienieRYCZALTUkwartal";
inline constexpr char zestawienieRYCZALTUroczne[] = "zestawienieRYCZALTUroczne";
// The fixed assets
inline constexpr char amor_raport[] = "amor_raport";
inline constexpr char amor_OT[] = "amor_OT";
inline constexpr char amor_kasacja[] = "amor_kasacja";
inline constexpr char amor_przeszac[] = "amor_przeszac";
// The declaration forms
inline constexpr char vat7_2003[] = "vat7_2003";
inline constexpr char vat7_2021[] = "vat7_2021";
inline constexpr char Vat_UE_2003[] = "Vat_UE_2003";
inline constexpr char pit5_2004[] = "pit5_2004";
inline constexpr char pit5L_2004[] = "pit5L_2004";

} // namespace lidrano::printkey
