// The tax payment hand-off to vostira, against a test double of vostira's server that records
// the 14 items it receives: the questions, the items in order and of their kinds, the server's
// answer, vostira not installed, a company without the tax office's name.
#include "lidrano/reports/przelewpodatku.h"
#include "common/companydata.h"
#include "platform/automation/test_server.h"
#include "reports_support.h"

namespace {

using namespace reporttest;
using automation::Call;
using automation::Reply;
using automationtest::TestServer;
using forms::DialogScript;

class Przelew : public Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        Exec(QStringLiteral("UPDATE firma SET us_nazwa = 'Urząd Skarbowy Łódź-Bałuty', us_ulica = 'Świętej Teresy 2', "
                            "us_kod = '91-341', us_miasto = 'Łódź', us_bank_nazwa = 'NBP O/Łódź', "
                            "us_bank_konto = '87 1010 1371 0000 1234 5678 9012'"));
        common::LoadCompanyData();
        Exec(QStringLiteral("UPDATE tparametry SET baza_vostira = ?"), {QStringLiteral("/dane/vostira/bazy/firma.db")});
    }
    std::unique_ptr<TestServer> server(bool answer = true)
    {
        auto s = std::make_unique<TestServer>(QStringLiteral("vostira"),
                                              [answer](const Call &) { return Reply{vb::Variant(answer)}; });
        EXPECT_TRUE(s->Begin());
        return s;
    }
    void wystaw(const char *kwota = "1234.56")
    {
        lidrano::WystawPrzelewPodatku(Zl(kwota), vb::DateSerial(2024, 3, 15), QStringLiteral("VAT"), {2, 2024});
    }
};

TEST_F(Przelew, TheServerReceivesTheFourteenItemsInOrder)
{
    const auto s = server();
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbNo);
    wystaw();
    EXPECT_EQ(DialogScript::shown().at(0).prompt, QStringLiteral("Wystawić dokument przelewu?"));
    EXPECT_EQ(DialogScript::shown().at(0).title, QStringLiteral("Vostira"));
    EXPECT_EQ(DialogScript::shown().at(1).prompt, QStringLiteral("Czy wydrukować przelew?"));
    EXPECT_EQ(DialogScript::shown().size(), 2u) << "nothing shown after a transfer issued";

    const std::vector<Call> calls = s->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, QStringLiteral("clsSerwer"));
    EXPECT_EQ(calls[0].method, QStringLiteral("WystawPrzelew"));
    const std::vector<vb::Variant> expected = {
        QStringLiteral("/dane/vostira/bazy/firma.db"),
        true,
        false,
        QStringLiteral("Urząd Skarbowy Łódź-Bałuty"),
        QStringLiteral("Świętej Teresy 2"),
        QStringLiteral("91-341"),
        QStringLiteral("Łódź"),
        QString(),
        vb::Variant(std::int16_t(0)),
        QStringLiteral("VAT-7 za 02/2024"),
        Zl("1234.56"),
        QStringLiteral("15-03-2024"),
        QStringLiteral("NBP O/Łódź"),
        QStringLiteral("87 1010 1371 0000 1234 5678 9012"),
    };
    ASSERT_EQ(calls[0].params.size(), 15u) << "the 14 items and the hand-off's id";
    ASSERT_TRUE(calls[0].params[14].holds<QString>());
    EXPECT_FALSE(calls[0].params[14].get<QString>().isEmpty());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(calls[0].params[i] == expected[i]) << "item " << i + 1 << ": " << vb::CStr(calls[0].params[i]).toStdString();
    EXPECT_EQ(s->Connections(), 1) << "one server object per hand-off";
}

TEST_F(Przelew, NothingHappensForNoAmountOrWhenTheUserDeclines)
{
    const auto s = server();
    wystaw("0");
    wystaw("-5");
    EXPECT_TRUE(DialogScript::shown().empty());
    DialogScript::expectMsgBox(forms::vbNo);
    wystaw();
    EXPECT_EQ(s->Connections(), 0);
    EXPECT_TRUE(s->Calls().empty());
}

