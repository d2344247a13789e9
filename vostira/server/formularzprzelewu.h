#pragma once
// The transfer order blank drawn by the automation server: frame, coloured strips, character
// cells, labels and the transfer's data, one copy at a time, four copies on a landscape page.
// Drawn on a canvas so that the print-out and the tests share the one drawing.
#include "vostira/server/zapisprzelewu.h"
#include <QString>
#include <cstdint>

namespace vostira {

// What the blank is drawn with; coordinates in twips from the print origin.
class PlotnoPrzelewu {
public:
    virtual ~PlotnoPrzelewu() = default;
    virtual void SetFont(double size, const QString &face) = 0;
    virtual void Text(const QString &text, std::int32_t x, std::int32_t y) = 0;
    // A line, or with box the rectangle's outline; always solid black.
    virtual void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box) = 0;
    virtual void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) = 0;
};

struct UstawieniaBlankietu {
    std::int16_t szary = 0;      // GreyPrintFlag: other than 0, the strips in the button-face colour
    std::int16_t data = 0;       // PrintDateFlag: 1 prints the issue date
    QString czcionka;            // the face of the labels and values; empty: the target's own
};

// VB's colours: RGB and the two system colours used on the blank.
constexpr std::uint32_t KolorPaska = 255u + 128u * 256u + 128u * 65536u;
constexpr std::uint32_t KolorPrzycisku = 0x8000000Fu;   // button face
constexpr std::uint32_t KolorOkna = 0x80000005u;        // window background

// The amount in the cells: "########0.00" with the decimal comma, dashes to 12 characters.
QString KwotaNaBlankiecie(vb::Currency kwota);

// One copy (1 to 4) with its top-left corner at (x, y).
void DrukujPrzelewPodatkowy(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u, std::int32_t x,
                            std::int32_t y, int kopia);

// The four copies in their places on the page: left half top and bottom, then the right half.
void DrukujCzteryKopie(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u);

} // namespace vostira
