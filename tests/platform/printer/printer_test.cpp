// The Printer: pages and documents, orientation and copies as the device allows them, the
// Printers collection, and the back ends (PDF file, system printer path, image, preview).
#include "platform/printer/preview.h"
#include "platform/printer/printer.h"
#include "platform/printer/render.h"
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace printer;

namespace {

DeviceInfo device(const QString &name)
{
    DeviceInfo d;
    d.DeviceName = name;
    d.kind = DeviceInfo::Simulated;
    return d;
}

template <class F>
int errorNumber(F &&f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return e.Number();
    }
    return 0;
}

QString tempFile(const QString &name) { return qEnvironmentVariable("LIDRANO_HOME") + QLatin1Char('/') + name; }

int pdfPageCount(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    if (!data.startsWith("%PDF-"))
        return -2;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(data).count(page));
}

int nonWhitePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}

// A two-page print-out as a print body draws it.
void drawTwoPages(Printer &p)
{
    p.SetFontName(QStringLiteral("Arial CE"));
    p.SetFontSize(10);
    p.SetCurrentX(500);
    p.SetCurrentY(500);
    p.PrintText(QStringLiteral("Strona pierwsza"));
    p.Line(500, 800, 8000, 800);
    p.NewPage();
    p.SetFontSize(8);
    p.SetFontBold(true);
    p.SetCurrentX(600);
    p.SetCurrentY(700);
    p.PrintText(QStringLiteral("Strona druga"));
    p.Line(600, 1000, 8000, 2000, std::nullopt, Shape::B);
    p.EndDoc();
}

} // namespace

TEST(Printer, PaperAndPrintableAreaFollowTheOrientation)
{
    Printer p(device(QStringLiteral("A4")));
    EXPECT_EQ(p.ScaleMode(), vbTwips);
    EXPECT_EQ(p.Orientation(), vbPRORPortrait);
    EXPECT_DOUBLE_EQ(p.Width(), 11906);
    EXPECT_DOUBLE_EQ(p.Height(), 16838);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 11906 - 480);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 16838 - 480);
    p.SetOrientation(vbPRORLandscape);
    EXPECT_EQ(p.Orientation(), vbPRORLandscape);
    EXPECT_DOUBLE_EQ(p.Width(), 16838);
    EXPECT_DOUBLE_EQ(p.Height(), 11906);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 16838 - 480);
    EXPECT_EQ(errorNumber([&] { p.SetOrientation(3); }), err::InvalidPropertyValue);
    EXPECT_EQ(p.Orientation(), vbPRORLandscape);
}

TEST(Printer, ADriverThatRefusesLandscapeRaises483AndThePrintOutGoesOn)
{
    DeviceInfo d = device(QStringLiteral("Portrait only"));
    d.landscape = false;
    Printer p(d);
    EXPECT_EQ(errorNumber([&] { p.SetOrientation(vbPRORLandscape); }), err::NotSupported);
    EXPECT_EQ(p.Orientation(), vbPRORPortrait);
    EXPECT_DOUBLE_EQ(p.Width(), 11906);
    p.SetOrientation(vbPRORPortrait);   // no change asked: no error
    p.PrintText(QStringLiteral("dalej"));
    p.EndDoc();
    ASSERT_EQ(p.Jobs().size(), 1u);
    EXPECT_FALSE(p.Jobs()[0].pages[0].IsLandscape());
}

TEST(Printer, TurningThePaperAppliesToAnEmptyPageElseFromTheNextPage)
{
    Printer p(device(QStringLiteral("A4")));
    p.PrintText(QStringLiteral("pionowo"));
    p.SetOrientation(vbPRORLandscape);      // page 1 is drawn on: it stays portrait
    p.NewPage();
    p.SetOrientation(vbPRORPortrait);       // page 2 is empty: it turns back
    p.SetOrientation(vbPRORLandscape);
    p.PrintText(QStringLiteral("poziomo"));
    p.EndDoc();
    const Document &doc = p.Jobs().at(0);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_FALSE(doc.pages[0].IsLandscape());
    EXPECT_TRUE(doc.pages[1].IsLandscape());
    EXPECT_DOUBLE_EQ(doc.pages[1].width, 16838);
}

