// vostira's print entry and primitives on the shared print session: measures, positions, the
// preview without a page limit, and the amount in words in a field of a few lines.
#include "shell_support.h"
#include "common/print/session.h"
#include "vostira/shell/druk.h"
#include "vostira/shell/fieldcheck.h"
#include "platform/forms/controls.h"

namespace {

using common::print::Session;
using printtest::FindText;
using vostiratest::Vostira;

// Runs a body in the preview (or on the printer) without the copies dialog.
bool run(std::function<void(vostira::Druk &)> body, int destination = 1, int orientation = 1)
{
    vostira::RegisterBody(QStringLiteral("test"), std::move(body));
    return vostira::DrukujWydruk(QStringLiteral("test"), vb::Variant(0), orientation, destination, true);
}

TEST_F(Vostira, TextIsPlacedFromTheOriginByItsAlignment)
{
    Session().MarginesDruku = {10, 3};
    double width = 0;
    ASSERT_TRUE(run([&](vostira::Druk &d) {
        d.SetOrigin(400, 200);
        EXPECT_EQ(967, Session().PoczatekX);
        EXPECT_EQ(370, Session().PoczatekY) << "370.1 rounded";
        d.SetFont(10);
        width = d.Printout().TextWidth(QStringLiteral("Kwota"));
        d.PrintText(QStringLiteral("Kwota"), 1000, 100, 1);
        d.PrintText(QStringLiteral("Kwota"), 1000, 500, 2);
        d.PrintText(QStringLiteral("pierwsza"));
        d.PrintText(QStringLiteral("druga"));
        d.EndPrint();
    }));
    const printer::RecordedPage &page = Session().Podglad.Page(0).Page();
    std::vector<printer::TextOp> kwota;
    for (const printer::TextOp &t : page.Texts())
        if (t.text == QStringLiteral("Kwota"))
            kwota.push_back(t);
    ASSERT_EQ(2u, kwota.size());
    EXPECT_NEAR(967 + 1000 - width, kwota[0].x, 0.001);
    EXPECT_DOUBLE_EQ(470, kwota[0].y);
    EXPECT_DOUBLE_EQ(967 + 1000 - std::int32_t(vb::CLng(vb::Variant(width))) / 2, kwota[1].x);
    const auto first = FindText(page, QStringLiteral("pierwsza")), second = FindText(page, QStringLiteral("druga"));
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(967, first->x);
    EXPECT_DOUBLE_EQ(967, second->x);
    EXPECT_GT(second->y, first->y);
}

TEST_F(Vostira, MeasuresOfThePreviewAndThePrinter)
{
    std::int32_t onPreview = 0, onPrinter = 0, pageWidth = 0;
    printer::Printer &device = printtest::Printer();
    device.SetKeepJobs(true);
    ASSERT_TRUE(run([&](vostira::Druk &d) {
        d.SetOrigin(300, 0);
        d.SetFont(12);
        onPreview = d.GetLineHeight();
        pageWidth = d.GetPageWidth();
        d.PrintText(QStringLiteral("x"), 0, 0);
        d.EndPrint();
    }));
    EXPECT_EQ(std::int32_t(vb::CLng(vb::Variant(device.Width() - 600))), pageWidth) << "the printer's paper, also in the preview";
    ASSERT_TRUE(run(
        [&](vostira::Druk &d) {
            d.SetOrigin(300, 0);
            d.SetFont(12);
            onPrinter = d.GetLineHeight();
            d.PrintText(QStringLiteral("x"), 0, 0);
            d.EndPrint();
        },
        0));
    EXPECT_EQ(onPrinter - 35, onPreview);
    ASSERT_EQ(1u, device.Jobs().size());
    for (const printer::RecordedPage &p : device.Jobs()[0].pages)
        for (const printer::TextOp &t : p.Texts())
            EXPECT_FALSE(t.text.startsWith(QStringLiteral("- wer."))) << "the forms end without a footer";
}

TEST_F(Vostira, PreviewHasNoPageLimit)
{
    ASSERT_TRUE(run([](vostira::Druk &d) {
        d.SetOrigin(0, 0);
        for (int i = 1; i < 300; ++i) {
            d.PrintText(QStringLiteral("Strona %1").arg(i), 0, 0);
            d.NewPage();
        }
        d.PrintText(QStringLiteral("Strona 300"), 0, 0);
        d.EndPrint();
    }));
    EXPECT_EQ(300, Session().Podglad.IleKartek());
    EXPECT_EQ(QStringLiteral("1/300"), Session().Podglad.Label());
    EXPECT_TRUE(FindText(Session().Podglad.Page(299).Page(), QStringLiteral("Strona 300")));
}

TEST_F(Vostira, LinesAndBoxesAreDrawnFromTheOriginInTheirStyleAndColour)
{
    ASSERT_TRUE(run([](vostira::Druk &d) {
        d.SetOrigin(100, 50);
        d.PrintLine(0, 0, 1000, 0);
        d.PrintLine(0, 100, 1000, 400, true, 1, 0xFF);
        d.PrintFilledBox(10, 10, 20, 20, 0, 0xC0C0C0);
        d.EndPrint();
    }));
    const printer::RecordedPage &page = Session().Podglad.Page(0).Page();
    std::vector<printer::LineOp> lines;
    std::vector<printer::BoxOp> boxes;
    for (const printer::Op &op : page.ops) {
        if (const auto *l = std::get_if<printer::LineOp>(&op))
            lines.push_back(*l);
        if (const auto *b = std::get_if<printer::BoxOp>(&op))
            boxes.push_back(*b);
    }
    ASSERT_EQ(1u, lines.size());
    EXPECT_DOUBLE_EQ(100, lines[0].x1);
    EXPECT_DOUBLE_EQ(1100, lines[0].x2);
    EXPECT_DOUBLE_EQ(50, lines[0].y1);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_FALSE(boxes[0].filled);
    EXPECT_EQ(1, boxes[0].style);
    EXPECT_EQ(QColor(255, 0, 0), boxes[0].color);
    EXPECT_DOUBLE_EQ(450, boxes[0].y2);
    EXPECT_TRUE(boxes[1].filled);
    EXPECT_EQ(QColor(0xC0, 0xC0, 0xC0), boxes[1].color);
}

TEST_F(Vostira, WithoutATargetNothingIsMeasured)
{
    common::print::Printout p(Session(), printtest::Printer());
    Session().WydrukCel = 5;
    vostira::Druk d(p);
    EXPECT_EQ(500, d.AlignRight(QStringLiteral("abc"), 500));
    EXPECT_EQ(500, d.CenterInWidth(QStringLiteral("abc"), 1001)) << "500.5 to the even neighbour";
    EXPECT_EQ(0, d.GetLineHeight());
    std::int32_t y = 100;
    d.PrintAmountInWords(vb::Currency::fromRaw(12345600), 0, y, 3000);
    EXPECT_EQ(100, y);
}

class AmountInWords : public Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        Session().WydrukCel = common::print::CelPodglad;
        printout_ = std::make_unique<common::print::Printout>(Session(), printtest::Printer());
        printout_->SetOrigin(200, 100);
        printout_->SetFont(10);
    }
    std::vector<printer::TextOp> lines() const { return Session().Podglad.Current().Page().Texts(); }
    std::unique_ptr<common::print::Printout> printout_;
};

