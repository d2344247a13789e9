// The settings files' text: reading it into settings and writing settings as text.
#include "platform/registry/inifile.h"
#include <QStringDecoder>
#include <algorithm>

namespace vb::ini {

namespace {

// Names are compared case-blind: folded, the ASCII ones (nearly all) without Unicode's tables.
QString folded(const QString &name)
{
    const QChar *c = name.constData();
    const qsizetype n = name.size();
    bool upper = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80)
            return name.toCaseFolded();
        upper = upper || (u >= u'A' && u <= u'Z');
    }
    if (!upper)
        return name;
    QString out(n, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        o[i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
    }
    return out;
}

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        switch (u) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'=': case u';': case u'#': case u'[': case u']':
            out += QLatin1Char('\\');
            out += QChar(u);
            break;
        case u' ':
            if (i == 0 || i == last)
                out += QLatin1Char('\\');
            out += QChar(u);
            break;
        default:
            if (u < 0x20 || u == 0x7f)
                out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
            else
                out += QChar(u);
        }
    }
    return out;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Decodes line[pos..] up to the first unescaped `stop` (or the end when stop is null) and drops
// unescaped blanks at both ends. `pos` is left on the stop character; `found` tells whether it was seen.
QString unescape(QStringView line, qsizetype &pos, QChar stop, bool &found)
{
    // Most names and values hold no escape: the part up to the stop, trimmed of its blanks.
    {
        qsizetype end = pos;
        while (end < line.size() && line[end] != QLatin1Char('\\') && (stop.isNull() || line[end] != stop))
            ++end;
        if (end == line.size() || line[end] != QLatin1Char('\\')) {
            const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
            qsizetype from = pos, to = end;
            while (from < to && blank(line[from]))
                ++from;
            while (to > from && blank(line[to - 1]))
                --to;
            found = end < line.size();
            pos = end;
            return from < to ? line.mid(from, to - from).toString() : QString();
        }
    }
    QString out;
    qsizetype keepFrom = -1;   // first character that may not be trimmed at the front
    qsizetype keepTo = 0;      // one past the last character that may not be trimmed at the end
    found = false;
    while (pos < line.size()) {
        const QChar c = line[pos];
        if (!stop.isNull() && c == stop) {
            found = true;
            break;
        }
        bool kept = true;
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            const QChar n = line[pos + 1];
            switch (n.unicode()) {
            case u'n': out += QLatin1Char('\n'); pos += 2; break;
            case u'r': out += QLatin1Char('\r'); pos += 2; break;
            case u't': out += QLatin1Char('\t'); pos += 2; break;
            case u'\\': case u'=': case u';': case u'#': case u'[': case u']': case u' ':
                out += n;
                pos += 2;
                break;
            case u'x':
                if (pos + 3 < line.size() && hexValue(line[pos + 2]) >= 0 && hexValue(line[pos + 3]) >= 0) {
                    out += QChar(char16_t(hexValue(line[pos + 2]) * 16 + hexValue(line[pos + 3])));
                    pos += 4;
                    break;
                }
                [[fallthrough]];
            default:
                out += c;
                ++pos;
            }
        } else {
            kept = c != QLatin1Char(' ') && c != QLatin1Char('\t');
            out += c;
            ++pos;
        }
        if (kept) {
            if (keepFrom < 0)
                keepFrom = out.size() - 1;
            keepTo = out.size();
        }
    }
    if (keepFrom < 0)
        return QString();
    return out.mid(keepFrom, keepTo - keepFrom);
}

// Finds the first unescaped `stop` in line[pos..] as unescape reads the line, without decoding
// it; `pos` is left on the stop. False when the line has none.
bool findStop(QStringView line, qsizetype &pos, QChar stop)
{
    while (pos < line.size()) {
        const QChar c = line[pos];
        if (c == stop)
            return true;
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            switch (line[pos + 1].unicode()) {
            case u'n': case u'r': case u't': case u'\\': case u'=': case u';': case u'#': case u'[': case u']': case u' ':
                pos += 2;
                continue;
            case u'x':
                if (pos + 3 < line.size() && hexValue(line[pos + 2]) >= 0 && hexValue(line[pos + 3]) >= 0) {
                    pos += 4;
                    continue;
                }
                break;
            default:
                break;
            }
        }
        ++pos;
    }
    return false;
}

} // namespace

// ---- Settings -------------------------------------------------------------------------------

const Section *Settings::section(const QString &name) const
{
    const auto it = sectionAt_.constFind(folded(name));
    return it == sectionAt_.cend() ? nullptr : &sections_[*it];
}

namespace {

// Whether a name is the case-folded text given, folded as folded() folds (ASCII names without a copy).
bool sameFolded(const QString &name, const QString &foldedText)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t u = name[i].unicode();
        if (u >= 0x80)
            return folded(name) == foldedText;
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + (u'a' - u'A'));
        if (i >= foldedText.size() || u != foldedText[i].unicode())
            return false;
    }
    return name.size() == foldedText.size();
}

} // namespace

