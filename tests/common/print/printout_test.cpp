// The drawing primitives on the printer and on the preview pages: origin, text with its
// alignments and formats, fonts, lines, page metrics, page breaks, the end of a document with
// its footer, orientation.
#include "common/print/printout.h"
#include "print_support.h"
#include "platform/vb/app.h"
#include <QCoreApplication>
#include <QImage>

namespace {

using namespace common::print;
using namespace printtest;

class Primitives : public Print {
protected:
    void SetUp() override
    {
        Print::SetUp();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.26.3"));
    }
    Printout printout(int destination)
    {
        Session().WydrukCel = static_cast<std::int16_t>(destination);
        if (destination == CelPodglad)
            Session().Podglad.Reset();
        return Printout(Session(), Printer());
    }
    // The width the target measures for the text in the font just set.
    double width(const QString &text) const { return Printer().TextWidth(text); }
};

TEST_F(Primitives, OriginIsTheExtraMarginsInTwipsPlusTheOffsetRoundedHalfToEven)
{
    const struct {
        int left, top;
        double x, y;
        int originX, originY;
    } cases[] = {
        {3, 2, 400, 200, 570, 313},   // 170.1 + 400, 113.4 + 200
        {0, 0, 400, 200, 400, 200},
        {5, 5, 0, 0, 284, 284},       // 283.5: halves to even
        {15, 25, 0.5, 0.5, 851, 1418}, // 850.5 + 0.5, 1417.5 + 0.5: the sum is rounded
    };
    for (const auto &c : cases) {
        Session().MarginesDruku = {c.left, c.top};
        Printout p = printout(CelDrukarka);
        p.SetOrigin(c.x, c.y);
        EXPECT_EQ(Session().PoczatekX, c.originX) << c.left;
        EXPECT_EQ(Session().PoczatekY, c.originY) << c.top;
    }
}

TEST_F(Primitives, PrintTextPlacesTheTextByItsAlignmentAndFormat)
{
    Session().MarginesDruku = {3, 2};
    Printout p = printout(CelDrukarka);
    p.SetOrigin(400, 200);
    p.SetFont(10, false, false, false);
    const double line = Printer().TextHeight();

    EXPECT_EQ(p.PrintText(QStringLiteral("ABC"), 5000, 100), QStringLiteral("ABC"));
    p.PrintText(QStringLiteral("ABC"), 5000, 1000, AlignRight);
    p.PrintText(QStringLiteral("ABC"), 5000, 2000, AlignCenter);
    p.PrintText(QStringLiteral("od lewej"), std::nullopt, 3000);
    p.PrintText(QStringLiteral("pod spodem"));
    p.PrintText(QStringLiteral("ułamek"), 100.5, 4000.5);
    EXPECT_EQ(p.PrintText(QStringLiteral("12345"), 0, 5000, AlignLeft, 3), QStringLiteral("  12 345"));
    EXPECT_EQ(p.PrintText(QStringLiteral("2024-03-05"), 0, 6000, AlignRight, 1), QStringLiteral("05-03-2024"));
    EXPECT_EQ(p.PrintText(QStringLiteral("nic"), 0, 7000, AlignLeft, 4), QString());
    const double abc = width(QStringLiteral("ABC"));
    const double date = width(QStringLiteral("05-03-2024"));
    p.EndPrint();

    const std::vector<printer::TextOp> t = Printer().Jobs().at(0).pages.at(0).Texts();
    ASSERT_GE(t.size(), 9u);
    EXPECT_DOUBLE_EQ(t[0].x, 5570);
    EXPECT_DOUBLE_EQ(t[0].y, 413);
    EXPECT_DOUBLE_EQ(t[1].x + abc, 5570) << "align 1: the text ends at x";
    EXPECT_DOUBLE_EQ(t[1].y, 1313);
    EXPECT_DOUBLE_EQ(t[2].x, 5570 - std::lround(abc) / 2) << "align 2: centred on x";
    EXPECT_DOUBLE_EQ(t[3].x, 570) << "no x: the origin's left edge";
    EXPECT_DOUBLE_EQ(t[4].x, 570);
    EXPECT_DOUBLE_EQ(t[4].y, t[3].y + line) << "no y: the next line";
    EXPECT_DOUBLE_EQ(t[5].x, 670) << "570 + 100.5 rounds half to even";
    EXPECT_DOUBLE_EQ(t[5].y, 4314);
    EXPECT_EQ(t[6].text, QStringLiteral("  12 345"));
    EXPECT_DOUBLE_EQ(t[7].x + date, 570);
    EXPECT_EQ(t[8].text, QString()) << "an unknown format code prints nothing";
}

TEST_F(Primitives, FontsComeFromTheSettingsOfTheTargetAndKeepWhatIsNotGiven)
{
    Session().FontDruk = QStringLiteral("Courier New CE");
    Session().FontPodglad = QStringLiteral("Times New Roman CE");
    Printout paper = printout(CelDrukarka);
    paper.SetFont(12, true, true);
    paper.SetFont(9);
    printer::FontSpec f = Printer().Font();
    EXPECT_EQ(f.name, QStringLiteral("Courier New CE"));
    EXPECT_DOUBLE_EQ(f.size, 9);
    EXPECT_TRUE(f.bold && f.underline) << "flags that are not given stay";
    paper.SetFont(9, false, false, false, QStringLiteral("Arial CE"));
    EXPECT_EQ(Printer().Font().name, QStringLiteral("Arial CE"));

    Printout screen = printout(CelPodglad);
    screen.SetFont(11, std::nullopt, std::nullopt, true);
    f = Session().Podglad.Current().Font();
    EXPECT_EQ(f.name, QStringLiteral("Times New Roman CE"));
    EXPECT_TRUE(f.italic);
    EXPECT_EQ(Printer().Font().name, QStringLiteral("Arial CE")) << "the preview leaves the printer's font";
}

TEST_F(Primitives, LinesAndBoxesAreShiftedByTheOriginWithTheirDrawStyle)
{
    Printout p = printout(CelPodglad);
    p.SetOrigin(400, 200);
    p.PrintLine(0, 100, 1000, 100, false, 2);
    p.PrintLine(0, 200, 1000, 700.4, true);
    p.PrintLine(0, 900, 1000, 900);
    const printer::RecordedPage &page = Session().Podglad.Current().Page();
    ASSERT_EQ(page.Lines().size(), 2u);
    ASSERT_EQ(page.Boxes().size(), 1u);
    EXPECT_DOUBLE_EQ(page.Lines()[0].x1, 400);
    EXPECT_DOUBLE_EQ(page.Lines()[0].y1, 300);
    EXPECT_EQ(page.Lines()[0].style, printer::vbDot);
    EXPECT_EQ(page.Lines()[1].style, printer::vbSolid) << "the style is set on every call";
    const printer::BoxOp box = page.Boxes()[0];
    EXPECT_DOUBLE_EQ(box.x2, 1400);
    EXPECT_DOUBLE_EQ(box.y2, 900);
    EXPECT_FALSE(box.filled);
    EXPECT_THROW(p.PrintLine(0, 0, 1, 1, false, 7), vb::VbError);
}

TEST_F(Primitives, PicturesStandWhereTheyAreToldNotMovedByTheOrigin)
{
    const QString file = vb::App::DataHome() + QStringLiteral("/formularz.png");
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file));
    Printout p = printout(CelPodglad);
    p.SetOrigin(400, 200);
    p.PrintPicture(file, 100, 0, 10900, 15300);
    const std::vector<printer::PictureOp> pictures = Session().Podglad.Current().Page().Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0].x, 100);
    EXPECT_DOUBLE_EQ(pictures[0].y, 0);
    EXPECT_DOUBLE_EQ(pictures[0].width, 10900);
    try {
        p.PrintPicture(vb::App::DataHome() + QStringLiteral("/brak.gif"), 0, 0, 100, 100);
        FAIL() << "a missing picture must fail";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

TEST_F(Primitives, PageMetricsAreThePrintersAlsoForThePreview)
{
    printer::Printer &device = Printer();
    for (int destination : {CelDrukarka, CelPodglad}) {
        Printout p = printout(destination);
        p.SetOrigin(400, 200);
        EXPECT_EQ(p.GetPageWidth(), std::lround(device.ScaleWidth() - 400 - 100));
        EXPECT_DOUBLE_EQ(p.GetPageHeight(), device.ScaleHeight() - 200 - 100);
        p.SetFont(10);
        p.PrintText(QStringLiteral("x"), 0, 1000);
        const printer::Canvas &target = destination == CelDrukarka ? static_cast<const printer::Canvas &>(device)
                                                                   : Session().Podglad.Current();
        EXPECT_EQ(p.GetCurrentY(), std::lround(1000 + target.TextHeight()));
    }
    device.KillDoc();
}

TEST_F(Primitives, AnyOtherDestinationDrawsNothingAndRaisesNothing)
{
    printer::SimulatePrinters({Device(QStringLiteral("Zepsuta"), true, false)});
    Printout p = printout(7);
    p.SetOrigin(400, 200);
    p.SetFont(10, true);
    EXPECT_EQ(p.PrintText(QStringLiteral("x"), 0, 0), QStringLiteral("x"));
    p.PrintLine(0, 0, 100, 100);
    p.NewPage();
    p.EndPrint();
    EXPECT_EQ(p.GetCurrentY(), 0);
    EXPECT_TRUE(Session().Podglad.Current().Page().ops.empty());
}

TEST_F(Primitives, PreviewPagesGrowWithoutLimitAndKeepTheDocumentsFont)
{
    Printout p = printout(CelPodglad);
    p.SetOrientation(2);
    p.SetFont(14, true);
    for (int i = 0; i < 300; ++i) {
        p.PrintText(QString::number(i + 1), 0, 0);
        p.NewPage();
    }
    p.PrintText(QStringLiteral("ostatnia"), 0, 0);
    const PreviewPages &pages = Session().Podglad;
    EXPECT_EQ(pages.IleKartek(), 301);
    EXPECT_EQ(pages.NrKartki(), 300);
    const printer::TextOp last = pages.Current().Page().Texts().at(0);
    EXPECT_DOUBLE_EQ(last.font.size, 14) << "a new page keeps the font, as the next sheet of paper does";
    EXPECT_TRUE(last.font.bold);
    EXPECT_TRUE(pages.Current().Page().IsLandscape()) << "new pages take page 0's size";
    p.EndPrint();
    EXPECT_EQ(pages.NrKartki(), 0);
    EXPECT_EQ(pages.Label(), QStringLiteral("1/301"));
    EXPECT_TRUE(FindText(pages.Page(299).Page(), QStringLiteral("300")));
}

TEST_F(Primitives, EndPrintOfThePreviewShowsTheFirstPageWithoutAFooter)
{
    Printout p = printout(CelPodglad);
    for (int i = 0; i < 3; ++i)
        p.NewPage();
    p.EndPrint();
    EXPECT_EQ(Session().Podglad.Label(), QStringLiteral("1/4"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Session().Podglad.Page(i).Page().Texts().empty());
}

TEST_F(Primitives, TheFooterStandsOnThePrintersLastPageOnly)
{
    Printout p = printout(CelDrukarka);
    p.SetOrigin(400, 200);
    p.SetFont(10, true);
    p.PrintText(QStringLiteral("strona 1"), 0, 0);
    p.NewPage();
    p.PrintText(QStringLiteral("strona 2"), 0, 0);
    const double lineHeight = Printer().TextHeight(QStringLiteral("Wy"));
    const std::int32_t pageWidth = p.GetPageWidth();
    p.EndPrint();

    ASSERT_EQ(Printer().Jobs().size(), 1u);
    const printer::Document &doc = Printer().Jobs()[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_FALSE(FindText(doc.pages[0], QStringLiteral("- wer. 1.26.3")));
    const std::optional<printer::TextOp> footer = FindText(doc.pages[1], QStringLiteral("- wer. 1.26.3"));
    ASSERT_TRUE(footer);
    EXPECT_DOUBLE_EQ(footer->font.size, 6);
    EXPECT_FALSE(footer->font.bold);
    EXPECT_DOUBLE_EQ(footer->y, 200 + vb::CInt(vb::Variant(Printer().ScaleHeight() - 200 - lineHeight)));
    const double footerWidth = Printer().TextWidth(footer->text);
    EXPECT_DOUBLE_EQ(footer->x, 400 + vb::CLng(vb::Variant(pageWidth / 2.0)) - std::lround(footerWidth) / 2);
}

TEST_F(Primitives, TwoSidedPrintingSendsTheFrontsFirstAndAsksToTurnTheSheets)
{
    Printout p = printout(CelDrukarka);
    p.PrintText(QStringLiteral("przód"), 0, 0);
    DialogScript::expectMsgBox(forms::vbOK);
    p.NewPage(QStringLiteral("msg"));
    EXPECT_EQ(Printer().Jobs().size(), 1u) << "the fronts are out before the message";
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Po wydrukowaniu przełóż kartkę na drugą stronę."));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Druk dwustronny"));
    EXPECT_EQ(DialogScript::last().icon(), forms::vbInformation);
    p.PrintText(QStringLiteral("tył"), 0, 0);
    p.NewPage(QStringLiteral("POPRAWKA"));   // ends the job without a message
    p.PrintText(QStringLiteral("korekta"), 0, 0);
    p.EndPrint();
    ASSERT_EQ(Printer().Jobs().size(), 3u);
    EXPECT_TRUE(FindText(Printer().Jobs()[1].pages[0], QStringLiteral("tył")));

    // The preview just goes on to the next page.
    Printout screen = printout(CelPodglad);
    screen.NewPage(QStringLiteral("msg"));
    EXPECT_EQ(Session().Podglad.IleKartek(), 2);
}

TEST_F(Primitives, OrientationTurnsThePrinterAndSizesThePreviewPage)
{
    Printout p = printout(CelPodglad);
    p.SetOrientation(2);
    EXPECT_EQ(Printer().Orientation(), 2) << "the printer turns also for the preview";
    EXPECT_DOUBLE_EQ(Session().Podglad.Current().Width(), 16838);
    EXPECT_DOUBLE_EQ(Session().Podglad.Current().Height(), 11906);
    p.SetOrientation(1);
    EXPECT_DOUBLE_EQ(Session().Podglad.Current().Width(), 11906);

    printer::DeviceInfo portraitOnly = Device(QStringLiteral("Pionowa"));
    portraitOnly.landscape = false;
    printer::SimulatePrinters({portraitOnly});
    Printout paper = printout(CelDrukarka);
    DialogScript::expectMsgBox(forms::vbOK);
    paper.SetOrientation(2);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie mogę zmienić orientacji"));
    EXPECT_EQ(DialogScript::last().icon(), forms::vbExclamation);
    EXPECT_EQ(Printer().Orientation(), 1);
    paper.PrintText(QStringLiteral("dalej pionowo"), 0, 0);
    paper.EndPrint();
    EXPECT_FALSE(Printer().Jobs().at(0).pages.at(0).IsLandscape());
}

TEST_F(Primitives, APreviewWithoutAWorkingPrinterMeasuresADefaultA4Page)
{
    printer::SimulatePrinters({Device(QStringLiteral("Zepsuta"), true, false)});
    Printout p = printout(CelPodglad);
    p.SetOrientation(2);
    p.SetOrigin(400, 200);
    EXPECT_DOUBLE_EQ(Session().Podglad.Current().Width(), 16838);
    EXPECT_EQ(p.GetPageWidth(), std::lround(DefaultPagePrinter().ScaleWidth() - 500));
    p.SetOrientation(1);
    EXPECT_THROW(printout(CelDrukarka).GetPageWidth(), vb::VbError) << "the printer itself still fails";
}

TEST_F(Primitives, AStopAskedForEndsThePrintOutAtTheNextPageBreak)
{
    std::vector<int> seen;
    SetProgressHandler([&](int pages) {
        seen.push_back(pages);
        if (pages == 2)
            Session().WydrukStop = -1;
    });
    Printout p = printout(CelPodglad);
    p.NewPage();
    try {
        p.NewPage();
        FAIL() << "the stop was not raised";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), ErrPrintStopped);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(Session().Podglad.IleKartek(), 2);
}

} // namespace
