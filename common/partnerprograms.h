#pragma once
// Where the two partner programs of the suite keep their company database by default: a
// database file in each program's own folder under the suite's data folder.
#include <QString>

namespace common {

QString DefaultVostiraDatabase();
QString DefaultDomeltaDatabase();

} // namespace common
