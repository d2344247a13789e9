// The personal postal order: the order, the addressee's coupon and the sender's receipt side by
// side across the top of a portrait sheet; after the turn of the sheet, its back.
#include "vostira/printing/postal.h"

#include "common/formhelpers.h"
#include "vostira/printing/helpers.h"

#include <vector>

namespace vostira {

// Also used by the back of the blank, for its dotted rules.
QString PostalDots(int n) { return QString(n, QLatin1Char('.')); }

// Gives the bare text of an entry, with no font or position. An empty result tells DrawPostalTexts
// to skip the entry.
QString PostalValueText(const PostalText &t, const TransferPrintData &d)
{
    switch (t.value) {
    case PostalValue::Fixed: return t.text;
    case PostalValue::PayerName: return d.PayerName;
    // Head and tail share one cut, so together they give the whole name without loss or overlap:
    // with cut 25, a name of 40 characters becomes 25 and 15. The split is by count and may fall
    // inside a word.
    case PostalValue::PayerNameHead: return d.PayerName.left(t.cut);
    // For a name no longer than the cut, mid returns an empty text and the second line stays
    // blank.
    case PostalValue::PayerNameTail: return d.PayerName.mid(t.cut);
    case PostalValue::PayerStreet: return d.PayerStreet;
    case PostalValue::PayerCity: return d.PayerCity;
    case PostalValue::RecipientName: return d.RecipientName;
    case PostalValue::RecipientNameHead: return d.RecipientName.left(t.cut);
    case PostalValue::RecipientNameTail: return d.RecipientName.mid(t.cut);
    case PostalValue::RecipientStreet: return d.RecipientStreet;
    case PostalValue::RecipientCity: return d.RecipientCity;
    case PostalValue::RecipientBank: return d.RecipientBank;
    case PostalValue::RecipientAccount: return d.RecipientAccount;
    case PostalValue::TitleHead: return d.TransferTitle.left(t.cut);
    // from counts from zero: from 30 with cut 30 takes the 31st to the 60th character.
    case PostalValue::TitleMiddle: return d.TransferTitle.mid(t.from, t.cut);
    case PostalValue::TitleTail: return d.TransferTitle.mid(t.cut);
    case PostalValue::Amount: return common::FormatCurrency(vb::Variant(d.TransferAmount));
    // The words need the field's width and may take several lines, so DrawPostalTexts draws them
    // itself and never asks for this value.
    case PostalValue::AmountInWords: return QString();
    }
    return QString();
}

// The offset is added before the conversion by Twips, so each end point is converted once, from
// its final place.
void DrawPostalLines(Druk &d, std::span<const PostalLine> lines, double x0, double y0)
{
    for (const PostalLine &l : lines)
        d.PrintLine(Twips(x0 + l.x1), Twips(y0 + l.y1), Twips(x0 + l.x2), Twips(y0 + l.y2), false, l.style);
}

// Draws the entries in list order. Each one sets its own font, so an entry does not depend on the
// font left by the one before it.
void DrawPostalTexts(Druk &d, std::span<const PostalText> texts, double x0, double y0, const TransferPrintData &data)
{
    for (const PostalText &t : texts) {
        // The font must be set first: the line height and both alignment helpers below are asked
        // of the Druk with this font in force.
        d.SetFont(t.size, t.bold, false, t.italic);
        // Only the position and the room count for the amount in words; the entry's line count and
        // alignment are not used.
        if (t.value == PostalValue::AmountInWords) {
            std::int32_t y = Twips(y0 + t.y);
            d.PrintAmountInWords(data.TransferAmount, Twips(x0 + t.x), y, t.room);
            continue;
        }
        const QString text = PostalValueText(t, data);
        if (text.isEmpty())
            continue;   // an empty value leaves its line blank; the lines below keep their places
        // Three entries at y 1020.6 with line counts 0, 1 and 2 stand at 1020.6, one line height
        // lower and two lower. The height is that of the entry's own font, so stacked entries
        // should share one size.
        const double y = y0 + t.y + t.lines * double(d.GetLineHeight());
        switch (t.align) {
        case PostalAlign::Left: d.PrintText(text, x0 + t.x, y); break;
        case PostalAlign::Centre: d.PrintText(text, x0 + t.x, y, common::print::AlignCenter); break;
        // Here x is the right end of the field, so x - room is its left edge and AlignRight
        // supplies the indent within it. With x 5103.5 and room 2552 the field starts at 2551.5.
        case PostalAlign::Right: d.PrintText(text, x0 + d.AlignRight(text, t.room) + (t.x - t.room), y); break;
        // Here x is the left edge of the field, unlike in the Right case, and CenterInWidth
        // supplies the indent.
        case PostalAlign::CentreInRoom: d.PrintText(text, x0 + t.x + d.CenterInWidth(text, t.room), y); break;
        }
    }
}

namespace {

using PV = PostalValue;

PostalText personalFixed(double x, double y, int lines, double size, bool bold, const QString &text)
{
    return {x, y, lines, size, bold, text};
}
// Values print in plain 8 point. The cut matters only for the split names: left at 0, a head would
// be empty and a tail the whole name.
PostalText personalValue(double x, double y, int lines, PV v, int cut = 0)
{
    return {x, y, lines, 8, false, QString(), v, cut};
}
// The three parts of the sheet print the amount at the same height, font and width, and differ
// only in the right end. On the coupon the field runs from 8051.9 - 2552 = 5499.9, which is the
// left edge of its frame.
PostalText personalAmount(double rightEnd)
{
    return {rightEnd, 2097.9, 0, 12, true, QString(), PV::Amount, 0, 0, PostalAlign::Right, 2552};
}

// A fifth number of 1 makes a line dashed. The solid frame has a step at its upper right: the edge
// stands at 4536 down to y 1134, then at 5273, which leaves the corner for the fee. The dashed
// line at 5386 parts the order from the coupon.
constexpr PostalLine PersonalOrderFrame[] = {
    {0, 567, 4536, 567},       {4536, 1134, 5273, 1134}, {0, 4536, 5273, 4536},
    {0, 284, 5386, 284, 1},    {0, 5954, 5386, 5954, 1}, {0, 567, 0, 4536},
    {4536, 567, 4536, 1134},   {5273, 1134, 5273, 4536}, {5386, 284, 5386, 5954, 1},
};

// Two solid frames, the coupon from 5500 to 8165 and the receipt from 8392 to 11056, with a dashed
// line at 8278 midway between them.
constexpr PostalLine PersonalStubFrames[] = {
    {5500, 567, 8165, 567},    {5500, 4536, 8165, 4536}, {8392, 567, 11056, 567},
    {8392, 4536, 11056, 4536}, {5386, 284, 11056, 284, 1}, {0, 5954, 11056, 5954, 1},
    {5500, 567, 5500, 4536},   {8165, 567, 8165, 4536},  {8392, 567, 8392, 4536},
    {11056, 567, 11056, 4536}, {8278, 284, 8278, 5954, 1},
};

const std::vector<PostalText> &personalOrderTexts()
{
    // Names print whole here, on one line, so the street and city follow at line counts 1 and 2;
    // an empty street leaves a gap and the city does not move up. The amount in words is written
    // out in braces because personalValue can set neither bold nor a room.
    static const std::vector<PostalText> t = {
        personalFixed(50, 600, 0, 6, false, QStringLiteral("Świadczenia dodatkowe")),
        personalFixed(50, 850, 0, 6, true, QStringLiteral("Nadawca:")),
        personalValue(200, 1020.6, 0, PV::PayerName),
        personalValue(200, 1020.6, 1, PV::PayerStreet),
        personalValue(200, 1020.6, 2, PV::PayerCity),
        personalFixed(4649.4, 600, 0, 8, true, QStringLiteral("Opłata")),
        personalFixed(4649.4, 950, 0, 8, false, QStringLiteral("zł....")),
        personalFixed(50, 1984.5, 0, 14, true, QStringLiteral("PRZEKAZ")),
        personalFixed(50, 2268, 0, 14, true, QStringLiteral("POCZTOWY")),
        personalFixed(1984.5, 2097.9, 0, 12, false, QStringLiteral("na ")),
        personalAmount(5103.5),
        personalFixed(50, 2608.2, 0, 6, true, QStringLiteral("Słownie: ")),
        {794, 2608, 0, 8, true, QString(), PV::AmountInWords, 0, 0, PostalAlign::Left, 4593},
        personalFixed(50, 3231.9, 0, 6, true, QStringLiteral("Adresat:")),
        personalValue(200, 3402, 0, PV::RecipientName),
        personalValue(200, 3402, 1, PV::RecipientStreet),
        personalValue(200, 3402, 2, PV::RecipientCity),
        personalFixed(300, 4819.5, 0, 6, false, QStringLiteral("Nr nadania")),
        personalFixed(300, 5103, 0, 6, false, PostalDots(10)),
        personalFixed(1434, 4819.5, 0, 6, false, QStringLiteral("Stempel okręgowy")),
        personalFixed(1434, 4819.5, 3, 6, false, QStringLiteral("  ") + PostalDots(12)),
        personalFixed(2908.2, 4819.5, 0, 6, false, QStringLiteral("Dzień nadania")),
        personalFixed(2908.2, 4819.5, 3, 6, false, QStringLiteral(" ") + PostalDots(11)),
        personalFixed(4269, 4819.5, 0, 6, false, PostalDots(14)),
        personalFixed(4269, 4819.5, 1, 6, false, QStringLiteral("podpis przyjm.")),
        personalFixed(4269, 4819.5, 4, 6, false, PostalDots(14)),
        personalFixed(4269, 4819.5, 5, 6, false, QStringLiteral(" podpis kontr.")),
    };
    return t;
}

// Names on the coupon and the receipt take two lines: 25 characters, then the rest.
const std::vector<PostalText> &personalStubTexts()
{
    // A split name takes line counts 0 and 1, so the street and city stand at 2 and 3 even when
    // the name is short and its second line is blank.
    static const std::vector<PostalText> t = {
        personalFixed(5613.3, 600, 0, 10, true, QStringLiteral("Odcinek dla adresata")),
        personalFixed(5556.6, 850, 0, 6, true, QStringLiteral("Nadawca:")),
        personalValue(5556.6, 1020.6, 0, PV::PayerNameHead, 25),
        personalValue(5556.6, 1020.6, 1, PV::PayerNameTail, 25),
        personalValue(5556.6, 1020.6, 2, PV::PayerStreet),
        personalValue(5556.6, 1020.6, 3, PV::PayerCity),
        personalAmount(8051.9),
        personalFixed(5556.6, 3231.9, 0, 6, true, QStringLiteral("Adresat:")),
        personalValue(5556.6, 3402, 0, PV::RecipientNameHead, 25),
        personalValue(5556.6, 3402, 1, PV::RecipientNameTail, 25),
        personalValue(5556.6, 3402, 2, PV::RecipientStreet),
        personalValue(5556.6, 3402, 3, PV::RecipientCity),
        personalFixed(5670, 4819.5, 0, 6, false, QStringLiteral("Dzień nadania")),
        personalFixed(5670, 4819.5, 3, 6, false, PostalDots(14)),

        personalFixed(8561.7, 600, 0, 10, true, QStringLiteral("   Dowód nadania")),
        personalFixed(8561.7, 600, 1, 10, true, QStringLiteral("przekazu pocztowego")),
        personalFixed(8448.3, 1100, 0, 6, true, QStringLiteral("Nadawca:")),
        personalValue(8448.3, 1304.1, 0, PV::PayerNameHead, 25),
        personalValue(8448.3, 1304.1, 1, PV::PayerNameTail, 25),
        personalValue(8448.3, 1304.1, 2, PV::PayerStreet),
        personalValue(8448.3, 1304.1, 3, PV::PayerCity),
        personalAmount(10943.6),
        personalFixed(8448.3, 3231.9, 0, 6, true, QStringLiteral("Adresat:")),
        personalValue(8448.3, 3402, 0, PV::RecipientNameHead, 25),
        personalValue(8448.3, 3402, 1, PV::RecipientNameTail, 25),
        personalValue(8448.3, 3402, 2, PV::RecipientStreet),
        personalValue(8448.3, 3402, 3, PV::RecipientCity),
        personalFixed(8618.4, 4252.5, 0, 8, true, QStringLiteral("Starannie przechowywać")),
        personalFixed(8505, 4819.5, 0, 6, false, QStringLiteral("Dzień nadania")),
        personalFixed(8505, 4819.5, 3, 6, false, PostalDots(14)),
        personalFixed(9639, 4819.5, 0, 6, true, QStringLiteral("Opłata zł ............")),
        personalFixed(9639, 4819.5, 3, 6, false, QStringLiteral("Nr nadania ...........")),
        personalFixed(9922.5, 5613.3, 0, 6, false, PostalDots(14)),
        personalFixed(9922.5, 5613.3, 1, 6, false, QStringLiteral("podpis przyjm.")),
    };
    return t;
}

} // namespace

// Draws the order first, then the coupon and the receipt, all with one offset, so the three parts
// keep their places relative to each other.
void DrawPostalOrderFront(Druk &d, const TransferPrintData &data, double x0, double y0)
{
    DrawPostalLines(d, PersonalOrderFrame, x0, y0);
    DrawPostalTexts(d, personalOrderTexts(), x0, y0, data);
    DrawPostalLines(d, PersonalStubFrames, x0, y0);
    DrawPostalTexts(d, personalStubTexts(), x0, y0, data);
}

// Works on data already loaded and does not see LoadedTransfer::missing; the caller must check
// that before it prints.
void PrintPersonalPostalOrder(Druk &d, const TransferPrintData &data)
{
    // The orientation and the origin are set before anything is drawn, since all the coordinates
    // of the blank are measured from that origin.
    d.SwitchOrientation(1);
    d.SetOrigin(200, 200);
    d.SetFont(8, false);
    DrawPostalOrderFront(d, data, 0, 0);
    // On the printer the front goes out as its own job and the user turns the sheet.
    d.NewPage(QStringLiteral("DWUSTRONNY"));
    // The back must follow the new page, as its boxes use the same area of the sheet as the front.
    // EndPrint comes last and closes the print with the back in it.
    DrawPostalOrderBack(d, data, 0, 0);
    d.EndPrint();
}

} // namespace vostira
