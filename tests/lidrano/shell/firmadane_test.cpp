#include "common/windows_support.h"
#include "support/company.h"
#include "common/companydata.h"
#include "common/dbhelpers.h"
#include "lidrano/shell/firmadane.h"
#include "platform/forms/tabs.h"
#include <QApplication>
#include <QTest>

namespace {

using companytest::Company;
using lidrano::frmFirmaDane;
using forms::DialogScript;

class FirmaDane : public Company {};

TEST_F(FirmaDane, SaveAndShowAgainRoundTrip)
{
    Exec(QStringLiteral("UPDATE firma SET email='stary@firma.pl'"));
    common::LoadCompanyData();
    int loaded = 0;
    lidrano::CompanyHooks().loadFirma = [&] { ++loaded; };
    frmFirmaDane &f = frmFirmaDane::Instance();
    EXPECT_EQ(f.txtnazwa->Text(), QStringLiteral("Firma testowa"));
    EXPECT_FALSE(f.cmdok->Enabled());
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("  Nowa Nazwa  "));
    f.ctl<forms::TextBox>(QStringLiteral("txtmiasto"))->SetText(QStringLiteral("Łódź"));
    f.txtkod->SetText(QStringLiteral("90-001"));
    f.txtdataurodzenia->SetText(QStringLiteral("05-03-1970"));
    f.txtusbanknazwa->SetText(QStringLiteral("NBP O/Łódź"));
    f.txtusbankkonto->SetText(QStringLiteral("87 1010 1371 0000 1234 5678 9012"));
    f.txtEmail->SetText(QString());
    f.chkplatnikvat->SetValue(forms::vbChecked);
    f.cmdok->Click();
    EXPECT_TRUE(f.cmdzmien->Enabled());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(renamed_, QStringLiteral("Nowa Nazwa"));

    EXPECT_EQ(Scalar(QStringLiteral("SELECT nazwa FROM firma")).toString(), QStringLiteral("  Nowa Nazwa  "));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT miasto FROM firma")).toString(), QStringLiteral("Łódź"));
    EXPECT_EQ(vb::Year(Scalar(QStringLiteral("SELECT dataurodzenia FROM firma"))), 1970);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT platnik_vat FROM firma")).toBool());
    // The tax office's bank is where the tax-transfer hand-off reads it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT us_bank_nazwa FROM firma")).toString(), QStringLiteral("NBP O/Łódź"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT us_bank_konto FROM firma")).toString(), QStringLiteral("87 1010 1371 0000 1234 5678 9012"));
    // An emptied e-mail box stores no example address.
    EXPECT_EQ(common::NullToEmpty(Scalar(QStringLiteral("SELECT email FROM firma"))), QString());
    EXPECT_EQ(f.txtEmail->Text(), QString());

    f.Unload();
    frmFirmaDane &g = frmFirmaDane::Instance();
    EXPECT_EQ(g.txtnazwa->Text(), QStringLiteral("  Nowa Nazwa  "));
    EXPECT_EQ(g.txtdataurodzenia->Text(), QStringLiteral("05-03-1970"));
    EXPECT_EQ(g.txtusbankkonto->Text(), QStringLiteral("87 1010 1371 0000 1234 5678 9012"));
    EXPECT_EQ(g.chkplatnikvat->Value(), forms::vbChecked);
    EXPECT_EQ(g.txtKodKraju->Text(), QStringLiteral("PL"));
}

// The tax office's account, handed to vostira for tax transfers, and the company's own: a number
// typed anew whose check digits fail is asked about as the NIP is; one stored before is not.
TEST_F(FirmaDane, AnAccountWhoseCheckDigitsFailIsAskedAbout)
{
    frmFirmaDane &f = frmFirmaDane::Instance();
    f.cmdzmien->Click();
    f.txtusbankkonto->SetText(QStringLiteral("12 1010 1371 0000 1234 5678 9012"));
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdok->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("ma błędne cyfry kontrolne")));
    EXPECT_TRUE(f.cmdok->Enabled()) << "still editing";
    EXPECT_EQ(f.zakladki->Tab(), 4);
    EXPECT_EQ(common::NullToEmpty(Scalar(QStringLiteral("SELECT us_bank_konto FROM firma"))), QString());

    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdok->Click();
    EXPECT_TRUE(f.cmdzmien->Enabled());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT us_bank_konto FROM firma")).toString(),
              QStringLiteral("12 1010 1371 0000 1234 5678 9012"));

    f.cmdzmien->Click();
    f.ctl<forms::TextBox>(QStringLiteral("txtbankkonto"))->SetText(QStringLiteral("1234"));
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdok->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("1234 nie jest numerem rachunku")));
    EXPECT_EQ(0, DialogScript::pending()) << "the tax office's number, stored before, is not asked about again";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT bank_konto_f FROM firma")).toString(), QStringLiteral("1234"));
    f.Unload();
}

