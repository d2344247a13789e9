// The partner search (its steps on a real company database and its window) and the date-range
// window as AskDateRange drives it, with scripted answers.
#include "common/daterange.h"
#include "common/dialogs.h"
#include "common/session.h"
#include "windows_support.h"
#include <QTest>

namespace commontest {

using forms::DialogScript;

// Five partners cover the cases of the search: a match in the second name line, quotes and
// wildcards in a name, towns in different case, and Null columns. The numbers beside the rows are
// the counter ids the tests expect.
class PartnerSearchTest : public WindowsWithDatabase {
protected:
    void SetUp() override
    {
        WindowsWithDatabase::SetUp();
        Exec(QStringLiteral("CREATE TABLE kontrahenci (ID COUNTER PRIMARY KEY, nazwa TEXT(100), nazwa1 TEXT(100), "
                            "ulica TEXT(50), miasto TEXT(50), nip TEXT(20))"));
        // Null and empty text both occur: row 1 has an empty nazwa1, rows 3 to 5 a Null one.
        const vb::Variant null{vb::NullValue{}};
        add(QStringLiteral("Beta sp. z o.o."), QString(), QStringLiteral("Długa 1"), QStringLiteral("Kraków"),
            QStringLiteral("123-456-78-90"));                                                      // 1
        add(QStringLiteral("Alfa"), QStringLiteral("Hurtownia BETA"), QStringLiteral("Krótka 2"),
            QStringLiteral("Warszawa"), null);                                                      // 2
        add(QStringLiteral("Gamma O'Brien"), null, null, QStringLiteral("KRAKÓW"), QStringLiteral("526-000-12-46")); // 3
        add(QStringLiteral("Delta *"), null, QStringLiteral("Polna 5"), QStringLiteral("Łódź"), null);            // 4
        add(QStringLiteral("Epsilon"), null, null, null, null);                                    // 5
    }
    void TearDown() override
    {
        // The window test's handler refers to a vector local to that test, so it must not stay
        // bound after it.
        common::SetPartnerFoundHandler({});
        WindowsWithDatabase::TearDown();
    }
    void add(const vb::Variant &nazwa, const vb::Variant &nazwa1, const vb::Variant &ulica, const vb::Variant &miasto,
             const vb::Variant &nip)
    {
        Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, nazwa1, ulica, miasto, nip) VALUES (?, ?, ?, ?, ?)"),
             {nazwa, nazwa1, ulica, miasto, nip});
    }
    // Every id the search gives until the matches run out.
    static std::vector<int> walk(common::PartnerSearch &s)
    {
        std::vector<int> ids;
        // The search begins again after its end, so the walk stops at the first step without an
        // id. The cap of 20, well above the five partners, ends the loop if the search never
        // reports an end.
        for (int guard = 0; guard < 20; ++guard) {
            const auto id = s.Step();
            if (!id)
                break;
            ids.push_back(*id);
        }
        return ids;
    }
};

TEST_F(PartnerSearchTest, StepsThroughTheMatchesInNameOrderThenStartsAgain)
{
    common::PartnerSearch s;
    // The spaces around the text are dropped. "beta" is then found in "Hurtownia BETA" (id 2) and
    // "Beta sp. z o.o." (id 1), and the order follows nazwa, so Alfa comes first.
    s.SetText(QStringLiteral("  beta "));
    EXPECT_EQ(walk(s), std::vector<int>({2, 1})) << "Alfa by its second name line, then Beta, case-blind";
    EXPECT_TRUE(s.NewSearch());
    EXPECT_EQ(s.Step(), 2) << "after the last match the next step starts again";

    // The search stands on its first match here. If it went on with the old text, the next id
    // would be 1.
    s.SetText(QStringLiteral("alfa"));
    EXPECT_EQ(walk(s), std::vector<int>({2})) << "a changed text starts a new search";
}

