#include "common/dictionaries.h"
#include "ledger_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/partnerpick.h"

namespace {

using lidrano::Kontrahent;
using lidrano::KontrahentSave;

class Kontrahenci : public ledgertest::Ledger {};

// Permanent partners are capped at FixedPartnerCount: one more is refused and unmarked, one that
// is permanent already keeps its mark whatever the count, and every save that touches a
// permanent partner refreshes the entry windows' list.
TEST_F(Kontrahenci, PermanentPartnerCap)
{
    lidrano::Books().FixedPartnerCount = 2;
    Kontrahent a{0, QStringLiteral("Beta"), {}, {}, {}, {}, {}, true};
    ASSERT_EQ(lidrano::SaveKontrahent(a, false).status, KontrahentSave::Saved);
    Kontrahent b{0, QStringLiteral("Alfa"), {}, {}, {}, {}, {}, true};
    ASSERT_EQ(lidrano::SaveKontrahent(b, false).status, KontrahentSave::Saved);
    ASSERT_EQ(lidrano::Books().FixedPartners.size(), 2u);
    EXPECT_EQ(lidrano::Books().FixedPartners[0].nazwa, QStringLiteral("Alfa"));

    Kontrahent c{0, QStringLiteral("Gamma"), {}, {}, {}, {}, {}, true};
    const auto refused = lidrano::SaveKontrahent(c, false);
    EXPECT_EQ(refused.status, KontrahentSave::TooManyPermanent);
    EXPECT_EQ(refused.message, QStringLiteral("Nie może być więcej niż 2 stałych kontrahentów"));
    EXPECT_FALSE(c.staly);
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), 2);

    // A change of a permanent partner is no new permanent one; unmarking it frees a place.
    a.nazwa = QStringLiteral("Beta 2");
    EXPECT_EQ(lidrano::SaveKontrahent(a, true).status, KontrahentSave::Saved);
    EXPECT_EQ(lidrano::Books().FixedPartners[1].nazwa, QStringLiteral("Beta 2"));
    a.staly = false;
    EXPECT_EQ(lidrano::SaveKontrahent(a, true).status, KontrahentSave::Saved);
    EXPECT_EQ(lidrano::Books().FixedPartners[1].nazwa, QString());
    c.staly = true;
    EXPECT_EQ(lidrano::SaveKontrahent(c, false).status, KontrahentSave::Saved);
    EXPECT_EQ(lidrano::CountStaliKontrahenci(), 2);
}

TEST_F(Kontrahenci, EmptyNameAndValuesLongerThanTheirColumnAreRefused)
{
    Kontrahent k;
    k.nazwa = QStringLiteral("  ");
    EXPECT_EQ(lidrano::SaveKontrahent(k, false).status, KontrahentSave::NameMissing);
    k.nazwa = QStringLiteral("Firma");
    k.nip = QString(21, u'1');
    const auto r = lidrano::SaveKontrahent(k, false);
    EXPECT_EQ(r.status, KontrahentSave::DoesNotFit);
    EXPECT_EQ(r.message, QStringLiteral("Pole \"NIP\" może mieć najwyżej 20 znaków, a ma 21."));
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), 0);

    // Empty boxes are stored as the column allows; names may repeat.
    k.nip = QString();
    EXPECT_EQ(lidrano::SaveKontrahent(k, false).status, KontrahentSave::Saved);
    Kontrahent twin{0, QStringLiteral("Firma")};
    EXPECT_EQ(lidrano::SaveKontrahent(twin, false).status, KontrahentSave::Saved);
    const auto list = lidrano::LoadKontrahenciList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_LT(list[0].id, list[1].id);
    const auto loaded = lidrano::LoadKontrahent(k.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->nazwa, QStringLiteral("Firma"));
    EXPECT_EQ(loaded->nip, QString());
    lidrano::DeleteKontrahent(k.id);
    EXPECT_FALSE(lidrano::LoadKontrahent(k.id));
}

// The pick goes to the window that asked, name first and ID second; the menu and unknown callers
// get nothing; a hidden window refuses; a new partner starts with the asking window's text.
TEST_F(Kontrahenci, PickProtocol)
{
    ledgertest::FakeTarget entry(QStringLiteral("frmksiegawpis")), analysis(QStringLiteral("frmAnaliza"), false);
    lidrano::RegisterPartnerTarget(entry);
    lidrano::RegisterPartnerTarget(analysis);
    struct Case {
        const char *caller;
        const char *box;
        lidrano::PartnerPickResult result;
        const char *newName;
        bool known;
    } cases[] = {
        {"frmksiegawpis", "Kowalski", lidrano::PartnerPickResult::Delivered, "Kowalski", true},
        {"frmksiegawpis", "Lista", lidrano::PartnerPickResult::Delivered, "", true},
        {"frmksiegawpis", "Nowy", lidrano::PartnerPickResult::Delivered, "", true},
        {"frmksiegawpis", "", lidrano::PartnerPickResult::Delivered, "", true},
        {"FRMKSIEGAWPIS", "x", lidrano::PartnerPickResult::NoCaller, "", false},   // letter case counts
        {"MENU", "x", lidrano::PartnerPickResult::NoCaller, "", true},
        {"frmAnaliza", "x", lidrano::PartnerPickResult::Delivered, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caller);
        common::PartnerListCaller = QString::fromLatin1(c.caller);
        entry.box = analysis.box = QString::fromLatin1(c.box);
        entry.got.clear();
        analysis.got.clear();
        bool known = false;
        EXPECT_EQ(lidrano::NewPartnerName(known), QString::fromLatin1(c.newName));
        EXPECT_EQ(known, c.known);
        EXPECT_EQ(lidrano::DeliverPartnerPick(QStringLiteral("ABC"), 42), c.result);
        const QStringList delivered{QStringLiteral("ABC"), QStringLiteral("42")};
        EXPECT_EQ(entry.got.size() + analysis.got.size(), c.result == lidrano::PartnerPickResult::Delivered ? 2 : 0);
        if (c.result == lidrano::PartnerPickResult::Delivered) {
            EXPECT_EQ(c.caller[3] == 'A' ? analysis.got : entry.got, delivered);
        }
    }

    entry.shown = false;
    lidrano::AskPartnerFor(entry);
    EXPECT_EQ(common::PartnerListCaller, QStringLiteral("frmksiegawpis"));
    EXPECT_EQ(lidrano::DeliverPartnerPick(QStringLiteral("ABC"), 42), lidrano::PartnerPickResult::CallerHidden);
    lidrano::UnregisterPartnerTarget(entry);
    lidrano::UnregisterPartnerTarget(analysis);
    EXPECT_EQ(lidrano::DeliverPartnerPick(QStringLiteral("ABC"), 42), lidrano::PartnerPickResult::NoCaller);
}

} // namespace