// vostira refuses a tax office account whose check digits fail: it is not handed over, and the
// user is told why and where to mend it.
TEST_F(Przelew, AnOfficeAccountWhoseCheckDigitsFailIsNotHandedOver)
{
    Exec(QStringLiteral("UPDATE firma SET us_bank_konto = '12 1010 1371 0000 1234 5678 9012'"));
    common::LoadCompanyData();
    const auto s = server();
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    wystaw();
    EXPECT_EQ(0, DialogScript::pending());
    EXPECT_EQ(DialogScript::last().prompt,
              QStringLiteral("Numer rachunku 12 1010 1371 0000 1234 5678 9012 ma błędne cyfry kontrolne: sprawdź, czy został "
                             "dobrze przepisany.\r\nPopraw konto urzędu skarbowego w danych firmy."));
    EXPECT_TRUE(s->Calls().empty());
}

TEST_F(Przelew, AMissingAddressAndBankPassEmptyTextsAndThePrintAnswerIsPassed)
{
    Exec(QStringLiteral("UPDATE firma SET us_ulica = NULL, us_kod = NULL, us_miasto = NULL, us_bank_nazwa = NULL, "
                        "us_bank_konto = NULL"));
    common::LoadCompanyData();
    const auto s = server();
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    lidrano::WystawPrzelewPodatku(Zl("10"), vb::DateSerial(2024, 1, 5), QStringLiteral("PIT"), {12, 2023});
    const std::vector<vb::Variant> p = s->Calls().at(0).params;
    EXPECT_TRUE(p[2] == vb::Variant(true));
    for (int i : {4, 5, 6, 12, 13})
        EXPECT_TRUE(p[static_cast<size_t>(i)] == vb::Variant(QString())) << i + 1;
    EXPECT_TRUE(p[9] == vb::Variant(QStringLiteral("PIT-5 za 12/2023")));
    EXPECT_TRUE(p[11] == vb::Variant(QStringLiteral("05-01-2024")));
}

TEST_F(Przelew, TheServersRefusalIsShownWithThePeriodAndARetryRepeatsTheSameHandOff)
{
    struct Case {
        const char *what;
        std::vector<forms::MsgBoxResult> answersAfterRefusal;
        size_t calls;
    } const cases[] = {
        {"cancel", {forms::vbCancel}, 1},
        {"retry, then cancel", {forms::vbRetry, forms::vbCancel}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        const auto s = server(false);
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectMsgBox(forms::vbNo);
        for (forms::MsgBoxResult a : c.answersAfterRefusal)
            DialogScript::expectMsgBox(a);
        wystaw();
        EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Program Vostira nie wystawił lub nie wydrukował przelewu VAT-7 za 02/2024."));
        const std::vector<Call> calls = s->Calls();
        ASSERT_EQ(calls.size(), c.calls);
        for (const Call &call : calls)
            EXPECT_TRUE(call.params == calls[0].params) << "a retry sends the same items and id";
        EXPECT_EQ(s->Connections(), 1);
    }
}

TEST_F(Przelew, EachHandOffHasItsOwnId)
{
    const auto s = server();
    for (int i = 0; i < 2; ++i) {
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectMsgBox(forms::vbNo);
        wystaw();
    }
    const std::vector<Call> calls = s->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].params[14] == calls[1].params[14]);
}

TEST_F(Przelew, WithoutVostiraTheUserIsToldItIsNotInstalled)
{
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    wystaw();
    EXPECT_EQ(DialogScript::last().prompt, lidrano::BrakVostiryText());
    EXPECT_EQ(DialogScript::shown().size(), 2u) << "no print question";
}

TEST_F(Przelew, ATaxOfficeWithoutANameIsNotPaid)
{
    Exec(QStringLiteral("UPDATE firma SET us_nazwa = NULL"));
    common::LoadCompanyData();
    const auto s = server();
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectMsgBox(forms::vbOK);
    wystaw();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Wpisz nazwę urzędu skarbowego w danych firmy."));
    EXPECT_TRUE(s->Calls().empty());
}

} // namespace
