// Every layout of a transfer print-out, read from the recorded preview pages: the pages and
// their orientation, each part at its place with each character of the recipient's account and
// of the amount alone in its cell at the documented x, the questions asked, nothing off the page.
#include "printing_support.h"

namespace {

using printingtest::DialogScript;
using printingtest::Document;
using printingtest::Forms;

// Selects the offsets and the cell pitch used to check a part. Simple differs in kind: its account
// is two plain texts, and no amount is looked for.
enum class Body { Transfer, Landscape, Values, Simple };

// The part's corner on the page is the origin plus the offset, and the offsets of the account and
// the amount are then added to that corner. Pages count from 0.
struct Placement {
    int page;
    double ox, oy;   // the page origin
    double x, y;     // the part's offset
    Body body;
};

// One row describes a print: the document kind, the flags and the answers go in, while the page
// count, the orientation and the parts are what must come out.
struct LayoutCase {
    const char *what;
    int rodzaj;
    vostira::PrintFlags flags;
    std::vector<int> answers;   // Yes/No to the questions, in order
    int pages;
    bool landscape;
    std::vector<Placement> parts;
};

// The fourth argument goes to NewLayoutsFlag. It stays 0 for the whole table of layouts and is 1
// only in the old deposit blank test.
vostira::PrintFlags layoutFlags(int insert, int four, int perPage, int oldBlank = 0)
{
    vostira::PrintFlags f;
    f.InsertPrintFlag = std::int16_t(insert);
    f.FourPartsFlag = std::int16_t(four);
    f.FourPerPageFlag = std::int16_t(perPage);
    f.NewLayoutsFlag = std::int16_t(oldBlank);
    return f;
}

// Two columns of two parts from the origin (0, 50), listed down the left column and then down the
// right. With steps of 7598 and 5557 the last part's corner is (7598, 5607).
std::vector<Placement> fourLandscape(double dx, double dy, Body b)
{
    return {{0, 0, 50, 0, 0, b}, {0, 0, 50, 0, dy, b}, {0, 0, 50, dx, 0, b}, {0, 0, 50, dx, dy, b}};
}

// Runs each row through store and print, then checks the dialogs, the pages and the parts in that
// order, so that a wrong branch shows up before the positions that depend on it.
TEST_F(Forms, EachLayoutPutsTheAccountAndTheAmountInTheirCells)
{
    const int yes = forms::vbYes, no = forms::vbNo;
    // The answer can change the layout under equal flags. For kind 1 with all flags 0, No gives
    // two upright parts and Yes gives four on a landscape page; with four on a page, Yes is the
    // upright choice instead. Kind 5 is asked like kind 1, while the rows for kinds 2 and 6 expect
    // no question.
    const std::vector<LayoutCase> cases = {
        {"two parts, portrait", 1, layoutFlags(0, 0, 0), {no}, 1, false,
         {{0, 50, 200, 0, 100, Body::Transfer}, {0, 50, 200, 0, 7100, Body::Transfer}}},
        {"two parts turned to landscape", 1, layoutFlags(0, 0, 0), {yes}, 1, true, fourLandscape(7598, 5557, Body::Landscape)},
        {"four parts on two pages", 1, layoutFlags(0, 1, 0), {}, 2, false,
         {{0, 200, 200, 0, 100, Body::Transfer},
          {0, 200, 200, 0, 7100, Body::Transfer},
          {1, 200, 200, 0, 100, Body::Transfer},
          {1, 200, 200, 0, 7100, Body::Transfer}}},
        {"four on a page, landscape", 1, layoutFlags(0, 1, 1), {no}, 1, true, fourLandscape(7598, 5557, Body::Landscape)},
        {"four on a page, upright", 1, layoutFlags(0, 1, 1), {yes}, 1, false,
         {{0, 0, 50, 0, 0, Body::Simple},
          {0, 0, 50, 0, 7100, Body::Simple},
          {0, 0, 50, 3118, 0, Body::Transfer},
          {0, 0, 50, 3118, 7100, Body::Transfer}}},
        {"pre-printed, upright", 1, layoutFlags(1, 0, 0), {yes}, 1, false,
         {{0, 0, 50, 0, 0, Body::Simple},
          {0, 0, 50, 0, 5954, Body::Simple},
          {0, 0, 50, 3118, 0, Body::Values},
          {0, 0, 50, 3118, 5954, Body::Values}}},
        {"pre-printed, landscape", 1, layoutFlags(1, 1, 0), {no}, 1, true, fourLandscape(8448, 5954, Body::Values)},
        {"tax, pre-printed, four on a page", 6, layoutFlags(1, 0, 1), {}, 1, true, fourLandscape(8448, 5954, Body::Values)},
        {"tax, pre-printed, two parts", 6, layoutFlags(1, 0, 0), {}, 1, false,
         {{0, 0, 50, 3175, 4706, Body::Values}, {0, 0, 50, 3175, 10773, Body::Values}}},
        {"tax, four on a page, no question", 6, layoutFlags(0, 1, 1), {}, 1, true, fourLandscape(7598, 5557, Body::Landscape)},
        {"kind 5 as an ordinary transfer", 5, layoutFlags(0, 0, 0), {no}, 1, false,
         {{0, 50, 200, 0, 100, Body::Transfer}, {0, 50, 200, 0, 7100, Body::Transfer}}},
        {"deposit, two parts", 2, layoutFlags(0, 0, 1), {}, 1, false,
         {{0, 400, 400, 0, 100, Body::Transfer}, {0, 400, 400, 0, 7100, Body::Transfer}}},
        {"deposit, pre-printed", 2, layoutFlags(1, 0, 0), {}, 1, true, fourLandscape(8448, 5954, Body::Values)},
        {"deposit, four on a page", 2, layoutFlags(0, 1, 1), {}, 1, true, fourLandscape(7598, 5557, Body::Landscape)},
        {"deposit, four on two pages", 2, layoutFlags(0, 1, 0), {}, 2, false,
         {{0, 0, 50, 0, 100, Body::Transfer},
          {0, 0, 50, 0, 7100, Body::Transfer},
          {1, 0, 50, 0, 100, Body::Transfer},
          {1, 0, 50, 0, 7100, Body::Transfer}}},
    };
    const QString account = QStringLiteral("12101010100000111122223333");
    // The amount fills twelve cells: seven characters of "1234,50" and five dashes for the unused
    // ones.
    const QString amount = QStringLiteral("1234,50-----");
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The script is shared between rows. Without the reset, the messages of earlier rows would
        // count towards this row's total.
        DialogScript::reset();
        // The flags are global state that the print reads, so they must be set before it starts.
        vostira::State().Flags = c.flags;
        Document doc;
        doc.rodzaj = c.rodzaj;
        const std::int32_t id = store(doc);
        // The answers are queued before printing because the questions come up while print is
        // running.
        for (int a : c.answers)
            DialogScript::expectMsgBox(a);
        ASSERT_TRUE(print(id));
        EXPECT_TRUE(DialogScript::failures().isEmpty()) << DialogScript::failures().join(u'\n').toStdString();
        EXPECT_EQ(DialogScript::shown().size(), c.answers.size()) << "only the layout's questions";
        // This must hold before the parts are looked up, because their page numbers index the
        // recorded pages.
        ASSERT_EQ(pages(), c.pages);
        for (int p = 0; p < pages(); ++p) {
            EXPECT_EQ(page(p).IsLandscape(), c.landscape) << p;
            // Only the starting point of each text is tested. A text that starts on the page and
            // runs past its edge would pass.
            for (const printer::TextOp &t : page(p).Texts()) {
                EXPECT_TRUE(t.x >= 0 && t.x < page(p).width && t.y >= 0 && t.y < page(p).height)
                    << "off the page: " << t.text.toStdString() << " at " << t.x << ", " << t.y;
            }
        }
        for (const Placement &at : c.parts) {
            const printer::RecordedPage &pg = page(at.page);
            // For the second part of the plain portrait print this gives x = 50 and y = 200 + 7100
            // = 7300, so its account cells start at 475, 8570.
            const double x = at.ox + at.x, y = at.oy + at.y;
            switch (at.body) {
            case Body::Transfer:
                EXPECT_TRUE(inCells(pg, account, x + 425, y + 1270, 284));
                EXPECT_TRUE(inCells(pg, amount, x + 4685, y + 1780, 284));
                break;
            case Body::Landscape:
                EXPECT_TRUE(inCells(pg, account, x + 370, y + 1146, vostira::Pitch45mm));
                EXPECT_TRUE(inCells(pg, amount, x + 4197, y + 1611, vostira::Pitch45mm));
                break;
            case Body::Values:
                EXPECT_TRUE(inCells(pg, account, x + 370, y + 1186, vostira::Pitch5mm));
                EXPECT_TRUE(inCells(pg, amount, x + 4622, y + 1668, vostira::Pitch5mm));
                break;
            case Body::Simple: {
                // The 26 digits are split after the eighth: eight on the first line and eighteen
                // on the second, 510 twips lower. Both lines start at the same x.
                const auto first = textsAt(pg, x + 425, y + 250), rest = textsAt(pg, x + 425, y + 760);
                ASSERT_EQ(first.size(), 1u);
                ASSERT_EQ(rest.size(), 1u);
                EXPECT_EQ(first[0].text, account.left(8));
                EXPECT_EQ(rest[0].text, account.mid(8));
                break;
            }
            }
        }
    }
}