TEST_F(FirmaDane, DatesAndTheSaveWithoutAWindow)
{
    Exec(QStringLiteral("UPDATE firma SET data_rozp_dzial=#2020-01-02#"));
    common::LoadCompanyData();
    frmFirmaDane &f = frmFirmaDane::Instance();
    f.cmdzmien->Click();
    f.txtdatarozpoczecia->SetText(QString());
    f.cmdok->Click();
    EXPECT_EQ(vb::Year(Scalar(QStringLiteral("SELECT data_rozp_dzial FROM firma"))), 2020);

    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Inna"));
    f.txtorg_rej_data_rejestracji->SetText(QStringLiteral("31-02-2020"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("nie jest datą")));
    EXPECT_TRUE(f.cmdok->Enabled());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nazwa FROM firma")).toString(), QStringLiteral("Firma testowa"));
    f.cmdanuluj->Click();

    // The save without a window: the same checks, and the company list gets the name.
    renamed_.clear();
    common::Record r = lidrano::LoadFirma();
    EXPECT_EQ(r.text(QStringLiteral("NAZWA")), QStringLiteral("Firma testowa"));
    r.set(QStringLiteral("NAZWA"), QStringLiteral(" Piekarnia "));
    r.set(QStringLiteral("DATA_ROZP_DZIAL"), QStringLiteral("30-02-2021"));
    const common::SaveResult bad = lidrano::SaveFirma(r);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.column, QStringLiteral("DATA_ROZP_DZIAL"));
    EXPECT_TRUE(renamed_.isEmpty());
    r.set(QStringLiteral("DATA_ROZP_DZIAL"), QStringLiteral("01-02-2021"));
    ASSERT_TRUE(lidrano::SaveFirma(r).ok);
    EXPECT_EQ(renamed_, QStringLiteral("Piekarnia"));
    EXPECT_EQ(vb::Month(Scalar(QStringLiteral("SELECT data_rozp_dzial FROM firma"))), 2);
}

// What the company-data save stores is what everything naming the company reads next; an
// older company's tax-office bank shows where the window keeps it today.
TEST_F(FirmaDane, TheSavedRowIsReadAgainForTheWholeProgram)
{
    Exec(QStringLiteral("UPDATE firma SET us_bank_nazwa = Null, bank_nazwa_us = 'NBP Stary'"));
    common::LoadCompanyData();
    EXPECT_EQ(common::Company().name, QStringLiteral("Firma testowa"));
    common::Record r = lidrano::LoadFirma();
    EXPECT_EQ(r.text(QStringLiteral("US_BANK_NAZWA")), QStringLiteral("NBP Stary"));
    r.set(QStringLiteral("NAZWA"), QStringLiteral("Piekarnia Lipa"));
    r.set(QStringLiteral("MIASTO"), QStringLiteral("Opole"));
    r.set(QStringLiteral("US_NAZWA"), QStringLiteral("Urząd Skarbowy w Opolu"));
    ASSERT_TRUE(lidrano::SaveFirma(r).ok);
    EXPECT_EQ(common::Company().name, QStringLiteral("Piekarnia Lipa"));
    EXPECT_EQ(common::Company().town, QStringLiteral("Opole"));
    EXPECT_EQ(common::Company().officeName, QStringLiteral("Urząd Skarbowy w Opolu"));
    EXPECT_EQ(common::Company().officeBank, QStringLiteral("NBP Stary"));

    // A refused save leaves the held data as stored.
    r.set(QStringLiteral("NAZWA"), QString());
    EXPECT_FALSE(lidrano::SaveFirma(r).ok);
    EXPECT_EQ(common::Company().name, QStringLiteral("Piekarnia Lipa"));
}

TEST_F(FirmaDane, RefusedColumnReportsAndStoresNothing)
{
    frmFirmaDane &f = frmFirmaDane::Instance();
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Zmieniona"));
    f.txtpesel->SetText(QString(30, QLatin1Char('1')));   // longer than its column
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Błąd"));
    EXPECT_TRUE(f.cmdok->Enabled());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nazwa FROM firma")).toString(), QStringLiteral("Firma testowa"));
    EXPECT_TRUE(renamed_.isEmpty());
}

