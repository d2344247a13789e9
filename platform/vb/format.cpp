/*
 * Turns a Variant and a VB pattern into display text. Format first looks for a named format, then
 * classifies the pattern by its placeholders and hands the value to the text, date or number path.
 * Numbers travel as Decimal digits: numberOf converts the value, formatNumber picks a section, and
 * formatNumberSection tokenizes, scales, rounds and writes it. Dates are written letter run by
 * letter run, texts placeholder by placeholder. Separators, the short date form and the currency
 * symbol come from locale::regional(), while the Polish month and day names are fixed tables here.
 */
#include "platform/vb/format.h"
#include "platform/vb/decimal.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <QList>
#include <cmath>

namespace vb {

namespace {

using detail::Decimal;
using detail::RoundMode;

const char16_t *const kMonths[12] = {u"styczeń", u"luty", u"marzec", u"kwiecień", u"maj", u"czerwiec",
                                     u"lipiec", u"sierpień", u"wrzesień", u"październik", u"listopad", u"grudzień"};
const char16_t *const kMonthsGenitive[12] = {u"stycznia", u"lutego", u"marca", u"kwietnia", u"maja", u"czerwca",
                                             u"lipca", u"sierpnia", u"września", u"października", u"listopada", u"grudnia"};
const char16_t *const kMonthsShort[12] = {u"sty", u"lut", u"mar", u"kwi", u"maj", u"cze",
                                          u"lip", u"sie", u"wrz", u"paź", u"lis", u"gru"};
// Sunday comes first because the tables are indexed by weekday() - 1; another order would shift
// the names.
const char16_t *const kDays[7] = {u"niedziela", u"poniedziałek", u"wtorek", u"środa", u"czwartek", u"piątek", u"sobota"};
const char16_t *const kDaysShort[7] = {u"N", u"Pn", u"Wt", u"Śr", u"Cz", u"Pt", u"So"};

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// ---- Sections and classification

// Splits on ';' outside quotes and escapes.
QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            // The backslash stays with its character, since the section is read again by
            // tokenizeNumber or formatDate, which resolve escapes and quotes themselves.
            cur += c;
            cur += pattern[++i];
            continue;
        } else if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last piece is added even when empty, so the list has at least one entry and callers may
    // take the first unchecked.
    out << cur;
    return out;
}

struct PatternKind {
    bool digits = false, date = false, text = false, caseMarks = false;
};

// Several flags may be set at once. Letters of an unquoted unit count too: 0 szt sets both digits
// and date through its s, and still formats as a number because digits win in Format.
PatternKind classify(const QString &pattern)
{
    PatternKind k;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'\\') {
            ++i;
            continue;
        }
        const char16_t l = c.toLower().unicode();
        if (l == u'0' || l == u'#')
            k.digits = true;
        else if (l == u'@' || l == u'&')
            k.text = true;
        else if (l == u'<' || l == u'>')
            k.caseMarks = true;
        else if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'q' || l == u'w'
                 || l == u'c')
            k.date = true;
    }
    return k;
}

// ---- Numbers

struct Token {
    enum Kind { Literal, Digit, Point, Comma, Percent } kind;
    QString text;        // Literal: the text; Digit: the placeholder
    bool quoted = false; // a literal written in quotes or escaped is never a group separator
};

QList<Token> tokenizeNumber(const QString &section)
{
    QList<Token> out;
    bool point = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out.append(Token{Token::Literal, section.mid(i + 1, stop - i - 1), true});
            i = stop;
        } else if (c == u'\\' && i + 1 < section.size()) {
            out.append(Token{Token::Literal, QString(section[++i]), true});
        } else if (c == u'0' || c == u'#' || c == u'?') {
            out.append(Token{Token::Digit, QString(c)});
        } else if (c == u'.' && !point) {
            // Only the first point separates the decimals; a later one becomes a plain literal.
            point = true;
            out.append(Token{Token::Point, {}});
        } else if (c == u',') {
            out.append(Token{Token::Comma, {}});
        } else if (c == u'%') {
            out.append(Token{Token::Percent, {}});
        } else {
            out.append(Token{Token::Literal, QString(c)});
        }
    }
    return out;
}

