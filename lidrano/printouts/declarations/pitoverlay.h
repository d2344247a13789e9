#pragma once
// The values of a declaration alone, printed onto a pre-printed form at the places of a layout
// template: "pit5.txt" for the PIT-5, "pit5l.txt" for the PIT-5L, "vat7.txt" for the VAT-7 and
// "vatue.txt" for the VAT-UE, each a text file beside the program in the Polish Windows code
// page, found whatever the letter case of its name. A line "***" ends a sheet; a blank line is skipped; every other line is a record of
// five fields, each ended by a comma: kind, label, field number, x and y in whole millimetres
// (what follows the fifth comma is not read). A record prints the value of its field number,
// wherever the line stands; a record of kind "2" prints nothing.
//
//   const PitLayout layout = ReadPitLayout(QStringLiteral("pit5.txt"));   // raises on a bad line
//   DrukujWartosciPit(p, layout, declaration);
#include "lidrano/declarations/pitdeclprint.h"
#include <QStringList>
#include <functional>
#include <vector>

namespace common::print {
class Printout;
}

namespace lidrano::printouts {

struct PitLayoutRecord {
    int line = 0;        // its line in the file, from 1
    QChar kind;          // the first character of the kind field (a blank for an empty one)
    int element = 0;     // the field number: 1 to 240
    int x = 0, y = 0;    // millimetres from the corner of the printable area
};

struct PitLayout {
    std::vector<std::vector<PitLayoutRecord>> sheets;   // always at least one
};

// The records of the template's lines, sheet by sheet. A line that is no record (fewer than
// five commas), a field number, x or y that is no whole number, or a field number outside 1 to
// 240 raises, its message naming the template and the line's number.
PitLayout ParsePitLayout(const QStringList &lines, const QString &name);

// The template of that name beside the program (the program's templates written first where
// there are none, lidrano/declarations/wzory.h); raises as ParsePitLayout, or the file's error.
PitLayout ReadPitLayout(const QString &name);

// The template of a form: "pit5.txt" or "pit5l.txt".
QString PitLayoutName(declarations::PitForm form);

// The values on their sheets: each sheet set up (origin 0, 0, portrait, "Arial CE" 10 pt bold),
// each record's value (value(n): the text of field n) left-aligned at its x and y; each further
// sheet after the turn-over break.
void DrukujWartosciNaFormularzu(common::print::Printout &p, const PitLayout &layout,
                                const std::function<QString(int)> &value);
// The same with the PIT declaration's values.
void DrukujWartosciPit(common::print::Printout &p, const PitLayout &layout, const declarations::PitDeclarationPrint &d);

} // namespace lidrano::printouts
