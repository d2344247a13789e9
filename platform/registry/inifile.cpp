// The settings files' text: reading it into settings and writing settings as text.
#include "platform/registry/inifile.h"
#include <QStringDecoder>

namespace vb::ini {

namespace {

QString folded(const QString &name) { return name.toCaseFolded(); }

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

} // namespace

// ---- Settings -------------------------------------------------------------------------------

const Section *Settings::section(const QString &name) const
{
    const auto it = sectionAt_.constFind(folded(name));
    return it == sectionAt_.cend() ? nullptr : &sections_[*it];
}

const QString *Settings::value(const QString &section, const QString &key) const
{
    const auto s = sectionAt_.constFind(folded(section));
    if (s == sectionAt_.cend())
        return nullptr;
    const QHash<QString, qsizetype> &keys = keyAt_[static_cast<size_t>(*s)];
    const auto k = keys.constFind(folded(key));
    return k == keys.cend() ? nullptr : &sections_[*s].entries[*k].second;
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
    QHash<QString, qsizetype> &keys = keyAt_[static_cast<size_t>(&s - sections_.data())];
    const QString f = folded(key);
    const auto it = keys.constFind(f);
    if (it != keys.cend()) {
        QString &v = s.entries[*it].second;
        if (v == text)
            return false;
        v = text;
        return true;
    }
    keys.insert(f, s.entries.size());
    s.entries.append({key, text});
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
    const auto k = keyAt_[static_cast<size_t>(*s)].constFind(folded(key));
    if (k == keyAt_[static_cast<size_t>(*s)].cend())
        return false;
    QList<std::pair<QString, QString>> &entries = sections_[*s].entries;
    entries.removeAt(*k);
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
            keyAt_[static_cast<size_t>(i)].insert(folded(entries[k].first), k);
    }
}

// ---- reading and writing ------------------------------------------------------------------------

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
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            qsizetype pos = 0;
            while (pos < line.size() && (line[pos] == QLatin1Char(' ') || line[pos] == QLatin1Char('\t')))
                ++pos;
            if (pos == line.size() || line[pos] == QLatin1Char(';') || line[pos] == QLatin1Char('#'))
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
            st.set(st.sections_[current].name, key, value);
        }
        return r;
    }
};

Parsed parse(const QByteArray &bytes)
{
    if (bytes.contains('\0')) {
        Parsed r;
        r.state = FileState::Corrupt;
        r.problem = QStringLiteral("binary data");
        return r;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        Parsed r;
        r.state = FileState::Corrupt;
        r.problem = QStringLiteral("not UTF-8 text");
        return r;
    }
    return Reader::read(text);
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
