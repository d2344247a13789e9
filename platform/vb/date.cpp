#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include <QTime>
#include <cmath>

namespace vb {

namespace {
// Julian day number of 30-12-1899, VB's day zero.
constexpr qint64 kEpochJd = 2415019;

double timeFraction(int h, int m, int s) { return (h * 3600.0 + m * 60.0 + s) / 86400.0; }

// An impossible date (31-02) must not become a serial far outside VB's range.
qint64 checkedDay(int year, int month, int day)
{
    if (!QDate::isValid(year, month, day))
        raise(err::InvalidProcedureCall);
    return QDate(year, month, day).toJulianDay() - kEpochJd;
}
} // namespace

Date Date::fromYMD(int year, int month, int day)
{
    return fromSerial(static_cast<double>(checkedDay(year, month, day)));
}

Date Date::fromYMDHMS(int year, int month, int day, int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        raise(err::InvalidProcedureCall);
    const double d = static_cast<double>(checkedDay(year, month, day));
    const double t = timeFraction(hour, minute, second);
    return fromSerial(d < 0 ? d - t : d + t);
}

Date Date::fromQDate(const QDate &d)
{
    if (!d.isValid())
        raise(err::InvalidProcedureCall);
    return fromSerial(static_cast<double>(d.toJulianDay() - kEpochJd));
}

Date Date::fromQDateTime(const QDateTime &dt)
{
    const QTime t = dt.time();
    const QDate d = dt.date();
    return fromYMDHMS(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QDate Date::toQDate() const
{
    if (!isInRange())
        return QDate();
    return QDate::fromJulianDay(static_cast<qint64>(std::trunc(serial_)) + kEpochJd);
}

static int secondsOfDay(double serial)
{
    double frac = std::fabs(serial - std::trunc(serial));
    int secs = static_cast<int>(std::lround(frac * 86400.0));
    return secs >= 86400 ? 86399 : secs;
}

QDateTime Date::toQDateTime() const
{
    return QDateTime(toQDate(), QTime(0, 0).addSecs(secondsOfDay(serial_)));
}

int Date::year() const { return toQDate().year(); }
int Date::month() const { return toQDate().month(); }
int Date::day() const { return toQDate().day(); }
int Date::hour() const { return secondsOfDay(serial_) / 3600; }
int Date::minute() const { return secondsOfDay(serial_) / 60 % 60; }
int Date::second() const { return secondsOfDay(serial_) % 60; }
int Date::weekday() const { return toQDate().dayOfWeek() % 7 + 1; }
Date Date::dateOnly() const { return fromSerial(std::trunc(serial_)); }
bool Date::hasTime() const { return secondsOfDay(serial_) != 0; }

QString Date::toIsoString() const
{
    const QDate d = toQDate();
    QString s = QStringLiteral("%1-%2-%3")
                    .arg(d.year(), 4, 10, QLatin1Char('0'))
                    .arg(d.month(), 2, 10, QLatin1Char('0'))
                    .arg(d.day(), 2, 10, QLatin1Char('0'));
    if (hasTime())
        s += QStringLiteral(" %1:%2:%3")
                 .arg(hour(), 2, 10, QLatin1Char('0'))
                 .arg(minute(), 2, 10, QLatin1Char('0'))
                 .arg(second(), 2, 10, QLatin1Char('0'));
    return s;
}

bool Date::fromIsoString(const QString &text, Date &out)
{
    const QString t = text.trimmed();
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    bool ok1, ok2, ok3;
    const int y = t.mid(0, 4).toInt(&ok1), m = t.mid(5, 2).toInt(&ok2), d = t.mid(8, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || !QDate::isValid(y, m, d))
        return false;
    int hh = 0, mm = 0, ss = 0;
    if (t.size() > 10) {
        if (t.size() < 19 || (t[10] != u' ' && t[10] != u'T') || t[13] != u':' || t[16] != u':')
            return false;
        bool a, b, c;
        hh = t.mid(11, 2).toInt(&a);
        mm = t.mid(14, 2).toInt(&b);
        ss = t.mid(17, 2).toInt(&c);
        if (!a || !b || !c || hh > 23 || mm > 59 || ss > 59)
            return false;
    }
    out = fromYMDHMS(y, m, d, hh, mm, ss);
    return true;
}

} // namespace vb
