// The register browse window on a year of N rows in each VAT register (numbered in date order,
// a twelfth of them in each month), against a hand-written SQLite query that reads the rows of
// the same first screen, in one run:
//   - purchases: the window opens (its controls, lists and query of the current month, June)
//     with its first screen's rows read into the grid, and the same with the grid drawn;
//   - sales: "Sprzedaż" chosen in the open window, its first screen read and drawn;
//   - the whole year of either register, refreshed and drawn; the count of its keys read once
//     control is back in the event loop.
// The bound: the first screen of either register read on 100 000 rows within 2x the
// hand-written query (drawing the grid is the toolkit's work at any size and is reported beside
// it).
//
//   register_browse_bench [rows ...]      (default 1000 100000; use a Release build for figures)
//
// The exit code is 1 when a bound is missed.
#include "browse_support.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/yeartables.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/registers/registertable.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

using lidrano::frmEwidPrzegladanie;
using lidrano::VatRegister;

constexpr int kRepeats = 15;
constexpr int kSales = 2;   // "Sprzedaż" in lsttyp

// N rows of 2023 in each register, numbered in date order, a few corrections among them.
void fillRegisters(const QString &path, int n)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    for (const char *table : {"ewidzak_vat23", "ewidsprz_vat23"}) {
        const QString sql = QStringLiteral("INSERT INTO %1 (miesiac, rok, lp, data_zdarzenia, nr_dowodu, kontrahent_nip, "
                                           "kontrahent_nazwa, kontrahent_ulica, kontrahent_kod, kontrahent_miasto, "
                                           "opis_zdarzenia, netto1, vat1, brutto_razem, vat_razem, zaplacono, pozostalo, "
                                           "korekta, grupa, rozliczony) "
                                           "VALUES (?, 2023, ?, ?, ?, '525-000-00-01', 'Hurtownia', 'Długa 1', '00-950', "
                                           "'Łódź', 'Towar', ?, ?, ?, ?, 0, ?, ?, 0, 0)")
                                .arg(QString::fromLatin1(table));
        for (int i = 0; i < n; ++i) {
            const int month = 1 + static_cast<int>(static_cast<long long>(i) * 12 / n);
            const vb::Currency net = vb::Currency::fromRaw(std::int64_t(i % 9973) * 100 + 10000);
            const vb::Currency vat = vb::Currency::fromRaw(net.raw() / 100 * 23);
            db.Execute(sql, dao::dbFailOnError,
                       {month, i + 1, vb::Date::fromYMD(2023, month, 1 + i % 28), QStringLiteral("FV/%1/2023").arg(i + 1), net,
                        vat, net + vat, vat, net + vat, i % 50 == 0 ? 1 : 0});
        }
    }
    tx.Commit();
    // The indexes a save makes before it writes into a register (browsing makes none).
    for (const char *table : {"ewidzak_vat23", "ewidsprz_vat23"})
        lidrano::PrepareRegisterTable(db, QString::fromLatin1(table));
    db.Close();
}

void paint(frmEwidPrzegladanie &f) { bench::PaintGrid(*f.Tabela); }

// The same columns, rows and order as the window's first screens, on one connection of its own
// that reads the registers in the order the window does (so that both find the same pages in
// their caches).
class RawFirstScreen {
public:
    RawFirstScreen(const QString &path, int rows) : raw_(path), rows_(rows) {}
    double Run(VatRegister r, int month)
    {
        const QString columns = lidrano::RegisterLayoutColumns(lidrano::RegisterGridLayout(r, 2023)).join(QStringLiteral(", "));
        return raw_.Read(QStringLiteral("SELECT id, %1 FROM %2 WHERE rok = 2023%3 AND korekta = 0 ORDER BY lp, id LIMIT %4")
                             .arg(columns, common::YearTableName(lidrano::RegisterTableBase(r), 2023),
                                  month ? QStringLiteral(" AND miesiac = %1").arg(month) : QString())
                             .arg(rows_)
                             .toUtf8());
    }

private:
    bench::RawReader raw_;
    int rows_;
};

struct Figures {
    double open = 0, openDrawn = 0, rawPurchases = 0;       // purchases of June
    double sales = 0, salesDrawn = 0, rawSales = 0;         // sales of June, chosen in the window
    double yearPurchases = 0, yearSales = 0, rawYear = 0;   // the whole year refreshed, drawn
    double keysYear = 0;
    int screen = 0;
};


void requireRows(frmEwidPrzegladanie &f)
{
    if (f.Tabela->Rows() < 2)
        throw std::runtime_error("nothing listed");
}

