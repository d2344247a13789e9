// A KP stored through the cash document's save (the number checked against the register's
// documents inside the save's transaction, the document, its line, the register's balance and
// counter) into a register of 100,000 documents, against the same save into the register of a
// new company, in turns within one run; beside each, the same work written by hand on SQLite
// alone (the same lookups, inserts and updates in one transaction). Bound: the save into the
// full register in at most 2x the time of the save into the empty one.
//
//   kpsave_bench [documents]      (default 100000; use a Release build for figures)
//
// The exit code is 1 when the bound is missed or a save stores another number than proposed.
#include "bench_timing.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "domelta/cash/kasa.h"
#include "domelta/cash/kpkw.h"
#include "domelta/database/schema.h"
#include "domelta/shell/company.h"
#include "platform/dao/dao.h"
#include "platform/dao/sqlfunctions.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kRegister = 1;
constexpr int kRounds = 8;
constexpr int kSavesPerTurn = 5;

// A new company (made and opened as the program does), and a copy whose register holds
// `documents` KP and KW documents of the year (two KP to every KW, numbered per kind), a line
// each, with the register's counters after them.
void makeCompanies(const QString &empty, const QString &full, int documents)
{
    domelta::schema::clsStrukturaBazy().CreateDatabase(empty, QStringLiteral("Kasa"), vb::Variant(1));
    if (!domelta::OpenCompany(QString(), empty).opened)
        throw std::runtime_error("cannot open the company");
    domelta::CloseCompany();
    QFile::copy(empty, full);
    if (!domelta::OpenCompany(QString(), full).opened)
        throw std::runtime_error("cannot open the company");
    dao::Database &db = common::CompanyDb;
    dao::Transaction tx(db);
    const QString insert = QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, NR_KASY, DATA_DOKUMENTU, WARTOSC, "
                                          "OPERACJA, KLIENT_ID, KLIENT_NAZWA) VALUES (?, ?, '01/2024', ?, ?, ?, 'wpłata', 0, ?)");
    const QString line = QStringLiteral("INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC, KONTO) VALUES (?, 'wpłata', ?, '')");
    int kp = 0, kw = 0;
    for (int i = 0; i < documents; ++i) {
        const bool payment = i % 3 == 2;
        const int number = payment ? ++kw : ++kp;
        const vb::Currency amount = vb::Currency::fromRaw(10000 + std::int64_t(i % 997) * 125);
        db.Execute(insert, dao::dbFailOnError,
                   {vb::Variant(payment ? QStringLiteral("KW") : QStringLiteral("KP")), vb::Variant(number),
                    vb::Variant(kRegister), vb::Variant(vb::Date::fromYMD(2024, 1 + i * 12 / documents, 1 + i % 28)),
                    vb::Variant(amount), vb::Variant(QStringLiteral("Klient %1").arg(i % 50))});
        db.Execute(line, dao::dbFailOnError, {vb::Variant(i + 1), vb::Variant(amount)});
    }
    db.Execute(QStringLiteral("UPDATE KASY SET NR_KP = ?, NR_KW = ? WHERE ID = ?"), dao::dbFailOnError,
               {vb::Variant(kp + 1), vb::Variant(kw + 1), vb::Variant(kRegister)});
    tx.Commit();
    domelta::CloseCompany();
}

domelta::KpKwDocument receipt(std::int32_t numer)
{
    domelta::KpKwDocument d;
    d.rodzaj = QStringLiteral("KP");
    d.nrKasy = kRegister;
    d.numer = numer;
    d.numerProposed = true;
    d.numerR = QStringLiteral("01/2024");
    d.klientNazwa = QStringLiteral("Jan Kowalski");
    d.klientMiasto = QStringLiteral("Kraków");
    d.operacja = QStringLiteral("wpłata");
    d.data = vb::Date::fromYMD(2024, 12, 20);
    d.lines.push_back({QStringLiteral("wpłata"), vb::Currency::fromUnits(125), QStringLiteral("100")});
    return d;
}

// One KP saved as the window saves it: the number proposed is the register's next one.
bool saveOnce(dao::Database &db)
{
    common::CompanyDb = db;   // the loaded registers follow this file
    const std::int32_t proposed = domelta::cashdetail::StoredCounter(db, kRegister, QStringLiteral("KP"));
    return domelta::SaveKpKw(db, receipt(proposed)).numer == proposed;
}

