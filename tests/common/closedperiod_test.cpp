#include "common/closedperiod.h"
#include "common/session.h"
#include "common_support.h"
#include "platform/vb/error.h"

namespace {

class ClosedPeriod : public commontest::Foundation {
protected:
    void SetUp() override
    {
        Foundation::SetUp();
        common::SelectCompanySection(QString());
        common::Session().TaxYear = 2023;
    }
    void Close(const char *year, const char *month)
    {
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), QString::fromLatin1(year));
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), QString::fromLatin1(month));
    }
};

TEST_F(ClosedPeriod, EdgesOfTheClosedMonthAndTheTaxYear)
{
    Close("2023", "3");
    struct Case {
        int y, m, d;
        bool open;
    } cases[] = {
        {2023, 1, 1, false},  {2023, 3, 31, false}, {2023, 4, 1, true}, {2023, 12, 31, true},
        {2024, 1, 1, false},  {2022, 12, 31, false},
    };
    for (const Case &c : cases) {
        forms::DialogScript::reset();
        if (!c.open)
            forms::DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_EQ(c.open, common::IsPeriodOpen(vb::Date::fromYMD(c.y, c.m, c.d))) << c.y << "-" << c.m << "-" << c.d;
        if (!c.open) {
            const auto &shown = forms::DialogScript::last();
            EXPECT_EQ(common::PeriodClosedText(2023, 2023, 3), shown.prompt);
            EXPECT_EQ(QStringLiteral("Zamknięty okres"), shown.title);
            EXPECT_EQ(forms::vbInformation, shown.icon());
            EXPECT_EQ(forms::vbOKOnly, shown.buttonSet());
        } else {
            EXPECT_TRUE(forms::DialogScript::shown().empty());
        }
    }
}

TEST_F(ClosedPeriod, SettingsAreReadAtEveryCall)
{
    // Missing settings close nothing of the tax year.
    EXPECT_TRUE(common::IsPeriodOpen(vb::Date::fromYMD(2023, 1, 1)));
    // The year before closed entirely (the values a new company gets).
    Close("2022", "12");
    EXPECT_TRUE(common::IsPeriodOpen(vb::Date::fromYMD(2023, 1, 1)));
    // December of the tax year closed: nothing is open.
    Close("2023", "12");
    forms::DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(common::IsPeriodOpen(vb::Date::fromYMD(2023, 12, 31)));
}

TEST_F(ClosedPeriod, TheReaderTakesTheSettingsAsStored)
{
    // Missing settings read as 0: nothing closed.
    EXPECT_EQ(common::ReadClosedPeriod().year, 0);
    EXPECT_EQ(common::ReadClosedPeriod().month, 0);
    struct Case {
        const char *year, *month;
        int closedYear, closedMonth;
    } cases[] = {
        {"2023", "3", 2023, 3},
        {"2022", "12", 2022, 12},
        {"0", "0", 0, 0},
        {"2023", "0", 2023, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month);
        Close(c.year, c.month);
        const common::ClosedPeriod p = common::ReadClosedPeriod();
        EXPECT_EQ(p.year, c.closedYear);
        EXPECT_EQ(p.month, c.closedMonth);
    }
    // A setting that is no number is an error, never a period that closes nothing.
    Close("2023", "marzec");
    EXPECT_THROW(common::ReadClosedPeriod(), vb::VbError);
    EXPECT_THROW(common::IsInOpenPeriod(vb::Date::fromYMD(2023, 1, 1)), vb::VbError);
}

// The refusal names the closed month and year and where the closed period is changed, not only
// the date: a new company is closed up to the previous year, and retyping the date helps not.
TEST(ClosedPeriodRule, RefusalNamesThePeriodAndWhereItIsChanged)
{
    struct Case {
        int taxYear, closedYear, closedMonth;
        const char *text;
    } cases[] = {
        {2023, 2025, 12,
         "Nie można wprowadzić tego zapisu. Okres obrachunkowy jest zamknięty do końca miesiąca grudzień 2025 włącznie. "
         "Data zapisu musi należeć do roku podatkowego 2023 i do okresu otwartego. Zamknięty okres zmienia się w menu "
         "Dodatki ▸ Narzędzia."},
        {2023, 2023, 3,
         "Nie można wprowadzić tego zapisu. Okres obrachunkowy jest zamknięty do końca miesiąca marzec 2023 włącznie. "
         "Data zapisu musi należeć do roku podatkowego 2023 i do okresu otwartego. Zamknięty okres zmienia się w menu "
         "Dodatki ▸ Narzędzia."},
        // Nothing closed: only the tax year can be the reason.
        {2024, 0, 0, "Nie można wprowadzić tego zapisu. Data zapisu musi należeć do roku podatkowego 2024."},
        {2024, 2023, 13, "Nie można wprowadzić tego zapisu. Data zapisu musi należeć do roku podatkowego 2024."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QString::fromUtf8(c.text), common::PeriodClosedText(c.taxYear, c.closedYear, c.closedMonth))
            << c.taxYear << " " << c.closedYear << "-" << c.closedMonth;
}

TEST(ClosedPeriodRule, PureRule)
{
    EXPECT_TRUE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 4, 1), 2023, 2023, 3));
    EXPECT_FALSE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 3, 31), 2023, 2023, 3));
    EXPECT_TRUE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 1, 1), 2023, 0, 0));
    EXPECT_FALSE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2024, 6, 1), 2023, 0, 0));
    EXPECT_FALSE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 6, 1), 2023, 2024, 1));
}

} // namespace
