// The Jet functions of the translated SQL, and the value helpers all the SQL functions share.
#include "platform/dao/sqlfunctions.h"
#include "platform/dao/sqlvalues.h"
#include "platform/vb/format.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace dao::sqlfn {

namespace detail {

void mismatch() { vb::raise(kJetTypeMismatch, QStringLiteral("Data type mismatch in criteria expression.")); }
void fieldOverflow() { vb::raise(kJetFieldOverflow, QStringLiteral("Numeric field overflow.")); }

QString textOf(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

vb::Variant variantOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return vb::Null;
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
            return vb::Variant(static_cast<int>(i));
        return vb::Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT:
        return vb::Variant(sqlite3_value_double(v));
    default:
        return vb::Variant(textOf(v));
    }
}

double numberOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        vb::raise(vb::err::InvalidUseOfNull);
    default: {
        double d;
        if (!vb::locale::parseNumber(textOf(v), d))
            mismatch();
        return d;
    }
    }
}

namespace {

// A date stored as the layer stores it, "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss", read from its
// bytes (a condition on a date reads one on every row); false for any other text, which the
// general reading takes.
bool storedIsoDate(sqlite3_value *v, vb::Date &out)
{
    const auto *t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (!t || (n != 10 && n != 19))
        return false;
    const auto digits = [t](int at, int count, int &value) {
        value = 0;
        for (int i = at; i < at + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            value = value * 10 + (t[i] - '0');
        }
        return true;
    };
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (t[4] != '-' || t[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d) || !QDate::isValid(y, m, d))
        return false;
    if (n == 19) {
        if ((t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':' || !digits(11, 2, hh) || !digits(14, 2, mm) ||
            !digits(17, 2, ss) || hh > 23 || mm > 59 || ss > 59)
            return false;
    }
    out = vb::Date::fromYMDHMS(y, m, d, hh, mm, ss);
    return true;
}

} // namespace

vb::Date dateOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: case SQLITE_FLOAT:
        return vb::Date::fromSerial(sqlite3_value_double(v));
    case SQLITE_NULL:
        vb::raise(vb::err::InvalidUseOfNull);
    default: {
        if (vb::Date stored; storedIsoDate(v, stored))
            return stored;
        const QString t = textOf(v);
        vb::Date d;
        if (vb::Date::fromIsoString(t, d) || vb::locale::parseDate(t, d))
            return d;
        mismatch();
    }
    }
}

QString stringOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return vb::locale::numberToString(sqlite3_value_double(v), 15);
    case SQLITE_NULL:
        vb::raise(vb::err::InvalidUseOfNull);
    default:
        return textOf(v);
    }
}

sqlite3_int64 wholeOf(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    const double d = std::nearbyint(numberOf(v));
    if (!(d > -9.2e18 && d < 9.2e18))
        vb::raise(vb::err::Overflow);
    return static_cast<sqlite3_int64>(d);
}

int intOf(sqlite3_value *v)
{
    const sqlite3_int64 i = wholeOf(v);
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        vb::raise(vb::err::Overflow);
    return static_cast<int>(i);
}

vb::Currency storedCurrencyOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return vb::Currency::fromRaw(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return vb::Currency::fromDouble(sqlite3_value_double(v));
    case SQLITE_NULL:
        vb::raise(vb::err::InvalidUseOfNull);
    default: {
        vb::Currency c;
        if (!vb::locale::parseCurrency(textOf(v), c))
            mismatch();
        return c;
    }
    }
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context *ctx, double d)
{
    if (!std::isfinite(d))
        vb::raise(vb::err::Overflow);
    sqlite3_result_double(ctx, d);
}

void resultError(sqlite3_context *ctx, int number, const QString &text)
{
    const QByteArray m = QStringLiteral("[jet %1] %2").arg(number).arg(text).toUtf8();
    sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
}

void addFunction(sqlite3 *db, const char *name, int nArg, Body fn, bool deterministic)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
    sqlite3_create_function_v2(db, name, nArg, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

void addAggregate(sqlite3 *db, const char *name, Body step, void (*final)(sqlite3_context *))
{
    sqlite3_create_function_v2(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, nullptr, step,
                               final, nullptr);
}

} // namespace detail

namespace {

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Scalar functions

template <int (vb::Date::*Part)() const>
void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, (dateOf(argv[0]).*Part)());
}

void fnDateValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultDate(ctx, dateOf(argv[0]).dateOnly());
}

void fnTimeValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const vb::Date d = dateOf(argv[0]);
    resultDate(ctx, vb::Date::fromYMDHMS(1899, 12, 30, d.hour(), d.minute(), d.second()));
}

void fnCDate(sqlite3_context *ctx, int, sqlite3_value **argv) { resultDate(ctx, dateOf(argv[0])); }

void fnDateSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultDate(ctx, vb::DateSerial(intOf(argv[0]), intOf(argv[1]), intOf(argv[2])));
}

