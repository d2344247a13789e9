#pragma once
// The tables of a new company database at version 1, written out by hand from the schema
// description, to be compared with what the creation builds.
//
//   table <name>
//     <field> <type> <size> <auto|-> <default>     default: - none, 0, 1, True, False, '' empty text
//     index <name> <field> <primary-unique|plain>
//
// Fields stand in their order; indexes in the order they are made.

inline constexpr const char *kGoldenSchemaV1 = R"(
table tWersja
  Wersja Long 0 - 1
table BR99
  ID Long 0 auto -
  MIESIAC Integer 0 - -
  ROK Integer 0 - -
  LP Long 0 - -
  DATA_BR Date 0 - -
  NR_DOWODU Text 20 - -
  KWOTA Currency 0 - -
  GRUPA Integer 0 - -
  index PrimaryKey ID primary-unique
table EWIDSPRZ_VAT99
  ID Long 0 auto -
  MIESIAC Integer 0 - -
  ROK Integer 0 - -
  LP Long 0 - -
  DATA_ZDARZENIA Date 0 - -
  DATA_TRANSAKCJI Date 0 - -
  NR_DOWODU Text 50 - -
  KONTRAHENT_ID Long 0 - 0
  KONTRAHENT_NAZWA Text 50 - -
  KONTRAHENT_NAZWA1 Text 50 - -
  KONTRAHENT_ULICA Text 50 - -
  KONTRAHENT_KOD Text 50 - -
  KONTRAHENT_MIASTO Text 50 - -
  KONTRAHENT_NIP Text 13 - ''
  OPIS_ZDARZENIA Text 50 - -
  KIERUNEK Integer 0 - 0
  NETTO1 Currency 0 - 0
  VAT1 Currency 0 - 0
  BRUTTO1 Currency 0 - 0
  NETTO2 Currency 0 - 0
  VAT2 Currency 0 - 0
  BRUTTO2 Currency 0 - 0
  NETTO3 Currency 0 - 0
  VAT3 Currency 0 - 0
  BRUTTO3 Currency 0 - 0
  NETTO4 Currency 0 - 0
  VAT4 Currency 0 - 0
  BRUTTO4 Currency 0 - 0
  STAWKA4 Text 2 - -
  NETTO0_KRAJ Currency 0 - 0
  NETTO0_EXP Currency 0 - 0
  SPRZ_ZW Currency 0 - 0
  NETTO_RAZEM Currency 0 - 0
  VAT_RAZEM Currency 0 - 0
  BRUTTO_RAZEM Currency 0 - 0
  SPRZ_BR Currency 0 - 0
  SPRZ_NIEOPODAT Currency 0 - 0
  AKCYZA Integer 0 - 0
  AKCYZA_PODST Currency 0 - 0
  AKCYZA_STAWKA Integer 0 - 0
  AKCYZA_STAWKA_N Integer 0 - 0
  AKCYZA_PODATEK Currency 0 - 0
  UWAGI Text 50 - -
  ID_W_KSIEDZE Long 0 - 0
  DATA_W_KSIEDZE Date 0 - -
  KWOTA_W_KSIEDZE Currency 0 - 0
  ID_W_RYCZALCIE Long 0 - 0
  DATA_W_RYCZALCIE Date 0 - -
  KWOTA_W_RYCZALCIE Currency 0 - 0
  KOREKTA Integer 0 - 0
  GRUPA Integer 0 - 0
  POZYCJA Integer 0 - 0
  RODZAJ Integer 0 - 0
  TYP Integer 0 - 0
  SW Integer 0 - 0
  EE Integer 0 - 0
  TP Integer 0 - 0
  TTWNT Integer 0 - 0
  TTD Integer 0 - 0
  MRT Integer 0 - 0
  MRUZ Integer 0 - 0
  I42 Integer 0 - 0
  I63 Integer 0 - 0
  BSPV Integer 0 - 0
  BSPVDOSTAWA Integer 0 - 0
  BMPVPROWIZJA Integer 0 - 0
  MPP Integer 0 - 0
  GTU01 Integer 0 - 0
  GTU02 Integer 0 - 0
  GTU03 Integer 0 - 0
  GTU04 Integer 0 - 0
  GTU05 Integer 0 - 0
  GTU06 Integer 0 - 0
  GTU07 Integer 0 - 0
  GTU08 Integer 0 - 0
  GTU09 Integer 0 - 0
  GTU10 Integer 0 - 0
  GTU11 Integer 0 - 0
  GTU12 Integer 0 - 0
  GTU13 Integer 0 - 0
  index DATA_TRANSAKCJI DATA_TRANSAKCJI plain
  index LP LP plain
  index MIESIAC MIESIAC plain
  index PrimaryKey ID primary-unique
  index ROK ROK plain
