// The lump-sum record's browse window on a year of N rows (numbered in date order, a twelfth of
// them in each month), against a hand-written baseline doing the same work in one run:
//   - open: the window loads (its controls, lists and the query of the current month, June)
//     with its first screen's rows read into the grid, against a hand-written SQLite query that
//     reads the rows of the same first screen;
//   - open and drawn: the same with the grid drawn, against the same query with its cells drawn
//     by hand with QPainter (the grid's font, columns, rows and lines, its headings) on a picture
//     of the grid's size;
//   - refresh: a change of filter runs the query again and draws the grid, for the month and for
//     the whole year.
// The bound: the open window's first screen read and drawn on 100 000 rows within 2x the
// hand-written query and drawing (the ratio of the drawn window to the query alone is reported).
//
//   lumpsum_browse_bench [rows ...]      (default 1000 100000; use a Release build for figures)
//
// The exit code is 1 when the bound is missed.
#include "browse_support.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmryczaltprzegladanie.h"
#include "lidrano/ledger/ryczaltprzegladanie.h"
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

using lidrano::frmryczaltprzegladanie;

constexpr int kRepeats = 15;

// N rows of 2023 in the lump-sum record, numbered in date order, sales at three rates, a few
// purchases and corrections among them.
void fillRyczalt(const QString &path, int n)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    for (int i = 0; i < n; ++i) {
        const int month = 1 + static_cast<int>(static_cast<long long>(i) * 12 / n);
        const vb::Currency a = vb::Currency::fromRaw(std::int64_t(i % 9973) * 100 + 10000);
        const int rate = i % 3;
        db.Execute(QStringLiteral("INSERT INTO ryczalt23 (miesiac, rok, lp, data_zdarzenia, data_zakupu, nr_dowodu, "
                                  "kontrahent_id, kontrahent_nazwa, kontrahent_ulica, kontrahent_kod, kontrahent_miasto, "
                                  "opis_zdarzenia, sprzedaz_1, sprzedaz_2, sprzedaz_3, sprzedaz_razem, zakup, uwagi, "
                                  "korekta, grupa) VALUES (?, 2023, ?, ?, ?, ?, 1, 'Hurtownia', 'Długa 1', '00-950', 'Łódź', "
                                  "'Sprzedaż', ?, ?, ?, ?, ?, '', ?, 0)"),
                   dao::dbFailOnError,
                   {month, i + 1, vb::Date::fromYMD(2023, month, 1 + i % 28), vb::Date::fromYMD(2023, month, 1 + i % 28),
                    QStringLiteral("R/%1/2023").arg(i + 1), rate == 0 ? a : vb::Currency(), rate == 1 ? a : vb::Currency(),
                    rate == 2 ? a : vb::Currency(), a, i % 17 == 0 ? a : vb::Currency(), i % 50 == 0 ? 1 : 0});
    }
    tx.Commit();
    db.Close();
}

// The same columns, rows and order as the window's first screen.
QString rawFirstScreen(int month, int rows)
{
    lidrano::RyczaltBrowseFilter filter;
    filter.rok = 2023;
    filter.miesiac = month;
    const common::KeysetQuery q = lidrano::RyczaltBrowseQuery(QStringLiteral("RYCZALT23"), lidrano::RyczaltGridLayout(2023), filter);
    return QStringLiteral("SELECT id, %1 FROM RYCZALT23 WHERE rok = 2023%2 AND korekta = 0 ORDER BY lp, id LIMIT %3")
        .arg(q.columns.join(QStringLiteral(", ")), month ? QStringLiteral(" AND miesiac = %1").arg(month) : QString())
        .arg(rows);
}

void paint(frmryczaltprzegladanie &f) { bench::PaintGrid(*f.Tabela); }

// The grid as a hand-written screen lays it out: its font, its columns' widths and alignments,
// the heading row's height and the rows' height, in pixels; taken from the window once.
struct GridLook {
    QFont font;
    QSize size;
    std::vector<int> widths;
    std::vector<Qt::Alignment> alignments;
    QStringList headings;
    int headingHeight = 0, rowHeight = 0;
};

GridLook lookOf(frmryczaltprzegladanie &f)
{
    GridLook g;
    auto *view = static_cast<QTableView *>(f.Tabela->widget());
    g.font = view->font();
    g.size = view->size();
    g.headingHeight = view->horizontalHeader()->height();
    g.rowHeight = view->rowHeight(0);
    for (int c = 0; c < f.Tabela->Cols(); ++c) {
        g.widths.push_back(view->columnWidth(c));
        g.alignments.push_back(view->model()->data(view->model()->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                               Qt::AlignHorizontal_Mask);
        g.headings << f.Tabela->TextMatrix(0, c);
    }
    return g;
}

// The query of the first screen stepped with every cell read as text, and the cells drawn: a
// picture of the grid's size, the headings centred on their row, each cell's text on one line in
// its column, the grid's lines under and beside it.
class RawScreen {
public:
    RawScreen(const QString &path, const QString &sql, const GridLook &look) : sql_(sql.toUtf8()), look_(look)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    }
    ~RawScreen() { sqlite3_close(db_); }
    RawScreen(const RawScreen &) = delete;
    RawScreen &operator=(const RawScreen &) = delete;

    std::vector<QStringList> Read()
    {
        std::vector<QStringList> rows;
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db_, sql_.constData(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList cells;
            // The key first, then the columns; the three of the address make one cell.
            const int n = sqlite3_column_count(s);
            for (int c = 1; c < n; ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)));
            cells[5] = cells[5] + QStringLiteral(", ") + cells[6] + u' ' + cells[7];
            cells.remove(6, 2);
            rows.push_back(cells);
        }
        sqlite3_finalize(s);
        return rows;
    }
    double Run(bool drawn)
    {
        return bench::TimeMs(1, [&] {
            const std::vector<QStringList> rows = Read();
            if (drawn)
                draw(rows);
        });
    }

