// domelta's browse window on a register holding N cash documents (two KP to every KW, numbered
// per kind, a tenth of them dated in the year before), against a hand-written SQLite query that
// reads the rows of the same first screen, in turns within one run:
//   - the list: the change to tab "Wynik" with the window's opening criteria (KP, register 1,
//     the current year), the result list made and its first screen's lines read; and the same
//     with the list drawn;
//   - the payments (KW) listed the same way;
//   - every line of the result, once control is back in the event loop (checked against N).
// The bound: the receipts' first screen on 100 000 documents within 2x the hand-written query
// (drawing the list is the toolkit's work at any size and is reported beside it).
//
//   cash_browse_bench [documents ...]      (default 1000 100000; use a Release build for figures)
//
// The exit code is 1 when the bound is missed.
#include "bench_support.h"
#include "domelta/cash/frmprzegladanie.h"
#include "domelta/database/schema.h"
#include "domelta/shell/company.h"
#include "listbrowse_support.h"
#include <QFile>
#include <memory>

namespace {

constexpr int kRepeats = 15;

// The company's file; `receipts` the KP documents of 2024.
QString makeCashCompany(const QString &path, int documents, int &receipts)
{
    receipts = 0;
    domelta::schema::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Kasa"), vb::Variant(1));
    if (!domelta::OpenCompany(QString(), path).opened)
        throw std::runtime_error("cannot open the company");
    dao::Database &db = common::CompanyDb;
    dao::Transaction tx(db);
    const QString insert = QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, NR_KASY, DATA_DOKUMENTU, WARTOSC, "
                                          "OPERACJA, KLIENT_ID, KLIENT_NAZWA) VALUES (?, ?, ?, 1, ?, ?, 'wpłata', ?, ?)");
    int kp = 0, kw = 0;
    for (int i = 0; i < documents; ++i) {
        const bool payment = i % 3 == 2;
        const int number = payment ? ++kw : ++kp;
        const int year = i < documents / 10 ? 2023 : 2024;
        const int month = 1 + (i * 12 / documents) % 12;
        receipts += !payment && year == 2024;
        db.Execute(insert, dao::dbFailOnError,
                   {vb::Variant(payment ? QStringLiteral("KW") : QStringLiteral("KP")), vb::Variant(number),
                    vb::Variant(QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year)),
                    vb::Variant(vb::Date::fromYMD(year, month, 1 + i % 28)),
                    vb::Variant(vb::Currency::fromRaw(10000 + std::int64_t(i % 997) * 125)), vb::Variant(1 + i % 50),
                    vb::Variant(QStringLiteral("Klient %1").arg(i % 50))});
    }
    tx.Commit();
    domelta::CloseCompany();
    return path;
}

// The same columns, rows and order as the window's first screen of a kind.
QString rawFirstScreen(const char *kind, int lines)
{
    return QStringLiteral("SELECT ID, RODZAJ, NUMER, NUMER_R, DATA_DOKUMENTU, WARTOSC, KLIENT_NAZWA FROM KPKW "
                          "WHERE DATA_DOKUMENTU >= '2024-01-01' AND DATA_DOKUMENTU < '2025-01-01' AND NR_KASY = 1 "
                          "AND RODZAJ = '%1' ORDER BY NUMER, ID LIMIT %2")
        .arg(QLatin1String(kind))
        .arg(lines);
}

bench::ListFigures measure(const QString &path)
{
    if (!domelta::OpenCompany(QString(), path).opened)
        throw std::runtime_error("cannot open the company");
    domelta::frmprzegladanie &w = domelta::frmprzegladanie::Instance();
    w.Show();
    const bench::ListFigures fig = bench::MeasureListBrowse(w, 1, kRepeats, [&](int kind, int lines) {
        return std::make_unique<bench::RawQuery>(path, rawFirstScreen(kind == 0 ? "KP" : "KW", lines));
    });
    w.Unload();
    bench::SettleEvents();
    domelta::CloseCompany();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    bench::ListBrowseBench env(argc, argv, common::ProgramKind::Domelta);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 100000};
    int failed = 0;
    for (int documents : sizes) {
        int receipts = 0;
        const QString path = makeCashCompany(env.File(QStringLiteral("kasa%1.db").arg(documents)), documents, receipts);
        const bench::ListFigures fig = measure(path);
        const double ratio = fig.first / fig.rawFirst;
        std::printf("%d cash documents, first screen %d lines:\n", documents, fig.screen);
        std::printf("  receipts of the year: hand-written query %.2f ms; listed %.2f ms, ratio %.2f%s; drawn %.2f ms, "
                    "ratio %.2f\n",
                    fig.rawFirst, fig.first, ratio, documents == 100000 ? " (bound 2)" : "", fig.firstDrawn,
                    fig.firstDrawn / fig.rawFirst);
        std::printf("  payments of the year: hand-written query %.2f ms; listed %.2f ms, ratio %.2f\n", fig.rawSecond,
                    fig.second, fig.second / fig.rawSecond);
        std::printf("  lines of the receipts after the event loop: %d of %d\n", fig.listed, receipts);
        if (documents == 100000)
            failed += ratio > 2.0;
        failed += fig.listed != receipts;
        QFile::remove(path);
    }
    if (!forms::DialogScript::failures().isEmpty())
        std::printf("unexpected dialogs: %s\n", qPrintable(forms::DialogScript::failures().join(u'\n')));
    return failed || !forms::DialogScript::failures().isEmpty() ? 1 : 0;
}
