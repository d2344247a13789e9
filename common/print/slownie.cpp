/*
 * Measures and prints with the font the target canvas has at the time of the call, so the font
 * must be set first. A text is split by its average character width, not measured word by word.
 * The caller's y is moved below the last line printed, ready for what follows.
 */
#include "common/print/slownie.h"

#include "common/settings.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/canvas.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <cmath>

namespace common::print {

namespace {

std::int32_t wholeTwipsOfLine(double v) { return vb::CLng(vb::Variant(v)); }

} // namespace

std::int32_t GetLineHeight(const Printout &p)
{
    const printer::Canvas *c = p.Target();
    if (!c)
        return 0;
    const double h = c->TextHeight(QStringLiteral("Wy"));
    return wholeTwipsOfLine(p.Session().WydrukCel == CelPodglad ? h - 35 : h);
}

void PrintTextInWidth(Printout &p, const QString &text, std::int32_t x, std::int32_t &y, std::int32_t width)
{
    printer::Canvas *c = p.Target();
    if (text.isEmpty() || !c)
        return;
    const float ratio = float(c->TextWidth(text)) / float(width);
    if (!(ratio > 0))
        vb::raise(5, QStringLiteral("Pole słownie ma zerową szerokość"));
    // A text 6000 twips wide in a field of 2000 gives ratio 3, so 90 characters make 30 per line.
    // This is an average: a line of wide letters may still run past the field.
    const double fit = std::floor(double(text.size()) / double(ratio));
    const qsizetype perLine = fit > 32767 ? 32767 : qsizetype(fit);
    QString rest = text;
    const auto &s = p.Session();
    for (int line = 0; line < 5 && !rest.isEmpty(); ++line) {
        QString printed;
        if (rest.size() > perLine) {
            // With perLine 30 the search for a blank starts at index 29 and goes back, so a broken
            // line holds at most 29 characters.
            qsizetype at = perLine - 1;   // character position perLine, counted from 0
            while (at >= 0 && rest.at(at) != u' ')
                --at;
            if (at < 0)
                vb::raise(5, QStringLiteral("Słowo nie mieści się w polu słownie"));
            printed = rest.left(at);
            rest = rest.mid(at + 1);
        } else {
            printed = rest;
            rest.clear();
        }
        c->SetCurrentX(double(x) + s.PoczatekX);
        c->SetCurrentY(double(y) + s.PoczatekY);
        c->PrintText(printed);
        y += wholeTwipsOfLine(c->TextHeight(QStringLiteral("Wy")));
    }
    if (!rest.isEmpty())
        forms::MsgBox(QStringLiteral("Druk słownie - Za mało wierszy!"), forms::vbOKOnly,
                      common::CurrentProgram().productName);
}

} // namespace common::print
