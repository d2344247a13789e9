// The column headings of the ledger (KPiR) print-outs, in the band from 20 mm to 40 mm below
// the origin: labels (x in millimetres, y on the label lines below), column numbers, the top
// and bottom lines, the group lines and the verticals, for each layout.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

namespace {

constexpr LayoutMask L6 = Ksiega2006, L7 = Ksiega2007, L16 = Ksiega2016, L7_16 = Ksiega2007 | Ksiega2016;

// Label lines: A and the lines one and two row steps below it, the group line's height G, B
// under the group line and the line below it, C, the three description lines D of column 16
// (2016), and the lines of the column numbers. The numbers of columns 7 and up stand 36.5 mm
// below the origin, where an 8-point line ends clear of the band's bottom line at 40 mm (at
// 37 mm their parentheses reached the line).
constexpr double A = Mm(21.5), A1 = A + Odstep4mm, A2 = A + 2 * Odstep4mm;
constexpr double G = 1512, B = 1597.05, B1 = B + Odstep4mm, C = 1975.05;
constexpr double D1 = 1234, D2 = 1434, D3 = 1734;
constexpr double N1 = Mm(35.5), N2 = Mm(36.5);
constexpr double Top = Mm(20), Bottom = Mm(40);

constexpr HeadingText t(const char16_t *text, double xMm, double y, int align = AlignCenter, LayoutMask l = AllLayouts)
{
    return {text, Mm(xMm), y, align, l};
}
constexpr HeadingLine across(double fromMm, double toMm, double y, LayoutMask l = AllLayouts)
{
    return {Mm(fromMm), y, Mm(toMm), y, l};
}
constexpr HeadingLine full(double xMm, LayoutMask l = AllLayouts) { return {Mm(xMm), Top, Mm(xMm), Bottom, l}; }
constexpr HeadingLine lower(double xMm, LayoutMask l = AllLayouts) { return {Mm(xMm), G, Mm(xMm), Bottom, l}; }

// ---- Part 1: columns 1 to 6, 241 mm, every year.
constexpr HeadingText part1Texts[] = {
    t(u"Lp.", 1.5, A, AlignLeft),
    t(u"data", 20.5, A),
    t(u"zdarzenia", 20.5, A1),
    t(u"nr dowodu", 51, A),
    t(u"KONTRAHENT", 131, A),
    t(u"imię i nazwisko (firma)", 72.5, B, AlignLeft),
    t(u"adres", 72.5, C, AlignLeft),
    t(u"opis zdarzenia", 192.5, A, AlignLeft),
    t(u"(1)", 5, N1),
    t(u"(2)", 20.5, N1),
    t(u"(3)", 51, N1),
    t(u"(4 i 5)", 131, N1),
    t(u"(6)", 216, N1),
};
constexpr HeadingLine part1Lines[] = {
    across(0, 241, Top), across(0, 241, Bottom), across(71, 191, G),
    full(0), full(10), full(31), full(71), full(191), full(241),
};

// ---- Part 2: columns 7 to 17; 211 mm wide before 2016, 241 mm from 2016.
constexpr HeadingText part2Texts[] = {
    t(u"Lp.", 3, A2),
    t(u"PRZYCHÓD", 34, A),
    t(u"WYDATKI (KOSZTY)", 122, A, AlignCenter, L6),
    t(u"WYDATKI (KOSZTY)", 114, A, AlignCenter, L7_16),
    t(u"towarów", 18, B),
    t(u"i usług", 18, B1),
    t(u"pozostałe", 34, B),
    t(u"razem", 50, B),
    t(u"(7+8)", 50, B1),
    t(u"zakup", 66, A),
    t(u"towarów", 66, A1),
    t(u"handl.", 66, A2),
    t(u"koszty", 82, A),
    t(u"uboczne", 82, A1),
    t(u"zakupu", 82, A2),
    t(u"reprezent.", 98, B, AlignCenter, L6),
    t(u"i reklamy", 98, B1, AlignCenter, L6),
    t(u"wynagrodz.", 114, B, AlignCenter, L6),
    t(u"w gotówce", 114, B1, AlignCenter, L6),
    t(u"wynagrodz.", 98, B, AlignCenter, L7_16),
    t(u"w gotówce", 98, B1, AlignCenter, L7_16),
    t(u"pozostałe", 130, B, AlignCenter, L6),
    t(u"wydatki", 130, B1, AlignCenter, L6),
    t(u"pozostałe", 114, B, AlignCenter, L7_16),
    t(u"wydatki", 114, B1, AlignCenter, L7_16),
    t(u"razem", 146, B, AlignCenter, L6),
    t(u"12+13+14", 146, B1, AlignCenter, L6),
    t(u"razem", 130, B, AlignCenter, L7_16),
    t(u"12+13", 130, B1, AlignCenter, L7_16),
    t(u"Kol.16", 171.5, G, AlignCenter, L6),
    t(u"Kol.15", 146, G, AlignCenter, L7_16),
    t(u"Opis kosztu działalności", 171.5, D1, AlignCenter, L16),
    t(u"badawczo-rozwojowej", 171.5, D2, AlignCenter, L16),
    t(u"wartość", 171.5, D3, AlignCenter, L16),
    t(u"Uwagi", 200, G, AlignCenter, L6),
    t(u"Uwagi", 176, G, AlignCenter, L7),
    t(u"Uwagi", 211, G, AlignCenter, L16),
    t(u"(1)", 6, N2),
    t(u"(7)", 18, N2),
    t(u"(8)", 34, N2),
    t(u"(9)", 50, N2),
    t(u"(10)", 66, N2),
    t(u"(11)", 82, N2),
    t(u"(12)", 98, N2),
    t(u"(13)", 114, N2),
    t(u"(14)", 130, N2),
    t(u"(15)", 146, N2),
    t(u"(16)", 171.5, N2, AlignCenter, L6 | L16),
    t(u"(17)", 200, N2, AlignCenter, L6),
    t(u"(16)", 176, N2, AlignCenter, L7),
    t(u"(17)", 211, N2, AlignCenter, L16),
};
constexpr HeadingLine part2Lines[] = {
    across(0, 211, Top, L6 | L7), across(0, 211, Bottom, L6 | L7),
    across(0, 241, Top, L16), across(0, 241, Bottom, L16),
    across(10, 58, G), across(90, 154, G, L6), across(90, 138, G, L7_16),
    full(0), full(10), full(58), full(74), full(90),
    full(138, L7_16), full(154), full(189, L6 | L16), full(211, L6 | L7), full(241, L16),
    lower(26), lower(42), lower(106), lower(122), lower(138, L6),
};

// ---- One sheet: columns 1 to 16 (17 before 2007), 266 mm wide.
constexpr HeadingText a4Texts[] = {
    t(u"Lp.", 1.5, A, AlignLeft),
    t(u"data", 19.5, A),
    t(u"zdarzenia", 19.5, A1),
    t(u"nr dowodu", 39.5, A),
    t(u"opis", 39.5, A1),
    t(u"zdarzenia", 39.5, A2),
    t(u"KONTRAHENT", 65.5, A),
    t(u"imię i nazwisko", 51.5, B, AlignLeft),
    t(u"(firma), adres", 51.5, B1, AlignLeft),
    t(u"PRZYCHÓD", 106.5, A),
    t(u"WYDATKI (KOSZTY)", 200, A, AlignCenter, L6),
    t(u"WYDATKI (KOSZTY)", 191.5, A, AlignCenter, L7_16),
    t(u"towarów", 89.5, B),
    t(u"i usług", 89.5, B1),
    t(u"pozostałe", 106.5, B),
    t(u"razem", 123.5, B),
    t(u"(7+8)", 123.5, B1),
    t(u"zakup", 140.5, A),
    t(u"towarów", 140.5, A1),
    t(u"handl.", 140.5, A2),
    t(u"koszty", 157.5, A),
    t(u"uboczne", 157.5, A1),
    t(u"zakupu", 157.5, A2),
    t(u"reprezent.", 174.5, B, AlignCenter, L6),
    t(u"i reklamy", 174.5, B1, AlignCenter, L6),
    t(u"wynagrodz.", 191.5, B, AlignCenter, L6),
    t(u"w gotówce", 191.5, B1, AlignCenter, L6),
    t(u"wynagrodz.", 174.5, B, AlignCenter, L7_16),
    t(u"w gotówce", 174.5, B1, AlignCenter, L7_16),
    t(u"pozostałe", 208.5, B, AlignCenter, L6),
    t(u"wydatki", 208.5, B1, AlignCenter, L6),
    t(u"pozostałe", 191.5, B, AlignCenter, L7_16),
    t(u"wydatki", 191.5, B1, AlignCenter, L7_16),
    t(u"razem", 225.5, B, AlignCenter, L6),
    t(u"12+13+14", 225.5, B1, AlignCenter, L6),
    t(u"razem", 208.5, B, AlignCenter, L7_16),
    t(u"12+13", 208.5, B1, AlignCenter, L7_16),
    t(u"Kol.16", 242.5, G, AlignCenter, L6),
    t(u"Kol.15", 225.5, G, AlignCenter, L7_16),
    t(u"Uwagi", 258.5, G, AlignCenter, L6),
    t(u"Uwagi", 250, G, AlignCenter, L7),
    t(u"Opis kosztu działalności", 250, D1, AlignCenter, L16),
    t(u"badawczo-rozwojowej", 250, D2, AlignCenter, L16),
    t(u"wartość", 250, D3, AlignCenter, L16),
    t(u"(1)", 5, N1),
    t(u"(2)", 19.5, N1),
    t(u"(3 i 6)", 39.5, N1),
    t(u"(4 i 5)", 65.5, N1),
    t(u"(7)", 89.5, N2),
    t(u"(8)", 106.5, N2),
    t(u"(9)", 123.5, N2),
    t(u"(10)", 140.5, N2),
    t(u"(11)", 157.5, N2),
    t(u"(12)", 174.5, N2),
    t(u"(13)", 191.5, N2),
    t(u"(14)", 208.5, N2),
    t(u"(15)", 225.5, N2),
    t(u"(16)", 242.5, N2, AlignCenter, L6),
    t(u"(17)", 258.5, N2, AlignCenter, L6),
    t(u"(16)", 250, N2, AlignCenter, L7_16),
};
constexpr HeadingLine a4Lines[] = {
    across(0, 266, Top), across(0, 266, Bottom),
    across(50, 132, G), across(166, 234, G, L6), across(166, 217, G, L7_16),
    full(0), full(10), full(29), full(50), full(81), full(132), full(149), full(166),
    full(217, L7_16), full(234), full(251, L6), full(266),
    lower(98), lower(115), lower(183), lower(200), lower(217, L6),
};

} // namespace

const HeadingBlock &NaglowkiKsiegi1()
{
    static const HeadingBlock b{part1Texts, part1Lines};
    return b;
}

const HeadingBlock &NaglowkiKsiegi2()
{
    static const HeadingBlock b{part2Texts, part2Lines};
    return b;
}

const HeadingBlock &NaglowkiKsiegiA4()
{
    static const HeadingBlock b{a4Texts, a4Lines};
    return b;
}

} // namespace lidrano::printouts