// The same work by hand: the contractor found, the number checked against the register's
// documents of the year, the document, its line, the balance and the counter, one transaction.
class RawSave {
public:
    explicit RawSave(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        dao::sqlfn::registerAll(db_);   // the file's text columns use the layer's collation
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        contractor_ = prepare("SELECT ID FROM KONTRAHENCI WHERE NAZWA = ?1 ORDER BY ID");
        counter_ = prepare("SELECT NR_KP FROM KASY WHERE ID = ?1");
        taken_ = prepare("SELECT COUNT(*) FROM KPKW WHERE RODZAJ = 'KP' AND NR_KASY = ?1 AND NUMER = ?2 "
                         "AND DATA_DOKUMENTU >= '2024-01-01' AND DATA_DOKUMENTU < '2025-01-01' AND ID <> 0");
        document_ = prepare("INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, KLIENT_ID, KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, "
                            "KLIENT_KOD, KLIENT_MIASTO, KLIENT_NIP, WARTOSC, DATA_DOKUMENTU, OPERACJA, NR_KASY) "
                            "VALUES ('KP', ?1, '01/2024', ?2, 'Jan Kowalski', '', '', '', 'Kraków', '', 1250000, "
                            "'2024-12-20', 'wpłata', ?3)");
        line_ = prepare("INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC, KONTO) VALUES (?1, 'wpłata', 1250000, '100')");
        balance_ = prepare("UPDATE KASY SET STAN = STAN + 1250000 WHERE ID = ?1");
        advance_ = prepare("UPDATE KASY SET NR_KP = ?1 WHERE ID = ?2");
        addContractor_ = prepare("INSERT INTO KONTRAHENCI (NAZWA, NAZWA1, ULICA, KOD, MIASTO, NIP) "
                                 "VALUES ('Jan Kowalski', '', '', '', 'Kraków', '')");
    }
    ~RawSave()
    {
        for (sqlite3_stmt *s : {contractor_, counter_, taken_, document_, line_, balance_, advance_, addContractor_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    void save()
    {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(contractor_, 1, "Jan Kowalski", -1, SQLITE_STATIC);
        sqlite3_int64 klient = 0;
        if (sqlite3_step(contractor_) == SQLITE_ROW) {
            klient = sqlite3_column_int64(contractor_, 0);
        } else {
            step(addContractor_);
            klient = sqlite3_last_insert_rowid(db_);
        }
        sqlite3_reset(contractor_);
        sqlite3_bind_int(counter_, 1, kRegister);
        sqlite3_step(counter_);
        int numer = sqlite3_column_int(counter_, 0);
        sqlite3_reset(counter_);
        for (;; ++numer) {
            sqlite3_bind_int(taken_, 1, kRegister);
            sqlite3_bind_int(taken_, 2, numer);
            sqlite3_step(taken_);
            const bool taken = sqlite3_column_int(taken_, 0) > 0;
            sqlite3_reset(taken_);
            if (!taken)
                break;
        }
        sqlite3_bind_int(document_, 1, numer);
        sqlite3_bind_int64(document_, 2, klient);
        sqlite3_bind_int(document_, 3, kRegister);
        step(document_);
        sqlite3_bind_int64(line_, 1, sqlite3_last_insert_rowid(db_));
        step(line_);
        sqlite3_bind_int(balance_, 1, kRegister);
        step(balance_);
        sqlite3_bind_int(advance_, 1, numer + 1);
        sqlite3_bind_int(advance_, 2, kRegister);
        step(advance_);
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return s;
    }
    void step(sqlite3_stmt *s)
    {
        if (sqlite3_step(s) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *contractor_ = nullptr, *counter_ = nullptr, *taken_ = nullptr, *document_ = nullptr, *line_ = nullptr,
                 *balance_ = nullptr, *advance_ = nullptr, *addContractor_ = nullptr;
};

struct Runs {
    std::vector<double> save, raw;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    common::SetCurrentProgram(common::ProgramKind::Domelta);
    common::InitProgramFolders();
    const QString emptyPath = home.filePath(QStringLiteral("empty.db")), fullPath = home.filePath(QStringLiteral("full.db"));
    std::printf("filling a register with %d documents...\n", documents);
    makeCompanies(emptyPath, fullPath, documents);
    // The hand-written saves work on copies: no connection sees the other's commits.
    const QString emptyRawPath = home.filePath(QStringLiteral("empty-raw.db"));
    const QString fullRawPath = home.filePath(QStringLiteral("full-raw.db"));
    if (!QFile::copy(emptyPath, emptyRawPath) || !QFile::copy(fullPath, fullRawPath))
        throw std::runtime_error("cannot copy");

    // Each file through the layer, as the company the program has open, and its copy by hand.
    dao::Database emptyDb = dao::DBEngine::Workspaces(0).OpenDatabase(emptyPath);
    dao::Database fullDb = dao::DBEngine::Workspaces(0).OpenDatabase(fullPath);
    RawSave emptyRaw(emptyRawPath), fullRaw(fullRawPath);
    bool same = saveOnce(emptyDb) && saveOnce(fullDb);   // the first saves, apart
    emptyRaw.save();
    fullRaw.save();

    Runs empty, full;
    for (int round = 0; round < kRounds; ++round) {
        const bool emptyFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isEmpty = (turn == 0) == emptyFirst;
            dao::Database &db = isEmpty ? emptyDb : fullDb;
            RawSave &raw = isEmpty ? emptyRaw : fullRaw;
            Runs &runs = isEmpty ? empty : full;
            for (int i = 0; i < kSavesPerTurn; ++i) {
                runs.save.push_back(bench::TimeMs(1, [&] { same = saveOnce(db) && same; }));
                runs.raw.push_back(bench::TimeMs(1, [&] { raw.save(); }));
            }
        }
    }
    common::CompanyDb = dao::Database();
    emptyDb.Close();
    fullDb.Close();

    const double se = bench::Median(empty.save), sf = bench::Median(full.save);
    const double re = bench::Median(empty.raw), rf = bench::Median(full.raw);
    const double ratio = sf / std::max(se, 0.001);
    std::printf("KP saved into an empty register: %.3f ms (by hand %.3f ms, %.2fx)\n", se, re, se / std::max(re, 0.001));
    std::printf("KP saved into a register of %d documents: %.3f ms (by hand %.3f ms, %.2fx)\n", documents, sf, rf,
                sf / std::max(rf, 0.001));
    std::printf("full against empty: save %.2fx (bound 2), by hand %.2fx%s\n", ratio, rf / std::max(re, 0.001),
                same ? "" : ", A SAVE TOOK ANOTHER NUMBER");
    return same && ratio <= 2.0 ? 0 : 1;
}
