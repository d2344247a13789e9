// The ledger (KPiR) print-out of a year of 100,000 rows to PDF: every month of the year in two
// parts through the print framework (the body reads the month from the company database, lays
// it out, the pages are recorded and the PDF printer writes them), against drawing the same
// texts and lines straight onto a QPdfWriter, in one run. The straight drawing gets the pages
// ready-made (taken from a run on a simulated printer, not timed), so it reads no database and
// formats nothing. Prints both times, their ratio and the peak memory of the process; fails when
// the framework takes more than 1.5 times as long or the process more than 500 MB.
//
//   QT_QPA_PLATFORM=offscreen bench/ksiega_bench [rows]
#include "bench_support.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/printouts/rejestracja.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/fonts.h"
#include "platform/printer/printer.h"
#include "platform/vb/vbfunc.h"
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace {

using forms::DialogScript;

// A year of rows spread over the twelve months, sales and purchases in turn.
void fillYear(dao::Database &db, int rows)
{
    dao::Transaction tx(db);
    for (int i = 0; i < rows; ++i) {
        const int month = 1 + i * 12 / rows;
        const int lp = i + 1;
        const bool sale = i % 2 == 0;
        const vb::Currency amount = vb::Currency::fromRaw(10000LL * (100 + i % 9000) + 100LL * (i % 100));
        const vb::Currency none;
        db.Execute(QStringLiteral("INSERT INTO KSIEGA23 (ROK, MIESIAC, LP, DATA_ZDARZENIA, NR_DOWODU, KONTRAHENT_NAZWA, "
                                  "KONTRAHENT_ULICA, KONTRAHENT_MIASTO, OPIS_ZDARZENIA, SPRZEDAZ_TOWAROW, SPRZEDAZ_POZOSTALE, "
                                  "SPRZEDAZ_RAZEM, ZAKUP_TOWAROW, KOSZTY_UBOCZNE, REPREZENTACJA, WYNAGRODZENIA, "
                                  "POZOSTALE_WYDATKI, KOSZTY_RAZEM, KOL_16, UWAGI, GRUPA) "
                                  "VALUES (2023, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, 0)"),
                   dao::dbFailOnError,
                   {month, lp, vb::DateSerial(2023, month, 1 + i % 28), QStringLiteral("FV %1/%2/2023").arg(lp).arg(month),
                    QStringLiteral("Przedsiębiorstwo Handlowe Nr %1").arg(i % 700), QStringLiteral("ul. Długa %1").arg(i % 150),
                    QStringLiteral("Łódź"), sale ? QStringLiteral("Sprzedaż towarów") : QStringLiteral("Zakup materiałów"),
                    sale ? amount : none, none, sale ? amount : none, sale ? none : amount, none, none, sale ? none : amount,
                    sale ? none : amount, i % 5 == 0 ? vb::Variant(QStringLiteral("zapłacono")) : vb::Variant(vb::Null)});
    }
    tx.Commit();
}

// The dialogs of one month's print-out: two parts, no cumulative start, every page.
void answerMonth()
{
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectInputBox(QStringLiteral("0"));
}

printer::DeviceInfo simulated()
{
    printer::DeviceInfo d;
    d.DeviceName = QStringLiteral("Bench");
    d.kind = printer::DeviceInfo::Simulated;
    return d;
}

// The pages of the month as the body draws them, on a simulated printer.
std::vector<printer::RecordedPage> pagesOf(int month)
{
    printer::CurrentPrinter().ClearJobs();
    answerMonth();
    common::print::DrukujWydrukBezDialogu(QStringLiteral("ksiega"), month, common::print::CelDrukarka, QStringLiteral("1"));
    std::vector<printer::RecordedPage> pages = printer::CurrentPrinter().Jobs().back().pages;
    printer::CurrentPrinter().ClearJobs();
    return pages;
}

// The texts and lines of the pages drawn straight with QPainter onto a QPdfWriter.
void drawStraight(const std::vector<printer::RecordedPage> &pages, const QString &file)
{
    QPdfWriter writer(file);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
    QHash<QString, std::pair<QFont, double>> fonts;   // by size and weight: the font and its ascent
    QPen solid(Qt::black, 15);
    QPen dotted(Qt::black, 15, Qt::DotLine);
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            writer.newPage();
        const printer::RecordedPage &page = pages[n];
        QString current;
        double ascent = 0;
        for (const printer::Op &op : page.ops) {
            if (const auto *t = std::get_if<printer::TextOp>(&op)) {
                const QString key = QStringLiteral("%1/%2").arg(t->font.size).arg(t->font.bold);
                if (key != current) {
                    auto it = fonts.find(key);
                    if (it == fonts.end()) {
                        const QFont f = printer::PrintFont(t->font);
                        it = fonts.insert(key, {f, QFontMetricsF(f).ascent()});
                    }
                    painter.setFont(it->first);
                    ascent = it->second;
                    current = key;
                }
                painter.setPen(Qt::black);
                painter.drawText(QPointF(page.left + t->x, page.top + t->y + ascent), t->text);
            } else if (const auto *l = std::get_if<printer::LineOp>(&op)) {
                painter.setPen(l->style == 2 ? dotted : solid);
                painter.drawLine(QPointF(page.left + l->x1, page.top + l->y1), QPointF(page.left + l->x2, page.top + l->y2));
            }
        }
    }
    painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    bench::PrintBench home(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

    const QString db = home.File(QStringLiteral("ksiega.db"));
    common::Session().TaxYear = 2023;
    lidrano::clsStrukturaBazy().CreateDatabase(db, QStringLiteral("Firma testowa"), vb::Variant(1));
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(db);
    lidrano::UpgradeDb(common::CompanyDb);
    QElapsedTimer fill;
    fill.start();
    fillYear(common::CompanyDb, rows);
    std::printf("%d ledger rows written in %.1f s\n", rows, fill.nsecsElapsed() / 1e9);

    lidrano::printouts::RegisterKsiegaPrintouts();
    common::print::Session().FontDruk = QStringLiteral("Arial CE");

    // Straight: each month's pages drawn onto a QPdfWriter of their own.
    printer::SimulatePrinters({simulated()});
    double direct = 0, recording = 0;
    int pageCount = 0;
    for (int month = 1; month <= 12; ++month) {
        QElapsedTimer r;
        r.start();
        const std::vector<printer::RecordedPage> pages = pagesOf(month);
        recording += r.nsecsElapsed() / 1e9;
        pageCount += static_cast<int>(pages.size());
        QElapsedTimer t;
        t.start();
        drawStraight(pages, home.File(QStringLiteral("straight-%1.pdf").arg(month)));
        direct += t.nsecsElapsed() / 1e9;
    }

    // Through the framework: the print entry on a machine without a printer writes each month's PDF.
    printer::SimulatePrinters({printer::PdfPrinter()});
    printer::CurrentPrinter().SetKeepJobs(false);
    QElapsedTimer t;
    t.start();
    for (int month = 1; month <= 12; ++month) {
        printer::CurrentPrinter().SetOutputFileName(home.File(QStringLiteral("ksiega-%1.pdf").arg(month)));
        answerMonth();
        DialogScript::expectMsgBox(forms::vbOK);   // where the PDF went
        if (!common::print::DrukujWydrukBezDialogu(QStringLiteral("ksiega"), month, common::print::CelDrukarka, QStringLiteral("1")))
            std::fprintf(stderr, "the print-out of month %d failed\n", month);
    }
    const double framework = t.nsecsElapsed() / 1e9;
    if (!DialogScript::failures().isEmpty() || DialogScript::pending() != 0)
        std::fprintf(stderr, "dialogs: %s\n", qPrintable(DialogScript::failures().join(u'\n')));

    const double ratio = framework / direct;
    const double peak = bench::PeakMegabytes();
    std::printf("%d pages in 12 monthly print-outs\nstraight onto QPdfWriter: %.2f s\nthrough the framework:    %.2f s "
                "(reading, laying out and recording the pages alone: %.2f s)\nratio: %.2f (at most 1.5)\n"
                "peak memory: %.0f MB (under 500)\n",
                pageCount, direct, framework, recording, ratio, peak);
    common::CompanyDb.Close();
    return ratio <= 1.5 && peak < 500 ? 0 : 1;
}
