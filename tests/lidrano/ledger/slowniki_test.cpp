// The contractors and kinds-of-turnover windows driven as the user drives them: opened from the
// main window's registry, adding, changing, deleting, the permanent-partner cap, the pick into
// the window that asked, the search, the print-out, and the reload when another company opens.
#include "common/dialogs.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "ledger_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmkontrahenci.h"
#include "lidrano/ledger/frmobroty.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/obroty.h"
#include "lidrano/shell/okna.h"

namespace {

using forms::DialogScript;
using lidrano::frmKontrahenci;
using lidrano::frmobroty;

class Slowniki : public ledgertest::Ledger {
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        lidrano::RegisterLedgerWindows();
        abc_ = AddPartner(QStringLiteral("ABC"));
        DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        DialogScript::setFailureHandler({});
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        Ledger::TearDown();
    }
    // "Słowniki" > "Kontrahenci".
    frmKontrahenci &FromMenu()
    {
        common::PartnerListCaller = QStringLiteral("MENU");
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmKontrahenci"), QStringLiteral("Kontrahenci")));
        return frmKontrahenci::Instance();
    }
    static QStringList Lines(const forms::ListBox &list)
    {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.List(i);
        return out;
    }
    static void Add(frmKontrahenci &k, const QString &nazwa, const QString &nip, bool staly)
    {
        k.cmdnowy->Click();
        k.txtNazwa->SetText(nazwa);
        k.txtnip->SetText(nip);
        k.ChkStaly->SetValue(staly ? forms::vbChecked : forms::vbUnchecked);
        k.cmdok->Click();
    }
    static void Choose(frmKontrahenci &k, const QString &nazwa)
    {
        const int i = Lines(*k.lstkontrahent).indexOf(nazwa);
        ASSERT_GE(i, 0) << nazwa.toStdString();
        k.lstkontrahent->SetListIndex(i);
    }
    std::int32_t abc_ = 0;
};

// From the menu: an empty list refuses "Zmień", "Usuń" and "Wybierz" with a beep; partners are
// added, listed by name, changed and deleted, and after deleting a row in the middle every other
// row still shows its own partner.
TEST_F(Slowniki, ContractorsAddChangeDelete)
{
    Exec(QStringLiteral("DELETE FROM kontrahenci"));
    frmKontrahenci &k = FromMenu();
    EXPECT_EQ(k.Caption(), QStringLiteral("Kontrahenci"));
    EXPECT_EQ(k.lstkontrahent->ListCount(), 0);
    for (forms::CommandButton *b : {k.cmdzmien, k.cmdusun, k.cmdwybierz})
        b->Click();
    EXPECT_EQ(DialogScript::beeps(), 3);

    Add(k, QStringLiteral("Gamma"), QStringLiteral("111"), false);
    Add(k, QStringLiteral("Alfa"), QStringLiteral("222"), false);
    Add(k, QStringLiteral("Beta"), QStringLiteral("333"), false);
    EXPECT_EQ(Lines(*k.lstkontrahent), (QStringList{"Alfa", "Beta", "Gamma"}));
    EXPECT_EQ(k.lstkontrahent->ListIndex(), -1) << "after OK no row is chosen";
    EXPECT_EQ(k.txtNazwa->Text(), QString());
    EXPECT_FALSE(k.Editing());
    EXPECT_TRUE(k.cmdwybierz->Enabled());

    // "Zmień" then "Anuluj": the stored values come back.
    Choose(k, QStringLiteral("Beta"));
    k.cmdzmien->Click();
    EXPECT_FALSE(k.cmdwybierz->Enabled());
    EXPECT_FALSE(k.cmdszukaj->Enabled());
    k.txtulica->SetText(QStringLiteral("Krótka 2"));
    k.cmdanuluj->Click();
    EXPECT_EQ(k.txtulica->Text(), QString());
    EXPECT_TRUE(k.cmdwybierz->Enabled());
    k.cmdzmien->Click();
    k.txtulica->SetText(QStringLiteral("Krótka 2"));
    k.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ulica FROM kontrahenci WHERE nazwa = 'Beta'")).toString(), QStringLiteral("Krótka 2"));

    // OK with an empty name keeps the window editing and writes nothing.
    k.cmdnowy->Click();
    DialogScript::expectMsgBox(forms::vbOK);
    k.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("To pole nie może być puste\r\n\r\nPole: Nazwa"));
    EXPECT_TRUE(k.Editing());
    k.cmdanuluj->Click();

    Choose(k, QStringLiteral("Beta"));
    DialogScript::expectMsgBox(forms::vbYes);
    k.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Jesteś pewien że chcesz usunąć - Beta"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Uwaga"));
    EXPECT_EQ(Lines(*k.lstkontrahent), (QStringList{"Alfa", "Gamma"}));
    for (const auto &[nazwa, nip] : {std::pair{"Gamma", "111"}, std::pair{"Alfa", "222"}}) {
        Choose(k, QString::fromUtf8(nazwa));
        EXPECT_EQ(k.txtnip->Text(), QString::fromUtf8(nip));
    }
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), 2);

    // "Koniec" and the close box only hide the window.
    k.cmdkoniec->Click();
    EXPECT_FALSE(k.IsShown());
    EXPECT_TRUE(frmKontrahenci::IsLoadedNow());
    k.Unload(forms::vbFormCode);
    EXPECT_TRUE(frmKontrahenci::IsLoadedNow());
}

