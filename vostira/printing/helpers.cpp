/*
 * Turns the elements of a bank form into canvas calls. DrukCanvas passes such calls on to the
 * print entry, while the free functions draw through any FormCanvas and keep no state.
 * PrintWrapped and FitToWidth measure in the font set at that moment, so SetFont has to come
 * first.
 */
#include "vostira/printing/helpers.h"

#include "common/print/session.h"
#include "platform/printer/canvas.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/druk.h"

namespace vostira {

std::int32_t Twips(double v) { return vb::CLng(vb::Variant(v)); }

void DrukCanvas::SetFont(double size, std::optional<bool> bold, std::optional<bool> underline,
                         std::optional<bool> italic, std::optional<QString> face)
{
    d_.SetFont(size, bold, underline, italic, std::move(face));
}

void DrukCanvas::Text(const QString &text, double x, std::optional<double> y) { d_.PrintText(text, x, y); }

void DrukCanvas::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box, int style,
                      std::optional<std::uint32_t> colour)
{
    d_.PrintLine(x1, y1, x2, y2, box, style, colour);
}

void DrukCanvas::Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour)
{
    d_.PrintFilledBox(x1, y1, x2, y2, 0, colour);
}

std::int32_t DrukCanvas::TextWidth(const QString &text) const
{
    const printer::Canvas *c = d_.Printout().Target();
    if (!c)
        return 0;
    const double w = c->TextWidth(text);
    // With CelPodglad as the target a text counts as 35 twips narrower than measured, so the width
    // rules let slightly more onto a line.
    return Twips(d_.Printout().Session().WydrukCel == common::print::CelPodglad ? w - 35 : w);
}

std::int32_t DrukCanvas::LineHeight() const { return d_.GetLineHeight(); }

void DrukCanvas::AmountInWords(vb::Currency amount, std::int32_t x, std::int32_t &y, std::int32_t width)
{
    d_.PrintAmountInWords(amount, x, y, width);
}

void PrintTripleLineH(FormCanvas &c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::optional<std::uint32_t> colour)
{
    for (std::int32_t d : {0, 10, 20})
        c.Line(x1, y1 + d, x2, y2 + d, false, 0, colour);
}

void PrintTripleLineV(FormCanvas &c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::optional<std::uint32_t> colour)
{
    for (std::int32_t d : {0, 10, 20})
        c.Line(x1 + d, y1, x2 + d, y2, false, 0, colour);
}

void PrintBoxedLabel(FormCanvas &c, const QString &text, double x, double y)
{
    // The label's small rectangle is a patch of the window-background colour, and the text starts
    // where the patch ends: drawn at the text's own corner, as an outline it struck through the
    // first letter, and as a patch it still covered half of it.
    c.Fill(Twips(x + 50), Twips(y + 40), Twips(x + 100), Twips(y + 140), ColourWindow);
    c.Text(text, x + 100, y + 40);
}

void PrintCharCellsAt(FormCanvas &c, const QString &text, double x, double y, double pitch)
{
    // Each position comes from the index, not from a running sum, so rounding in Text doesn't
    // accumulate: at pitch 255.15 the third character stands at x + 550.3. The length is not
    // checked here; cutting is up to the caller.
    for (qsizetype i = 0; i < text.size(); ++i)
        c.Text(text.mid(i, 1), x + 40 + double(i) * pitch, y);
}

void PrintCharColumn(FormCanvas &c, const QString &text, double x, double y)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        c.Text(text.mid(i, 1), x, y + 140.0 * double(i));
}

namespace {

bool isWrapSeparator(QChar ch) { return ch == u';' || ch == u',' || ch == u' '; }

} // namespace

// Takes one line off the front per pass: the longest piece that fits, or the first word when none
// does. A pass removes at least two characters, so the loop ends even with width 0. An empty text
// still makes one Text call.
void PrintWrapped(FormCanvas &c, const QString &text, std::int32_t width, double x, std::optional<double> y)
{
    QString work = text;
    for (;;) {
        // The last break whose text before it is narrower than the width.
        qsizetype best = -1;
        bool whole = false;
        for (qsizetype i = 0; i <= work.size(); ++i) {
            // The end of the text counts as a break too, which is how whole becomes true.
            if (i < work.size() && !isWrapSeparator(work.at(i)))
                continue;
            if (c.TextWidth(work.left(i)) >= width)
                break;
            best = i;
            whole = i == work.size();
        }
        if (whole) {
            c.Text(work.trimmed(), x, y);
            return;
        }
        if (best <= 0) {
            // Nothing fits before the first break: that word stands alone on its line.
            qsizetype first = 1;
            while (first < work.size() && !isWrapSeparator(work.at(first)))
                ++first;
            if (first >= work.size()) {
                c.Text(work.trimmed(), x, y);
                return;
            }
            best = first;
        }
        c.Text(work.left(best).trimmed(), x, y);
        // Skips the separator. In "Kraków, Długa" a break at the blank keeps the comma on the
        // first line; a break at the comma drops it.
        work = work.mid(best + 1).trimmed();
        if (work.isEmpty())
            return;
    }
}

QString FitToWidth(const FormCanvas &c, const QString &text, double width)
{
    QString t = text;
    // A text exactly as wide as the room stays whole, whereas PrintWrapped wants its lines
    // narrower than the width.
    while (!t.isEmpty() && c.TextWidth(t) > width)
        t.chop(1);
    return t;
}

} // namespace vostira
