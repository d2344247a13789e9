#pragma once
// What the automation servers of vostira and domelta share: the date item of a call, the test
// that a file holds the tables a call writes to, the check that a value fits its column, and
// the event loop of a program started only to serve its clients.
#include "platform/automation/server.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <initializer_list>
#include <optional>

namespace common {

// A date item: a Date (its time of day dropped) or a text "dd-mm-yyyy"; nothing otherwise.
std::optional<vb::Date> DateItem(const vb::Variant &item);

// True when the table exists with every one of the columns.
bool TableHasColumns(dao::Database &db, const QString &table, std::initializer_list<const char *> columns);

// Refuses (error 3163, naming the column and both lengths) a text longer than the column of the
// recordset holds.
void CheckColumnFits(const dao::Recordset &rs, const char *column, const QString &value);

// Serves the program's clients until the last one lets go while no window of the program is
// shown (a window shown for a client keeps the program going as a desktop start would); it stops
// listening before it ends, serving the clients that came meanwhile. A caller whose call waits
// on a modal window of the program is told so. 0 at once, with nothing changed, when another
// server of the user already answers (as for a second start at the same time); 1 when the
// socket cannot be made (also when the user has no folder of the user's alone for it).
int ServeAutomationClients(automation::Server::Options options);

} // namespace common
