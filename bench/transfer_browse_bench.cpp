// vostira's browse window on a company holding N transfer documents (the six kinds in turn, a
// tenth of them dated in the year before), against a hand-written SQLite query that reads the
// rows of the same first screen, in turns within one run:
//   - the list: the change to tab "Wynik" with the window's opening criteria (every kind, the
//     current year, every account), the result list made and its first screen's lines read; and
//     the same with the list drawn;
//   - the tax transfers (kind 6) listed the same way;
//   - every line of the result, once control is back in the event loop (checked against N).
// The bound: the first screen of every kind on 100 000 documents within 2x the hand-written query
// (drawing the list is the toolkit's work at any size and is reported beside it).
//
//   transfer_browse_bench [documents ...]      (default 1000 100000; use a Release build for figures)
//
// The exit code is 1 when the bound is missed.
#include "bench_support.h"
#include "listbrowse_support.h"
#include "vostira/database/schema.h"
#include "vostira/shell/company.h"
#include "vostira/shell/firma.h"
#include "vostira/transfers/frmprzegladanie.h"
#include <QFile>
#include <memory>

namespace {

constexpr int kRepeats = 15;

// The company's file; `thisYear` the documents of 2024.
QString makeTransferCompany(const QString &path, int documents, int &thisYear)
{
    thisYear = 0;
    vostira::schema::clsStrukturaBazy().CreateDatabase(path, QString(), vb::Variant());
    if (!vostira::OpenCompany(QString(), path).opened)
        throw std::runtime_error("cannot open the company");
    dao::Database &db = common::CompanyDb;
    vostira::FirmaRow firma;
    firma.nazwa = QStringLiteral("Firma");
    for (int n = 1; n <= 3; ++n)
        firma.accounts[std::size_t(n)].bank = QStringLiteral("Bank %1").arg(n);
    vostira::SaveFirma(db, firma, 11);
    dao::Transaction tx(db);
    for (int i = 0; i < documents; ++i) {
        const int year = i < documents / 10 ? 2023 : 2024;
        thisYear += year == 2024;
        db.Execute(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ, BANKNR, BANK_FIRMY, KLIENT_ID, KLIENT_NAZWA, WARTOSC, "
                                  "DATA_DOKUMENTU, ZA_DOKUMENT_NAZWA) VALUES (?, 1, 'Bank 1', ?, ?, ?, ?, 'Faktura')"),
                   dao::dbFailOnError,
                   {vb::Variant(std::int16_t(1 + i % 6)), vb::Variant(1 + i % 50), vb::Variant(QStringLiteral("Kontrahent %1").arg(i % 50)),
                    vb::Variant(vb::Currency::fromRaw(10000 + std::int64_t(i % 997) * 125)),
                    vb::Variant(vb::Date::fromYMD(year, 1 + (i * 12 / std::max(1, documents)) % 12, 1 + i % 28))});
    }
    tx.Commit();
    vostira::CloseCompany();
    return path;
}

// The same columns, rows and order as the window's first screen (kind 0: every kind). The year is
// the date's first four characters: a range of the date would have SQLite read the year's rows by
// the date's index and sort them all by ID, where reading in ID order stops after a screen.
QString rawFirstScreen(int kind, int lines)
{
    return QStringLiteral("SELECT ID, RODZAJ, DATA_DOKUMENTU, WARTOSC FROM PRZELEWY "
                          "WHERE substr(DATA_DOKUMENTU, 1, 4) = '2024'%1 ORDER BY ID LIMIT %2")
        .arg(kind ? QStringLiteral(" AND RODZAJ = %1").arg(kind) : QString())
        .arg(lines);
}

bench::ListFigures measure(const QString &path)
{
    if (!vostira::OpenCompany(QString(), path).opened)
        throw std::runtime_error("cannot open the company");
    vostira::frmprzegladanie &w = vostira::frmprzegladanie::Instance();
    w.Show();
    const bench::ListFigures fig = bench::MeasureListBrowse(w, 6, kRepeats, [&](int kind, int lines) {
        return std::make_unique<bench::RawQuery>(path, rawFirstScreen(kind, lines));
    });
    w.Unload();
    bench::SettleEvents();
    vostira::CloseCompany();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    bench::ListBrowseBench env(argc, argv, common::ProgramKind::Vostira);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 100000};
    int failed = 0;
    for (int documents : sizes) {
        int thisYear = 0;
        const QString path = makeTransferCompany(env.File(QStringLiteral("przelewy%1.db").arg(documents)), documents, thisYear);
        const bench::ListFigures fig = measure(path);
        const double ratio = fig.first / fig.rawFirst;
        std::printf("%d transfer documents, first screen %d lines:\n", documents, fig.screen);
        std::printf("  every kind of the year: hand-written query %.2f ms; listed %.2f ms, ratio %.2f%s; drawn %.2f ms, "
                    "ratio %.2f\n",
                    fig.rawFirst, fig.first, ratio, documents == 100000 ? " (bound 2)" : "", fig.firstDrawn,
                    fig.firstDrawn / fig.rawFirst);
        std::printf("  tax transfers of the year: hand-written query %.2f ms; listed %.2f ms, ratio %.2f\n", fig.rawSecond,
                    fig.second, fig.second / fig.rawSecond);
        std::printf("  lines after the event loop: %d of %d\n", fig.listed, thisYear);
        if (documents == 100000)
            failed += ratio > 2.0;
        failed += fig.listed != thisYear;
        QFile::remove(path);
    }
    if (!forms::DialogScript::failures().isEmpty())
        std::printf("unexpected dialogs: %s\n", qPrintable(forms::DialogScript::failures().join(u'\n')));
    return failed || !forms::DialogScript::failures().isEmpty() ? 1 : 0;
}
