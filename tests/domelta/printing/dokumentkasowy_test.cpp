// The KP and KW document print-out read back from the printer's recorded pages.
#include "common/amountwords.h"
#include "domelta/printing/dokumentkasowy.h"
#include "domelta/shell/state.h"
#include "domelta/printing/printing_support.h"

namespace drukdomeltatest {
namespace {

// Prints cash documents on the recording printer and checks the result text by text and line by
// line. Documents and their lines are seeded through the Druk fixture and printed with Paper;
// where positions matter, the line height is read off the page and the expected places are
// computed from it, so they do not depend on fixed font metrics. The last test needs no printer:
// it calls the function that decides whether both copies fit on one sheet. TwoDocsPerPage is
// program state, and the two tests about the number of copies set it before they print.
class DokumentKasowyDruk : public Druk {
protected:
    // The line height of the 10-point contractor lines, read off the page: the contractor's
    // name stands one line below "Od kogo:"/"Dla kogo:" at 1050.
    static double LineHeightOf(const printer::RecordedPage &page, double top = 0)
    {
        // The 200 is the vertical origin of the body, and the window from 1050 to 1600 below top
        // keeps the search within one copy. A name recorded at y = 1480 on the first copy gives
        // 1480 - 200 - 1050 = 230 twips a line.
        for (const printer::TextOp &t : page.Texts())
            if (t.text == QStringLiteral("Jan Nowak") && t.y - 200 >= top + 1050 && t.y - 200 < top + 1600)
                return t.y - 200 - (top + 1050);
        // An ASSERT cannot stand in a function that returns a value, so the failure is recorded
        // and the caller goes on with 0.
        ADD_FAILURE() << "no contractor line below " << top;
        return 0;
    }
};

TEST_F(DokumentKasowyDruk, ReceiptWithThreeLinesStandsWhereTheFormPutsIt)
{
    Kp k;
    k.wartosc = vb::Variant(Zl(150));   // not the lines' sum: the form shows the document's total
    const std::int32_t id = AddDocument(k);
    AddLine(id, QStringLiteral("Zaliczka"), vb::Variant(Zl(100)), QStringLiteral("100-01"));
    AddLine(id, QStringLiteral("Zwrot"), vb::Variant(Zl(20.5)), QStringLiteral("131"));
    // A zero amount and an account of 20 digits: the two values whose printed form differs most
    // from a plain copy.
    AddLine(id, QStringLiteral("Opłata"), vb::Variant(Zl(0)), QStringLiteral("12345678901234567890"));

    const auto pages = Paper(domelta::KluczKpKw, vb::Variant(id));
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &page = pages[0];
    const double LH = LineHeightOf(page);
    // LineHeightOf gives 0 when it finds no name. Stopping here keeps every position below, all
    // multiples of LH, from failing as a consequence.
    ASSERT_GT(LH, 150);

    // The company has no second name, and that leaves no gap: the address follows one line below
    // the name and the NIP two lines below.
    EXPECT_EQ(OneText(page, QStringLiteral("Kasa Sp. z o.o.")).Top(), 0);
    EXPECT_EQ(OneText(page, QStringLiteral("Długa 12 / 5, 00-950 Opole")).Top(), LH);
    EXPECT_EQ(OneText(page, QStringLiteral("NIP: 754-000-11-22")).Top(), 2 * LH);
    const Napis data = OneText(page, QStringLiteral("Data: 15-03-2024"));
    EXPECT_EQ(data.Left(), 8900);
    EXPECT_EQ(data.Top(), 0);
    EXPECT_NEAR(OneText(page, QStringLiteral("Dowód wpłaty")).Right(), 10200, 1);
    // The number is NUMER and NUMER_R joined by a slash: 1 and "1/2024" read 1/1/2024.
    const Napis nr = OneText(page, QStringLiteral("KP nr: 1/1/2024"));
    EXPECT_NEAR(nr.Right(), 10200, 1);
    EXPECT_EQ(nr.Top(), 567);
    EXPECT_TRUE(nr.op.font.bold);

    struct Wiersz {
        const char *tresc, *kwota, *konto;
    };
    // The account is cut to its first 15 characters, and the zero amount prints as 0,00 instead of
    // staying blank.
    const Wiersz wiersze[] = {{"Zaliczka", "100,00", "100-01"}, {"Zwrot", "20,50", "131"}, {"Opłata", "0,00", "123456789012345"}};
    for (int i = 0; i < 3; ++i) {
        // Rows start 100 below the table's 2300 and are one line height apart: with 230 twips a
        // line the third row stands at 2400 + 2 * 230 = 2860.
        const double y = 2400 + i * LH;
        const Napis tresc = OneText(page, QString::fromUtf8(wiersze[i].tresc));
        EXPECT_EQ(tresc.Left(), 100);
        EXPECT_EQ(tresc.Top(), y);
        const Napis kwota = OneText(page, QString::fromUtf8(wiersze[i].kwota));
        // Amounts and accounts are aligned to the right, so the right edge is fixed and the left
        // one moves with the text. It is computed from the text's width, hence the tolerance of 1.
        EXPECT_NEAR(kwota.Right(), 7400, 1) << wiersze[i].tresc;
        EXPECT_EQ(kwota.Top(), y);
        EXPECT_TRUE(kwota.op.font.bold);
        const Napis konto = OneText(page, QString::fromUtf8(wiersze[i].konto));
        EXPECT_NEAR(konto.Right(), 9650, 1) << wiersze[i].tresc;
        EXPECT_EQ(konto.Top(), y);
        EXPECT_FALSE(konto.op.font.bold);
    }

    // The line that closes the rows: one line height for each row and one more, so 2300 + 4 * 230
    // = 3220 at 230 twips a line. The whole lower part of the form is measured from it.
    const double B = 2300 + 4 * LH;
    const Napis razem = OneText(page, QStringLiteral("RAZEM"));
    EXPECT_NEAR(razem.Right(), 7100, 1);
    EXPECT_EQ(razem.Top(), B + 65);
    // No row has this amount, so the only text that reads 150,00 is the total.
    const Napis total = OneText(page, QStringLiteral("150,00"));
    EXPECT_NEAR(total.Right(), 7400, 1);
    EXPECT_EQ(total.Top(), B + 415);
    EXPECT_EQ(total.op.font.size, 12);
    const Napis words = OneText(page, common::AmountInWords(Zl(150)));
    EXPECT_EQ(words.Left(), 250);
    EXPECT_EQ(words.Top(), B + 300);
    EXPECT_EQ(OneText(page, QStringLiteral("Sprawdził")).Top(), B + 915);
    EXPECT_TRUE(HasLine(page, -100, B, 10100, B));
    EXPECT_TRUE(HasLine(page, 5570, B + 300, 7850, B + 300));
    EXPECT_TRUE(HasLine(page, -100, B + 1700, 10100, B + 1700));
    // This line belongs to the payment form alone; the next test checks it for both kinds.
    EXPECT_FALSE(HasLine(page, 5570, B + 1150, 10100, B + 1150));
}

// The kind decides the form whatever its letter case; anything else (Null too) is a payment.
TEST_F(DokumentKasowyDruk, KindChoosesTheFormWhateverItsCase)
{
    struct Przypadek {
        vb::Variant rodzaj;
        bool kp;
    };
    // The kind is a Variant so that Null can be stored in the row as well as text.
    const Przypadek cases[] = {{QStringLiteral("KP"), true},  {QStringLiteral("kp"), true},  {QStringLiteral("Kp"), true},
                               {QStringLiteral("KW"), false}, {QStringLiteral("kw"), false}, {vb::Variant(vb::Null), false}};
    for (const Przypadek &c : cases) {
        const QString label = c.rodzaj.isNull() ? QStringLiteral("Null") : c.rodzaj.toString();
        SCOPED_TRACE(label.toStdString());
        Kp k;
        k.rodzaj = c.rodzaj;
        const std::int32_t id = AddDocument(k);
        AddLine(id, QStringLiteral("Towar"), vb::Variant(Zl(12.34)), QStringLiteral("201"));
        const auto pages = Paper(domelta::KluczKpKw, vb::Variant(id));
        ASSERT_EQ(pages.size(), 1u);
        const printer::RecordedPage &page = pages[0];
        const double LH = LineHeightOf(page);
        // One row, so the closing line lies two line heights below 2300.
        const double B = 2300 + 2 * LH;
        EXPECT_TRUE(HasText(page, c.kp ? QStringLiteral("Dowód wpłaty") : QStringLiteral("Dowód wypłaty")));
        EXPECT_TRUE(HasText(page, c.kp ? QStringLiteral("Od kogo:") : QStringLiteral("Dla kogo:")));
        EXPECT_TRUE(HasText(page, c.kp ? QStringLiteral("Sprawdził") : QStringLiteral("Gł. Księgowy")));
        // The line's amount: bold in "Winien" for KP, regular in "Ma" for KW; the account opposite.
        const Napis amount = OneText(page, QStringLiteral("12,34"));
        EXPECT_NEAR(amount.Right(), c.kp ? 7400 : 9650, 1);
        EXPECT_EQ(amount.op.font.bold, c.kp);
        // The account takes the column that the amount leaves free: right edge 9650 on a receipt,
        // 7400 on a payment.
        EXPECT_NEAR(OneText(page, QStringLiteral("201")).Right(), c.kp ? 9650 : 7400, 1);
        EXPECT_NEAR(OneText(page, QStringLiteral("RAZEM")).Right(), c.kp ? 7100 : 9400, 1);
        EXPECT_EQ(OneText(page, QStringLiteral("Kasa")).Left(), c.kp ? 6350 : 8750);
        EXPECT_EQ(OneText(page, QStringLiteral("Konto")).Left(), c.kp ? 8600 : 6350);
        EXPECT_EQ(HasLine(page, 5570, B + 1150, 10100, B + 1150), !c.kp);
        EXPECT_EQ(HasLine(page, 7850, B + 1150, 7850, B + 1700), !c.kp);
        EXPECT_EQ(HasLine(page, 5570, B + 300, 7850, B + 300), c.kp);
    }
}

TEST_F(DokumentKasowyDruk, EmptyPartsLeaveTheirPlaceButPrintNothing)
{
    Kp k;
    // The date and the total are Null in the row, while the NIP is an empty string.
    k.data = vb::Variant(vb::Null);
    k.nip.clear();
    k.wartosc = vb::Variant(vb::Null);
    const std::int32_t id = AddDocument(k);
    const auto pages = Paper(domelta::KluczKpKw, vb::Variant(id));
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &page = pages[0];
    for (const printer::TextOp &t : page.Texts()) {
        EXPECT_FALSE(t.text.startsWith(QStringLiteral("Data:"))) << t.text.toStdString();
        // The company's own NIP also starts with "NIP: " but stands at the left edge, where x -
        // 400 is 0. Only a text to the right of it can be the contractor's.
        EXPECT_FALSE(t.text.startsWith(QStringLiteral("NIP: ")) && t.x - 400 > 0) << "contractor without a NIP";
    }
    // No lines: the lines area is one empty line high; a Null total prints as 0.
    const double LH = LineHeightOf(page);
    EXPECT_TRUE(HasLine(page, -100, 2300 + LH, 10100, 2300 + LH));
    EXPECT_EQ(OneText(page, QStringLiteral("0,00")).Top(), 2300 + LH + 415);
}

TEST_F(DokumentKasowyDruk, MissingDocumentPrintsNothingAndSaysSo)
{
    // The answer to the message box has to be scripted before the print that brings it up.
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(domelta::KluczKpKw, vb::Variant(4711), false).empty());
    ASSERT_FALSE(DialogScript::shown().empty());
    const QString said = DialogScript::last().prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("4711"))) << said.toStdString();
    // All messages are looked at, not just the last, since a printer error could come before or
    // after the right one.
    for (const auto &s : DialogScript::shown())
        EXPECT_FALSE(s.prompt.contains(QStringLiteral("drukarki"))) << "a missing document is no printer fault";
}

