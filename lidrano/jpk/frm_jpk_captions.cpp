#include "lidrano/jpk/frm_jpk_captions.h"

namespace lidrano::jpk {

const char *FieldCaption(int n)
{
    switch (n) {
    case 10: return "P_10 Dostawa towarów oraz świadczenie usług na terytorium kraju, zwolnione od podatku";
    case 11: return "P_11 Dostawa towarów oraz świadczenie usług poza terytorium kraju";
    case 12: return "P_12 w tym świadczenie usług, o których mowa w art. 100 ust. 1 pkt 4 ustawy";
    case 13: return "P_13 Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 0%";
    case 14: return "P_14 w tym dostawa towarów, o której mowa w art. 129 ustawy";
    case 15: return "P_15 Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 5% - podstawa";
    case 16: return "P_16 Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 5% - podatek";
    case 17: return "P_17 Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 7% albo 8% - podstawa";
    case 18: return "P_18 Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 7% albo 8% - podatek";
    case 19: return "P_19 Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 22% albo 23% - podstawa";
    case 20: return "P_20 Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 22% albo 23% - podatek";
    case 21: return "P_21 Wewnątrzwspólnotowa dostawa towarów";
    case 22: return "P_22 Eksport towarów";
    case 23: return "P_23 Wewnątrzwspólnotowe nabycie towarów - podstawa";
    case 24: return "P_24 Wewnątrzwspólnotowe nabycie towarów - podatek należny";
    case 25: return "P_25 Import towarów rozliczany zgodnie z art. 33a ustawy - podstawa";
    case 26: return "P_26 Import towarów rozliczany zgodnie z art. 33a ustawy - podatek należny";
    case 27: return "P_27 Import usług z wyłączeniem usług, do których stosuje się art. 28b ustawy - podstawa";
    case 28: return "P_28 Import usług z wyłączeniem usług, do których stosuje się art. 28b ustawy - podatek należny";
    case 29: return "P_29 Import usług, do których stosuje się art. 28b ustawy - podstawa";
    case 30: return "P_30 Import usług, do których stosuje się art. 28b ustawy - podatek należny";
    case 31: return "P_31 Dostawa towarów, dla których podatnikiem jest nabywca (art. 17 ust. 1 pkt 5 ustawy) - podstawa";
    case 32: return "P_32 Dostawa towarów, dla których podatnikiem jest nabywca (art. 17 ust. 1 pkt 5 ustawy) - podatek należny";
    case 33: return "P_33 Podatek należny od towarów objętych spisem z natury (art. 14 ust. 5 ustawy)";
    case 34: return "P_34 Zwrot odliczonej lub zwróconej kwoty wydatkowanej na zakup kas rejestrujących (art. 111 ust. 6 ustawy)";
    case 35: return "P_35 Podatek należny od wewnątrzwspólnotowego nabycia środków transportu (art. 103 ust. 3 ustawy)";
    case 36: return "P_36 Podatek od wewnątrzwspólnotowego nabycia towarów (art. 103 ust. 5aa ustawy)";
    case 37: return "P_37 Łączna wysokość podstawy opodatkowania. Suma kwot z P_10, P_11, P_13, P_15, P_17, P_19, P_21, P_22, "
                    "P_23, P_25, P_27, P_29, P_31";
    case 38: return "P_38 Łączna wysokość podatku należnego. Suma kwot z P_16, P_18, P_20, P_24, P_26, P_28, P_30, P_32, "
                    "P_33, P_34 pomniejszona o P_35 i P_36";
    case 39: return "P_39 Wysokość nadwyżki podatku naliczonego nad należnym z poprzedniej deklaracji - Kwota z P_62 "
                    "wykazana w poprzedniej deklaracji lub wynikająca z decyzji";
    case 40: return "P_40 Nabycie towarów i usług zaliczanych u podatnika do środków trwałych - wartość netto";
    case 41: return "P_41 Nabycie towarów i usług zaliczanych u podatnika do środków trwałych - podatek naliczony";
    case 42: return "P_42 Nabycie towarów i usług pozostałych - wartość netto";
    case 43: return "P_43 Nabycie towarów i usług pozostałych - podatek naliczony";
    case 44: return "P_44 Korekta podatku naliczonego od nabycia środków trwałych";
    case 45: return "P_45 Korekta podatku naliczonego od pozostałych nabyć";
    case 46: return "P_46 Korekta podatku naliczonego, o której mowa w art. 89b ust. 1 ustawy";
    case 47: return "P_47 Korekta podatku naliczonego, o której mowa w art. 89b ust. 4 ustawy";
    case 48: return "P_48 Łączna wysokość podatku naliczonego do odliczenia. Suma kwot z P_39, P_41, P_43, P_44, P_45, "
                    "P_46, P_47";
    case 49: return "P_49 Kwota wydatkowana na zakup kas rejestrujących, do odliczenia od podatku należnego";
    case 50: return "P_50 Wysokość podatku objęta zaniechaniem poboru";
    case 51: return "P_51 Wysokość podatku podlegająca wpłacie do urzędu skarbowego";
    case 52: return "P_52 Kwota wydatkowana na zakup kas rejestrujących, do zwrotu lub powiększająca nadwyżkę";
    case 53: return "P_53 Wysokość nadwyżki podatku naliczonego nad należnym";
    case 54: return "P_54 Wysokość nadwyżki podatku naliczonego nad należnym do zwrotu na rachunek podatnika";
    case 55: return "P_55 Zwrot na rachunek VAT (art. 87 ust. 6a ustawy): 1 - tak";
    case 56: return "P_56 Zwrot w terminie, o którym mowa w art. 87 ust. 6 ustawy: 1 - tak";
    case 57: return "P_57 Zwrot w terminie, o którym mowa w art. 87 ust. 2 ustawy: 1 - tak";
    case 58: return "P_58 Zwrot w terminie, o którym mowa w art. 87 ust. 5a ustawy: 1 - tak";
    case 59: return "P_59 Zaliczenie zwrotu podatku na poczet przyszłych zobowiązań podatkowych: 1 - tak";
    case 60: return "P_60 Wysokość zwrotu do zaliczenia na poczet przyszłych zobowiązań podatkowych";
    case 61: return "P_61 Rodzaj przyszłego zobowiązania podatkowego";
    case 62: return "P_62 Wysokość nadwyżki podatku naliczonego nad należnym do przeniesienia na następny okres "
                    "rozliczeniowy";
    case 63: return "P_63 Czynności, o których mowa w art. 119 ustawy: 1 - tak";
    case 64: return "P_64 Czynności, o których mowa w art. 120 ust. 4 lub 5 ustawy: 1 - tak";
    case 65: return "P_65 Czynności, o których mowa w art. 122 ustawy: 1 - tak";
    case 66: return "P_66 Czynności, o których mowa w art. 136 ustawy: 1 - tak";
    case 67: return "P_67 Obniżenie kwoty zobowiązania podatkowego (art. 108d ustawy): 1 - tak";
    case 68: return "P_68 Wysokość korekty podstawy opodatkowania, o której mowa w art. 89a ust. 1 ustawy";
    case 69: return "P_69 Wysokość korekty podatku należnego, o której mowa w art. 89a ust. 1 ustawy";
    default: return "";
    }
}

} // namespace lidrano::jpk
