#pragma once
// Column headings of the ledger and register print-outs, kept as data: each heading block is a
// table of labels and a table of lines in twips from the print origin, each entry marked with
// the layouts (tax-year variants) it belongs to. One routine draws any block in the font the
// body has set; it sets no font, origin or orientation and starts no page.
//
// A label's text may name the working year's VAT rate texts (`VatRates`) as {1}, {2} and {3}:
// "Netto {1}%" prints "Netto 22%" when the first rate reads 22.
#include "common/print/printout.h"
#include <QString>
#include <array>
#include <span>

namespace lidrano::printouts {

// A layout is one bit; an entry belongs to the layouts whose bits it holds.
using LayoutMask = unsigned;
constexpr LayoutMask AllLayouts = ~0u;

struct HeadingText {
    const char16_t *text;
    double x, y;            // twips from the origin; y is the top of the text
    int align;              // 0 starts at x, 1 ends at x, 2 centred on x
    LayoutMask layouts = AllLayouts;
};

struct HeadingLine {
    double x1, y1, x2, y2;  // twips from the origin, rounded to whole twips when drawn
    LayoutMask layouts = AllLayouts;
};

// The heading band of the register print-outs: 20 mm to 40 mm below the origin, whole twips.
constexpr double BandTop = 1134, BandBottom = 2268;
constexpr HeadingLine Vertical(double x, double y1 = BandTop, double y2 = BandBottom, LayoutMask layouts = AllLayouts)
{
    return {x, y1, x, y2, layouts};
}

struct HeadingBlock {
    std::span<const HeadingText> texts;
    std::span<const HeadingLine> lines;
};

// The label as printed: {1}..{3} replaced by the rate texts (element 0 of `rates` not used).
QString HeadingLabel(const char16_t *text, const std::array<QString, 5> &rates);

// Draws the labels of the layout, then its lines (solid), in table order.
void DrawHeading(common::print::Printout &p, const HeadingBlock &block, LayoutMask layout,
                 const std::array<QString, 5> &rates);
void DrawHeading(common::print::Printout &p, const HeadingBlock &block, LayoutMask layout = AllLayouts);

// ---- The ledger (KPiR): three layouts by the working tax year.
enum KsiegaLayout : LayoutMask {
    Ksiega2006 = 1,   // below 2007: expenses in columns 12 to 15, free column 16, remarks 17
    Ksiega2007 = 2,   // 2007 to 2015: expenses in 12 to 14, free column 15, remarks 16
    Ksiega2016 = 4,   // from 2016: as 2007, plus research-and-development costs in 16, remarks 17
};
KsiegaLayout KsiegaLayoutOf(int taxYear);

const HeadingBlock &NaglowkiKsiegi1();    // two-part print-out, part 1 (columns 1 to 6), every year
const HeadingBlock &NaglowkiKsiegi2();    // part 2 (columns 7 to 17)
const HeadingBlock &NaglowkiKsiegiA4();   // one sheet (columns 1 to 16)

void DrukujNaglowkiKsiegi1(common::print::Printout &p);
void DrukujNaglowkiKsiegi2(common::print::Printout &p);
void DrukujNaglowkiKsiegiA4(common::print::Printout &p);

// ---- The VAT registers: two layouts of part 2 by the working tax year.
enum RejestrLayout : LayoutMask {
    Rejestr2010 = 1,  // up to 2010: the rate columns carry the configured rates
    Rejestr2011 = 2,  // from 2011: 23, 8 and 5 % first, the rates of before 2011 in extra columns
};
RejestrLayout RejestrLayoutOf(int taxYear);

const HeadingBlock &NaglowkiZakupow1();
const HeadingBlock &NaglowkiZakupow2();

void DrukujNaglowkiZakupow1(common::print::Printout &p);
void DrukujNaglowkiZakupow2(common::print::Printout &p);

// The sales VAT register: part 1 (the documents and buyers, 254 mm, every year) and part 2
// (the amounts by rate: 186 mm up to 2010, 240 mm from 2011 with the rates of before 2011 at
// the right edge).
const HeadingBlock &NaglowkiSprzedazy1();
const HeadingBlock &NaglowkiSprzedazy2();

void DrukujNaglowkiSprzedazy1(common::print::Printout &p);
void DrukujNaglowkiSprzedazy2(common::print::Printout &p);

// The excise register (sales and purchases alike), 215 mm, every year.
const HeadingBlock &NaglowkiAkcyzy();
void DrukujNaglowkiAkcyzy(common::print::Printout &p);

} // namespace lidrano::printouts
