// The moment of a JPK file's creation: the program's clock read in a zone, with that zone's
// offset at the moment, never a fixed one. Zones are set here, never taken from the machine.
#include "lidrano/jpk/creationtime.h"
#include "platform/vb/vbfunc.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;

TEST(CreationTime, TheMomentWithItsOwnOffset)
{
    const QDate day(2024, 7, 15);
    const QTime time(10, 30, 5);
    EXPECT_EQ(CreationTimeText(QDateTime(day, time, QTimeZone(7200))), "2024-07-15T10:30:05+02:00");
    EXPECT_EQ(CreationTimeText(QDateTime(day, time, QTimeZone(3600))), "2024-07-15T10:30:05+01:00");
    EXPECT_EQ(CreationTimeText(QDateTime(day, time, QTimeZone(-(5 * 3600 + 30 * 60)))), "2024-07-15T10:30:05-05:30");
    EXPECT_EQ(CreationTimeText(QDateTime(day, time, QTimeZone(0))), "2024-07-15T10:30:05+00:00");
    // A zone with summer time: its offset follows the season.
    const QTimeZone warsaw(QByteArrayLiteral("Europe/Warsaw"));
    if (warsaw.isValid()) {
        EXPECT_EQ(CreationTimeText(QDateTime(day, time, warsaw)), "2024-07-15T10:30:05+02:00");
        EXPECT_EQ(CreationTimeText(QDateTime(QDate(2024, 1, 15), time, warsaw)), "2024-01-15T10:30:05+01:00");
    }
}

TEST(CreationTime, NowIsTheProgramsClockInTheZoneSet)
{
    vb::SetClock([] { return QDateTime(QDate(2024, 7, 15), QTime(23, 59, 58)); });
    SetCreationZone(QTimeZone(7200));
    const QDateTime now = CreationMoment();
    ResetCreationZone();
    vb::ResetClock();
    EXPECT_EQ(CreationTimeText(now), "2024-07-15T23:59:58+02:00");
    EXPECT_EQ(now.toUTC(), QDateTime(QDate(2024, 7, 15), QTime(21, 59, 58), QTimeZone::utc()));
}

} // namespace
