// The values alone, for blanks already printed on the paper, and the simplified part that
// carries only the recipient's side of a transfer.
#include "vostira/printing/forms.h"

#include "common/formhelpers.h"

namespace vostira {

namespace {

// The pre-printed blank: 5 mm cells from x 370, rows 8.5 mm apart from y 222.
constexpr ValueOp PreprintedValues[] = {
    {Field::RecipientName, 370, 222, Fit::CellsOrLine, 23},
    {Field::RecipientAddress, 370, 704, Fit::CellsOrLine, 23},
    {Field::RecipientAccount, 370, 1186, Fit::CellsOrLine, 27},
    {Field::PayerAccount, 370, 2150, Fit::CellsOrLine, 27, WhenTransfer},
    {Field::AmountInWords, 370, 2150, Fit::Line, 0, WhenDeposit},
    {Field::PayerName, 370, 2632, Fit::CellsOrLine, 23},
    {Field::PayerAddress, 370, 3114, Fit::CellsOrLine, 23},
    {Field::TitleWhole, 370, 3596, Fit::Line, 0, WhenNotTax},
    {Field::TaxIdentType, 4622, 3596, Fit::Cells, 1, WhenTax},
    {Field::TaxIdent, 370, 3596, Fit::Cells, 14, WhenTax},
    {Field::TaxYear, 5756, 3596, Fit::Cells, 2, WhenTax},
    {Field::TaxPeriodType, 6324, 3596, Fit::Cells, 1, WhenTax},
    {Field::TaxPeriodNo, 6607, 3596, Fit::Cells, 4, WhenTax},
    {Field::TaxSymbol, 370, 4078, Fit::Cells, 7, WhenTax},
    {Field::TaxIdentification, 2354, 4078, Fit::Cells, 20, WhenTax},
};

// The pre-printed row of 27 cells ends here.
constexpr double PreprintedEdge = 370 + 27 * Pitch5mm;

constexpr FormOp SimpleFrame[] = {
    {OpKind::Outline, 0, 0, 8458, 6124, Ink::Red},
    {OpKind::Label, 395, 50, 0, 0, Ink::Black, Always, u"numer rachunku odbiorcy"},
    {OpKind::Label, 395, 560, 0, 0, Ink::Black, Always, u"numer rachunku odbiorcy cd."},
    {OpKind::Label, 395, 1070, 0, 0, Ink::Black, Always, u"odbiorca:"},
    {OpKind::Label, 395, 2090, 0, 0, Ink::Black, Always, u"kwota:"},
    {OpKind::Label, 395, 2600, 0, 0, Ink::Black, Always, u"słownie:"},
    {OpKind::Label, 395, 3620, 0, 0, Ink::Black, Always, u"tytułem:"},
    {OpKind::Text, 4455, 5405, 0, 0, Ink::Black, Always, u"opłata:"},
};

// Values of the simplified part stop short of its right edge.
constexpr double SimpleEdge = 8458 - 60;

void simpleValues(FormCanvas &c, const FormInput &in, double x, double y)
{
    const TransferPrintData &d = in.data;
    const auto line = [&](const QString &t, double at) { c.Text(FitToWidth(c, t, SimpleEdge - 425), x + 425, y + at); };
    c.SetFont(10, false, false, false);
    line(d.RecipientAccount.left(8), 250);
    line(d.RecipientAccount.mid(8), 760);
    line(d.RecipientName, 1270);
    line(d.RecipientStreet, 1525);
    line(d.RecipientCity, 1780);
    line(common::FormatCurrency(vb::Variant(d.TransferAmount)), 2290);
    std::int32_t wordsY = Twips(y + 2800);
    c.AmountInWords(d.TransferAmount, Twips(x + 425), wordsY, 3000);
    const QString title = d.TransferTitle.trimmed();
    line(title.left(27), 3820);
    line(title.mid(27, 27), 4075);
}

} // namespace

void PrintTransferValues(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark, bool deposit,
                         int)
{
    const FormStyle s{false, in.data.IsTaxTransfer, deposit};
    c.SetFont(6, false, false, false);
    if (in.printDate && !in.data.TransferDate.isEmpty())
        c.Text(in.data.TransferDate, x + 4312, y + 4586);
    c.SetFont(10);
    if (!mark.isEmpty())
        c.Text(mark, x + 6889, y + 4518);
    DrawValues(c, PreprintedValues, x, y, s, {Pitch5mm, PreprintedEdge}, in.data, in.tax);
    if (!in.noAmount)
        PrintCharCells(c, FormAmountText(in.data.TransferAmount), x + 4622, y + 1668);
    c.SetFont(6, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Courier New CE"));
    if (!deposit) {
        c.SetFont(18, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Arial CE"));
        c.Text(QStringLiteral("X"), x + 2638, y + 1608);
        c.SetFont(6);
    }
}

void DrawSimpleTransferPart(FormCanvas &c, const FormInput &in, double x, double y)
{
    c.SetFont(6, false, false, false);
    DrawFormOps(c, SimpleFrame, x, y, FormStyle{});
    simpleValues(c, in, x, y);
}

void PrintSimpleTransferValues(FormCanvas &c, const FormInput &in, double x, double y)
{
    c.SetFont(6, false, false, false);
    simpleValues(c, in, x, y);
}

} // namespace vostira