// With every flag set, the old blank wins over the pre-printed and the four-on-a-page layouts,
// which for a deposit give one landscape page in the table above. Here two upright pages come out
// instead.
TEST_F(Forms, TheOldDepositBlankPrintsFourMarkedBlanksOnTwoPages)
{
    vostira::State().Flags = layoutFlags(1, 1, 1, 1);
    Document doc;
    doc.rodzaj = 2;
    doc.konto = QStringLiteral("12345678-1234567890");
    ASSERT_TRUE(print(store(doc)));
    ASSERT_EQ(pages(), 2);
    // Indexed by page and then by blank, so the numbering runs on from the first page to the
    // second. The space in " I" is part of the printed text and must match.
    const std::vector<std::vector<QString>> marks = {{QStringLiteral(" I"), QStringLiteral("II")},
                                                     {QStringLiteral("III"), QStringLiteral("IV")}};
    for (int p = 0; p < 2; ++p) {
        EXPECT_FALSE(page(p).IsLandscape());
        EXPECT_EQ(textsNamed(page(p), QStringLiteral("BANKOWY DOWÓD WPŁATY")).size(), 2u);
        // The blanks start 567 and 6804 twips below the origin of 400, which is 10 and 120 times
        // 56.7, the twips in a millimetre.
        const double tops[] = {400 + 567, 400 + 6804};
        for (int b = 0; b < 2; ++b) {
            const auto mark = textsAt(page(p), 400 + 60, tops[b] + 100);
            ASSERT_EQ(mark.size(), 1u) << p << b;
            EXPECT_EQ(mark[0].text, marks[size_t(p)][size_t(b)]);
            // The account loses its "-": nine digits, then "-" and the other nine.
            const auto first = textsAt(page(p), 400 + vostira::Twips(102 * 56.7), vostira::Twips(tops[b] + 25 * 56.7));
            ASSERT_EQ(first.size(), 1u);
            EXPECT_EQ(first[0].text, QStringLiteral("123456781"));
            // The second line has the same x and stands four millimetres lower, at 29 instead of
            // 25.
            const auto second = textsAt(page(p), 400 + vostira::Twips(102 * 56.7), vostira::Twips(tops[b] + 29 * 56.7));
            ASSERT_EQ(second.size(), 1u);
            EXPECT_EQ(second[0].text, QStringLiteral("-234567890"));
        }
    }
}

