// Pages 3 and 4 of the PIT-5 (15) form: the advance and the amount to pay, the business
// activities (fields 51 to 99); the special economic zone, lease, the attachments, the
// signature and the tax office's boxes (fields 100 to 153).
#include "lidrano/printouts/declarations/pitpages.h"
#include <iterator>

namespace lidrano::printouts {

namespace {

using namespace pitpages;

// One activity in a special economic zone: seven rows from row top `top`, fields a (kind of
// activity) to p; `y7` the value line of its last row. The rules of conduct (field h) have
// three boxes that nothing ticks.
#define ZONE(top, number, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, y7)                                                \
    Row(top), Box(500, 0, W, 440), Text(550, 40, number), Line(1000, 0, 1000, 440), Text(1050, 40, #a ". Rodzaj działalności"), \
        Value(a, 10673, 120), Row(top + 440), Box(500, 0, W, 440), Text(550, 40, #b ". Numer Identyfikacji Podatkowej"),   \
        Line(5386, 0, 5386, 440), Value(b, 5286, 120), Text(5436, 40, #c ". Identyfikator REGON"), Value(c, 10673, 120),    \
        Row(top + 880), Box(500, 0, W, 440), Text(550, 40, #d ". Nazwa pełna"), Line(5386, 0, 5386, 440),                   \
        Value(d, 5286, 120), Text(5436, 40, #e ". Miejsce prowadzenia działalności"), Value(e, 10673, 120),                  \
        Row(top + 1320), Box(500, 0, W, 440), Text(550, 40, #f ". Numer zezwolenia"), Line(3000, 0, 3000, 440),             \
        Value(f, 2900, 120), Text(3050, 40, #g ". Data wydania zezwolenia"), Value(g, 5900, 120),                           \
        Text(6050, 40, #h ". Data rozpoczęcia działalności"), Value(h, 10673, 120), Row(top + 1760), Box(500, 0, W, 440),   \
        Text(550, 40, #i ". Zasady prowadzenia działalności gospodarczej"), Check(800, 220, PitNever),                      \
        Check(4200, 220, PitNever), Check(7500, 220, PitNever), Text(1100, 200, "1. podatnik nie korzysta ze zwol. i pref."), \
        Text(4500, 200, "2. podatnik nie korzysta ze zwol. i pref."),                                                       \
        Text(7800, 200, "3. podatnik nie korzysta ze zwol. i pref."), Row(top + 2200), PIT_FIGURES(j, k, l, m, n),           \
        Row(top + 2640), Box(500, 0, W, 440), Text(550, 40, #o ". Dochód zwolniony od podatku"), Line(5386, 0, 5386, 440),  \
        Value(o, 5286, y7), Text(5436, 40, ZONE_LAST(o)), Value(o + 1, 10673, y7)
#define ZONE_LAST(o) ZONE_LAST_(o)
#define ZONE_LAST_(o) ZONE_LAST_##o
#define ZONE_LAST_114 "115. Kwota zwiększająca podstawę opodatk./zmniejsz. stratę"
#define ZONE_LAST_130 "131. Kwota zwiększająca podstawę opodatk./zmniejsz. stratę"

// One lease source in two rows from row top `top`: the source and its place, the share and figures.
#define LEASE(top, number, a, b, c, d, e, f, g)                                                                           \
    Row(top), Box(500, 0, W, 440), Text(550, 40, number), Line(1000, 0, 1000, 440), Text(1050, 40, #a ". Źródło przychodu"), \
        Line(5103, 0, 5103, 440), Value(a, 5003, 120), Text(5153, 40, #b ". Miejsce położenia źródła przychodu"),           \
        Value(b, 10673, 120), Row(top + 440), PIT_FIGURES(c, d, e, f, g)

constexpr DeclOp page3Pit5pages34[] = {
    // J.3
    Row(0),
    Box(0, 0, W, 2200),
    Text(50, 20, "J.3. OBLICZENIE NALEŻNEJ ZALICZKI", 12),
    Row(440),
    PIT_AMOUNT(51, "Podatek po odliczeniach od początku roku"),
    Row(880),
    PIT_AMOUNT(52, "Suma należnych zaliczek za poprzednie miesiące"),
    Row(1320),
    PIT_AMOUNT(53, "Należna zaliczka za miesiąc (po zaokrągleniu do pełnego złotego)"),
    Row(1760),
    PIT_AMOUNT(54, "Suma należnych zaliczek od początku roku"),
    // J.4
    Row(2200),
    Box(0, 0, W, 2640),
    Text(50, 20, "J.4. OGRANICZENIE POBORU ZALICZEK", 12),
    Row(2640),
    PIT_DECISIONS(55, 56),
    Row(3520),
    PIT_AMOUNT(57, "Kwota wynikająca z decyzji organu podatkowego"),
    Row(3960),
    PIT_AMOUNT(58, "Kwota zrealizowana w poprzednich miesiącach"),
    Row(4400),
    PIT_AMOUNT(59, "Kwota do zrealizowania w niniejszej deklaracji"),
    // J.5
    Row(4840),
    Box(0, 0, W, 2200),
    Text(50, 20, "J.5. OBLICZENIE ZOBOWIĄZANIA PRZYPADAJĄCEGO DO ZAPŁATY", 12),
    Row(5280),
    PIT_AMOUNT(60, "Zaliczka po ograniczeniu"),
    Row(5720),
    PIT_AMOUNT(61, "Należny zryczałtowany podatek dochodowy od remanentu likwidacyjnego"),
    Row(6160),
    PIT_AMOUNT(62, "Kwota do zapłaty *)"),
    Row(6600),
    PIT_AMOUNT(63, "Kwota odsetek naliczonych od dnia zaliczenia kosztów uzyskania przychodów wydatków na nabycie"),
    // K
    Row(7040),
    PIT_SECTION(5720),
    Text(50, 20, "K. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA", 12),
    Text(50, 240, "(W TYM RÓWNIEŻ UDZIAŁ W SPÓŁKACH NIEMAJĄCYCH OSOBOWOŚCI PRAWNEJ)"),
    PIT_ACTIVITY(7480, "1", 64, 65, 66, 67, 68, 69, 70, 71, 72),
    PIT_ACTIVITY(8800, "2", 73, 74, 75, 76, 77, 78, 79, 80, 81),
    PIT_ACTIVITY(10120, "3", 82, 83, 84, 85, 86, 87, 88, 89, 90),
    PIT_ACTIVITY(11440, "4", 91, 92, 93, 94, 95, 96, 97, 98, 99),
    Row(13200),
    PIT_FOOTER_RIGHT("PIT-5 (15)", "3/4"),
};

constexpr DeclOp page4[] = {
    // L
    Row(0),
    PIT_SECTION(3520),
    PIT_HEADING(20, "L. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA"),
    Text(550, 240, "PROWADZONA NA TERENIE SPECJALNEJ STREFY EKONOMICZNEJ"),
    ZONE(440, "1", 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 200),
    Row(3520),
    Box(0, 0, W, 3080),
    ZONE(3520, "2", 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 120),
    // M
    Row(6600),
    PIT_SECTION(2640),
    PIT_HEADING(20, "M. NAJEM, PODNAJEM, DZIERŻAWA ORAZ INNE UMOWY O PODOBNYM CHARAKTERZE,"),
    PIT_HEADING(460, "     A TAKŻE WSPÓŁWŁASNOŚĆ I WSPÓLNE POSIADANIE,"),
    LEASE(7480, "1", 132, 133, 134, 135, 136, 137, 138),
    LEASE(8360, "2", 139, 140, 141, 142, 143, 144, 145),
    // N
    Row(9240),
    PIT_SECTION(880),
    PIT_HEADING(20, "N. INFORMACJA O ZAŁĄCZNIKACH"),
    Row(9680),
    Box(500, 0, W, 440),
    Text(550, 40, "146. PIT-5/A"),
    Line(2500, 0, 2500, 440),
    Value(146, 2400, 120),
    Text(2550, 40, "147. PIT-5/X"),
    Line(5000, 0, 5000, 440),
    Value(147, 4900, 120),
    Text(5050, 40, "148. SSE-M"),
    Line(7500, 0, 7500, 440),
    Value(148, 7400, 120),
    Text(7550, 40, "149. Remanent likwidacyjny"),
    Value(149, 10673, 120),
    // O
    Row(10120),
    PIT_SECTION(880),
    PIT_HEADING(20, "O. OŚWIADCZENIE I PODPIS PODATNIKA"),
    Row(10560),
    Box(500, 0, W, 440),
    Text(550, 40, "150. Podpis podatnika"),
    // P
    Row(11000),
    PIT_SECTION(1760),
    PIT_HEADING(20, "P. ADNOTACJE URZĘDU SKARBOWEGO"),
    Row(11440),
    Box(500, 0, W, 880),
    Text(550, 40, "151. Uwagi urzędu skarbowego"),
    Row(12320),
    Box(500, 0, W, 440),
    Text(550, 40, "152. Identyfikator przyjmującego formularz"),
    Line(5386, 0, 5386, 440),
    Text(5436, 40, "153. Podpis przyjmującego formularz"),
    // The instruction on the amount to pay (field 62) and the interest (field 63)
    Row(12760),
    Text(50, 20, "*) Pouczenie:"),
    Text(50, 160, "W wypadku niewpłacenia w obowiązującym terminie kwot z poz. 62 i 63 lub wpłacenia ich w niepełnej wysokości"),
    Text(50, 300, "niniejsza deklaracja stanowi podstawę do wystawienia tytułu wykonawczego, zgodnie z przepisami ustawy"),
    Text(50, 440,
         "z nia 17 czerwca 1966r. o postępowaniu egzekucyjnym w administracji (Dz.U. z 2002r. Nr 110, poz.968, z późn. zm.)."),
    Row(13420),
    PIT_FOOTER_LEFT("PIT-5 (15)", "4/4"),
};

#undef ZONE
#undef LEASE

} // namespace

std::span<const DeclOp> Pit5Page3() { return page3Pit5pages34; }
std::span<const DeclOp> Pit5Page4() { return page4; }

} // namespace lidrano::printouts
