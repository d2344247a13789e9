// The contractors dictionary shared by vostira and domelta: the list by name, equal names as
// their own rows, the bank columns only where the program's table holds them, and the refusals
// that leave the table as it was.
#include "common/kontrahenci.h"
#include "common_support.h"
#include "platform/vb/error.h"
#include <functional>

namespace {

using common::ContractorColumns;
using common::Kontrahent;

// Checks the storing, listing, reading and deleting of contractors against a table created anew
// for each test. The table always has the bank columns, so it is the ContractorColumns argument
// alone that decides whether they are touched. Each test saves a few contractors, keeps the
// returned ids, and reads the rows back through the same functions to see what was really stored.
class Contractors : public commontest::WithDatabase {
protected:
    void SetUp() override
    {
        WithDatabase::SetUp();
        Exec(QStringLiteral("CREATE TABLE kontrahenci (ID COUNTER PRIMARY KEY, NAZWA TEXT(50), NAZWA1 TEXT(50), "
                            "ULICA TEXT(40), KOD TEXT(6), MIASTO TEXT(30), NIP TEXT(13), BANK_NAZWA TEXT(40), "
                            "BANK_KONTO TEXT(40))"));
    }
    dao::Database &db() { return common::CompanyDb; }
    static Kontrahent named(const char *name, const char *bank = "")
    {
        Kontrahent k;
        k.nazwa = QString::fromUtf8(name);
        k.bank = QString::fromUtf8(bank);
        return k;
    }
    std::size_t rows() { return common::ListKontrahenci(db()).size(); }
};

TEST_F(Contractors, EqualNamesAreTheirOwnRowsListedByName)
{
    // Stored first but expected last, so the list cannot pass by following the order of storing.
    const std::int32_t first = common::SaveKontrahent(db(), named("Łukasz"), ContractorColumns::Address);
    const std::int32_t a = common::SaveKontrahent(db(), named("Lech"), ContractorColumns::Address);
    const std::int32_t b = common::SaveKontrahent(db(), named("Lech"), ContractorColumns::Address);
    common::SaveKontrahent(db(), named("Adam"), ContractorColumns::Address);
    EXPECT_NE(a, b);
    QStringList listed;
    for (const common::KontrahentName &k : common::ListKontrahenci(db()))
        listed << k.nazwa;
    EXPECT_EQ((QStringList{"Adam", "Lech", "Lech", "Łukasz"}), listed);
    common::DeleteKontrahent(db(), a);
    // With one Lech deleted the order is Adam, Lech, Łukasz, so b must be at index 1 and first at
    // index 2. Deleting by name would have removed both.
    const std::vector<Kontrahent> all = common::ReadKontrahenci(db(), ContractorColumns::Address);
    ASSERT_EQ(3u, all.size());
    EXPECT_EQ(b, all[1].id) << "the other Lech stays";
    EXPECT_EQ(first, all[2].id);
}

TEST_F(Contractors, BankColumnsAreWrittenAndReadOnlyWhereTheProgramKeepsThem)
{
    const std::int32_t withBank = common::SaveKontrahent(db(), named("Bankowy", "Bank A"), ContractorColumns::AddressAndBank);
    // A bank is given but saved as Address, so it must be dropped; reading with AddressAndBank
    // further down proves that it was not written, and not merely left unread.
    const std::int32_t without = common::SaveKontrahent(db(), named("Kasowy", "Bank B"), ContractorColumns::Address);
    EXPECT_EQ(QStringLiteral("Bank A"), common::ReadKontrahent(db(), withBank, ContractorColumns::AddressAndBank)->bank);
    EXPECT_EQ(QString(), common::ReadKontrahent(db(), withBank, ContractorColumns::Address)->bank);
    EXPECT_EQ(QString(), common::ReadKontrahent(db(), without, ContractorColumns::AddressAndBank)->bank);
    // A change without the bank columns leaves them as they were.
    Kontrahent k = *common::ReadKontrahent(db(), withBank, ContractorColumns::Address);
    // This record was read without the bank columns, so its bank is empty. Writing that back would
    // wipe "Bank A", which is why the save must leave those columns out. The id read with it makes
    // the save a change of the same row.
    k.miasto = QStringLiteral("Łódź");
    common::SaveKontrahent(db(), k, ContractorColumns::Address);
    const Kontrahent after = *common::ReadKontrahent(db(), withBank, ContractorColumns::AddressAndBank);
    EXPECT_EQ(QStringLiteral("Łódź"), after.miasto);
    EXPECT_EQ(QStringLiteral("Bank A"), after.bank);
}

TEST_F(Contractors, RefusedContractorsLeaveTheTableAsItWas)
{
    const std::int32_t kept = common::SaveKontrahent(db(), named("Stały"), ContractorColumns::AddressAndBank);
    // Saved and deleted at once to obtain an id that was valid but no longer has a row.
    const std::int32_t gone = common::SaveKontrahent(db(), named("Usunięty"), ContractorColumns::AddressAndBank);
    common::DeleteKontrahent(db(), gone);
    struct Case {
        const char *what;
        std::function<void(Kontrahent &)> change;
        const char *field;   // empty: the database refuses
    };
    // Each case spoils one thing. Blanks alone count as an empty name, 31 characters are one more
    // than MIASTO holds, and 41 one more than BANK_KONTO.
    const Case cases[] = {
        {"an empty name", [](Kontrahent &k) { k.nazwa = QStringLiteral("  "); }, "Nazwa"},
        {"a town too long", [](Kontrahent &k) { k.miasto = QString(31, u'm'); }, "Miasto"},
        {"an account too long", [](Kontrahent &k) { k.konto = QString(41, u'1'); }, "Konto"},
        {"one deleted meanwhile", [gone](Kontrahent &k) { k.id = gone; }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Kontrahent k = *common::ReadKontrahent(db(), kept, ContractorColumns::AddressAndBank);
        // Id 0 stands for a new contractor, so a wrongly accepted record would raise the count to
        // 2. The last case then replaces it with the deleted id, where a change must fail and not
        // turn into an insert.
        k.id = 0;
        c.change(k);
        // A named field means the refusal comes from the check of the fields and must say which
        // one; an empty text means a plain database error is expected.
        if (*c.field) {
            try {
                common::SaveKontrahent(db(), k, ContractorColumns::AddressAndBank);
                // Reached only when the save returns normally, so a missing refusal is not taken
                // for success.
                ADD_FAILURE() << "stored";
            } catch (const common::FieldRefused &e) {
                EXPECT_EQ(QString::fromUtf8(c.field), e.Field());
            }
        } else {
            EXPECT_THROW(common::SaveKontrahent(db(), k, ContractorColumns::AddressAndBank), vb::VbError);
        }
        EXPECT_EQ(1u, rows());
    }
}

} // namespace
