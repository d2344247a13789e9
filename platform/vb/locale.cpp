#include "platform/vb/locale.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace vb::locale {

RegionalSettings &regional()
{
    static RegionalSettings s;
    return s;
}

void resetRegional() { regional() = RegionalSettings(); }

static bool isGroupBlank(QChar ch)
{
    // A plain blank, the no-break blank that Polish Windows groups with, and its narrow form.
    return ch == u' ' || ch == QChar(0x00A0) || ch == QChar(0x202F) || ch == regional().groupSeparator;
}

// Normalises typed number text to "[-]digits[.digits]"; empty when it is not a number.
// A trailing currency symbol is taken, so that a text in the currency format ("1 234,50 zł",
// or with its blanks removed) reads back as its amount.
static QString normaliseNumber(const QString &text)
{
    QString t = text.trimmed();
    const QString &symbol = regional().currencySymbol;
    if (!symbol.isEmpty() && t.endsWith(symbol, Qt::CaseInsensitive)) {
        t.chop(symbol.size());
        while (!t.isEmpty() && isGroupBlank(t.back()))
            t.chop(1);
    }
    if (t.isEmpty())
        return {};
    QString out;
    int i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        if (t[0] == u'-')
            out += u'-';
        i = 1;
    }
    bool sep = false, digits = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch >= u'0' && ch <= u'9') {
            out += ch;
            digits = true;
        } else if ((ch == u',' || ch == u'.') && !sep) {
            out += u'.';
            sep = true;
        } else if (isGroupBlank(ch) && !sep && digits && i + 1 < t.size() && t[i + 1] >= u'0' && t[i + 1] <= u'9') {
            continue; // group separator
        } else if ((ch == u'e' || ch == u'E') && digits) {
            // exponent: keep the rest as it is
            const QString rest = t.mid(i + 1);
            static const QRegularExpression exp(QStringLiteral("^[+-]?[0-9]+$"));
            if (!exp.match(rest).hasMatch())
                return {};
            return out + u'e' + rest;
        } else {
            return {};
        }
    }
    return digits ? out : QString();
}

bool parseNumber(const QString &text, double &out)
{
    const QString n = normaliseNumber(text);
    if (n.isEmpty())
        return false;
    bool ok = false;
    out = QLocale::c().toDouble(n, &ok);
    return ok;
}

bool parseCurrency(const QString &text, Currency &out)
{
    const QString n = normaliseNumber(text);
    return !n.isEmpty() && Currency::parse(n, out);
}

bool parseDate(const QString &text, Date &out)
{
    static const QRegularExpression dmy(QStringLiteral(R"(^\s*(\d{1,2})[-/.](\d{1,2})[-/.](\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression ymd(QStringLiteral(R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[\sT]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));
    QRegularExpressionMatch mt = timeOnly.match(text);
    if (mt.hasMatch()) {
        // A time alone is a time of day on day zero, as VB reads it.
        const int hh = mt.captured(1).toInt(), mm = mt.captured(2).toInt();
        const int ss = mt.captured(3).isEmpty() ? 0 : mt.captured(3).toInt();
        if (hh > 23 || mm > 59 || ss > 59)
            return false;
        out = Date::fromSerial((hh * 3600 + mm * 60 + ss) / 86400.0);
        return true;
    }
    int y, m, d;
    mt = ymd.match(text);
    if (mt.hasMatch()) {
        y = mt.captured(1).toInt(); m = mt.captured(2).toInt(); d = mt.captured(3).toInt();
    } else {
        mt = dmy.match(text);
        if (!mt.hasMatch())
            return false;
        d = mt.captured(1).toInt(); m = mt.captured(2).toInt(); y = mt.captured(3).toInt();
        if (mt.captured(3).size() <= 2)
            y += y < 30 ? 2000 : 1900; // VB's two-digit year window
    }
    if (!QDate::isValid(y, m, d))
        return false;
    int hh = mt.captured(4).isEmpty() ? 0 : mt.captured(4).toInt();
    int mm = mt.captured(5).isEmpty() ? 0 : mt.captured(5).toInt();
    int ss = mt.captured(6).isEmpty() ? 0 : mt.captured(6).toInt();
    if (hh > 23 || mm > 59 || ss > 59)
        return false;
    out = Date::fromYMDHMS(y, m, d, hh, mm, ss);
    return true;
}

QString numberToString(double d, int digits)
{
    if (d == 0)
        return QStringLiteral("0");
    QString s = QLocale::c().toString(d, 'g', digits);
    s.replace(u'e', u'E');
    s.replace(u'.', regional().decimalSeparator);
    return s;
}

QString currencyToString(Currency c)
{
    QString s = c.toPlainString();
    s.replace(u'.', regional().decimalSeparator);
    return s;
}

QString dateToString(Date d)
{
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(d.hour(), 2, 10, QLatin1Char('0'))
                             .arg(d.minute(), 2, 10, QLatin1Char('0'))
                             .arg(d.second(), 2, 10, QLatin1Char('0'));
    if (std::trunc(d.serial()) == 0)
        return time; // day zero shows as a time of day, "00:00:00" included, as in VB
    QString s = d.toQDate().toString(regional().shortDateFormat);
    if (d.hasTime())
        s += u' ' + time;
    return s;
}

} // namespace vb::locale