table EWIDSPRZ_VATSUMY
  ID Long 0 auto -
  ROK Integer 0 - -
  MIESIAC Integer 0 - -
  NETTO1 Currency 0 - 0
  VAT1 Currency 0 - 0
  BRUTTO1 Currency 0 - 0
  NETTO2 Currency 0 - 0
  VAT2 Currency 0 - 0
  BRUTTO2 Currency 0 - 0
  NETTO3 Currency 0 - 0
  VAT3 Currency 0 - 0
  BRUTTO3 Currency 0 - 0
  NETTO4 Currency 0 - 0
  VAT4 Currency 0 - 0
  BRUTTO4 Currency 0 - 0
  NETTO0_KRAJ Currency 0 - 0
  NETTO0_EXP Currency 0 - 0
  SPRZ_ZW Currency 0 - 0
  NETTO_RAZEM Currency 0 - 0
  VAT_RAZEM Currency 0 - 0
  BRUTTO_RAZEM Currency 0 - 0
  index PrimaryKey ID primary-unique
  index ROK ROK plain
table EWIDZAK_VAT99
  ID Long 0 auto -
  MIESIAC Integer 0 - -
  ROK Integer 0 - -
  LP Long 0 - -
  DATA_ZDARZENIA Date 0 - -
  DATA_TRANSAKCJI Date 0 - -
  NR_DOWODU Text 50 - -
  KONTRAHENT_ID Long 0 - 0
  KONTRAHENT_NAZWA Text 50 - -
  KONTRAHENT_NAZWA1 Text 50 - -
  KONTRAHENT_ULICA Text 50 - -
  KONTRAHENT_KOD Text 50 - -
  KONTRAHENT_MIASTO Text 50 - -
  KONTRAHENT_NIP Text 13 - ''
  OPIS_ZDARZENIA Text 50 - -
  OPIS_ZAKUPU Integer 0 - 0
  PRZEZNACZENIE_ZAKUPU Integer 0 - 0
  KIERUNEK Integer 0 - 0
  NETTO1 Currency 0 - 0
  VAT1 Currency 0 - 0
  BRUTTO1 Currency 0 - 0
  NETTO2 Currency 0 - 0
  VAT2 Currency 0 - 0
  BRUTTO2 Currency 0 - 0
  NETTO3 Currency 0 - 0
  VAT3 Currency 0 - 0
  BRUTTO3 Currency 0 - 0
  NETTO4 Currency 0 - 0
  VAT4 Currency 0 - 0
  BRUTTO4 Currency 0 - 0
  STAWKA4 Currency 0 - 0
  NETTO0 Currency 0 - 0
  NETTOZW Currency 0 - 0
  NETTO_RAZEM Currency 0 - 0
  VAT_RAZEM Currency 0 - 0
  BRUTTO_RAZEM Currency 0 - 0
  AKCYZA Integer 0 - 0
  AKCYZA_PODST Currency 0 - 0
  AKCYZA_STAWKA_N Integer 0 - 0
  AKCYZA_PODATEK Currency 0 - 0
  RODZAJ Integer 0 - 0
  ZAKUP_NIEODL Currency 0 - 0
  NETTO1S Currency 0 - 0
  VAT1S Currency 0 - 0
  BRUTTO1S Currency 0 - 0
  NETTO2S Currency 0 - 0
  VAT2S Currency 0 - 0
  BRUTTO2S Currency 0 - 0
  NETTO3S Currency 0 - 0
  VAT3S Currency 0 - 0
  BRUTTO3S Currency 0 - 0
  NETTO4S Currency 0 - 0
  VAT4S Currency 0 - 0
  BRUTTO4S Currency 0 - 0
  STAWKA4S Currency 0 - 0
  NETTO0_KRAJS Currency 0 - 0
  NETTO0_EXPS Currency 0 - 0
  NETTOZWS Currency 0 - 0
  UWAGI Text 50 - -
  KOREKTA Integer 0 - 0
  ID_W_KSIEDZE Long 0 - 0
  DATA_W_KSIEDZE Date 0 - -
  KWOTA_W_KSIEDZE Currency 0 - 0
  ID_W_RYCZALCIE Long 0 - 0
  DATA_W_RYCZALCIE Date 0 - -
  KWOTA_W_RYCZALCIE Currency 0 - 0
  GRUPA Integer 0 - 0
  POZYCJA Integer 0 - 0
  TYP Integer 0 - 0
  MPP Integer 0 - 0
  IMP Integer 0 - 0
  index DATA_TRANSAKCJI DATA_TRANSAKCJI plain
  index LP LP plain
  index MIESIAC MIESIAC plain
  index PrimaryKey ID primary-unique
  index ROK ROK plain