// Formats a non-negative value with one section. roundedToZero tells the caller that no
// non-zero digit remains, so that a negative value shows no minus sign.
QString formatNumberSection(Decimal value, const QString &section, bool &roundedToZero)
{
    QList<Token> tokens = tokenizeNumber(section);
    // Without a point this stays one past the last token, so every placeholder counts as a whole
    // one.
    qsizetype pointAt = tokens.size();
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Token::Point) { pointAt = i; break; }

    // Grouping: a comma, or an unquoted blank, between two digit placeholders of the whole part.
    // A comma after the last whole placeholder scales by a thousand.
    bool grouping = false;
    int scale = 0, percent = 0;
    auto digitBefore = [&](qsizetype i) { for (qsizetype k = i - 1; k >= 0; --k) if (tokens[k].kind == Token::Digit) return true; return false; };
    auto digitAfterInWhole = [&](qsizetype i) { for (qsizetype k = i + 1; k < pointAt; ++k) if (tokens[k].kind == Token::Digit) return true; return false; };
    // There is no increment after a removal, since the next token has moved into position i;
    // pointAt drops along with it to keep marking the point. In #,##0 the comma has digits on both
    // sides and groups. In 0,, both commas trail and scale becomes 2, so 1234567 turns into
    // 1.234567 and shows as 1.
    for (qsizetype i = 0; i < pointAt;) {
        const Token &t = tokens[i];
        const bool blank = t.kind == Token::Literal && !t.quoted && t.text == u" ";
        if (t.kind == Token::Comma || blank) {
            const bool between = digitBefore(i) && digitAfterInWhole(i);
            // A blank groups only with placeholders directly beside it, whereas a comma may have
            // literals in between.
            const bool adjacent = blank && i > 0 && i + 1 < pointAt && tokens[i - 1].kind == Token::Digit
                && tokens[i + 1].kind == Token::Digit;
            if ((t.kind == Token::Comma && between) || adjacent) {
                grouping = true;
                tokens.remove(i);
                --pointAt;
                continue;
            }
            if (t.kind == Token::Comma && digitBefore(i)) {
                ++scale;
                tokens.remove(i);
                --pointAt;
                continue;
            }
        }
        ++i;
    }
    for (const Token &t : tokens) {
        if (t.kind == Token::Percent)
            ++percent;
    }
    // The shift comes before rounding so that the digits shown are the ones rounded: 0.12345 under
    // 0.00% becomes 12.345, then 12.35.
    value.shift(2 * percent - 3 * scale);

    QList<qsizetype> whole, frac;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Digit)
            (i < pointAt ? whole : frac).append(i);
    }
    value.round(static_cast<int>(frac.size()), RoundMode::HalfAwayFromZero);
    roundedToZero = value.isZero();

    // The whole digits each placeholder shows: digits right-aligned into the placeholders,
    // the surplus in the first one; a placeholder without a digit shows 0 for '0', a blank
    // for '?', nothing for '#'.
    const QString digits = QString::fromLatin1(value.whole);
    const qsizetype n = whole.size();
    QList<QString> shown(n);
    for (qsizetype k = 0; k < n; ++k) {
        // idx is the digit for placeholder k, negative where the number is too short. For 12345
        // under #0, k = 0 gives idx 3 and takes 1234, and k = 1 gives idx 4 and takes 5.
        const qsizetype idx = digits.size() - (n - k);
        if (k == 0 && idx > 0)
            shown[k] = digits.left(idx + 1);
        else if (idx >= 0)
            shown[k] = digits[idx];
        else if (tokens[whole[k]].text == u"0")
            shown[k] = QStringLiteral("0");
        else if (tokens[whole[k]].text == u"?")
            shown[k] = QStringLiteral(" ");
    }
    // Counts padding zeros but not the blanks of ?, because the groups are measured over the
    // digits shown: 1234 under 000,000 counts six and gives 001 234.
    qsizetype totalDigits = 0;
    for (const QString &s : shown)
        totalDigits += s.trimmed().size();

    const locale::RegionalSettings &rs = locale::regional();
    const QString fracDigits = QString::fromLatin1(value.frac);
    QString out;
    qsizetype emitted = 0;
    auto emitWholeDigits = [&](const QString &s) {
        for (QChar ch : s) {
            if (ch != u' ') {
                // A separator goes in when the digits still to come form full groups of three.
                // With seven digits that is after the first and the fourth; emitted > 0 keeps one
                // from leading a six-digit number.
                if (grouping && emitted > 0 && (totalDigits - emitted) % 3 == 0)
                    out += rs.groupSeparator;
                ++emitted;
            }
            out += ch;
        }
    };
    qsizetype wholeIndex = 0, fracIndex = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        switch (t.kind) {
        case Token::Literal: out += t.text; break;
        case Token::Percent: out += u'%'; break;
        // A comma left here neither grouped nor scaled, such as one before the first placeholder,
        // and shows nothing.
        case Token::Comma: break;
        case Token::Point:
            if (n == 0) // no whole placeholders: the whole digits stand before the point
                emitWholeDigits(digits);
            out += rs.decimalSeparator;
            break;
        case Token::Digit:
            if (i < pointAt) {
                emitWholeDigits(shown[wholeIndex++]);
            } else {
                const qsizetype j = fracIndex++;
                // Set when this or a later placeholder is 0. The fraction digits carry no trailing
                // zeros, so these are put back up to the last 0: the value 1 gives 1,00 under 0.#0
                // but 1,0 under 0.0#.
                bool laterZero = false;
                for (qsizetype k = j; k < frac.size(); ++k)
                    laterZero = laterZero || tokens[frac[k]].text == u"0";
                if (j < fracDigits.size())
                    out += fracDigits[j];
                else if (laterZero)
                    out += u'0';
                else if (t.text == u"?")
                    out += u' ';
            }
            break;
        }
    }
    return out;
}

