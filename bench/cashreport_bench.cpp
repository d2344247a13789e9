// The cash report of one register whose period holds 100,000 KP and KW documents (with
// 20,000 documents of other registers and months beside them), against a hand-written SQLite
// query that reads the same documents in the same order and sums the receipts and payments,
// in turns within one run. Bound: the report (its documents, totals and counts) in at most 2x
// the time of the hand-written query.
//
//   cashreport_bench            (use a Release build for figures)
//
// The exit code is 1 when the bound is missed or the two disagree.
#include "bench_timing.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "domelta/cashreport/report.h"
#include "domelta/database/schema.h"
#include "domelta/shell/company.h"
#include "platform/dao/dao.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kDocuments = 100000;
constexpr int kRegister = 5;

QString makeCompany(const QString &folder)
{
    const QString path = folder + QStringLiteral("/kasa.db");
    domelta::schema::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Kasa"), vb::Variant(1));
    if (!domelta::OpenCompany(QString(), path).opened)
        throw std::runtime_error("cannot open the company");
    dao::Database &db = common::CompanyDb;
    dao::Transaction tx(db);
    const QString insert = QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, NR_KASY, DATA_DOKUMENTU, WARTOSC, "
                                          "OPERACJA, KLIENT_NAZWA) VALUES (?, ?, '05/2024', ?, ?, ?, 'wpłata', 'Klient')");
    for (int i = 0; i < kDocuments; ++i)
        db.Execute(insert, dao::dbFailOnError,
                   {vb::Variant(i % 3 == 0 ? QStringLiteral("KW") : QStringLiteral("KP")), vb::Variant(i + 1),
                    vb::Variant(kRegister), vb::Variant(vb::Date::fromYMD(2024, 3, 1 + i % 31)),
                    vb::Variant(vb::Currency::fromRaw(10000 + (i % 997) * 125))});
    for (int i = 0; i < kDocuments / 5; ++i)
        db.Execute(insert, dao::dbFailOnError,
                   {vb::Variant(QStringLiteral("KP")), vb::Variant(i + 1), vb::Variant(i % 2 ? kRegister : 6),
                    vb::Variant(vb::Date::fromYMD(2024, i % 2 ? 4 : 3, 1 + i % 28)), vb::Variant(vb::Currency::fromUnits(3))});
    tx.Commit();
    return path;
}

struct RawTotals {
    std::int64_t receipts = 0, payments = 0;
    int rows = 0;
};

RawTotals rawReport(sqlite3 *db)
{
    RawTotals t;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT ID, DATA_DOKUMENTU, RODZAJ, NUMER, NUMER_R, WARTOSC FROM KPKW "
                       "WHERE NR_KASY = ?1 AND DATA_DOKUMENTU >= '2024-03-01' AND DATA_DOKUMENTU < '2024-04-01' "
                       "ORDER BY DATA_DOKUMENTU, ID",
                       -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kRegister);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto *kind = reinterpret_cast<const char *>(sqlite3_column_text(s, 2));
        (kind && kind[1] == 'P' ? t.receipts : t.payments) += sqlite3_column_int64(s, 5);
        ++t.rows;
    }
    sqlite3_finalize(s);
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    common::SetCurrentProgram(common::ProgramKind::Domelta);
    common::InitProgramFolders();
    const QString path = makeCompany(home.path());

    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    sqlite3_exec(raw, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);

    const vb::Date od = vb::Date::fromYMD(2024, 3, 1), to = vb::Date::fromYMD(2024, 3, 31);
    domelta::CashReportValue report;
    RawTotals totals;
    report = domelta::ComputeCashReport(common::CompanyDb, kRegister, od, to, {});
    totals = rawReport(raw);
    std::vector<double> layerRuns, rawRuns;
    for (int i = 0; i < 9; ++i) {
        const bool layerFirst = i % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == layerFirst)
                layerRuns.push_back(bench::TimeMs(1, [&] {
                    report = domelta::ComputeCashReport(common::CompanyDb, kRegister, od, to, {});
                }));
            else
                rawRuns.push_back(bench::TimeMs(1, [&] { totals = rawReport(raw); }));
        }
    }
    sqlite3_close(raw);
    const bool same = int(report.documents.size()) == totals.rows && report.totals.receipts.raw() == totals.receipts &&
                      report.totals.payments.raw() == totals.payments;
    const double l = bench::Median(layerRuns), r = bench::Median(rawRuns);
    const double ratio = l / std::max(r, 0.001);
    std::printf("cash report of %d documents: report %.2f ms, hand-written query %.2f ms, ratio %.2f (bound 2)%s\n",
                int(report.documents.size()), l, r, ratio, same ? "" : ", TOTALS DIFFER");
    domelta::CloseCompany();
    return same && ratio <= 2.0 ? 0 : 1;
}
