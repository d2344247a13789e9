// The drawing surface: measuring with the print fonts, the current position, and what each
// drawing call records.
#include "platform/printer/canvas.h"
#include "platform/printer/fonts.h"
#include "platform/printer/printer.h"
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace printer;

namespace {

DeviceInfo testDevice(const QString &name = QStringLiteral("Test"))
{
    DeviceInfo d;
    d.DeviceName = name;
    d.kind = DeviceInfo::Simulated;
    return d;
}

template <class F>
int canvasErrorNumber(F &&f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return e.Number();
    }
    return 0;
}

} // namespace

TEST(PrintFonts, NamesOfTheLayoutsDrawInTheLiberationFaces)
{
    const struct { const char *name; const char *family; } cases[] = {
        {"Arial", "Liberation Sans"},          {"ARIAL CE", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},  {"Times New Roman", "Liberation Serif"},
        {"Times New Roman CE", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Courier New CE", "Liberation Mono"}, {"No Such Face 123", "Liberation Sans"},
        {"", "Liberation Sans"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PrintFamily(QString::fromUtf8(c.name)), QString::fromUtf8(c.family)) << c.name;
        // The face really is there, so that widths do not depend on a substitute.
        FontSpec spec;
        spec.name = QString::fromUtf8(c.name);
        EXPECT_EQ(QFontInfo(PrintFont(spec)).family(), QString::fromUtf8(c.family)) << c.name;
    }
}

TEST(PrintFonts, TextWidthHasArialsMetricsInTwips)
{
    Printer p(testDevice());
    p.SetFontName(QStringLiteral("Arial"));
    p.SetFontSize(10);
    // Arial's digits are 1139/2048 em wide; 10 points = 200 twips.
    const double digits = p.TextWidth(QStringLiteral("1234567890"));
    EXPECT_NEAR(digits, 10 * 1139.0 / 2048 * 200, 0.5);

    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(200);
    liberation.setKerning(false);
    liberation.setHintingPreference(QFont::PreferNoHinting);
    const QString text = QStringLiteral("Zażółć gęślą jaźń 1 234,50 zł");
    EXPECT_DOUBLE_EQ(p.TextWidth(text), QFontMetricsF(liberation).horizontalAdvance(text));
    EXPECT_GT(p.TextWidth(text), 0);
    EXPECT_DOUBLE_EQ(p.TextWidth(text), p.TextWidth(text));

    p.SetFontName(QStringLiteral("Arial CE"));
    EXPECT_DOUBLE_EQ(p.TextWidth(QStringLiteral("1234567890")), digits);
    p.SetFontSize(20);
    EXPECT_NEAR(p.TextWidth(QStringLiteral("1234567890")), 2 * digits, 0.5);
    p.SetFontSize(10);
    p.SetFontBold(true);
    EXPECT_GT(p.TextWidth(QStringLiteral("Wydruk")), 0);
    p.SetFontBold(false);
    const double regular = p.TextWidth(QStringLiteral("Wydruk"));
    p.SetFontBold(true);
    EXPECT_GT(p.TextWidth(QStringLiteral("Wydruk")), regular);

    // Courier New: every character 1229/2048 em.
    p.SetFontBold(false);
    p.SetFontName(QStringLiteral("Courier New CE"));
    EXPECT_NEAR(p.TextWidth(QStringLiteral("iWm")), 3 * 1229.0 / 2048 * 200, 0.5);
}

TEST(PrintFonts, TextHeightIsOneLineWithLeading)
{
    Printer p(testDevice());
    p.SetFontName(QStringLiteral("Arial"));
    p.SetFontSize(10);
    // Arial: ascent 1854, descent 434, line gap 67 (units of 2048 em).
    EXPECT_NEAR(p.TextHeight(QStringLiteral("Wy")), (1854 + 434 + 67) / 2048.0 * 200, 0.5);
    EXPECT_DOUBLE_EQ(p.TextHeight(), p.TextHeight(QStringLiteral("Wy")));
    p.SetFontSize(8);
    EXPECT_NEAR(p.TextHeight(QStringLiteral("Wy")), (1854 + 434 + 67) / 2048.0 * 160, 0.5);
}

TEST(Canvas, PrintRecordsTheTextAndMovesToTheNextLine)
{
    Printer p(testDevice());
    p.SetFontName(QStringLiteral("Arial CE"));
    p.SetFontSize(12);
    p.SetFontBold(true);
    p.SetForeColor(0x0000FF);
    p.SetCurrentX(1000);
    p.SetCurrentY(2000);
    const double h = p.TextHeight();
    p.PrintText(QStringLiteral("Pierwsza"));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 2000 + h);

    // Print text; keeps the line and goes on behind the text.
    p.SetFontBold(false);
    p.PrintText(QStringLiteral("Druga "), false);
    EXPECT_DOUBLE_EQ(p.CurrentX(), p.TextWidth(QStringLiteral("Druga ")));
    EXPECT_DOUBLE_EQ(p.CurrentY(), 2000 + h);
    p.PrintText(QStringLiteral("dalej"));
    EXPECT_DOUBLE_EQ(p.CurrentY(), 2000 + 2 * h);

    const std::vector<TextOp> texts = p.OpenDocument()->pages.at(0).Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Pierwsza"));
    EXPECT_DOUBLE_EQ(texts[0].x, 1000);
    EXPECT_DOUBLE_EQ(texts[0].y, 2000);
    EXPECT_EQ(texts[0].font.name, QStringLiteral("Arial CE"));
    EXPECT_DOUBLE_EQ(texts[0].font.size, 12);
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].color, QColor(255, 0, 0));
    EXPECT_FALSE(texts[1].font.bold);
    EXPECT_DOUBLE_EQ(texts[1].x, 0);
    EXPECT_DOUBLE_EQ(texts[2].x, p.TextWidth(QStringLiteral("Druga ")));
    EXPECT_DOUBLE_EQ(texts[2].y, 2000 + h);
}

