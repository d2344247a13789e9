// Pages 1 and 2 of the PIT-5 (15) form: the title, the taxpayer and the income (fields 1 to
// 33); the deductions, the tax base and the tax (fields 34 to 50).
#include "lidrano/printouts/declarations/pitpages.h"
#include <iterator>

namespace lidrano::printouts {

namespace {

using namespace pitpages;

// A kind row: a kind text beside an amount, 880 high.
#define KIND_ROW(kind, amount, description)                                                                               \
    Box(500, 0, W, 880), Text(550, 40, description), Line(2500, 0, 2500, 880), Text(2550, 40, #kind ". Podać rodzaj:"),   \
        Text(9050, 40, #amount "."), Value(kind, 8900, 120), Line(9000, 0, 9000, 880), Value(amount, 10673, 120)

constexpr DeclOp page1Pit5pages12[] = {
    PIT_TITLE_BOX,
    Text(100, 640, "PIT-5", 14),
    If(Q, Bold(1500, 740, "DEKLARACJA NA ZALICZKĘ KWARTALNĄ", 12)),
    If(-Q, Bold(1500, 740, "DEKLARACJA NA ZALICZKĘ MIESIĘCZNĄ", 12)),
    Bold(2000, 1040, "NA PODATEK DOCHODOWY", 12),
    PIT_PERIOD,
    // Who the form is for
    Row(1760),
    Bold(50, 40, "Formularz jest przeznaczony dla podatników:", 10),
    Bold(50, 240, "prowadzących działalność gospodarczą,", 10),
    Bold(50, 440, "osiągających przychody z najmu, podnajmu lub dzierżawy oraz innych umów o podobnym charakterze.", 10),
    // Legal block
    Row(2420),
    Box(0, 0, W, 1320),
    Text(50, 40, "Podstawa prawna:"),
    Text(1800, 40, "Art. 44 ust.6 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych"),
    Text(1800, 200, "(Dz.U. z 2000 r. Nr 14, poz.176, z późn. zm.), zwanej dalej ustawą"),
    Text(50, 360, "Składający:"),
    Text(1800, 360, "podatnik podatku dochodowego od osób fizycznych"),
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
    PIT_SECTION_IN(2640),
    PIT_HEADING(120, "C. USTALENIE DOCHODU / STRATY"),
    PIT_INCOME_TABLE(8580, 2200),
    Row(9460),
    Text(550, 40, "1. Pozarolnicza działalność gospodarcza"),
    PIT_INCOME_FIGURES(19, 20, 21, 22),
    Row(9900),
    Box(500, 0, W, 440),
    Text(550, 40, "2. najem, podnajem lub dzierżawa oraz"),
    Text(550, 200, "     inne umowy o podobnym charakterze"),
    PIT_INCOME_SPLITS,
    PIT_INCOME_FIGURES(23, 24, 25, 26),
    Row(10340),
    Box(500, 0, W, 440),
    Text(550, 40, "RAZEM"),
    Text(550, 200, "Suma kwot z wierszy 1 i 2."),
    PIT_INCOME_SPLITS,
    PIT_INCOME_FIGURES(27, 28, 29, 30),
    // D
    Row(10780),
    PIT_SECTION_IN(1760),
    PIT_HEADING(40, "D. DOCHÓD PO ODLICZENIU DOCHODU ZWOLNIONEGO I STRAT"),
    Text(550, 260, "Suma odliczeń nie może przekroczyć kwoty dochodu z poz. 29"),
    Row(11220),
    Line(9000, 0, 9000, 1320),
    PIT_AMOUNT(31, "Dochód zwolniony od podatku - na podstawie art.21 ust.1 pkt 63a ustawy"),
    Row(11660),
    PIT_AMOUNT(32, "Straty z lat ubiegłych zgodnie z art.9 ust.3 i 3a ustawy z uwzględnieniem art.3 ustawy z dnia 11 "
                   "sierpnia 2001r."),
    Row(12100),
    PIT_AMOUNT(33, "Dochód po odliczeniu dochodu zwolnionego i strat"),
    // Footnotes
    Row(12540),
    Text(50, 20,
         "1) Ilekroć jest mowa o urzędzie skarbowym - oznacza to urząd skarbowy, któym kieruje właściwy dla podatnika "
         "naczelnik urzędu skarbowego."),
    Text(50, 160,
         "2) W poz. 19 należy również wykazać kwoty zwiększające przychód z tytułu utraty przez podatnika prawa do ulg "
         "inwestycyjnych, "),
    Text(50, 300,
         "     w związku z art.7 ust.19 i 20 ustawy z dnia 9 listopada 2000 r. o zmianie ustawy o podatku dochodowym od "
         "osób fizycznych "),
    Text(50, 480, "     oraz o zmianie niektórych innych ustaw (Dz.U. z 2000 r. Nr 104, poz.1104, z późn. zm."),
    Text(50, 620,
         "3) Jeżeli podatnik uzyskuje z pozarolniczej działalności przychody opodatkowane i zwolnione od podatku, strata "
         "z działalności "),
    Text(50, 760, "     objętej zwolnieniem nie pomniejsza dochodu z działalności podlegającej opodatkowaniu."),
    Row(13420),
    PIT_FOOTER_RIGHT("PIT-5 (15)", "1/4"),
};

constexpr DeclOp page2Pit5pages12[] = {
    // E
    Row(0),
    PIT_SECTION(5280),
    PIT_HEADING(20, "E. ODLICZENIA OD DOCHODU"),
    Text(550, 260, "Suma kwot z części od E.1 do E.3 oraz F i G nie może przekroczyć kwoty z poz.33."),
    Row(440),
    PIT_SUBHEADING(40, "E.1. ODLICZENIA OD DOCHODU"),
    Row(880),
    PIT_AMOUNT(34, "1. Składki na ubezpieczenie społeczne - na podstawie art. 26 ust.1 pkt 2 lit.a, z zastrzeżeniem  "
                   "ust.13a ustawy 4)"),
    Row(1320),
    PIT_AMOUNT(35, "2. Odliczenia od dochodu - na podstawie art.26 ust.1 pkt 5-6a i 9 ustawy"),
    Row(1760),
    PIT_SUBHEADING(40, "E.2. ODLICZENIA OD DOCHODU WYDATKÓW MIESZKANIOWYCH"),
    Row(2200),
    KIND_ROW(36, 37, "Wydatki mieszkaniowe"),
    Row(3080),
    PIT_SUBHEADING(40, "E.3. INNE ODLICZENIA, NIEWYMIENIONE W CZĘŚCIACH OD E.1 DO E.2"),
    Row(3520),
    KIND_ROW(38, 39, "Inne odliczenia"),
    // F, G, H
    Row(4400),
    PIT_SECTION(1320),
    PIT_HEADING(20, "F. ODLICZENIE Z TYTUŁU WYDATKÓW INWESTYCYJNYCH"),
    Row(4840),
    PIT_AMOUNT(40, "Dodatkowa obniżka"),
    Row(5280),
    PIT_SECTION(1320),
    PIT_HEADING(20, "G. DOCHÓD ZWOLNIONY OD PODATKU"),
    Row(6160),
    Text(550, 40, "Dochód zwolniony od podatku"),
    Text(9050, 40, "41."),
    Line(9000, 0, 9000, 440),
    Value(41, 10673, 120),
    Row(6600),
    PIT_SECTION(880),
    PIT_HEADING(20, "H. DOCHÓD PO ODLICZENIACH"),
    Row(7040),
    PIT_AMOUNT(42, "Dochód po odliczeniu ulg i zwolnień"),
    // I
    Row(7480),
    PIT_SECTION(2200),
    PIT_HEADING(20, "I. USTALENIE PODSTAWY OBLICZENIA PODATKU"),
    Row(7920),
    PIT_TALL_AMOUNT(43, "Kwoty zwiększające podstawę opodatkowania / zmniejszające stratę z tytułu utraty prawa do:"),
    Row(8800),
    PIT_TALL_AMOUNT(44, "Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)"),
    // J, J.1, J.2
    Row(9680),
    PIT_SECTION(1320),
    PIT_HEADING(20, "J. OBLICZENIE NALEŻNEGO PODATKU"),
    Row(10120),
    PIT_SUBHEADING(20, "J.1. OBLICZENIE PODATKU"),
    Row(10560),
    PIT_AMOUNT(45, "Podatek od podstawy z poz.44, obliczony według skali określonej w art. 27 ustawy"),
    Row(11000),
    Box(0, 0, W, 2640),
    Text(50, 20, "J.2. ODLICZENIA OD PODATKU", 12),
    Row(11440),
    PIT_AMOUNT(46, "1. Składka na powszechne ubezpieczenie zdrowotne opłacona od początku roku bezpośrednio przez "
                   "podatnika"),
    Row(11880),
    PIT_AMOUNT(47, "2. Ulgi inwestycyjne przyznane przed dniem 1 stycznia 1992r. i niewykorzystane w latach ubiegłych"),
    Row(12320),
    PIT_AMOUNT(48, "3. Ulgi za wyszkolenie uczniów lub z tytułu zatrudnienia pracowników w celu przygotowania "
                   "zawodowego"),
    Row(12760),
    KIND_ROW(49, 50, "4. Inne odliczenia"),
    Text(550, 200, "niewymienione"),
    Text(550, 360, "w wierszach od 1 do 3"),
    // Footnote 4)
    Row(13640),
    Text(50, 20,
         "4) Odliczenie nie dotyczy składek, których podstawę wymiaru stanowi dochód (przychód) wolny od podatku na "
         "podstawie art.21, 52, 52a i 52c"),
    Text(50, 200,
         "     ustawy, oraz składek, których podstawę wymiaru stanowi dochód, od którego na podstawie przepisów ustawy z "
         "dnia 29 sierpnia 1997 r."),
    Text(50, 380, "     - Ordynacja podatkowa (Dz.U. z 1997 r. Nr 137, poz.926, z późn. zm.) zaniechano poboru podatku."),
    Row(14300),
    PIT_FOOTER_LEFT("PIT-5 (15)", "2/4"),
};

#undef KIND_ROW

} // namespace

std::span<const DeclOp> Pit5Page1() { return page1Pit5pages12; }
std::span<const DeclOp> Pit5Page2() { return page2Pit5pages12; }

} // namespace lidrano::printouts
