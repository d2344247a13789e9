// Texts in the cells of the ledger and register print-outs: where they stand when they fit, set
// smaller on their baseline when they do not, wrapped between words where a second line is free,
// and cut (saying so) only when not even the smallest size holds them; amounts never are.
#include "lidrano/printouts/cells.h"
#include "platform/printer/layoutcheck.h"
#include "printouts_support.h"
#include <functional>

namespace {

using namespace printoutstest;
using lidrano::printouts::Cell;
using lidrano::printouts::CellLines;
using lidrano::printouts::CellMm;
using lidrano::printouts::SmallestTextSize;
using lidrano::printouts::Printout;
using lidrano::printouts::AlignLeft;

constexpr double Row = 2298;                             // a row's first line
// The tops are, in order, that of a text alone, of the first of two lines and of the second. A
// text alone stands level with the first line here, so whether it wrapped shows only in the number
// of texts.
constexpr CellLines TwoLines{Row, Row, Row + 227};       // alone on the first line, or on both

// Each test draws into one cell of a fresh preview page through Draw, then measures the recorded
// texts: size, baseline, edges and wording. Draw also prints a marker word after the cell, which
// the helpers use in two ways: InCellTexts leaves it out, and ExpectSizeRestored reads from it
// whether the cell's drawing put the body's font size back.
class Cells : public Printouts {
protected:
    // What the drawing leaves on a landscape preview page, 8 points, with the cell's lines.
    printer::RecordedPage Draw(const Cell &cell, const std::function<void(Printout &)> &draw)
    {
        // The preview is a shared session object, so it is reset before every drawing; texts of an
        // earlier case would otherwise be counted with this one's.
        common::print::Session().WydrukCel = common::print::CelPodglad;
        common::print::Session().Podglad.Reset();
        Printout p(common::print::Session(), printer::CurrentPrinter());
        p.SetOrigin(400, 200);
        p.SetOrientation(2);
        p.SetFont(8, false);
        // Upright lines at both edges of the cell, from above the first text line to below the
        // second, so the layout check has borders to hold the texts against.
        for (double x : {cell.left, cell.right})
            p.PrintLine(x, Row - 100, x, Row + 454);
        draw(p);
        p.PrintText(QStringLiteral("dalej"), 0, 100);   // what the body prints next
        return common::print::Session().Podglad.Current().Page();
    }
    // The texts drawn into the cell, in drawing order.
    static std::vector<printer::TextOp> InCellTexts(const printer::RecordedPage &page)
    {
        // The marker is known by its wording alone, so no test may put the same word into a cell.
        std::vector<printer::TextOp> texts;
        for (const printer::TextOp &t : page.Texts())
            if (t.text != QLatin1String("dalej"))
                texts.push_back(t);
        return texts;
    }
    static void ExpectSizeRestored(const printer::RecordedPage &page)
    {
        EXPECT_EQ(One(page, QStringLiteral("dalej")).font.size, 8) << "the body's font afterwards";
    }
    // The baseline of a text relative to the origin.
    static double Baseline(const printer::TextOp &t) { return Top(t) + Ascent(t, t.font.size); }
    // Where the baseline of 8-point text lies when its top is at the given height. A smaller text
    // has a smaller ascent, so to share this baseline its top must be lower; comparing tops would
    // therefore be wrong for shrunk texts. The font name has to be the one the pages are drawn
    // with.
    static double BaselineOf8(double top)
    {
        printer::TextOp t;
        t.font.name = QStringLiteral("Arial CE");
        return top + Ascent(t, 8);
    }
};

TEST_F(Cells, ATextThatFitsStandsWhereItsLayoutPutsIt)
{
    const Cell cell = CellMm(10, 31);
    const printer::RecordedPage page = Draw(cell, [&](Printout &p) {
        lidrano::printouts::PrintInCell(p, QStringLiteral("FV 1/2023"), 652.05, Row, AlignLeft, cell);
        lidrano::printouts::PrintAmountInCell(p, QStringLiteral("1 234,56"), Row + 227, cell);
    });
    const printer::TextOp text = One(page, QStringLiteral("FV 1/2023")), amount = One(page, QStringLiteral("1 234,56"));
    // The text is asked for at 652.05 and recorded at 652, hence the whole number here.
    EXPECT_NEAR(Left(text), 652, 0.01);
    EXPECT_NEAR(Top(text), Row, 0.01);
    EXPECT_EQ(text.font.size, 8);
    // The amount ends 30 twips short of its column's line: its digits never touch it.
    EXPECT_NEAR(Right(amount), Tw(InCell(Mm(31))), 0.01);
    EXPECT_NEAR(Top(amount), Row + 227, 0.01);
    EXPECT_EQ(amount.font.size, 8);
    layoutcheck::ExpectFitToFile(page, QStringLiteral("fits"));
}

TEST_F(Cells, ATooWideTextIsSetSmallerOnItsBaselineAndAnAmountIsNeverCut)
{
    // Two amounts and one name, all too wide at 8 points. The shown text equals the given one in
    // each, because shrinking alone has to do: for an amount even in a 5 mm column, where a cut
    // digit would turn it into another sum.
    const struct {
        const char *what;
        Cell cell;
        QString text;
        bool amount;
        QString shown;   // as printed
    } cases[] = {
        {"a large amount in a 10 mm column", CellMm(0, 10), QStringLiteral("123 456 789,01"), true,
         QStringLiteral("123 456 789,01")},
        {"an amount even 5 points do not hold", CellMm(0, 5), QStringLiteral("-9 876 543 210,99"), true,
         QStringLiteral("-9 876 543 210,99")},
        {"a long name", CellMm(50, 81), QStringLiteral("Przedsiębiorstwo Handlowe"), false,
         QStringLiteral("Przedsiębiorstwo Handlowe")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const double x = c.cell.left + Mm(1.5);
        const printer::RecordedPage page = Draw(c.cell, [&](Printout &p) {
            if (c.amount)
                lidrano::printouts::PrintAmountInCell(p, c.text, Row, c.cell);
            else
                lidrano::printouts::PrintInCell(p, c.text, x, Row, AlignLeft, c.cell);
        });
        const std::vector<printer::TextOp> texts = InCellTexts(page);
        ASSERT_EQ(texts.size(), 1u);
        const printer::TextOp &t = texts[0];
        EXPECT_EQ(t.text, c.shown);
        EXPECT_LT(t.font.size, 8);
        EXPECT_NEAR(Baseline(t), BaselineOf8(Row), 0.5) << "on the row's baseline";
        // A shrunk text keeps the edge it is aligned to: amounts stay at the right end of the
        // column, names at their left start.
        if (c.amount)
            EXPECT_NEAR(Right(t), Tw(InCell(c.cell.right)), 0.01);
        else
            EXPECT_NEAR(Left(t), Tw(x), 0.01);
        layoutcheck::ExpectFitToFile(page, QString::fromUtf8(c.what));
        // Checked after shrinking, since a size left behind would make everything the body prints
        // next smaller too.
        ExpectSizeRestored(page);
    }
}

TEST_F(Cells, ATextNotEvenTheSmallestSizeHoldsIsCutAndSaysSo)
{
    const Cell cell = CellMm(0, 10);
    const QString name = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe");
    const printer::RecordedPage page =
        Draw(cell, [&](Printout &p) { lidrano::printouts::PrintInCell(p, name, Mm(1.5), Row, AlignLeft, cell); });
    const std::vector<printer::TextOp> texts = InCellTexts(page);
    ASSERT_EQ(texts.size(), 1u);
    // Cutting is the last resort, so a cut text must already be at the smallest size.
    EXPECT_EQ(texts[0].font.size, SmallestTextSize);
    EXPECT_TRUE(texts[0].text.endsWith(QStringLiteral("…")));
    // Without the closing mark, what is left has to be an unchanged beginning of the name.
    EXPECT_TRUE(name.startsWith(texts[0].text.chopped(1)));
    layoutcheck::ExpectFitToFile(page, QStringLiteral("cut"));
}

TEST_F(Cells, AWrappedTextBreaksBetweenWordsWhereItsCellHasASecondLine)
{
    // A blank at the break is dropped, while a slash stays at the end of the first line. KRAK fits
    // at full size and the longer KRAKÓW does not, so that text is set smaller but broken at the
    // same place. With no blank or slash, the thirty characters split into fifteen and fifteen.
    const struct {
        const char *what;
        double widthMm;
        QString text;
        QStringList lines;   // as printed, first line first
        bool full;           // at the body's size
    } cases[] = {
        {"alone on its line", 26, QStringLiteral("Sprzedaż towarów"), {QStringLiteral("Sprzedaż towarów")}, true},
        {"at a blank", 26, QStringLiteral("Usługi transportowe krajo"),
         {QStringLiteral("Usługi"), QStringLiteral("transportowe krajo")}, true},
        {"after a slash", 21, QStringLiteral("FS 1234/03/2023/KRAK"),
         {QStringLiteral("FS 1234/03/"), QStringLiteral("2023/KRAK")}, true},
        {"set smaller where at full size the second line would not hold the rest", 21,
         QStringLiteral("FS 1234/03/2023/KRAKÓW"), {QStringLiteral("FS 1234/03/"), QStringLiteral("2023/KRAKÓW")}, false},
        {"in the middle of a text with nowhere else to break", 21, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"),
         {QStringLiteral("ABCDEFGHIJKLMNO"), QStringLiteral("PQRSTUVWXYZ0123")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Cell cell = CellMm(10, 10 + c.widthMm);
        const double x = cell.left + Mm(1.5);
        const printer::RecordedPage page =
            Draw(cell, [&](Printout &p) { lidrano::printouts::PrintWrappedInCell(p, c.text, x, TwoLines, cell); });
        const std::vector<printer::TextOp> texts = InCellTexts(page);
        // The number of lines is settled first, because the loop below uses the same index for the
        // printed and the expected ones.
        ASSERT_EQ(static_cast<qsizetype>(texts.size()), c.lines.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.lines[static_cast<qsizetype>(i)]) << texts[i].text.toStdString();
            EXPECT_NEAR(Left(texts[i]), Tw(x), 0.01);
            // Each line is held to its own baseline, the second 227 below the first, also when the
            // text was set smaller.
            EXPECT_NEAR(Baseline(texts[i]), BaselineOf8(i == 0 ? Row : Row + 227), 0.5);
            if (c.full)
                EXPECT_EQ(texts[i].font.size, 8);
            else
                EXPECT_LT(texts[i].font.size, 8);
        }
        layoutcheck::ExpectFitToFile(page, QString::fromUtf8(c.what));
        ExpectSizeRestored(page);
    }

    // Not even the smallest size holds it: the first line takes whole words, the rest is cut.
    const Cell narrow = CellMm(10, 20);
    const QString text = QStringLiteral("Zakup materiałów biurowych i eksploatacyjnych do oddziału");
    const printer::RecordedPage page = Draw(narrow, [&](Printout &p) {
        lidrano::printouts::PrintWrappedInCell(p, text, narrow.left + Mm(1.5), TwoLines, narrow);
    });
    const std::vector<printer::TextOp> texts = InCellTexts(page);
    ASSERT_EQ(texts.size(), 2u);
    // Even at the smallest size the first line ends at a whole word; the mark of a cut may appear
    // on the second line only.
    EXPECT_EQ(texts[0].text, QStringLiteral("Zakup"));
    EXPECT_TRUE(texts[1].text.endsWith(QStringLiteral("…")));
    // Putting back the blank dropped at the break and taking off the mark must give the start of
    // the original text, so no word is lost between the lines.
    EXPECT_TRUE(text.startsWith(texts[0].text + u' ' + texts[1].text.chopped(1)));
    // Both lines share one size; the first is not left larger because its single word would fit.
    for (const printer::TextOp &t : texts)
        EXPECT_EQ(t.font.size, SmallestTextSize);
    layoutcheck::ExpectFitToFile(page, QStringLiteral("smallest"));
}

} // namespace
