/*
 * Draws a form part from tables: DrawFormOps paints frame, labels and fixed texts, and DrawValues
 * puts the document's fields over them. Both filter their entries through FormOpApplies, so one
 * table can serve the grey, red, tax and deposit variants. The frame has to come before the
 * values, since its fills would cover them. The canvas's current font carries over between calls
 * and must be set first, because DrawValues measures texts in it.
 */
#include "vostira/printing/formlist.h"

#include "common/amountwords.h"
#include "common/formhelpers.h"

namespace vostira {

// A bit can only rule an operation out, so WhenTax | WhenRed holds for a red tax part alone, and
// Always (0) passes. WhenNotRedTax is the exact complement of that pair, which lets a table hold
// two versions of one area without both being drawn.
bool FormOpApplies(unsigned when, const FormStyle &s)
{
    if ((when & WhenTax) && !s.tax)
        return false;
    if ((when & WhenNotTax) && s.tax)
        return false;
    if ((when & WhenDeposit) && !s.deposit)
        return false;
    if ((when & WhenTransfer) && s.deposit)
        return false;
    if ((when & WhenRed) && s.grey)
        return false;
    if ((when & WhenNotRedTax) && s.tax && !s.grey)
        return false;
    if ((when & WhenGrey) && !s.grey)
        return false;
    return true;
}

namespace {

// No value means black to the canvas's lines; DrawFormOps turns it into ColourBlack for fills.
// blackLines reaches Red and Grid but not Strip, so strips keep their colour on a form with black
// lines.
std::optional<std::uint32_t> inkColour(Ink ink, const FormStyle &s)
{
    switch (ink) {
    case Ink::Red: return s.blackLines ? std::optional<std::uint32_t>() : ColourRed;
    case Ink::Strip: return s.grey ? ColourButtonFace : ColourRed;
    case Ink::White: return ColourWindow;
    case Ink::Black: return std::nullopt;
    case Ink::Grid:
        if (s.blackLines || (s.grey && s.blackGridWhenGrey))
            return std::nullopt;
        return ColourRed;
    }
    return std::nullopt;
}

} // namespace

void DrawFormOps(FormCanvas &c, std::span<const FormOp> ops, double x, double y, const FormStyle &s)
{
    for (const FormOp &op : ops) {
        if (!FormOpApplies(op.when, s))
            continue;
        // The offset is added before rounding, so errors don't build up from row to row: with y 0,
        // row tops 514.94 and 979.88 give 515 and 980.
        const std::int32_t x1 = Twips(x + op.x1), y1 = Twips(y + op.y1), x2 = Twips(x + op.x2), y2 = Twips(y + op.y2);
        const auto colour = inkColour(op.ink, s);
        const QString text = op.text ? QString::fromUtf16(op.text) : QString();
        switch (op.kind) {
        case OpKind::Outline: c.Line(x1, y1, x2, y2, true, op.style, colour); break;
        case OpKind::Line: c.Line(x1, y1, x2, y2, false, op.style, colour); break;
        case OpKind::Fill: c.Fill(x1, y1, x2, y2, colour.value_or(ColourBlack)); break;
        case OpKind::RuleH: PrintTripleLineH(c, x1, y1, x2, y2, colour); break;
        case OpKind::RuleV: PrintTripleLineV(c, x1, y1, x2, y2, colour); break;
        case OpKind::Label: PrintBoxedLabel(c, text, x + op.x1, y + op.y1); break;
        case OpKind::Text: c.Text(text, x + op.x1, y + op.y1); break;
        case OpKind::Column: PrintCharColumn(c, text, x + op.x1, y + op.y1); break;
        }
    }
}

QString DepositAmountWords(vb::Currency amount)
{
    // Reading the formatted text back drops digits that text does not show, so the words agree
    // with it rather than with the stored value.
    const vb::Currency back = vb::Variant(common::FormatCurrency(vb::Variant(amount))).toCurrency();
    return common::AmountInWords(back, common::GroszeForm::Words);
}

QString FieldText(Field f, const TransferPrintData &d, const TaxBlock &tax, const ZusBlock &zus)
{
    switch (f) {
    case Field::RecipientName: return d.RecipientName;
    case Field::RecipientAddress: return d.RecipientCity + u' ' + d.RecipientStreet;
    case Field::RecipientAccount: return d.RecipientAccount;
    case Field::PayerAccount: return d.PayerAccount;
    case Field::AmountInWords: return DepositAmountWords(d.TransferAmount);
    case Field::PayerName: return d.PayerName;
    case Field::PayerAddress: return d.PayerCity + u' ' + d.PayerStreet;
    case Field::TitleFirst: return d.TransferTitle.left(27);
    // A 40-character title splits into 27 and 13; of a 70-character one, the last 10 are left out.
    // With 27 or fewer this part is empty.
    case Field::TitleRest: return d.TransferTitle.mid(27, 33);
    case Field::TitleWhole: return d.TransferTitle;
    case Field::TaxIdentType: return tax.identType;
    case Field::TaxIdent: return tax.ident;
    case Field::TaxYear: return tax.year;
    case Field::TaxPeriodType: return tax.periodType;
    case Field::TaxPeriodNo: return tax.periodNo;
    case Field::TaxSymbol: return tax.symbol;
    case Field::TaxIdentification: return tax.identification;
    case Field::PayerName2: return d.PayerName2;
    case Field::PayerNip: return d.PayerNip;
    case Field::ZusAccount: return zus.account;
    case Field::ZusCheckDigits: return zus.checkDigits;
    case Field::ZusFundDigit: return zus.fundDigit;
    case Field::ZusIdentType: return zus.identType;
    case Field::ZusIdent: return zus.ident;
    case Field::ZusPayType: return zus.payType;
    case Field::ZusPayTypeBlank: return zus.payTypeBlank;
    case Field::ZusYear: return zus.year;
    case Field::ZusMonth: return zus.month;
    case Field::ZusDeclaration: return zus.declaration;
    }
    return QString();
}

void DrawValues(FormCanvas &c, std::span<const ValueOp> ops, double x, double y, const FormStyle &s, const CellRow &row,
                const TransferPrintData &d, const TaxBlock &tax, const ZusBlock &zus)
{
    for (const ValueOp &op : ops) {
        if (!FormOpApplies(op.when, s))
            continue;
        QString text = FieldText(op.field, d, tax, zus);
        const double px = Twips(x + op.x), py = Twips(y + op.y);
        const double room = row.edge - op.x;   // from the value's start to the form's edge
        const auto line = [&](const QString &t) { c.Text(FitToWidth(c, t, room), px, py); };
        const auto narrow = [&](const QString &t) {
            // The 40 is the inset PrintCharCellsAt adds before the first character. With the edge
            // at 7229 and a value at 370, room is 6859, and (6859 - 40) / 158.76 gives 42 whole
            // characters.
            const qsizetype fits = qsizetype((room - 40) / Pitch28mm);
            PrintCharCells28(c, t.left(fits), px, py);
        };
        switch (op.fit) {
        case Fit::CellsOrLine:
            if (text.size() <= op.cells)
                PrintCharCellsAt(c, text, px, py, row.pitch);
            else
                line(text);
            break;
        case Fit::CellsOrNarrow:
            if (text.size() <= op.cells)
                PrintCharCellsAt(c, text, px, py, row.pitch);
            else
                narrow(text);
            break;
        case Fit::Cells: PrintCharCellsAt(c, text.left(op.cells), px, py, row.pitch); break;
        case Fit::Line: line(text); break;
        case Fit::TitleRest:
            // Characters 28 to 60: more than 27 of them as a line, else in the cells.
            if (text.size() > op.cells)
                line(text.trimmed());
            else
                PrintCharCellsAt(c, text.trimmed(), px, py, row.pitch);
            break;
        }
    }
}

} // namespace vostira