// DateAdd(interval, number, date), DateDiff(interval, date1, date2[, first day of week]) and
// DatePart(interval, date[, first day of week[, first week of year]]) with VB's intervals.
void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const double n = numberOf(argv[1]);
    if (!(n > -2.2e9 && n < 2.2e9))
        vb::raise(vb::err::Overflow);
    resultDate(ctx, vb::DateAdd(stringOf(argv[0]), static_cast<int>(std::trunc(n)), dateOf(argv[2])));
}

void fnDateDiff(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const int firstDay = argc > 3 && !isNull(argv[3]) ? intOf(argv[3]) : 1;
    sqlite3_result_int64(ctx, vb::DateDiff(stringOf(argv[0]), dateOf(argv[1]), dateOf(argv[2]), firstDay));
}

void fnDatePartOf(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const int firstDay = argc > 2 && !isNull(argv[2]) ? intOf(argv[2]) : 1;
    const int firstWeek = argc > 3 && !isNull(argv[3]) ? intOf(argv[3]) : 1;
    sqlite3_result_int(ctx, vb::DatePart(stringOf(argv[0]), dateOf(argv[1]), firstDay, firstWeek));
}

// The clock of the VB layer, which tests set.
void fnToday(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, vb::Today()); }
void fnNow(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, vb::Now()); }
void fnTime(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, vb::Time()); }

void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        vb::raise(vb::err::InvalidUseOfNull);
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: case SQLITE_FLOAT:
        return sqlite3_result_value(ctx, argv[0]);
    default:
        resultNumber(ctx, vb::Val(textOf(argv[0])));
    }
}

template <double (*Op)(double)>
void fnIntFix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, Op(numberOf(argv[0])));
}

void fnCDbl(sqlite3_context *ctx, int, sqlite3_value **argv) { resultNumber(ctx, variantOf(argv[0]).toDouble()); }
void fnCLng(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_int64(ctx, variantOf(argv[0]).toLong()); }
void fnCInt(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_int64(ctx, variantOf(argv[0]).toInt()); }
void fnCBool(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_int(ctx, variantOf(argv[0]).toBool() ? -1 : 0); }
void fnCStr(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, stringOf(argv[0])); }

void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int digits = argc > 1 ? intOf(argv[1]) : 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && digits >= 0)
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, vb::Round(numberOf(argv[0]), digits));
}

void fnSgn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const double d = numberOf(argv[0]);
    sqlite3_result_int(ctx, d > 0 ? 1 : (d < 0 ? -1 : 0));
}

void fnStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const vb::Variant v = variantOf(argv[0]);
    resultText(ctx, vb::Str(v.holds<QString>() ? vb::Variant(numberOf(argv[0])) : v));
}

// Format(value[, pattern]); the translator adds a third argument 5 when the value is a
// Currency as stored (ten-thousandths), so that it is formatted as the amount.
void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString pattern = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : QString();
    const bool currency = argc > 2 && sqlite3_value_int(argv[2]) == 5;
    resultText(ctx, vb::Format(currency ? vb::Variant(storedCurrencyOf(argv[0])) : variantOf(argv[0]), pattern));
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::Left(stringOf(argv[0]), intOf(argv[1])));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::Right(stringOf(argv[0]), intOf(argv[1])));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int length = argc > 2 ? intOf(argv[2]) : -1;
    if (length < 0 && argc > 2)
        vb::raise(vb::err::InvalidProcedureCall);
    resultText(ctx, vb::Mid(stringOf(argv[0]), intOf(argv[1]), length));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, vb::Len(stringOf(argv[0])));
}

void fnUCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::UCase(stringOf(argv[0])));
}

void fnLCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::LCase(stringOf(argv[0])));
}

// InStr([start,] text, sought): 1-based, case-blind as Jet compares text; 0 when absent.
void fnInStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    int start = 1;
    if (argc == 3) {
        start = intOf(argv[0]);
        ++argv;
    }
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, vb::InStr(start, stringOf(argv[0]), stringOf(argv[1]), vb::CompareMethod::Text));
}

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::Space(intOf(argv[0])));
}

// Jet's '&': Null counts as "", numbers become text as CStr writes them; Null only when all are Null.
void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            continue;
        any = true;
        out += stringOf(argv[i]);
    }
    if (!any)
        return sqlite3_result_null(ctx);
    resultText(ctx, out);
}

void fnDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const double b = numberOf(argv[1]);
    if (b == 0)
        vb::raise(vb::err::DivisionByZero);
    resultNumber(ctx, numberOf(argv[0]) / b);
}

// '\' and Mod: both operands rounded half to even to whole numbers first, as VB does.
template <bool Modulo>
void fnIntDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 a = wholeOf(argv[0]), b = wholeOf(argv[1]);
    if (b == 0)
        vb::raise(vb::err::DivisionByZero);
    if (b == -1)
        return sqlite3_result_int64(ctx, Modulo ? 0 : (a == std::numeric_limits<sqlite3_int64>::min() ? a : -a));
    sqlite3_result_int64(ctx, Modulo ? a % b : a / b);
}

