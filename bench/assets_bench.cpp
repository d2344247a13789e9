// The fixed assets of a company with N assets (default 5 000; entered 2016 to 2023 with plans of
// several years, some reducing-balance, some liquidated in June 2023), working year 2023, against
// a hand-written SQLite reader producing the same figures, in turns within one run:
//   - browse: the window "Amortyzacja - przeglądanie" opened: its lists set up, the assets with
//     their plans of 2023 read and listed (the rows it posts) -- against a hand-written query
//     reading the same cards, the plan of 2023 and the closing value of the last plan year before;
//   - posting: December of every kind read and posted to the ledger in the place of the earlier
//     posting (what "Zapisz" does, without the grid and the internal document) -- against a
//     hand-written query summing December's write-offs by kind and a transaction writing the same
//     ledger rows and records in place of the earlier ones.
// Bounds: each within 2x of the hand-written work, at 5 000 assets.
//
//   assets_bench [assets ...]      (use a Release build for figures)
//
// The exit code is 1 when a bound is missed, the two sides disagree or a dialog was unexpected.
#include "browse_support.h"
#include "lidrano/assets/frmamorprzeg.h"
#include "lidrano/assets/karta.h"
#include "lidrano/assets/ksiegowanie.h"
#include "lidrano/assets/plan.h"
#include "lidrano/assets/przeglad.h"
#include "lidrano/assets/srodki.h"
#include "lidrano/books/bookscontext.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using lidrano::assets::Srodek;

constexpr int kRepeats = 11;
constexpr int kYear = 2023;
constexpr int kKinds = 3;

void fillAssets(const QString &path, int n)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    for (const char *kind : {"Handel", "Usługi", "Produkcja"})
        db.Execute(QStringLiteral("INSERT INTO OBROTY (NAZWA) VALUES (?)"), dao::dbFailOnError, {QString::fromUtf8(kind)});
    const int rates[] = {1000, 1400, 2000, 2500, 3000, 4000};
    for (int i = 0; i < n; ++i) {
        Srodek s;
        s.nazwa = QStringLiteral("Środek trwały %1").arg(i + 1);
        s.nrEwid = QStringLiteral("ST/%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        s.nrKrst = QStringLiteral("491");
        s.opis = QStringLiteral("Maszyna");
        s.dataWprowadzenia = vb::Date::fromYMD(2016 + i % 8, 1 + i % 12, 1 + i % 28);
        s.dataPoczatku = lidrano::assets::PoczatekAmortyzacji(s.dataWprowadzenia);
        s.stawka = rates[i % 6];
        s.metoda = i % 5 == 0 ? 1 : 0;
        s.wspolczynnik = s.metoda == 1 ? 200 : 100;
        s.wartosc = s.wartoscPodat = vb::Currency::fromUnits(5000 + (i % 97) * 1000);
        s.grupa = i % kKinds;
        lidrano::assets::PlanInput in;
        in.wartosc = s.wartoscPodat;
        in.stawka = s.stawka;
        in.wspolczynnik = s.wspolczynnik;
        in.metoda = s.metoda == 1 ? lidrano::assets::Metoda::Degresywna : lidrano::assets::Metoda::Liniowa;
        in.rok = s.dataPoczatku.year();
        in.miesiac = s.dataPoczatku.month();
        if (!lidrano::assets::ZapiszSrodek(db, s, lidrano::assets::ObliczPlan(in)).ok())
            throw std::runtime_error("an asset was not stored");
        if (i % 50 == 7)
            lidrano::assets::LikwidujSrodek(db, s.nrEwid, vb::Date::fromYMD(kYear, 6, 30));
    }
    tx.Commit();
    db.Close();
}

// What the window reads, written by hand: the cards, the plan of the year and the closing value
// of the last plan year before it.
QByteArray browseSql()
{
    return QByteArrayLiteral(
        "SELECT a.ID, a.NR_EWID_2, a.NR_KRST, a.NAZWA, a.OPIS, a.DATA_WPROWADZENIA, a.DATA_POCZATKU, a.STAWKA, a.METODA, "
        "a.WSPOLCZYNNIK, a.WARTOSC, a.WARTOSC_PODAT, a.UMORZENIE, a.GRUPA, a.STATUS, a.DATA_LIKWIDACJI, "
        "p.m1, p.m2, p.m3, p.m4, p.m5, p.m6, p.m7, p.m8, p.m9, p.m10, p.m11, p.m12, b.WARTOSC_KONC "
        "FROM amortyzacja21 AS a "
        "LEFT JOIN amortyzacja_plan AS p ON p.ID_SRODKA = a.ID AND p.ROK = 2023 "
        "LEFT JOIN (SELECT ID_SRODKA, MAX(ROK) AS R FROM amortyzacja_plan WHERE ROK < 2023 GROUP BY ID_SRODKA) AS m "
        "ON m.ID_SRODKA = a.ID "
        "LEFT JOIN amortyzacja_plan AS b ON b.ID_SRODKA = a.ID AND b.ROK = m.R "
        "ORDER BY a.ID");
}

