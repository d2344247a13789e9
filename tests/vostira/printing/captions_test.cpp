// Captions, dates and the simplified part on the recorded pages: which part carries which
// caption where, when the date prints, how an account falls into cells or narrow cells, and
// how the simplified part cuts the account and the title.
#include "printing_support.h"

namespace {

using printingtest::DialogScript;
using printingtest::Document;
using printingtest::Forms;

// The text written downwards from (x, y), one character every 140 twips.
QString columnAt(const printer::RecordedPage &p, double x, double y)
{
    // Positions are compared for exact equality, so the caller's x and y must be the sums the form
    // itself used. The column ends at the first step with no single-character text: a space inside
    // a caption has to be recorded as a text of its own, or "odcinek dla banku" would read as
    // "odcinek". Nothing at the start gives an empty string.
    QString out;
    for (int i = 0;; ++i) {
        bool found = false;
        for (const printer::TextOp &t : p.Texts())
            if (t.x == x && t.y == y + 140 * i && t.text.size() == 1) {
                out += t.text;
                found = true;
                break;
            }
        if (!found)
            return out;
    }
}

TEST_F(Forms, EachPartCarriesItsCaption)
{
    struct PartCaption {
        int page;
        double x, y;   // where the caption column starts on the page
        const char *text;
    };
    struct Case {
        const char *what;
        vostira::PrintFlags flags;
        // The question, where there is one, comes up in the two-part form and the landscape form
        // but not in the form spread over two pages.
        int answer;   // 0: no question
        std::vector<PartCaption> captions;
    };
    vostira::PrintFlags two, four, fourOnPage;
    four.FourPartsFlag = 1;
    // The landscape page needs both flags; FourPartsFlag alone spreads the parts over two pages.
    fourOnPage.FourPartsFlag = fourOnPage.FourPerPageFlag = 1;
    const std::vector<Case> cases = {
        {"two parts", two, forms::vbNo,
         {{0, 50 + 8258, 300 + 560, "odcinek dla banku zleceniodawcy"},
          {0, 50 + 8258, 7300 + 560, "odcinek dla zleceniodawcy"}}},
        {"four parts on two pages", four, 0,
         {{0, 200 + 8258, 300 + 560, "odcinek dla banku odbiorcy"},
          {0, 200 + 8258, 7300 + 1070, "odcinek dla odbiorcy"},
          {1, 200 + 8258, 300 + 560, "odcinek dla zleceniodawcy"},
          {1, 200 + 8258, 7300 + 305, "odcinek dla banku zleceniodawcy"}}},
        {"four on a landscape page", fourOnPage, forms::vbNo,
         {{0, 7369, 50 + 515, "odcinek dla banku odbiorcy"},
          {0, 7369, 5607 + 980, "odcinek dla odbiorcy"},
          {0, 14969, 50 + 515, "odcinek dla zleceniodawcy"},
          {0, 14969, 5607 + 182, "odcinek dla banku zleceniodawcy"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog script and the print flags are shared state that outlives a case, so both are
        // set afresh before anything is stored or printed.
        DialogScript::reset();
        vostira::State().Flags = c.flags;
        const std::int32_t id = store(Document{});
        if (c.answer)
            DialogScript::expectMsgBox(c.answer);
        ASSERT_TRUE(print(id));
        for (const PartCaption &k : c.captions)
            EXPECT_EQ(columnAt(page(k.page), k.x, k.y), QString::fromUtf8(k.text)) << k.x << ", " << k.y;
    }
}

TEST_F(Forms, TheDateFollowsTheSettingAndTheKind)
{
    struct Case {
        const char *what;
        int rodzaj;
        int four;
        int dateFlag;
        double x, y;
        // Whether the date is expected at all; only the landscape tax transfer leaves it out while
        // the setting is on.
        bool printed;
    } const cases[] = {
        {"portrait transfer", 1, 0, 1, 50 + 4455, 300 + 4895, true},
        {"portrait tax transfer", 6, 0, 1, 50 + 4455, 300 + 4895, true},
        {"portrait, setting off", 1, 0, 0, 50 + 4455, 300 + 4895, false},
        {"landscape transfer", 1, 1, 1, 4112, 50 + 4524, true},
        {"landscape tax transfer", 6, 1, 1, 4112, 50 + 4524, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        vostira::PrintFlags f;
        f.FourPartsFlag = f.FourPerPageFlag = std::int16_t(c.four);
        f.PrintDateFlag = std::int16_t(c.dateFlag);
        vostira::State().Flags = f;
        Document doc;
        doc.rodzaj = c.rodzaj;
        const std::int32_t id = store(doc);
        // The landscape tax transfer prints without asking, so an answer scripted for it would
        // stay unused.
        if (!(c.rodzaj == 6 && c.four))
            DialogScript::expectMsgBox(forms::vbNo);
        ASSERT_TRUE(print(id));
        const auto at = textsAt(page(), c.x, c.y);
        EXPECT_EQ(at.size(), c.printed ? 1u : 0u);
        if (!at.empty()) {
            EXPECT_EQ(at[0].text, QStringLiteral("15-03-2024"));
        }
        // The check above looks at one position; this one searches the whole page, so a date drawn
        // at some other place fails the cases that expect none.
        EXPECT_EQ(textsNamed(page(), QStringLiteral("15-03-2024")).empty(), !c.printed);
    }
}

TEST_F(Forms, AccountsTakeCellsOrNarrowCellsByLength)
{
    // The bare account has 26 characters and takes the 284 pitch. The same account in groups has 6
    // spaces more, 32 characters, which is past the 27 cells of a portrait row, so it moves to the
    // narrow pitch with its spaces kept.
    struct Case {
        QString account;
        double pitch;
    } const cases[] = {
        {QStringLiteral("12101010100000111122223333"), 284},
        {QStringLiteral("12 1010 1010 0000 1111 2222 3333"), vostira::Pitch28mm},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        DialogScript::reset();
        Document doc;
        doc.konto = c.account;
        const std::int32_t id = store(doc);
        DialogScript::expectMsgBox(forms::vbNo);
        ASSERT_TRUE(print(id));
        QString printed = c.account;
        EXPECT_TRUE(inCells(page(), printed, 50 + 425, 300 + 1270, c.pitch));
    }
}

TEST_F(Forms, TheSimplifiedPartCutsTheAccountAndTheTitle)
{
    // The account splits after 8 characters: 26 digits give 8 and 18, and "1234" leaves the second
    // piece empty. The title loses its leading spaces before it is cut into two lines of 27, so
    // the 6 letters c are dropped. The space before "bbb" stays, because the second line is not
    // trimmed again.
    struct Case {
        QString account, title;
        const char *first, *second, *title1, *title2;
    } const cases[] = {
        {QStringLiteral("12101010100000111122223333"), QStringLiteral("   ") + QString(27, u'a') + QString(27, u'b') + QString(6, u'c'),
         "12101010", "100000111122223333", "aaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        {QStringLiteral("1234"), QString(27, u'a') + QStringLiteral(" bbb"), "1234", "", "aaaaaaaaaaaaaaaaaaaaaaaaaaa",
         " bbb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        DialogScript::reset();
        vostira::PrintFlags f;
        f.InsertPrintFlag = 1;
        vostira::State().Flags = f;
        Document doc;
        doc.konto = c.account;
        doc.tytul = c.title;
        const std::int32_t id = store(doc);
        // With InsertPrintFlag set, Yes picks the simplified part; No gives the four pre-printed
        // parts.
        DialogScript::expectMsgBox(forms::vbYes);
        ASSERT_TRUE(print(id));
        // Returns the single text at a position, or a count such as "<0 texts>" that shows up in
        // the failure message. An expected "" therefore still needs one recorded text that is
        // empty: the second account piece of "1234" must be drawn, not skipped.
        const auto one = [&](double x, double y) {
            const auto at = textsAt(page(), x, y);
            return at.size() == 1 ? at[0].text : QStringLiteral("<%1 texts>").arg(at.size());
        };
        // The page holds the part twice, the second copy 5954 twips below the first, and both must
        // carry the same values.
        for (const double y0 : {50.0, 50.0 + 5954}) {
            EXPECT_EQ(one(425, y0 + 250), QString::fromLatin1(c.first));
            EXPECT_EQ(one(425, y0 + 760), QString::fromLatin1(c.second));
            EXPECT_EQ(one(425, y0 + 3820), QString::fromLatin1(c.title1));
            EXPECT_EQ(one(425, y0 + 4075), QString::fromLatin1(c.title2));
            EXPECT_EQ(one(425, y0 + 1270), QStringLiteral("Odbiorca Sp. z o.o."));
            EXPECT_EQ(one(425, y0 + 1780), QStringLiteral("00-950 Łódź"));
        }
        EXPECT_TRUE(textsNamed(page(), QStringLiteral("numer rachunku odbiorcy")).empty()) << "values alone";
    }
}

} // namespace
