#pragma once
// What the SQL functions of the layer share: reading SQLite values as VB reads them, giving
// results back, and turning VB and Jet errors into SQLite errors ("[jet N] text").
// Internal to sqlcollation.cpp, sqlfunctions.cpp and sqlmoney.cpp.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"
#include <QString>
#include <exception>
#include <sqlite3.h>

namespace dao::sqlfn::detail {

// VB's "type mismatch" inside a query is Jet's "data type mismatch in criteria expression".
constexpr int kJetTypeMismatch = 3464;
// A value too large for the column it is written to.
constexpr int kJetFieldOverflow = 3349;

[[noreturn]] void mismatch();
[[noreturn]] void fieldOverflow();

inline bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }
QString textOf(sqlite3_value *v);
// The value as a VB Variant: integers as Long (Double beyond), reals as Double, text as String.
vb::Variant variantOf(sqlite3_value *v);
// A number as VB converts it (text in the Polish or plain form); Null raises 94.
double numberOf(sqlite3_value *v);
// A date: ISO text as stored, typed text (dd-mm-yyyy, ...), or a VB day count; Null raises 94.
vb::Date dateOf(sqlite3_value *v);
// CStr of a value; Null raises 94.
QString stringOf(sqlite3_value *v);
// A whole number, rounded half to even.
sqlite3_int64 wholeOf(sqlite3_value *v);
int intOf(sqlite3_value *v);
// A Currency value as the layer stores it: an integer of ten-thousandths; a REAL is an amount
// in units left by an earlier version of the layer.
vb::Currency storedCurrencyOf(sqlite3_value *v);

void resultText(sqlite3_context *ctx, const QString &s);
void resultNumber(sqlite3_context *ctx, double d);
inline void resultDate(sqlite3_context *ctx, const vb::Date &d) { resultText(ctx, d.toIsoString()); }
inline void resultCurrency(sqlite3_context *ctx, vb::Currency c) { sqlite3_result_int64(ctx, c.raw()); }
void resultError(sqlite3_context *ctx, int number, const QString &text);

using Body = void (*)(sqlite3_context *, int, sqlite3_value **);

// Runs a function body, reporting VB and Jet errors the way raiseSqlite reads them back.
template <Body F>
void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const vb::VbError &e) {
        const int number = e.Number() == vb::err::TypeMismatch ? kJetTypeMismatch : e.Number();
        resultError(ctx, number, number == kJetTypeMismatch ? QStringLiteral("Data type mismatch in criteria expression.")
                                                             : e.Description());
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void addFunction(sqlite3 *db, const char *name, int nArg, Body fn, bool deterministic = true);
void addAggregate(sqlite3 *db, const char *name, Body step, void (*final)(sqlite3_context *));

void registerCollation(sqlite3 *db);
void registerMoney(sqlite3 *db);

} // namespace dao::sqlfn::detail
