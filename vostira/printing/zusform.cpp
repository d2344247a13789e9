// The bank transfer order to the social-insurance institution: drawn in full on plain paper
// (27 cells of 284 twips, eight rows 8.5 mm apart), or its values alone onto the pre-printed
// blank, whose cells lie 5 mm apart.
#include "vostira/printing/forms.h"

#include <vector>

namespace vostira {

namespace {

// Cell c of the drawn form starts at 340 + 284c; its value row r stands at 1186 + 482r.
constexpr double zusCell(int c) { return 370 + 284.0 * c; }
constexpr double zusRow(int r) { return 1186 + 482.0 * r; }
// The pre-printed blank keeps the rows but lays its cells 5 mm apart.
constexpr double zusBlankCell(int c) { return 370 + Pitch5mm * c; }

constexpr double ZusStripTop[] = {1014, 1496, 1978, 2460, 2942, 3424, 3906, 4388};
constexpr double ZusStripBottom[] = {1156, 1638, 2120, 2602, 3083, 3565, 4047, 4529};

// The frame, strips, cells and rules, drawn in the 10-point font that the corner's "00" takes.
const std::vector<FormOp> &zusFrame()
{
    static const std::vector<FormOp> ops = [] {
        std::vector<FormOp> v = {
            {OpKind::Line, 0, 50, 0, 5900, Ink::Black},
            {OpKind::Line, 8434, 50, 8434, 5900, Ink::Black},
            {OpKind::Line, 0, 5900, 8434, 5900, Ink::Black},
        };
        for (int r = 0; r < 8; ++r)
            v.push_back({OpKind::Fill, 340, ZusStripTop[r], 8008, ZusStripBottom[r], Ink::Strip,
                         r < 6 ? unsigned(Always) : unsigned(WhenRed)});
        const FormOp blocks[] = {
            {OpKind::Fill, 2328, 1496, 4600, 1978, Ink::Strip},
            {OpKind::Fill, 2612, 1638, 4316, 1978, Ink::White},
            {OpKind::Fill, 3180, 1496, 3464, 1978, Ink::Strip},
            {OpKind::Fill, 340, 1496, 2328, 1978, Ink::Strip, WhenRed},
            {OpKind::Fill, 3180, 3424, 3464, 3906, Ink::Strip, WhenRed},
            {OpKind::Fill, 3748, 3424, 4032, 3906, Ink::Strip, WhenRed},
            {OpKind::Fill, 624, 3906, 908, 4388, Ink::Strip, WhenRed},
            {OpKind::Fill, 1476, 3906, 1760, 4388, Ink::Strip, WhenRed},
            {OpKind::Fill, 3464, 3906, 3748, 4388, Ink::Strip, WhenRed},
        };
        v.insert(v.end(), std::begin(blocks), std::end(blocks));
        for (int c = 0; c <= 27; ++c) {
            const double x = 340 + 284.0 * c;
            v.push_back({OpKind::Line, x, 1050, x, 4388, Ink::Black, WhenRed});
            v.push_back({OpKind::Line, x, 50, x, 4388, Ink::Black, WhenGrey});
        }
        const FormOp rest[] = {
            {OpKind::Line, 0, 50, 8448, 50, Ink::Black},
            {OpKind::Line, 340, 4529, 340, 5563, Ink::Black},
            {OpKind::Line, 3912, 4529, 3912, 5563, Ink::Black},
            {OpKind::Line, 340, 5563, 3912, 5563, Ink::Black},
            {OpKind::Fill, 3912, 4529, 5500, 4869, Ink::Strip},
            {OpKind::Line, 5500, 4529, 5500, 5563, Ink::Black},
            {OpKind::Line, 6747, 4529, 6747, 5563, Ink::Black},
            {OpKind::Line, 5500, 5563, 6747, 5563, Ink::Black},
            {OpKind::Fill, 7315, 4458, 7883, 4869, Ink::Strip, WhenRed},
            {OpKind::Fill, 7375, 4458, 7823, 4809, Ink::White, WhenRed},
            {OpKind::Text, 7495, 4538, 0, 0, Ink::Black, WhenRed, u"00"},
            {OpKind::Fill, 6747, 4458, 7315, 4869, Ink::Strip, WhenGrey},
            {OpKind::Fill, 6807, 4458, 7255, 4809, Ink::White, WhenGrey},
            {OpKind::Line, 0, 4458, 8008, 4458, Ink::Black},
            {OpKind::Line, 8008, 4869, 8448, 4869, Ink::Black},
            {OpKind::RuleH, 340, 1085, 8008, 1085, Ink::Black},
            {OpKind::RuleH, 340, 1567, 8008, 1567, Ink::Black},
            {OpKind::RuleH, 4600, 1969, 8008, 1969, Ink::Black},
            {OpKind::RuleV, 340, 1085, 340, 1507, Ink::Black},
            {OpKind::RuleV, 8008, 1085, 8008, 1989, Ink::Black},
            {OpKind::RuleV, 4600, 1567, 4600, 1989, Ink::Black},
        };
        v.insert(v.end(), std::begin(rest), std::end(rest));
        return v;
    }();
    return ops;
}

constexpr FormOp ZusHeading[] = {
    {OpKind::Label, 1190, 107, 0, 0, Ink::Black, Always, u"Zakład Ubezpieczeń Społecznych"},
};
constexpr FormOp ZusSubheading[] = {
    {OpKind::Label, 1758, 617, 0, 0, Ink::Black, Always, u"Należność z tytułu składek"},
};

constexpr FormOp ZusLabels[] = {
    {OpKind::Label, 340, 1014, 0, 0, Ink::Black, Always, u"01. Nr rachunku bankowego ZUS"},
    {OpKind::Label, 2612, 1496, 0, 0, Ink::Black, Always, u"02."},
    {OpKind::Label, 4600, 1496, 0, 0, Ink::Black, Always, u"03. Kwota"},
    {OpKind::Label, 340, 1978, 0, 0, Ink::Black, Always, u"04. Nr rachunku bankowego płatnika"},
    {OpKind::Label, 340, 2460, 0, 0, Ink::Black, Always, u"05. Nazwa skrócona płatnika lub nazwisko i imię płatnika"},
    {OpKind::Label, 340, 2942, 0, 0, Ink::Black, Always, u"Nazwa skrócona płatnika lub nazwisko i imię płatnika cd."},
    {OpKind::Label, 340, 3424, 0, 0, Ink::Black, Always, u"06. NIP płatnika"},
    {OpKind::Label, 3464, 3424, 0, 0, Ink::Black, Always, u"07."},
    {OpKind::Label, 4316, 3424, 0, 0, Ink::Black, Always, u"08. Drugi identyfikator płatnika"},
    {OpKind::Label, 340, 3906, 0, 0, Ink::Black, Always, u"Typ. wpł."},
    {OpKind::Label, 908, 3906, 0, 0, Ink::Black, Always, u"10. Nr dekl."},
    {OpKind::Label, 1760, 3906, 0, 0, Ink::Black, Always, u"11. Deklaracja"},
    {OpKind::Label, 3748, 3906, 0, 0, Ink::Black, Always, u"12. Nr decyzji/umowy/tytułu wykonawczego"},
};

constexpr FormOp ZusSmallPrint[] = {
    {OpKind::Text, 4112, 5110, 0, 0, Ink::Black, Always, u"opłata:"},
    {OpKind::Text, 380, 5663, 0, 0, Ink::Black, Always,
     u"Nazwisko, imię i adres wpłacającego lub pieczęć i podpisy(y) zleceniodawcy"},
};

constexpr FormOp ZusChoice[] = {
    {OpKind::Text, 2642, 1668, 0, 0, Ink::Black, Always, u"W"},
    {OpKind::Text, 2926, 1668, 0, 0, Ink::Black, Always, u"P"},
};

// The values, the amount apart. A NIP stays in its ten cells, short of the type letter; a
// payer account or name longer than its cells goes on one line instead.
constexpr ValueOp ZusValues[] = {
    {Field::ZusAccount, zusCell(0), zusRow(0), Fit::Cells, 26},
    {Field::PayerAccount, zusCell(0), zusRow(2), Fit::CellsOrLine, 27},
    {Field::PayerName, zusCell(0), zusRow(3), Fit::CellsOrLine, 26},
    {Field::PayerName2, zusCell(0), zusRow(4), Fit::CellsOrLine, 26},
    {Field::PayerNip, zusCell(0), zusRow(5), Fit::Cells, 10},
    {Field::ZusIdentType, zusCell(11), zusRow(5), Fit::Cells, 1},
    {Field::ZusIdent, zusCell(13), zusRow(5), Fit::Cells, 14},
    {Field::ZusPayType, zusCell(0), zusRow(6), Fit::Cells, 1},
    {Field::ZusYear, zusCell(7), zusRow(6), Fit::Cells, 4},
    {Field::ZusMonth, zusCell(5), zusRow(6), Fit::Cells, 2},
    {Field::ZusDeclaration, zusCell(2), zusRow(6), Fit::Cells, 2},
};
constexpr double ZusEdge = 8008;

constexpr ValueOp ZusBlankValues[] = {
    {Field::ZusCheckDigits, zusBlankCell(0), zusRow(0), Fit::Cells, 2},
    {Field::ZusFundDigit, zusBlankCell(20), zusRow(0), Fit::Cells, 1},
    {Field::PayerAccount, zusBlankCell(0), zusRow(2), Fit::CellsOrLine, 27},
    {Field::PayerName, zusBlankCell(0), zusRow(3), Fit::CellsOrLine, 26},
    {Field::PayerName2, zusBlankCell(0), zusRow(4), Fit::CellsOrLine, 26},
    {Field::PayerNip, zusBlankCell(0), zusRow(5), Fit::Cells, 10},
    {Field::ZusIdentType, zusBlankCell(11), zusRow(5), Fit::Cells, 1},
    {Field::ZusIdent, zusBlankCell(13), zusRow(5), Fit::Cells, 14},
    {Field::ZusPayTypeBlank, zusBlankCell(0), zusRow(6), Fit::Cells, 1},
    {Field::ZusYear, zusBlankCell(7), zusRow(6), Fit::Cells, 4},
    {Field::ZusMonth, zusBlankCell(5), zusRow(6), Fit::Cells, 2},
    {Field::ZusDeclaration, zusBlankCell(2), zusRow(6), Fit::Cells, 2},
};
constexpr double ZusBlankEdge = 370 + 27 * Pitch5mm;

// The transfer's mark: the "W" cell crossed out, leaving "P".
void zusCross(FormCanvas &c, double x, double y, double left, double right)
{
    c.SetFont(6, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Courier New CE"));
    c.Line(Twips(x + left), Twips(y + 1918), Twips(x + right), Twips(y + 1698), false, 0, std::nullopt);
    c.Line(Twips(x + left), Twips(y + 1698), Twips(x + right), Twips(y + 1918), false, 0, std::nullopt);
}

} // namespace

void DrawZusTransferForm(FormCanvas &c, const FormInput &in, double x, double y, int part)
{
    const FormStyle s{in.grey, false, false};
    c.SetFont(6, false);
    c.SetFont(10, false);
    DrawFormOps(c, zusFrame(), x, y, s);
    c.SetFont(14, false);
    DrawFormOps(c, ZusHeading, x, y, s);
    c.SetFont(10, true);
    DrawFormOps(c, ZusSubheading, x, y, s);
    c.SetFont(6, false);
    DrawFormOps(c, ZusLabels, x, y, s);
    c.SetFont(5, false);
    DrawFormOps(c, ZusSmallPrint, x, y, s);
    c.SetFont(10, true);
    DrawFormOps(c, ZusChoice, x, y, s);
    PrintCharCells284(c, QStringLiteral("PLN"), x + 3494, y + 1668);
    c.SetFont(6, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Courier New CE"));
    PrintCharColumn(c, part == 1 ? QStringLiteral("odcinek dla banku") : QStringLiteral("odcinek dla płatnika"),
                    x + 8248, y + 1014);
    c.SetFont(10, true);
    DrawValues(c, ZusValues, x, y, s, {Pitch5mm, ZusEdge}, in.data, in.tax, in.zus);
    PrintCharCells(c, FormAmountText(in.data.TransferAmount), Twips(x + zusCell(15)), Twips(y + zusRow(1)));
    zusCross(c, x, y, 2612, 2896);
}

void PrintZusTransferValues(FormCanvas &c, const FormInput &in, double x, double y)
{
    const FormStyle s{};
    c.SetFont(6, false);
    c.SetFont(10, false);
    DrawValues(c, ZusBlankValues, x, y, s, {Pitch5mm, ZusBlankEdge}, in.data, in.tax, in.zus);
    PrintCharCells(c, FormAmountText(in.data.TransferAmount), Twips(x + zusBlankCell(15)), Twips(y + zusRow(1)));
    zusCross(c, x, y, 2608, 2891);
}

} // namespace vostira