// The section is chosen from the unrounded value, and an empty or absent one falls back to the
// first. The second section gets the magnitude alone, so the pattern has to show the sign: -5
// under 0;(0) gives (5). In the first section the minus goes before everything, literals included,
// and is dropped when no non-zero digit is left, as for -0.001 under 0.00.
QString formatNumber(const Decimal &value, const QString &pattern)
{
    const QStringList sections = splitSections(pattern);
    Decimal magnitude = value;
    magnitude.negative = false;
    bool zero = false;
    if (value.negative && sections.size() >= 2 && !sections[1].isEmpty())
        return formatNumberSection(magnitude, sections[1], zero);
    if (value.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatNumberSection(magnitude, sections[2], zero);
    const QString s = formatNumberSection(magnitude, sections[0], zero);
    return value.negative && !zero ? u'-' + s : s;
}

// Decimal::fromDouble requires a finite value, so infinity and NaN raise Overflow here.
Decimal toDecimal(double d, int significant)
{
    if (!std::isfinite(d))
        raise(err::Overflow);
    return Decimal::fromDouble(d, significant);
}

// The value as a number for a number pattern; false for a text that is no number.
bool numberOf(const Variant &v, Decimal &out)
{
    switch (v.type()) {
    case VarType::Boolean: out = Decimal::fromInteger(v.get<bool>() ? -1 : 0); return true;
    case VarType::Integer: case VarType::Long: case VarType::Byte: out = Decimal::fromInteger(v.toLong()); return true;
    case VarType::Currency: out = Decimal::fromCurrency(v.get<Currency>()); return true;
    // A Single is good for about seven significant digits; at 15 the value 0.1 would show its
    // binary remainder as 0.100000001490116.
    case VarType::Single: out = toDecimal(static_cast<double>(v.get<float>()), 7); return true;
    case VarType::Double: out = toDecimal(v.get<double>(), 15); return true;
    case VarType::Date: out = toDecimal(v.get<Date>().serial(), 15); return true;
    case VarType::String: {
        double d;
        if (!locale::parseNumber(v.get<QString>(), d))
            return false;
        out = toDecimal(d, 15);
        return true;
    }
    case VarType::Empty: case VarType::Null: break;
    }
    return false;
}

// Expects d to be what numberOf made of v. Currency is written from v itself and so avoids the
// detour through a double.
QString generalNumber(const Variant &v, const Decimal &d)
{
    switch (v.type()) {
    case VarType::Currency: return locale::currencyToString(v.get<Currency>());
    case VarType::Single: case VarType::Double: case VarType::String: case VarType::Date:
        return locale::numberToString(d.toDouble(), 15);
    default: return QString::number(v.toLong());
    }
}

// ---- Dates

QString longDate(Date d)
{
    return QString::number(d.day()) + u' ' + QString::fromUtf16(kMonthsGenitive[d.month() - 1]) + u' '
        + QString::number(d.year());
}

QString shortDate(Date d) { return d.toQDate().toString(locale::regional().shortDateFormat); }

QString formatDate(Date d, const QString &pattern)
{
    const locale::RegionalSettings &rs = locale::regional();
    QString out;
    // Decides whether m or mm is a minute. An h sets it and the other date letters clear it, while
    // separators and literals leave it alone: hh:mm prints minutes, hh:nn mm prints the month.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        const char16_t l = c.toLower().unicode();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower().unicode() == l)
            ++run;
        switch (l) {
        case u'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += twoDigits(d.day());
            else if (run == 3) out += QString::fromUtf16(kDaysShort[d.weekday() - 1]);
            else if (run == 4) out += QString::fromUtf16(kDays[d.weekday() - 1]);
            else if (run == 5) out += shortDate(d);
            else out += longDate(d);
            afterHour = false;
            break;
        case u'm':
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(d.minute()) : twoDigits(d.minute());
            } else if (run == 1) {
                out += QString::number(d.month());
            } else if (run == 2) {
                out += twoDigits(d.month());
            } else if (run == 3) {
                out += QString::fromUtf16(kMonthsShort[d.month() - 1]);
            } else {
                out += QString::fromUtf16(kMonths[d.month() - 1]);
            }
            afterHour = false;
            break;
        case u'y':
            // Three letters join the two-digit year and the day of the year without a gap: 5 March
            // 2023 gives 2364.
            if (run == 1) out += QString::number(d.toQDate().dayOfYear());
            else if (run <= 3) {
                out += twoDigits(d.year() % 100);
                if (run == 3) out += QString::number(d.toQDate().dayOfYear());
            } else out += QString::number(d.year()).rightJustified(4, u'0');
            afterHour = false;
            break;
        case u'q':
            // Each letter of the run prints the quarter, so qq in May gives 22.
            for (qsizetype k = 0; k < run; ++k) out += QString::number((d.month() - 1) / 3 + 1);
            afterHour = false;
            break;
        case u'w':
            if (run == 1) {
                out += QString::number(d.weekday());
            } else {
                // Counts the week steps from 1 January and adds one, so 1 January itself falls in
                // week 1.
                const Date jan1 = Date::fromYMD(d.year(), 1, 1);
                out += QString::number(DateDiff(QStringLiteral("ww"), jan1, d) + 1);
            }
            afterHour = false;
            break;
        case u'h':
            out += run == 1 ? QString::number(d.hour()) : twoDigits(d.hour());
            afterHour = true;
            break;
        case u'n':
            out += run == 1 ? QString::number(d.minute()) : twoDigits(d.minute());
            afterHour = false;
            break;
        case u's':
            out += run == 1 ? QString::number(d.second()) : twoDigits(d.second());
            afterHour = false;
            break;
        case u'c':
            out += locale::dateToString(d);
            afterHour = false;
            break;
        case u'/':
            out += QString(run, rs.dateSeparator);
            break;
        default:
            // Copied from the pattern rather than from l, to keep the typed case. The colon ends
            // up here too and is written as it stands, unlike the slash.
            out += pattern.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

// The value as a date for a date pattern; false for a text that is neither date nor number.
bool dateOf(const Variant &v, Date &out)
{
    if (v.holds<QString>()) {
        // The date reading goes first; a text such as 45000 fails it and is then taken as a serial
        // number.
        if (locale::parseDate(v.get<QString>(), out))
            return true;
        double d;
        if (!locale::parseNumber(v.get<QString>(), d))
            return false;
        out = Variant(d).toDate();
        return true;
    }
    out = v.toDate();
    return true;
}

// ---- Texts

QString formatText(const QString &value, const QString &pattern)
{
    QString s = value;
    bool leftToRight = false;
    QString body;
    // Case marks act on the whole value wherever they stand, and the last of them wins.
    for (QChar c : pattern) {
        if (c == u'<') s = s.toLower();
        else if (c == u'>') s = s.toUpper();
        else if (c == u'!') leftToRight = true;
        else body += c;
    }
    int slotCount = 0;
    for (QChar c : body)
        if (c == u'@' || c == u'&') ++slotCount;
    if (slotCount == 0) {
        // No placeholders (case marks alone): the literals, then the whole text.
        QString literals = body;
        literals.remove(u'\\');
        return literals + s;
    }
    // Characters fill the placeholders from the right (from the left after '!'); the surplus
    // stands at the first placeholder (at the last after '!').
    QString out;
    // Negative when the text is shorter than the placeholders: ab under @@@@ starts at -2, which
    // puts two blanks before it, and under &&&& none. abcd under @@ starts at 2, and the first
    // placeholder then takes ab as well as c.
    qsizetype next = leftToRight ? 0 : s.size() - slotCount; // index of the character for the next slot
    int slot = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'\\' && i + 1 < body.size()) {
            out += body[++i];
            continue;
        }
        if (c != u'@' && c != u'&') {
            out += c;
            continue;
        }
        if (!leftToRight && slot == 0 && next > 0) {
            out += s.left(next);
        }
        if (next >= 0 && next < s.size())
            out += s[next];
        else if (c == u'@')
            out += u' ';
        ++next;
        ++slot;
        // For abcd under !@@ the placeholders take a and b, and cd is added here.
        if (leftToRight && slot == slotCount && next < s.size())
            out += s.mid(next);
    }
    return out;
}

