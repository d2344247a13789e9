// A 500-page ledger-like print-out (60 rows of 17 columns a page, a line under every row) to
// PDF: through the print framework (body, primitives, recorded pages, PDF printer) against the
// same drawing made straight on a QPdfWriter, in one run: three rounds, the two in turns (which
// goes first alternates), so that a machine whose load changes meanwhile weighs on both. Prints
// the medians, their ratio and the peak memory of the process; fails when the framework takes
// more than 1.5 times as long or the process more than 400 MB.
//
//   QT_QPA_PLATFORM=offscreen bench/print_bench [pages]      (default 500)
#include "bench_support.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/fonts.h"
#include "platform/printer/printer.h"
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int Pages = 500;
constexpr int Rows = 60;
constexpr int Columns = 17;
constexpr double RowStep = 170;       // twips
constexpr double ColumnStep = 930;
constexpr double Left = 400, Top = 600;

QString cell(int page, int row, int column)
{
    if (column == 0)
        return QString::number(page * Rows + row + 1);
    if (column < 4)
        return QStringLiteral("Kontrahent %1/%2").arg(row).arg(column);
    return QStringLiteral("%1 %2,%3").arg(page + column).arg(100 + row * 7 % 900).arg(row % 100, 2, 10, QLatin1Char('0'));
}

// Amount columns stand right-aligned on their right edge.
bool rightAligned(int column) { return column >= 4; }

void body(common::print::Printout &p)
{
    p.SetOrientation(2);
    p.SetOrigin(Left, Top);
    p.SetFont(7, false, false, false);
    for (int page = 0; page < Pages; ++page) {
        for (int row = 0; row < Rows; ++row) {
            const double y = row * RowStep;
            for (int column = 0; column < Columns; ++column) {
                const double x = rightAligned(column) ? (column + 1) * ColumnStep - 30 : column * ColumnStep;
                p.PrintText(cell(page, row, column), x, y, rightAligned(column) ? common::print::AlignRight
                                                                               : common::print::AlignLeft);
            }
            p.PrintLine(0, y + RowStep - 10, Columns * ColumnStep, y + RowStep - 10);
        }
        if (page < Pages - 1)
            p.NewPage();
    }
    p.EndPrint();
}

double throughFramework(const QString &file)
{
    printer::SimulatePrinters({printer::PdfPrinter()});
    printer::Printer &device = printer::CurrentPrinter();
    device.SetKeepJobs(false);
    device.SetOutputFileName(file);
    common::print::RegisterPrintBody(QStringLiteral("ksiega_bench"), body);
    common::print::Session().FontDruk = QStringLiteral("Arial CE");
    forms::DialogScript::expectMsgBox(forms::vbOK);   // where the PDF went
    QElapsedTimer t;
    t.start();
    if (!common::print::DrukujWydrukBezDialogu(QStringLiteral("ksiega_bench"), vb::Variant(), 0, QStringLiteral("1")))
        std::fprintf(stderr, "the framework's print-out failed\n");
    return t.nsecsElapsed() / 1e9;
}

double straight(const QString &file)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(file);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
    printer::FontSpec spec;
    spec.name = QStringLiteral("Arial CE");
    spec.size = 7;
    const QFont font = printer::PrintFont(spec);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QPen pen(Qt::black, 15);
    for (int page = 0; page < Pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int row = 0; row < Rows; ++row) {
            const double y = Top + row * RowStep;
            for (int column = 0; column < Columns; ++column) {
                const QString text = cell(page, row, column);
                double x = Left + (rightAligned(column) ? (column + 1) * ColumnStep - 30 : column * ColumnStep);
                if (rightAligned(column))
                    x -= metrics.horizontalAdvance(text);
                painter.setPen(Qt::black);
                painter.drawText(QPointF(x, y + metrics.ascent()), text);
            }
            painter.setPen(pen);
            painter.drawLine(QPointF(Left, y + RowStep - 10), QPointF(Left + Columns * ColumnStep, y + RowStep - 10));
        }
    }
    painter.end();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    bench::PrintBench home(argc, argv);
    if (argc > 1)
        Pages = std::max(1, std::atoi(argv[1]));
    std::vector<double> directRuns, frameworkRuns;
    for (int round = 0; round < 3; ++round) {
        const auto viaFramework = [&] { frameworkRuns.push_back(throughFramework(home.File(QStringLiteral("framework.pdf")))); };
        const auto viaStraight = [&] { directRuns.push_back(straight(home.File(QStringLiteral("straight.pdf")))); };
        if (round % 2) {
            viaFramework();
            viaStraight();
        } else {
            viaStraight();
            viaFramework();
        }
    }
    const double direct = bench::Median(directRuns);
    const double framework = bench::Median(frameworkRuns);
    const double ratio = framework / direct;
    const double peak = bench::PeakMegabytes();
    std::printf("straight onto QPdfWriter: %.2f s\nthrough the framework:    %.2f s (medians of three)\nratio: %.2f (at most 1.5)\n"
                "peak memory: %.0f MB (under 400)\n",
                direct, framework, ratio, peak);
    return ratio <= 1.5 && peak < 400 ? 0 : 1;
}
