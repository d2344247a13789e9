// The postal orders read from the recorded pages: the personal order's front and back, the order
// to an account with its four parts and their backs; names and titles cut where the blanks cut
// them, Null columns left empty, the turn of the sheet on the preview.
#include "printing_support.h"
#include "common/formhelpers.h"

namespace {

using printingtest::DialogScript;
using printingtest::Document;
using printingtest::Forms;

// The drivers set the origin 200 twips in from the (zero) margins.
double at(double v) { return vostira::Twips(200 + v); }

// Adds two lookups to the shared fixture: once is for a text that may appear a single time on the
// page, find for a text repeated across the parts, where the column tells the copies apart.
class PostalOrders : public Forms {
protected:
    // The single text of that content on the page; fails when it is missing or repeated.
    static ::testing::AssertionResult once(const printer::RecordedPage &p, const QString &text, double x, double y)
    {
        // The count is checked before the position, so a repeated text fails even if one copy is
        // in the right place. Positions are compared exactly, which is why callers pass them
        // through at() to get the same rounding as the print.
        const auto named = textsNamed(p, text);
        if (named.size() != 1)
            return ::testing::AssertionFailure() << "'" << text.toStdString() << "' printed " << named.size() << " times";
        if (named[0].x != x || named[0].y != y)
            return ::testing::AssertionFailure()
                   << "'" << text.toStdString() << "' at (" << named[0].x << ", " << named[0].y << "), not (" << x
                   << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }
    // The y is left out of the match so that the caller can measure it. The first match in
    // printing order is returned, or nullopt if the column has no such text.
    static std::optional<printer::TextOp> find(const printer::RecordedPage &p, const QString &text, double x)
    {
        for (const printer::TextOp &t : p.Texts())
            if (t.text == text && t.x == x)
                return t;
        return std::nullopt;
    }
};

// The order itself prints the payer's name whole, while the two narrow stubs split it after 25
// characters, here into 25 and 15. Each stub keeps four lines for a person: name, rest of the
// name, street and city.
TEST_F(PostalOrders, PersonalOrderFrontCutsNamesOnTheCouponAndTheReceiptOnly)
{
    const QString payer = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe ABCDE");   // 40 characters
    // Guards the test data: the expected split depends on this length.
    ASSERT_EQ(payer.size(), 40);
    // The payer is read from the firma table and not from the document, so the long name has to be
    // in the database before printing.
    db().Execute(QStringLiteral("UPDATE firma SET nazwa = ?"), 0, {vb::Variant(payer)});
    Document doc;
    doc.rodzaj = 4;
    doc.nazwa = QStringLiteral("Jan Kowal.");   // 10 characters: no second line
    DialogScript::reset();
    ASSERT_TRUE(print(store(doc)));
    // Page 0 is the front of the sheet and page 1 its back.
    ASSERT_EQ(pages(), 2);
    EXPECT_TRUE(DialogScript::shown().empty()) << "the preview turns the sheet without a message";
    const auto &front = page(0);
    EXPECT_FALSE(front.IsLandscape());

    // at() adds the 200 before rounding, so 1020.6 becomes 1220.6 and is expected at 1221.
    EXPECT_TRUE(once(front, payer, at(200), at(1020.6))) << "the order prints the name whole";
    // The payer's block starts lower on the receipt than on the coupon, so its y belongs to the
    // row. The recipient's block starts at 3402 on both.
    struct Stub {
        const char *what;
        double x, payerY;
    } const stubs[] = {{"coupon", 5556.6, 1020.6}, {"receipt", 8448.3, 1304.1}};
    for (const Stub &s : stubs) {
        SCOPED_TRACE(s.what);
        const auto head = find(front, payer.left(25), at(s.x));
        const auto tail = find(front, payer.mid(25), at(s.x));
        const auto street = find(front, QStringLiteral("Polna 1 / 2"), at(s.x));
        const auto city = find(front, QStringLiteral("00-001 Warszawa"), at(s.x));
        // All four must be found before any is dereferenced below.
        ASSERT_TRUE(head && tail && street && city);
        EXPECT_EQ(head->y, at(s.payerY));
        // The line height is taken from the print itself, as the gap between the two halves of the
        // name, so no font size is assumed. The tolerance of 1 below absorbs the rounding of each
        // line.
        const double line = tail->y - head->y;
        EXPECT_GT(line, 0);
        EXPECT_NEAR(street->y - head->y, 2 * line, 1);
        EXPECT_NEAR(city->y - head->y, 3 * line, 1);
        // The recipient's short name leaves its second line empty; the street keeps its place.
        const auto recipient = find(front, QStringLiteral("Jan Kowal."), at(s.x));
        const auto recipientStreet = find(front, QStringLiteral("Długa 5"), at(s.x));
        ASSERT_TRUE(recipient && recipientStreet);
        EXPECT_EQ(recipient->y, at(3402));
        EXPECT_NEAR(recipientStreet->y - recipient->y, 2 * line, 1);
    }
    // Ten characters are under the cut of 25, so the order, the coupon and the receipt all print
    // the same whole text.
    EXPECT_EQ(textsNamed(front, QStringLiteral("Jan Kowal.")).size(), 3u);
    EXPECT_EQ(textsNamed(front, QStringLiteral("PRZEKAZ")).size(), 1u);
    EXPECT_TRUE(once(front, QStringLiteral("Odcinek dla adresata"), at(5613.3), at(600)));
    EXPECT_TRUE(once(front, QStringLiteral("Starannie przechowywać"), at(8618.4), at(4252.5)));
    // The amount in digits stands once in each of the three parts, all on one line.
    const QString amount = common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(12345000)));
    const auto amounts = textsNamed(front, amount);
    ASSERT_EQ(amounts.size(), 3u);
    for (const auto &a : amounts)
        EXPECT_EQ(a.y, at(2097.9));
    // The texts come in printing order, so this also requires the order, the coupon and the
    // receipt to be printed from left to right.
    EXPECT_TRUE(amounts[0].x < at(5103.5) && amounts[1].x > at(5500) && amounts[1].x < at(8051.9) &&
                amounts[2].x > at(8392) && amounts[2].x < at(10943.6));
}