table EWIDZAK_VATSUMY
  ID Long 0 auto -
  ROK Integer 0 - 0
  MIESIAC Integer 0 - 0
  NETTO1 Currency 0 - 0
  VAT1 Currency 0 - 0
  BRUTTO1 Currency 0 - 0
  NETTO2 Currency 0 - 0
  VAT2 Currency 0 - 0
  BRUTTO2 Currency 0 - 0
  NETTO3 Currency 0 - 0
  VAT3 Currency 0 - 0
  BRUTTO3 Currency 0 - 0
  NETTO4 Currency 0 - 0
  VAT4 Currency 0 - 0
  BRUTTO4 Currency 0 - 0
  NETTO0 Currency 0 - 0
  NETTOZW Currency 0 - 0
  NETTO_RAZEM Currency 0 - 0
  VAT_RAZEM Currency 0 - 0
  BRUTTO_RAZEM Currency 0 - 0
  ZAKUP_NIEODL Currency 0 - 0
  index PrimaryKey ID primary-unique
  index ROK ROK plain
table FIRMA
  NAZWA Text 50 - -
  NAZWA1 Text 50 - -
  NAZWA_SKROCONA Text 50 - -
  PRAWNA_FIZYCZNA Boolean 0 - False
  FORMA_PRAWNA Text 50 - -
  ULICA Text 50 - -
  NR_DOMU Text 10 - -
  NR_LOKALU Text 10 - -
  KOD Text 6 - -
  POCZTA Text 50 - -
  SKRYTKA_POCZTOWA Text 50 - -
  GMINA Text 50 - -
  MIASTO Text 50 - -
  WOJEWODZTWO Text 50 - -
  POWIAT Text 50 - -
  KRAJ Text 50 - -
  TELEFON Text 20 - -
  FAX Text 20 - -
  TELEX Text 20 - -
  PRZEDSTAWICIEL Text 50 - -
  PLATNIK_VAT Boolean 0 - True
  NIP Text 14 - -
  NIP_TMP Boolean 0 - False
  REGON Text 50 - -
  NR_ZEZWOLENIA Text 50 - -
  DATA_ROZPOCZECIA Date 0 - -
  ORG_REJ_NAZWA Text 50 - -
  ORG_REJ_NAZWA_REJESTRU Text 50 - -
  ORG_REJ_DATA_REJESTRACJI Date 0 - -
  ORG_REJ_NUMER Text 50 - -
  ZAKLAD_CHRONIONY Boolean 0 - -
  BANK_NAZWA Text 50 - ''
  BANK_KONTAKT Text 50 - ''
  BANK_KONTO Text 50 - ''
  US_NAZWA Text 50 - -
  US_ULICA Text 50 - -
  US_KOD Text 6 - -
  US_MIASTO Text 50 - -
  US_BANK_NAZWA Text 50 - -
  US_BANK_KONTO Text 50 - -
  ZUS_NAZWA Text 50 - -
  ZUS_ULICA Text 50 - -
  ZUS_KOD Text 6 - -
  ZUS_MIASTO Text 50 - -
  ZUS_NKP Text 50 - -
  ZUS_EKD Text 50 - -
  ZUS_BANK_NAZWA Text 50 - -
  ZUS_BANK_KONTO Text 50 - -
  OKRES Integer 0 - 0
  BANK_NAZWA_F Text 50 - -
  BANK_KONTO_F Text 50 - -
  BANK_NAZWA_US Text 50 - -
  BANK_KONTO_US Text 50 - -
  ORG_REJ_DATA_REJ Date 0 - -
  PESEL Text 20 - -
  NAZWISKO Text 50 - -
  PIERWSZEIMIE Text 50 - -
  DRUGIEIMIE Text 50 - -
  IMIEOJCA Text 50 - -
  IMIEMATKI Text 50 - -
  DATAURODZENIA Date 0 - -
  MIEJSCEURODZENIA Text 50 - -
  DATA_ROZP_DZIAL Date 0 - -