TEST(Canvas, LinesAndBoxesAreRecordedWithStyleAndColour)
{
    Printer p(testDevice());
    p.Line(100, 200, 5000, 200);
    EXPECT_DOUBLE_EQ(p.CurrentX(), 5000);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 200);
    p.SetDrawStyle(vbDash);
    p.SetDrawWidth(3);
    p.Line(100, 300, 100, 900, 0x00FF00);
    p.SetDrawStyle(vbSolid);
    p.SetDrawWidth(1);
    p.Line(5000, 4000, 1000, 3000, std::nullopt, Shape::B);
    p.Line(1000, 5000, 2000, 5500, vbButtonFace, Shape::BF);

    const RecordedPage &page = p.OpenDocument()->pages.at(0);
    const std::vector<LineOp> lines = page.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 100);
    EXPECT_DOUBLE_EQ(lines[0].y1, 200);
    EXPECT_DOUBLE_EQ(lines[0].x2, 5000);
    EXPECT_DOUBLE_EQ(lines[0].y2, 200);
    EXPECT_EQ(lines[0].color, QColor(Qt::black));
    EXPECT_EQ(lines[0].style, vbSolid);
    EXPECT_EQ(lines[0].width, 1);
    EXPECT_EQ(lines[1].style, vbDash);
    EXPECT_EQ(lines[1].width, 3);
    EXPECT_EQ(lines[1].color, QColor(0, 255, 0));

    const std::vector<BoxOp> boxes = page.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(boxes[0].filled);
    EXPECT_DOUBLE_EQ(boxes[0].x1, 5000);
    EXPECT_DOUBLE_EQ(boxes[0].y2, 3000);
    EXPECT_EQ(boxes[0].fillStyle, vbFSTransparent);
    EXPECT_TRUE(boxes[1].filled);
    EXPECT_EQ(boxes[1].color, QColor(192, 192, 192));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 2000);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 5500);
}

TEST(Canvas, ValuesOutsideAPropertysRangeRaise380AndChangeNothing)
{
    Printer p(testDevice());
    EXPECT_EQ(canvasErrorNumber([&] { p.SetDrawStyle(7); }), err::InvalidPropertyValue);
    EXPECT_EQ(canvasErrorNumber([&] { p.SetDrawStyle(-1); }), err::InvalidPropertyValue);
    EXPECT_EQ(canvasErrorNumber([&] { p.SetFillStyle(8); }), err::InvalidPropertyValue);
    EXPECT_EQ(canvasErrorNumber([&] { p.SetDrawWidth(0); }), err::InvalidPropertyValue);
    EXPECT_EQ(canvasErrorNumber([&] { p.SetFontSize(0); }), err::InvalidPropertyValue);
    EXPECT_EQ(canvasErrorNumber([&] { p.SetForeColor(0x01000000); }), err::InvalidPropertyValue);
    EXPECT_EQ(canvasErrorNumber([&] { p.SetForeColor(0x80000050); }), err::InvalidPropertyValue);
    EXPECT_EQ(canvasErrorNumber([&] { p.Line(0, 0, 10, 10, 0x80000019); }), err::InvalidPropertyValue);
    EXPECT_EQ(p.DrawStyle(), vbSolid);
    EXPECT_EQ(p.FillStyle(), vbFSTransparent);
    EXPECT_EQ(p.DrawWidth(), 1);
    EXPECT_DOUBLE_EQ(p.FontSize(), 10);
    EXPECT_EQ(p.ForeColor(), 0u);
    EXPECT_EQ(p.OpenDocument(), nullptr);   // the refused line drew nothing
}