// The title is cut after 30 characters wherever that falls, even inside a word: "podró" ends the
// first line and "ży" begins the second. Exactly 30 characters leave no second line.
TEST_F(PostalOrders, PersonalOrderBackCarriesTheTitleInTwoLines)
{
    struct Case {
        const char *what;
        // An empty optional is stored as Null and an empty string as itself. Both must print
        // nothing.
        std::optional<QString> title;
        QString first, second;
    } const cases[] = {
        {"long title", QStringLiteral("Zwrot zaliczki na koszty podróży służbowej 03/24"),
         QStringLiteral("Zwrot zaliczki na koszty podró"), QStringLiteral("ży służbowej 03/24")},
        {"thirty characters", QString(30, u't'), QString(30, u't'), QString()},
        {"no title", QString(), QString(), QString()},
        {"Null title", std::nullopt, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        doc.rodzaj = 4;
        doc.tytul = c.title;
        ASSERT_TRUE(print(store(doc)));
        ASSERT_EQ(pages(), 2);
        const auto &back = page(1);
        // Everything in the title's column is collected instead of searching for the expected
        // pieces, so an unexpected extra line there fails too.
        std::vector<printer::TextOp> inBox;
        for (const printer::TextOp &t : back.Texts())
            if (t.x == at(3005.1))
                inBox.push_back(t);
        std::vector<QString> expected;
        // An empty line leaves no recorded text, so it must not be counted among the expected
        // ones.
        if (!c.first.isEmpty())
            expected.push_back(c.first);
        if (!c.second.isEmpty())
            expected.push_back(c.second);
        ASSERT_EQ(inBox.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(inBox[i].text, expected[i]);
        // Without a title there is no first line whose position could be checked.
        if (!inBox.empty()) {
            EXPECT_EQ(inBox[0].y, at(1701));
        }
        EXPECT_FALSE(textsNamed(back, QStringLiteral("Miejsce")).empty());
        EXPECT_TRUE(once(back, QStringLiteral("Uwaga! Reklamację dotyczącą"), at(567), at(623.7)));
        EXPECT_TRUE(once(back, QStringLiteral("BANKOWE.'"), at(567), at(4706.1)));
        EXPECT_TRUE(textsNamed(back, QStringLiteral("PRZEKAZ")).empty()) << "the front stays on page 1";
    }
}

// The front is four equal parts side by side on a landscape page. The back is upright, with the
// four title blocks stacked below one another.
TEST_F(PostalOrders, AccountOrderPrintsFourPartsThenTheTitleBehindEach)
{
    // The name is cut after 33 characters here, which leaves "iedle" for the second line.
    const QString payer = QStringLiteral("Spółdzielnia Mieszkaniowa Nowe Osiedle");   // 38 characters
    db().Execute(QStringLiteral("UPDATE firma SET nazwa = ?"), 0, {vb::Variant(payer)});
    Document doc;
    doc.rodzaj = 3;
    doc.tytul = QStringLiteral("Czynsz za marzec 2024 lokal nr 15 klatka B");   // 42 characters
    doc.ulica = std::nullopt;                                                  // Null: an empty line
    DialogScript::reset();
    // The turn of the sheet is announced by a message for this order, unlike the personal one, and
    // the answer must be waiting before print is called.
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(print(store(doc), QStringLiteral("dprzelewZus")));
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::shown()[0].prompt, QStringLiteral("Przełóż kartkę na drugą stronę i naciśnij dowolny klawisz"));
    ASSERT_EQ(pages(), 2);
    const auto &front = page(0);
    EXPECT_TRUE(front.IsLandscape());
    EXPECT_FALSE(page(1).IsLandscape());

    // The second caption is the beginning of the first, yet each must be found once, so the lookup
    // has to compare whole texts.
    const char *const captions[] = {"Odcinek dla Poczty(Banku)", "Odcinek dla Poczty", "Odcinek dla posiadacza rachunku",
                                    "Potwierdzenie dla wpłacającego"};
    for (int part = 0; part < 4; ++part) {
        SCOPED_TRACE(part + 1);
        // Each part is 3402 twips wide, so the third starts at 6804 before the origin is added.
        // The texts inside stand 100 twips further right.
        const double x = 3402.0 * part;
        const auto caption = textsNamed(front, QString::fromUtf8(captions[part]));
        ASSERT_EQ(caption.size(), 1u);
        // The caption may stand anywhere between the edges of its part, so only the bounds are
        // checked.
        EXPECT_GT(caption[0].x, at(x));
        EXPECT_LT(caption[0].x, at(x + 3402));
        const auto head = find(front, payer.left(33), at(x + 100));
        const auto tail = find(front, payer.mid(33), at(x + 100));
        ASSERT_TRUE(head && tail);
        EXPECT_EQ(head->y, at(1644.3));
        EXPECT_GT(tail->y, head->y);
        const auto recipient = find(front, QStringLiteral("Odbiorca Sp. z o.o."), at(x + 100));
        const auto recipientCity = find(front, QStringLiteral("00-950 Łódź"), at(x + 100));
        ASSERT_TRUE(recipient && recipientCity);
        EXPECT_EQ(recipient->y, at(2835));
        // The Null street leaves its line empty; the city keeps its place three lines down.
        EXPECT_NEAR(recipientCity->y - recipient->y, 3 * (tail->y - head->y), 1);
        EXPECT_TRUE(find(front, QStringLiteral("12101010100000111122223333"), at(x + 100)));
    }
    EXPECT_EQ(textsNamed(front, QStringLiteral("Odbiorca Sp. z o.o.")).size(), 4u);
    EXPECT_TRUE(textsNamed(front, QStringLiteral("Czynsz za marzec 202")).empty()) << "the title is on the back";

    // Behind each part: the label, then 20, 20 and the rest of the title.
    const auto &back = page(1);
    // The title is cut by count alone, so the last piece keeps the space it starts with: 20 + 20 +
    // 2 makes the 42 characters.
    const QString pieces[] = {QStringLiteral("Rodzaj zobowiązania:"), QStringLiteral("Czynsz za marzec 202"),
                              QStringLiteral("4 lokal nr 15 klatka"), QStringLiteral(" B")};
    for (const QString &piece : pieces) {
        const auto found = textsNamed(back, piece);
        ASSERT_EQ(found.size(), 4u) << piece.toStdString();
        // All four blocks share one x, since they differ only in height on the page.
        for (std::size_t band = 0; band < 4; ++band)
            EXPECT_EQ(found[band].x, at(6237));
    }
    // The blocks repeat every 61 millimetres and the label stands 50 below the top of each. The
    // second is at (61 + 50) * 56.7 = 6293.7, or 6494 with the origin added and rounded.
    const int bands[] = {0, 61, 122, 183};
    const auto labels = textsNamed(back, pieces[0]);
    for (std::size_t band = 0; band < 4; ++band)
        EXPECT_EQ(labels[band].y, at((bands[band] + 50) * 56.7));
}

// Only the first two lines are limited to 20 characters. The third takes all the rest, here 150 -
// 40 = 110, in one text.
TEST_F(PostalOrders, TitleOfAHundredAndFiftyRunsOnUnbrokenOnTheThirdLine)
{
    Document doc;
    doc.rodzaj = 3;
    QString title;
    // The alphabet repeats every 26 letters, so the pieces starting at 0, 20 and 40 begin with a,
    // u and o and cannot be mistaken for one another.
    for (int i = 0; i < 150; ++i)
        title += QChar(u'a' + i % 26);
    doc.tytul = title;
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(print(store(doc)));
    const auto &back = page(1);
    // Four copies of the whole remainder show that it was neither cut nor wrapped behind any of
    // the parts.
    EXPECT_EQ(textsNamed(back, title.mid(40)).size(), 4u);
    EXPECT_EQ(title.mid(40).size(), 110);
    EXPECT_EQ(textsNamed(back, title.left(20)).size(), 4u);
    EXPECT_EQ(textsNamed(back, title.mid(20, 20)).size(), 4u);
}

} // namespace
