// The column headings of the purchase VAT register print-out, in the band from 20 mm (1134
// twips) to 40 mm (2268 twips) below the origin; positions in twips.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

namespace {

constexpr LayoutMask ZakupyR10 = Rejestr2010, ZakupyR11 = Rejestr2011;
constexpr double ZakupyTop = BandTop, ZakupyBottom = BandBottom;

// ---- Part 1: the documents and suppliers, 240 mm wide, every year. The stacked texts of the
// first and third columns stand a third of the band apart; the second lines under "Opis",
// "Wartość" and "Nazwa" one row step below the first.
constexpr double ZakupyL1 = 1219.05, L2 = 1597.05, L3 = 1975.05, Lower = 1786.05;
constexpr HeadingText zakupyPart1Texts[] = {
    {u"Lp.", 85.05, ZakupyL1, AlignLeft},
    {u"Lp.", 85.05, L2, AlignLeft},
    {u"Lidrano", 85.05, L3, AlignLeft},
    {u"Nr dowodu", 1162.35, ZakupyL1, AlignCenter},
    {u"Data", 2353.05, ZakupyL1, AlignCenter},
    {u"zak. dost.", 2353.05, L2, AlignCenter},
    {u"wystawienia", 2353.05, L3, AlignCenter},
    {u"Opis", 3685.5, ZakupyL1, AlignCenter},
    {u"zdarzenia", 3685.5, ZakupyL1 + Odstep4mm, AlignCenter},
    {u"KONTRAHENT", 8391.6, ZakupyL1, AlignCenter},
    {u"NIP", 4507.65, Lower, AlignLeft},
    {u"Nazwa (imię i nazwisko)", 5981.85, Lower, AlignLeft},
    {u"Adres (siedziba)", 5981.85, Lower + Odstep4mm, AlignLeft},
    {u"Wartość", 13069.35, ZakupyL1, AlignCenter},
    {u"brutto", 13069.35, ZakupyL1 + Odstep4mm, AlignCenter},
    {u"VAT", 13069.35, Lower, AlignCenter},
};
constexpr HeadingLine zakupyPart1Lines[] = {
    {0, ZakupyTop, 13608, ZakupyTop},
    {0, ZakupyBottom, 13608, ZakupyBottom},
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
constexpr double Group = 1176.525, Sub = 1460.025, ZakupyNet = 1743.525, ZakupyVat = 2027.025, Rate = ZakupyNet + Odstep2mm;
constexpr HeadingText zakupyPart2Texts[] = {
    {u"Lp.", 283.5, ZakupyL1, AlignCenter},
    {u"Lp.", 283.5, L2, AlignCenter},
    {u"Lidrano", 283.5, L3, AlignCenter},
    {u"ZAKUPY OD KTÓRYCH PRZYSŁUGUJE ODLICZENIE PODATKU NALICZONEGO", 4706.1, Group, AlignCenter},
    {u"ZAKUPY OPODATKOW. SŁUŻĄCE SPRZED. OPODATKOW.", 2891.7, Sub, AlignCenter},
    {u"ZAKUPY OPODATKOWANE", 13097.7, Sub, AlignCenter, ZakupyR11},
    // sub-group A: three rate columns
    {u"Netto {1}%", 1077.3, ZakupyNet, AlignCenter, ZakupyR10},
    {u"VAT {1}%", 1077.3, ZakupyVat, AlignCenter, ZakupyR10},
    {u"Netto 23%", 1077.3, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT 23%", 1077.3, ZakupyVat, AlignCenter, ZakupyR11},
    {u"Netto {2}%", 2097.9, ZakupyNet, AlignCenter, ZakupyR10},
    {u"VAT {2}%", 2097.9, ZakupyVat, AlignCenter, ZakupyR10},
    {u"Netto 8%", 2097.9, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT 8%", 2097.9, ZakupyVat, AlignCenter, ZakupyR11},
    {u"Netto {3}%", 3118.5, ZakupyNet, AlignCenter, ZakupyR10},
    {u"VAT {3}%", 3118.5, ZakupyVat, AlignCenter, ZakupyR10},
    {u"Netto 5%", 3118.5, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT 5%", 3118.5, ZakupyVat, AlignCenter, ZakupyR11},
    // "ZAKUPY OPODATKOWANE": the configured rates
    {u"Netto {1}%", 12077.1, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT {1}%", 12077.1, ZakupyVat, AlignCenter, ZakupyR11},
    {u"Netto {2}%", 13097.7, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT {2}%", 13097.7, ZakupyVat, AlignCenter, ZakupyR11},
    {u"Netto {3}%", 14118.3, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT {3}%", 14118.3, ZakupyVat, AlignCenter, ZakupyR11},
    {u"Stawka", 3912.3, Rate, AlignCenter},
    {u"Netto", 4706.1, ZakupyNet, AlignCenter},
    {u"VAT", 4706.1, ZakupyVat, AlignCenter},
    // sub-group B
    {u"ZAKUPY OPOD. SŁUŻ. SPRZ. OPOD. I ZW.", 7030.8, Sub, AlignCenter},
    {u"Netto {1}%", 5726.7, ZakupyNet, AlignCenter, ZakupyR10},
    {u"VAT {1}%", 5726.7, ZakupyVat, AlignCenter, ZakupyR10},
    {u"Netto 23%", 5726.7, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT 23%", 5726.7, ZakupyVat, AlignCenter, ZakupyR11},
    {u"Netto {2}%", 6747.3, ZakupyNet, AlignCenter, ZakupyR10},
    {u"VAT {2}%", 6747.3, ZakupyVat, AlignCenter, ZakupyR10},
    {u"Netto 8%", 6747.3, ZakupyNet, AlignCenter, ZakupyR11},
    {u"VAT 8%", 6747.3, ZakupyVat, AlignCenter, ZakupyR11},
    {u"Stawka", 7541.1, Rate, AlignCenter},
    {u"Netto", 8334.9, ZakupyNet, AlignCenter},
    {u"VAT", 8334.9, ZakupyVat, AlignCenter},
    // 0 % and non-deductible purchases, VAT not deducted and deducted
    {u"Zakupy", 9355.5, Group, AlignCenter},
    {u"opod. 0%", 9355.5, Group + Odstep4mm, AlignCenter},
    {u"Zak.od których", 9355.5, ZakupyNet, AlignCenter},
    {u"nie przysł.odl", 9355.5, ZakupyNet + Odstep4mm, AlignCenter},
    {u"VAT nieodl.", 10716.3, 1304.1, AlignCenter},
    {u"VAT odliczony", 10716.3, 1701 + Odstep4mm, AlignCenter},
};
constexpr HeadingLine zakupyPart2Lines[] = {
    {0, ZakupyTop, 11567, ZakupyTop, ZakupyR10},
    {0, ZakupyBottom, 11567, ZakupyBottom, ZakupyR10},
    {0, ZakupyTop, 14629, ZakupyTop, ZakupyR11},
    {0, ZakupyBottom, 14629, ZakupyBottom, ZakupyR11},
    Vertical(12587, 1701, ZakupyBottom, ZakupyR11),
    Vertical(13608, 1701, ZakupyBottom, ZakupyR11),
    Vertical(14629, ZakupyTop, ZakupyBottom, ZakupyR11),
    {11567, 1701, 14629, 1701, ZakupyR11},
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
    static const HeadingBlock b{zakupyPart1Texts, zakupyPart1Lines};
    return b;
}

const HeadingBlock &NaglowkiZakupow2()
{
    static const HeadingBlock b{zakupyPart2Texts, zakupyPart2Lines};
    return b;
}

} // namespace lidrano::printouts
