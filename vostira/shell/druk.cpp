#include "vostira/shell/druk.h"

#include "common/amountwords.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/print/slownie.h"
#include "platform/printer/canvas.h"
#include "platform/printer/printer.h"
#include "platform/vb/vbfunc.h"

namespace vostira {

namespace {

int g_orientation = 1;

std::int32_t whole(double v) { return vb::CLng(vb::Variant(v)); }

} // namespace

int WydrukOrientacja() { return g_orientation; }

bool DrukujWydruk(const QString &klucz, const vb::Variant &parametr, int orientation, int destination, bool noDialog)
{
    const int previous = g_orientation;
    g_orientation = orientation == 2 ? 2 : 1;
    bool ok = false;
    if (noDialog)
        ok = common::print::DrukujWydrukBezDialogu(klucz, parametr, destination,
                                                   QString::number(common::print::ProposedCopies()));
    else
        ok = common::print::DrukujWydruk(klucz, parametr, destination);
    if (!ok && common::print::Session().WydrukKlucz != klucz)
        g_orientation = previous;   // cancelled before anything ran: the last print-out's stays
    return ok;
}

void RegisterBody(const QString &key, std::function<void(Druk &)> body)
{
    common::print::RegisterPrintBody(key, [body = std::move(body)](common::print::Printout &p) {
        Druk d(p);
        d.SwitchOrientation(g_orientation);
        body(d);
    });
}

void Druk::PrintLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box, int style,
                     std::optional<std::uint32_t> colour)
{
    printer::Canvas *c = p_.Target();
    if (!c)
        return;
    const auto &s = p_.Session();
    c->SetDrawStyle(style);
    c->Line(double(x1) + s.PoczatekX, double(y1) + s.PoczatekY, double(x2) + s.PoczatekX, double(y2) + s.PoczatekY,
            printer::OleColor(colour.value_or(0)), box ? printer::Shape::B : printer::Shape::Line);
}

void Druk::PrintFilledBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int style,
                          std::optional<std::uint32_t> colour)
{
    printer::Canvas *c = p_.Target();
    if (!c)
        return;
    const auto &s = p_.Session();
    c->SetDrawStyle(style);
    c->Line(double(x1) + s.PoczatekX, double(y1) + s.PoczatekY, double(x2) + s.PoczatekX, double(y2) + s.PoczatekY,
            printer::OleColor(colour.value_or(0)), printer::Shape::BF);
}

std::int32_t Druk::AlignRight(const QString &text, std::int32_t x) const
{
    const printer::Canvas *c = p_.Target();
    return c ? x - whole(c->TextWidth(text)) : x;
}

std::int32_t Druk::CenterInWidth(const QString &text, std::int32_t width) const
{
    const printer::Canvas *c = p_.Target();
    const std::int32_t w = c ? whole(c->TextWidth(text)) : 0;
    return whole((double(width) - w) / 2.0);
}

std::int32_t Druk::GetPageWidth() const { return whole(p_.PagePrinter().Width() - 2.0 * p_.Session().PoczatekX); }

std::int32_t Druk::GetLineHeight() const { return common::print::GetLineHeight(p_); }

void Druk::PrintAmountInWords(vb::Currency amount, std::int32_t x, std::int32_t &y, std::int32_t width)
{
    common::print::PrintTextInWidth(p_, common::AmountInWords(amount, common::GroszeForm::Words), x, y, width);
}

} // namespace vostira