table KONTRAHENCI
  ID Long 0 auto -
  NAZWA Text 50 - -
  NAZWA1 Text 50 - -
  ULICA Text 40 - -
  KOD Text 6 - -
  MIASTO Text 30 - -
  NIP Text 13 - ''
  STALY Boolean 0 - -
  WYBRANY Boolean 0 - False
  index PrimaryKey ID primary-unique
  index WYBRANY WYBRANY plain
table KSIEGA_SUMY
  ID Long 0 auto -
  ROK Integer 0 - 0
  MIESIAC Integer 0 - 0
  PRZYCHODY Currency 0 - 0
  ZAKUP Currency 0 - 0
  KOSZTY Currency 0 - 0
  ZYSK Currency 0 - 0
  index PrimaryKey ID primary-unique
  index Rok ROK plain
table KSIEGA99
  ID Long 0 auto -
  MIESIAC Integer 0 - 0
  ROK Integer 0 - 0
  ZAKUP Boolean 0 - -
  LP Long 0 - 0
  DATA_ZDARZENIA Date 0 - -
  NR_DOWODU Text 50 - -
  KONTRAHENT_ID Long 0 - 0
  KONTRAHENT_NAZWA Text 50 - -
  KONTRAHENT_NAZWA1 Text 50 - -
  KONTRAHENT_ULICA Text 50 - -
  KONTRAHENT_KOD Text 50 - -
  KONTRAHENT_MIASTO Text 50 - -
  KONTRAHENT_NIP Text 13 - ''
  OPIS_ZDARZENIA Text 50 - -
  SPRZEDAZ_TOWAROW Currency 0 - 0
  SPRZEDAZ_POZOSTALE Currency 0 - 0
  SPRZEDAZ_RAZEM Currency 0 - 0
  ZAKUP_TOWAROW Currency 0 - 0
  KOSZTY_UBOCZNE Currency 0 - 0
  REPREZENTACJA Currency 0 - 0
  WYNAGRODZENIA Currency 0 - 0
  POZOSTALE_WYDATKI Currency 0 - 0
  KOSZTY_RAZEM Currency 0 - 0
  WYPOSAZENIE Boolean 0 - -
  KOL_16 Currency 0 - 0
  UWAGI Text 50 - -
  KOREKTA Integer 0 - 0
  GRUPA Integer 0 - 0
  SKAD_ZAPIS Integer 0 - 0
  index MIESIAC MIESIAC plain
  index PrimaryKey ID primary-unique
  index ROK ROK plain
  index ZAKUP ZAKUP plain
