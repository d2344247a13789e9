#pragma once
// The SQLite functions and the collation that give a connection Jet's behaviour:
//  - kTextCollation: case-blind text in Polish alphabetical order (digits before letters) as
//    vb::CompareText orders it, under a name of the program's own, so that an outside tool
//    can read the file but never rebuild its indexes in another order (see sqlcollation.cpp);
//  - like(pattern, value): Jet patterns (* ? # [abc] [a-z] [!a]), case-blind;
//  - Currency as stored (an integer of ten-thousandths): exact sums, products, roundings and
//    conversions (lid_cadd, lid_csum, ccur, ...; see sqlmoney.cpp);
//  - sum(), total(), avg() of other numbers: exact for amounts of four decimals, integer for
//    integer input; round(): half to even, as VB rounds;
//  - the Jet functions the translator (jetsql.h) writes: year, datevalue, dateadd, jet_concat, ...
// It also turns off SQLite's reading of double-quoted unknown names as strings, since the
// translator quotes names with double quotes.
#include <QString>

struct sqlite3;

namespace dao::sqlfn {

// The collation of text columns.
inline constexpr const char *kTextCollation = "lidrano_pl";

void registerAll(sqlite3 *db);

// The functions report VB and Jet errors as SQLite errors whose message is "[jet N] text".
// Returns true and splits such a message (as sqlite3_errmsg gives it); false for other messages.
bool parseError(const QString &sqliteMessage, int &number, QString &text);

// kTextCollation's order of two UTF-8 texts (<0, 0, >0).
int compareText(const char *a, int na, const char *b, int nb);

// Jet's LIKE on two texts. Raises vb::VbError 93 for a malformed pattern.
bool likeMatch(const QString &pattern, const QString &value);

} // namespace dao::sqlfn
