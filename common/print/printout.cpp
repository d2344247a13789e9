#include "common/print/printout.h"
#include "common/print/amounts.h"
#include "common/print/progress.h"
#include "common/splash.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/printer.h"
#include "platform/vb/vbfunc.h"

namespace common::print {

namespace {

// A position in whole twips, as the Long variables of the layouts hold it (halves to even; a
// value outside 32 bits raises 6).
std::int32_t toLong(double v) { return vb::CLng(vb::Variant(v)); }

} // namespace

printer::Printer &DefaultPagePrinter()
{
    static printer::Printer a4{printer::DeviceInfo{}};
    return a4;
}

Printout::Printout(PrintSession &session, printer::Printer &device) : s_(session), device_(device) {}

printer::Canvas *Printout::target() const
{
    if (s_.WydrukCel == CelDrukarka)
        return &device_;
    if (s_.WydrukCel == CelPodglad)
        return &s_.PreviewTarget().Current();
    return nullptr;
}

printer::Printer &Printout::metrics() const
{
    if (s_.WydrukCel == CelPodglad && !device_.Device().working)
        return DefaultPagePrinter();
    return device_;
}

void Printout::SetOrigin(double x, double y)
{
    s_.PoczatekX = toLong(s_.MarginesDruku[0] * TwipsPerMm + x);
    s_.PoczatekY = toLong(s_.MarginesDruku[1] * TwipsPerMm + y);
}

QString Printout::PrintText(const QString &text, std::optional<double> x, std::optional<double> y, int align,
                            std::optional<int> format)
{
    const QString t = format ? FormatPole(text, *format) : text;
    printer::Canvas *c = target();
    if (!c)
        return t;
    double left = x ? toLong(s_.PoczatekX + *x) : s_.PoczatekX;
    if (align == AlignRight)
        left -= c->TextWidth(t);
    else if (align == AlignCenter)
        left -= toLong(c->TextWidth(t)) / 2;
    c->SetCurrentX(left);
    if (y)
        c->SetCurrentY(toLong(s_.PoczatekY + *y));
    c->PrintText(t);
    return t;
}

void Printout::SetFont(double size, std::optional<bool> bold, std::optional<bool> underline, std::optional<bool> italic,
                       std::optional<QString> name)
{
    printer::Canvas *c = target();
    if (!c)
        return;
    c->SetFontName(name ? *name : (s_.WydrukCel == CelDrukarka ? s_.FontDruk : s_.FontPodglad));
    c->SetFontSize(size);
    if (bold)
        c->SetFontBold(*bold);
    if (underline)
        c->SetFontUnderline(*underline);
    if (italic)
        c->SetFontItalic(*italic);
}

void Printout::PrintLine(double x1, double y1, double x2, double y2, bool box, std::optional<int> style)
{
    printer::Canvas *c = target();
    if (!c)
        return;
    c->SetDrawStyle(style.value_or(printer::vbSolid));
    c->Line(s_.PoczatekX + toLong(x1), s_.PoczatekY + toLong(y1), s_.PoczatekX + toLong(x2), s_.PoczatekY + toLong(y2),
            std::nullopt, box ? printer::Shape::B : printer::Shape::Line);
}

void Printout::PrintPicture(const QString &file, double x, double y, double width, double height)
{
    if (printer::Canvas *c = target())
        c->PaintPicture(file, toLong(x), toLong(y), toLong(width), toLong(height));
}

double Printout::GetPageHeight() const { return metrics().ScaleHeight() - s_.PoczatekY - 100; }

std::int32_t Printout::GetPageWidth() const { return toLong(metrics().ScaleWidth() - s_.PoczatekX - 100); }

std::int32_t Printout::GetCurrentY() const
{
    const printer::Canvas *c = target();
    return c ? toLong(c->CurrentY() - s_.PoczatekY) : 0;
}

double Printout::TextWidth(const QString &text) const
{
    const printer::Canvas *c = target();
    return c ? c->TextWidth(text) : 0;
}

printer::FontSpec Printout::Font() const
{
    const printer::Canvas *c = target();
    return c ? c->Font() : printer::FontSpec{};
}

void Printout::pageDone()
{
    ReportPrintedPage(pages_);
    if (s_.WydrukStop == -1)
        vb::raise(ErrPrintStopped, QStringLiteral("Wydruk przerwany"));
}

void Printout::sendJob()
{
    device_.EndDoc();
    if (device_.Device().kind == printer::DeviceInfo::Pdf && !device_.LastOutputFile().isEmpty())
        s_.filesWritten << device_.LastOutputFile();
    // A further job of this print-out (the back of two-sided sheets, the next copy pass) is
    // made in the same number of copies.
    if (s_.copiesInForce > 1) {
        try {
            device_.SetCopies(s_.copiesInForce);
        } catch (const vb::VbError &) {
        }
    }
}

void Printout::NewPage(std::optional<QString> mode)
{
    if (!target())
        return;
    pageDone();
    if (s_.WydrukCel == CelPodglad) {
        s_.PreviewTarget().AddPage();
    } else if (!mode) {
        device_.NewPage();
    } else {
        sendJob();
        if (*mode != QLatin1String("POPRAWKA"))
            forms::MsgBox(QStringLiteral("Po wydrukowaniu przełóż kartkę na drugą stronę."), forms::vbInformation,
                          QStringLiteral("Druk dwustronny"));
    }
    ++pages_;
}

void Printout::EndPrint()
{
    if (!target())
        return;
    pageDone();
    if (s_.WydrukCel == CelPodglad) {
        s_.PreviewTarget().First();
        return;
    }
    const double lineHeight = device_.TextHeight(QStringLiteral("Wy"));
    const std::int16_t footerY = vb::CInt(vb::Variant(device_.ScaleHeight() - s_.PoczatekY - lineHeight));
    SetFont(6, false, false, false);
    PrintText(QStringLiteral("- wer. ") + ProgramVersion(), GetPageWidth() / 2.0, footerY, AlignCenter);
    sendJob();
}

void Printout::EndPrintBare()
{
    if (!target())
        return;
    pageDone();
    if (s_.WydrukCel == CelPodglad) {
        s_.PreviewTarget().First();
        return;
    }
    sendJob();
}

void Printout::SetOrientation(int orientation)
{
    printer::Printer &m = metrics();
    try {
        if (m.Orientation() != orientation)
            m.SetOrientation(orientation);
    } catch (const vb::VbError &) {
        forms::MsgBox(QStringLiteral("Nie mogę zmienić orientacji"), forms::vbExclamation);
    }
    if (s_.WydrukCel == CelPodglad) {
        printer::PreviewPage &page = s_.PreviewTarget().Current();
        page.SetWidth(m.Width());
        page.SetHeight(m.Height());
    }
}

} // namespace common::print
