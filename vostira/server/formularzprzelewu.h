#pragma once
// The transfer order blank drawn by the automation server: the landscape transfer form of the
// print-outs, with black lines and the accounts split after their check digits, one copy at a
// time, four copies on a landscape page.
#include "vostira/printing/forms.h"
#include "vostira/server/zapisprzelewu.h"
#include <QString>
#include <cstdint>

namespace vostira {

// What the blank is drawn with; coordinates in twips from the print origin.
using PlotnoPrzelewu = FormCanvas;

struct UstawieniaBlankietu {
    std::int16_t szary = 0;      // GreyPrintFlag: other than 0, the strips in the button-face colour
    std::int16_t data = 0;       // PrintDateFlag: 1 prints the issue date
    QString czcionka;            // the face of the labels and values; empty: the target's own
};

constexpr std::uint32_t KolorPaska = ColourRed;
constexpr std::uint32_t KolorPrzycisku = ColourButtonFace;
constexpr std::uint32_t KolorOkna = ColourWindow;

// The amount in the cells: "########0.00" with the decimal comma, dashes to 12 characters.
inline QString KwotaNaBlankiecie(vb::Currency kwota) { return FormAmountText(kwota); }

// One copy (1 to 4) with its top-left corner at (x, y).
void DrukujPrzelewPodatkowy(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u, std::int32_t x,
                            std::int32_t y, int kopia);

// The four copies in their places on the page: left half top and bottom, then the right half.
void DrukujCzteryKopie(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u);

} // namespace vostira
