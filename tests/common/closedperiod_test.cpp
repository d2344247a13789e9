#include "common/closedperiod.h"
#include "common_support.h"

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
            EXPECT_EQ(QStringLiteral("Nie można wprowadzić tego zapisu, gdyż jest już zamknięty okres obrachunkowy, lub "
                                     "jego data jest inna niż aktualny rok podatkowy. Zmień datę wpisu i zatwierdź go "
                                     "ponownie."),
                      shown.prompt);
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

TEST(ClosedPeriodRule, PureRule)
{
    EXPECT_TRUE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 4, 1), 2023, 2023, 3));
    EXPECT_FALSE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 3, 31), 2023, 2023, 3));
    EXPECT_TRUE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 1, 1), 2023, 0, 0));
    EXPECT_FALSE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2024, 6, 1), 2023, 0, 0));
    EXPECT_FALSE(common::IsDateInOpenPeriod(vb::Date::fromYMD(2023, 6, 1), 2023, 2024, 1));
}

} // namespace
