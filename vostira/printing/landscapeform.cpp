// The landscape transfer form: 27 cells of 4.5 mm from x 340, ten rows 8.2 mm apart from y 50;
// 7569 x 5500 twips, four parts to a landscape page. Coordinates are millimetres turned into
// twips, rounded on the page.
#include "vostira/printing/forms.h"

#include <vector>

namespace vostira {

namespace {

// 8.2 mm at 56.7 twips to the millimetre, kept fractional so that ten rows don't gather rounding:
// the last one starts at 50 + 9 x 464.94 = 4234.46, where the grid lines end.
constexpr double LandscapeRow = 464.94;

// Built on the first call and shared by later parts, which works because coordinates are relative
// to the part and colours are chosen from the style when drawing. List order is paint order:
// strips first, white openings over them, grid lines and heavy rules on top.
const std::vector<FormOp> &landscapeFrame()
{
    static const std::vector<FormOp> ops = [] {
        std::vector<FormOp> v;
        v.push_back({OpKind::Outline, 0, 0, 7569, 5500});
        v.push_back({OpKind::Line, 0, 50, 7569, 50});
        for (int r = 0; r < 10; ++r)
            v.push_back({OpKind::Fill, 340, 50 + LandscapeRow * r, 7229, 50 + LandscapeRow * r + 136.08, Ink::Strip});
        // The block of the currency row, cells counted from 0: this entry covers cells 7 to 14,
        // and the next, for a red tax form, widens it to start at x 340. Their conditions exclude
        // each other.
        v.push_back({OpKind::Fill, 2126, 1445, 4167, 1910, Ink::Strip, WhenNotRedTax});
        v.push_back({OpKind::Fill, 340, 1445, 4167, 1910, Ink::Red, WhenTax | WhenRed});
        // On a red tax form these three blocks close cells 14, 16 to 18 and 26, leaving open those
        // for the identifier, its type and the period.
        v.push_back({OpKind::Fill, 3912, 3305, 4167, 3770, Ink::Red, WhenTax | WhenRed});
        v.push_back({OpKind::Fill, 4422, 3305, 5188, 3770, Ink::Red, WhenTax | WhenRed});
        v.push_back({OpKind::Fill, 6974, 3305, 7229, 3770, Ink::Red, WhenTax | WhenRed});
        // Opens cells 8 to 13 below the strip; the next fill closes cell 10 again, which leaves
        // two cells for W and P and three for PLN.
        v.push_back({OpKind::Fill, 2381, 1581, 3912, 1910, Ink::White});
        v.push_back({OpKind::Fill, 2892, 1445, 3147, 1910, Ink::Strip});
        for (int i = 0; i <= 27; ++i) {
            // Rounded here so that the lines meet the fills and rules given in whole twips: cell
            // 14 starts at 340 + 14 x 255.15 = 3912.1, hence 3912.
            const double gx = Twips(340 + Pitch45mm * i);
            v.push_back({OpKind::Line, gx, 50, gx, 4234, Ink::Grid});
        }
        v.push_back({OpKind::Line, 340, 4371, 340, 5450});
        v.push_back({OpKind::Line, 3912, 4371, 3912, 5450});
        v.push_back({OpKind::Line, 340, 5450, 3912, 5450});
        v.push_back({OpKind::Fill, 3912, 4371, 5500, 4711, Ink::Strip});
        v.push_back({OpKind::Line, 5500, 4371, 5500, 5450});
        v.push_back({OpKind::Line, 6747, 4371, 6747, 5450});
        v.push_back({OpKind::Line, 5500, 5450, 6747, 5450});
        v.push_back({OpKind::Fill, 6747, 4303, 7257, 4711, Ink::Strip});
        v.push_back({OpKind::Fill, 6807, 4303, 7197, 4651, Ink::White});
        v.push_back({OpKind::Line, 0, 4303, 7229, 4303});
        v.push_back({OpKind::Line, 7229, 4711, 7569, 4711});
        // A heavy rule reaches 20 twips past its coordinate, so the ends are stretched to close
        // the corners: verticals stop at 1918 = 1898 + 20, and the short horizontal at 2146 = 2126
        // + 20.
        v.push_back({OpKind::RuleH, 340, 1048, 7229, 1048});
        v.push_back({OpKind::RuleH, 340, 1513, 7229, 1513});
        v.push_back({OpKind::RuleH, 340, 1898, 2146, 1898});
        v.push_back({OpKind::RuleH, 4167, 1898, 7229, 1898});
        for (const double x : {340.0, 7229.0})
            v.push_back({OpKind::RuleV, x, 1048, x, 1918});
        for (const double x : {850.0, 2892.0})
            v.push_back({OpKind::RuleV, x, 1048, x, 1513});
        for (const double x : {2126.0, 4167.0})
            v.push_back({OpKind::RuleV, x, 1513, x, 1918});
        for (const double x : {3912.0, 4933.0, 5698.0, 5953.0, 6464.0})
            v.push_back({OpKind::RuleV, x, 3373, x, 3838, Ink::Black, WhenTax});
        v.push_back({OpKind::RuleV, 2126, 3838, 2126, 4303, Ink::Black, WhenTax});
        return v;
    }();
    return ops;
}

// Labels stand at the row tops. Entries for the same place carry conditions that exclude each
// other, such as WhenTax and WhenNotTax; a new wording needs the same, or two texts print over
// each other.
constexpr FormOp LandscapeLabels[] = {
    {OpKind::Label, 340, 50, 0, 0, Ink::Black, WhenNotTax, u"Nazwa odbiorcy"},
    {OpKind::Label, 340, 50, 0, 0, Ink::Black, WhenTax, u"Nazwa organu podatkowego"},
    {OpKind::Label, 340, 515, 0, 0, Ink::Black, WhenNotTax, u"Nazwa odbiorcy cd."},
    {OpKind::Label, 340, 515, 0, 0, Ink::Black, WhenTax, u"Nazwa organu podatkowego cd."},
    {OpKind::Label, 340, 980, 0, 0, Ink::Black, WhenNotTax, u"l.k."},
    {OpKind::Label, 850, 980, 0, 0, Ink::Black, WhenNotTax, u"nr rachunku odbiorcy"},
    {OpKind::Label, 340, 980, 0, 0, Ink::Black, WhenTax, u"nr rachunku bankowego organu podatkowego"},
    {OpKind::Label, 3147, 1445, 0, 0, Ink::Black, Always, u"waluta"},
    {OpKind::Label, 4167, 1445, 0, 0, Ink::Black, Always, u"kwota"},
    {OpKind::Label, 340, 1910, 0, 0, Ink::Black, WhenTransfer | WhenNotTax, u"nr rachunku zleceniodawcy (przelew)"},
    {OpKind::Label, 340, 1910, 0, 0, Ink::Black, WhenTransfer | WhenTax, u"nr rachunku bankowego zobowiązanego (przelew)"},
    {OpKind::Label, 340, 1910, 0, 0, Ink::Black, WhenDeposit, u"kwota słownie (wpłata)"},
    {OpKind::Label, 340, 2375, 0, 0, Ink::Black, WhenNotTax, u"nazwa zleceniodawcy"},
    {OpKind::Label, 340, 2375, 0, 0, Ink::Black, WhenTax, u"nazwa i adres zobowiązanego"},
    {OpKind::Label, 340, 2840, 0, 0, Ink::Black, WhenNotTax, u"nazwa zleceniodawcy cd."},
    {OpKind::Label, 340, 2840, 0, 0, Ink::Black, WhenTax, u"nazwa i adres zobowiązanego cd."},
    {OpKind::Label, 340, 3305, 0, 0, Ink::Black, WhenNotTax, u"tytułem"},
    {OpKind::Label, 340, 3305, 0, 0, Ink::Black, WhenTax, u"NIP lub identyfikator uzupełniający zobowiązanego"},
    {OpKind::Label, 3912, 3305, 0, 0, Ink::Black, WhenTax, u"typ identyfikatora"},
    {OpKind::Label, 4933, 3305, 0, 0, Ink::Black, WhenTax, u"okres (rok, typ okresu, nr okresu)"},
    {OpKind::Label, 340, 3770, 0, 0, Ink::Black, WhenNotTax, u"tytułem cd."},
    {OpKind::Label, 340, 3770, 0, 0, Ink::Black, WhenTax, u"symbol formul. lub płatn."},
    {OpKind::Label, 2126, 3770, 0, 0, Ink::Black, WhenTax, u"identyfikacja zobowiązania (rodzaj dokumentu)"},
    {OpKind::Text, 4112, 4932, 0, 0, Ink::Black, Always, u"opłata:"},
};

// A value starts 166 twips below its row's top, clear of the 136-twip strip, and 30 right of its
// cell's edge: the row at 515 gives 681. Cell counts keep neighbours apart: TaxSymbol takes 7
// cells from 370, and TaxIdentification starts in cell 7, at 2126 + 30.
constexpr ValueOp LandscapeValues[] = {
    {Field::RecipientName, 370, 216, Fit::CellsOrLine, 27},
    {Field::RecipientAddress, 370, 681, Fit::CellsOrNarrow, 27},
    {Field::AmountInWords, 370, 2076, Fit::Line, 0, WhenDeposit},
    {Field::PayerName, 370, 2541, Fit::CellsOrLine, 26},
    {Field::PayerAddress, 370, 3006, Fit::CellsOrLine, 26},
    {Field::TitleFirst, 370, 3471, Fit::Cells, 27, WhenNotTax},
    {Field::TitleRest, 370, 3936, Fit::TitleRest, 27, WhenNotTax},
    {Field::TaxIdent, 370, 3471, Fit::Cells, 14, WhenTax},
    {Field::TaxIdentType, 4197, 3471, Fit::Cells, 1, WhenTax},
    {Field::TaxYear, 5218, 3471, Fit::Cells, 2, WhenTax},
    {Field::TaxPeriodType, 5728, 3471, Fit::Cells, 1, WhenTax},
    {Field::TaxPeriodNo, 5983, 3471, Fit::Cells, 4, WhenTax},
    {Field::TaxSymbol, 370, 3936, Fit::Cells, 7, WhenTax},
    {Field::TaxIdentification, 2156, 3936, Fit::Cells, 20, WhenTax},
};

// Kept apart from the other values because AccountRule::CheckDigitsSplit replaces this list with
// splitAccount. On a deposit the payer's row holds the amount in words instead.
constexpr ValueOp LandscapeAccounts[] = {
    {Field::RecipientAccount, 370, 1146, Fit::CellsOrNarrow, 27},
    {Field::PayerAccount, 370, 2076, Fit::CellsOrNarrow, 27, WhenTransfer},
};

struct LandscapeCaption {
    bool paired;
    int part;
    const char16_t *text;
    double x;        // relative to the part; parts 3 and 4 of a set stand at a fixed page x
    bool pageX;
    double y;
    const char16_t *signature;
};

constexpr const char16_t *SignatureOrdinary = u"pieczęć, data i podpis(y) zleceniodawcy";
constexpr const char16_t *SignatureLast = u"pieczęć, data i podpis(y) zleceniodawcy na ostatnim blankiecie";

constexpr LandscapeCaption LandscapeCaptions[] = {
    {true, 1, u"odcinek dla banku odbiorcy", 7369, false, 515, SignatureLast},
    {true, 2, u"odcinek dla odbiorcy", 7369, false, 980, SignatureLast},
    {true, 3, u"odcinek dla zleceniodawcy", 14969, true, 515, SignatureLast},
    {true, 4, u"odcinek dla banku zleceniodawcy", 14969, true, 182, SignatureOrdinary},
    {false, 1, u"odcinek dla banku zleceniodawcy", 7369, false, 515, SignatureOrdinary},
    {false, 2, u"odcinek dla zleceniodawcy", 7369, false, 515,
     u"pieczęć, data i podpis(y) zleceniodawcy na pierwszym blankiecie"},
};

// The automation server's accounts: two check digits before a "-" go to the cells under
// "l.k." and the rest from cell 2; an account without them fills the cells from cell 2.
void splitAccount(FormCanvas &c, const QString &konto, double x, double y)
{
    // Room for narrow characters from x 370, less the 40-twip inset; narrow also subtracts how
    // much further right it starts. From 880 that is (6819 - 510) / 158.76, so 39 characters; from
    // 370 it is 42.
    const double room = 7229 - 370 - 40;
    const auto narrow = [&](const QString &t, double at) {
        PrintCharCells28(c, t.left(qsizetype((room - (at - 370)) / Pitch28mm)), x + at, y);
    };
    // The length test comes first because at(2) needs a third character.
    if (konto.size() < 3 || konto.at(2) != u'-') {
        if (konto.size() <= 25)
            PrintCharCells45(c, konto, x + 880, y);
        else
            narrow(konto, 880);
    } else if (konto.size() > 25) {
        narrow(konto, 370);
    } else {
        // "12-345678" puts 12 into cells 0 and 1 and 345678 from cell 2 on; the "-" is not
        // printed.
        PrintCharCells45(c, konto.left(2), x + 370, y);
        PrintCharCells45(c, konto.mid(3), x + 880, y);
    }
}

} // namespace

void DrawLandscapeTransferForm(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark,
                               bool deposit, int part, const LandscapeOptions &o)
{
    FormStyle s{in.grey, in.data.IsTaxTransfer, deposit, o.blackLines, true};
    const bool paired = mark == QLatin1String("06") || mark == QLatin1String("56");
    const LandscapeCaption *caption = nullptr;
    // An empty mark with part 3 or 4, or a mark other than "06" and "56", finds no caption. The
    // form is then drawn without one, and without the signature text unless it is a tax form.
    for (const LandscapeCaption &k : LandscapeCaptions)
        if ((paired || mark.isEmpty()) && k.paired == paired && k.part == part)
            caption = &k;

    c.SetFont(6, false, false, false, o.face);
    DrawFormOps(c, landscapeFrame(), x, y, s);
    DrawFormOps(c, LandscapeLabels, x, y, s);
    if (s.tax)
        c.Text(QStringLiteral("pieczęć, data i podpis zobowiązanego"), x + 380, y + 5300);
    else if (caption)
        c.Text(QString::fromUtf16(mark == QLatin1String("06") ? SignatureOrdinary : caption->signature), x + 380,
               y + 5300);
    if (in.printDate && !s.tax && !in.data.TransferDate.isEmpty())
        c.Text(in.data.TransferDate, x + 4112, y + 4524);

    // From here on texts are measured and printed at size 10; bold, underline and italic stay off
    // from the first SetFont.
    c.SetFont(10, std::nullopt, std::nullopt, std::nullopt, o.face);
    const CellRow row{Pitch45mm, 7229};
    if (o.accounts == AccountRule::Form) {
        DrawValues(c, LandscapeAccounts, x, y, s, row, in.data, in.tax);
    } else {
        splitAccount(c, in.data.RecipientAccount, x, y + 1146);
        if (!deposit)
            splitAccount(c, in.data.PayerAccount, x, y + 2076);
    }
    DrawValues(c, LandscapeValues, x, y, s, row, in.data, in.tax);
    // Twelve cells lie between x 4167 and the right edge at 7229. PrintCharCells45 cuts nothing,
    // so a longer amount text has to be refused before this is called.
    if (!in.noAmount)
        PrintCharCells45(c, FormAmountText(in.data.TransferAmount), x + 4197, y + 1611);
    c.Text(QStringLiteral("W"), x + 2411, y + 1611);
    c.Text(QStringLiteral("P"), x + 2666, y + 1611);
    PrintCharCells45(c, QStringLiteral("PLN"), x + 3177, y + 1611);

    c.SetFont(6, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Courier New CE"));
    // The cross strikes out the letter that does not apply: on a transfer it covers x 2381 to
    // 2636, the W; on a deposit x 2636 to 2891, the P.
    const double d = deposit ? 2636 : 2381;
    c.Line(Twips(x + d), Twips(y + 1910), Twips(x + d + 255), Twips(y + 1581), false, 0, std::nullopt);
    c.Line(Twips(x + d), Twips(y + 1581), Twips(x + d + 255), Twips(y + 1910), false, 0, std::nullopt);
    PrintCharColumn(c, deposit ? QStringLiteral("Wpłata gotówkowa") : QStringLiteral("Polecenie przelewu"), x + 180,
                    y + 980);
    // A pageX caption ignores the part's x but still follows its y. 14969 is where 7369 falls for
    // a part at x 7600, so parts 3 and 4 of a set line up with their caption only there.
    if (caption)
        PrintCharColumn(c, QString::fromUtf16(caption->text), caption->pageX ? caption->x : x + caption->x,
                        y + caption->y);
}

} // namespace vostira
