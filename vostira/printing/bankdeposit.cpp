// The bank deposit blank of the old form layouts: 150 x 90 mm with a dashed cutting frame, two
// to a portrait page.
#include "vostira/printing/forms.h"

#include "common/formhelpers.h"
#include "common/print/printout.h"

namespace vostira {

namespace {

using common::print::Mm;

struct BlankLine {
    double x1, y1, x2, y2;   // millimetres
    int style;
};

constexpr BlankLine BlankLines[] = {
    {0, 0, 150, 0, 0},     {0, 10, 150, 10, 0},    {0, 20, 150, 20, 0},    {0, 50, 150, 50, 0},
    {0, 65, 150, 65, 0},   {0, 90, 100, 90, 0},    {100, 35, 150, 35, 0},  {0, -10, 160, -10, 1},
    {0, 100, 160, 100, 1}, {0, 0, 0, 90, 0},       {150, 0, 150, 65, 0},   {100, 20, 100, 50, 0},
    {100, 65, 100, 90, 0}, {130, 50, 130, 65, 0},  {10, 0, 10, 10, 0},     {80, 0, 80, 10, 0},
    {160, -10, 160, 100, 1},
};

struct BlankLabel {
    const char16_t *text;
    double x, y;   // x in millimetres unless twips is set; y in millimetres
    bool xTwips;
};

constexpr BlankLabel BlankLabels[] = {
    {u"Słownie: ", 100, 12, true},
    {u"Nazwa i adres odbiorcy wpłaty:", 100, 22, true},
    {u"Na dobro rachunku nr:", 102, 22, false},
    {u"w (Banku): ", 102, 37, false},
    {u"Tytuł wpłaty:", 100, 52, true},
    {u"Nazwa i adres wpłacającego:", 100, 67, true},
    {u"Sym. planu", 133, 52, false},
};

} // namespace

void DrawBankDepositBlank(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark)
{
    const TransferPrintData &d = in.data;
    for (const BlankLine &l : BlankLines)
        c.Line(Twips(x + Mm(l.x1)), Twips(y + Mm(l.y1)), Twips(x + Mm(l.x2)), Twips(y + Mm(l.y2)), false, l.style,
               std::nullopt);

    c.SetFont(18, true, false, false);
    c.Text(mark, x + 60, y + 100);
    c.SetFont(14, true);
    const QString name = QStringLiteral("BANKOWY DOWÓD WPŁATY");
    c.Text(name, x + Mm(10) + Twips((Twips(Mm(70)) - c.TextWidth(name)) / 2.0), y + 150);

    c.SetFont(6, true);
    for (const BlankLabel &l : BlankLabels)
        c.Text(QString::fromUtf16(l.text), x + (l.xTwips ? l.x : Mm(l.x)), y + Mm(l.y));
    c.Text(QStringLiteral(" kasowego"), x + Mm(133), y + Mm(52) + c.LineHeight());

    // Single lines stay inside their block: the left one ends at 100 mm, the right one at 150 mm.
    const auto left = [&](const QString &t, double atMm) { c.Text(FitToWidth(c, t, Mm(100) - 250), x + 200, y + Mm(atMm)); };
    const auto right = [&](const QString &t, double atMm) {
        c.Text(FitToWidth(c, t, Mm(48) - 50), x + Mm(102), y + Mm(atMm));
    };
    c.SetFont(8, false);
    left(d.RecipientName, 28);
    left(d.RecipientName2, 32);
    left(d.RecipientStreet, 36);
    left(d.RecipientCity, 40);
    c.Text(QString(), x + Mm(102), y + Mm(40) - c.LineHeight());
    PrintWrapped(c, d.RecipientBank, Twips(Mm(46)), x + Mm(102));
    right(d.RecipientAccount.left(9), 25);
    right(QStringLiteral("-") + d.RecipientAccount.mid(9), 29);
    left(d.PayerName, 70);
    left(d.PayerName2, 74);
    left(d.PayerStreet, 78);
    left(d.PayerCity, 82);

    c.SetFont(6, true);
    c.Text(QStringLiteral("Kwota:"), x + Mm(90), y + Mm(5));
    c.SetFont(12, true);
    const QString amount = common::FormatCurrency(vb::Variant(d.TransferAmount));
    c.Text(amount, x + Mm(105) + (Twips(Mm(40)) - c.TextWidth(amount)), y + Mm(3));

    c.SetFont(8, false);
    std::int32_t wordsY = Twips(y + 680);
    c.AmountInWords(d.TransferAmount, Twips(x + 680), wordsY, 7654);
    left(d.TransferTitle, 55);

    c.SetFont(6, false, false, true);
    const QString stamp = QStringLiteral("Stempel banku");
    c.Text(stamp, x + Mm(100) + Twips((Twips(Mm(50)) - c.TextWidth(stamp)) / 2.0), y + Mm(87));
}

} // namespace vostira
