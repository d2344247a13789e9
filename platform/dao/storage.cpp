// The values of the database as SQLite keeps them, and their conversions.
//
// How the layer stores each DAO type (the file stays readable by any SQLite tool):
// - Boolean: the integer -1 or 0; Byte, Integer, Long: integers;
// - Currency: an INTEGER counting ten-thousandths (12,50 zł is 125000). A REAL cannot hold every
//   amount of Currency's range exactly (1 000 000 000 000,0001 has 17 significant digits), and
//   integers add, compare and sum exactly inside SQL. A REAL in a Currency column is an amount
//   in units left by an earlier version of the layer and reads rounded to 1/10000;
// - Single, Double: REAL; Date: ISO text "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss", which sorts and
//   compares as the dates do; Text, Memo: text.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include "platform/vb/locale.h"
#include <QDate>
#include <cmath>
#include <cstdlib>

namespace dao::detail {

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" of a date, without the cost of QString formatting.
int isoDateText(const vb::Date &d, char *out)
{
    const QDate q = d.toQDate();
    int y = q.year(), m = q.month(), day = q.day();
    if (y < 0 || y > 9999)
        y = 0;
    out[0] = char('0' + y / 1000);
    out[1] = char('0' + y / 100 % 10);
    out[2] = char('0' + y / 10 % 10);
    out[3] = char('0' + y % 10);
    out[4] = '-';
    out[5] = char('0' + m / 10);
    out[6] = char('0' + m % 10);
    out[7] = '-';
    out[8] = char('0' + day / 10);
    out[9] = char('0' + day % 10);
    if (!d.hasTime())
        return 10;
    const int h = d.hour(), mi = d.minute(), s = d.second();
    out[10] = ' ';
    out[11] = char('0' + h / 10);
    out[12] = char('0' + h % 10);
    out[13] = ':';
    out[14] = char('0' + mi / 10);
    out[15] = char('0' + mi % 10);
    out[16] = ':';
    out[17] = char('0' + s / 10);
    out[18] = char('0' + s % 10);
    return 19;
}


namespace {

// The value in its stored form.
void bindStored(sqlite3_stmt *s, int i, const vb::Variant &v)
{
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: sqlite3_bind_null(s, i); return;
    case vb::VarType::Boolean: sqlite3_bind_int(s, i, v.get<bool>() ? -1 : 0); return;
    case vb::VarType::Integer: sqlite3_bind_int(s, i, v.get<std::int16_t>()); return;
    case vb::VarType::Long: sqlite3_bind_int(s, i, v.get<std::int32_t>()); return;
    case vb::VarType::Byte: sqlite3_bind_int(s, i, v.get<std::uint8_t>()); return;
    case vb::VarType::Single: sqlite3_bind_double(s, i, static_cast<double>(v.get<float>())); return;
    case vb::VarType::Double: sqlite3_bind_double(s, i, v.get<double>()); return;
    case vb::VarType::Currency: sqlite3_bind_int64(s, i, v.get<vb::Currency>().raw()); return;
    case vb::VarType::Date: {
        char buf[24];
        const int n = isoDateText(v.get<vb::Date>(), buf);
        sqlite3_bind_text(s, i, buf, n, SQLITE_TRANSIENT);
        return;
    }
    case vb::VarType::String: {
        const QString &t = v.get<QString>();
        sqlite3_bind_text16(s, i, t.utf16(), static_cast<int>(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    }
    sqlite3_bind_null(s, i);
}

// A value for a place of the given code (see jetsql.h), converted as Jet converts a parameter
// of that type.
vb::Variant convertParam(const vb::Variant &v, char code)
{
    try {
        switch (code) {
        case 'c': return v.toCurrency();
        case 'd': return v.toDate();
        case 'b': return v.toBool();
        case 'y': return v.toByte();
        case 'i': return v.toInt();
        case 'l': return static_cast<int>(v.toLong());
        case 'f': return v.toDouble();
        case 't': return v.toString();
        case 'n': // compared with a number: any number as it is
            switch (v.type()) {
            case vb::VarType::String:
            case vb::VarType::Currency:
            case vb::VarType::Date: {
                const double d = v.toDouble();
                if (d == std::nearbyint(d) && std::fabs(d) < 9e15)
                    return static_cast<long long>(d) >= INT32_MIN && static_cast<long long>(d) <= INT32_MAX
                               ? vb::Variant(static_cast<int>(d))
                               : vb::Variant(d);
                return d;
            }
            default: return v;
            }
        default: return v;
        }
    } catch (const vb::VbError &e) {
        if (e.Number() == vb::err::TypeMismatch)
            raise(err::TypeConversion);
        if (e.Number() == vb::err::Overflow)
            raise(err::NumericOverflow);
        throw;
    }
}

// The place of a parameter the translator named ":p<n>[code]": n, and the code (0 for none).
bool translatorParam(const char *name, int &n, char &code)
{
    if (!name || name[0] != ':' || name[1] != 'p' || name[2] < '0' || name[2] > '9')
        return false;
    char *end = nullptr;
    n = static_cast<int>(std::strtol(name + 2, &end, 10));
    code = *end;
    return true;
}

// Binds `v` to parameter `i`, whose name is `name`.
void bindNamed(sqlite3_stmt *s, int i, const char *name, const vb::Variant &v)
{
    int n;
    char code;
    if (v.isNull() || v.isEmpty() || !translatorParam(name, n, code))
        bindStored(s, i, v);
    else if (code)
        bindStored(s, i, convertParam(v, code));
    else if (v.type() == vb::VarType::Currency) // a place that gives no type: the amount as VB sees it
        sqlite3_bind_double(s, i, v.get<vb::Currency>().toDouble());
    else
        bindStored(s, i, v);
}

} // namespace

void bindValue(sqlite3_stmt *s, int i, const vb::Variant &v) { bindNamed(s, i, sqlite3_bind_parameter_name(s, i), v); }

int paramPlace(sqlite3_stmt *s, int index)
{
    int n;
    char code;
    return translatorParam(sqlite3_bind_parameter_name(s, index), n, code) ? n : 0;
}

void bindParams(sqlite3_stmt *s, const Params &params)
{
    // SQLite finds a parameter's name by a walk of all the names: each is looked up once.
    const int count = sqlite3_bind_parameter_count(s);
    const int given = static_cast<int>(params.size());
    int wanted = 0;
    std::vector<std::pair<int, const char *>> place(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const char *name = sqlite3_bind_parameter_name(s, i);
        int n;
        char code;
        place[static_cast<size_t>(i)] = {translatorParam(name, n, code) ? n : i, name};
        wanted = std::max(wanted, place[static_cast<size_t>(i)].first);
    }
    if (given < wanted)
        raise(err::TooFewParameters, tooFewParameters(wanted - given));
    for (int i = 1; i <= count; ++i) {
        const auto &[n, name] = place[static_cast<size_t>(i)];
        bindNamed(s, i, name, params[static_cast<size_t>(n - 1)]);
    }
}

vb::Variant readValue(sqlite3_stmt *s, int col, int daoType) { return decode(cellOf(s, col), daoType); }

int resultType(const std::vector<jet::ColumnType> &types, sqlite3_stmt *s, int stmtCol, int index, int *size)
{
    if (index >= 0 && index < static_cast<int>(types.size()) && types[static_cast<size_t>(index)].type > 0) {
        if (size)
            *size = types[static_cast<size_t>(index)].size;
        return types[static_cast<size_t>(index)].type;
    }
    const char *decl = sqlite3_column_decltype(s, stmtCol);
    return daoTypeFromDecl(QString::fromUtf8(decl ? decl : ""), size);
}

namespace {

bool digits(const unsigned char *p, int n, int &out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    out = v;
    return true;
}

// Reads the stored ISO text of a date.
// Every date a recordset reads passes here: the calendar is reckoned directly rather than
// through QDate, which checks and converts the same day three times over.
bool validDay(int y, int m, int d)
{
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;   // QDate has no year 0
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kMonthDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// VB's day number (0 is 30-12-1899) of a valid day of the proleptic Gregorian calendar, as QDate
// reckons it.
qint64 daySerial(int y, int m, int d)
{
    const qint64 year = y - (m <= 2 ? 1 : 0);   // years from March: the leap day comes last
    const qint64 era = year / 400;                // year >= 0 here
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr qint64 kEpochFrom0000March = 693899;   // 30-12-1899 counted from 01-03-0000
    return era * 146097 + dayOfEra - kEpochFrom0000March;
}

bool parseIso(const unsigned char *p, int n, vb::Date &out)
{
    while (n > 0 && p[n - 1] == ' ')
        --n;
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (n < 10 || p[4] != '-' || p[7] != '-' || !digits(p, 4, y) || !digits(p + 5, 2, m) || !digits(p + 8, 2, d))
        return false;
    if (!validDay(y, m, d))
        return false;
    if (n > 10) {
        if (n < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':' || !digits(p + 11, 2, hh) || !digits(p + 14, 2, mm))
            return false;
        if (n >= 19 && (p[16] != ':' || !digits(p + 17, 2, ss)))
            return false;
        if (hh > 23 || mm > 59 || ss > 59)
            return false;
        out = vb::Date::fromYMDHMS(y, m, d, hh, mm, ss);
    } else {
        out = vb::Date::fromSerial(static_cast<double>(daySerial(y, m, d)));
    }
    return true;
}

// A Currency left as a REAL amount in units by an earlier version of the layer: rounded to
// the nearest ten-thousandth.
vb::Currency currencyOf(double d)
{
    const double scaled = d * 10000.0;
    const double r = std::nearbyint(scaled);
    if (std::fabs(scaled - r) < 1e-4 && std::fabs(r) < 9.0e15)
        return vb::Currency::fromRaw(static_cast<std::int64_t>(r));
    return vb::Currency::fromDouble(d);
}

} // namespace

namespace {

QString textOfCell(const Cell &c)
{
    switch (c.kind) {
    case Cell::Int: return QString::number(c.i);
    case Cell::Real: return QString::number(c.d, 'g', 15);
    case Cell::Text: return QString::fromUtf8(c.p, c.len);
    default: return {};
    }
}

} // namespace

vb::Variant decodeAny(const Cell &c, int daoType)
{
    if (c.kind == Cell::Null)
        return vb::Null;
    const bool number = c.kind == Cell::Int || c.kind == Cell::Real;
    switch (daoType) {
    case dbBoolean:
        if (number)
            return c.kind == Cell::Int ? c.i != 0 : c.d != 0;
        break;
    case dbByte:
    case dbInteger:
    case dbLong:
        if (number) {
            if (c.kind == Cell::Real && (c.d != std::nearbyint(c.d) || std::fabs(c.d) > 2e9))
                return c.d;
            const qint64 v = c.kind == Cell::Int ? c.i : static_cast<qint64>(c.d);
            if (daoType == dbByte && v >= 0 && v <= 255)
                return static_cast<std::uint8_t>(v);
            if (daoType == dbInteger && v >= -32768 && v <= 32767)
                return static_cast<std::int16_t>(v);
            if (v >= INT32_MIN && v <= INT32_MAX)
                return static_cast<int>(v);
            return static_cast<double>(v);
        }
        break;
    case dbCurrency:
        if (c.kind == Cell::Int)
            return vb::Currency::fromRaw(c.i);
        if (c.kind == Cell::Real) {
            if (std::isfinite(c.d) && std::fabs(c.d) < 9.2e14)
                return currencyOf(c.d);
            return c.d;
        }
        if (c.kind == Cell::Text) {
            vb::Currency v;
            if (vb::locale::parseCurrency(textOfCell(c), v))
                return v;
        }
        break;
    case dbSingle:
        if (number)
            return static_cast<float>(c.kind == Cell::Int ? static_cast<double>(c.i) : c.d);
        break;
    case dbDouble:
        if (number)
            return c.kind == Cell::Int ? static_cast<double>(c.i) : c.d;
        break;
    case dbDate:
        if (c.kind == Cell::Text) {
            vb::Date d;
            if (parseIso(reinterpret_cast<const unsigned char *>(c.p), c.len, d))
                return d;
        } else {
            // A number in a date column is VB's day count.
            return vb::Date::fromSerial(c.kind == Cell::Int ? static_cast<double>(c.i) : c.d);
        }
        break;
    case dbText:
    case dbMemo: return textOfCell(c);
    default: break;
    }
    // No declared type (an expression), or a value that does not fit its column's type.
    switch (c.kind) {
    case Cell::Int:
        if (c.i >= INT32_MIN && c.i <= INT32_MAX)
            return static_cast<int>(c.i);
        return static_cast<double>(c.i);
    case Cell::Real: return c.d;
    default: return textOfCell(c);
    }
}

vb::Variant coerce(const vb::Variant &v, int daoType, int size)
{
    if (v.isNull() || v.isEmpty())
        return vb::Null;
    try {
        switch (daoType) {
        case dbBoolean: return v.toBool();
        case dbByte: return v.toByte();
        case dbInteger: return v.toInt();
        case dbLong: return static_cast<int>(v.toLong());
        case dbCurrency: return v.toCurrency();
        case dbSingle: return static_cast<float>(v.toDouble());
        case dbDouble: return v.toDouble();
        case dbDate: return v.toDate();
        case dbText:
        case dbMemo: {
            QString s = v.toString();
            if (daoType == dbText && size > 0 && s.size() > size)
                raise(err::FieldTooSmall);
            return s;
        }
        default: return v;
        }
    } catch (const vb::VbError &e) {
        if (e.Number() == vb::err::TypeMismatch)
            raise(err::DataConversion);
        throw;
    }
}

QString sqlLiteral(const vb::Variant &v)
{
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: return QStringLiteral("NULL");
    case vb::VarType::Boolean: return v.get<bool>() ? QStringLiteral("-1") : QStringLiteral("0");
    case vb::VarType::Integer: return QString::number(v.get<std::int16_t>());
    case vb::VarType::Long: return QString::number(v.get<std::int32_t>());
    case vb::VarType::Byte: return QString::number(v.get<std::uint8_t>());
    case vb::VarType::Single: return QString::number(static_cast<double>(v.get<float>()), 'g', 9);
    case vb::VarType::Double: return QString::number(v.get<double>(), 'g', 17);
    case vb::VarType::Currency: return QString::number(v.get<vb::Currency>().raw()); // as stored
    case vb::VarType::Date: return quoteText(v.get<vb::Date>().toIsoString());
    case vb::VarType::String: return quoteText(v.get<QString>());
    }
    return QStringLiteral("NULL");
}

} // namespace dao::detail
