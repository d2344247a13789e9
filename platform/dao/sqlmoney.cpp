// The SQL functions behind the translator's typed expressions: Currency as the layer stores it
// (a 64-bit integer of ten-thousandths), conversions of values written to typed columns, date
// arithmetic, and the aggregates.
//
// Currency arithmetic never passes through floating point: sums, differences and products
// are exact to 1/10000 over the whole range of Currency, rounding half to even where a product
// has more decimals, and an overflow raises VB's error 6 instead of turning into a REAL.
#include "platform/dao/sqlvalues.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace dao::sqlfn::detail {

namespace {

constexpr __int128 kCurrencyMax = std::numeric_limits<std::int64_t>::max();
constexpr __int128 kCurrencyMin = std::numeric_limits<std::int64_t>::min();

vb::Currency checkedCurrency(__int128 raw)
{
    if (raw > kCurrencyMax || raw < kCurrencyMin)
        vb::raise(vb::err::Overflow);
    return vb::Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// n / 10^k, rounded half to even.
__int128 divideHalfEven(__int128 n, int k)
{
    if (k <= 0)
        return n;
    if (k > 38)
        return 0;
    __int128 d = 1;
    for (int i = 0; i < k; ++i)
        d *= 10;
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0)
        r = -r;
    if (r * 2 > d || (r * 2 == d && (q % 2) != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

// A Currency times any number, exactly: the number is read as the shortest decimal that gives
// its double (what the user typed), so 0.23 is 23/100 and not 0.2300000000000000099...
vb::Currency multiplyExact(vb::Currency c, sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        __int128 p = static_cast<__int128>(c.raw()) * sqlite3_value_int64(v);
        return checkedCurrency(p);
    }
    const double x = numberOf(v);
    if (!std::isfinite(x))
        vb::raise(vb::err::Overflow);
    const QString text = QString::number(x, 'e', QLocale::FloatingPointShortest); // d.ddde±x
    const int e = static_cast<int>(text.indexOf(u'e'));
    QString digits = text.left(e);
    const bool negative = digits.startsWith(u'-');
    digits.remove(u'-');
    const int point = static_cast<int>(digits.indexOf(u'.'));
    int exponent = text.mid(e + 1).toInt();
    if (point >= 0) {
        exponent -= static_cast<int>(digits.size()) - point - 1;
        digits.remove(point, 1);
    }
    __int128 mantissa = 0;
    for (QChar ch : digits)
        mantissa = mantissa * 10 + (ch.unicode() - u'0');
    if (negative)
        mantissa = -mantissa;
    __int128 p = static_cast<__int128>(c.raw()) * mantissa;
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i) {
            if (p > kCurrencyMax * 10 || p < kCurrencyMin * 10)
                vb::raise(vb::err::Overflow);
            p *= 10;
        }
        return checkedCurrency(p);
    }
    return checkedCurrency(divideHalfEven(p, -exponent));
}

// ---- Currency as stored -------------------------------------------------------------------------

// CCur of a value (a number in units, a text, a date): the stored integer. Null raises 94, as
// VB's CCur does.
void fnCCur(sqlite3_context *ctx, int, sqlite3_value **argv) { resultCurrency(ctx, variantOf(argv[0]).toCurrency()); }

// The same for a value written to a Currency column: Null stays Null.
void fnToCurrency(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultCurrency(ctx, variantOf(argv[0]).toCurrency());
}

template <bool Subtract>
void fnCurrencyAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const __int128 a = storedCurrencyOf(argv[0]).raw(), b = storedCurrencyOf(argv[1]).raw();
    resultCurrency(ctx, checkedCurrency(Subtract ? a - b : a + b));
}

void fnCurrencyMul(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    resultCurrency(ctx, storedCurrencyOf(argv[0]) * storedCurrencyOf(argv[1]));
}

void fnCurrencyMulNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    resultCurrency(ctx, multiplyExact(storedCurrencyOf(argv[0]), argv[1]));
}

template <vb::Currency (*Op)(vb::Currency)>
void fnCurrencyUnary(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultCurrency(ctx, Op(storedCurrencyOf(argv[0])));
}

void fnCurrencyRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultCurrency(ctx, vb::Round(storedCurrencyOf(argv[0]), argc > 1 ? intOf(argv[1]) : 0));
}

// CStr of a stored Currency ("12,5").
void fnCurrencyText(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::locale::currencyToString(storedCurrencyOf(argv[0])));
}

// A stored Currency as a Double (units), for the functions that take any number.
void fnCurrencyValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, storedCurrencyOf(argv[0]).toDouble());
}

// ---- values written to typed columns --------------------------------------------------------

