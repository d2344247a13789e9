#pragma once
// Date: VB's date, a count of days since 30-12-1899 with the time of day as the fraction.
// Dates before 1899 use VB's own sign rule (the fraction still counts forward in the day).
#include <QDate>
#include <QDateTime>
#include <compare>

namespace vb {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromSerial(double serial) { Date d; d.serial_ = serial; return d; }
    static Date fromYMD(int year, int month, int day);           // a valid calendar date, else raises 5
    static Date fromYMDHMS(int year, int month, int day, int hour, int minute, int second);
    static Date fromQDate(const QDate &d);
    static Date fromQDateTime(const QDateTime &dt);

    constexpr double serial() const { return serial_; }
    QDate toQDate() const;                                       // invalid outside 1-1-100 .. 31-12-9999
    QDateTime toQDateTime() const;                               // local-free: Qt::UTC-less plain date and time
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int weekday() const;                                         // VB: 1 Sunday .. 7 Saturday
    Date dateOnly() const;
    bool hasTime() const;

    // ISO text as stored in the database: "yyyy-mm-dd", or "yyyy-mm-dd hh:mm:ss" when a time is set.
    QString toIsoString() const;
    static bool fromIsoString(const QString &text, Date &out);

    // VB's range of dates: 1-1-100 (day -657434) to 31-12-9999 (day 2958465), any time of day.
    static constexpr double MinDay = -657434.0;
    static constexpr double MaxDay = 2958465.0;
    bool isInRange() const { return serial_ > MinDay - 1 && serial_ < MaxDay + 1; }

    constexpr auto operator<=>(const Date &) const = default;
    constexpr bool operator==(const Date &) const = default;

private:
    double serial_ = 0;
};

} // namespace vb
