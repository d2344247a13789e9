/*
 * Draws the column headings of the print-outs from tables of labels and lines, and maps a tax year
 * to the layout whose entries are drawn. The functions at the end pair a table with the layout of
 * the session's year where it has variants; DrawHeading then fills in the VAT rates, fits each
 * label between the verticals around it and draws the lines. The caller has to set the font first,
 * since the labels are placed by its height.
 */
#include "lidrano/printouts/naglowki.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/cells.h"
#include "platform/printer/fonts.h"
#include <QFontMetricsF>
#include <limits>

namespace lidrano::printouts {

namespace {

// The cell of the block around a label: the nearest verticals of the layout left and right of
// its anchor that run past the middle of its line; the paper's edges where there are none.
Cell cellOf(const HeadingBlock &block, LayoutMask layout, double x, double middle)
{
    Cell cell{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const HeadingLine &l : block.lines) {
        if (!(l.layouts & layout) || l.x1 != l.x2 || middle < std::min(l.y1, l.y2) || middle > std::max(l.y1, l.y2))
            continue;
        // A vertical exactly at x counts as the left border. In part 2 of the ledger the label at
        // 34 mm on the top line gets the cell from 10 to 58 mm, since the verticals at 26 and 42
        // mm start only below it; the label at 34 mm under the group line gets 26 to 42 mm.
        if (l.x1 <= x)
            cell.left = std::max(cell.left, l.x1);
        else
            cell.right = std::min(cell.right, l.x1);
    }
    return cell;
}

} // namespace

QString HeadingLabel(const char16_t *text, const std::array<QString, 5> &rates)
{
    QString label = QString::fromUtf16(text);
    if (!label.contains(u'{'))
        return label;
    for (int n = 1; n <= 3; ++n)
        label.replace(QStringLiteral("{%1}").arg(n), rates[static_cast<size_t>(n)]);
    return label;
}

void DrawHeading(common::print::Printout &p, const HeadingBlock &block, LayoutMask layout,
                 const std::array<QString, 5> &rates)
{
    // A label wider than its cell is set smaller rather than run over the cell's lines.
    const double middle = QFontMetricsF(printer::PrintFont(p.Font())).height() / 2;
    for (const HeadingText &t : block.texts)
        if (t.layouts & layout)
            PrintInCell(p, HeadingLabel(t.text, rates), t.x, t.y, t.align, cellOf(block, layout, t.x, t.y + middle));
    for (const HeadingLine &l : block.lines)
        if (l.layouts & layout)
            p.PrintLine(l.x1, l.y1, l.x2, l.y2);
}

void DrawHeading(common::print::Printout &p, const HeadingBlock &block, LayoutMask layout)
{
    DrawHeading(p, block, layout, lidrano::Books().VatRates);
}

KsiegaLayout KsiegaLayoutOf(int taxYear)
{
    if (taxYear < 2007)
        return Ksiega2006;
    return taxYear < 2016 ? Ksiega2007 : Ksiega2016;
}

RejestrLayout RejestrLayoutOf(int taxYear) { return taxYear >= 2011 ? Rejestr2011 : Rejestr2010; }

void DrukujNaglowkiKsiegi1(common::print::Printout &p) { DrawHeading(p, NaglowkiKsiegi1()); }
// A block with variants needs a single layout: the default AllLayouts would print them over each
// other, as "reprezent." and "wynagrodz." both stand at 98 mm in this block.
void DrukujNaglowkiKsiegi2(common::print::Printout &p) { DrawHeading(p, NaglowkiKsiegi2(), KsiegaLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiKsiegiA4(common::print::Printout &p) { DrawHeading(p, NaglowkiKsiegiA4(), KsiegaLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiZakupow1(common::print::Printout &p) { DrawHeading(p, NaglowkiZakupow1()); }
void DrukujNaglowkiZakupow2(common::print::Printout &p) { DrawHeading(p, NaglowkiZakupow2(), RejestrLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiSprzedazy1(common::print::Printout &p) { DrawHeading(p, NaglowkiSprzedazy1()); }
void DrukujNaglowkiSprzedazy2(common::print::Printout &p) { DrawHeading(p, NaglowkiSprzedazy2(), RejestrLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiAkcyzy(common::print::Printout &p) { DrawHeading(p, NaglowkiAkcyzy()); }

} // namespace lidrano::printouts
