// The transfer and cash deposit form: 27 cells of 284 twips from x 395, ten rows 510 twips
// apart from y 50, the signature and fee boxes below; 8458 x 6124 twips.
#include "vostira/printing/forms.h"

#include <vector>

namespace vostira {

namespace {

const std::vector<FormOp> &portraitFrame()
{
    static const std::vector<FormOp> ops = [] {
        std::vector<FormOp> v;
        v.push_back({OpKind::Outline, 0, 0, 8458, 6124, Ink::Red});
        for (int r = 0; r < 10; ++r)
            v.push_back({OpKind::Fill, 395, 50.0 + 510 * r, 8063, 220.0 + 510 * r, Ink::Strip});
        for (const FormOp &b : {FormOp{OpKind::Fill, 395, 1580, 4655, 2090}, FormOp{OpKind::Fill, 4371, 3620, 4655, 4130},
                                FormOp{OpKind::Fill, 4939, 3620, 5791, 4130}, FormOp{OpKind::Fill, 7779, 3620, 8063, 4130}}) {
            FormOp t = b;
            t.when = WhenTax | WhenRed;
            v.push_back(t);
        }
        v.push_back({OpKind::Fill, 2383, 1580, 4655, 2090, Ink::Strip});
        v.push_back({OpKind::Fill, 2667, 1750, 4371, 2090, Ink::White});
        v.push_back({OpKind::Fill, 3235, 1580, 3519, 2090, Ink::Strip});
        for (int i = 0; i <= 27; ++i)
            v.push_back({OpKind::Line, 395.0 + 284 * i, 50, 395.0 + 284 * i, 4640, Ink::Grid});
        v.push_back({OpKind::Line, 0, 50, 8458, 50, Ink::Black});
        v.push_back({OpKind::Line, 395, 4810, 395, 6074});
        v.push_back({OpKind::Line, 4255, 4810, 4255, 6074});
        v.push_back({OpKind::Line, 395, 6074, 4255, 6074});
        v.push_back({OpKind::Fill, 4255, 4810, 6115, 5150, Ink::Strip});
        v.push_back({OpKind::Line, 6115, 4810, 6115, 6074});
        v.push_back({OpKind::Line, 7495, 4810, 7495, 6074});
        v.push_back({OpKind::Line, 6115, 6074, 7495, 6074});
        v.push_back({OpKind::Fill, 7495, 4725, 8063, 5150, Ink::Strip});
        v.push_back({OpKind::Fill, 7555, 4725, 8003, 5090, Ink::White});
        v.push_back({OpKind::Line, 0, 4725, 8063, 4725});
        v.push_back({OpKind::Line, 8063, 5150, 8458, 5150});
        v.push_back({OpKind::RuleH, 395, 1155, 8063, 1155});
        v.push_back({OpKind::RuleH, 395, 1665, 8063, 1665});
        v.push_back({OpKind::RuleH, 395, 2095, 2403, 2095});
        v.push_back({OpKind::RuleH, 4655, 2095, 8063, 2095});
        for (const double x : {395.0, 8063.0})
            v.push_back({OpKind::RuleV, x, 1155, x, 2115});
        for (const double x : {963.0, 3235.0})
            v.push_back({OpKind::RuleV, x, 1155, x, 1665});
        for (const double x : {2383.0, 4655.0})
            v.push_back({OpKind::RuleV, x, 1665, x, 2115});
        return v;
    }();
    return ops;
}

constexpr FormOp PortraitLabels[] = {
    {OpKind::Label, 395, 50, 0, 0, Ink::Black, Always, u"Nazwa odbiorcy"},
    {OpKind::Label, 395, 560, 0, 0, Ink::Black, Always, u"Nazwa odbiorcy cd."},
    {OpKind::Label, 395, 1070, 0, 0, Ink::Black, Always, u"l.k."},
    {OpKind::Label, 963, 1070, 0, 0, Ink::Black, Always, u"nr rachunku odbiorcy"},
    {OpKind::Label, 3519, 1580, 0, 0, Ink::Black, Always, u"waluta"},
    {OpKind::Label, 4655, 1580, 0, 0, Ink::Black, Always, u"kwota"},
    {OpKind::Label, 395, 2090, 0, 0, Ink::Black, WhenTransfer, u"nr rachunku zleceniodawcy (przelew)"},
    {OpKind::Label, 395, 2090, 0, 0, Ink::Black, WhenDeposit, u"kwota słownie (wpłata)"},
    {OpKind::Label, 395, 2600, 0, 0, Ink::Black, Always, u"nazwa zleceniodawcy"},
    {OpKind::Label, 395, 3110, 0, 0, Ink::Black, Always, u"nazwa zleceniodawcy cd."},
    // the tax block's dividers, then the labels of rows 7 and 8
    {OpKind::RuleV, 4371, 3705, 4371, 4215, Ink::Black, WhenTax},
    {OpKind::RuleV, 5507, 3705, 5507, 4215, Ink::Black, WhenTax},
    {OpKind::RuleV, 6359, 3705, 6359, 4215, Ink::Black, WhenTax},
    {OpKind::RuleV, 6643, 3705, 6643, 4215, Ink::Black, WhenTax},
    {OpKind::RuleV, 7211, 3705, 7211, 4215, Ink::Black, WhenTax},
    {OpKind::RuleV, 2383, 4215, 2383, 4725, Ink::Black, WhenTax},
    {OpKind::Label, 395, 3620, 0, 0, Ink::Black, WhenTax, u"NIP lub identyfikator uzup. zobowiązanego"},
    {OpKind::Label, 4371, 3620, 0, 0, Ink::Black, WhenTax, u"typ identyfikatora"},
    {OpKind::Label, 5507, 3620, 0, 0, Ink::Black, WhenTax, u"okres (rok, typ okresu, nr okresu)"},
    {OpKind::Label, 395, 4130, 0, 0, Ink::Black, WhenTax, u"symbol formularza lub płatności"},
    {OpKind::Label, 2383, 4130, 0, 0, Ink::Black, WhenTax, u"identyfikacja zobowiązania (rodzaj dokumentu)"},
    {OpKind::Label, 395, 3620, 0, 0, Ink::Black, WhenNotTax, u"tytułem"},
    {OpKind::Label, 395, 4130, 0, 0, Ink::Black, WhenNotTax, u"tytułem cd."},
    {OpKind::Text, 4455, 5405, 0, 0, Ink::Black, Always, u"opłata:"},
};

constexpr ValueOp PortraitValues[] = {
    {Field::RecipientName, 425, 250, Fit::CellsOrLine, 27},
    // The address lines keep to their 27 cells, one character in each, and stop at the last: as
    // a line over the form's boxes a longer one could not be read.
    {Field::RecipientAddress, 425, 760, Fit::Cells, 27},
    {Field::RecipientAccount, 425, 1270, Fit::CellsOrNarrow, 26},
    {Field::PayerAccount, 425, 2290, Fit::CellsOrNarrow, 26, WhenTransfer},
    {Field::AmountInWords, 425, 2290, Fit::Line, 0, WhenDeposit},
    {Field::PayerName, 425, 2800, Fit::CellsOrLine, 26},
    {Field::PayerAddress, 425, 3310, Fit::Cells, 27},
    {Field::TitleFirst, 425, 3820, Fit::Cells, 27, WhenNotTax},
    {Field::TitleRest, 425, 4330, Fit::TitleRest, 27, WhenNotTax},
    {Field::TaxIdentType, 4685, 3820, Fit::Cells, 1, WhenTax},
    {Field::TaxIdent, 425, 3820, Fit::Cells, 14, WhenTax},
    {Field::TaxYear, 5821, 3820, Fit::Cells, 2, WhenTax},
    {Field::TaxPeriodType, 6389, 3820, Fit::Cells, 1, WhenTax},
    {Field::TaxPeriodNo, 6673, 3820, Fit::Cells, 4, WhenTax},
    {Field::TaxSymbol, 425, 4330, Fit::Cells, 7, WhenTax},
    {Field::TaxIdentification, 2413, 4330, Fit::Cells, 20, WhenTax},
};

struct PortraitCaption {
    bool paired;   // a four-part set ("06" or "56"), else a two-part one
    int part;
    const char16_t *text;
    double y;
};

constexpr PortraitCaption PortraitCaptions[] = {
    {true, 1, u"odcinek dla banku odbiorcy", 560},       {true, 2, u"odcinek dla odbiorcy", 1070},
    {true, 3, u"odcinek dla zleceniodawcy", 560},        {true, 4, u"odcinek dla banku zleceniodawcy", 305},
    {false, 1, u"odcinek dla banku zleceniodawcy", 560}, {false, 2, u"odcinek dla zleceniodawcy", 560},
};

} // namespace

void DrawTransferForm(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark, bool deposit,
                      int part)
{
    const FormStyle s{in.grey, in.data.IsTaxTransfer, deposit};
    const bool paired = mark == QLatin1String("06") || mark == QLatin1String("56");
    c.SetFont(6, false, false, false);
    DrawFormOps(c, portraitFrame(), x, y, s);
    DrawFormOps(c, PortraitLabels, x, y, s);
    if (s.tax)
        c.Text(QStringLiteral("pieczęć, data i podpis zobowiązanego"), x + 435, y + 5924);
    else if (mark == QLatin1String("06") || (mark == QLatin1String("56") && part <= 4) ||
             (mark.isEmpty() && (part == 1 || part == 2)))
        c.Text(QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy"), x + 435, y + 5924);
    if (in.printDate)
        c.Text(in.data.TransferDate, x + 4455, y + 4895);

    c.SetFont(10, true);
    DrawValues(c, PortraitValues, x, y, s, {Pitch284, 8063}, in.data, in.tax);
    if (!in.noAmount)
        PrintCharCells284(c, FormAmountText(in.data.TransferAmount), x + 4685, y + 1780);
    c.Text(QStringLiteral("W"), x + 2697, y + 1780);
    c.Text(QStringLiteral("P"), x + 2981, y + 1780);
    PrintCharCells284(c, QStringLiteral("PLN"), x + 3549, y + 1780);

    c.SetFont(6, false, false, false, QStringLiteral("Courier New CE"));
    const double d = deposit ? 2951 : 2667;
    c.Line(Twips(x + d), Twips(y + 2090), Twips(x + d + 284), Twips(y + 1750), false, 0, std::nullopt);
    c.Line(Twips(x + d), Twips(y + 1750), Twips(x + d + 284), Twips(y + 2090), false, 0, std::nullopt);
    PrintCharColumn(c, deposit ? QStringLiteral("Wpłata gotówkowa") : QStringLiteral("Polecenie przelewu"), x + 180,
                    y + 1070);
    if (paired || mark.isEmpty())
        for (const PortraitCaption &k : PortraitCaptions)
            if (k.paired == paired && k.part == part)
                PrintCharColumn(c, QString::fromUtf16(k.text), x + 8258, y + k.y);
}

} // namespace vostira
