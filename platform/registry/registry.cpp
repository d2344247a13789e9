#include "platform/registry/registry.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

namespace vb {
namespace {

// ---- the INI text ---------------------------------------------------------------------------
// One "[section]" line per section and one "key=value" line per key, UTF-8. Inside names and
// values a backslash escapes what would otherwise change the meaning of the line: "\\", "\=",
// "\;", "\#", "\[", "\]", "\n", "\r", "\t", "\xHH" for other control characters, and "\ " for a
// blank at either end (blanks around names and values are not part of them, so that a file
// edited by hand as "key = value" still reads). An unknown escape keeps its backslash, so a
// hand-written Windows path reads as written.

struct Section {
    QString name;
    QList<std::pair<QString, QString>> entries;
};
using Ini = QList<Section>;

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

Section *findSection(Ini &ini, const QString &name)
{
    for (Section &s : ini)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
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

enum class FileState { Missing, Ok, Unreadable, Corrupt };

struct Loaded {
    FileState state = FileState::Missing;
    Ini ini;
    QString problem;
};

Loaded parse(const QString &text)
{
    Loaded r;
    r.state = FileState::Ok;
    Section *current = nullptr;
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
            r.state = FileState::Corrupt;
            r.ini.clear();
            r.problem = QStringLiteral("line %1: %2").arg(lineNo).arg(QLatin1String(what));
            return r;
        };
        bool found = false;
        if (line[pos] == QLatin1Char('[')) {
            ++pos;
            const QString name = unescape(line, pos, QLatin1Char(']'), found);
            if (!found)
                return corrupt("section name without ']'");
            if (!line.mid(pos + 1).trimmed().isEmpty())
                return corrupt("text after the section name");
            current = findSection(r.ini, name);
            if (!current) {
                r.ini.append(Section{name, {}});
                current = &r.ini.last();
            }
            continue;
        }
        const QString key = unescape(line, pos, QLatin1Char('='), found);
        if (!found)
            return corrupt("line without '='");
        if (!current)
            return corrupt("key before the first section");
        ++pos;
        const QString value = unescape(line, pos, QChar(), found);
        bool replaced = false;
        for (auto &e : current->entries)
            if (sameName(e.first, key)) {
                e.second = value;
                replaced = true;
                break;
            }
        if (!replaced)
            current->entries.append({key, value});
    }
    return r;
}

QByteArray serialize(const Ini &ini)
{
    QString text;
    for (const Section &s : ini) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + escape(s.name) + QLatin1String("]\n");
        for (const auto &e : s.entries)
            text += escape(e.first) + QLatin1Char('=') + escape(e.second) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

Loaded load(const QString &path)
{
    Loaded r;
    const QFileInfo info(path);
    if (!info.exists())
        return r;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        r.state = FileState::Unreadable;
        r.problem = info.isDir() ? QStringLiteral("it is a folder") : file.errorString();
        return r;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.state = FileState::Unreadable;
        r.problem = file.errorString();
        return r;
    }
    if (bytes.contains('\0')) {
        r.state = FileState::Corrupt;
        r.problem = QStringLiteral("binary data");
        return r;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        r.state = FileState::Corrupt;
        r.problem = QStringLiteral("not UTF-8 text");
        return r;
    }
    return parse(text);
}

// ---- where the files are --------------------------------------------------------------------

QString settingsFolder() { return App::DataHome() + QStringLiteral("/settings"); }

// The application name as a file name: characters that a file name cannot hold (on any of our
// platforms) or that would leave the folder are written as %XX.
QString fileBaseName(const QString &app)
{
    QString out;
    for (qsizetype i = 0; i < app.size(); ++i) {
        const char16_t u = app[i].unicode();
        const bool edge = (i == 0 && u == u'.') || (i == app.size() - 1 && (u == u'.' || u == u' '));
        if (edge || u < 0x20 || u == 0x7f || QStringView(u"%/\\:*?\"<>|").contains(QChar(u)))
            out += QStringLiteral("%%%1").arg(unsigned(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QChar(u);
    }
    return out;
}

QString resolvePath(const QString &app)
{
    const QString folder = settingsFolder();
    const QString base = fileBaseName(app);
    const QString exact = folder + QLatin1Char('/') + base + QStringLiteral(".ini");
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.ini")},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name);
    for (const QString &name : names)
        if (name.size() == base.size() + 4 && sameName(name.left(base.size()), base))
            return folder + QLatin1Char('/') + name;
    return exact;
}

QString describe(const QString &path, const QString &problem)
{
    return QStringLiteral("Settings file '%1' cannot be used: %2").arg(QDir::toNativeSeparators(path), problem);
}

// Reading a damaged file gives the callers' defaults; say so once per file, not on every read.
void warnOnce(const QString &path, const QString &problem)
{
    static QMutex mutex;
    static QSet<QString> warned;
    QMutexLocker locker(&mutex);
    if (!warned.contains(path)) {
        warned.insert(path);
        qWarning("%s", qPrintable(describe(path, problem)));
    }
}

Ini readSettings(const QString &app)
{
    const QString path = resolvePath(app);
    Loaded loaded = load(path);
    if (loaded.state == FileState::Unreadable || loaded.state == FileState::Corrupt)
        warnOnce(path, loaded.problem);
    return std::move(loaded.ini);
}

// Read-modify-write of one application's file under its lock. `change` edits the settings and
// says whether anything changed; nothing is written when it did not.
template <class Change>
bool modifySettings(const QString &app, Change change)
{
    // The lock file is per process; threads of this process queue here first.
    static QMutex processMutex;
    QMutexLocker locker(&processMutex);

    const QString folder = settingsFolder();
    if (!QDir().mkpath(folder))
        raise(SettingsAccessError, describe(folder, QStringLiteral("the folder cannot be created")));
    // One lock for every spelling of the name, so that two programs creating the file at once
    // agree on one file.
    QLockFile lock(folder + QLatin1Char('/') + fileBaseName(app).toCaseFolded() + QStringLiteral(".ini.lock"));
    lock.setStaleLockTime(10000);   // a write takes milliseconds; a lock this old was left behind
    if (!lock.tryLock(20000))
        raise(SettingsAccessError,
              describe(folder + QLatin1Char('/') + fileBaseName(app) + QStringLiteral(".ini"),
                       lock.error() == QLockFile::LockFailedError ? QStringLiteral("another program keeps it locked")
                                                                 : QStringLiteral("its lock file cannot be created")));

    const QString path = resolvePath(app);
    Loaded loaded = load(path);
    if (loaded.state == FileState::Unreadable || loaded.state == FileState::Corrupt)
        raise(SettingsAccessError, describe(path, loaded.problem));
    if (!change(loaded.ini))
        return false;

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        raise(SettingsAccessError, describe(path, out.errorString()));
    // The file holds password hashes: its owner alone reads it.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(serialize(loaded.ini));
    if (!out.commit())
        raise(SettingsAccessError, describe(path, out.errorString()));
    // The file renamed into place survives a power cut once its folder is on the disk.
    if (!vb::SyncFolderOf(path))
        raise(SettingsAccessError, describe(path, QStringLiteral("its folder cannot be written to the disk")));
    return true;
}

} // namespace

QString GetSetting(const QString &app, const QString &section, const QString &key, const Variant &def)
{
    Ini ini = readSettings(app);
    if (const Section *s = findSection(ini, section))
        for (const auto &e : s->entries)
            if (sameName(e.first, key))
                return e.second;
    return def.toString();
}

namespace {
// Sets one value; true when the settings changed.
bool setValue(Ini &ini, const QString &section, const QString &key, const QString &text)
{
    Section *s = findSection(ini, section);
    if (!s) {
        ini.append(Section{section, {}});
        s = &ini.last();
    }
    for (auto &e : s->entries)
        if (sameName(e.first, key)) {
            if (e.second == text)
                return false;
            e.second = text;
            return true;
        }
    s->entries.append({key, text});
    return true;
}
} // namespace

void SaveSetting(const QString &app, const QString &section, const QString &key, const Variant &value)
{
    const QString text = value.toString();
    modifySettings(app, [&](Ini &ini) { return setValue(ini, section, key, text); });
}

void SaveSettings(const QString &app, const QList<SettingValue> &values)
{
    modifySettings(app, [&](Ini &ini) {
        bool changed = false;
        for (const SettingValue &v : values)
            changed = setValue(ini, v.section, v.key, v.value) || changed;
        return changed;
    });
}

bool DeleteSetting(const QString &app, const QString &section)
{
    return modifySettings(app, [&](Ini &ini) {
        for (qsizetype i = 0; i < ini.size(); ++i)
            if (sameName(ini[i].name, section)) {
                ini.removeAt(i);
                return true;
            }
        return false;
    });
}

bool DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    return modifySettings(app, [&](Ini &ini) {
        for (qsizetype i = 0; i < ini.size(); ++i) {
            if (!sameName(ini[i].name, section))
                continue;
            auto &entries = ini[i].entries;
            for (qsizetype k = 0; k < entries.size(); ++k)
                if (sameName(entries[k].first, key)) {
                    entries.removeAt(k);
                    if (entries.isEmpty())
                        ini.removeAt(i);
                    return true;
                }
            return false;
        }
        return false;
    });
}

QList<std::pair<QString, QString>> GetAllSettings(const QString &app, const QString &section)
{
    Ini ini = readSettings(app);
    if (const Section *s = findSection(ini, section))
        return s->entries;
    return {};
}

QString SettingsFilePath(const QString &app) { return resolvePath(app); }

void RestrictSettingsFile(const QString &app)
{
    const QString path = resolvePath(app);
    if (QFileInfo(path).isFile())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString SettingsFileProblem(const QString &app)
{
    const Loaded loaded = load(resolvePath(app));
    return loaded.state == FileState::Unreadable || loaded.state == FileState::Corrupt ? loaded.problem : QString();
}

} // namespace vb