// December's posting written by hand on a connection of its own (WAL, full sync, as the program's):
// the month's write-offs by kind (nothing after a liquidation month), then the ledger row of each
// kind rewritten in its place and its record written anew, in one transaction.
class RawPosting {
public:
    explicit RawPosting(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        // The program's collation and functions: the ledger's text indexes are kept in its order.
        dao::sqlfn::registerAll(db_);
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_exec(db_, "PRAGMA cache_size = -32768; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    ~RawPosting() { sqlite3_close(db_); }
    RawPosting(const RawPosting &) = delete;
    RawPosting &operator=(const RawPosting &) = delete;

    // The amounts by kind, in raw ten-thousandths.
    std::map<int, std::int64_t> Run()
    {
        std::map<int, std::int64_t> sums;
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt *s = prepare(
            "SELECT a.GRUPA, SUM(CASE WHEN a.STATUS = 0 AND (a.DATA_LIKWIDACJI IS NULL OR a.DATA_LIKWIDACJI < '2023-12-01') "
            "THEN 0 ELSE p.m12 END) FROM amortyzacja21 AS a INNER JOIN amortyzacja_plan AS p ON p.ID_SRODKA = a.ID "
            "AND p.ROK = 2023 GROUP BY a.GRUPA ORDER BY a.GRUPA");
        while (sqlite3_step(s) == SQLITE_ROW)
            sums[sqlite3_column_int(s, 0)] = sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
        sqlite3_stmt *find = prepare("SELECT KSIEGA_ID FROM amortyzacja_ksiegowania WHERE ROK = 2023 AND MIESIAC = 12 AND GRUPA = ?");
        sqlite3_stmt *update = prepare("UPDATE ksiega23 SET MIESIAC = 12, ROK = 2023, DATA_ZDARZENIA = '2023-12-31', "
                                       "NR_DOWODU = 'AMORT. 12/2023', OPIS_ZDARZENIA = 'Amort./ 12', UWAGI = '', "
                                       "POZOSTALE_WYDATKI = ?, KOSZTY_RAZEM = ? WHERE ID = ?");
        sqlite3_stmt *forget = prepare("DELETE FROM amortyzacja_ksiegowania WHERE ROK = 2023 AND MIESIAC = 12 AND GRUPA = ?");
        sqlite3_stmt *record = prepare(
            "INSERT INTO amortyzacja_ksiegowania (ROK, MIESIAC, GRUPA, KSIEGA_ID, KWOTA) VALUES (2023, 12, ?, ?, ?)");
        for (const auto &[kind, amount] : sums) {
            sqlite3_bind_int(find, 1, kind);
            const std::int64_t id = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
            sqlite3_reset(find);
            sqlite3_bind_int64(update, 1, amount);
            sqlite3_bind_int64(update, 2, amount);
            sqlite3_bind_int64(update, 3, id);
            sqlite3_step(update);
            sqlite3_reset(update);
            sqlite3_bind_int(forget, 1, kind);
            sqlite3_step(forget);
            sqlite3_reset(forget);
            sqlite3_bind_int(record, 1, kind);
            sqlite3_bind_int64(record, 2, id);
            sqlite3_bind_int64(record, 3, amount);
            sqlite3_step(record);
            sqlite3_reset(record);
        }
        for (sqlite3_stmt *st : {find, update, forget, record})
            sqlite3_finalize(st);
        exec("COMMIT");
        return sums;
    }

private:
    void exec(const char *sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return s;
    }
    sqlite3 *db_ = nullptr;
};

lidrano::assets::Ksiegowanie december()
{
    lidrano::assets::Ksiegowanie k;
    k.miesiac = 12;
    k.data = vb::Date::fromYMD(kYear, 12, 31);
    k.nrDowodu = QStringLiteral("AMORT. 12/2023");
    k.opis = QStringLiteral("Amort./ 12");
    k.grupa = -1;
    return k;
}

// The layer's posting as "Zapisz" runs it: the month of the listed assets read and posted.
std::map<int, std::int64_t> layerPosting()
{
    lidrano::BooksContext ctx = lidrano::BooksContext::FromProgramState();
    // "Mam zaksięgować miesiąc", and before it the question of a month posted already.
    if (lidrano::assets::MiesiacZaksiegowany(ctx, 12, {0, 1, 2}))
        forms::DialogScript::expectMsgBox(forms::vbYes);
    forms::DialogScript::expectMsgBox(forms::vbYes);
    lidrano::assets::PytaniaKsiegowania questions;
    const lidrano::assets::KsiegowanieWynik r = lidrano::assets::ZaksiegujMiesiac(ctx, december(), questions);
    if (!r.ok() || forms::DialogScript::pending() != 0)
        throw std::runtime_error("the month was not posted");
    std::map<int, std::int64_t> out;
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        QStringLiteral("SELECT GRUPA, KWOTA FROM amortyzacja_ksiegowania WHERE ROK = 2023 AND MIESIAC = 12"), dao::dbOpenSnapshot,
        dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out[rs["GRUPA"].Value().toLong()] = rs["KWOTA"].Value().toCurrency().raw();
    rs.Close();
    return out;
}

struct Figures {
    double open = 0, rawOpen = 0, post = 0, rawPost = 0;
    int listed = 0;
    bool same = true;
};

Figures measure(const QString &path, int assets)
{
    Figures fig;
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    bench::RawReader raw(path);
    const QByteArray sql = browseSql();
    // Once, untimed: fonts, statements; the first posting of December.
    bench::TimedOpen<lidrano::frmAmorPrzeg>([&](lidrano::frmAmorPrzeg &f) { fig.listed = f.Tabela->Rows() - 1; });
    const std::map<int, std::int64_t> first = layerPosting();
    RawPosting rawPosting(path);
    std::vector<double> opens, rawOpens, posts, rawPosts;
    for (int i = 0; i < kRepeats; ++i) {
        const bool layerFirst = i % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == layerFirst)
                opens.push_back(bench::TimedOpen<lidrano::frmAmorPrzeg>([&](lidrano::frmAmorPrzeg &f) {
                    if (f.Tabela->Rows() - 1 != fig.listed)
                        throw std::runtime_error("a different list");
                }));
            else
                rawOpens.push_back(raw.Read(sql));
        }
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == layerFirst) {
                std::map<int, std::int64_t> got;
                posts.push_back(bench::TimeMs(1, [&] { got = layerPosting(); }));
                fig.same = fig.same && got == first;
            } else {
                std::map<int, std::int64_t> got;
                rawPosts.push_back(bench::TimeMs(1, [&] { got = rawPosting.Run(); }));
                fig.same = fig.same && got == first;
            }
        }
    }
    fig.open = bench::Median(opens);
    fig.rawOpen = bench::Median(rawOpens);
    fig.post = bench::Median(posts);
    fig.rawPost = bench::Median(rawPosts);
    // The ledger holds one row per kind, never more.
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM ksiega23"), dao::dbOpenSnapshot,
                                                        dao::dbReadOnly);
    const int ledgerRows = rs["n"].Value().toLong();
    rs.Close();
    fig.same = fig.same && ledgerRows == int(first.size()) && fig.listed > assets / 2;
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
    const std::vector<int> sizes = bench::Sizes(argc, argv, {5000});
    bench::BrowseProgramState();
    lidrano::Books().KsiegaNextLp = 1;

    const QString empty = bench::MakeCompany(home.filePath(QStringLiteral("empty.db")));
    int failed = 0;
    for (int assets : sizes) {
        const QString path = home.filePath(QStringLiteral("assets%1.db").arg(assets));
        QFile::copy(empty, path);
        fillAssets(path, assets);
        const Figures fig = measure(path, assets);
        const double browse = fig.open / std::max(fig.rawOpen, 0.001);
        const double posting = fig.post / std::max(fig.rawPost, 0.001);
        const bool bound = assets == 5000;
        std::printf("%d assets, %d listed:\n", assets, fig.listed);
        std::printf("  browse opened: window %.2f ms, hand-written query %.2f ms, ratio %.2f%s\n", fig.open, fig.rawOpen, browse,
                    bound ? " (bound 2)" : "");
        std::printf("  December posted: layer %.2f ms, hand-written %.2f ms, ratio %.2f%s%s\n", fig.post, fig.rawPost, posting,
                    bound ? " (bound 2)" : "", fig.same ? "" : ", FIGURES DIFFER");
        if (!fig.same || (bound && (browse > 2.0 || posting > 2.0)))
            ++failed;
    }
    return bench::ExitCode(failed);
}
