// The VAT registers' speed bounds, measured in one run on company databases made by the
// creation and the upgrade:
//   - the rebuild of the monthly sales sums (EWIDSPRZ_VATSUMY) of a year of N register rows
//     against a hand-written SQLite aggregate over the same rows: at most 2x;
//   - the save of one sale with its ledger posting, and of one purchase with its posting, into
//     a year of N register rows (and N ledger rows) against the same save into an empty year:
//     under 2x.
//
//   registers_bench [rows]      (default 100000; use a Release build for figures)
//
// Prints the figures and the ratios; the exit code is 1 when a bound is missed. The postings
// go through the program's own poster over the ledger's writer.
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/sprzedazcalc.h"
#include "lidrano/registers/sprzedazsumy.h"
#include "lidrano/registers/sprzedazzapis.h"
#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/zakupzapis.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include "bench_timing.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

using bench::Median;
using bench::TimeMs;

// Nothing is asked in the bench (no empty year, no duplicate numbers); anything else is a failure.
class Quiet : public lidrano::SaveDialog {
public:
    void Required(lidrano::EntryField) override { throw std::runtime_error("required"); }
    void PartnerNotFound(const QString &, int) override { throw std::runtime_error("partner"); }
    void PeriodClosed() override { throw std::runtime_error("period"); }
    std::optional<std::int32_t> AskFirstLp(lidrano::FirstLpOf) override { return std::nullopt; }
    bool ConfirmDuplicate() override { return true; }
    void Refuse(const QString &t) override { throw std::runtime_error(t.toStdString()); }
    void Failed(int, const QString &t) override { throw std::runtime_error(t.toStdString()); }
};

void makeCompany(const QString &path)
{
    lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::UpgradeDb(db);
    db.Execute(QStringLiteral("INSERT INTO kontrahenci (nazwa, nip, staly) VALUES ('Hurtownia', '525-000-00-01', false)"),
               dao::dbFailOnError);
    db.Close();
}

// N rows in each register and in the ledger, spread over the months, through the layer.
void fill(const QString &path, int n)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    for (int i = 0; i < n; ++i) {
        const int month = 1 + i % 12;
        const vb::Date date = vb::Date::fromYMD(2023, month, 1 + i % 28);
        const vb::Currency a = vb::Currency::fromRaw(std::int64_t(i % 9973) * 100 + 1);
        const vb::Currency v = vb::Currency::fromRaw(std::int64_t(i % 9973) * 23);
        const QString nr = QStringLiteral("FV/%1/2023").arg(i + 1);
        db.Execute(QStringLiteral("INSERT INTO ewidsprz_vat23 (miesiac, rok, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                                  "kontrahent_nazwa, opis_zdarzenia, netto1, vat1, brutto1, netto2, vat2, brutto2, netto3, "
                                  "vat3, brutto3, netto4, vat4, brutto4, netto0_kraj, netto0_exp, sprz_zw, netto_razem, "
                                  "vat_razem, brutto_razem, netto_23, vat_23, brutto_23, raport_fisk, rodzaj) "
                                  "VALUES (?, 2023, ?, ?, ?, 1, 'Hurtownia', 'Sprzedaż', ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                  "0, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   dao::dbFailOnError, {month, i + 1, date, nr, a, v, a + v, a, a + a, v, a + v + a, a, v, a + v, i % 10 == 0 ? 1 : 0});
        db.Execute(QStringLiteral("INSERT INTO ewidzak_vat23 (miesiac, rok, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                                  "kontrahent_nazwa, opis_zdarzenia, netto_23, vat_23, brutto_23, netto_razem, vat_razem, "
                                  "brutto_razem, vat_odliczony) VALUES (?, 2023, ?, ?, ?, 1, 'Hurtownia', 'Zakup', ?, ?, ?, ?, "
                                  "?, ?, ?)"),
                   dao::dbFailOnError, {month, i + 1, date, nr, a, v, a + v, a, v, a + v, v});
        db.Execute(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, zakup, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                                  "kontrahent_nazwa, opis_zdarzenia, sprzedaz_towarow, sprzedaz_razem, skad_zapis) "
                                  "VALUES (?, 2023, false, ?, ?, ?, 1, 'Hurtownia', 'Sprzedaż', ?, ?, 2)"),
                   dao::dbFailOnError, {month, i + 1, date, nr, a, a});
    }
    tx.Commit();
    db.Close();
}

