#pragma once
// The Jet SQL translator and the SQLite functions, as the rest of the layer reaches them.
#include "platform/dao/jetsql.h"
#include "platform/dao/sqlfunctions.h"
#include <sqlite3.h>
