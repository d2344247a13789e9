// The column headings of the sales VAT register print-out and of the excise register, in the
// band from 20 mm (1134 twips) to 40 mm (2268 twips) below the origin; positions in twips.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

namespace {

constexpr LayoutMask R10 = Rejestr2010, R11 = Rejestr2011;
constexpr double SprzedazTop = BandTop, SprzedazBottom = BandBottom;

// ---- Sales, part 1: the documents and buyers, 254 mm wide, every year. Text lines follow the
// 4 mm step from the band's first line; the first column's three texts stand a third of the
// band apart; the buyer's sub-headings start 1.5 mm under the line that splits its column.
constexpr double L1 = SprzedazTop + 85.05, Third = L1 + 378, TwoThirds = L1 + 756, Buyer = 1701 + 85.05;
constexpr double D = Odstep4mm;
constexpr HeadingText sales1Texts[] = {
    {u"Lp.", 85.05, L1, AlignLeft},
    {u"Lp.", 85.05, Third, AlignLeft},
    {u"Lidrano", 85.05, TwoThirds, AlignLeft},
    {u"Nr dowodu", 1162.35, L1, AlignCenter},
    {u"Data", 2353.05, L1, AlignCenter},
    {u"zak. dost.", 2353.05, L1 + 1.5 * D, AlignCenter},
    {u"sprzedaży", 2353.05, L1 + 3 * D, AlignCenter},
    {u"Opis", 3685.5, L1, AlignCenter},
    {u"zdarzenia", 3685.5, L1 + D, AlignCenter},
    {u"KONTRAHENT", 8391.6, L1, AlignCenter},
    {u"NIP", 4507.65, Buyer, AlignLeft},
    {u"Nazwa (imię i nazwisko)", 5981.85, Buyer, AlignLeft},
    {u"Adres (siedziba)", 5981.85, Buyer + D, AlignLeft},
    {u"Bezra-", 12955.95, L1, AlignCenter},
    {u"chunkowa", 12955.95, L1 + D, AlignCenter},
    {u"sprzedaż", 12955.95, L1 + 2 * D, AlignCenter},
    {u"brutto", 12955.95, L1 + 3 * D, AlignCenter},
    {u"Sprzedaż", 13976.55, L1, AlignCenter},
    {u"brutto", 13976.55, L1 + D, AlignCenter},
    {u"VAT", 13976.55, L1 + 3 * D, AlignCenter},
};
constexpr HeadingLine sales1Lines[] = {
    {0, SprzedazTop, 14402, SprzedazTop},
    {0, SprzedazBottom, 14402, SprzedazBottom},
    {4423, 1701, 12361, 1701},
    {13381, 1701, 14402, 1701},
    Vertical(0), Vertical(567), Vertical(1758), Vertical(2948), Vertical(4423),
    Vertical(5897, 1701),
    Vertical(12361), Vertical(13381), Vertical(14402),
};

// ---- Sales, part 2: the amounts by rate; 186 mm wide up to 2010, 240 mm from 2011, when the
// 23, 8 and 5 % columns come first and the three rates of before 2011 (22, 7 and 3 %) stand at
// the right edge. Up to 2010 the first three columns name the configured rates.
constexpr double Net = Third, Vat = TwoThirds;
constexpr HeadingText sales2Texts[] = {
    {u"Lp.", 283.5, L1, AlignCenter},
    {u"Lp.", 283.5, Net, AlignCenter},
    {u"Lidrano", 283.5, Vat, AlignCenter},
    {u"SPRZEDAŻ UDOKUMENTOWANA FAKTURAMI VAT I RACHUNKAMI", 4025.7, L1, AlignCenter},
    {u"Netto 23%", 1077.3, Net, AlignCenter, R11},
    {u"VAT 23%", 1077.3, Vat, AlignCenter, R11},
    {u"Netto 8%", 2097.9, Net, AlignCenter, R11},
    {u"VAT 8%", 2097.9, Vat, AlignCenter, R11},
    {u"Netto 5%", 3118.5, Net, AlignCenter, R11},
    {u"VAT 5%", 3118.5, Vat, AlignCenter, R11},
    {u"Netto 22%", 11056.5, Net, AlignCenter, R11},
    {u"VAT 22%", 11056.5, Vat, AlignCenter, R11},
    {u"Netto 7%", 12077.1, Net, AlignCenter, R11},
    {u"VAT 7%", 12077.1, Vat, AlignCenter, R11},
    {u"Netto 3%", 13097.7, Net, AlignCenter, R11},
    {u"VAT 3%", 13097.7, Vat, AlignCenter, R11},
    {u"Netto {1}%", 1077.3, Net, AlignCenter, R10},
    {u"VAT {1}%", 1077.3, Vat, AlignCenter, R10},
    {u"Netto {2}%", 2097.9, Net, AlignCenter, R10},
    {u"VAT {2}%", 2097.9, Vat, AlignCenter, R10},
    {u"Netto {3}%", 3118.5, Net, AlignCenter, R10},
    {u"VAT {3}%", 3118.5, Vat, AlignCenter, R10},
    {u"Stawka", 4025.7, 1739, AlignCenter},
    {u"Netto", 4932.9, Net, AlignCenter},
    {u"VAT ", 4932.9, Vat, AlignCenter},
    {u"Stawka 0%", 6463.8, Net, AlignCenter},
    {u"kraj/wewn.ue", 5953.5, Vat, AlignCenter},
    {u"eksport ", 6974.1, Vat, AlignCenter},
    {u"Sprzedaż", 7994.7, 1304.1, AlignCenter},
    {u"zwolniona", 7994.7, 1304.1 + D, AlignCenter},
    {u"od podatku", 7994.7, 1304.1 + 2 * D, AlignCenter},
    {u"VAT", 9015.3, L1 + D, AlignCenter},
    {u"Przychody", 10035.9, 1323, AlignCenter},
    {u"nie podl. VAT", 10035.9, 1512, AlignCenter},
    {u"Uwagi", 10035.9, 1890, AlignCenter},
};
constexpr HeadingLine sales2Lines[] = {
    {0, SprzedazTop, 13608, SprzedazTop, R11},
    {0, SprzedazBottom, 13608, SprzedazBottom, R11},
    Vertical(11567, SprzedazTop, SprzedazBottom, R11), Vertical(12587, SprzedazTop, SprzedazBottom, R11), Vertical(13608, SprzedazTop, SprzedazBottom, R11),
    {0, SprzedazTop, 10546, SprzedazTop, R10},
    {0, SprzedazBottom, 10546, SprzedazBottom, R10},
    {567, 1512, 7484, 1512},
    {567, 1890, 3629, 1890},
    {4423, 1890, 7484, 1890},
    Vertical(0), Vertical(567), Vertical(7484), Vertical(8505), Vertical(9526), Vertical(10546),
    Vertical(1588, 1512), Vertical(2608, 1512), Vertical(3629, 1512), Vertical(4423, 1512), Vertical(5443, 1512),
    Vertical(6464, 1890),
};

// ---- Excise register: two heading lines, split at 30 mm, six columns, 215 mm wide.
constexpr double E1 = L1, E2 = Buyer;
constexpr HeadingText exciseTexts[] = {
    {u"Lp.", 425.25, E1, AlignCenter},
    {u"Lp.VAT", 425.25, E2, AlignCenter},
    {u"Data sprz.", 1417.5, E1, AlignCenter},
    {u"Data dokum.", 1417.5, E2, AlignCenter},
    {u"Nr dowodu", 3402, E1, AlignCenter},
    {u"Opis zdarzenia", 3402, E2, AlignCenter},
    {u"Kontrahent", 7371, E1, AlignCenter},
    {u"Adres kontrahenta", 7371, E2, AlignCenter},
    {u"Stawka", 10347.75, E2, AlignCenter},
    {u"Podstawa", 11481.75, E1, AlignCenter},
    {u"Podatek", 11481.75, E2, AlignCenter},
};
constexpr HeadingLine exciseLines[] = {
    {0, SprzedazTop, 12190, SprzedazTop},
    {0, SprzedazBottom, 12190, SprzedazBottom},
    {0, 1701, 12190, 1701},
    Vertical(0), Vertical(850), Vertical(1984), Vertical(4820), Vertical(9922), Vertical(10773), Vertical(12190),
};

constexpr HeadingBlock sales1{sales1Texts, sales1Lines};
constexpr HeadingBlock sales2{sales2Texts, sales2Lines};
constexpr HeadingBlock excise{exciseTexts, exciseLines};

} // namespace

const HeadingBlock &NaglowkiSprzedazy1() { return sales1; }
const HeadingBlock &NaglowkiSprzedazy2() { return sales2; }
const HeadingBlock &NaglowkiAkcyzy() { return excise; }

} // namespace lidrano::printouts