// Two to a page: the second copy never overlaps the first, and a copy that does not fit in
// the lower half takes a page of its own.
TEST_F(DokumentKasowyDruk, TwoToAPageNeverOverlap)
{
    domelta::State().TwoDocsPerPage = 1;
    struct Przypadek {
        int lines;
        size_t pages;
    };
    // With n rows a copy ends at 2300 + (n + 1) * LH + 1700. At 230 twips a line that is 6990 for
    // 12 rows and 7910 for 16, so the cases lie on both sides of the point where the second copy
    // moves to its own page.
    const Przypadek cases[] = {{0, 1}, {3, 1}, {12, 1}, {16, 2}, {20, 2}, {40, 2}};
    for (const Przypadek &c : cases) {
        SCOPED_TRACE(c.lines);
        const std::int32_t id = AddDocument(Kp{});
        for (int i = 0; i < c.lines; ++i)
            AddLine(id, QStringLiteral("Pozycja %1").arg(i + 1), vb::Variant(Zl(1)), QString());
        const auto pages = Paper(domelta::KluczKpKw, vb::Variant(id));
        ASSERT_EQ(pages.size(), c.pages);
        const printer::RecordedPage &first = pages[0];
        const double LH = LineHeightOf(first);
        const double bottom1 = 2300 + (c.lines + 1) * LH + 1700;
        EXPECT_TRUE(HasLine(first, -100, bottom1, 10100, bottom1));
        // The top margin is taken off at both ends of the sheet.
        const double printable = first.height - 2 * first.top;
        if (c.pages == 1) {
            const std::vector<Napis> titles = AllTexts(first, QStringLiteral("Dowód wpłaty"));
            ASSERT_EQ(titles.size(), 2u);
            // The title stands 250 below the top of its copy, so the second title tells where the
            // second copy begins.
            const double top2 = titles[1].Top() - 250;
            EXPECT_EQ(top2, domelta::GoraDrugiejKopii);
            EXPECT_GT(top2, bottom1) << "the second copy starts below the first's last line";
            // In the second copy the rows area starts 2400 below the top, 100 more than the 2300
            // of a copy at the head of a page.
            const double bottom2 = top2 + 2400 + (c.lines + 1) * LH + 1700;
            EXPECT_TRUE(HasLine(first, -100, bottom2, 10100, bottom2));
            // bottom2 is relative to the origin; adding 200 turns it into the page coordinates
            // that printable is compared with.
            EXPECT_LE(bottom2 + 200, printable);
        } else {
            // A copy on its own page is drawn from the top again, so both pages have the same
            // positions.
            for (const printer::RecordedPage &page : pages) {
                EXPECT_EQ(AllTexts(page, QStringLiteral("Dowód wpłaty")).size(), 1u);
                EXPECT_TRUE(HasLine(page, -100, bottom1, 10100, bottom1));
                EXPECT_EQ(OneText(page, QStringLiteral("Kasa Sp. z o.o.")).Top(), 0);
            }
        }
        for (const printer::RecordedPage &page : pages)
            for (const printer::LineOp &l : page.Lines())
                EXPECT_LE(std::max(l.y1, l.y2), printable);
    }
}