TEST_F(Forms, TheAmountAndTheTextKeyedByWhatWasAsked)
{
    // With the amount left out the cells stay empty while "W", "P", "PLN" still print.
    vostira::WydrukBezKwoty() = -1;
    const std::int32_t id = store(Document{});
    DialogScript::expectMsgBox(forms::vbNo);
    ASSERT_TRUE(print(id));
    // The corner of the first part in the plain portrait layout: the origin (50, 200) plus the
    // offset of 100 down.
    const double x = 50, y = 300;
    // The first character of the amount would stand 40 twips inside the first cell, so an empty
    // result there shows that the cells were left blank.
    EXPECT_TRUE(textsAt(page(), x + 4685 + 40, y + 1780).empty());
    EXPECT_TRUE(inCells(page(), QStringLiteral("PLN"), x + 3549, y + 1780, 284));
    // The two single letters are looked up at their exact x, 2697 and 2981, one pitch of 284
    // apart.
    EXPECT_EQ(textsAt(page(), x + 2697, y + 1780).size(), 1u);
    EXPECT_EQ(textsAt(page(), x + 2981, y + 1780).size(), 1u);

    // The parameter as a text names the same document.
    vostira::WydrukBezKwoty() = 0;
    // Printing the same document again asks the question again, so a second answer has to be
    // queued.
    DialogScript::expectMsgBox(forms::vbNo);
    ASSERT_TRUE(vostira::DrukujWydruk(QStringLiteral("dprzelew"), vb::Variant(QString::number(id)), 1, 1, true));
    // The amount was absent from the first print, so finding it also shows that page() now reads
    // the second one.
    EXPECT_TRUE(inCells(page(), QStringLiteral("1234,50-----"), x + 4685, y + 1780, 284));
}

} // namespace
