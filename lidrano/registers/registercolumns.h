/*
 * Holds column and base table names as constants, so that a misspelt column stops the build
 * instead of failing in a query. Each constant's text is the same as its identifier. The two
 * registers have a namespace each with many names in common, and the browse code relies on that:
 * it uses the purchase names for queries on either table. A column shared by both must therefore
 * be renamed in both.
 */
#pragma once
// The column names of the VAT registers' year tables (the sales register EWIDSPRZ_VATyy and the
// purchase register EWIDZAK_VATyy), each written once. The row types name their columns with
// these, and so does every query of registers/; the print-outs, declarations and JPK files may
// use them too (this header includes nothing).

namespace lidrano {

// The base names of the registers' year tables: GetYearTable and YearTableName add the year's two
// digits ("ewidsprz_vat" in 2024 is "ewidsprz_vat24"); "br" holds the non-invoice sales.
namespace yeartable {
// The namespace is open to other headers, so these names stand beside base names declared
// elsewhere, such as ryczalt. They carry no year: used as they are, they name no year table.
inline constexpr char ewidsprz_vat[] = "ewidsprz_vat";
inline constexpr char ewidzak_vat[] = "ewidzak_vat";
inline constexpr char br[] = "br";
} // namespace yeartable

// EWIDSPRZ_VATyy: one sale (sprzedazrow.h).
namespace ewidsprzcol {
// The browse queries address this table through ewidzakcol, so the names they test, sort by or
// update (ID, LP, ROK, MIESIAC, KOREKTA, GRUPA, ROZLICZONY, ZAPLACONO, POZOSTALO, BRUTTO_RAZEM)
// must stay the same in both lists.
inline constexpr char ID[] = "ID";
inline constexpr char MIESIAC[] = "MIESIAC";
inline constexpr char ROK[] = "ROK";
// Sets the order of the browse list but does not identify a row, since numbers may repeat; updates
// and removals go by ID.
inline constexpr char LP[] = "LP";
// Decides whether a row lies in an open period. When it is empty, the first day of MIESIAC in ROK
// stands in for it: month 3 of 2024 is judged as 1 March 2024.
inline constexpr char DATA_ZDARZENIA[] = "DATA_ZDARZENIA";
inline constexpr char DATA_TRANSAKCJI[] = "DATA_TRANSAKCJI";
inline constexpr char NR_DOWODU[] = "NR_DOWODU";
inline constexpr char KONTRAHENT_ID[] = "KONTRAHENT_ID";
inline constexpr char KONTRAHENT_NAZWA[] = "KONTRAHENT_NAZWA";
inline constexpr char KONTRAHENT_NAZWA1[] = "KONTRAHENT_NAZWA1";
inline constexpr char KONTRAHENT_ULICA[] = "KONTRAHENT_ULICA";
inline constexpr char KONTRAHENT_KOD[] = "KONTRAHENT_KOD";
inline constexpr char KONTRAHENT_MIASTO[] = "KONTRAHENT_MIASTO";
inline constexpr char KONTRAHENT_NIP[] = "KONTRAHENT_NIP";
inline constexpr char POZYCJA[] = "POZYCJA";
inline constexpr char OPIS_ZDARZENIA[] = "OPIS_ZDARZENIA";
inline constexpr char KIERUNEK[] = "KIERUNEK";
// Of the column groups numbered 1 to 4, only the fourth has a STAWKA column of its own.
inline constexpr char STAWKA4[] = "STAWKA4";
inline constexpr char NETTO1[] = "NETTO1";
inline constexpr char NETTO2[] = "NETTO2";
inline constexpr char NETTO3[] = "NETTO3";
inline constexpr char NETTO4[] = "NETTO4";
inline constexpr char VAT1[] = "VAT1";
inline constexpr char VAT2[] = "VAT2";
inline constexpr char VAT3[] = "VAT3";
inline constexpr char VAT4[] = "VAT4";
inline constexpr char BRUTTO1[] = "BRUTTO1";
inline constexpr char BRUTTO2[] = "BRUTTO2";
inline constexpr char BRUTTO3[] = "BRUTTO3";
inline constexpr char BRUTTO4[] = "BRUTTO4";
// The underscore matters: NETTO_5 is a column apart from the numbered run and does not continue it
// after NETTO4.
inline constexpr char NETTO_23[] = "NETTO_23";
inline constexpr char NETTO_8[] = "NETTO_8";
inline constexpr char NETTO_5[] = "NETTO_5";
inline constexpr char VAT_23[] = "VAT_23";
inline constexpr char VAT_8[] = "VAT_8";
inline constexpr char VAT_5[] = "VAT_5";
inline constexpr char BRUTTO_23[] = "BRUTTO_23";
inline constexpr char BRUTTO_8[] = "BRUTTO_8";
inline constexpr char BRUTTO_5[] = "BRUTTO_5";
inline constexpr char NETTO_RAZEM[] = "NETTO_RAZEM";
inline constexpr char VAT_RAZEM[] = "VAT_RAZEM";
// The total a payment is set against: POZOSTALO is worked out from this column and ZAPLACONO, with
// an empty value counted as 0.
inline constexpr char BRUTTO_RAZEM[] = "BRUTTO_RAZEM";
inline constexpr char AKCYZA[] = "AKCYZA";
inline constexpr char AKCYZA_PODST[] = "AKCYZA_PODST";
inline constexpr char AKCYZA_STAWKA_N[] = "AKCYZA_STAWKA_N";
inline constexpr char AKCYZA_PODATEK[] = "AKCYZA_PODATEK";
// The purchase list has a plain NETTO0 and spells its split columns with a final S, so a query
// meant for both tables cannot share these two names.
inline constexpr char NETTO0_KRAJ[] = "NETTO0_KRAJ";
inline constexpr char NETTO0_EXP[] = "NETTO0_EXP";
inline constexpr char SPRZ_ZW[] = "SPRZ_ZW";
inline constexpr char SPRZ_BR[] = "SPRZ_BR";
inline constexpr char SPRZ_NIEOPODAT[] = "SPRZ_NIEOPODAT";
inline constexpr char ZLOM[] = "ZLOM";
inline constexpr char ZLOM_KWOTA[] = "ZLOM_KWOTA";
inline constexpr char OOSPRZ[] = "OOSPRZ";
inline constexpr char UWAGI[] = "UWAGI";
// Every browse query tests this for 0 or 1. A row with NULL here equals neither and appears in no
// list.
inline constexpr char KOREKTA[] = "KOREKTA";
inline constexpr char GRUPA[] = "GRUPA";
inline constexpr char RAPORT_FISK[] = "RAPORT_FISK";
inline constexpr char ZAPLACONO[] = "ZAPLACONO";
inline constexpr char POZOSTALO[] = "POZOSTALO";
// The value 1 marks an unsettled document, although the name reads the other way round: the
// unsettled kinds select the rows where it is 1.
inline constexpr char ROZLICZONY[] = "ROZLICZONY";
inline constexpr char RODZAJ[] = "RODZAJ";
inline constexpr char DOSTAWA_WW[] = "DOSTAWA_WW";
inline constexpr char ART129[] = "ART129";
inline constexpr char ART100[] = "ART100";
// Written without an underscore, unlike DOSTAWA_WW.
inline constexpr char DOSTAWAPOZA[] = "DOSTAWAPOZA";
inline constexpr char TYP[] = "TYP";
// From here to GTU13, MPP is the only name the purchase list has too.
inline constexpr char SW[] = "SW";
inline constexpr char EE[] = "EE";
inline constexpr char TP[] = "TP";
inline constexpr char TTWNT[] = "TTWNT";
inline constexpr char TTD[] = "TTD";
inline constexpr char MRT[] = "MRT";
inline constexpr char MRUZ[] = "MRUZ";
inline constexpr char I42[] = "I42";
inline constexpr char I63[] = "I63";
inline constexpr char BSPV[] = "BSPV";
inline constexpr char BSPVDOSTAWA[] = "BSPVDOSTAWA";
inline constexpr char BMPVPROWIZJA[] = "BMPVPROWIZJA";
inline constexpr char MPP[] = "MPP";
inline constexpr char WSTOEE[] = "WSTOEE";
inline constexpr char IED[] = "IED";
// The number always has two digits, so a name built from a number needs the leading zero: 7 gives
// GTU07.
inline constexpr char GTU01[] = "GTU01";
inline constexpr char GTU02[] = "GTU02";
inline constexpr char GTU03[] = "GTU03";
inline constexpr char GTU04[] = "GTU04";
inline constexpr char GTU05[] = "GTU05";
inline constexpr char GTU06[] = "GTU06";
inline constexpr char GTU07[] = "GTU07";
inline constexpr char GTU08[] = "GTU08";
inline constexpr char GTU09[] = "GTU09";
inline constexpr char GTU10[] = "GTU10";
inline constexpr char GTU11[] = "GTU11";
inline constexpr char GTU12[] = "GTU12";
inline constexpr char GTU13[] = "GTU13";
// On a sale this link can point into either book: to a ledger row when the company keeps the
// ledger, otherwise to a lump-sum row. A removal follows it that way and does not go by
// ID_W_RYCZALCIE for a sale.
inline constexpr char ID_W_KSIEDZE[] = "ID_W_KSIEDZE";
inline constexpr char DATA_W_KSIEDZE[] = "DATA_W_KSIEDZE";
inline constexpr char KWOTA_W_KSIEDZE[] = "KWOTA_W_KSIEDZE";
inline constexpr char ID_W_RYCZALCIE[] = "ID_W_RYCZALCIE";
inline constexpr char DATA_W_RYCZALCIE[] = "DATA_W_RYCZALCIE";
inline constexpr char KWOTA_W_RYCZALCIE[] = "KWOTA_W_RYCZALCIE";
} // namespace ewidsprzcol

// EWIDZAK_VATyy: one purchase (zakuprow.h).
namespace ewidzakcol {
// These names also serve queries on the sales table, so a change to a shared one reaches both
// registers.
inline constexpr char ID[] = "ID";
inline constexpr char MIESIAC[] = "MIESIAC";
inline constexpr char ROK[] = "ROK";
inline constexpr char LP[] = "LP";
inline constexpr char DATA_ZDARZENIA[] = "DATA_ZDARZENIA";
inline constexpr char DATA_TRANSAKCJI[] = "DATA_TRANSAKCJI";
inline constexpr char NR_DOWODU[] = "NR_DOWODU";
inline constexpr char KONTRAHENT_ID[] = "KONTRAHENT_ID";
inline constexpr char KONTRAHENT_NAZWA[] = "KONTRAHENT_NAZWA";
inline constexpr char KONTRAHENT_NAZWA1[] = "KONTRAHENT_NAZWA1";
inline constexpr char KONTRAHENT_ULICA[] = "KONTRAHENT_ULICA";
inline constexpr char KONTRAHENT_KOD[] = "KONTRAHENT_KOD";
inline constexpr char KONTRAHENT_MIASTO[] = "KONTRAHENT_MIASTO";
inline constexpr char KONTRAHENT_NIP[] = "KONTRAHENT_NIP";
inline constexpr char POZYCJA[] = "POZYCJA";
inline constexpr char OPIS_ZDARZENIA[] = "OPIS_ZDARZENIA";
inline constexpr char KIERUNEK[] = "KIERUNEK";
inline constexpr char STAWKA4[] = "STAWKA4";
// This column and the next have no counterpart in the sales list.
inline constexpr char OPIS_ZAKUPU[] = "OPIS_ZAKUPU";
inline constexpr char PRZEZNACZENIE_ZAKUPU[] = "PRZEZNACZENIE_ZAKUPU";
inline constexpr char NETTO1[] = "NETTO1";
inline constexpr char NETTO2[] = "NETTO2";
inline constexpr char NETTO3[] = "NETTO3";
inline constexpr char NETTO4[] = "NETTO4";
inline constexpr char VAT1[] = "VAT1";
inline constexpr char VAT2[] = "VAT2";
inline constexpr char VAT3[] = "VAT3";
inline constexpr char VAT4[] = "VAT4";
inline constexpr char BRUTTO1[] = "BRUTTO1";
inline constexpr char BRUTTO2[] = "BRUTTO2";
inline constexpr char BRUTTO3[] = "BRUTTO3";
inline constexpr char BRUTTO4[] = "BRUTTO4";
inline constexpr char NETTO_23[] = "NETTO_23";
inline constexpr char NETTO_8[] = "NETTO_8";
inline constexpr char NETTO_5[] = "NETTO_5";
inline constexpr char VAT_23[] = "VAT_23";
inline constexpr char VAT_8[] = "VAT_8";
inline constexpr char VAT_5[] = "VAT_5";
inline constexpr char BRUTTO_23[] = "BRUTTO_23";
inline constexpr char BRUTTO_8[] = "BRUTTO_8";
inline constexpr char BRUTTO_5[] = "BRUTTO_5";
inline constexpr char NETTO_RAZEM[] = "NETTO_RAZEM";
inline constexpr char VAT_RAZEM[] = "VAT_RAZEM";
inline constexpr char BRUTTO_RAZEM[] = "BRUTTO_RAZEM";
inline constexpr char AKCYZA[] = "AKCYZA";
inline constexpr char AKCYZA_PODST[] = "AKCYZA_PODST";
inline constexpr char AKCYZA_STAWKA_N[] = "AKCYZA_STAWKA_N";
inline constexpr char AKCYZA_PODATEK[] = "AKCYZA_PODATEK";
inline constexpr char NETTO0[] = "NETTO0";
inline constexpr char NETTOZW[] = "NETTOZW";
inline constexpr char ZAKUP_NIEODL[] = "ZAKUP_NIEODL";
// The names ending in S form a second set beside the numbered columns above. The RAZEM, _23, _8
// and _5 columns have no such twin, so adding an S to a name does not always give a column.
inline constexpr char NETTO1S[] = "NETTO1S";
inline constexpr char NETTO2S[] = "NETTO2S";
inline constexpr char NETTO3S[] = "NETTO3S";
inline constexpr char NETTO4S[] = "NETTO4S";
inline constexpr char STAWKA4S[] = "STAWKA4S";
inline constexpr char VAT1S[] = "VAT1S";
inline constexpr char VAT2S[] = "VAT2S";
inline constexpr char VAT3S[] = "VAT3S";
inline constexpr char VAT4S[] = "VAT4S";
inline constexpr char BRUTTO1S[] = "BRUTTO1S";
inline constexpr char BRUTTO2S[] = "BRUTTO2S";
inline constexpr char BRUTTO3S[] = "BRUTTO3S";
inline constexpr char BRUTTO4S[] = "BRUTTO4S";
inline constexpr char NETTO0_KRAJS[] = "NETTO0_KRAJS";
inline constexpr char NETTO0_EXPS[] = "NETTO0_EXPS";
inline constexpr char NETTOZWS[] = "NETTOZWS";
// Three pairs begin here, each a CZY_ name and the same name without that prefix. Both halves are
// valid columns, so the compiler does not notice when one is used for the other.
inline constexpr char CZY_VAT_ODLICZONY[] = "CZY_VAT_ODLICZONY";
inline constexpr char VAT_ODLICZONY[] = "VAT_ODLICZONY";
inline constexpr char CZY_VAT_PALIWA[] = "CZY_VAT_PALIWA";
inline constexpr char VAT_PALIWA[] = "VAT_PALIWA";
inline constexpr char CZY_VAT_NABYCIE[] = "CZY_VAT_NABYCIE";
inline constexpr char VAT_NABYCIE[] = "VAT_NABYCIE";
inline constexpr char ZLOM[] = "ZLOM";
inline constexpr char ZLOM_KWOTA[] = "ZLOM_KWOTA";
inline constexpr char OO[] = "OO";
inline constexpr char UWAGI[] = "UWAGI";
inline constexpr char KOREKTA[] = "KOREKTA";
// The browse filter compares this with the position of a turnover kind, counted from 0; a filter
// of -1 leaves the column untested.
inline constexpr char GRUPA[] = "GRUPA";
// Found only in purchases. The browse query tests it only for kinds with marks, which keeps the
// condition away from the sales table; the same holds for CZYNNOSC.
inline constexpr char WYPOSAZENIE[] = "WYPOSAZENIE";
inline constexpr char ZAPLACONO[] = "ZAPLACONO";
inline constexpr char POZOSTALO[] = "POZOSTALO";
// A column apart from STAWKA4 and STAWKA4S, with no number in its name.
inline constexpr char STAWKA[] = "STAWKA";
inline constexpr char PODATEK[] = "PODATEK";
inline constexpr char ROZLICZONY[] = "ROZLICZONY";
inline constexpr char CZYNNOSC[] = "CZYNNOSC";
inline constexpr char RODZAJ[] = "RODZAJ";
// Kept beside RODZAJ, not in place of it: the code check gives the two fields separate ranges, and
// only this one may be -1.
inline constexpr char RODZAJ_WNT[] = "RODZAJ_WNT";
inline constexpr char KRAJ_Z[] = "KRAJ_Z";
inline constexpr char KRAJ_DO[] = "KRAJ_DO";
inline constexpr char TYP[] = "TYP";
inline constexpr char MPP[] = "MPP";
inline constexpr char IMP[] = "IMP";
// For a purchase this link and ID_W_RYCZALCIE are independent. A removal follows each one above 0,
// so a single purchase can take a row from both books with it.
inline constexpr char ID_W_KSIEDZE[] = "ID_W_KSIEDZE";
inline constexpr char DATA_W_KSIEDZE[] = "DATA_W_KSIEDZE";
inline constexpr char KWOTA_W_KSIEDZE[] = "KWOTA_W_KSIEDZE";
inline constexpr char ID_W_RYCZALCIE[] = "ID_W_RYCZALCIE";
inline constexpr char DATA_W_RYCZALCIE[] = "DATA_W_RYCZALCIE";
inline constexpr char KWOTA_W_RYCZALCIE[] = "KWOTA_W_RYCZALCIE";
} // namespace ewidzakcol

} // namespace lidrano
