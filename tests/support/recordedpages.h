#pragma once
// Lookups in the pages the simulated printer recorded, shared by the print-out tests of the
// three programs: the texts that read so or stand at a point, a text's size in its own font, and
// the lines drawn.
#include "platform/printer/canvas.h"
#include "platform/printer/printer.h"
#include <QString>
#include <vector>

namespace testsupport {

// A page measuring in the font of a recorded text.
inline printer::PreviewPage &MeasureIn(const printer::TextOp &t)
{
    static printer::PreviewPage scratch;
    scratch.SetFontName(t.font.name);
    scratch.SetFontSize(t.font.size);
    scratch.SetFontBold(t.font.bold);
    scratch.SetFontItalic(t.font.italic);
    return scratch;
}
// The width and the height of a recorded text in its font, twips.
inline double RecordedWidth(const printer::TextOp &t) { return MeasureIn(t).TextWidth(t.text); }
inline double RecordedHeight(const printer::TextOp &t) { return MeasureIn(t).TextHeight(t.text); }

// The texts of the page that read so, in drawing order.
inline std::vector<printer::TextOp> TextsReading(const printer::RecordedPage &page, const QString &text)
{
    std::vector<printer::TextOp> found;
    for (const printer::TextOp &t : page.Texts())
        if (t.text == text)
            found.push_back(t);
    return found;
}

// The texts drawn exactly at (x, y) of the page, in drawing order.
inline std::vector<printer::TextOp> TextsAtPoint(const printer::RecordedPage &page, double x, double y)
{
    std::vector<printer::TextOp> found;
    for (const printer::TextOp &t : page.Texts())
        if (t.x == x && t.y == y)
            found.push_back(t);
    return found;
}

// Whether the page has a line from (x1, y1) to (x2, y2), the points relative to an origin.
inline bool HasLineFromTo(const printer::RecordedPage &page, double x1, double y1, double x2, double y2, double originX = 0,
                          double originY = 0)
{
    for (const printer::LineOp &l : page.Lines())
        if (l.x1 - originX == x1 && l.y1 - originY == y1 && l.x2 - originX == x2 && l.y2 - originY == y2)
            return true;
    return false;
}

} // namespace testsupport