TEST_F(AmountInWords, IsBrokenAtBlanksIntoLinesAboutTheFieldsWidth)
{
    vostira::Druk d(*printout_);
    const double lineHeight = vb::CLng(vb::Variant(Session().Podglad.Current().TextHeight(QStringLiteral("Wy"))));
    struct Case {
        std::int64_t raw;
        std::int32_t width;
        std::size_t lines;
    };
    const Case cases[] = {
        {12345600, 20000, 1},   // one line in a wide field
        {12345600, 2500, 2},    // at least two lines in a narrow one
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        Session().Podglad.Reset();
        std::int32_t y = 300;
        d.PrintAmountInWords(vb::Currency::fromRaw(c.raw), 10, y, c.width);
        const std::vector<printer::TextOp> printed = lines();
        if (c.width > 10000)
            ASSERT_EQ(c.lines, printed.size());
        else
            ASSERT_GE(printed.size(), c.lines);
        QStringList words;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            EXPECT_DOUBLE_EQ(210, printed[i].x);
            EXPECT_DOUBLE_EQ(400 + lineHeight * double(i), printed[i].y);
            EXPECT_FALSE(printed[i].text.startsWith(u' '));
            words << printed[i].text;
        }
        EXPECT_EQ(QStringLiteral("jeden tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy"), words.join(u' '));
        EXPECT_EQ(300 + std::int32_t(lineHeight * double(printed.size())), y);
    }
}

TEST_F(AmountInWords, MoreThanFiveLinesPrintsFiveAndSaysSo)
{
    vostira::Druk d(*printout_);
    forms::DialogScript::expectMsgBox(forms::vbOK);
    std::int32_t y = 0;
    d.PrintAmountInWords(vb::Currency::fromRaw(7777777777770000), 0, y, 1800);
    EXPECT_EQ(5u, lines().size());
    EXPECT_EQ(QStringLiteral("Druk słownie - Za mało wierszy!"), forms::DialogScript::last().prompt);
}

TEST_F(AmountInWords, AmountBeyondTheRangeIsAMessageAndItsFigures)
{
    vostira::Druk d(*printout_);
    forms::DialogScript::expectMsgBox(forms::vbOK);
    std::int32_t y = 0;
    d.PrintAmountInWords(vb::Currency::fromRaw(10000000000000000), 0, y, 20000);
    EXPECT_EQ(QStringLiteral("Przekroczony zakres"), forms::DialogScript::last().title);
    ASSERT_EQ(1u, lines().size());
    EXPECT_TRUE(lines()[0].text.contains(QStringLiteral("1000000000000")));
}

TEST_F(AmountInWords, FieldTooNarrowForAWordIsAnError)
{
    vostira::Druk d(*printout_);
    std::int32_t y = 0;
    EXPECT_THROW(d.PrintAmountInWords(vb::Currency::fromRaw(12345600), 0, y, 100), vb::VbError);
    EXPECT_THROW(d.PrintAmountInWords(vb::Currency::fromRaw(12345600), 0, y, 0), vb::VbError);
}

TEST_F(Vostira, YearListRunsFrom1995AndShowsTheCurrentYear)
{
    forms::Form form(QStringLiteral("frmLata"));
    form.createControls({{forms::Kind::ComboBox, "lstRok", -1, "", 0, 0, 1200, 315}});
    forms::ComboBox *combo = nullptr;
    form.bind(combo, QStringLiteral("lstRok"));
    combo->SetStyle(forms::vbComboDropdownList);
    vostira::FillYearCombo(*combo);
    EXPECT_EQ(30, combo->ListCount()) << "1995 .. 2024";
    EXPECT_EQ(QStringLiteral("1995"), combo->List(0));
    EXPECT_EQ(QStringLiteral("2024"), combo->Text());
    vostira::FillYearCombo(*combo);
    EXPECT_EQ(60, combo->ListCount());
    EXPECT_EQ(29, combo->ListIndex()) << "the first item of the year";
}

} // namespace
