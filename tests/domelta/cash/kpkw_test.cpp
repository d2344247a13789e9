// The save of a KP or KW document and its deletion: the registers' balances and counters
// against hand computations, refusals and failures that store nothing, the contractor found or
// added, and registers above 255.
#include "cash_support.h"
#include "domelta/shell/company.h"
#include "platform/vb/error.h"

namespace {

using cashtest::Cash;
using domelta::KpKwDocument;

class KpKw : public Cash {};

enum class Op { New, Correct, Delete };

struct Step {
    Op op;
    const char *rodzaj;   // New: the kind
    int nrKasy;           // New, Correct: the register
    const char *amount;   // New, Correct: the one line's amount
    int ref = -1;         // Correct, Delete: the step that made the document
};

struct BalanceCase {
    const char *name;
    std::vector<Step> steps;
    std::vector<std::pair<int, const char *>> balances;   // register, balance worked out by hand
};

TEST_F(KpKw, BalancesAfterSequencesEqualAHandComputation)
{
    const BalanceCase cases[] = {
        {"a KP raises, a KW lowers", {{Op::New, "KP", 1, "100.00"}, {Op::New, "KW", 1, "30.50"}}, {{1, "69.50"}}},
        {"a KW alone takes the balance below zero", {{Op::New, "KW", 2, "100.00"}}, {{2, "-100.00"}}},
        {"a KP corrected moves by the difference",
         {{Op::New, "KP", 2, "100.00"}, {Op::Correct, nullptr, 2, "250.00", 0}},
         {{2, "250.00"}}},
        {"a KW corrected moves by the difference",
         {{Op::New, "KP", 2, "50.00"}, {Op::New, "KW", 2, "40.00"}, {Op::Correct, nullptr, 2, "10.00", 1}},
         {{2, "40.00"}}},
        {"a delete reverses a KW and a KP",
         {{Op::New, "KP", 1, "100.00"}, {Op::New, "KW", 1, "20.00"}, {Op::Delete, nullptr, 0, nullptr, 1},
          {Op::Delete, nullptr, 0, nullptr, 0}},
         {{1, "0.00"}}},
        {"a deleted KW of 100.00 gives the 100.00 back",
         {{Op::New, "KP", 5, "300.00"}, {Op::New, "KW", 5, "100.00"}, {Op::Delete, nullptr, 0, nullptr, 1}},
         {{5, "300.00"}}},
        {"a correction into another register moves both balances",
         {{Op::New, "KP", 1, "100.00"}, {Op::New, "KW", 1, "30.00"}, {Op::Correct, nullptr, 3, "80.00", 0},
          {Op::Correct, nullptr, 4, "30.00", 1}},
         {{1, "0.00"}, {3, "80.00"}, {4, "-30.00"}}},
        {"registers above 255 keep their own balances",
         {{Op::New, "KP", 300, "12.34"}, {Op::New, "KW", 300, "2.34"}, {Op::New, "KP", 255, "5.00"},
          {Op::New, "KP", 44, "1.00"}},
         {{300, "10.00"}, {255, "5.00"}, {44, "1.00"}}},
        {"a corrected then deleted document leaves nothing",
         {{Op::New, "KW", 7, "15.00"}, {Op::Correct, nullptr, 7, "25.00", 0}, {Op::Delete, nullptr, 0, nullptr, 0}},
         {{7, "0.00"}}},
    };
    for (const BalanceCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM KPKW_LISTA"), dao::dbFailOnError);
        db().Execute(QStringLiteral("DELETE FROM KPKW"), dao::dbFailOnError);
        db().Execute(QStringLiteral("UPDATE KASY SET STAN = 0, NR_KP = 1, NR_KW = 1"), dao::dbFailOnError);
        domelta::LoadKasy(db());
        std::vector<KpKwDocument> made;
        for (const Step &s : c.steps) {
            KpKwDocument d;
            switch (s.op) {
            case Op::New:
                d = Doc(s.rodzaj, s.nrKasy, StoredCounter(s.nrKasy, s.rodzaj[1] == 'P' ? "NR_KP" : "NR_KW"), {s.amount});
                d.id = domelta::SaveKpKw(db(), d).id;
                break;
            case Op::Correct:
                d = made[std::size_t(s.ref)];
                d.nrKasy = s.nrKasy;
                d.lines = {{QStringLiteral("Poprawka"), Money(s.amount), QString()}};
                domelta::SaveKpKw(db(), d);
                break;
            case Op::Delete:
                domelta::DeleteKpKw(db(), made[std::size_t(s.ref)].id);
                break;
            }
            made.push_back(d);
        }
        for (const auto &[reg, balance] : c.balances) {
            EXPECT_EQ(Money(balance), StoredBalance(reg)) << "register " << reg;
            EXPECT_EQ(Money(balance), domelta::State().CashRegisters[std::size_t(reg)].stan) << "loaded register " << reg;
        }
    }
}

TEST_F(KpKw, CountersFollowTheNumbersIssuedAndDeleted)
{
    struct Case {
        const char *name;
        long counterBefore;
        std::vector<std::int32_t> issued;   // KP numbers issued in register 3, in order
        int deleteIndex;                    // -1: none
        long counterAfter;
    };
    const Case cases[] = {
        {"the proposed number", 7, {7}, -1, 8},
        {"a number typed above the proposal skips the ones between", 7, {10}, -1, 11},
        {"deleting the last number issued gives it again", 7, {7, 8}, 1, 8},
        {"deleting an older number leaves a gap", 7, {7, 8}, 0, 9},
        {"a number below the counter leaves it", 9, {4}, -1, 9},
        // Number 0: the register's counter as the file holds it at the store (another program's).
        {"no number takes the counter's, twice in a row", 7, {0, 0}, -1, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM KPKW"), dao::dbFailOnError);
        db().Execute(QStringLiteral("UPDATE KASY SET NR_KP = %1, NR_KW = 5 WHERE ID = 3").arg(c.counterBefore),
                     dao::dbFailOnError);
        std::vector<std::int32_t> ids;
        for (const std::int32_t n : c.issued)
            ids.push_back(domelta::SaveKpKw(db(), Doc("KP", 3, n, {"1.00"})).id);
        if (c.deleteIndex >= 0)
            domelta::DeleteKpKw(db(), ids[std::size_t(c.deleteIndex)]);
        EXPECT_EQ(c.counterAfter, StoredCounter(3, "NR_KP"));
        EXPECT_EQ(c.counterAfter, domelta::State().CashRegisters[3].nrKp);
        EXPECT_EQ(5, StoredCounter(3, "NR_KW")) << "the other kind's counter stays";
    }
}

// The number shown is proposed from the loaded registers; by the time it is stored another
// program may have issued it. The save decides inside its transaction: a number another document
// of the kind, register and year carries gives way to the first free one from the counter on.
TEST_F(KpKw, NumberTakenMeanwhileGivesWayToTheNextFreeOne)
{
    struct Seed {
        const char *rodzaj;
        int nrKasy;
        std::int32_t numer;
        int year;
    };
    struct Case {
        const char *name;
        std::vector<Seed> seeds;   // stored first, as another program stores them
        long counterBefore;        // register 3's KP counter when the proposal is stored (0: as the seeds left it)
        std::int32_t proposed, stored;
        long counterAfter;
    };
    const Case cases[] = {
        {"a free number is stored as proposed", {}, 7, 7, 7, 8},
        {"a number issued meanwhile: the counter's", {{"KP", 3, 7, 2024}}, 0, 7, 8, 9},
        {"a counter left behind by the other program", {{"KP", 3, 7, 2024}, {"KP", 3, 8, 2024}}, 8, 7, 9, 10},
        {"a typed number issued meanwhile", {{"KP", 3, 12, 2024}}, 0, 12, 13, 14},
        {"the same number of another year is another number", {{"KP", 3, 7, 2023}}, 7, 7, 7, 8},
        {"the same number of a KW", {{"KW", 3, 7, 2024}}, 7, 7, 7, 8},
        {"the same number of another register", {{"KP", 4, 7, 2024}}, 7, 7, 7, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM KPKW_LISTA"), dao::dbFailOnError);
        db().Execute(QStringLiteral("DELETE FROM KPKW"), dao::dbFailOnError);
        db().Execute(QStringLiteral("UPDATE KASY SET NR_KP = 7, NR_KW = 7"), dao::dbFailOnError);
        for (const Seed &s : c.seeds) {
            KpKwDocument seed = Doc(s.rodzaj, s.nrKasy, s.numer, {"1.00"});
            seed.data = vb::DateSerial(s.year, 6, 1);
            domelta::SaveKpKw(db(), seed);
        }
        if (c.counterBefore > 0)
            db().Execute(QStringLiteral("UPDATE KASY SET NR_KP = %1 WHERE ID = 3").arg(c.counterBefore), dao::dbFailOnError);
        const domelta::KpKwSaved s = domelta::SaveKpKw(db(), Doc("KP", 3, c.proposed, {"2.00"}));
        EXPECT_EQ(c.stored, s.numer);
        EXPECT_EQ(c.stored, Count(QStringLiteral("SELECT NUMER FROM KPKW WHERE ID = %1").arg(s.id)));
        EXPECT_EQ(c.counterAfter, StoredCounter(3, "NR_KP"));
        EXPECT_EQ(c.counterAfter, domelta::State().CashRegisters[3].nrKp);
    }

    // A file that already holds two KP 5 of one register and year (as two programs stored them
    // before): correcting one keeps its number; moving it to number 6, free, gives it 6.
    db().Execute(QStringLiteral("DELETE FROM KPKW"), dao::dbFailOnError);
    for (int i = 0; i < 2; ++i)
        db().Execute(QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, NR_KASY, DATA_DOKUMENTU, WARTOSC, "
                                    "KLIENT_NAZWA) VALUES ('KP', 5, '03/2024', 3, ?, 1, 'Jan Kowalski')"),
                     dao::dbFailOnError, {vb::Variant(vb::DateSerial(2024, 3, 15))});
    const auto twin = domelta::ReadKpKw(db(), std::int32_t(Count(QStringLiteral("SELECT MAX(ID) FROM KPKW"))));
    ASSERT_TRUE(twin);
    KpKwDocument d = *twin;
    d.lines = {{QStringLiteral("Poprawka"), Money("3.00"), QString()}};
    EXPECT_EQ(5, domelta::SaveKpKw(db(), d).numer);
    d.numer = 6;
    EXPECT_EQ(6, domelta::SaveKpKw(db(), d).numer);
}

// A window loaded before another program restarted the register's numbering (a cash balance) or
// set it lower still proposes the old sequence. The save compares the proposal with the counter
// as the file holds it: past it, the register's next free number is stored instead. A number the
// user typed past the counter is the user's and is kept, and so is a free proposal below it.
TEST_F(KpKw, ProposalPastTheRegistersCounterGivesWayToItsNextNumber)
{
    struct Case {
        const char *name;
        std::vector<std::int32_t> issued;   // the register's KP of the year in the file
        long counter;                       // its KP counter in the file
        std::int32_t asked;
        bool proposed;                      // false: typed by the user
        std::int32_t stored;
        long counterAfter;
    };
    const Case cases[] = {
        {"a proposal past a restarted counter", {1}, 2, 6, true, 2, 3},
        {"a proposal past the counter, the counter's number taken", {1, 2}, 2, 6, true, 3, 4},
        {"a proposal past a counter set lower, every number up to it taken", {1, 2, 3, 4, 5}, 2, 6, true, 6, 7},
        {"a proposal at the counter", {1}, 2, 2, true, 2, 3},
        {"a free proposal below the counter", {1, 3}, 4, 2, true, 2, 4},
        {"a number typed past the counter", {1}, 2, 6, false, 6, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM KPKW_LISTA"), dao::dbFailOnError);
        db().Execute(QStringLiteral("DELETE FROM KPKW"), dao::dbFailOnError);
        for (const std::int32_t n : c.issued)
            domelta::SaveKpKw(db(), Doc("KP", 3, n, {"1.00"}));
        db().Execute(QStringLiteral("UPDATE KASY SET NR_KP = %1 WHERE ID = 3").arg(c.counter), dao::dbFailOnError);
        KpKwDocument d = Doc("KP", 3, c.asked, {"2.00"});
        d.numerProposed = c.proposed;
        const domelta::KpKwSaved s = domelta::SaveKpKw(db(), d);
        EXPECT_EQ(c.stored, s.numer);
        EXPECT_EQ(c.stored, Count(QStringLiteral("SELECT NUMER FROM KPKW WHERE ID = %1").arg(s.id)));
        EXPECT_EQ(c.counterAfter, StoredCounter(3, "NR_KP"));
        EXPECT_EQ(c.counterAfter, domelta::State().CashRegisters[3].nrKp) << "the next proposal follows the file";
    }
}

TEST_F(KpKw, CorrectionReplacesTheLinesAndKeepsTheCounter)
{
    KpKwDocument d = Doc("KP", 1, 1, {"10.00", "20.00"});
    d.id = domelta::SaveKpKw(db(), d).id;
    ASSERT_EQ(2, StoredCounter(1, "NR_KP"));
    d.lines = {{QStringLiteral("Jedna"), Money("5.55"), QStringLiteral("100")}};
    d.klientMiasto = QStringLiteral("Kraków");
    EXPECT_EQ(d.id, domelta::SaveKpKw(db(), d).id);
    const auto stored = domelta::ReadKpKw(db(), d.id);
    ASSERT_TRUE(stored);
    ASSERT_EQ(1u, stored->lines.size());
    EXPECT_EQ(QStringLiteral("Jedna"), stored->lines[0].tresc);
    EXPECT_EQ(Money("5.55"), stored->lines[0].wartosc);
    EXPECT_EQ(QStringLiteral("100"), stored->lines[0].konto);
    EXPECT_EQ(QStringLiteral("Kraków"), stored->klientMiasto);
    EXPECT_EQ(Money("5.55"), value(QStringLiteral("SELECT WARTOSC FROM KPKW WHERE ID = %1").arg(d.id)).toCurrency());
    EXPECT_EQ(1, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW")));
    EXPECT_EQ(2, StoredCounter(1, "NR_KP"));
    EXPECT_EQ(Money("5.55"), StoredBalance(1));
}

TEST_F(KpKw, RefusalsNameTheFieldAndStoreNothing)
{
    struct Case {
        const char *name;
        std::function<void(KpKwDocument &)> spoil;
        const char *field;
    };
    const Case cases[] = {
        {"no name", [](KpKwDocument &d) { d.klientNazwa = QStringLiteral("  "); }, "KLIENT_NAZWA"},
        {"no lines", [](KpKwDocument &d) { d.lines.clear(); }, "LISTA"},
        {"41 lines", [](KpKwDocument &d) { d.lines.resize(41, d.lines[0]); }, "LISTA"},
        {"register 0", [](KpKwDocument &d) { d.nrKasy = 0; }, "NR_KASY"},
        {"register 400", [](KpKwDocument &d) { d.nrKasy = 400; }, "NR_KASY"},
        {"no date", [](KpKwDocument &d) { d.data.reset(); }, "DATA_DOKUMENTU"},
        {"an unknown kind", [](KpKwDocument &d) { d.rodzaj = QStringLiteral("KX"); }, "RODZAJ"},
        {"a NIP too long", [](KpKwDocument &d) { d.klientNip = QString(15, u'1'); }, "KLIENT_NIP"},
        {"a line's text too long", [](KpKwDocument &d) { d.lines[0].tresc = QString(51, u'x'); }, "TRESC"},
        {"number -1", [](KpKwDocument &d) { d.numer = -1; }, "NUMER"},
    };
    const QString before = dump();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KpKwDocument d = Doc("KP", 1, 1, {"1.00"});
        c.spoil(d);
        try {
            domelta::SaveKpKw(db(), d);
            ADD_FAILURE() << "stored";
        } catch (const common::FieldRefused &e) {
            EXPECT_EQ(QString::fromLatin1(c.field), e.Field());
        }
    }
    EXPECT_EQ(before, dump());
    KpKwDocument forty = Doc("KW", 1, 1, {"0.01"});
    forty.lines.resize(40, forty.lines[0]);
    EXPECT_NO_THROW(domelta::SaveKpKw(db(), forty)) << "40 lines are a document";
    EXPECT_EQ(Money("-0.40"), StoredBalance(1));
}

TEST_F(KpKw, SaveThatFailsPartWayStoresNothing)
{
    // Register 6's row is gone: the balance cannot be booked after the document was written.
    db().Execute(QStringLiteral("DELETE FROM KASY WHERE ID = 6"), dao::dbFailOnError);
    domelta::LoadKasy(db());
    const QString before = dump();
    EXPECT_THROW(domelta::SaveKpKw(db(), Doc("KP", 6, 1, {"10.00"}, "Nowy Kontrahent")), vb::VbError);
    EXPECT_EQ(before, dump()) << "no document, no lines, no contractor";

    // A correction moved to that register fails the same way and leaves the stored document.
    KpKwDocument d = Doc("KP", 2, 1, {"10.00"});
    d.id = domelta::SaveKpKw(db(), d).id;
    const QString stored = dump();
    d.nrKasy = 6;
    d.lines[0].wartosc = Money("99.00");
    EXPECT_THROW(domelta::SaveKpKw(db(), d), vb::VbError);
    EXPECT_EQ(stored, dump());
    EXPECT_EQ(Money("10.00"), domelta::State().CashRegisters[2].stan);

    // A correction of a document deleted meanwhile.
    domelta::DeleteKpKw(db(), d.id);
    const QString gone = dump();
    d.nrKasy = 2;
    try {
        domelta::SaveKpKw(db(), d);
        ADD_FAILURE() << "stored";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(3167, e.Number());
    }
    EXPECT_EQ(gone, dump());
}

TEST_F(KpKw, ContractorIsFoundByNameWhateverTheCaseOrAdded)
{
    db().Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, MIASTO) VALUES ('Hurtownia Łąka', 'Gdańsk')"),
                 dao::dbFailOnError);
    const long existing = Count(QStringLiteral("SELECT ID FROM KONTRAHENCI"));
    KpKwDocument d = Doc("KP", 1, 1, {"1.00"}, "HURTOWNIA ŁĄKA");
    d.klientMiasto = QStringLiteral("Sopot");
    const domelta::KpKwSaved s = domelta::SaveKpKw(db(), d);
    EXPECT_FALSE(s.contractorAdded);
    EXPECT_EQ(existing, s.klientId);
    EXPECT_EQ(QStringLiteral("Gdańsk"), value(QStringLiteral("SELECT MIASTO FROM KONTRAHENCI")).toString())
        << "the contractor row is not changed";
    EXPECT_EQ(QStringLiteral("HURTOWNIA ŁĄKA"), value(QStringLiteral("SELECT KLIENT_NAZWA FROM KPKW")).toString());
    EXPECT_EQ(QStringLiteral("Sopot"), value(QStringLiteral("SELECT KLIENT_MIASTO FROM KPKW")).toString());

    KpKwDocument n = Doc("KW", 1, 1, {"1.00"}, "O'Brien");
    n.klientUlica = QStringLiteral("Długa 1");
    n.klientNip = QStringLiteral("123-456-78-90");
    const domelta::KpKwSaved added = domelta::SaveKpKw(db(), n);
    EXPECT_TRUE(added.contractorAdded);
    EXPECT_TRUE(domelta::State().KontrahenciChanged);
    EXPECT_EQ(QStringLiteral("Długa 1"),
              value(QStringLiteral("SELECT ULICA FROM KONTRAHENCI WHERE ID = %1").arg(added.klientId)).toString());
    EXPECT_EQ(QStringLiteral("O'Brien"),
              value(QStringLiteral("SELECT NAZWA FROM KONTRAHENCI WHERE ID = %1").arg(added.klientId)).toString());
}

TEST_F(KpKw, Register300KeepsItsDocumentsAfterAReopeningAndTheUpgrade)
{
    const std::int32_t id = domelta::SaveKpKw(db(), Doc("KW", 300, 1, {"7.00"})).id;
    domelta::SaveKpKw(db(), Doc("KP", 300, 1, {"20.00"}));
    domelta::CloseCompany();
    open();   // the opening runs the upgrade and gives documents without a register register 1
    EXPECT_EQ(2, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 300")));
    EXPECT_EQ(Money("13.00"), domelta::State().CashRegisters[300].stan);
    const auto d = domelta::ReadKpKw(db(), id);
    ASSERT_TRUE(d);
    EXPECT_EQ(300, d->nrKasy);
    EXPECT_EQ(2, domelta::State().CashRegisters[300].nrKw);
}

} // namespace