Figures measure(const QString &path, int rows)
{
    Figures fig;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    // Once, untimed: fonts, statements and the indexes the window makes.
    bench::TimedOpen<frmEwidPrzegladanie>([&](frmEwidPrzegladanie &f) {
        paint(f);
        fig.screen = bench::VisibleGridRows(*f.Tabela);
        f.lsttyp->SetListIndex(kSales);
        paint(f);
    });
    // The hand-written queries run beside each measurement, so that the machine's load weighs on both.
    RawFirstScreen raw(path, fig.screen);
    std::vector<double> opens, drawn, rawsZ, sales, salesDrawn, rawsS;
    for (int i = 0; i < kRepeats; ++i) {
        rawsZ.push_back(raw.Run(VatRegister::Purchases, 6));
        opens.push_back(bench::TimedOpen<frmEwidPrzegladanie>(requireRows));
        rawsZ.push_back(raw.Run(VatRegister::Purchases, 6));
        drawn.push_back(bench::TimedOpen<frmEwidPrzegladanie>(paint));
    }
    frmEwidPrzegladanie &f = frmEwidPrzegladanie::Instance();
    f.Show();
    bench::Settle();
    for (int i = 0; i < kRepeats; ++i) {
        f.lsttyp->SetListIndex(0);
        bench::Settle();
        raw.Run(VatRegister::Purchases, 6);
        rawsS.push_back(raw.Run(VatRegister::Sales, 6));
        sales.push_back(bench::TimeMs(1, [&] {
            f.lsttyp->SetListIndex(kSales);
            requireRows(f);
        }));
        f.lsttyp->SetListIndex(0);
        bench::Settle();
        salesDrawn.push_back(bench::TimeMs(1, [&] {
            f.lsttyp->SetListIndex(kSales);
            paint(f);
        }));
    }
    fig.open = bench::Median(opens);
    fig.openDrawn = bench::Median(drawn);
    fig.rawPurchases = bench::Median(rawsZ);
    fig.sales = bench::Median(sales);
    fig.salesDrawn = bench::Median(salesDrawn);
    fig.rawSales = bench::Median(rawsS);

    f.lstmiesiac->SetListIndex(12);
    bench::Settle();
    auto refresh = [&] {
        f.Refresh();
        paint(f);
    };
    fig.yearSales = bench::TimeMs(kRepeats, refresh);
    fig.rawYear = bench::TimeMs(kRepeats, [&] { raw.Run(VatRegister::Sales, 0); });
    fig.keysYear = bench::TimeMs(1, [] { QCoreApplication::processEvents(); });
    if (f.Tabela->Rows() < rows * 9 / 10)
        throw std::runtime_error("the whole year is not listed");
    f.lsttyp->SetListIndex(0);
    bench::Settle();
    fig.yearPurchases = bench::TimeMs(kRepeats, refresh);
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

    const QString empty = bench::MakeCompany(home.filePath(QStringLiteral("empty.db")));
    int failed = 0;
    for (int rows : sizes) {
        const QString path = home.filePath(QStringLiteral("rows%1.db").arg(rows));
        QFile::copy(empty, path);
        QElapsedTimer t;
        t.start();
        fillRegisters(path, rows);
        const double fillMs = double(t.elapsed());
        const Figures fig = measure(path, rows);
        const double ratioPurchases = fig.open / fig.rawPurchases;
        const double ratioSales = fig.sales / fig.rawSales;
        const char *bound = rows == 100000 ? " (bound 2)" : "";
        std::printf("%d rows in each register (filled in %.0f ms), first screen %d rows:\n", rows, fillMs, fig.screen);
        std::printf("  purchases of June: hand-written query %.2f ms; the window opened, its first screen read: %.2f ms, "
                    "ratio %.2f%s; drawn: %.2f ms\n",
                    fig.rawPurchases, fig.open, ratioPurchases, bound, fig.openDrawn);
        std::printf("  sales of June: hand-written query %.2f ms; chosen in the window, first screen read: %.2f ms, "
                    "ratio %.2f%s; drawn: %.2f ms\n",
                    fig.rawSales, fig.sales, ratioSales, bound, fig.salesDrawn);
        std::printf("  the whole year refreshed, drawn: sales %.2f ms, purchases %.2f ms (hand-written %.2f ms); "
                    "its count (the keys, after the first screen): %.1f ms\n",
                    fig.yearSales, fig.yearPurchases, fig.rawYear, fig.keysYear);
        if (rows == 100000)
            failed += (ratioPurchases > 2.0) + (ratioSales > 2.0);
        QFile::remove(path);
    }
    return bench::ExitCode(failed);
}