TEST_F(FirmaDane, EmptyTableGetsItsRow)
{
    Exec(QStringLiteral("DELETE FROM firma"));
    common::LoadCompanyData();
    frmFirmaDane &f = frmFirmaDane::Instance();
    EXPECT_EQ(f.txtKodUS->Text(), QStringLiteral("0000"));
    EXPECT_EQ(f.chkfizyczna->Value(), forms::vbChecked);
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Od nowa"));
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM firma")).toLong(), 1);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT prawna_fizyczna FROM firma")).toBool());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kod_us FROM firma")).toString(), QStringLiteral("0000"));
}

} // namespace

namespace {

// A wrong date never keeps the user from Anuluj: Esc leaves the edit without the date's
// message, although Anuluj locks the boxes and the focus leaves the date box on the way.
TEST_F(FirmaDane, EscLeavesAWrongDateWithoutAWord)
{
    Exec(QStringLiteral("UPDATE firma SET DATA_ROZP_DZIAL = ?"), {vb::Variant(vb::DateSerial(2020, 1, 2))});
    common::LoadCompanyData();
    frmFirmaDane &f = frmFirmaDane::Instance();
    f.Show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.cmdzmien->Click();
    f.zakladki->SetTab(3);
    QCoreApplication::processEvents();
    const QString stored = f.txtdatarozpoczecia->Text();
    ASSERT_EQ(stored, "02-01-2020");
    f.txtdatarozpoczecia->SetFocus();
    f.txtdatarozpoczecia->SetText(QStringLiteral("31-02-2023"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.txtdatarozpoczecia->HasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(DialogScript::shown().empty()) << DialogScript::last().prompt.toStdString();
    EXPECT_EQ(f.txtdatarozpoczecia->Text(), stored);
    EXPECT_TRUE(f.cmdzmien->Enabled()) << "the window is back in browsing";
}

} // namespace

namespace {

// What the user reads on each page, in order: the control's name and the page it stands on.
using Walk = std::vector<std::pair<QString, int>>;

Walk EnterWalk(frmFirmaDane &f)
{
    Walk walk;
    for (int guard = 0; guard < 80; ++guard) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        forms::Control *now = f.ActiveControl();
        if (!now || now == f.txtnazwa)
            break;
        walk.emplace_back(now->Name(), f.zakladki->Tab());
        if (now == f.cmdok)
            break;
    }
    return walk;
}

Walk Pages(std::initializer_list<std::pair<int, std::vector<const char *>>> pages)
{
    Walk w;
    for (const auto &[page, names] : pages)
        for (const char *n : names)
            w.emplace_back(QString::fromLatin1(n), page);
    return w;
}

// Enter walks every field the user can type into, page after page in the order they are read,
// turning each page as it gets there: the e-mail the JPK files need is reached, the fields the
// ticks disable or hide are passed over, and from the last field Enter reaches OK (never the
// first field again); Enter on OK saves.
TEST_F(FirmaDane, EnterWalksEveryFieldAcrossThePages)
{
    frmFirmaDane &f = frmFirmaDane::Instance();
    commontest::activateWindow(&f);
    f.cmdzmien->Click();
    const auto head = std::vector<const char *>{"txtnazwa1", "txtnazwaskr", "txtprzedstawiciel"};
    const auto address = std::vector<const char *>{"txtulica", "txtnr_domu", "txtnr_lokalu", "txtgmina",
                                                   "txtskrytka_pocztowa", "txtkod", "txtpoczta", "txtmiasto",
                                                   "txtwojewodztwo", "txtpowiat", "txttelefon", "txtfax", "txttelex"};
    const auto owner = std::vector<const char *>{"txtpesel", "txtnazwisko", "txtpierwszeimie", "txtdrugieimie",
                                                 "txtimieojca", "txtimiematki", "txtdataurodzenia", "txtmiejsceurodzenia"};
    const auto registry = std::vector<const char *>{"txtorg_rej_nazwa", "txtorg_rej_nazwa_rejestru",
                                                    "txtorg_rej_data_rejestracji", "txtorg_rej_numer",
                                                    "txtdatarozpoczecia", "txtEmail"};
    const auto bank = std::vector<const char *>{"txtbanknazwa", "txtbankkonto", "txtusnazwa", "txtusbanknazwa",
                                                "txtusbankkonto", "txtKodUS", "txtKodKraju"};

    // A VAT payer run by a natural person: the NIP and the owner's data, no legal form.
    f.chkplatnikvat->SetValue(forms::vbChecked);
    f.chkfizyczna->SetValue(forms::vbChecked);
    std::vector<const char *> vat = {"chkplatnikvat", "txtnip", "txtregon", "chkfizyczna"};
    vat.insert(vat.end(), owner.begin(), owner.end());
    f.zakladki->SetTab(0);
    f.txtnazwa->SetFocus();
    EXPECT_EQ(EnterWalk(f), Pages({{0, head}, {1, address}, {2, vat}, {3, registry}, {4, bank}, {4, {"cmdok"}}}));
    EXPECT_EQ(f.ActiveControl(), f.cmdok);

    // A company that pays no VAT: no NIP, the legal form, no owner's data.
    f.chkplatnikvat->SetValue(forms::vbUnchecked);
    f.chkfizyczna->SetValue(forms::vbUnchecked);
    f.zakladki->SetTab(0);
    f.txtnazwa->SetFocus();
    EXPECT_EQ(EnterWalk(f), Pages({{0, head},
                                   {1, address},
                                   {2, {"chkplatnikvat", "txtregon", "txtforma_prawna", "chkfizyczna"}},
                                   {3, registry},
                                   {4, bank},
                                   {4, {"cmdok"}}}));
    EXPECT_TRUE(DialogScript::shown().empty());
    EXPECT_EQ(common::NullToEmpty(Scalar(QStringLiteral("SELECT nazwa1 FROM firma"))), QString()) << "nothing saved by the walk";

    // Enter on OK saves what was typed.
    f.ctl<forms::TextBox>(QStringLiteral("txtnazwa1"))->SetText(QStringLiteral("Oddział Północ"));
    f.cmdok->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(common::NullToEmpty(Scalar(QStringLiteral("SELECT nazwa1 FROM firma"))), QStringLiteral("Oddział Północ"));
    EXPECT_TRUE(f.cmdzmien->Enabled()) << "saved and locked again";
}

// A page never turns under the mouse: leaving the last box of a page by a click on another box
// of it keeps the page, and the clicked box has the focus.
TEST_F(FirmaDane, AClickedBoxKeepsItsPage)
{
    frmFirmaDane &f = frmFirmaDane::Instance();
    commontest::activateWindow(&f);
    f.cmdzmien->Click();
    const struct {
        int page;
        const char *last, *clicked;
    } cases[] = {
        {0, "txtprzedstawiciel", "txtnazwa"},
        {1, "txttelex", "txtulica"},
        {2, "txtmiejsceurodzenia", "txtregon"},
        {3, "txtdatarozpoczecia", "txtorg_rej_nazwa"},
    };
    f.chkfizyczna->SetValue(forms::vbChecked);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.last);
        f.zakladki->SetTab(c.page);
        auto *last = f.ctl<forms::TextBox>(QString::fromLatin1(c.last));
        auto *clicked = f.ctl<forms::TextBox>(QString::fromLatin1(c.clicked));
        if (last == f.txtdatarozpoczecia)
            last->SetText(QStringLiteral("02-01-2020"));
        last->SetFocus();
        QCoreApplication::processEvents();
        QTest::mouseClick(clicked->widget(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.zakladki->Tab(), c.page);
        EXPECT_EQ(f.ActiveControl(), clicked);
    }
}

// A Polish NIP with a wrong check digit is asked about before it is stored: "Nie" stores nothing
// and shows the NIP's page, "Tak" stores it as typed; a right one and a foreign one are not asked.
TEST_F(FirmaDane, AWrongNipCheckDigitIsAskedAbout)
{
    frmFirmaDane &f = frmFirmaDane::Instance();
    f.cmdzmien->Click();
    f.chkplatnikvat->SetValue(forms::vbChecked);
    f.zakladki->SetTab(0);
    f.txtnip->SetText(QStringLiteral("521-301-90-79"));
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::shown().size(), 1u) << "the answer is the whole of it";
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("521-301-90-79")));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Dane firmy"));
    EXPECT_TRUE(f.cmdok->Enabled()) << "still editing";
    EXPECT_EQ(f.zakladki->Tab(), 2);
    EXPECT_NE(common::NullToEmpty(Scalar(QStringLiteral("SELECT nip FROM firma"))), QStringLiteral("521-301-90-79"));

    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nip FROM firma")).toString(), QStringLiteral("521-301-90-79"));

    for (const char *nip : {"521-301-90-78", "DE123456789"}) {
        DialogScript::reset();
        f.cmdzmien->Click();
        f.txtnip->SetText(QString::fromLatin1(nip));
        f.cmdok->Click();
        EXPECT_TRUE(DialogScript::shown().empty()) << nip;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT nip FROM firma")).toString(), QString::fromLatin1(nip));
    }
}

} // namespace
