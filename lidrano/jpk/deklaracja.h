#pragma once
// The declaration part of a JPK_V7 file as the JPK window holds it: the texts of the field
// boxes P_10 to P_69 (box n holds P_n; there is no box 61), the kind of the future liability
// (P_61) and the reasons of a correction (P_ORDZU). The computation writes whole złoty into
// the boxes, the user may type over any of them, and the totals follow the other fields.
#include "platform/vb/currency.h"
#include <QString>
#include <array>

namespace lidrano::jpk {

inline constexpr int PierwszePole = 10;
inline constexpr int OstatniePole = 70;   // box 70 sits beside P_ORDZU and serves nothing

struct DeklaracjaPola {
    std::array<QString, OstatniePole + 1> kwota;   // [n]: the box of P_n; 0-9 and 61 unused
    QString rodzajPrzyszlego;                      // P_61
    QString ordzu;                                 // P_ORDZU

    QString &operator[](int n) { return kwota[std::size_t(n)]; }
    const QString &operator[](int n) const { return kwota[std::size_t(n)]; }
    bool operator==(const DeklaracjaPola &) const = default;
};

// The amount a box holds: trimmed, blanks removed, read by the regional rules; 0 for an empty
// text or one that is no number.
vb::Currency WartoscPola(const QString &text);
// A whole-złoty amount as the computation writes it into a box: digits, a leading minus, no
// separators ("1235", "-12", "0").
QString TekstZlotych(vb::Currency zlote);
// RoundToZloty of the amount, as that text.
QString ZaokraglonyTekst(vb::Currency kwota);

// Clearing before a period is computed: boxes 10-51 get "0"; boxes 55-60, 62-67 and P_61 get
// the empty text; 52, 53, 54, 68, 69, 70 and P_ORDZU keep theirs.
void WyczyscPola(DeklaracjaPola &pola);

// The totals P_37, P_38, P_48, P_51, P_53 and P_62 from the other boxes (each sum of the
// boxes' amounts with their grosze, then rounded half up to whole złoty once).
void PrzeliczSumy(DeklaracjaPola &pola);

} // namespace lidrano::jpk