TEST(Colors, RgbValuesAndSystemColours)
{
    const struct { OleColor value; QColor color; } cases[] = {
        {0x000000, QColor(0, 0, 0)},       {0x0000FF, QColor(255, 0, 0)},
        {0x00FF00, QColor(0, 255, 0)},     {0xFF0000, QColor(0, 0, 255)},
        {0x123456, QColor(0x56, 0x34, 0x12)}, {vbButtonFace, QColor(192, 192, 192)},
        {vbWindowBackground, QColor(255, 255, 255)}, {vbWindowText, QColor(0, 0, 0)},
        {vbHighlight, QColor(0, 0, 128)},  {vbInfoBackground, QColor(255, 255, 225)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToQColor(c.value), c.color) << std::hex << c.value;
}

TEST(Canvas, PicturesAreLoadedAndRecordedOrRefusedWithAClearError)
{
    Printer p(testDevice());
    const QString dir = qEnvironmentVariable("LIDRANO_HOME");
    const QString missing = dir + QStringLiteral("/brak.gif");
    vb::VbError error(0, QString());
    try {
        p.PaintPicture(missing, 100, 0, 10900.0, 15300.0);
        FAIL() << "a missing picture must raise";
    } catch (const vb::VbError &e) {
        error = e;
    }
    EXPECT_EQ(error.Number(), err::FileNotFound);
    EXPECT_TRUE(error.Description().contains(missing));

    const QString notAPicture = dir + QStringLiteral("/zepsuty.gif");
    {
        QFile f(notAPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no picture");
    }
    EXPECT_EQ(canvasErrorNumber([&] { p.PaintPicture(notAPicture, 0, 0); }), err::InvalidPicture);
    EXPECT_EQ(p.OpenDocument(), nullptr);

    // The program goes on: a good picture afterwards is drawn at its given or own size.
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setDotsPerMeterX(3780);   // 96 dpi
    image.setDotsPerMeterY(3780);
    const QString good = dir + QStringLiteral("/obraz.png");
    ASSERT_TRUE(image.save(good));
    p.PaintPicture(good, 100, 0, 10900.0, 15300.0);
    p.PaintPicture(good, 200, 300);
    const std::vector<PictureOp> pictures = p.OpenDocument()->pages.at(0).Pictures();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_DOUBLE_EQ(pictures[0].x, 100);
    EXPECT_DOUBLE_EQ(pictures[0].width, 10900);
    EXPECT_DOUBLE_EQ(pictures[0].height, 15300);
    EXPECT_NEAR(pictures[1].width, 96 * 15, 2);
    EXPECT_NEAR(pictures[1].height, 48 * 15, 1);
    EXPECT_EQ(pictures[1].image.size(), QSize(96, 48));
}

TEST(PreviewPage, DrawsLikeThePrinterOnOnePage)
{
    PreviewPage page;
    int changes = 0;
    page.SetOnChange([&] { ++changes; });
    page.SetWidth(16838);
    page.SetHeight(11906);
    EXPECT_DOUBLE_EQ(page.ScaleWidth(), 16838);
    page.SetFontName(QStringLiteral("Arial CE"));
    page.SetFontSize(10);
    page.SetCurrentY(500);
    page.PrintText(QStringLiteral("Podgląd"));
    page.Line(0, 0, 1000, 0);
    EXPECT_EQ(page.Page().Texts().size(), 1u);
    EXPECT_EQ(page.Page().Lines().size(), 1u);
    EXPECT_DOUBLE_EQ(page.Page().Texts()[0].y, 500);
    EXPECT_TRUE(page.Page().IsLandscape());
    EXPECT_GE(changes, 4);

    // Same font, same widths as on the printer.
    Printer p(testDevice());
    p.SetFontName(QStringLiteral("Arial CE"));
    p.SetFontSize(10);
    EXPECT_DOUBLE_EQ(page.TextWidth(QStringLiteral("Podgląd")), p.TextWidth(QStringLiteral("Podgląd")));

    page.Cls();
    EXPECT_TRUE(page.Page().ops.empty());
    EXPECT_DOUBLE_EQ(page.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(page.CurrentY(), 0);
}
