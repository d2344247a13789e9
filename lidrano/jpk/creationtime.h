#pragma once
// The moment a JPK file is made, as its DataWytworzeniaJPK carries it: the program's clock
// (vb::Now, which tests fix) read in a time zone, written with that zone's offset at that
// moment ("2024-07-15T10:30:05+02:00" in a Polish summer, "+01:00" in winter).
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace lidrano::jpk {

// Now, in the zone of the files: the system's, unless one was set.
QDateTime CreationMoment();
// The zone the files' moments are read in; tests set one so as not to depend on the machine's.
void SetCreationZone(const QTimeZone &zone);
void ResetCreationZone();

// "yyyy-mm-ddThh:mm:ss" and the moment's offset from UTC as "+hh:mm" or "-hh:mm".
QString CreationTimeText(const QDateTime &moment);

} // namespace lidrano::jpk