// The hand-written aggregate: the eighteen sums of each month over the same rows, stepped to the end.
double rawAggregateMs(const QString &path, int repeats)
{
    QByteArray sql = "SELECT miesiac";
    for (const char *c : lidrano::SprzedazSumyColumns)
        sql += QByteArray(", SUM(") + c + ")";
    sql += " FROM ewidsprz_vat23 WHERE miesiac BETWEEN 1 AND 12 AND raport_fisk = 0 GROUP BY miesiac";
    return bench::RawQueryMs(path, sql.constData(), repeats);
}

double rebuildMs(const QString &path, int repeats)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    const double ms = TimeMs(repeats, [&] { lidrano::ZapiszSumySprzedazy(db, 2023); });
    db.Close();
    return ms;
}

// The median of `count` saves of one sale (or purchase) with its ledger posting into the working
// year of the database; the first save, which also makes the indexes, is reported apart.
double saveMs(const QString &path, int count, bool purchase, double *firstMs)
{
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    common::Session().TaxYear = 2023;
    lidrano::Books().KeepsKsiega = true;
    lidrano::LoadVatRates();
    lidrano::Books().KsiegaNextLp = lidrano::Books().EwidSprzNextLp = lidrano::Books().EwidZakNextLp = 2;
    lidrano::BooksContext ctx = lidrano::BooksContext::FromProgramState();
    lidrano::KsiegaPoster ledger(ctx);
    Quiet dialog;
    int n = 0;
    auto once = [&] {
        const vb::Date date = vb::Date::fromYMD(2023, 6, 15);
        lidrano::SaveOutcome out;
        if (purchase) {
            lidrano::ZakupWpis w;
            w.dataOdliczenia = w.dataWystawienia = w.dataWKsiedze = date;
            w.nrDowodu = QStringLiteral("BENCH/%1").arg(++n);
            w.kontrahentNazwa = QStringLiteral("Hurtownia");
            w.opis = QStringLiteral("Zakup towarów");
            w.grid[lidrano::VatRow::R23].netto = vb::Currency::fromUnits(1000);
            lidrano::PrzeliczZakup(w, 25, ctx.vatRates, ctx.basicRate);
            out = lidrano::ZapiszZakup(w, lidrano::EntryMode::New, ctx, ledger, dialog);
        } else {
            lidrano::SprzedazWpis w;
            w.dataZdarzenia = w.dataTransakcji = w.dataWKsiedze = date;
            w.nrDowodu = QStringLiteral("BENCH/%1").arg(++n);
            w.kontrahentNazwa = QStringLiteral("Hurtownia");
            w.opis = QStringLiteral("Sprzedaż towarów");
            w.grid[lidrano::VatRow::R23].netto = vb::Currency::fromUnits(1000);
            lidrano::PrzeliczSprzedaz(w, 15, ctx.vatRates);
            out = lidrano::ZapiszSprzedaz(w, lidrano::EntryMode::New, ctx, ledger, dialog);
        }
        if (!out.saved())
            throw std::runtime_error("not saved");
    };
    *firstMs = TimeMs(1, once);
    std::vector<double> runs;
    for (int i = 0; i < count; ++i)
        runs.push_back(TimeMs(1, once));
    common::CompanyDb.Close();
    return Median(runs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    qputenv("LIDRANO_HOME", dir.path().toUtf8());
    vb::SetClock([] { return QDateTime(QDate(2023, 6, 15), QTime(10, 0)); });
    common::Session().TaxYear = 2023;

    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    const QString full = dir.filePath(QStringLiteral("full.db"));
    makeCompany(empty);
    QFile::copy(empty, full);
    std::printf("filling %d rows into each register and the ledger...\n", rows);
    fill(full, rows);

    // Sums: rebuild through the program against the hand-written aggregate, in turns.
    rebuildMs(full, 1);
    rawAggregateMs(full, 1);
    const double raw = rawAggregateMs(full, 5);
    const double rebuild = rebuildMs(full, 5);
    const double sumsRatio = rebuild / raw;
    std::printf("monthly sales sums of %d rows: %.2f ms, hand-written aggregate %.2f ms, ratio %.2f (bound 2)\n", rows,
                rebuild, raw, sumsRatio);

    bool ok = sumsRatio <= 2.0;
    for (const bool purchase : {false, true}) {
        double firstEmpty = 0, firstFull = 0;
        const double inEmpty = saveMs(empty, 25, purchase, &firstEmpty);
        const double inFull = saveMs(full, 25, purchase, &firstFull);
        const double ratio = inFull / inEmpty;
        std::printf("one %s with its posting: empty year %.2f ms, year of %d rows %.2f ms, ratio %.2f (bound 2; "
                    "first saves %.1f and %.1f ms)\n",
                    purchase ? "purchase" : "sale", inEmpty, rows, inFull, ratio, firstEmpty, firstFull);
        ok = ok && ratio < 2.0;
    }
    return ok ? 0 : 1;
}