// ---- Named formats

bool namedFormat(const Variant &value, const QString &name, QString &out)
{
    const QString key = name.trimmed().toLower();
    const bool numberName = key == u"general number" || key == u"currency" || key == u"fixed" || key == u"standard"
        || key == u"percent";
    const bool dateName = key == u"general date" || key == u"long date" || key == u"short date" || key == u"long time"
        || key == u"short time";
    // False means only that the name is unknown, and Format goes on to read it as a pattern. A
    // known name settles the result, even for a value that does not convert, which comes back as
    // its text.
    if (!numberName && !dateName)
        return false;
    if (numberName) {
        Decimal d;
        if (!numberOf(value, d)) {
            out = value.toString();
            return true;
        }
        // The minus comes from formatNumber and the symbol is added afterwards, so the sign stands
        // before the number. The % in the last pattern also multiplies by 100.
        if (key == u"general number")
            out = generalNumber(value, d);
        else if (key == u"currency")
            out = formatNumber(d, QStringLiteral("#,##0.00")) + u' ' + locale::regional().currencySymbol;
        else if (key == u"fixed")
            out = formatNumber(d, QStringLiteral("0.00"));
        else if (key == u"standard")
            out = formatNumber(d, QStringLiteral("#,##0.00"));
        else
            out = formatNumber(d, QStringLiteral("0.00%"));
        return true;
    }
    Date d;
    if (!dateOf(value, d)) {
        out = value.toString();
        return true;
    }
    if (key == u"general date")
        out = locale::dateToString(d);
    else if (key == u"long date")
        out = longDate(d);
    else if (key == u"short date")
        out = shortDate(d);
    else if (key == u"long time")
        out = formatDate(d, QStringLiteral("hh:nn:ss"));
    else
        out = formatDate(d, QStringLiteral("hh:nn"));
    return true;
}

} // namespace

QString Format(const Variant &value, const QString &pattern)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    if (pattern.isEmpty())
        return value.toString();
    QString named;
    // Names are tried before classify, because their letters would otherwise read as date codes:
    // Fixed holds a d, and Short Date an s, an h and a d.
    if (namedFormat(value, pattern, named))
        return named;
    const PatternKind kind = classify(pattern);
    // Digit placeholders outrank everything else, then come @ and &, then date letters; < and >
    // make a text pattern by themselves only when no date letter is present.
    if ((kind.text || (kind.caseMarks && !kind.date)) && !kind.digits)
        return formatText(value.toString(), pattern);
    if (kind.date && !kind.digits) {
        Date d;
        if (!dateOf(value, d))
            return value.toString();
        // Sections choose by sign, which a date pattern does not use, so whatever follows the
        // first semicolon is dropped.
        return formatDate(d, splitSections(pattern).first());
    }
    // A pattern without any known placeholder also lands here, for instance one made of quoted
    // text alone.
    Decimal d;
    if (!numberOf(value, d))
        return value.toString();
    return formatNumber(d, pattern);
}

} // namespace vb