table REMANENTY
  ID Long 0 auto -
  DATA Date 0 - -
  WARTOSC Currency 0 - 0
  UWAGI Text 50 - -
  WPISAC Integer 0 - -
  ROK Integer 0 - -
  MIES Integer 0 - -
  index PrimaryKey ID primary-unique
table RSPRZEDAZ
  ID Long 0 auto -
  NAZWA Text 40 - -
  WYBRANY Boolean 0 - False
  index PrimaryKey ID primary-unique
  index WYBRANY WYBRANY plain
table OBROTY
  ID Long 0 auto -
  NAZWA Text 40 - -
  WYBRANY Boolean 0 - False
  index PrimaryKey ID primary-unique
  index WYBRANY WYBRANY plain
table RYCZALT99
  ID Long 0 auto -
  MIESIAC Integer 0 - -
  ROK Integer 0 - -
  CZYZAKUP Integer 0 - -
  LP Long 0 - -
  DATA_ZDARZENIA Date 0 - -
  DATA_ZAKUPU Date 0 - -
  NR_DOWODU Text 20 - -
  KONTRAHENT_ID Long 0 - -
  KONTRAHENT_NAZWA Text 50 - -
  KONTRAHENT_NAZWA1 Text 50 - -
  KONTRAHENT_ULICA Text 50 - -
  KONTRAHENT_KOD Text 50 - -
  KONTRAHENT_MIASTO Text 50 - -
  KONTRAHENT_NIP Text 50 - -
  OPIS_ZDARZENIA Text 50 - -
  SPRZEDAZ_1 Currency 0 - -
  SPRZEDAZ_2 Currency 0 - -
  SPRZEDAZ_3 Currency 0 - -
  SPRZEDAZ_RAZEM Currency 0 - -
  ZAKUP Currency 0 - -
  UWAGI Text 50 - -
  korekta Integer 0 - -
  GRUPA Integer 0 - -
  index PrimaryKey ID primary-unique
table RZAKUP
  ID Long 0 auto -
  NAZWA Text 40 - -
  WYBRANY Boolean 0 - False
  index PrimaryKey ID primary-unique
  index WYBRANY WYBRANY plain
table STALE
  ID Long 0 - 0
  TYP Integer 0 - 0
  NAZWA Text 30 - -
  WARTOSC Currency 0 - 0
  # widened from 50 so that the remark of constant 34 (52 characters) is kept whole
  OPIS Text 52 - -
  index PrimaryKey ID primary-unique
table WSPOLNICY
  ID Long 0 auto -
  Nazwisko Text 50 - -
  Imie1 Text 50 - -
  Imie2 Text 50 - -
  Imie_matki Text 50 - -
  Imie_ojca Text 50 - -
  Data_urodz Text 10 - -
  Miejsce_urodz Text 50 - -
  Data_urodzenia Text 10 - -
  Pesel Text 50 - -
  NIP Text 14 - -
  Miejsce_zam Text 50 - -
  Gmina Text 50 - -
  Ulica Text 50 - -
  Nr_domu Text 10 - -
  Nr_mieszk Text 10 - -
  Kod Text 6 - -
  Miasto Text 50 - -
  Wojewodztwo Text 50 - -
  Skrytka Text 50 - -
  Telefon Text 50 - -
  Teleks Text 50 - -
  Fax Text 50 - -
  US_Nazwa Text 50 - -
  US_Ulica Text 50 - -
  US_Nr_domu Text 10 - -
  US_Miasto Text 50 - -
  US_Kod Text 6 - -
  US_Bank Text 50 - -
  Konto Text 50 - -
  UDZIAL Currency 0 - 0
  WYBRANY Currency 0 - False
  index PrimaryKey ID primary-unique