// Byte (2), Integer (3) or Long (4), rounded half to even; out of range is Jet's "numeric field
// overflow".
void fnToWhole(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int type = sqlite3_value_int(argv[1]);
    sqlite3_int64 v;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        v = sqlite3_value_int64(argv[0]);
    } else {
        const vb::Variant x = variantOf(argv[0]);
        const double d = std::nearbyint(x.holds<QString>() ? numberOf(argv[0]) : x.toDouble());
        if (!(d > -9.2e18 && d < 9.2e18))
            fieldOverflow();
        v = static_cast<sqlite3_int64>(d);
    }
    const sqlite3_int64 lo = type == 2 ? 0 : (type == 3 ? -32768 : std::numeric_limits<std::int32_t>::min());
    const sqlite3_int64 hi = type == 2 ? 255 : (type == 3 ? 32767 : std::numeric_limits<std::int32_t>::max());
    if (v < lo || v > hi)
        fieldOverflow();
    sqlite3_result_int64(ctx, v);
}

void fnToBoolean(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, variantOf(argv[0]).toBool() ? -1 : 0);
}

void fnToDouble(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, numberOf(argv[0]));
}

void fnToDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const vb::Date d = dateOf(argv[0]);
    if (!d.isInRange())
        fieldOverflow();
    resultDate(ctx, d);
}

// ---- dates --------------------------------------------------------------------------------

void fnDateSerialNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, dateOf(argv[0]).serial());
}

// date + days (a fraction is a time of day), as VB adds a number to a date.
void fnDatePlus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const vb::Date d = vb::Date::fromSerial(dateOf(argv[0]).serial() + numberOf(argv[1]));
    if (!d.isInRange())
        vb::raise(vb::err::Overflow);
    resultDate(ctx, d);
}

void fnDateMinus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, dateOf(argv[0]).serial() - dateOf(argv[1]).serial());
}

// ---- aggregates ---------------------------------------------------------------------------

// Sums of numbers that are not Currency: integers add as integers; amounts with at most four
// decimals add as whole ten-thousandths; anything else joins a compensated (Neumaier) sum.
// SQLite aligns the state to 8 bytes only, so it holds no 128-bit members.
struct SumState {
    sqlite3_int64 ints;
    sqlite3_int64 scaled; // ten-thousandths
    double sum;
    double comp;
    sqlite3_int64 count;
    bool anyReal;
    bool intOverflow;
};

void neumaier(double &sum, double &comp, double x)
{
    const double t = sum + x;
    if (std::fabs(sum) >= std::fabs(x))
        comp += (sum - t) + x;
    else
        comp += (x - t) + sum;
    sum = t;
}

void sumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return;
    if (type == SQLITE_TEXT || type == SQLITE_BLOB)
        type = sqlite3_value_numeric_type(argv[0]);
    ++s->count;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_value_int64(argv[0]);
        sqlite3_int64 t;
        if (__builtin_add_overflow(s->ints, v, &t)) {
            // beyond 64 bits: SQLite's sum fails on integers; with reals it goes on in floating point
            s->intOverflow = true;
            neumaier(s->sum, s->comp, static_cast<double>(v));
        } else {
            s->ints = t;
        }
        return;
    }
    if (type != SQLITE_FLOAT)
        return; // text that is no number counts as 0, as in SQLite
    s->anyReal = true;
    const double d = sqlite3_value_double(argv[0]);
    const double x = d * 10000.0;
    const double r = std::nearbyint(x);
    sqlite3_int64 t;
    if (std::fabs(x) < 4.5e15 && std::fabs(x - r) <= std::fabs(x) * 1e-15 &&
        !__builtin_add_overflow(s->scaled, static_cast<sqlite3_int64>(r), &t)) {
        s->scaled = t;
        return;
    }
    neumaier(s->sum, s->comp, d);
}

// The sum as a double: exact to the ten-thousandth where the inputs allow it.
double sumValue(const SumState &s)
{
    const __int128 exact = static_cast<__int128>(s.ints) * 10000 + s.scaled;
    const __int128 limit = static_cast<__int128>(1) << 53;
    double base;
    if (exact > -limit && exact < limit) {
        base = static_cast<double>(static_cast<sqlite3_int64>(exact)) / 10000.0;
    } else {
        const auto whole = static_cast<double>(exact / 10000);
        const auto part = static_cast<double>(static_cast<sqlite3_int64>(exact % 10000));
        base = whole + part / 10000.0;
    }
    if (s.sum == 0 && s.comp == 0)
        return base;
    double sum = 0, comp = 0;
    neumaier(sum, comp, base);
    neumaier(sum, comp, s.sum);
    neumaier(sum, comp, s.comp);
    return sum + comp;
}

void sumFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    if (!s->anyReal) {
        if (s->intOverflow)
            return sqlite3_result_error(ctx, "integer overflow", -1);
        return sqlite3_result_int64(ctx, s->ints);
    }
    sqlite3_result_double(ctx, sumValue(*s));
}

void totalFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_double(ctx, s && s->count ? sumValue(*s) : 0.0);
}

void avgFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, sumValue(*s) / static_cast<double>(s->count));
}

// First and Last: the value of the first or the last row of the group, Null included.
struct PickState {
    sqlite3_value *value;
    bool seen;
};

template <bool Last>
void pickStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *s = static_cast<PickState *>(sqlite3_aggregate_context(ctx, sizeof(PickState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (s->seen && !Last)
        return;
    sqlite3_value_free(s->value);
    s->value = sqlite3_value_dup(argv[0]);
    s->seen = true;
}

void pickFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<PickState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->value) {
        sqlite3_result_null(ctx);
    } else {
        sqlite3_result_value(ctx, s->value);
        sqlite3_value_free(s->value);
        s->value = nullptr;
    }
}


// Sum and Avg of Currency: whole ten-thousandths; an overflow is an error, as in Jet.
struct CurrencySumState {
    sqlite3_int64 raw;
    sqlite3_int64 count;
    bool overflow;
};

void currencySumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *s = static_cast<CurrencySumState *>(sqlite3_aggregate_context(ctx, sizeof(CurrencySumState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (isNull(argv[0]))
        return;
    ++s->count;
    if (__builtin_add_overflow(s->raw, storedCurrencyOf(argv[0]).raw(), &s->raw))
        s->overflow = true;
}

template <bool Average>
void currencySumFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<CurrencySumState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    if (s->overflow)
        return resultError(ctx, vb::err::Overflow, QStringLiteral("Overflow"));
    if (!Average)
        return sqlite3_result_int64(ctx, s->raw);
    __int128 q = s->raw / s->count, r = s->raw % s->count;
    if (r < 0)
        r = -r;
    if (r * 2 > s->count || (r * 2 == s->count && q % 2 != 0))
        q += s->raw < 0 ? -1 : 1;
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(q));
}

vb::Currency currencyInt(vb::Currency c) { return vb::Int(c); }
vb::Currency currencyFix(vb::Currency c) { return vb::Fix(c); }

} // namespace

void registerMoney(sqlite3 *db)
{
    addFunction(db, "ccur", 1, guarded<fnCCur>);
    addFunction(db, "lid_ccur", 1, guarded<fnToCurrency>);
    addFunction(db, "lid_cadd", 2, guarded<fnCurrencyAdd<false>>);
    addFunction(db, "lid_csub", 2, guarded<fnCurrencyAdd<true>>);
    addFunction(db, "lid_cmul", 2, guarded<fnCurrencyMul>);
    addFunction(db, "lid_cmulx", 2, guarded<fnCurrencyMulNumber>);
    addFunction(db, "lid_cint", 1, guarded<fnCurrencyUnary<currencyInt>>);
    addFunction(db, "lid_cfix", 1, guarded<fnCurrencyUnary<currencyFix>>);
    addFunction(db, "lid_cround", 1, guarded<fnCurrencyRound>);
    addFunction(db, "lid_cround", 2, guarded<fnCurrencyRound>);
    addFunction(db, "lid_ctext", 1, guarded<fnCurrencyText>);
    addFunction(db, "lid_cvalue", 1, guarded<fnCurrencyValue>);

    addFunction(db, "lid_whole", 2, guarded<fnToWhole>);
    addFunction(db, "lid_bool", 1, guarded<fnToBoolean>);
    addFunction(db, "lid_dbl", 1, guarded<fnToDouble>);
    addFunction(db, "lid_date", 1, guarded<fnToDate>);

    addFunction(db, "lid_serial", 1, guarded<fnDateSerialNumber>);
    addFunction(db, "lid_dplus", 2, guarded<fnDatePlus>);
    addFunction(db, "lid_dminus", 2, guarded<fnDateMinus>);

    addAggregate(db, "sum", sumStep, sumFinal);
    addAggregate(db, "total", sumStep, totalFinal);
    addAggregate(db, "avg", sumStep, avgFinal);
    addAggregate(db, "lid_csum", guarded<currencySumStep>, currencySumFinal<false>);
    addAggregate(db, "lid_cavg", guarded<currencySumStep>, currencySumFinal<true>);
    addAggregate(db, "jet_first", pickStep<false>, pickFinal);
    addAggregate(db, "jet_last", pickStep<true>, pickFinal);
}

} // namespace dao::sqlfn::detail
