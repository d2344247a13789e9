#pragma once
// The SQLite functions and the collation that give a connection Jet's behaviour:
//  - NOCASE: case-blind text in Polish alphabetical order (digits before letters) as
//    vb::CompareText orders it, in place of SQLite's ASCII-only NOCASE, so that text columns
//    declared COLLATE NOCASE compare and sort as in Jet while the file stays readable by any
//    sqlite3 tool;
//  - like(pattern, value): Jet patterns (* ? # [abc] [a-z] [!a]), case-blind;
//  - sum(), total(), avg(): exact for amounts of four decimals, integer for integer input;
//  - round(): half to even, as VB rounds;
//  - the Jet functions the translator (jetsql.h) writes: year, datevalue, jet_concat, ...
// It also turns off SQLite's reading of double-quoted unknown names as strings, since the
// translator quotes names with double quotes.
#include <QString>

struct sqlite3;

namespace dao::sqlfn {

void registerAll(sqlite3 *db);

// The functions report VB and Jet errors as SQLite errors whose message is "[jet N] text".
// Returns true and splits such a message (as sqlite3_errmsg gives it); false for other messages.
bool parseError(const QString &sqliteMessage, int &number, QString &text);

// Jet's LIKE on two texts. Raises vb::VbError 93 for a malformed pattern.
bool likeMatch(const QString &pattern, const QString &value);

} // namespace dao::sqlfn
