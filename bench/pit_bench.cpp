// The PIT-5 and the PIT-5L for December of a year of N ledger rows (numbered in date order, a
// twelfth of them in each month), computed as their windows compute them, against a hand-written
// SQLite read of the same figures, in turns within one run:
//   - the window's computation: the books gathered (the stock-takes of the month, the owners, the
//     ledger's monthly sums rebuilt and read since January, the company's identity), the
//     declaration stored for the period looked up, the previous month's declaration read (the
//     advances and contributions carried over), the fields filled and the tax worked out;
//   - the hand-written read: the revenue and the purchases and costs since January summed
//     straight from the ledger, and the previous month's stored fields.
// Both give the same revenue [69] / [48] and costs [70] / [49] (checked). The sums were rebuilt
// once before (as by an earlier opening): the ledger has not changed since. Reported beside: the
// PIT-5 after an entry of the ledger changed, its sums rebuilt and stored again.
// Bounds: on 100 000 rows within 1.5x the hand-written read; on 1 000 rows within 5 ms of it.
//
//   pit_bench [rows ...]      (default 1000 100000; use a Release build for figures)
//
// The exit code is 1 when a bound is missed or the figures differ.
#include "browse_support.h"
#include "common/companydata.h"
#include "common/formhelpers.h"
#include "lidrano/declarations/pit5l.h"
#include "lidrano/declarations/pit5lstorage.h"
#include "lidrano/declarations/pit5obliczenie.h"
#include "lidrano/declarations/pit5zapis.h"
#include "lidrano/declarations/pitstorage.h"
#include "lidrano/declarations/pitwindow.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/rounding.h"
#include <QFile>
#include <cstdio>
#include <stdexcept>

namespace {

using namespace lidrano::declarations;

constexpr int kRepeats = 21;
const PitPeriod kDecember{2023, 12, 0};

vb::Currency fieldAmount(QString text) { return common::ParseAmount(text); }

// As the PIT-5 window computes at its load (relief asked and taken, no stock-take in December,
// no owners list).
Pit5Fields pit5(dao::Database db)
{
    Pit5Fields f;
    WyczyscPola(f);
    const Pit5Rules rules = Pit5RulesFor(kDecember, false);
    const GatheredBooks g = GatherPitBooks(db, kDecember, StockTakeQuestion(), forms::vbYesNo | forms::vbQuestion);
    if (!g.owner || !g.books)
        throw std::runtime_error("no books gathered");
    PitDeclarationStamp(db, TypPit5, kDecember, *g.owner);
    Pit5Figures fig{g.books->share, g.books->stock, g.books->identity, g.books->sums, {}};
    fig.previous = ReadCarryOver(db, kDecember, *g.owner);
    FillPit5(f, fig, rules.roundingUnit);
    PodzielDochod(f);
    ObliczPodatek(f, rules, true);
    return f;
}

// As the PIT-5L window computes at its load.
Pit5LFields pit5l(dao::Database db)
{
    Pit5LFields f;
    WyczyscPola(f);
    const std::optional<FlatTaxRules> rules = FlatTaxRulesFor(kDecember.year, kDecember.EndMonth());
    const GatheredBooks g = GatherPitBooks(db, kDecember, Pit5LStockTakeQuestion(), forms::vbYesNo);
    if (!rules || !g.owner || !g.books)
        throw std::runtime_error("no books gathered");
    PitDeclarationStamp(db, TypPit5L, kDecember, *g.owner);
    FillPit5L(f, {*g.books, ReadPreviousAdvances(db, kDecember, *g.owner)});
    PodzielDochod(f);
    ObliczPodatek(f, *rules);
    return f;
}

// November's declarations as their windows store them, for December to carry over.
void storeNovember(dao::Database db)
{
    Pit5Declaration p5;
    p5.period = {2023, 11, 0};
    WyczyscPola(p5.pola);
    p5.pola[34] = QStringLiteral("4 000,00");
    p5.pola[46] = QStringLiteral("3 500,00");
    p5.pola[54] = QStringLiteral("12 345,00");
    SavePit5Declaration(db, p5);
    Pit5LDeclaration p5l;
    p5l.period = {2023, 11, 0};
    WyczyscPola(p5l.pola);
    p5l.pola[33] = QStringLiteral("23 456,00");
    SavePit5LDeclaration(db, p5l);
}

// The hand-written read: the year's revenue and costs since January straight from the ledger, and
// November's stored fields of the kind.
struct RawFigures {
    std::int64_t revenue = 0, costs = 0;
    std::int64_t carried = 0;
};

class RawPit {
public:
    explicit RawPit(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    }
    ~RawPit() { sqlite3_close(db_); }
    RawPit(const RawPit &) = delete;
    RawPit &operator=(const RawPit &) = delete;

    RawFigures Read(int typ)
    {
        RawFigures r;
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db_,
                           "SELECT SUM(sprzedaz_razem), SUM(zakup_towarow + koszty_uboczne), SUM(koszty_razem) FROM ksiega23 "
                           "WHERE miesiac BETWEEN 1 AND 12",
                           -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) {
            r.revenue = sqlite3_column_int64(s, 0);
            r.costs = sqlite3_column_int64(s, 1) + sqlite3_column_int64(s, 2);
        }
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db_,
                           "SELECT nr_pola, kwota FROM deklaracje WHERE typ = ?1 AND rok = 2023 AND miesiac = 11 "
                           "AND nr_pola IN (33, 34, 46, 54) ORDER BY id",
                           -1, &s, nullptr);
        sqlite3_bind_int(s, 1, typ);
        while (sqlite3_step(s) == SQLITE_ROW)
            r.carried += sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
        return r;
    }

