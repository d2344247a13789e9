#include "lidrano/ledger/frmkalendarz.h"
#include "lidrano/ledger/kalendarz.h"
#include "platform/vb/vbfunc.h"
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(Kalendarz, MonthGrids)
{
    struct Case {
        int year, month, offset, days;
    } cases[] = {
        {2021, 8, 6, 31},   // begins on a Sunday: six empty cells, day 31 in the last cell
        {2021, 2, 0, 28},   // begins on a Monday
        {2020, 2, 5, 29},
        {2000, 2, 1, 29},   // divisible by 400: a leap year
        {2100, 2, 0, 28},   // a century: not
        {2024, 2, 3, 29},
        {2023, 4, 5, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        const lidrano::MonthGrid g = lidrano::MonthGridOf(c.year, c.month);
        EXPECT_EQ(g.offset, c.offset);
        EXPECT_EQ(g.days, c.days);
        EXPECT_EQ(g.Caption(g.CellOf(1)), QStringLiteral("1"));
        EXPECT_EQ(g.Caption(g.CellOf(c.days)), QString::number(c.days));
        EXPECT_LT(g.CellOf(c.days), lidrano::CalendarCells);
        EXPECT_EQ(g.Caption(g.offset - 1), QString());
        EXPECT_EQ(g.Caption(g.CellOf(c.days) + 1), QString());
    }
    EXPECT_EQ(lidrano::MonthGridOf(2021, 8).CellOf(31), 36);
    EXPECT_TRUE(lidrano::IsSundayCell(6));
    EXPECT_TRUE(lidrano::IsSundayCell(34));
    EXPECT_FALSE(lidrano::IsSundayCell(35));
    EXPECT_EQ(lidrano::ClampDay(31, 2020, 2), 29);
    EXPECT_EQ(lidrano::ClampDay(31, 2021, 2), 28);
    EXPECT_EQ(lidrano::ClampDay(15, 2021, 2), 15);
}

// The window opens on the day of vb's clock, with every year up to it in its list.
TEST(Kalendarz, OpensOnTheClocksDay)
{
    vb::SetClock([] { return QDateTime(QDate(2027, 1, 5), QTime(9, 0)); });
    lidrano::FrmKalendarz &k = lidrano::FrmKalendarz::Instance();
    EXPECT_EQ(k.lstrok->List(0), QStringLiteral("1999"));
    EXPECT_EQ(k.lstrok->List(k.lstrok->ListCount() - 1), QStringLiteral("2027"));
    EXPECT_EQ(k.lstrok->Text(), QStringLiteral("2027"));
    EXPECT_EQ(k.lstmies->ListIndex(), 0);
    EXPECT_EQ(k.AktDzien, 5);
    EXPECT_EQ(k.txtdata->Caption(), QStringLiteral("05-01-2027"));
    EXPECT_EQ(k.lbldzien[lidrano::MonthGridOf(2027, 1).CellOf(5)].Caption(), QStringLiteral("5"));
    EXPECT_EQ(k.lbldzien[6].BackColor(), k.lbldzien[13].BackColor());   // the Sunday column
    EXPECT_NE(k.lbldzien[6].BackColor(), k.lbldzien[5].BackColor());
    k.Unload(forms::vbAppWindows);
    vb::ResetClock();
}

} // namespace
