// The column headings of the purchase VAT register print-out, in the band from 20 mm (1134
// twips) to 40 mm (2268 twips) below the origin; positions in twips.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

namespace {

constexpr LayoutMask R10 = Rejestr2010, R11 = Rejestr2011;
constexpr double Top = BandTop, Bottom = BandBottom;

// ---- Part 1: the documents and suppliers, 240 mm wide, every year. The stacked texts of the
// first and third columns stand a third of the band apart; the second lines under "Opis",
// "Wartość" and "Nazwa" one row step below the first.
constexpr double L1 = 1219.05, L2 = 1597.05, L3 = 1975.05, Lower = 1786.05;
constexpr HeadingText part1Texts[] = {
    {u"Lp.", 85.05, L1, AlignLeft},
    {u"Lp.", 85.05, L2, AlignLeft},
    {u"Lidrano", 85.05, L3, AlignLeft},
    {u"Nr dowodu", 1162.35, L1, AlignCenter},
    {u"Data", 2353.05, L1, AlignCenter},
    {u"zak. dost.", 2353.05, L2, AlignCenter},
    {u"wystawienia", 2353.05, L3, AlignCenter},
    {u"Opis", 3685.5, L1, AlignCenter},
    {u"zdarzenia", 3685.5, L1 + Odstep4mm, AlignCenter},
    {u"KONTRAHENT", 8391.6, L1, AlignCenter},
    {u"NIP", 4507.65, Lower, AlignLeft},
    {u"Nazwa (imię i nazwisko)", 5981.85, Lower, AlignLeft},
    {u"Adres (siedziba)", 5981.85, Lower + Odstep4mm, AlignLeft},
    {u"Wartość", 13069.35, L1, AlignCenter},
    {u"brutto", 13069.35, L1 + Odstep4mm, AlignCenter},
    {u"VAT", 13069.35, Lower, AlignCenter},
};
constexpr HeadingLine part1Lines[] = {
    {0, Top, 13608, Top},
    {0, Bottom, 13608, Bottom},
    {1758, 1512, 2948, 1512},
    {1758, 1890, 2948, 1890},
    {4423, 1701, 13608, 1701},
    Vertical(0), Vertical(567), Vertical(1758), Vertical(2948), Vertical(4423),
    Vertical(5897, 1701),
    Vertical(12361), Vertical(13608),
};

// ---- Part 2: the amounts by rate and purpose; 204 mm wide up to 2010, 258 mm from 2011.
// Label lines: the group captions, the sub-group captions, the two lines of a rate column and
// "Stawka" half way between them.
constexpr double Group = 1176.525, Sub = 1460.025, Net = 1743.525, Vat = 2027.025, Rate = Net + Odstep2mm;
constexpr HeadingText part2Texts[] = {
    {u"Lp.", 283.5, L1, AlignCenter},
    {u"Lp.", 283.5, L2, AlignCenter},
    {u"Lidrano", 283.5, L3, AlignCenter},
    {u"ZAKUPY OD KTÓRYCH PRZYSŁUGUJE ODLICZENIE PODATKU NALICZONEGO", 4706.1, Group, AlignCenter},
    {u"ZAKUPY OPODATKOW. SŁUŻĄCE SPRZED. OPODATKOW.", 2891.7, Sub, AlignCenter},
    {u"ZAKUPY OPODATKOWANE", 13097.7, Sub, AlignCenter, R11},
    // sub-group A: three rate columns
    {u"Netto {1}%", 1077.3, Net, AlignCenter, R10},
    {u"VAT {1}%", 1077.3, Vat, AlignCenter, R10},
    {u"Netto 23%", 1077.3, Net, AlignCenter, R11},
    {u"VAT 23%", 1077.3, Vat, AlignCenter, R11},
    {u"Netto {2}%", 2097.9, Net, AlignCenter, R10},
    {u"VAT {2}%", 2097.9, Vat, AlignCenter, R10},
    {u"Netto 8%", 2097.9, Net, AlignCenter, R11},
    {u"VAT 8%", 2097.9, Vat, AlignCenter, R11},
    {u"Netto {3}%", 3118.5, Net, AlignCenter, R10},
    {u"VAT {3}%", 3118.5, Vat, AlignCenter, R10},
    {u"Netto 5%", 3118.5, Net, AlignCenter, R11},
    {u"VAT 5%", 3118.5, Vat, AlignCenter, R11},
    // "ZAKUPY OPODATKOWANE": the configured rates
    {u"Netto {1}%", 12077.1, Net, AlignCenter, R11},
    {u"VAT {1}%", 12077.1, Vat, AlignCenter, R11},
    {u"Netto {2}%", 13097.7, Net, AlignCenter, R11},
    {u"VAT {2}%", 13097.7, Vat, AlignCenter, R11},
    {u"Netto {3}%", 14118.3, Net, AlignCenter, R11},
    {u"VAT {3}%", 14118.3, Vat, AlignCenter, R11},
    {u"Stawka", 3912.3, Rate, AlignCenter},
    {u"Netto", 4706.1, Net, AlignCenter},
    {u"VAT", 4706.1, Vat, AlignCenter},
    // sub-group B
    {u"ZAKUPY OPOD. SŁUŻ. SPRZ. OPOD. I ZW.", 7030.8, Sub, AlignCenter},
    {u"Netto {1}%", 5726.7, Net, AlignCenter, R10},
    {u"VAT {1}%", 5726.7, Vat, AlignCenter, R10},
    {u"Netto 23%", 5726.7, Net, AlignCenter, R11},
    {u"VAT 23%", 5726.7, Vat, AlignCenter, R11},
    {u"Netto {2}%", 6747.3, Net, AlignCenter, R10},
    {u"VAT {2}%", 6747.3, Vat, AlignCenter, R10},
    {u"Netto 8%", 6747.3, Net, AlignCenter, R11},
    {u"VAT 8%", 6747.3, Vat, AlignCenter, R11},
    {u"Stawka", 7541.1, Rate, AlignCenter},
    {u"Netto", 8334.9, Net, AlignCenter},
    {u"VAT", 8334.9, Vat, AlignCenter},
    // 0 % and non-deductible purchases, VAT not deducted and deducted
    {u"Zakupy", 9355.5, Group, AlignCenter},
    {u"opod. 0%", 9355.5, Group + Odstep4mm, AlignCenter},
    {u"Zak.od których", 9355.5, Net, AlignCenter},
    {u"nie przysł.odl", 9355.5, Net + Odstep4mm, AlignCenter},
    {u"VAT nieodl.", 10716.3, 1304.1, AlignCenter},
    {u"VAT odliczony", 10716.3, 1701 + Odstep4mm, AlignCenter},
};
constexpr HeadingLine part2Lines[] = {
    {0, Top, 11567, Top, R10},
    {0, Bottom, 11567, Bottom, R10},
    {0, Top, 14629, Top, R11},
    {0, Bottom, 14629, Bottom, R11},
    Vertical(12587, 1701, Bottom, R11),
    Vertical(13608, 1701, Bottom, R11),
    Vertical(14629, Top, Bottom, R11),
    {11567, 1701, 14629, 1701, R11},
    {567, 1418, 8845, 1418},
    {567, 1701, 11567, 1701},
    Vertical(0), Vertical(567),
    Vertical(1588, 1701), Vertical(2608, 1701), Vertical(3629, 1701), Vertical(4196, 1701),
    Vertical(5216, 1418),
    Vertical(6237, 1701), Vertical(7258, 1701), Vertical(7825, 1701),
    Vertical(8845), Vertical(9866), Vertical(11567),
};

} // namespace

const HeadingBlock &NaglowkiZakupow1()
{
    static const HeadingBlock b{part1Texts, part1Lines};
    return b;
}

const HeadingBlock &NaglowkiZakupow2()
{
    static const HeadingBlock b{part2Texts, part2Lines};
    return b;
}

} // namespace lidrano::printouts
