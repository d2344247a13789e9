// Opening a vostira company: a company holding 100,000 transfers (and 2,000 contractors)
// against an empty one, opened in turns within one run, each opening with its upgrade check,
// its company row, accounts and settings. Bound: the full company opens in at most 3 times the
// time of the empty one.
#include "bench_timing.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/dao/dao.h"
#include "vostira/database/schema.h"
#include "vostira/shell/company.h"
#include "vostira/shell/firma.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString makeCompany(const QString &folder, const QString &name, int transfers, int contractors)
{
    const QString path = folder + u'/' + name;
    vostira::schema::clsStrukturaBazy().CreateDatabase(path, QString(), vb::Variant());
    const vostira::OpenOutcome o = vostira::OpenCompany(QString(), path);
    if (!o.opened)
        throw std::runtime_error("cannot open the company");
    dao::Database &db = common::CompanyDb;
    vostira::FirmaRow firma;
    firma.nazwa = QStringLiteral("Firma");
    for (int n = 1; n <= 3; ++n)
        firma.accounts[std::size_t(n)].bank = QStringLiteral("Bank %1").arg(n);
    vostira::SaveFirma(db, firma, 11);
    dao::Transaction tx(db);
    for (int i = 1; i <= contractors; ++i)
        db.Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, BANK_NAZWA, BANK_KONTO) VALUES (?, 'Bank', '1234')"),
                   dao::dbFailOnError, {vb::Variant(QStringLiteral("Kontrahent %1").arg(i))});
    for (int i = 1; i <= transfers; ++i)
        db.Execute(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ, BANKNR, KLIENT_ID, KLIENT_NAZWA, WARTOSC, DATA_DOKUMENTU, "
                                  "ZA_DOKUMENT_NAZWA) VALUES (1, 1, ?, ?, ?, #2024-03-15#, 'Faktura')"),
                   dao::dbFailOnError,
                   {vb::Variant(1 + i % std::max(1, contractors)), vb::Variant(QStringLiteral("Kontrahent %1").arg(i)),
                    vb::Variant(double(i % 1000) + 0.5)});
    tx.Commit();
    vostira::CloseCompany();
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    common::SetCurrentProgram(common::ProgramKind::Vostira);
    common::InitProgramFolders();
    const QString empty = makeCompany(home.path(), QStringLiteral("pusta.db"), 0, 0);
    const QString full = makeCompany(home.path(), QStringLiteral("pelna.db"), 100000, 2000);
    const auto open = [](const QString &path) {
        if (!vostira::OpenCompany(QString(), path).opened)
            throw std::runtime_error("cannot open");
        vostira::CloseCompany();
    };
    open(empty);
    open(full);
    std::vector<double> emptyRuns, fullRuns;
    for (int i = 0; i < 9; ++i) {
        emptyRuns.push_back(bench::TimeMs(1, [&] { open(empty); }));
        fullRuns.push_back(bench::TimeMs(1, [&] { open(full); }));
    }
    const double e = bench::Median(emptyRuns), f = bench::Median(fullRuns);
    const double ratio = f / std::max(e, 0.001);
    std::printf("vostira company opening: empty %.2f ms, 100 000 transfers %.2f ms, ratio %.2f (bound 3)\n", e, f, ratio);
    return ratio <= 3.0 ? 0 : 1;
}