// A Polish NIP with a wrong check digit is asked about before the partner is stored: "Nie"
// keeps the window editing with nothing stored, "Tak" stores it as typed; a right NIP, a foreign
// number and an empty box are not asked about.
TEST_F(Slowniki, AWrongNipCheckDigitIsAskedAbout)
{
    Exec(QStringLiteral("DELETE FROM kontrahenci"));
    frmKontrahenci &k = FromMenu();
    DialogScript::expectMsgBox(forms::vbNo);
    Add(k, QStringLiteral("Alfa"), QStringLiteral("521-301-90-79"), false);
    EXPECT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Kontrahenci"));
    EXPECT_TRUE(k.Editing());
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), 0);
    DialogScript::expectMsgBox(forms::vbYes);
    k.cmdok->Click();
    EXPECT_FALSE(k.Editing());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nip FROM kontrahenci")).toString(), QStringLiteral("521-301-90-79"));

    DialogScript::reset();
    Add(k, QStringLiteral("Beta"), QStringLiteral("5213019078"), false);
    Add(k, QStringLiteral("Gamma"), QStringLiteral("DE123456789"), false);
    Add(k, QStringLiteral("Delta"), QString(), false);
    EXPECT_TRUE(DialogScript::shown().empty());
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), 4);
}

// With two permanent partners allowed and stored, a third is refused and its box unticked; a
// partner that is permanent already keeps its mark when changed; the entry windows' list follows.
TEST_F(Slowniki, PermanentPartnerCapInTheWindow)
{
    Exec(QStringLiteral("DELETE FROM kontrahenci"));
    lidrano::Books().FixedPartnerCount = 2;
    frmKontrahenci &k = FromMenu();
    Add(k, QStringLiteral("Alfa"), QString(), true);
    Add(k, QStringLiteral("Beta"), QString(), true);
    ASSERT_EQ(lidrano::Books().FixedPartners.size(), 2u);
    EXPECT_EQ(lidrano::Books().FixedPartners[1].nazwa, QStringLiteral("Beta"));

    DialogScript::expectMsgBox(forms::vbOK);
    Add(k, QStringLiteral("Gamma"), QString(), true);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie może być więcej niż 2 stałych kontrahentów"));
    EXPECT_EQ(k.ChkStaly->Value(), forms::vbUnchecked);
    EXPECT_TRUE(k.Editing());
    k.cmdok->Click();
    EXPECT_FALSE(k.Editing());
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT staly FROM kontrahenci WHERE nazwa = 'Gamma'")).toBool());

    Choose(k, QStringLiteral("Beta"));
    k.cmdzmien->Click();
    k.txtNazwa->SetText(QStringLiteral("Beta 2"));
    k.cmdok->Click();
    EXPECT_FALSE(k.Editing());
    EXPECT_EQ(lidrano::Books().FixedPartners[1].nazwa, QStringLiteral("Beta 2"));
}

