#include "lidrano/jpk/creationtime.h"
#include "platform/vb/vbfunc.h"
#include <optional>

namespace lidrano::jpk {

namespace {

std::optional<QTimeZone> &zone()
{
    static std::optional<QTimeZone> z;
    return z;
}

} // namespace

QDateTime CreationMoment()
{
    const QDateTime wall = vb::Now().toQDateTime();
    return QDateTime(wall.date(), wall.time(), zone() ? *zone() : QTimeZone::systemTimeZone());
}

void SetCreationZone(const QTimeZone &z) { zone() = z; }

void ResetCreationZone() { zone().reset(); }

QString CreationTimeText(const QDateTime &moment)
{
    const int offset = moment.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(QChar(offset < 0 ? u'-' : u'+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace lidrano::jpk