private:
    sqlite3 *db_ = nullptr;
};

struct Figures {
    double pit5 = 0, pit5l = 0, raw5 = 0, raw5l = 0;
    double changed = 0;   // the PIT-5 after a change of the ledger
    bool same = true;
};

Figures measure(const QString &path)
{
    Figures fig;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    common::LoadCompanyData();
    storeNovember(common::CompanyDb);
    RawPit raw(path);
    // Once, untimed: the sums stored as an earlier opening leaves them, statements prepared.
    pit5(common::CompanyDb);
    pit5l(common::CompanyDb);
    std::vector<double> t5, t5l, r5, r5l;
    Pit5Fields f5;
    Pit5LFields f5l;
    RawFigures a, b;
    for (int i = 0; i < kRepeats; ++i) {
        const bool layerFirst = i % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == layerFirst) {
                t5.push_back(bench::TimeMs(1, [&] { f5 = pit5(common::CompanyDb); }));
                t5l.push_back(bench::TimeMs(1, [&] { f5l = pit5l(common::CompanyDb); }));
            } else {
                r5.push_back(bench::TimeMs(1, [&] { a = raw.Read(TypPit5); }));
                r5l.push_back(bench::TimeMs(1, [&] { b = raw.Read(TypPit5L); }));
            }
        }
    }
    fig.pit5 = bench::Median(t5);
    fig.pit5l = bench::Median(t5l);
    fig.raw5 = bench::Median(r5);
    fig.raw5l = bench::Median(r5l);
    // The fields show the sums to the grosz.
    const auto grosze = [](std::int64_t raw) { return vb::RoundHalfAwayFromZero(vb::Currency::fromRaw(raw), 2).raw(); };
    fig.same = fieldAmount(f5[69]).raw() == grosze(a.revenue) && fieldAmount(f5[70]).raw() == grosze(a.costs) &&
               fieldAmount(f5l[48]).raw() == grosze(b.revenue) && fieldAmount(f5l[49]).raw() == grosze(b.costs) &&
               (fieldAmount(f5[34]) + fieldAmount(f5[46]) + fieldAmount(f5[52])).raw() == a.carried &&
               fieldAmount(f5l[31]).raw() == b.carried;
    // An entry changed between the computations: the sums are rebuilt and stored each time.
    std::vector<double> changed;
    for (int i = 0; i < 2 * (kRepeats / 2); ++i) {   // as many changes back as forth
        common::CompanyDb.Execute(QStringLiteral("UPDATE ksiega23 SET sprzedaz_razem = sprzedaz_razem + ? WHERE lp = 1"),
                                  dao::dbFailOnError, {vb::Currency::fromRaw(i % 2 ? -100 : 100)});
        changed.push_back(bench::TimeMs(1, [&] { pit5(common::CompanyDb); }));
    }
    fig.changed = bench::Median(changed);
    common::CompanyDb.Close();
    return fig;
}

} // namespace

int main(int argc, char **argv)
{
    bench::GridBench env(argc, argv, QDate(2023, 12, 31));
    const std::vector<int> sizes = bench::Sizes(argc, argv, {1000, 100000});

    const QString empty = bench::MakeCompany(env.File(QStringLiteral("empty.db")));
    int failed = 0;
    for (int rows : sizes) {
        const QString path = env.File(QStringLiteral("rows%1.db").arg(rows));
        QFile::copy(empty, path);
        bench::FillYear(path, rows);
        const Figures fig = measure(path);
        const double ratio5 = fig.pit5 / fig.raw5, ratio5l = fig.pit5l / fig.raw5l;
        std::printf("%d ledger rows, December:\n", rows);
        std::printf("  PIT-5:  computed %.2f ms, hand-written read %.2f ms, ratio %.2f, %+.2f ms\n", fig.pit5, fig.raw5, ratio5,
                    fig.pit5 - fig.raw5);
        std::printf("  PIT-5L: computed %.2f ms, hand-written read %.2f ms, ratio %.2f, %+.2f ms\n", fig.pit5l, fig.raw5l,
                    ratio5l, fig.pit5l - fig.raw5l);
        std::printf("  PIT-5 after an entry changed (the sums rebuilt and stored): %.2f ms\n", fig.changed);
        if (rows == 100000) {
            std::printf("  bound: ratio 1.5\n");
            failed += (ratio5 > 1.5) + (ratio5l > 1.5);
        }
        if (rows == 1000) {
            std::printf("  bound: within 5 ms\n");
            failed += (fig.pit5 - fig.raw5 > 5.0) + (fig.pit5l - fig.raw5l > 5.0);
        }
        if (!fig.same) {
            std::printf("  THE FIGURES DIFFER\n");
            ++failed;
        }
        QFile::remove(path);
    }
    return bench::ExitCode(failed);
}