TEST_F(DokumentKasowyDruk, OneToAPageDrawsOneCopy)
{
    // Set explicitly, so that the result does not hang on the value another test or the defaults
    // left.
    domelta::State().TwoDocsPerPage = 0;
    const std::int32_t id = AddDocument(Kp{});
    AddLine(id, QStringLiteral("Towar"), vb::Variant(Zl(5)), QString());
    const auto pages = Paper(domelta::KluczKpKw, vb::Variant(id));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(AllTexts(pages[0], QStringLiteral("Dowód wpłaty")).size(), 1u);
}

TEST(GeometriaDokumentu, CopiesShareTheSheetOnlyWhenBothFit)
{
    struct Przypadek {
        int lines, lineHeight;
        double pageHeight;
        bool together;
    };
    // 230 twips a line: 16 lines end the first copy at 7910, the second at 16232.
    const Przypadek cases[] = {{3, 230, 16000, true},   {16, 230, 16300, true}, {16, 230, 16000, false},
                               {18, 230, 20000, false}, {17, 230, 20000, true}};
    for (const Przypadek &c : cases)
        EXPECT_EQ(domelta::DrugaKopiaNaTejStronie(c.lines, c.lineHeight, c.pageHeight), c.together)
            << c.lines << " lines on " << c.pageHeight;
}

} // namespace
} // namespace drukdomeltatest
