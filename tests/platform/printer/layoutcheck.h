#pragma once
// Reads a recorded page as a reader of the paper would: each text as the box it takes (its
// advance width by the height of its font, ascent and descent), each line and box outline as
// the strokes drawn. A page is fit to file when
//   - no text box is crossed or touched by a line (a text keeps a small gap from every line),
//   - no two text boxes overlap,
//   - every text lies inside its cell: between the nearest lines around it (or the edges of the
//     printable area where there is none), with the same gap.
// LayoutFaults lists what breaks these rules, one sentence a fault, naming the text.
//
//   for (const printer::RecordedPage &page : pages)
//       layoutcheck::ExpectFitToFile(page, QStringLiteral("ksiega, page 1"));
#include "platform/printer/fonts.h"
#include "platform/printer/page.h"
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

namespace layoutcheck {

// The least room between a text box and a line, twips (one pixel of the 1:1 preview).
constexpr double DefaultGap = 15;

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct Stroke {
    double x1, y1, x2, y2;
    bool Vertical() const { return x1 == x2; }
    bool Horizontal() const { return y1 == y2; }
};

// The box of a text: its advance width by its font's ascent and descent, in the page's
// drawing coordinates.
inline Box TextBox(const printer::TextOp &t)
{
    struct Key {
        QString name;
        double size;
        bool bold, italic;
        bool operator<(const Key &o) const
        {
            return std::tie(name, size, bold, italic) < std::tie(o.name, o.size, o.bold, o.italic);
        }
    };
    static std::map<Key, QFontMetricsF> metrics;
    const Key key{t.font.name, t.font.size, t.font.bold, t.font.italic};
    auto it = metrics.find(key);
    if (it == metrics.end())
        it = metrics.emplace(key, QFontMetricsF(printer::PrintFont(t.font))).first;
    const QFontMetricsF &m = it->second;
    return {t.x, t.y, t.x + m.horizontalAdvance(t.text), t.y + m.ascent() + m.descent()};
}

// Every line of the page, and the four sides of every box outline; invisible strokes left out.
inline std::vector<Stroke> Strokes(const printer::RecordedPage &page)
{
    constexpr int invisible = 5;
    std::vector<Stroke> strokes;
    for (const printer::Op &op : page.ops) {
        if (const auto *l = std::get_if<printer::LineOp>(&op)) {
            if (l->style != invisible)
                strokes.push_back({l->x1, l->y1, l->x2, l->y2});
        } else if (const auto *b = std::get_if<printer::BoxOp>(&op)) {
            if (b->style == invisible && !b->filled)
                continue;
            strokes.push_back({b->x1, b->y1, b->x2, b->y1});
            strokes.push_back({b->x1, b->y2, b->x2, b->y2});
            strokes.push_back({b->x1, b->y1, b->x1, b->y2});
            strokes.push_back({b->x2, b->y1, b->x2, b->y2});
        }
    }
    return strokes;
}

// Whether the segment meets the closed box (Liang-Barsky clipping).
inline bool Meets(const Stroke &s, const Box &b)
{
    double t0 = 0, t1 = 1;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.x1 - b.left, b.right - s.x1, s.y1 - b.top, b.bottom - s.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

inline Box Grown(const Box &b, double by) { return {b.left - by, b.top - by, b.right + by, b.bottom + by}; }

inline bool Overlap(const Box &a, const Box &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The cell around a point: the nearest vertical strokes left and right of it that span its
// height, the nearest horizontal strokes above and below it that span its width; the edges
// of the printable area where there are none.
inline Box CellAround(double x, double y, const std::vector<Stroke> &strokes, const Box &printable)
{
    Box cell = printable;
    for (const Stroke &s : strokes) {
        if (s.Vertical() && std::min(s.y1, s.y2) <= y && y <= std::max(s.y1, s.y2)) {
            if (s.x1 <= x)
                cell.left = std::max(cell.left, s.x1);
            else
                cell.right = std::min(cell.right, s.x1);
        } else if (s.Horizontal() && std::min(s.x1, s.x2) <= x && x <= std::max(s.x1, s.x2)) {
            if (s.y1 <= y)
                cell.top = std::max(cell.top, s.y1);
            else
                cell.bottom = std::min(cell.bottom, s.y1);
        }
    }
    return cell;
}

inline QString Quoted(const printer::TextOp &t)
{
    return QStringLiteral("\"%1\" at (%2, %3)").arg(t.text).arg(t.x).arg(t.y);
}

// What keeps the page from being fit to file; empty when nothing does.
inline QStringList LayoutFaults(const printer::RecordedPage &page, double gap = DefaultGap)
{
    std::vector<printer::TextOp> texts;
    for (const printer::TextOp &t : page.Texts())
        if (!t.text.trimmed().isEmpty())
            texts.push_back(t);
    std::vector<Box> boxes;
    for (const printer::TextOp &t : texts)
        boxes.push_back(TextBox(t));
    const std::vector<Stroke> strokes = Strokes(page);
    const Box printable{0, 0, page.width - 2 * page.left, page.height - 2 * page.top};

    QStringList faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box &b = boxes[i];
        for (const Stroke &s : strokes)
            if (Meets(s, Grown(b, gap))) {
                faults << QStringLiteral("%1 is crossed or touched by the line (%2, %3)-(%4, %5)")
                              .arg(Quoted(texts[i]))
                              .arg(s.x1)
                              .arg(s.y1)
                              .arg(s.x2)
                              .arg(s.y2);
                break;
            }
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(b, boxes[j]))
                faults << QStringLiteral("%1 overlaps %2").arg(Quoted(texts[i]), Quoted(texts[j]));
        const Box cell = CellAround((b.left + b.right) / 2, (b.top + b.bottom) / 2, strokes, printable);
        // A side bounded by a line keeps the gap from it; the edge of the paper needs none.
        const double l = cell.left != printable.left ? gap : 0, r = cell.right != printable.right ? gap : 0;
        const double t = cell.top != printable.top ? gap : 0, d = cell.bottom != printable.bottom ? gap : 0;
        const bool inside = b.left - l >= cell.left && b.right + r <= cell.right && b.top - t >= cell.top &&
                            b.bottom + d <= cell.bottom;
        if (!inside)
            faults << QStringLiteral("%1 does not lie inside its cell (%2, %3)-(%4, %5)")
                          .arg(Quoted(texts[i]))
                          .arg(cell.left)
                          .arg(cell.top)
                          .arg(cell.right)
                          .arg(cell.bottom);
    }
    return faults;
}

// A test failure for each fault of the page.
inline void ExpectFitToFile(const printer::RecordedPage &page, const QString &what, double gap = DefaultGap)
{
    for (const QString &fault : LayoutFaults(page, gap))
        ADD_FAILURE() << what.toStdString() << ": " << fault.toStdString();
}

} // namespace layoutcheck
