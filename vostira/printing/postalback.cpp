// The back of the personal postal order: the correspondence space with the title, the post
// office's payout box and the notice for the sender, fixed apart from the title.
#include "vostira/printing/postal.h"

#include <vector>

namespace vostira {

namespace {

using PV = PostalValue;

// Builds a text with the value Fixed, so DrawPostalTexts prints it as given and the document's
// data cannot change it. The alignment stands before the line count here, unlike in PostalText, so
// the call for the second line of a heading must name both.
PostalText backText(double x, double y, double size, bool bold, const QString &text,
                    PostalAlign align = PostalAlign::Left, int lines = 0)
{
    // The braces fill PostalText by position: the two zeros are cut and from, which a fixed text
    // does not use. A field inserted in the middle of the struct would shift every value after it.
    return {x, y, lines, size, bold, text, PV::Fixed, 0, 0, align};
}
PostalText backCentred(double x, double y, const QString &text)
{
    return backText(x, y, 6, false, text, PostalAlign::Centre);
}

// Four solid edges, since the style is left at its default 0. The right edge, 5670, stays clear of
// the payout box, which starts at 5783.
constexpr PostalLine CorrespondenceBox[] = {
    {2948, 567, 5670, 567},
    {2948, 5954, 5670, 5954},
    {2948, 567, 2948, 5954},
    {5670, 567, 5670, 5954},
};

// The list holds QStrings, so it is built on the first call, not at compile time. DrawPostalTexts
// takes it as a span, which owns nothing; the static vector keeps the texts alive.
const std::vector<PostalText> &correspondenceTexts()
{
    // Entries with the same y are set apart by their line count alone. A title of 50 characters
    // prints as 30 on the first line and 20 on the next; one of 30 or fewer leaves the tail empty,
    // and it is not drawn. The tail is not split again, however long it is.
    static const std::vector<PostalText> t = {
        backText(4252.5, 1134, 8, true, QStringLiteral("Miejsce"), PostalAlign::Centre),
        backText(4252.5, 1134, 8, true, QStringLiteral("na korespondencję"), PostalAlign::Centre, 1),
        {3005.1, 1701, 0, 8, false, QString(), PV::TitleHead, 30},
        {3005.1, 1701, 1, 8, false, QString(), PV::TitleTail, 30},
    };
    return t;
}

// The inner lines stop at different heights: x = 8788 divides only the part above 2268, x = 7371
// runs down to 3969, and x = 9072 divides only the part below it. A moved line needs its
// neighbours' end points moved too.
constexpr PostalLine PayoutBox[] = {
    {5783, 567, 11056, 567},   {5783, 5954, 11056, 5954}, {5783, 1984, 7371, 1984}, {7371, 2268, 11056, 2268},
    {5783, 3969, 11056, 3969}, {5783, 567, 5783, 5954},   {11056, 567, 11056, 5954}, {7371, 567, 7371, 3969},
    {8788, 567, 8788, 2268},   {9072, 3969, 9072, 5954},
};

const std::vector<PostalText> &payoutTexts()
{
    // The dot counts are fitted to the font size beside them, so a change of size also changes how
    // far a dotted rule reaches. Each line has its own y here, and none relies on the line height.
    static const std::vector<PostalText> t = {
        backCentred(6463.8, 680.4, QStringLiteral("Nr karty (listy)")),
        backCentred(6463.8, 793.8, QStringLiteral("poręczeń")),
        backCentred(8051.4, 680.4, QStringLiteral("Dzień nadejścia")),
        backCentred(9922.5, 680.4, QStringLiteral("Awizowano")),
        backText(8958.6, 1020.6, 6, false, QStringLiteral("dnia..........................................200..r.")),
        backText(8958.6, 1304.1, 6, false, PostalDots(53)),
        backCentred(9922.5, 1417.5, QStringLiteral("Podpis")),
        backCentred(6463.8, 2097.9, QStringLiteral("Notatka")),
        backCentred(6463.8, 2211.3, QStringLiteral("doręczyciela")),
        backText(7484.4, 2381.4, 7, true, QStringLiteral("Kwotę wymienioną na odwrocie otrzymałem")),
        backText(7484.4, 2835, 7, false, QStringLiteral("Przelano na rachunek ") + PostalDots(38)),
        backText(7484.4, 3118.5, 6, false, QStringLiteral("dnia ") + PostalDots(80) + QStringLiteral(" 200 ...r.")),
        backText(7484.4, 3402, 6, false, PostalDots(102)),
        backCentred(8901.9, 3345.3, QStringLiteral("podpis odbiorcy albo nr r-ku bankowego")),
        backCentred(7371, 4082.4, QStringLiteral("Znamiona dowodu tożsamości")),
        backText(5953.5, 4536, 6, false, PostalDots(50) + QStringLiteral(" Nr ") + PostalDots(29)),
        backText(6237, 4649.4, 6, false, QStringLiteral("rodzaj dowodu")),
        backText(5953.5, 4819.5, 6, false, QStringLiteral("wydany przez ") + PostalDots(62)),
        backText(5953.5, 5103, 6, false, PostalDots(87)),
        backText(5953.5, 5386.5, 6, false,
                 QStringLiteral("........................, dn .......................m-c ........... 200...r.")),
        backCentred(7371, 5726.7, QStringLiteral("miejsce i data wydania")),
        backCentred(10206, 4082.4, QStringLiteral("Dzień wypłaty")),
        backCentred(10206, 5386.5, QStringLiteral("Nr księgi wypł. przekazów")),
        backCentred(10206, 5726.7, QStringLiteral("Podpis wypłac.")),
    };
    return t;
}

const std::vector<PostalText> &noticeTexts()
{
    // The lambda is called on the spot, so the conversion from the raw table runs once and later
    // calls return the finished list.
    static const std::vector<PostalText> t = [] {
        // Lines of one paragraph are mostly 226.8 twips apart and a larger step opens the next
        // one: 1304.1 to 1644.3 is 340.2.
        const std::pair<double, const char16_t *> lines[] = {
            {623.7, u"Uwaga! Reklamację dotyczącą"},
            {850.5, u"przekazu można składać w placówce"},
            {1077.3, u"pt. w terminie 1 roku od dnia"},
            {1304.1, u"następnego po dniu zawarcia umowy"},
            {1644.3, u"Nadawca przekazu pocztowego"},
            {1871.1, u"uIszcza dodatkową opłatę za:"},
            {2097.9, u"zwrot do nadawcy przekazu pocztowego"},
            {2324.7, u"po wyczerpaniu, zgodnie z przepisami,"},
            {2551.5, u"możliwości jego doręczenia"},
            {2778.3, u"lub wydania odbiorcy."},
            {3118.5, u"Niepodjęta przez nadawcę kwota"},
            {3345.3, u"zwróconego przekazu pocztowego"},
            {3572.1, u"pozostaje w depozycie Poczty Polskiej"},
            {3969, u"Przy wpłatach dla posiadaczy"},
            {4195.8, u"rachunków bankowych należy stosować"},
            {4479.3, u"'BLANKIET WPŁAT NA RACHUNKI"},
            {4706.1, u"BANKOWE.'"},
        };
        std::vector<PostalText> v;
        for (const auto &[y, text] : lines)
            v.push_back(backText(567, y, 6, false, QString::fromUtf16(text)));
        return v;
    }();
    return t;
}

} // namespace

// All the blocks take the same offset, so the back moves as a whole. Only the correspondence texts
// read the data; the other two lists hold fixed texts.
void DrawPostalOrderBack(Druk &d, const TransferPrintData &data, double x0, double y0)
{
    DrawPostalLines(d, CorrespondenceBox, x0, y0);
    DrawPostalTexts(d, correspondenceTexts(), x0, y0, data);
    DrawPostalLines(d, PayoutBox, x0, y0);
    DrawPostalTexts(d, payoutTexts(), x0, y0, data);
    DrawPostalTexts(d, noticeTexts(), x0, y0, data);
}

} // namespace vostira