qsizetype Settings::KeyIndex::find(const QList<std::pair<QString, QString>> &entries, const QString &foldedKey) const
{
    if (!hash_.isEmpty())
        return hash_.value(foldedKey, -1);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (sameFolded(entries[i].first, foldedKey))
            return i;
    return -1;
}

void Settings::KeyIndex::add(const QList<std::pair<QString, QString>> &entries, const QString &foldedKey, qsizetype place)
{
    if (hash_.isEmpty() && entries.size() >= kHashFrom)
        for (qsizetype i = 0; i < place; ++i)
            hash_.insert(folded(entries[i].first), i);
    if (!hash_.isEmpty())
        hash_.insert(foldedKey, place);
}

const QString *Settings::value(const QString &section, const QString &key) const
{
    const auto s = sectionAt_.constFind(folded(section));
    if (s == sectionAt_.cend())
        return nullptr;
    const qsizetype k = keyAt_[static_cast<size_t>(*s)].find(sections_[*s].entries, folded(key));
    return k < 0 ? nullptr : &sections_[*s].entries[k].second;
}

Section &Settings::sectionFor(const QString &name)
{
    const QString f = folded(name);
    const auto it = sectionAt_.constFind(f);
    if (it != sectionAt_.cend())
        return sections_[*it];
    sectionAt_.insert(f, sections_.size());
    sections_.append(Section{name, {}});
    keyAt_.emplace_back();
    return sections_.last();
}

bool Settings::set(const QString &section, const QString &key, const QString &text)
{
    Section &s = sectionFor(section);
    return setIn(&s - sections_.data(), key, text);
}

bool Settings::setIn(qsizetype section, const QString &key, const QString &text)
{
    Section &s = sections_[section];
    KeyIndex &keys = keyAt_[static_cast<size_t>(section)];
    const QString f = folded(key);
    if (const qsizetype at = keys.find(s.entries, f); at >= 0) {
        QString &v = s.entries[at].second;
        if (v == text)
            return false;
        v = text;
        return true;
    }
    s.entries.append({key, text});
    keys.add(s.entries, f, s.entries.size() - 1);
    return true;
}

bool Settings::removeSection(const QString &name)
{
    const auto it = sectionAt_.constFind(folded(name));
    if (it == sectionAt_.cend())
        return false;
    sections_.removeAt(*it);
    reindex();
    return true;
}

bool Settings::removeKey(const QString &section, const QString &key)
{
    const auto s = sectionAt_.constFind(folded(section));
    if (s == sectionAt_.cend())
        return false;
    const qsizetype k = keyAt_[static_cast<size_t>(*s)].find(sections_[*s].entries, folded(key));
    if (k < 0)
        return false;
    QList<std::pair<QString, QString>> &entries = sections_[*s].entries;
    entries.removeAt(k);
    if (entries.isEmpty())
        sections_.removeAt(*s);
    reindex();
    return true;
}

void Settings::reindex()
{
    sectionAt_.clear();
    keyAt_.assign(static_cast<size_t>(sections_.size()), {});
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        sectionAt_.insert(folded(sections_[i].name), i);
        const auto &entries = sections_[i].entries;
        for (qsizetype k = 0; k < entries.size(); ++k)
            keyAt_[static_cast<size_t>(i)].add(entries, folded(entries[k].first), k);
    }
}

// ---- reading and writing ------------------------------------------------------------------------

// A line as every reading takes it: its CR dropped and `pos` at its first character after the
// blanks; false for a blank line or a comment, which say nothing.
static bool iniContentLine(QStringView &line, qsizetype &pos)
{
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    pos = 0;
    while (pos < line.size() && (line[pos] == QLatin1Char(' ') || line[pos] == QLatin1Char('\t')))
        ++pos;
    return pos < line.size() && line[pos] != QLatin1Char(';') && line[pos] != QLatin1Char('#');
}

