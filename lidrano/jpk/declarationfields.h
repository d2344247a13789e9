#pragma once
// The declaration part of a JPK_V7 file as the JPK window holds it: the texts of the field
// boxes P_10 to P_69 (box n holds P_n; there is no box 61), the kind of the future liability
// (P_61) and the reasons of a correction (P_ORDZU). The computation writes whole złoty into
// the boxes, the user may type over any of them, and the totals follow the other fields.
#include "platform/vb/currency.h"
#include <QString>
#include <array>

namespace lidrano::jpk {

inline constexpr int FirstField = 10;
inline constexpr int LastField = 70;   // box 70 sits beside P_ORDZU and serves nothing

struct DeclarationFields {
    std::array<QString, LastField + 1> boxes;   // [n]: the box of P_n; 0-9 and 61 unused
    QString futureLiability;                    // P_61
    QString ordzu;                              // P_ORDZU

    QString &operator[](int n) { return boxes[std::size_t(n)]; }
    const QString &operator[](int n) const { return boxes[std::size_t(n)]; }
    bool operator==(const DeclarationFields &) const = default;
};

// The amount a box holds: trimmed, blanks removed, read by the regional rules; 0 for an empty
// text or one that is no number.
vb::Currency BoxAmount(const QString &text);
// A whole-złoty amount as the computation writes it into a box: digits, a leading minus, no
// separators ("1235", "-12", "0").
QString WholeZlotyText(vb::Currency zloty);
// The amount rounded to whole złoty by its magnitude (common::RoundZlotyByMagnitude), as that text.
QString RoundedZlotyText(vb::Currency amount);

// Clearing before a period is computed: boxes 10-51 get "0"; boxes 55-60, 62-67 and P_61 get
// the empty text; 52, 53, 54, 68, 69, 70 and P_ORDZU keep theirs.
void WyczyscPola(DeclarationFields &fields);

// The totals P_37, P_38, P_48, P_51, P_53 and P_62 from the other boxes (each sum of the
// boxes' amounts with their grosze, then rounded to whole złoty once).
void PrzeliczSumy(DeclarationFields &fields);

} // namespace lidrano::jpk