TEST(Printer, CopiesAreTakenOrRefusedAsTheDriverDoes)
{
    Printer p(device(QStringLiteral("Copies")));
    EXPECT_TRUE(p.TakesCopies());
    EXPECT_EQ(p.Copies(), 1);
    p.SetCopies(3);
    EXPECT_EQ(p.Copies(), 3);
    EXPECT_EQ(errorNumber([&] { p.SetCopies(0); }), err::InvalidPropertyValue);
    EXPECT_EQ(errorNumber([&] { p.SetCopies(-2); }), err::InvalidPropertyValue);
    EXPECT_EQ(p.Copies(), 3);
    p.PrintText(QStringLiteral("x"));
    p.EndDoc();
    EXPECT_EQ(p.Jobs().at(0).copies, 3);

    DeviceInfo d = device(QStringLiteral("No copies"));
    d.takesCopies = false;
    Printer q(d);
    EXPECT_FALSE(q.TakesCopies());
    EXPECT_EQ(errorNumber([&] { q.SetCopies(3); }), err::NotSupported);
    EXPECT_EQ(q.Copies(), 1);
}

TEST(Printer, NewPageCountsPagesAndEndDocSendsOneDocument)
{
    Printer p(device(QStringLiteral("Pages")));
    EXPECT_EQ(p.Page(), 1);
    EXPECT_EQ(p.OpenDocument(), nullptr);
    p.PrintText(QStringLiteral("1"));
    p.SetCurrentX(300);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 0);
    p.PrintText(QStringLiteral("2"));
    p.NewPage();
    p.PrintText(QStringLiteral("3"));
    EXPECT_EQ(p.OpenDocument()->pages.size(), 3u);
    // A NewPage right before EndDoc adds no blank sheet.
    p.NewPage();
    p.EndDoc();
    EXPECT_EQ(p.Page(), 1);
    EXPECT_EQ(p.OpenDocument(), nullptr);
    ASSERT_EQ(p.Jobs().size(), 1u);
    ASSERT_EQ(p.Jobs()[0].pages.size(), 3u);
    EXPECT_EQ(p.Jobs()[0].pages[2].Texts().at(0).text, QStringLiteral("3"));
    EXPECT_EQ(p.Jobs()[0].deviceName, QStringLiteral("Pages"));

    // NewPage before anything was drawn leaves page 1 blank; the next drawing opens a new job.
    p.NewPage();
    p.PrintText(QStringLiteral("po pustej"));
    p.EndDoc();
    ASSERT_EQ(p.Jobs().size(), 2u);
    ASSERT_EQ(p.Jobs()[1].pages.size(), 2u);
    EXPECT_TRUE(p.Jobs()[1].pages[0].ops.empty());

    // EndDoc without a document sends nothing; KillDoc drops the open one.
    p.EndDoc();
    p.PrintText(QStringLiteral("porzucony"));
    p.KillDoc();
    p.EndDoc();
    EXPECT_EQ(p.Jobs().size(), 2u);
    EXPECT_EQ(p.Page(), 1);
}

TEST(Printer, ABrokenPrinterRaises482OnEveryUse)
{
    DeviceInfo d = device(QStringLiteral("Broken"));
    d.working = false;
    Printer p(d);
    const std::function<void()> uses[] = {
        [&] { p.SetFontBold(false); },           [&] { p.SetFontTransparent(true); },
        [&] { (void)p.Width(); },                [&] { (void)p.ScaleHeight(); },
        [&] { p.PrintText(QStringLiteral("x")); }, [&] { p.Line(0, 0, 1, 1); },
        [&] { (void)p.TextWidth(QStringLiteral("x")); }, [&] { p.NewPage(); },
        [&] { p.EndDoc(); },                     [&] { p.SetCopies(2); },
        [&] { p.SetOrientation(vbPRORLandscape); },
    };
    for (const auto &use : uses)
        EXPECT_EQ(errorNumber(use), err::PrinterError);
    EXPECT_TRUE(p.Jobs().empty());
}