// Reads the text line by line into the settings it is building.
struct Reader {
    static Parsed read(const QString &text)
    {
        Parsed r;
        r.state = FileState::Ok;
        Settings &st = r.settings;
        qsizetype current = -1;
        int lineNo = 0;
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            ++lineNo;
            qsizetype pos = 0;
            if (!iniContentLine(line, pos))
                continue;
            auto corrupt = [&](const char *what) {
                Parsed bad;
                bad.state = FileState::Corrupt;
                bad.problem = QStringLiteral("line %1: %2").arg(lineNo).arg(QLatin1String(what));
                return bad;
            };
            bool found = false;
            if (line[pos] == QLatin1Char('[')) {
                ++pos;
                const QString name = unescape(line, pos, QLatin1Char(']'), found);
                if (!found)
                    return corrupt("section name without ']'");
                if (!line.mid(pos + 1).trimmed().isEmpty())
                    return corrupt("text after the section name");
                current = &st.sectionFor(name) - st.sections_.data();
                continue;
            }
            const QString key = unescape(line, pos, QLatin1Char('='), found);
            if (!found)
                return corrupt("line without '='");
            if (current < 0)
                return corrupt("key before the first section");
            ++pos;
            const QString value = unescape(line, pos, QChar(), found);
            st.setIn(current, key, value);
        }
        return r;
    }

    // Checks the text's lines as read() does (the same state and problem at the first malformed
    // line), noting where each section's lines are instead of decoding them.
    static void outline(Outline &o)
    {
        const QStringView all(o.text);
        qsizetype current = -1;   // in o.places
        int lineNo = 0;
        for (qsizetype start = 0; start <= all.size();) {
            qsizetype end = all.indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                end = all.size();
            const qsizetype next = end + 1;
            QStringView line = all.mid(start, end - start);
            ++lineNo;
            qsizetype pos = 0;
            if (!iniContentLine(line, pos)) {
                start = next;
                continue;
            }
            auto corrupt = [&](const char *what) {
                o.state = FileState::Corrupt;
                o.problem = QStringLiteral("line %1: %2").arg(lineNo).arg(QLatin1String(what));
                o.text.clear();
                o.places.clear();
                o.placeAt.clear();
            };
            if (line[pos] == QLatin1Char('[')) {
                ++pos;
                bool found = false;
                const QString name = unescape(line, pos, QLatin1Char(']'), found);
                if (!found)
                    return corrupt("section name without ']'");
                if (!line.mid(pos + 1).trimmed().isEmpty())
                    return corrupt("text after the section name");
                if (current >= 0)
                    o.places[current].parts.last().to = start;
                const QString f = folded(name);
                auto it = o.placeAt.constFind(f);
                if (it == o.placeAt.cend()) {
                    it = o.placeAt.insert(f, o.places.size());
                    o.places.append(Outline::Place{name, {}});
                }
                current = *it;
                o.places[current].parts.append({std::min(next, all.size()), all.size()});
            } else {
                if (!findStop(line, pos, QLatin1Char('=')))
                    return corrupt("line without '='");
                if (current < 0)
                    return corrupt("key before the first section");
            }
            start = next;
        }
    }

    // The lines of one section of a checked outline, as read() reads them.
    static void readSection(const Outline &o, const Outline::Place &place, Settings &st)
    {
        const qsizetype at = &st.sectionFor(place.name) - st.sections_.data();
        const QStringView all(o.text);
        for (const Outline::Part &part : place.parts) {
            for (qsizetype start = part.from; start < part.to;) {
                qsizetype end = all.indexOf(QLatin1Char('\n'), start);
                if (end < 0 || end > part.to)
                    end = part.to;
                QStringView line = all.mid(start, end - start);
                start = end + 1;
                qsizetype pos = 0;
                if (!iniContentLine(line, pos))
                    continue;
                bool found = false;
                const QString key = unescape(line, pos, QLatin1Char('='), found);
                ++pos;
                const QString value = unescape(line, pos, QChar(), found);
                st.setIn(at, key, value);
            }
        }
    }
};

namespace {

// The bytes as text; false (with the problem) for binary data or text that is not UTF-8.
bool decodeText(const QByteArray &bytes, QString &text, QString &problem)
{
    if (bytes.contains('\0')) {
        problem = QStringLiteral("binary data");
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder(bytes);
    if (decoder.hasError()) {
        problem = QStringLiteral("not UTF-8 text");
        return false;
    }
    return true;
}

} // namespace

Parsed parse(const QByteArray &bytes)
{
    QString text, problem;
    if (!decodeText(bytes, text, problem)) {
        Parsed r;
        r.state = FileState::Corrupt;
        r.problem = problem;
        return r;
    }
    return Reader::read(text);
}

Parsed parseText(const QString &text) { return Reader::read(text); }

Outline outline(const QByteArray &bytes)
{
    Outline o;
    if (!decodeText(bytes, o.text, o.problem)) {
        o.state = FileState::Corrupt;
        o.text.clear();
        return o;
    }
    o.state = FileState::Ok;
    Reader::outline(o);
    return o;
}

Parsed parseSection(const Outline &o, const QString &section)
{
    Parsed r;
    r.state = o.state;
    r.problem = o.problem;
    if (o.state == FileState::Ok)
        if (const auto it = o.placeAt.constFind(folded(section)); it != o.placeAt.cend())
            Reader::readSection(o, o.places[*it], r.settings);
    return r;
}

QByteArray serialize(const Settings &settings)
{
    QString text;
    for (const Section &s : settings.sections()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + escape(s.name) + QLatin1String("]\n");
        for (const auto &e : s.entries)
            text += escape(e.first) + QLatin1Char('=') + escape(e.second) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

} // namespace vb::ini