// The pick: a partner added for an entry window goes straight into it, name and ID; a window that
// does not prefill gets "Błędna nazwa formy" first; a typed name left after "Anuluj" travels
// with ID 0; a hidden window refuses with a beep; from the menu the pick only hides the window.
TEST_F(Slowniki, PickIntoTheAskingWindow)
{
    ledgertest::FakeTarget entry(QStringLiteral("frmksiegawpis")), analysis(QStringLiteral("frmAnaliza"), false);
    lidrano::RegisterPartnerTarget(entry);
    lidrano::RegisterPartnerTarget(analysis);
    entry.box = QStringLiteral("Kowalski");
    lidrano::AskPartnerFor(entry);
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmKontrahenci"), QStringLiteral("Kontrahenci")));
    frmKontrahenci &k = frmKontrahenci::Instance();
    k.cmdnowy->Click();
    EXPECT_EQ(k.txtNazwa->Text(), QStringLiteral("Kowalski"));
    k.cmdok->Click();
    const std::int32_t kowalski = Scalar(QStringLiteral("SELECT id FROM kontrahenci WHERE nazwa = 'Kowalski'")).toLong();
    EXPECT_EQ(entry.got, (QStringList{"Kowalski", QString::number(kowalski)}));
    EXPECT_FALSE(k.IsShown());

    // The pick of a stored partner; in the edit state or with an empty name it beeps.
    entry.got.clear();
    common::ShowOrActivate(k);
    k.PokazZnalezionego(abc_);
    k.cmdzmien->Click();
    k.cmdwybierz_Click();   // the button itself is disabled while editing
    EXPECT_EQ(DialogScript::beeps(), 1);
    k.cmdanuluj->Click();
    k.lstkontrahent->fireDblClick();
    EXPECT_EQ(entry.got, (QStringList{"ABC", QString::number(abc_)}));

    // The analysis window knows no new partner: the message, an empty name; the partner still goes to it.
    lidrano::AskPartnerFor(analysis);
    common::ShowOrActivate(k);
    DialogScript::expectMsgBox(forms::vbOK);
    k.cmdnowy->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Błędna nazwa formy"));
    EXPECT_EQ(k.txtNazwa->Text(), QString());
    k.txtNazwa->SetText(QStringLiteral("Zieliński"));
    k.cmdok->Click();
    EXPECT_EQ(analysis.got.value(0), QStringLiteral("Zieliński"));

    // "Nowy", a name, "Anuluj" with no row chosen: the name stays and goes with ID 0.
    entry.got.clear();
    lidrano::AskPartnerFor(entry);
    common::ShowOrActivate(k);
    k.lstkontrahent->SetListIndex(-1);
    k.cmdnowy->Click();
    k.txtNazwa->SetText(QStringLiteral("Wiśniewski"));
    k.cmdanuluj->Click();
    EXPECT_EQ(k.txtNazwa->Text(), QStringLiteral("Wiśniewski"));
    k.cmdwybierz->Click();
    EXPECT_EQ(entry.got, (QStringList{"Wiśniewski", "0"}));

    // Into a window that is not shown: a beep, and the dictionary hides all the same.
    entry.got.clear();
    entry.shown = false;
    common::ShowOrActivate(k);
    k.PokazZnalezionego(abc_);
    const int beeps = DialogScript::beeps();
    k.cmdwybierz->Click();
    EXPECT_EQ(DialogScript::beeps(), beeps + 1);
    EXPECT_TRUE(entry.got.isEmpty());
    EXPECT_FALSE(k.IsShown());

    // From the menu the pick only hides the window, and a new partner goes nowhere.
    FromMenu();
    k.PokazZnalezionego(abc_);
    k.cmdwybierz->Click();
    EXPECT_FALSE(k.IsShown());
    EXPECT_TRUE(entry.got.isEmpty());
    lidrano::UnregisterPartnerTarget(entry);
    lidrano::UnregisterPartnerTarget(analysis);
}

// "Szukaj" finds through the search window; "Wydruk listy" prints the key "kontrahenci" with
// parameter 1 to the destination in force.
TEST_F(Slowniki, SearchAndPrint)
{
    AddPartner(QStringLiteral("Gamma"));
    frmKontrahenci &k = FromMenu();
    k.cmdszukaj->Click();
    common::frmSzukaj &s = common::frmSzukaj::Instance();
    ASSERT_TRUE(s.IsShown());
    s.txtSzukaj->SetText(QStringLiteral("amm"));
    s.cmdnastepny->Click();
    EXPECT_EQ(k.txtNazwa->Text(), QStringLiteral("Gamma"));
    s.Unload();

    QStringList printed;
    lidrano::SetPrintEntry([&](const QString &key, vb::Variant &param, int destination) {
        printed << key << vb::CStr(param) << QString::number(destination);
        return true;
    });
    k.cmddrukuj->Click();
    EXPECT_EQ(printed, (QStringList{"kontrahenci", "1", "2"}));
}