TEST(Printers, TheCollectionTheDefaultAndChoosingAPrinterByName)
{
    DeviceInfo office = PdfPrinter();
    office.DeviceName = QStringLiteral("Biuro");
    office.takesCopies = false;
    SimulatePrinters({device(QStringLiteral("Sekretariat")), office}, 1);
    const QList<DeviceInfo> list = Printers();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].DeviceName, QStringLiteral("Sekretariat"));
    EXPECT_EQ(DefaultPrinter().DeviceName, QStringLiteral("Biuro"));
    EXPECT_EQ(CurrentPrinter().DeviceName(), QStringLiteral("Biuro"));
    EXPECT_FALSE(CurrentPrinter().TakesCopies());

    EXPECT_FALSE(SetCurrentPrinter(QStringLiteral("Nie ma takiej")));
    EXPECT_EQ(CurrentPrinter().DeviceName(), QStringLiteral("Biuro"));

    // A document open on the old printer is ended, not lost.
    const QString file = tempFile(QStringLiteral("w-toku.pdf"));
    CurrentPrinter().SetOutputFileName(file);
    CurrentPrinter().PrintText(QStringLiteral("w toku"));
    EXPECT_TRUE(SetCurrentPrinter(QStringLiteral("sekretariat")));
    EXPECT_EQ(CurrentPrinter().DeviceName(), QStringLiteral("Sekretariat"));
    EXPECT_TRUE(CurrentPrinter().TakesCopies());
    EXPECT_EQ(pdfPageCount(file), 1);

    // A machine without a printer prints to PDF.
    SimulatePrinters({});
    ASSERT_EQ(Printers().size(), 1);
    EXPECT_EQ(Printers()[0].kind, DeviceInfo::Pdf);
    EXPECT_EQ(CurrentPrinter().DeviceName(), QStringLiteral("PDF"));

    UseSystemPrinters();
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        EXPECT_EQ(DefaultPrinter().kind, DeviceInfo::Pdf);
    else
        EXPECT_EQ(DefaultPrinter().kind, DeviceInfo::System);
    SimulatePrinters({});
}

TEST(PdfOutput, ATwoPageJobIsWrittenAndRecorded)
{
    Printer p(PdfPrinter());
    EXPECT_FALSE(p.KeepsJobs()) << "the program's printer keeps no document once it is sent";
    p.SetKeepJobs(true);
    const QString file = tempFile(QStringLiteral("dwie-strony.pdf"));
    p.SetOutputFileName(file);
    drawTwoPages(p);
    ASSERT_EQ(p.Jobs().size(), 1u);
    const Document &doc = p.Jobs()[0];
    EXPECT_EQ(doc.outputFile, file);
    EXPECT_EQ(p.LastOutputFile(), file);
    EXPECT_EQ(pdfPageCount(file), 2);

    ASSERT_EQ(doc.pages.size(), 2u);
    const std::vector<TextOp> first = doc.pages[0].Texts();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, QStringLiteral("Strona pierwsza"));
    EXPECT_DOUBLE_EQ(first[0].x, 500);
    EXPECT_DOUBLE_EQ(first[0].y, 500);
    EXPECT_DOUBLE_EQ(first[0].font.size, 10);
    ASSERT_EQ(doc.pages[0].Lines().size(), 1u);
    EXPECT_DOUBLE_EQ(doc.pages[0].Lines()[0].x2, 8000);
    const std::vector<TextOp> second = doc.pages[1].Texts();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, QStringLiteral("Strona druga"));
    EXPECT_DOUBLE_EQ(second[0].x, 600);
    EXPECT_TRUE(second[0].font.bold);
    EXPECT_DOUBLE_EQ(second[0].font.size, 8);
    ASSERT_EQ(doc.pages[1].Boxes().size(), 1u);
    EXPECT_TRUE(doc.pages[1].Lines().empty());
    // The PDF printer has an A4 sheet with a printable area inside it.
    EXPECT_DOUBLE_EQ(doc.pages[0].width, 11906);
    EXPECT_GT(doc.pages[0].left, 0);
}

