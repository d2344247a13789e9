#pragma once
// What the calendar date picker computes: the month grid of 37 day cells, seven to a row from
// Monday, and the days of a month (Gregorian leap years). Its year list is the common one:
// 1999 up to the year of vb's clock.
#include <QString>

namespace lidrano {

inline constexpr int CalendarCells = 37;   // six leading empty cells at most, and 31 days

struct MonthGrid {
    int offset = 0;   // the cell of the 1st: its weekday counted from Monday (0) to Sunday (6)
    int days = 0;     // the days of the month
    // The caption of a cell: its day, or empty outside the month.
    QString Caption(int cell) const;
    // The cell of a day of the month.
    int CellOf(int day) const { return offset + day - 1; }
};

// The grid of a month (1-12) of a year.
MonthGrid MonthGridOf(int year, int month);
// The day kept when the month changes: at most the days of the new month.
int ClampDay(int day, int year, int month);
// Whether a cell lies in the Sunday column.
inline bool IsSundayCell(int cell) { return cell % 7 == 6; }

} // namespace lidrano