TEST_F(PartnerSearchTest, EachFieldAndLiteralText)
{
    common::PartnerSearch s;
    s.SetField(common::SearchMiasto);
    s.SetText(QStringLiteral("kraków"));
    // "kraków" also finds "KRAKÓW", so case is ignored for Polish letters too.
    EXPECT_EQ(walk(s), std::vector<int>({1, 3}));

    s.SetField(common::SearchUlica);
    s.SetText(QString());
    // Partners 3 and 5 have a Null street and drop out; the rest come as Alfa, Beta, Delta.
    EXPECT_EQ(walk(s), std::vector<int>({2, 1, 4})) << "an empty text: every partner with a street, by name";

    // A NIP is compared by its digits, however either side writes it.
    s.SetField(common::SearchNip);
    // Both sides are reduced to digits: "56-78" becomes 5678, which is inside 1234567890, and the
    // letters of "PL" fall away. "4" is in both stored numbers. "-" leaves no digits and acts like
    // an empty text, giving the partners that have a NIP.
    const struct {
        const char *text;
        std::vector<int> ids;
    } nips[] = {
        {"000-12", {3}},       {"5260001246", {3}}, {"PL 526 000 12 46", {3}}, {"1234567890", {1}},
        {"56-78", {1}},        {"4", {1, 3}},       {"5260001247", {}},        {"-", {1, 3}},
    };
    for (const auto &c : nips) {
        s.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(walk(s), c.ids) << c.text;
    }

    s.SetField(common::SearchNazwa);
    s.SetText(QStringLiteral("o'b"));
    EXPECT_EQ(walk(s), std::vector<int>({3})) << "a quote is searched for like any other character";
    s.SetText(QStringLiteral("*"));
    EXPECT_EQ(walk(s), std::vector<int>({4})) << "a wildcard character stands for itself";
    // Read as a set of characters, "[a]" would match Alfa and others; as plain text it is in no
    // name.
    s.SetText(QStringLiteral("[a]"));
    EXPECT_TRUE(walk(s).empty());
}

TEST_F(PartnerSearchTest, TheFieldIsReadWhenANewSearchStarts)
{
    common::PartnerSearch s;
    s.SetText(QStringLiteral("a"));
    // "a" is in each of the names, so the search starts with Alfa, id 2.
    ASSERT_EQ(s.Step(), 2);
    s.SetField(common::SearchMiasto);   // a continued search keeps its field
    // Id 1 is the next match by name. A search started again in the towns would give 2 once more,
    // since Warszawa has an "a" and Alfa sorts first.
    EXPECT_EQ(s.Step(), 1);
}

TEST_F(PartnerSearchTest, WindowHandsEachMatchToThePartnerWindow)
{
    std::vector<int> shown;
    // The window passes on ids through this handler, so the test sees its matches without a
    // partner window.
    common::SetPartnerFoundHandler([&](std::int32_t id) { shown.push_back(id); });
    common::frmSzukaj &form = common::frmSzukaj::Instance();
    EXPECT_EQ(form.Caption(), "Szukaj");
    EXPECT_EQ(form.cmdkoniec->Caption(), "&Koniec");
    EXPECT_EQ(form.cmdpomoc->Caption(), "&Pomoc");
    // Option 1, the search by name, is selected when the window opens; the first searches below
    // rely on it.
    EXPECT_TRUE(form.optkryterium[1].Value());
    EXPECT_EQ(common::BusyCount(), 0) << "the load raises and lowers the busy count";

    form.txtSzukaj->SetText(QStringLiteral("Beta"));
    form.cmdnastepny->Click();
    form.cmdnastepny->Click();
    EXPECT_EQ(shown, std::vector<int>({2, 1}));

    // The answer has to be scripted before the click, because the message box opens during it. The
    // two matches are used up, so this third click finds nothing.
    DialogScript::expectMsgBox(forms::vbOK);
    form.cmdnastepny->Click();
    EXPECT_EQ(DialogScript::last().prompt, "Brak szukanego tekstu");
    EXPECT_EQ(DialogScript::last().title, "Lidrano");
    EXPECT_EQ(DialogScript::last().icon(), forms::vbInformation);

    // Option 3 searches the towns: "łódź" finds "Delta *", id 4, in Łódź.
    form.optkryterium[3].SetValue(true);
    form.txtSzukaj->SetText(QStringLiteral("łódź"));
    form.cmdnastepny->Click();
    EXPECT_EQ(shown.back(), 4);

    form.txtSzukaj->SetText(QStringLiteral("nic takiego"));
    DialogScript::expectMsgBox(forms::vbOK);
    form.cmdnastepny->Click();
    EXPECT_EQ(DialogScript::last().prompt, "Brak szukanego tekstu");
    // cmdkoniec unloads the window, so no instance is left for the next test.
    form.cmdkoniec->Click();
    EXPECT_FALSE(forms::instanceLoaded<common::frmSzukaj>());
}

