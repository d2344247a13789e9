#include "vostira/printing/dispatch.h"

#include "common/print/amounts.h"
#include "common/print/dispatch.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "vostira/shell/names.h"
#include "vostira/printing/postal.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/frmprzelew.h"
#include <vector>

namespace vostira {

namespace {

constexpr int Portrait = 1;
constexpr int Landscape = 2;

FormInput formInput(const TransferPrintData &data, std::int32_t id)
{
    const PrintFlags &f = State().Flags;
    FormInput in;
    in.data = data;
    if (data.IsTaxTransfer)
        in.tax = ReadTaxBlock(common::CompanyDb, id);
    in.grey = f.GreyPrintFlag != 0;
    in.printDate = f.PrintDateFlag == 1;
    in.noAmount = WydrukBezKwoty() == -1;
    return in;
}

void page(Druk &d, int orientation, double ox, double oy)
{
    d.SwitchOrientation(orientation);
    d.SetOrigin(ox, oy);
    d.SetFont(8);
}

bool askYes(const QString &question)
{
    return forms::MsgBox(question, forms::vbYesNo, common::ProgramTitle()) == forms::vbYes;
}

void refuse(const QString &why) { forms::MsgBox(why, forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle()); }

// The parts of a page: the body, its offset, the mark and the part number.
enum class Body { Simple, SimpleValues, Transfer, Landscape, Values };
struct PartCall {
    Body body;
    double x, y;
    const char *mark;
    int part;
};

void drawPart(FormCanvas &c, const FormInput &in, const PartCall &p, bool deposit)
{
    const QString mark = QString::fromLatin1(p.mark);
    switch (p.body) {
    case Body::Simple: DrawSimpleTransferPart(c, in, p.x, p.y); break;
    case Body::SimpleValues: PrintSimpleTransferValues(c, in, p.x, p.y); break;
    case Body::Transfer: DrawTransferForm(c, in, p.x, p.y, mark, deposit, p.part); break;
    case Body::Landscape: DrawLandscapeTransferForm(c, in, p.x, p.y, mark, deposit, p.part); break;
    case Body::Values: PrintTransferValues(c, in, p.x, p.y, mark, deposit, p.part); break;
    }
}

void drawParts(FormCanvas &c, const FormInput &in, const std::vector<PartCall> &parts, bool deposit)
{
    for (const PartCall &p : parts)
        drawPart(c, in, p, deposit);
}

// Two parts one under the other, at the same left edge: `first` and the one after it.
std::vector<PartCall> twoParts(Body body, double x, double topY, double bottomY, const char *mark, int first)
{
    return {{body, x, topY, mark, first}, {body, x, bottomY, mark, first + 1}};
}

// Four parts on one page: parts 1 and 2 (the first body and mark) at left 0, parts 3 and 4 (the
// second) at `secondX`; of each pair one at top 0, the other at `secondY`.
std::vector<PartCall> fourParts(Body firstBody, const char *firstMark, Body secondBody, const char *secondMark,
                                double secondX, double secondY)
{
    std::vector<PartCall> parts = twoParts(firstBody, 0, 0, secondY, firstMark, 1);
    const std::vector<PartCall> second = twoParts(secondBody, secondX, 0, secondY, secondMark, 3);
    parts.insert(parts.end(), second.begin(), second.end());
    return parts;
}

// The four parts of the landscape form on one page, as every kind lays them out.
std::vector<PartCall> landscapeFourParts() { return fourParts(Body::Landscape, "06", Body::Landscape, "56", 7598, 5557); }

} // namespace

QString RefusalBeforePrinting(const LoadedTransfer &t, bool amountInCells)
{
    if (!t.missing.isEmpty())
        return t.missing;
    if (amountInCells && FormAmountText(t.data.TransferAmount).size() > AmountCells)
        return QStringLiteral("Kwota %1 nie mieści się w %2 polach kwoty na formularzu: przelew nie zostanie wydrukowany.")
            .arg(common::print::FormatKwota(t.data.TransferAmount))
            .arg(AmountCells);
    return QString();
}

bool HandOverToDriver(Druk &d, std::int32_t id, int rodzaj)
{
    switch (rodzaj) {
    case 2: PrintBankDeposit(d, id); return true;
    case 3:
    case 4: {
        const LoadedTransfer t = LoadPostalOrderData(common::CompanyDb, id);
        if (const QString why = RefusalBeforePrinting(t, false); !why.isEmpty())
            refuse(why);
        else if (rodzaj == 3)
            PrintAccountPostalOrder(d, t.data);
        else
            PrintPersonalPostalOrder(d, t.data);
        return true;
    }
    default: return false;
    }
}

void PrintTransferDocument(Druk &d)
{
    const std::int32_t id = DocumentId(d.Parametr());
    const LoadedTransfer t = LoadTransferPrintData(common::CompanyDb, id);
    if (t.missing.isEmpty() && HandOverToDriver(d, id, t.rodzaj))
        return;
    const FormInput in = t.missing.isEmpty() ? formInput(t.data, id) : FormInput{};
    if (const QString why = RefusalBeforePrinting(t, !in.noAmount); !why.isEmpty()) {
        refuse(why);
        return;
    }
    const PrintFlags &f = State().Flags;
    const bool tax = in.data.IsTaxTransfer;
    DrukCanvas c(d);
    const QString vertical = QStringLiteral("Czy drukować odcinki w pionie ?");
    if (f.InsertPrintFlag == 1) {
        if (!tax && askYes(vertical)) {
            page(d, Portrait, 0, 50);
            drawParts(c, in, fourParts(Body::SimpleValues, "06", Body::Values, "56", 3118, 5954), false);
        } else if (!tax || f.FourPerPageFlag == 1) {
            page(d, Landscape, 0, 50);
            drawParts(c, in, fourParts(Body::Values, "", Body::Values, "", 8448, 5954), false);
        } else {
            page(d, Portrait, 0, 50);
            drawParts(c, in, twoParts(Body::Values, 3175, 4706, 10773, "", 1), false);
        }
    } else if (f.FourPartsFlag == 1 && f.FourPerPageFlag == 1) {
        if (!tax && askYes(vertical)) {
            page(d, Portrait, 0, 50);
            drawParts(c, in, fourParts(Body::Simple, "06", Body::Transfer, "56", 3118, 7100), false);
        } else {
            page(d, Landscape, 0, 50);
            drawParts(c, in, landscapeFourParts(), false);
        }
    } else if (f.FourPartsFlag == 1) {
        page(d, Portrait, 200, 200);
        drawParts(c, in, twoParts(Body::Transfer, 0, 100, 7100, "06", 1), false);
        d.NewPage();
        page(d, Portrait, 200, 200);
        drawParts(c, in, twoParts(Body::Transfer, 0, 100, 7100, "56", 3), false);
    } else if (askYes(QStringLiteral("Czy drukować odcinki w poziomie ?"))) {
        page(d, Landscape, 0, 50);
        drawParts(c, in, landscapeFourParts(), false);
    } else {
        page(d, Portrait, 50, 200);
        drawParts(c, in, twoParts(Body::Transfer, 0, 100, 7100, "", 1), false);
    }
    d.EndPrint();
}

void PrintBankDeposit(Druk &d, std::int32_t id)
{
    const PrintFlags &f = State().Flags;
    const LoadedTransfer t = LoadBankDepositData(common::CompanyDb, id);
    TransferPrintData data = t.data;
    data.IsTaxTransfer = false;   // a deposit shows the title rows, never a tax block
    const FormInput in = formInput(data, id);
    const bool oldBlank = f.NewLayoutsFlag != 0;
    if (const QString why = RefusalBeforePrinting(t, !oldBlank && !in.noAmount); !why.isEmpty()) {
        refuse(why);
        return;
    }
    DrukCanvas c(d);
    d.SwitchOrientation(Portrait);
    d.SetOrigin(400, 400);
    d.SetFont(8, false, false, false);
    if (oldBlank) {
        DrawBankDepositBlank(c, in, 0, 567, QStringLiteral(" I"));
        DrawBankDepositBlank(c, in, 0, 6804, QStringLiteral("II"));
        d.NewPage();
        DrawBankDepositBlank(c, in, 0, 567, QStringLiteral("III"));
        DrawBankDepositBlank(c, in, 0, 6804, QStringLiteral("IV"));
    } else if (f.InsertPrintFlag == 1) {
        page(d, Landscape, 0, 50);
        drawParts(c, in, fourParts(Body::Values, "06", Body::Values, "56", 8448, 5954), true);
    } else if (f.FourPartsFlag == 1 && f.FourPerPageFlag == 1) {
        page(d, Landscape, 0, 50);
        drawParts(c, in, landscapeFourParts(), true);
    } else if (f.FourPartsFlag == 1) {
        page(d, Portrait, 0, 50);
        drawParts(c, in, twoParts(Body::Transfer, 0, 100, 7100, "06", 1), true);
        d.NewPage();
        drawParts(c, in, twoParts(Body::Transfer, 0, 100, 7100, "56", 3), true);
    } else {
        drawParts(c, in, twoParts(Body::Transfer, 0, 100, 7100, "", 1), true);
    }
    d.EndPrint();
}

void PrintZusTransferDocument(Druk &d)
{
    const std::int32_t id = DocumentId(d.Parametr());
    const LoadedTransfer t = LoadZusPrintData(common::CompanyDb, id);
    if (t.missing.isEmpty() && HandOverToDriver(d, id, t.rodzaj))
        return;
    // The social-insurance form always prints its amount.
    if (const QString why = RefusalBeforePrinting(t, true); !why.isEmpty()) {
        refuse(why);
        return;
    }
    FormInput in;
    in.data = t.data;
    in.data.IsTaxTransfer = false;
    in.grey = State().Flags.GreyPrintFlag != 0;
    in.zus = ReadZusBlock(common::CompanyDb, id);
    DrukCanvas c(d);
    if (State().Flags.InsertPrintFlag == 1) {
        page(d, Portrait, 0, 0);
        PrintZusTransferValues(c, in, 3175, 4706);
        PrintZusTransferValues(c, in, 3175, 10773);
    } else {
        // The paper keeps the entry's orientation; the origin is set so that the form does
        // not move with whatever the previous print-out left.
        d.SetOrigin(0, 0);
        DrawZusTransferForm(c, in, 100, 100, 1);
        DrawZusTransferForm(c, in, 100, 5954, 2);
    }
    d.EndPrint();
}

void RegisterTransferPrints()
{
    RegisterBody(printkey::dprzelew, PrintTransferDocument);
    RegisterBody(printkey::dprzelewZus, PrintZusTransferDocument);
    // Every key vostira prints has its body; any other key is unknown.
    common::print::SetFallbackDispatcher([](common::print::Printout &p) {
        (void)p;
        forms::MsgBox(QStringLiteral("Nieznana procedura wydruku"), forms::vbOKOnly, common::ProgramTitle());
    });
}

} // namespace vostira