void fnPow(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const double r = std::pow(numberOf(argv[0]), numberOf(argv[1]));
    if (std::isnan(r))
        vb::raise(vb::err::InvalidProcedureCall);
    resultNumber(ctx, r);
}

} // namespace

void registerAll(sqlite3 *db)
{
    // The translator quotes names with double quotes; an unknown name must be an error, not a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int *>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int *>(nullptr));

    registerCollation(db);
    registerMoney(db);

    addFunction(db, "year", 1, guarded<fnDatePart<&vb::Date::year>>);
    addFunction(db, "month", 1, guarded<fnDatePart<&vb::Date::month>>);
    addFunction(db, "day", 1, guarded<fnDatePart<&vb::Date::day>>);
    addFunction(db, "hour", 1, guarded<fnDatePart<&vb::Date::hour>>);
    addFunction(db, "minute", 1, guarded<fnDatePart<&vb::Date::minute>>);
    addFunction(db, "second", 1, guarded<fnDatePart<&vb::Date::second>>);
    addFunction(db, "weekday", 1, guarded<fnDatePart<&vb::Date::weekday>>);
    addFunction(db, "datevalue", 1, guarded<fnDateValue>);
    addFunction(db, "timevalue", 1, guarded<fnTimeValue>);
    addFunction(db, "cdate", 1, guarded<fnCDate>);
    addFunction(db, "dateserial", 3, guarded<fnDateSerial>);
    addFunction(db, "dateadd", 3, guarded<fnDateAdd>);
    addFunction(db, "datediff", 3, guarded<fnDateDiff>);
    addFunction(db, "datediff", 4, guarded<fnDateDiff>);
    addFunction(db, "datepart", 2, guarded<fnDatePartOf>);
    addFunction(db, "datepart", 3, guarded<fnDatePartOf>);
    addFunction(db, "datepart", 4, guarded<fnDatePartOf>);
    addFunction(db, "jet_date", 0, guarded<fnToday>, false);
    addFunction(db, "jet_now", 0, guarded<fnNow>, false);
    addFunction(db, "jet_time", 0, guarded<fnTime>, false);

    addFunction(db, "val", 1, guarded<fnVal>);
    addFunction(db, "int", 1, guarded<fnIntFix<static_cast<double (*)(double)>(std::floor)>>);
    addFunction(db, "fix", 1, guarded<fnIntFix<static_cast<double (*)(double)>(std::trunc)>>);
    addFunction(db, "cdbl", 1, guarded<fnCDbl>);
    addFunction(db, "clng", 1, guarded<fnCLng>);
    addFunction(db, "cint", 1, guarded<fnCInt>);
    addFunction(db, "cbool", 1, guarded<fnCBool>);
    addFunction(db, "cstr", 1, guarded<fnCStr>);
    addFunction(db, "round", 1, guarded<fnRound>);
    addFunction(db, "round", 2, guarded<fnRound>);
    addFunction(db, "sgn", 1, guarded<fnSgn>);
    addFunction(db, "str", 1, guarded<fnStr>);
    addFunction(db, "jet_format", 1, guarded<fnFormat>);
    addFunction(db, "jet_format", 2, guarded<fnFormat>);
    addFunction(db, "jet_format", 3, guarded<fnFormat>);

    addFunction(db, "jet_left", 2, guarded<fnLeft>);
    addFunction(db, "jet_right", 2, guarded<fnRight>);
    addFunction(db, "mid", 2, guarded<fnMid>);
    addFunction(db, "mid", 3, guarded<fnMid>);
    addFunction(db, "len", 1, guarded<fnLen>);
    addFunction(db, "ucase", 1, guarded<fnUCase>);
    addFunction(db, "lcase", 1, guarded<fnLCase>);
    addFunction(db, "jet_instr", 2, guarded<fnInStr>);
    addFunction(db, "jet_instr", 3, guarded<fnInStr>);
    addFunction(db, "space", 1, guarded<fnSpace>);

    addFunction(db, "jet_concat", -1, guarded<fnConcat>);
    addFunction(db, "jet_div", 2, guarded<fnDiv>);
    addFunction(db, "jet_idiv", 2, guarded<fnIntDiv<false>>);
    addFunction(db, "jet_mod", 2, guarded<fnIntDiv<true>>);
    addFunction(db, "jet_pow", 2, guarded<fnPow>);

}

bool parseError(const QString &sqliteMessage, int &number, QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\[jet (\d+)\] (.*)$)"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(sqliteMessage);
    if (!m.hasMatch())
        return false;
    number = m.captured(1).toInt();
    text = m.captured(2);
    return true;
}


} // namespace dao::sqlfn