// ---- Date range

class DateRange : public Windows {
protected:
    void SetUp() override
    {
        Windows::SetUp();
        // AskDateRange asks through a bound dialog; with none bound it would answer 0 and these
        // scripts would never run.
        common::BindDateRangeDialog();
        // The tax year differs from the clock's 2024, so a test can tell which of the two fills
        // the year box.
        common::Session().TaxYear = 2021;
        SetToday(2024, 3, 15);
    }
};

TEST_F(DateRange, StartsWithTheTaxYearTodayAndOnlyTheOfferedOptions)
{
    bool looked = false;
    // The steps in the callback run later, while AskDateRange below has the window open.
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [&](forms::Form &f) {
        auto &form = static_cast<common::frmKryteriaDaty &>(f);
        looked = true;
        EXPECT_EQ(form.Caption(), "Zakres dat");
        EXPECT_EQ(form.lstrok->Text(), "2021");
        EXPECT_EQ(form.lstmies->Text(), "Marzec");
        EXPECT_EQ(form.lstmies->ListCount(), 12) << "no -Wszystkie- row";
        EXPECT_EQ(form.txtdata[0].Text(), "15-03-2024");
        EXPECT_EQ(form.txtdata[1].Text(), "15-03-2024");
        EXPECT_TRUE(form.optdata[0].Enabled());
        EXPECT_TRUE(form.optdata[1].Enabled());
        // The day range is offered only when the caller passes places for both dates, and this
        // call passes none.
        EXPECT_FALSE(form.optdata[2].Enabled());
        EXPECT_TRUE(form.optdata[1].Value()) << "the last offered option is selected";
        EXPECT_FALSE(form.lstrok->Enabled()) << "the month option keeps the year box disabled";
        EXPECT_TRUE(form.lstmies->Enabled());
        EXPECT_FALSE(form.txtdata[0].Enabled());
        // The list counts from 0, so index 4 is May and comes back as month 5.
        form.lstmies->SetListIndex(4);
        form.cmdok->Click();
    });
    std::int16_t year = 2021, month = 1;
    // The answer is the number of the option plus one: 1 for a year, 2 for a month, 3 for a day
    // range. 0 means nothing was chosen.
    EXPECT_EQ(common::AskDateRange(year, month), 2);
    EXPECT_TRUE(looked);
    EXPECT_EQ(year, 2021);
    EXPECT_EQ(month, 5);
    // The next question therefore builds a new window and cannot inherit the choices made in this
    // one.
    EXPECT_FALSE(forms::instanceLoaded<common::frmKryteriaDaty>()) << "the window goes after the question";
}

TEST_F(DateRange, OkRefusesADayRangeWithoutDates)
{
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [&](forms::Form &f) {
        auto &form = static_cast<common::frmKryteriaDaty &>(f);
        // from and to are passed below, so the day range is offered, and as the last offered
        // option it is selected.
        EXPECT_TRUE(form.optdata[2].Value());
        // February 2024 has 29 days, so the text looks like a date but is none.
        form.txtdata[0].SetText(QStringLiteral("30-02-2024"));
        form.cmdok->Click();   // refused: the box holds no date
        EXPECT_TRUE(form.IsShown());
        // A refused OK leaves chkok unchecked and the window open, so the callback can correct the
        // boxes and try again.
        EXPECT_EQ(form.chkok->Value(), forms::vbUnchecked);
        form.txtdata[0].SetText(QStringLiteral("01-02-2024"));
        form.txtdata[1].SetText(QString());
        form.cmdok->Click();   // refused: the box is empty
        EXPECT_TRUE(form.IsShown());
        form.txtdata[1].SetText(QStringLiteral("29-02-2024"));
        form.cmdok->Click();
    });
    // The two messages open while the window is up, so their answers are queued after the form's
    // script, in the order in which the clicks call for them.
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    std::int16_t year = 2024, month = 3;
    vb::Date from, to;
    EXPECT_EQ(common::AskDateRange(year, month, &from, &to), 3);
    // Entry 0 is the window itself and the messages follow. The test stops here on another count,
    // because the next lines index into the list.
    ASSERT_EQ(DialogScript::shown().size(), 3u);
    EXPECT_EQ(DialogScript::shown()[1].prompt, "'30-02-2024' nie jest datą.");
    EXPECT_EQ(DialogScript::shown()[2].prompt, "To pole nie może być puste");
    EXPECT_EQ(from, vb::Date::fromYMD(2024, 2, 1));
    EXPECT_EQ(to, vb::Date::fromYMD(2024, 2, 29));
}