table KM_samochody
  MARKA Text 20 - -
  REJESTRACJA Text 10 - -
  POJEMNOSC Currency 0 - -
  CenaKM Currency 0 - -
  WLASCICIEL Integer 0 - -
  Wybrany Boolean 0 - -
  index MARKA MARKA plain
  index REJESTRACJA REJESTRACJA plain
table KM_cele
  CEL Text 30 - -
  index CEL CEL primary-unique
table KM_trasy
  TRASA Text 35 - -
  KM Currency 0 - -
  CEL Text 30 - -
  index TRASA TRASA primary-unique
table KM_ewid
  LP Integer 0 - -
  DATA Date 0 - -
  MARKA Text 20 - -
  REJESTRACJA Text 10 - -
  POJEMNOSC Currency 0 - -
  CenaKM Currency 0 - -
  TRASA Text 35 - -
  KM Currency 0 - -
  CEL Text 30 - -
  WARTOSC Currency 0 - -
  KSIEGOWANE Boolean 0 - -
table KM_ZaCo
  ZaCo Text 40 - -
  index ZaCo ZaCo primary-unique
table KM_koszty
  LP Integer 0 - -
  DATA Date 0 - -
  MARKA Text 20 - -
  REJESTRACJA Text 10 - -
  POJEMNOSC Currency 0 - -
  FAKTURA Text 20 - -
  ZACO Text 40 - -
  WARTOSC Currency 0 - -
  KSIEGOWANE Boolean 0 - -
table KM_Ryczalt
  DATA Date 0 - -
  NAZWISKO Text 30 - -
  STANOWISKO Text 30 - -
  ADRES Text 30 - -
  MARKA Text 20 - -
  REJESTRACJA Text 10 - -
  POJEMNOSC Currency 0 - -
  CenaKM Currency 0 - -
  ABSENCJA Currency 0 - -
  LIMIT Currency 0 - -
  WARTOSC Currency 0 - -
table KM_kierowcy
  NAZWISKO Text 30 - -
  STANOWISKO Text 30 - -
  ADRES Text 30 - -
  MARKA Text 20 - -
  REJESTRACJA Text 10 - -
  POJEMNOSC Currency 0 - -
  CenaKM Currency 0 - -
  LIMIT Currency 0 - -
  WYBRANY Boolean 0 - -
  index NAZWISKO NAZWISKO primary-unique
table KM_ustawienia
  STAWKA1 Currency 0 - -
  STAWKA2 Currency 0 - -
  DATA_STAWKI Date 0 - -
  RYCZALT_KM Currency 0 - -
  RYCZALT_Dni Integer 0 - -
table DEL_osoby
  NAZWISKO Text 50 - -
  STANOWISKO Text 50 - -
  Wybrany Boolean 0 - -
  index NAZWISKO NAZWISKO plain
table DEL_cele
  CEL Text 50 - -
  index CEL CEL primary-unique
table DEL_trasy
  TRASA Text 50 - -
  KM Currency 0 - -
  CEL Text 50 - -
  index TRASA TRASA primary-unique
table DEL_srodek
  SRODEK Text 50 - -
  index SRODEK SRODEK primary-unique
table DEL_ZaCo
  ZaCo Text 50 - -
  index ZaCo ZaCo primary-unique
table DEL_ewid
  NAZWISKO Text 50 - -
  STANOWISKO Text 50 - -
  NUMER Text 50 - -
  DATA Date 0 - -
  DO Text 50 - -
  KM Currency 0 - -
  DATA_OD Date 0 - -
  DATA_DO Date 0 - -
  CEL Text 50 - -
  SRODEK Text 50 - -
  KSIEGOWANE Boolean 0 - -
table DEL_koszty
  LP Long 0 auto -
  NUMER Text 50 - -
  DATA Date 0 - -
  NAZWISKO Text 50 - -
  STANOWISKO Text 50 - -
  FAKTURA Text 50 - -
  ZACO Text 50 - -
  WARTOSC Currency 0 - -
  KSIEGOWANE Boolean 0 - -
)";
