#include "lidrano/printouts/cells.h"
#include "platform/printer/fonts.h"
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace lidrano::printouts {

using common::print::AlignCenter;
using common::print::AlignLeft;
using common::print::AlignRight;
using common::print::Printout;

namespace {

// Sizes go in twentieths of a point: a whole twip of the font's pixel size.
constexpr double SizeSteps = 20;

double ascentOf(const printer::FontSpec &f, double size)
{
    printer::FontSpec sized = f;
    sized.size = size;
    return QFontMetricsF(printer::PrintFont(sized)).ascent();
}

void setSize(Printout &p, const printer::FontSpec &f, double size) { p.SetFont(size, f.bold, f.underline, f.italic, f.name); }

// The room a text has in its cell from x by its alignment.
double roomFor(double x, int align, const Cell &cell)
{
    const double lo = cell.left + CellGap, hi = cell.right - CellGap;
    if (align == AlignRight)
        return x - lo;
    if (align == AlignCenter)
        return 2 * std::min(x - lo, hi - x);
    return hi - x;
}

double widest(const Printout &p, const QStringList &lines)
{
    double w = 0;
    for (const QString &l : lines)
        w = std::max(w, p.TextWidth(l));
    return w;
}

// The largest size at which every one of the lines is at most `room` wide, no larger than the
// base size; `estimate` is the scale its widths at the base size suggest. Leaves the font at
// that size.
double fittingSize(Printout &p, const printer::FontSpec &base, const QStringList &lines, double estimate, double room)
{
    int steps = std::clamp(static_cast<int>(std::floor(base.size * estimate * SizeSteps)), 1,
                           static_cast<int>(std::lround(base.size * SizeSteps)));
    for (;; --steps) {
        setSize(p, base, steps / SizeSteps);
        if (steps == 1 || widest(p, lines) <= room)
            return steps / SizeSteps;
    }
}

// The text cut so that with "…" it is at most `room` wide in the current font.
QString cutToFit(const Printout &p, const QString &text, double room)
{
    if (p.TextWidth(text) <= room)
        return text;
    const QString ellipsis = QStringLiteral("…");
    QString cut = text;
    while (!cut.isEmpty() && p.TextWidth(cut + ellipsis) > room)
        cut.chop(cut.size() > 1 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut + ellipsis;
}

// Prints the lines at `size` (the font is set to it), each on its baseline at the base size,
// then sets the base size again.
void printSized(Printout &p, const printer::FontSpec &base, double size, const QStringList &lines,
                std::initializer_list<double> ys, double x, int align)
{
    const double shift = size == base.size ? 0 : ascentOf(base, base.size) - ascentOf(base, size);
    auto y = ys.begin();
    for (const QString &l : lines)
        p.PrintText(l, x, *y++ + shift, align);
    setSize(p, base, base.size);
}

void printFitted(Printout &p, const QString &text, double x, double y, int align, const Cell &cell, bool mayCut)
{
    const double room = roomFor(x, align, cell);
    const double width = text.isEmpty() || room <= 0 ? 0 : p.TextWidth(text);
    if (width <= room) {
        p.PrintText(text, x, y, align);
        return;
    }
    const printer::FontSpec base = p.Font();
    double size = fittingSize(p, base, {text}, room / width, room);
    QString shown = text;
    if (mayCut && size < SmallestTextSize) {
        size = SmallestTextSize;
        setSize(p, base, size);
        shown = cutToFit(p, text, room);
    }
    printSized(p, base, size, {shown}, {y}, x, align);
}

// One way to put a text on two lines, with the widths of the lines at the base size.
struct Split {
    QString first, second;
    double width1 = 0, width2 = 0;
    double Widest() const { return std::max(width1, width2); }
};

Split splitAt(const Printout &p, const QString &text, qsizetype k)
{
    Split s{text.left(k).trimmed(), text.mid(k).trimmed()};
    s.width1 = p.TextWidth(s.first);
    s.width2 = p.TextWidth(s.second);
    return s;
}

// Where a line may end: at a blank (which is dropped), after a slash or a hyphen.
bool breaksAt(const QString &text, qsizetype k)
{
    const QChar before = text.at(k - 1), at = text.at(k);
    return at == u' ' || before == u'/' || before == u'-';
}

std::vector<Split> splits(const Printout &p, const QString &text, bool atWords)
{
    std::vector<Split> all;
    for (qsizetype k = 1; k < text.size(); ++k) {
        if (text.at(k).isLowSurrogate() || (atWords && !breaksAt(text, k)))
            continue;
        Split s = splitAt(p, text, k);
        if (!s.first.isEmpty() && !s.second.isEmpty())
            all.push_back(std::move(s));
    }
    return all;
}

// The split whose wider line is the narrowest.
std::optional<Split> balanced(const std::vector<Split> &all)
{
    if (all.empty())
        return std::nullopt;
    return *std::min_element(all.begin(), all.end(), [](const Split &a, const Split &b) { return a.Widest() < b.Widest(); });
}

// The split with the longest first line that fits the room.
std::optional<Split> greedy(const std::vector<Split> &all, double room)
{
    std::optional<Split> best;
    for (const Split &s : all)
        if (s.width1 <= room)
            best = s;
    return best;
}

} // namespace

void PrintInCell(Printout &p, const QString &text, double x, double y, int align, const Cell &cell)
{
    printFitted(p, text, x, y, align, cell, true);
}

void PrintAmountInCell(Printout &p, const QString &text, double y, const Cell &cell)
{
    printFitted(p, text, AmountRight(cell), y, AlignRight, cell, false);
}

void PrintWrappedInCell(Printout &p, const QString &text, double x, const CellLines &lines, const Cell &cell)
{
    const double room = cell.right - CellGap - x;
    const QString t = text.trimmed();
    const double width = t.isEmpty() || room <= 0 ? 0 : p.TextWidth(t);
    if (width <= room) {
        p.PrintText(t, x, lines.single);
        return;
    }
    const std::vector<Split> words = splits(p, t, true);
    const printer::FontSpec base = p.Font();
    if (const std::optional<Split> g = greedy(words, room); g && g->width2 <= room) {
        printSized(p, base, base.size, {g->first, g->second}, {lines.first, lines.second}, x, AlignLeft);
        return;
    }
    // Smaller: alone on its line or on two lines broken between words, whichever needs less; a
    // text with nowhere to break between words (a document number) breaks where a line is full.
    const double alone = room / width;
    const std::vector<Split> breaks = words.empty() ? splits(p, t, false) : words;
    const std::optional<Split> two = balanced(breaks);
    const double scale = two ? std::max(alone, room / two->Widest()) : alone;
    if (base.size * scale >= SmallestTextSize) {
        if (two && room / two->Widest() > alone) {
            const double size = fittingSize(p, base, {two->first, two->second}, scale, room);
            printSized(p, base, size, {two->first, two->second}, {lines.first, lines.second}, x, AlignLeft);
        } else {
            const double size = fittingSize(p, base, {t}, scale, room);
            printSized(p, base, size, {t}, {lines.single}, x, AlignLeft);
        }
        return;
    }
    // Not even the smallest size holds it: the first line as full as it goes, the rest cut.
    setSize(p, base, SmallestTextSize);
    const std::optional<Split> g = greedy(splits(p, t, !words.empty()), room);
    const QString first = g ? g->first : cutToFit(p, t, room);
    const QString second = g ? cutToFit(p, g->second, room) : QString();
    printSized(p, base, SmallestTextSize, {first, second}, {lines.first, lines.second}, x, AlignLeft);
}

} // namespace lidrano::printouts
