// The three pages of the PIT-5L (3) form: the title, the taxpayer, the income and the
// deductions (fields 1 to 24); the tax and the advance (fields 25 to 42); the business
// activities, the attachments, the signature and the tax office's boxes (fields 43 to 85).
#include "lidrano/printouts/declarations/pitpages.h"
#include <iterator>

namespace lidrano::printouts {

namespace {

using namespace pitpages;

constexpr DeclOp page1[] = {
    PIT_TITLE_BOX,
    Text(100, 640, "PIT-5L", 14),
    If(Q, Bold(1500, 740, "DEKLARACJA NA ZALICZKĘ KWARTALNĄ", 12)),
    If(-Q, Bold(1500, 740, "DEKLARACJA NA ZALICZKĘ MIESIĘCZNĄ", 12)),
    Bold(1500, 1040, "NA PODATEK DOCHODOWY WG STAWKI 19%", 12),
    PIT_PERIOD,
    // Who the form is for
    Row(1760),
    Bold(50, 40, "Formularz jest przeznaczony dla podatników prowadzących pozarolniczą działalność gosporadczą,", 10),
    Bold(50, 240, "opodatkowaną na zasadach  określonych w art.30c ustawy z dnia 26 lipca 1991 r. o podatku dochodowym", 10),
    Bold(50, 440, " od osób fizycznych (Dz.U. z 2000 r. Nr 14, poz.176, z późn. zm.), zwanej dalej ustawą.", 10),
    // Legal block
    Row(2420),
    Box(0, 0, W, 1320),
    Text(50, 40, "Podstawa prawna:"),
    Text(1800, 40, "Art. 44 ust.6 ustawy"),
    Text(50, 360, "Składający:"),
    Text(1800, 360, "Podatnik podatku dochodowego od osób fizycznych"),
    Text(50, 520, "Terminy składania:"),
    Text(1800, 520,
         "Za miesiące od stycznia do listopada - do dnia 20 każdego miesiąca za miesiąc poprzedni (zaliczkę za grudzień w "
         "wysokości"),
    Text(1800, 680, "należnej za listopad uiszcza się w terminie do 20 grudnia, bez składania deklaracji."),
    Text(50, 840, "Miejsce składania:"),
    Text(1800, 840,
         "Urząd skarbowy 1) według miejsca zamieszkania lub pobytu podatnika w ostatnim dniu okresu rozliczeniowego,"),
    Text(1800, 1000, "którego deklaracja dotyczy."),
    PIT_TAXPAYER,
    // C
    Row(8140),
    PIT_SECTION_IN(1760),
    PIT_HEADING(120, "C. USTALENIE DOCHODU / STRATY"),
    PIT_INCOME_TABLE(8580, 1320),
    Row(9460),
    Text(550, 40, "1. Pozarolnicza działalność gospodarcza"),
    PIT_INCOME_FIGURES(19, 20, 21, 22),
    // D
    Row(9900),
    PIT_SECTION_IN(1320),
    PIT_HEADING(40, "D. ODLICZENIE STRAT I SKŁADEK NA UBEZPIECZENIA SPOŁECZNE"),
    Text(550, 260, "Suma kwot z części D nie może przekroczyć  kowty z poz. 21."),
    Row(10340),
    PIT_AMOUNT(23, "Straty z lat ubiegłych zgodnie z art.9 ust.3 i 3a ustawy z uwzględnieniem art.3 ustawy z dnia 11 "
                   "sierpnia 2001r."),
    Row(10780),
    PIT_AMOUNT(24, "Składki na ubezpieczenia społeczne - na podstawie art.30c ust.2 w związku z art.26 ust.1 pkt 2 lit.a,"),
    Text(550, 200, "z zastrzeżeniem art.30c ust.3 ustawy 3)"),
    // Footnotes
    Row(11440),
    Text(50, 20,
         "1) Ilekroć jest mowa o urzędzie skarbowym - oznacza to urząd skarbowy, któym kieruje właściwy dla podatnika "
         "naczelnik urzędu skarbowego."),
    Text(50, 200,
         "2) W poz. 19 należy również wykazać kwoty zwiększające przychód z tytułu utraty przez podatnika prawa do ulg "
         "inwestycyjnych, "),
    Text(50, 380,
         "     w związku z art.7 ust.19 i 20 ustawy z dnia 9 listopada 2000 r. o zmianie ustawy o podatku dochodowym od "
         "osób fizycznych "),
    Text(50, 560, "     oraz o zmianie niektórych innych ustaw (Dz.U. z 2000 r. Nr 104, poz.1104, z późn. zm."),
    Text(50, 780,
         "3) Odliczenie nie dotyczy składek, których podstawę wymiaru stanowi dochód (przychód) wolny od podatku na "
         "podstawie art.21, 52a i 52c ustawy,"),
    Text(50, 960,
         "     oraz składek, których podstawę wymiaru stanowi dochód, od którego na podstawie przepisów ustawy z dnia 29 "
         "sierpnia 1997r."),
    Text(50, 1140, "     - Ordynacja podatkowa (Dz.U. Nr 137, poz.926, z późn. zm) zaniechano poboru podatku."),
    Row(12540),
    PIT_FOOTER_RIGHT("PIT-5L (3)", "1/3"),
};

constexpr DeclOp page2[] = {
    Row(0),
    PIT_SECTION(880),
    PIT_HEADING(20, "E. DOCHÓD PO ODLICZENIACH"),
    Row(440),
    PIT_AMOUNT(25, "Dochód po odliczeniu strat i składek"),
    Row(880),
    PIT_SECTION(2200),
    PIT_HEADING(20, "F. USTALENIE PODSTAWY OBLICZENIA PODATKU"),
    Row(1320),
    PIT_TALL_AMOUNT(26, "Kwoty zwiększające podstawę opodatkowania / zmniejszające stratę z tytułu utraty prawa do:"),
    Row(2200),
    PIT_TALL_AMOUNT(27, "Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)"),
    Row(3080),
    PIT_SECTION(1320),
    PIT_HEADING(20, "G. OBLICZENIE NALEŻNEGO PODATKU"),
    Row(3520),
    PIT_SUBHEADING(20, "G.1. OBLICZENIE PODATKU"),
    Row(3960),
    PIT_AMOUNT(28, "Podatek od podstawy z poz.27, obliczony według zasad określonych w art.30c ustawy"),
    Row(4400),
    PIT_SECTION(1760),
    Text(50, 20, "G.2. ODLICZENIE OD PODATKU", 12),
    Row(4840),
    PIT_AMOUNT(29, "Składka na powszechne ubezpieczenie zdrowotne opłacona od początku roku bezpośrednio przez podatnika"),
    Row(5280),
    Box(0, 0, W, 2200),
    Text(50, 20, "G.3. OBLICZENIE NALEŻNEJ ZALICZKI", 12),
    Row(5720),
    PIT_AMOUNT(30, "Podatek po odliczeniach od początku roku"),
    Row(6160),
    PIT_AMOUNT(31, "Suma należnych zaliczek za poprzednie miesiące"),
    Row(6600),
    PIT_AMOUNT(32, "Należna zaliczka za miesiąc (po zaokrągleniu do pełnego złotego)"),
    Row(7040),
    PIT_AMOUNT(33, "Suma należnych zaliczek od początku roku"),
    Row(7480),
    Box(0, 0, W, 2640),
    Text(50, 20, "G.4. OGRANICZENIE POBORU ZALICZEK - NA PODSTAWIE ART.22§2A USTAWY", 12),
    Row(7920),
    PIT_DECISIONS(34, 35),
    Row(8800),
    PIT_AMOUNT(36, "Kwota wynikająca z decyzji organu podatkowego"),
    Row(9240),
    PIT_AMOUNT(37, "Kwota zrealizowana w poprzednich miesiącach"),
    Row(9680),
    PIT_AMOUNT(38, "Kwota do zrealizowania w niniejszej deklaracji"),
    Row(10120),
    Box(0, 0, W, 2200),
    Text(50, 20, "G.5. OBLICZENIE ZOBOWIĄZANIA PRZYPADAJĄCEGO DO ZAPŁATY", 12),
    Row(10560),
    PIT_AMOUNT(39, "Zaliczka po ograniczeniu"),
    Row(11000),
    PIT_AMOUNT(40, "Należny zryczałtowany podatek dochodowy od dochodu z remanentu likwidacyjnego"),
    Row(11440),
    PIT_AMOUNT(41, "Kwota do zapłaty *)"),
    Row(11880),
    PIT_AMOUNT(42, "Kwota odsetek naliczonych od dnia zaliczenia kosztów uzyskania przychodów wydatków na nabycie"),
    Row(12760),
    PIT_FOOTER_LEFT("PIT-5L (3)", "2/3"),
};

constexpr DeclOp page3[] = {
    // H
    Row(0),
    PIT_SECTION(5720),
    Text(50, 20, "H. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA", 12),
    Text(50, 240, "(W TYM RÓWNIEŻ UDZIAŁ W SPÓŁKACH NIEMAJĄCYCH OSOBOWOŚCI PRAWNEJ)"),
    PIT_ACTIVITY(440, "1", 43, 44, 45, 46, 47, 48, 49, 50, 51),
    PIT_ACTIVITY(1760, "2", 52, 53, 54, 55, 56, 57, 58, 59, 60),
    PIT_ACTIVITY(3080, "3", 61, 62, 63, 64, 65, 66, 67, 68, 69),
    PIT_ACTIVITY(4400, "4", 70, 71, 72, 73, 74, 75, 76, 77, 78),
    // I
    Row(5720),
    PIT_SECTION(880),
    PIT_HEADING(20, "I. INFORMACJA O ZAŁĄCZNIKACH"),
    Row(6160),
    Box(500, 0, W, 440),
    Text(550, 40, "79. PIT-5/A"),
    Line(3000, 0, 3000, 440),
    Value(79, 2900, 120),
    Text(3050, 40, "80. PIT-5/X"),
    Line(6000, 0, 6000, 440),
    Value(80, 5900, 120),
    Text(6050, 40, "81. Remanent likwidacyjny"),
    Value(81, 10673, 120),
    // J
    Row(6600),
    PIT_SECTION(1320),
    PIT_HEADING(20, "J. OŚWIADCZENIE I PODPIS PODATNIKA"),
    Text(550, 320,
         "Oświadczam, że są mi znane  przepisy Kodeksu karnego skarbowego o odpowiedzialności  za podanie danych "
         "niezgodnych"),
    Text(550, 440, "z rzeczywistością i przez to narażenie na uszczuplenie podatku."),
    Row(7480),
    Box(500, 0, W, 440),
    Text(550, 40, "82. Podpis podatnika"),
    // K
    Row(7920),
    PIT_SECTION(3520),
    PIT_HEADING(20, "K. ADNOTACJE URZĘDU SKARBOWEGO"),
    Row(8360),
    Box(500, 0, W, 2640),
    Text(550, 40, "83. Uwagi urzędu skarbowego"),
    Row(11000),
    Box(500, 0, W, 440),
    Text(550, 40, "84. Identyfikator przyjmującego formularz"),
    Line(5386, 0, 5386, 440),
    Text(5436, 40, "85. Podpis przyjmującego formularz"),
    Row(11440),
    Text(50, 20, "*) Pouczenie:"),
    Text(50, 160, "W wypadku niewpłacenia w obowiązującym terminie kwot z poz. 41 i 42 lub wpłacenia ich w niepełnej wysokości"),
    Text(50, 300, "niniejsza deklaracja stanowi podstawę do wystawienia tytułu wykonawczego, zgodnie z przepisami ustawy"),
    Text(50, 440,
         "z nia 17 czerwca 1966r. o postępowaniu egzekucyjnym w administracji (Dz.U. z 2002r. Nr 110, poz.968, z późn. zm.)."),
    Row(12320),
    PIT_FOOTER_RIGHT("PIT-5L (3)", "3/3"),
};

} // namespace

std::span<const DeclOp> Pit5LPage1() { return page1; }
std::span<const DeclOp> Pit5LPage2() { return page2; }
std::span<const DeclOp> Pit5LPage3() { return page3; }

} // namespace lidrano::printouts