TEST_F(DateRange, AnulujAndTheCloseBoxAnswerNothing)
{
    // Two scripts are queued, and each pass of the loop below uses one: first the button, then the
    // close box of the title bar.
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [](forms::Form &f) {
        static_cast<common::frmKryteriaDaty &>(f).cmdanuluj->Click();
    });
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [](forms::Form &f) {
        f.Unload(forms::vbFormControlMenu);
    });
    for (int i = 0; i < 2; ++i) {
        std::int16_t year = 2022, month = 7;
        EXPECT_EQ(common::AskDateRange(year, month), 0);
        // A question left without an answer must not touch the caller's year and month.
        EXPECT_EQ(year, 2022);
        EXPECT_EQ(month, 7);
    }
}

// A box that holds no date does not keep the user in the window: a click on Anuluj and Esc
// leave it at once, without the box's message.
TEST_F(DateRange, AWrongDateNeverKeepsTheUserIn)
{
    // Leaves a date that does not exist in the focused box. The order matters: the window must be
    // active to give focus, and the day boxes are disabled until option 2 is selected. The ASSERT
    // ends only this lambda, not the test around it.
    auto wrongDate = [](common::frmKryteriaDaty &form) {
        activateWindow(&form);
        form.optdata[2].SetValue(true);
        form.txtdata[0].SetFocus();
        form.txtdata[0].SetText(QStringLiteral("31-02-2023"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(form.txtdata[0].HasFocus());
    };
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [&](forms::Form &f) {
        auto &form = static_cast<common::frmKryteriaDaty &>(f);
        wrongDate(form);
        // A mouse event on the widget goes the way a user's click does, with the wrong date's box
        // still holding the focus.
        QTest::mouseClick(form.cmdanuluj->widget(), Qt::LeftButton);
    });
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [&](forms::Form &f) {
        auto &form = static_cast<common::frmKryteriaDaty &>(f);
        wrongDate(form);
        // The key goes to the widget that has the focus, which is the date box, so Esc has to work
        // from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    for (int i = 0; i < 2; ++i) {
        std::int16_t year = 2024, month = 3;
        vb::Date from, to;
        EXPECT_EQ(common::AskDateRange(year, month, &from, &to), 0) << i;
    }
    // No message answer has been scripted up to here, and the record of shown dialogs holds just
    // the two windows.
    EXPECT_EQ(DialogScript::shown().size(), 2u) << "the two windows and no message";
    // Leaving the box for anything else still checks it.
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [&](forms::Form &f) {
        auto &form = static_cast<common::frmKryteriaDaty &>(f);
        wrongDate(form);
        // Moving to the other date box does run the check: the message appears and the focus goes
        // back to the first box.
        form.txtdata[1].SetFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.txtdata[0].HasFocus()) << "the wrong date keeps the focus";
        form.cmdanuluj->Click();
    });
    // Answers the message raised by the move to the other box; cmdanuluj afterwards adds none.
    DialogScript::expectMsgBox(forms::vbOK);
    std::int16_t year = 2024, month = 3;
    vb::Date from, to;
    EXPECT_EQ(common::AskDateRange(year, month, &from, &to), 0);
    EXPECT_EQ(DialogScript::last().prompt, "'31-02-2023' nie jest datą.");
}

TEST_F(DateRange, TheYearChosenUnderRokIsKeptForTheMonth)
{
    DialogScript::expectForm(QStringLiteral("frmKryteriaDaty"), [](forms::Form &f) {
        auto &form = static_cast<common::frmKryteriaDaty &>(f);
        // The year box is enabled only under option 0, so the year has to be set before going back
        // to the month option.
        form.optdata[0].SetValue(true);
        form.lstrok->SetText(QStringLiteral("2019"));
        form.optdata[1].SetValue(true);
        // Index 11 is December, month 12. The year comes back as 2019 although its box is disabled
        // again by then.
        form.lstmies->SetListIndex(11);
        form.cmdok->Click();
    });
    std::int16_t year = 2021, month = 3;
    EXPECT_EQ(common::AskDateRange(year, month), 2);
    EXPECT_EQ(year, 2019);
    EXPECT_EQ(month, 12);
}

} // namespace commontest
