#include "platform/registry/registry.h"
#include "platform/registry/inifile.h"
#include "platform/registry/settingsfile.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/safefile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>

namespace vb {
namespace {

using ini::FileState;
using ini::Parsed;
using ini::Settings;

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// ---- where the files are --------------------------------------------------------------------

// The data folder is looked up (and made) once for each value of its environment variable: a
// read must not touch the disk for it.
QString settingsFolder()
{
    static QMutex mutex;
    static QString variable, folder;
    const QString now = qEnvironmentVariable("LIDRANO_HOME");
    QMutexLocker locker(&mutex);
    if (folder.isEmpty() || now != variable) {
        variable = now;
        folder = App::DataHome() + QStringLiteral("/settings");
    }
    return folder;
}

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

// One section of the application's settings as the file holds them now; a damaged or
// unreadable file reads as no settings (said once).
std::shared_ptr<const Parsed> readSection(const QString &app, const QString &section)
{
    const QString path = resolvePath(app);
    std::shared_ptr<const Parsed> parsed = ini::ReadSettingsSection(path, section);
    if (parsed->state == FileState::Unreadable || parsed->state == FileState::Corrupt)
        warnOnce(path, parsed->problem);
    return parsed;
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
    const std::shared_ptr<const Parsed> loaded = ini::ReadSettingsFile(path);
    if (loaded->state == FileState::Unreadable || loaded->state == FileState::Corrupt)
        raise(SettingsAccessError, describe(path, loaded->problem));
    Settings settings = loaded->settings;
    if (!change(settings))
        return false;

    const QByteArray bytes = ini::serialize(settings);
    // The file holds password hashes: its owner alone reads it. A full disk leaves the file as
    // it was, never empty or cut short; the folder is synced after the rename.
    QString error;
    if (!vb::WriteWholeFile(path, bytes, &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        raise(SettingsAccessError, describe(path, error));
    ini::RememberWritten(path, bytes, settings);
    return true;
}

} // namespace

QString GetSetting(const QString &app, const QString &section, const QString &key, const Variant &def)
{
    const std::shared_ptr<const Parsed> parsed = readSection(app, section);
    if (const QString *v = parsed->settings.value(section, key))
        return *v;
    return def.toString();
}

void SaveSetting(const QString &app, const QString &section, const QString &key, const Variant &value)
{
    const QString text = value.toString();
    modifySettings(app, [&](Settings &s) { return s.set(section, key, text); });
}

void SaveSettings(const QString &app, const QList<SettingValue> &values)
{
    modifySettings(app, [&](Settings &s) {
        bool changed = false;
        for (const SettingValue &v : values)
            changed = s.set(v.section, v.key, v.value) || changed;
        return changed;
    });
}

bool DeleteSetting(const QString &app, const QString &section)
{
    return modifySettings(app, [&](Settings &s) { return s.removeSection(section); });
}

bool DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    return modifySettings(app, [&](Settings &s) { return s.removeKey(section, key); });
}

QList<std::pair<QString, QString>> GetAllSettings(const QString &app, const QString &section)
{
    const std::shared_ptr<const Parsed> parsed = readSection(app, section);
    if (const ini::Section *s = parsed->settings.section(section))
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
    const std::shared_ptr<const Parsed> parsed = ini::ReadSettingsFile(resolvePath(app));
    return parsed->state == FileState::Unreadable || parsed->state == FileState::Corrupt ? parsed->problem : QString();
}

} // namespace vb
