// The month and print-date picker shown before the monthly print-outs.
#include "common/print/print_support.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/frmraportmiesiac.h"

namespace {

using lidrano::frmRaportMiesiac;
using lidrano::ShowReportMonthPicker;

class MonthPicker : public printtest::Print {
protected:
    void TearDown() override
    {
        if (forms::instanceLoaded<frmRaportMiesiac>())
            frmRaportMiesiac::Instance().Unload(forms::vbFormCode);
        printtest::Print::TearDown();
    }
};

TEST_F(MonthPicker, ProposesTheCurrentMonthAndTheWorkingDate)
{
    common::WorkDate = vb::Date::fromYMD(2024, 3, 10);
    lidrano::Books().DocumentDate = vb::Date::fromYMD(2024, 3, 15);
    forms::DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &f) {
        auto &m = static_cast<frmRaportMiesiac &>(f);
        EXPECT_EQ(m.lstmies->Text(), QStringLiteral("Marzec"));
        EXPECT_EQ(m.lstmies->ListCount(), 12);
        EXPECT_EQ(common::SelectedMonth, 3);
        EXPECT_EQ(m.txtDataWydr->Text(), QStringLiteral("10-03-2024"));
        m.cmdok->Click();   // Enter, without leaving the box
    });
    EXPECT_TRUE(ShowReportMonthPicker());
    EXPECT_EQ(common::SelectedMonth, 3);
    EXPECT_EQ(lidrano::Books().DocumentDate, vb::Date::fromYMD(2024, 3, 10)) << "the date shown is the date printed";
}

TEST_F(MonthPicker, AChoiceMadeBeforeCancelStaysAndTheNextShowingKeepsIt)
{
    forms::DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &f) {
        auto &m = static_cast<frmRaportMiesiac &>(f);
        m.lstmies->SetListIndex(4);
        m.cmdanuluj->Click();
    });
    EXPECT_FALSE(ShowReportMonthPicker());
    EXPECT_EQ(common::SelectedMonth, 5);

    forms::DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &f) {
        auto &m = static_cast<frmRaportMiesiac &>(f);
        EXPECT_EQ(m.lstmies->Text(), QStringLiteral("Maj"));
        m.txtDataWydr->SetText(QStringLiteral("31-02-2024"));
        m.cmdok->Click();   // no date: refused, the window stays
        EXPECT_TRUE(m.IsShown());
        m.txtDataWydr->SetText(QStringLiteral("30-04-2024"));
        m.cmdok->Click();
    });
    forms::DialogScript::expectMsgBox(forms::vbOK);
    const vb::Date before = lidrano::Books().DocumentDate;
    EXPECT_TRUE(ShowReportMonthPicker());
    EXPECT_NE(lidrano::Books().DocumentDate, before);
    EXPECT_EQ(lidrano::Books().DocumentDate, vb::Date::fromYMD(2024, 4, 30));
    EXPECT_EQ(common::SelectedMonth, 5);

    forms::DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &f) { f.Unload(forms::vbFormControlMenu); });
    EXPECT_FALSE(ShowReportMonthPicker()) << "the close box is a cancel";
}

TEST_F(MonthPicker, TheDateBoxTakesDigitsAndDashesOnly)
{
    frmRaportMiesiac &m = frmRaportMiesiac::Instance();
    for (const auto &[typed, kept] : {std::pair{'5', '5'}, {'-', '-'}, {'/', '/'}, {'a', 0}, {' ', 0}}) {
        int key = typed;
        m.txtDataWydr->fireKeyPress(key);
        EXPECT_EQ(key, kept) << typed;
    }
}

} // namespace