TEST(PdfOutput, CopiesAreRepeatedAndFilesGetFreeNames)
{
    Printer p(PdfPrinter());
    p.SetCopies(2);
    drawTwoPages(p);
    const QString first = p.LastOutputFile();
    EXPECT_TRUE(first.endsWith(QStringLiteral("/wydruki/wydruk-1.pdf"))) << first.toStdString();
    EXPECT_EQ(pdfPageCount(first), 4);
    p.PrintText(QStringLiteral("drugi dokument"));
    p.EndDoc();
    EXPECT_TRUE(p.LastOutputFile().endsWith(QStringLiteral("/wydruki/wydruk-2.pdf")));
    EXPECT_EQ(pdfPageCount(p.LastOutputFile()), 2);
    EXPECT_TRUE(p.Jobs().empty()) << "sent documents are not kept";
}

TEST(PdfOutput, AFileThatCannotBeWrittenRaises482AndTheNextJobWorks)
{
    Printer p(PdfPrinter());
    p.SetOutputFileName(tempFile(QStringLiteral("brak/katalogu/plik.pdf")));
    p.PrintText(QStringLiteral("x"));
    EXPECT_EQ(errorNumber([&] { p.EndDoc(); }), err::PrinterError);
    EXPECT_EQ(p.OpenDocument(), nullptr);
    EXPECT_TRUE(p.Jobs().empty());

    const QString file = tempFile(QStringLiteral("po-bledzie.pdf"));
    p.SetOutputFileName(file);
    p.PrintText(QStringLiteral("y"));
    p.EndDoc();
    EXPECT_EQ(pdfPageCount(file), 1);
}

TEST(PdfOutput, ALongDocumentGoesToItsFileAPageAtATime)
{
    Printer p(PdfPrinter());
    const QString file = tempFile(QStringLiteral("strona-po-stronie.pdf"));
    p.SetOutputFileName(file);
    p.SetFontName(QStringLiteral("Arial CE"));
    for (int page = 1; page <= 3; ++page) {
        if (page == 3)
            p.SetOrientation(vbPRORLandscape);   // the empty third page turns
        p.SetCurrentX(500);
        p.SetCurrentY(500);
        p.PrintText(QStringLiteral("Strona %1").arg(page));
        ASSERT_NE(p.OpenDocument(), nullptr);
        EXPECT_EQ(p.OpenDocument()->pages.size(), 1u) << "finished pages are not held, page " << page;
        EXPECT_EQ(p.Page(), page);
        p.NewPage();
    }
    p.EndDoc();   // the NewPage right before adds no blank sheet
    EXPECT_EQ(p.LastOutputFile(), file);
    EXPECT_EQ(pdfPageCount(file), 3);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    int landscape = 0, portrait = 0;
    for (const QRegularExpressionMatch &m : box.globalMatch(QString::fromLatin1(f.readAll())))
        ++(m.captured(1).toDouble() > m.captured(2).toDouble() ? landscape : portrait);
    EXPECT_EQ(portrait, 2);
    EXPECT_EQ(landscape, 1);

    // A document dropped half way leaves no file behind.
    const QString dropped = tempFile(QStringLiteral("porzucony.pdf"));
    p.SetOutputFileName(dropped);
    p.PrintText(QStringLiteral("pierwsza"));
    p.NewPage();
    p.PrintText(QStringLiteral("druga"));
    p.KillDoc();
    EXPECT_FALSE(QFile::exists(dropped));

    // A file that cannot be begun fails the document at its end, as a one-page one does.
    p.SetOutputFileName(tempFile(QStringLiteral("brak/katalogu/dlugi.pdf")));
    p.PrintText(QStringLiteral("a"));
    p.NewPage();
    p.PrintText(QStringLiteral("b"));
    EXPECT_EQ(errorNumber([&] { p.EndDoc(); }), err::PrinterError);
    EXPECT_EQ(p.OpenDocument(), nullptr);
}

