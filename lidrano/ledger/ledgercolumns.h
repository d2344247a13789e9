#pragma once
// The column names of the tables the ledger keeps (the KPiR ledger KSIEGAyy and its monthly sums
// KSIEGA_SUMY, the lump-sum record ryczaltyy, the contractors KONTRAHENCI, the stock-takes
// REMANENTY, the kinds of turnover OBROTY and of sale and purchase RSPRZEDAZ, RZAKUP), each
// written once. The row
// types name their columns with these, and so does every query of ledger/ and registers/; the
// print-outs, declarations and JPK files may use them too (this header includes nothing).

namespace lidrano {

// KSIEGAyy: one ledger row (ksiegarow.h).
namespace ksiegacol {
inline constexpr char ID[] = "ID";
inline constexpr char MIESIAC[] = "MIESIAC";
inline constexpr char ROK[] = "ROK";
inline constexpr char ZAKUP[] = "ZAKUP";
inline constexpr char LP[] = "LP";
inline constexpr char DATA_ZDARZENIA[] = "DATA_ZDARZENIA";
inline constexpr char NR_DOWODU[] = "NR_DOWODU";
inline constexpr char KONTRAHENT_ID[] = "KONTRAHENT_ID";
inline constexpr char KONTRAHENT_NAZWA[] = "KONTRAHENT_NAZWA";
inline constexpr char KONTRAHENT_NAZWA1[] = "KONTRAHENT_NAZWA1";
inline constexpr char KONTRAHENT_ULICA[] = "KONTRAHENT_ULICA";
inline constexpr char KONTRAHENT_KOD[] = "KONTRAHENT_KOD";
inline constexpr char KONTRAHENT_MIASTO[] = "KONTRAHENT_MIASTO";
inline constexpr char KONTRAHENT_NIP[] = "KONTRAHENT_NIP";
inline constexpr char OPIS_ZDARZENIA[] = "OPIS_ZDARZENIA";
inline constexpr char SPRZEDAZ_TOWAROW[] = "SPRZEDAZ_TOWAROW";
inline constexpr char SPRZEDAZ_POZOSTALE[] = "SPRZEDAZ_POZOSTALE";
inline constexpr char SPRZEDAZ_RAZEM[] = "SPRZEDAZ_RAZEM";
inline constexpr char ZAKUP_TOWAROW[] = "ZAKUP_TOWAROW";
inline constexpr char KOSZTY_UBOCZNE[] = "KOSZTY_UBOCZNE";
inline constexpr char REPREZENTACJA[] = "REPREZENTACJA";
inline constexpr char WYNAGRODZENIA[] = "WYNAGRODZENIA";
inline constexpr char POZOSTALE_WYDATKI[] = "POZOSTALE_WYDATKI";
inline constexpr char KOSZTY_RAZEM[] = "KOSZTY_RAZEM";
inline constexpr char KOL_16[] = "KOL_16";
inline constexpr char NOWA_KOL16[] = "NOWA_KOL16";
inline constexpr char NOWA_KOL16opis[] = "NOWA_KOL16opis";
inline constexpr char UWAGI[] = "UWAGI";
inline constexpr char KOREKTA[] = "KOREKTA";
inline constexpr char GRUPA[] = "GRUPA";
inline constexpr char SKAD_ZAPIS[] = "SKAD_ZAPIS";
inline constexpr char WYPOSAZENIE[] = "WYPOSAZENIE";
inline constexpr char REMANENT[] = "REMANENT";
} // namespace ksiegacol

// ryczaltyy: one row of the lump-sum record (ryczaltrow.h).
namespace ryczaltcol {
inline constexpr char ID[] = "ID";
inline constexpr char MIESIAC[] = "MIESIAC";
inline constexpr char ROK[] = "ROK";
inline constexpr char CZYZAKUP[] = "CZYZAKUP";
inline constexpr char LP[] = "LP";
inline constexpr char DATA_ZDARZENIA[] = "DATA_ZDARZENIA";
inline constexpr char DATA_ZAKUPU[] = "DATA_ZAKUPU";
inline constexpr char NR_DOWODU[] = "NR_DOWODU";
inline constexpr char KONTRAHENT_ID[] = "KONTRAHENT_ID";
inline constexpr char KONTRAHENT_NAZWA[] = "KONTRAHENT_NAZWA";
inline constexpr char KONTRAHENT_NAZWA1[] = "KONTRAHENT_NAZWA1";
inline constexpr char KONTRAHENT_ULICA[] = "KONTRAHENT_ULICA";
inline constexpr char KONTRAHENT_KOD[] = "KONTRAHENT_KOD";
inline constexpr char KONTRAHENT_MIASTO[] = "KONTRAHENT_MIASTO";
inline constexpr char KONTRAHENT_NIP[] = "KONTRAHENT_NIP";
inline constexpr char OPIS_ZDARZENIA[] = "OPIS_ZDARZENIA";
inline constexpr char SPRZEDAZ_1[] = "SPRZEDAZ_1";
inline constexpr char SPRZEDAZ_2[] = "SPRZEDAZ_2";
inline constexpr char SPRZEDAZ_3[] = "SPRZEDAZ_3";
inline constexpr char SPRZEDAZ_4[] = "SPRZEDAZ_4";
inline constexpr char SPRZEDAZ_5[] = "SPRZEDAZ_5";
inline constexpr char SPRZEDAZ_6[] = "SPRZEDAZ_6";
inline constexpr char SPRZEDAZ_7[] = "SPRZEDAZ_7";
inline constexpr char SPRZEDAZ_8[] = "SPRZEDAZ_8";
inline constexpr char SPRZEDAZ_9[] = "SPRZEDAZ_9";
inline constexpr char SPRZEDAZ_10[] = "SPRZEDAZ_10";
inline constexpr char SPRZEDAZ_RAZEM[] = "SPRZEDAZ_RAZEM";
inline constexpr char ZAKUP[] = "ZAKUP";
inline constexpr char UWAGI[] = "UWAGI";
inline constexpr char KOREKTA[] = "KOREKTA";
inline constexpr char GRUPA[] = "GRUPA";
} // namespace ryczaltcol

// KONTRAHENCI: one partner of the contractors dictionary (kontrahenci.h).
namespace kontrahencicol {
inline constexpr char ID[] = "ID";
inline constexpr char NAZWA[] = "NAZWA";
inline constexpr char NAZWA1[] = "NAZWA1";
inline constexpr char ULICA[] = "ULICA";
inline constexpr char KOD[] = "KOD";
inline constexpr char MIASTO[] = "MIASTO";
inline constexpr char NIP[] = "NIP";
inline constexpr char STALY[] = "STALY";
} // namespace kontrahencicol

// REMANENTY: one stock-take (remanenty.h).
namespace remanentycol {
inline constexpr char ID[] = "ID";
inline constexpr char DATA[] = "DATA";
inline constexpr char WARTOSC[] = "WARTOSC";
inline constexpr char UWAGI[] = "UWAGI";
inline constexpr char WPISAC[] = "WPISAC";
inline constexpr char GRUPA[] = "GRUPA";
} // namespace remanentycol

// KSIEGA_SUMY: the ledger's sums of one month of a year (ksiegasumy.h).
namespace ksiegasumycol {
inline constexpr char ROK[] = "ROK";
inline constexpr char MIESIAC[] = "MIESIAC";
inline constexpr char PRZYCHODY[] = "PRZYCHODY";
inline constexpr char ZAKUP[] = "ZAKUP";
inline constexpr char KOSZTY[] = "KOSZTY";
inline constexpr char ZYSK[] = "ZYSK";
} // namespace ksiegasumycol

// OBROTY: one kind of turnover (obroty.h).
namespace obrotycol {
inline constexpr char ID[] = "ID";
inline constexpr char NAZWA[] = "NAZWA";
} // namespace obrotycol

// RSPRZEDAZ, RZAKUP: one kind of sale or of purchase (rodzaje.h).
namespace rodzajecol {
inline constexpr char ID[] = "ID";
inline constexpr char NAZWA[] = "NAZWA";
} // namespace rodzajecol

} // namespace lidrano