// Another company opens: the contractors window is made again, hidden, on the new company's
// partners; an open kinds window shows the new company's kinds.
TEST_F(Slowniki, WindowsFollowTheOpenCompany)
{
    frmKontrahenci &before = FromMenu();
    before.cmdnowy->Click();
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmobroty"), QStringLiteral("Rodzaje obrotów")));
    Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa) VALUES ('Nowa firma')"));
    Exec(QStringLiteral("INSERT INTO obroty (nazwa) VALUES ('Eksport')"));

    EXPECT_TRUE(lidrano::RunCompanyOpenedListeners().isEmpty());
    ASSERT_TRUE(frmKontrahenci::IsLoadedNow());
    frmKontrahenci &after = frmKontrahenci::Instance();
    EXPECT_FALSE(after.IsShown());
    EXPECT_FALSE(after.Editing());
    EXPECT_TRUE(Lines(*after.lstkontrahent).contains(QStringLiteral("Nowa firma")));
    EXPECT_FALSE(common::ReloadingKontrahenci);
    QStringList kinds;
    for (int i = 0; i < frmobroty::Instance().lstobroty->ListCount(); ++i)
        kinds << frmobroty::Instance().lstobroty->List(i);
    EXPECT_TRUE(kinds.contains(QStringLiteral("Eksport")));
}

// The kinds of turnover: a new company's three kinds by name; a new kind goes last in ID order;
// a rename keeps the position; "Nowy" and "Anuluj" leave the box empty with the row chosen; a kind
// that entries use cannot be deleted; after deleting one in the middle every row keeps its own.
// Opening the window closes the other windows first.
TEST_F(Slowniki, KindsOfTurnover)
{
    int closed = 0;
    lidrano::CompanyHooks().closeAllWindows = [&] { ++closed; };
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmobroty"), QStringLiteral("Rodzaje obrotów")));
    EXPECT_EQ(closed, 1);
    frmobroty &o = frmobroty::Instance();
    EXPECT_EQ(o.Caption(), QStringLiteral("Rodzaje obrotów"));
    EXPECT_EQ(o.lstobroty->ListCount(), 3);
    EXPECT_EQ(o.lstobroty->List(0), QStringLiteral("Obroty 1"));

    o.cmdnowy->Click();
    o.txtNazwa->SetText(QStringLiteral("Hurt"));
    o.cmdok->Click();
    EXPECT_EQ(o.lstobroty->List(0), QStringLiteral("Hurt"));
    EXPECT_EQ(lidrano::LoadObrotyById().back().nazwa, QStringLiteral("Hurt"));

    o.lstobroty->SetListIndex(1);   // Obroty 1
    o.cmdzmien->Click();
    o.txtNazwa->SetText(QStringLiteral("Detal"));
    o.cmdok->Click();
    EXPECT_EQ(lidrano::LoadObrotyById().front().nazwa, QStringLiteral("Detal"));

    o.lstobroty->SetListIndex(0);
    o.cmdnowy->Click();
    o.cmdanuluj->Click();
    EXPECT_FALSE(o.Editing());
    EXPECT_EQ(o.txtNazwa->Text(), QString());
    EXPECT_EQ(o.lstobroty->ListIndex(), 0);
    o.lstobroty->fireClick();
    EXPECT_EQ(o.txtNazwa->Text(), QStringLiteral("Detal"));

    // "Obroty 2" (position 1) is used by an entry: refused; "Obroty 3" is not.
    lidrano::KsiegaRow used = testsupport::LedgerRow(1);
    used.grupa = 1;
    Books().Add(used);
    used = testsupport::LedgerRow(2);
    used.grupa = 3;   // Hurt
    Books().Add(used);
    const auto choose = [&](const char *nazwa) {
        for (int i = 0; i < o.lstobroty->ListCount(); ++i)
            if (o.lstobroty->List(i) == QString::fromUtf8(nazwa))
                o.lstobroty->SetListIndex(i);
    };
    choose("Obroty 2");
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    o.cmdusun->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Nie można usunąć rodzaju obrotów \"Obroty 2\"")));
    EXPECT_EQ(o.lstobroty->ListCount(), 4);

    choose("Obroty 3");
    DialogScript::expectMsgBox(forms::vbYes);
    o.cmdusun->Click();
    EXPECT_EQ(o.lstobroty->ListCount(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ksiega23 WHERE lp = 2")).toInt(), 2) << "Hurt moved up";
    for (const char *nazwa : {"Detal", "Hurt", "Obroty 2"}) {
        choose(nazwa);
        EXPECT_EQ(o.txtNazwa->Text(), QString::fromUtf8(nazwa));
    }

    // OK with an empty name keeps editing.
    o.cmdnowy->Click();
    DialogScript::expectMsgBox(forms::vbOK);
    o.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("To pole nie może być puste"));
    EXPECT_TRUE(o.Editing());
    o.cmdanuluj->Click();
    lidrano::CompanyHooks().closeAllWindows = nullptr;
}

} // namespace