TEST(Rendering, ThePrinterPathDrawsEveryPageWithItsOwnPaper)
{
    // The system printer's path, with Qt's PDF output as the device.
    Printer p(device(QStringLiteral("Mixed")));
    p.PrintText(QStringLiteral("pionowo"));
    p.NewPage();
    p.SetOrientation(vbPRORLandscape);
    p.PrintText(QStringLiteral("poziomo"));
    p.EndDoc();
    QPrinter qp(QPrinter::HighResolution);
    const QString file = tempFile(QStringLiteral("qprinter.pdf"));
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(file);
    qp.setFullPage(true);
    QString error;
    ASSERT_TRUE(RenderPages(p.Jobs().at(0).pages, qp, &error)) << error.toStdString();
    EXPECT_EQ(pdfPageCount(file), 2);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // A4 portrait then landscape, in points.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595") || pdf.contains("/MediaBox [0 0 594")) << pdf.left(2000).data();
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842") || pdf.contains("/MediaBox [0 0 841"));
}

TEST(Rendering, AnImageOfAPageShowsWhatWasDrawn)
{
    Printer p(device(QStringLiteral("Image")));
    p.NewPage();                                   // page 1 stays blank
    p.SetFontSize(14);
    p.PrintText(QStringLiteral("Podgląd wydruku"));
    p.Line(0, 1000, 5000, 1000);
    p.Line(0, 2000, 3000, 3000, 0x0000FF, Shape::BF);
    p.EndDoc();
    const Document &doc = p.Jobs().at(0);
    const QImage blank = RenderPageImage(doc.pages[0], 1.0 / 15);
    EXPECT_EQ(blank.size(), QSize(qCeil(11906 / 15.0), qCeil(16838 / 15.0)));
    EXPECT_EQ(nonWhitePixels(blank), 0);
    const QImage drawn = RenderPageImage(doc.pages[1], 1.0 / 15);
    EXPECT_GT(nonWhitePixels(drawn), 1000);
    // The filled box is red, shifted by the printable area's corner.
    const QPoint inBox(qRound((doc.pages[1].left + 1500) / 15), qRound((doc.pages[1].top + 2500) / 15));
    EXPECT_EQ(QColor(drawn.pixel(inBox)), QColor(255, 0, 0));
}

TEST(Rendering, PreviewWindowPagesThroughAPrintOut)
{
    Printer p(device(QStringLiteral("Preview")));
    drawTwoPages(p);
    PreviewWindow w;
    EXPECT_EQ(w.PageLabel(), QStringLiteral("0/0"));
    w.SetPages(p.Jobs().at(0).pages);
    EXPECT_EQ(w.PageLabel(), QStringLiteral("1/2"));
    w.PreviousPage();
    EXPECT_EQ(w.CurrentPage(), 0);
    w.NextPage();
    w.NextPage();
    EXPECT_EQ(w.CurrentPage(), 1);
    EXPECT_EQ(w.PageLabel(), QStringLiteral("2/2"));
    const double zoom = w.Zoom();
    w.ZoomIn();
    EXPECT_GT(w.Zoom(), zoom);

    PreviewPage page;
    page.PrintText(QStringLiteral("Strona na ekranie"));
    PageView view;
    view.SetPage(&page.Page());
    EXPECT_EQ(view.size(), QSize(qCeil(11906 / 15.0), qCeil(16838 / 15.0)));
    EXPECT_GT(nonWhitePixels(view.grab().toImage()), 50);
}