private:
    void draw(const std::vector<QStringList> &rows) const
    {
        QImage picture(look_.size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setFont(look_.font);
        const QColor line(0xd0, 0xd0, 0xd0);
        int x = 0;
        for (std::size_t c = 0; c < look_.widths.size(); ++c) {
            const QRect head(x, 0, look_.widths[c], look_.headingHeight);
            p.fillRect(head, QColor(0xef, 0xef, 0xef));
            p.drawText(head, Qt::AlignCenter | Qt::TextWordWrap, look_.headings[qsizetype(c)]);
            int y = look_.headingHeight;
            for (const QStringList &row : rows) {
                if (y >= look_.size.height())
                    break;
                const QRect cell(x + 3, y, look_.widths[c] - 7, look_.rowHeight - 1);
                if (qsizetype(c) < row.size())
                    p.drawText(cell, int(look_.alignments[c] | Qt::AlignVCenter) | Qt::TextSingleLine, row[qsizetype(c)]);
                p.setPen(line);
                p.drawLine(x, y + look_.rowHeight - 1, x + look_.widths[c] - 1, y + look_.rowHeight - 1);
                p.setPen(Qt::black);
                y += look_.rowHeight;
            }
            p.setPen(line);
            p.drawLine(x + look_.widths[c] - 1, look_.headingHeight, x + look_.widths[c] - 1, y - 1);
            p.setPen(Qt::black);
            x += look_.widths[c];
        }
    }

    sqlite3 *db_ = nullptr;
    QByteArray sql_;
    GridLook look_;
};

struct Figures {
    double open = 0, openDrawn = 0, rawMonth = 0, rawDrawn = 0;
    double refreshMonth = 0, refreshYear = 0, rawYear = 0;
    int screen = 0;
};

Figures measure(const QString &path)
{
    Figures fig;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // Once, untimed: fonts, statements and the index of the numbers the window makes.
    GridLook look;
    bench::TimedOpen<frmryczaltprzegladanie>([&](frmryczaltprzegladanie &f) {
        paint(f);
        fig.screen = bench::VisibleGridRows(*f.Tabela);
        look = lookOf(f);
    });
    // The hand-written query runs beside each open, so that the machine's load weighs on both.
    RawScreen rawMonth(path, rawFirstScreen(6, fig.screen), look), rawYear(path, rawFirstScreen(0, fig.screen), look);
    rawMonth.Run(true);
    std::vector<double> opens, drawn, raws, rawsDrawn, rawsYear;
    for (int i = 0; i < kRepeats; ++i) {
        raws.push_back(rawMonth.Run(false));
        opens.push_back(bench::TimedOpen<frmryczaltprzegladanie>([](frmryczaltprzegladanie &f) {
            if (f.Tabela->Rows() < 2)
                throw std::runtime_error("nothing listed");
        }));
        rawsDrawn.push_back(rawMonth.Run(true));
        drawn.push_back(bench::TimedOpen<frmryczaltprzegladanie>(paint));
        rawsYear.push_back(rawYear.Run(false));
    }
    fig.open = bench::Median(opens);
    fig.openDrawn = bench::Median(drawn);
    fig.rawMonth = bench::Median(raws);
    fig.rawDrawn = bench::Median(rawsDrawn);
    fig.rawYear = bench::Median(rawsYear);

    frmryczaltprzegladanie &f = frmryczaltprzegladanie::Instance();
    f.Show();
    bench::Settle();
    auto refresh = [&] {
        f.WczytajWpisyRyczaltu();
        paint(f);
    };
    fig.refreshMonth = bench::TimeMs(kRepeats, refresh);
    bench::Settle();
    f.lstmiesiac->SetListIndex(12);
    bench::Settle();
    fig.refreshYear = bench::TimeMs(kRepeats, refresh);
    f.Unload();
    bench::Settle();
    common::CompanyDb.Close();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<int> sizes = bench::Sizes(argc, argv, {1000, 100000});
    bench::BrowseProgramState();
    lidrano::Books().KeepsKsiega = false;

    const QString empty = bench::MakeCompany(home.filePath(QStringLiteral("empty.db")));
    int failed = 0;
    for (int rows : sizes) {
        const QString path = home.filePath(QStringLiteral("rows%1.db").arg(rows));
        QFile::copy(empty, path);
        fillRyczalt(path, rows);
        const Figures fig = measure(path);
        const double ratio = fig.open / fig.rawMonth, ratioDrawn = fig.openDrawn / fig.rawDrawn;
        const char *bound = rows == 100000 ? " (bound 2)" : "";
        std::printf("%d lump-sum rows, first screen %d rows:\n", rows, fig.screen);
        std::printf("  hand-written query of June's first screen: %.2f ms; and its cells drawn: %.2f ms\n", fig.rawMonth,
                    fig.rawDrawn);
        std::printf("  the window opened on June, its first screen read: %.2f ms, ratio %.2f\n", fig.open, ratio);
        std::printf("  the same and the grid drawn: %.2f ms, ratio %.2f%s (to the query alone %.2f)\n", fig.openDrawn,
                    ratioDrawn, bound, fig.openDrawn / fig.rawMonth);
        std::printf("  refresh June, drawn: %.2f ms; refresh the whole year, drawn: %.2f ms (hand-written %.2f ms)\n",
                    fig.refreshMonth, fig.refreshYear, fig.rawYear);
        if (rows == 100000)
            failed += ratioDrawn > 2.0;
        QFile::remove(path);
    }
    return bench::ExitCode(failed);
}
