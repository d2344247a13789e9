// Issuing, correcting and deleting transfer documents: the rows and the account balances, in
// the database and as loaded, follow a hand computation; a refusal or a failure in the middle
// changes nothing.
#include "transfers_support.h"
#include "vostira/transfers/kinds.h"
#include "vostira/transfers/zaplaty.h"
#include <map>

namespace {

using vostiratest::Transfers;

struct Step {
    char op;            // 'i' issue a new document, 'c' correct document `doc`, 'd' delete it
    int doc;            // index of the document among those issued in the case
    int slot;
    std::int64_t raw;   // amount in ten-thousandths
};

struct SequenceCase {
    const char *name;
    std::vector<Step> steps;
    std::array<std::int64_t, 3> balances;   // slots 1..3 afterwards
    long rows;
};

TEST_F(Transfers, BalancesFollowIssueCorrectAndDelete)
{
    // Start: slot 1 1000,00, slot 2 500,00, slot 3 Null (read as 0).
    const SequenceCase cases[] = {
        {"new 100,00 on slot 2", {{'i', 0, 2, 1000000}}, {10000000, 4000000, 0}, 1},
        {"100,00 corrected to 150,00 then 80,00, then deleted: slot 2 back where it started",
         {{'i', 0, 2, 1000000}, {'c', 0, 2, 1500000}, {'c', 0, 2, 800000}, {'d', 0, 0, 0}},
         {10000000, 5000000, 0},
         0},
        {"123,45 on the Null slot, deleted", {{'i', 0, 3, 1234500}, {'d', 0, 0, 0}}, {10000000, 5000000, 0}, 0},
        {"123,45 on the Null slot stays", {{'i', 0, 3, 1234500}}, {10000000, 5000000, -1234500}, 1},
        {"a negative amount is stored as its absolute value", {{'i', 0, 1, -400000}}, {9600000, 5000000, 0}, 1},
        {"a correction that moves the document to another slot",
         {{'i', 0, 1, 1000000}, {'c', 0, 2, 1500000}},
         {10000000, 3500000, 0},
         1},
        {"two documents, the first deleted",
         {{'i', 0, 1, 100100}, {'i', 1, 1, 200200}, {'d', 0, 0, 0}},
         {9799800, 5000000, 0},
         1},
        {"a correction of the amount to 0,00", {{'i', 0, 1, 100000}, {'c', 0, 1, 0}}, {10000000, 5000000, 0}, 1},
    };
    for (const SequenceCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM przelewy"), dao::dbFailOnError);
        db().Execute(QStringLiteral("UPDATE FIRMA SET STAN_KONTA1 = 1000, STAN_KONTA2 = 500, STAN_KONTA3 = Null"),
                     dao::dbFailOnError);
        vostira::LoadBankAccounts(db());
        std::vector<std::int32_t> ids;
        for (const Step &s : c.steps) {
            if (s.op == 'd') {
                vostira::DeleteTransfer(db(), ids[std::size_t(s.doc)]);
                continue;
            }
            vostira::TransferValue t = transfer(s.slot, s.raw);
            if (s.op == 'c')
                t.id = ids[std::size_t(s.doc)];
            const vostira::IssueOutcome o = vostira::IssueTransfer(db(), t, today());
            if (s.op == 'i')
                ids.push_back(o.id);
            else
                EXPECT_EQ(t.id, o.id) << "a correction keeps the row";
        }
        for (int slot = 1; slot <= 3; ++slot) {
            SCOPED_TRACE(slot);
            const vb::Variant v = value(QStringLiteral("SELECT STAN_KONTA%1 FROM FIRMA").arg(slot));
            // Slot 3 starts Null: a slot never moved keeps its Null, which reads as 0.
            EXPECT_EQ(c.balances[std::size_t(slot - 1)], v.isNull() ? 0 : v.toCurrency().raw());
            EXPECT_EQ(c.balances[std::size_t(slot - 1)], loaded(slot));
        }
        EXPECT_EQ(c.rows, value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong());
    }
}

TEST_F(Transfers, RowHoldsTheKindsValuesAndLinksOneContractorByName)
{
    vostira::TransferValue t = transfer(2, -1000000, "O'Brien & Syn");
    t.klientNip = QStringLiteral("123-456-32-18");
    const vostira::IssueOutcome first = vostira::IssueTransfer(db(), t, today());
    EXPECT_TRUE(first.contractorAdded);
    EXPECT_TRUE(vostira::State().ContractorListStale);

    const std::optional<vostira::TransferValue> back = vostira::ReadTransfer(db(), first.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(1, back->rodzaj);
    EXPECT_EQ(2, back->bankNr);
    EXPECT_EQ(QStringLiteral("mBank"), back->bankFirmy);
    EXPECT_EQ(QStringLiteral("22 2222"), back->kontoFirmy);
    EXPECT_EQ(1000000, back->wartosc.raw());
    EXPECT_EQ(vb::Date::fromYMD(2024, 3, 5).serial(), back->dataDokumentu->serial());
    const QString where = QStringLiteral(" FROM przelewy WHERE ID = %1").arg(first.id);
    EXPECT_EQ(0, value(QStringLiteral("SELECT ZUS_CzyZus") + where).toLong());
    EXPECT_EQ(0, value(QStringLiteral("SELECT POD_CzyPodatki") + where).toLong());
    EXPECT_EQ(today().serial(), value(QStringLiteral("SELECT DATA_SESJI") + where).toDate().serial());
    EXPECT_EQ(first.klientId, value(QStringLiteral("SELECT KLIENT_ID") + where).toLong());
    EXPECT_EQ(QStringLiteral("123-456-32-18"),
              value(QStringLiteral("SELECT NIP FROM kontrahenci WHERE ID = %1").arg(first.klientId)).toString());

    // The same name again, with another town: linked to the same contractor, left unchanged.
    vostira::State().ContractorListStale = false;
    vostira::TransferValue zus;
    zus.rodzaj = 5;
    zus.bankNr = 1;
    zus.bankFirmy = QStringLiteral("PKO");
    zus.wartosc = vb::Currency::fromRaw(5000000);
    zus.dataDokumentu = vb::Date::fromYMD(2024, 3, 10);
    zus.klientNazwa = t.klientNazwa;
    zus.klientMiasto = QStringLiteral("Gdańsk");
    const vostira::IssueOutcome second = vostira::IssueTransfer(db(), zus, today());
    EXPECT_FALSE(second.contractorAdded);
    EXPECT_FALSE(vostira::State().ContractorListStale);
    EXPECT_EQ(first.klientId, second.klientId);
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM kontrahenci")).toLong());
    EXPECT_EQ(QStringLiteral("Kraków"), value(QStringLiteral("SELECT MIASTO FROM kontrahenci")).toString());
    EXPECT_EQ(1, value(QStringLiteral("SELECT ZUS_CzyZus FROM przelewy WHERE ID = %1").arg(second.id)).toLong());
    EXPECT_EQ(5000000, loaded(1));
}

TEST_F(Transfers, RefusedDocumentWritesNothing)
{
    vostira::IssueTransfer(db(), transfer(1, 1000000), today());
    const QString before = vostiratest::DumpFile(path_);
    struct Case {
        const char *field;
        std::function<void(vostira::TransferValue &)> change;
        vostira::TransferChecks checks = vostira::TransferChecks::Window;
    };
    const Case cases[] = {
        {"DATA_DOKUMENTU", [](vostira::TransferValue &t) { t.dataDokumentu.reset(); }},
        {"BANKNR", [](vostira::TransferValue &t) { t.bankNr = 0; }},
        {"BANKNR", [](vostira::TransferValue &t) { t.bankNr = 41; }},
        {"RODZAJ", [](vostira::TransferValue &t) { t.rodzaj = 7; }},
        {"BANK_FIRMY", [](vostira::TransferValue &t) { t.bankFirmy = QStringLiteral("  "); }},
        {"KLIENT_NAZWA", [](vostira::TransferValue &t) { t.klientNazwa.clear(); }},
        {"ZA_DOKUMENT_NAZWA", [](vostira::TransferValue &t) { t.zaDokument.clear(); }},
        {"KLIENT_BANK", [](vostira::TransferValue &t) { t.klientBank.clear(); }},
        {"KLIENT_KONTO", [](vostira::TransferValue &t) { t.klientKonto.clear(); }},
        // Handed over without a person, who would be asked about it.
        {"KLIENT_KONTO", [](vostira::TransferValue &t) { t.klientKonto = QStringLiteral("61102010260000042270201111"); },
         vostira::TransferChecks::Table},
        {"KLIENT_KOD", [](vostira::TransferValue &t) { t.klientKod = QStringLiteral("31-0011"); }},
        {"ZA_DOKUMENT_NAZWA", [](vostira::TransferValue &t) { t.zaDokument = QString(151, u'x'); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        vostira::TransferValue t = transfer(2, 500000, "Nowy odbiorca");
        c.change(t);
        try {
            vostira::IssueTransfer(db(), t, today(), QString(), c.checks);
            ADD_FAILURE() << "stored";
        } catch (const vostira::TransferRefused &e) {
            EXPECT_EQ(QString::fromLatin1(c.field), e.Field());
            EXPECT_FALSE(e.Message().isEmpty());
        }
        EXPECT_EQ(before, vostiratest::DumpFile(path_));
        EXPECT_EQ(9000000, loaded(1));
        EXPECT_EQ(5000000, loaded(2));
    }
}

TEST_F(Transfers, KindsWithoutRecipientAccountNeedNoNrb)
{
    struct Case {
        int kind;
        bool needsAccount;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        vostira::TransferValue t = transfer(1, 100000);
        t.rodzaj = std::int16_t(c.kind);
        t.klientKonto.clear();
        t.klientBank.clear();
        EXPECT_EQ(c.needsAccount, [&] {
            try {
                vostira::CheckTransfer(t);
                return false;
            } catch (const vostira::TransferRefused &) {
                return true;
            }
        }());
    }
}

TEST_F(Transfers, AHandedOverTransferIsCheckedOnlyForWhatTheTableNeeds)
{
    struct Case {
        const char *what;
        std::function<void(vostira::TransferValue &)> change;
        bool window, table;   // refused by the window's checks, by the table's
    };
    const auto account = [](const char *text) {
        return [text](vostira::TransferValue &t) { t.klientKonto = QString::fromLatin1(text); };
    };
    const Case cases[] = {
        {"no date", [](vostira::TransferValue &t) { t.dataDokumentu.reset(); }, true, true},
        {"slot 41", [](vostira::TransferValue &t) { t.bankNr = 41; }, true, true},
        {"kind 7", [](vostira::TransferValue &t) { t.rodzaj = 7; }, true, true},
        {"postal code too long", [](vostira::TransferValue &t) { t.klientKod = QStringLiteral("31-0011"); }, true, true},
        {"no payer bank", [](vostira::TransferValue &t) { t.bankFirmy.clear(); }, true, false},
        {"no recipient name", [](vostira::TransferValue &t) { t.klientNazwa.clear(); }, true, false},
        {"no recipient account", [](vostira::TransferValue &t) { t.klientKonto.clear(); }, true, false},
        // The window asks the user about an account whose check digits fail; a hand-over has
        // no one to ask.
        {"an account of no NRB's length", account("12 3456"), false, true},
        {"a wrong check digit", account("28 1140 2004 0000 3002 4535 5266"), false, true},
        {"a foreign IBAN", account("DE89 3704 0044 0532 0130 00"), false, false},
        {"a foreign IBAN with a wrong check digit", account("DE88 3704 0044 0532 0130 00"), false, true},
        // A word for the account is a number written wrong; blanks are an account left empty.
        {"a word for the account", account("abc"), false, true},
        {"the country code alone", account("PL"), false, true},
        {"blanks for the account", account("   "), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vostira::TransferValue t = transfer(1, 100000);
        c.change(t);
        for (const vostira::TransferChecks checks : {vostira::TransferChecks::Window, vostira::TransferChecks::Table}) {
            bool refused = false;
            try {
                vostira::CheckTransfer(t, checks);
            } catch (const vostira::TransferRefused &) {
                refused = true;
            }
            EXPECT_EQ(checks == vostira::TransferChecks::Window ? c.window : c.table, refused);
        }
    }
}

TEST_F(Transfers, FailureInTheMiddleLeavesRowsAndBalancesUnchanged)
{
    struct Case {
        const char *name;
        const char *spoil;   // committed before the action
        char op;             // 'i' a new document, 'c' a correction of the stored one, 'd' its deletion
        const char *duePayment;
    };
    // In each case the row and a new contractor are written before the failing step.
    const Case cases[] = {
        {"the company row is gone", "DELETE FROM FIRMA", 'i', ""},
        {"the company row is gone, a correction", "DELETE FROM FIRMA", 'c', ""},
        {"the company row is gone, a deletion", "DELETE FROM FIRMA", 'd', ""},
        {"the scheduled payment to mark is gone", "", 'i', "Czynsz"},
        {"the corrected document is gone", "DELETE FROM przelewy", 'c', ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM przelewy"), dao::dbFailOnError);
        db().Execute(QStringLiteral("DELETE FROM kontrahenci"), dao::dbFailOnError);
        db().Execute(QStringLiteral("UPDATE FIRMA SET STAN_KONTA1 = 1000, STAN_KONTA2 = 500"), dao::dbFailOnError);
        vostira::LoadBankAccounts(db());
        const std::int32_t kept = vostira::IssueTransfer(db(), transfer(1, 1000000), today()).id;
        if (*c.spoil)
            db().Execute(QString::fromLatin1(c.spoil), dao::dbFailOnError);
        vostira::State().ContractorListStale = false;
        const QString before = vostiratest::DumpFile(path_);
        vostira::TransferValue t = transfer(c.op == 'c' ? 2 : 1, 2000000, "Ktoś nowy");
        if (c.op == 'c')
            t.id = kept;
        if (c.op == 'd')
            EXPECT_THROW(vostira::DeleteTransfer(db(), kept), vb::VbError);
        else
            EXPECT_THROW(vostira::IssueTransfer(db(), t, today(), QString::fromUtf8(c.duePayment)), vb::VbError);
        EXPECT_EQ(before, vostiratest::DumpFile(path_));
        EXPECT_EQ(9000000, loaded(1));
        EXPECT_EQ(5000000, loaded(2));
        EXPECT_FALSE(vostira::State().ContractorListStale);
        db().Execute(QStringLiteral("DELETE FROM FIRMA"), dao::dbFailOnError);
        db().Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA, BANK_NAZWA1, STAN_KONTA1, BANK_NAZWA2, STAN_KONTA2) "
                                    "VALUES ('Firma', 'PKO', 1000, 'mBank', 500)"),
                     dao::dbFailOnError);
    }
}

TEST_F(Transfers, BalanceOfASlotOutsideTheAccountsIsRefused)
{
    for (int slot : {0, -1, 41}) {
        SCOPED_TRACE(slot);
        EXPECT_THROW(vostira::SubtractFromAccountBalance(db(), slot, vb::Currency::fromRaw(10000)),
                     vostira::TransferRefused);
    }
    vostira::SubtractFromAccountBalance(db(), 40, vb::Currency::fromRaw(-10000));
    EXPECT_EQ(10000, stored(40));
    EXPECT_EQ(10000, loaded(40));
}

TEST_F(Transfers, DeletingAStoredRowOfAnUnknownSlotMovesNoBalance)
{
    db().Execute(QStringLiteral("INSERT INTO przelewy (RODZAJ, BANKNR, WARTOSC) VALUES (1, 0, 10)"), dao::dbFailOnError);
    const std::int32_t id = std::int32_t(value(QStringLiteral("SELECT MAX(ID) FROM przelewy")).toLong());
    vostira::DeleteTransfer(db(), id);
    EXPECT_EQ(0, value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong());
    EXPECT_EQ(10000000, stored(1));
    vostira::DeleteTransfer(db(), id);   // gone already: nothing happens
}

} // namespace
