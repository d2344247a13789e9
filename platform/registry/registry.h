#pragma once
// VB's settings store: application / section / key -> text, in one INI file per application under
// vb::App::DataHome() + "/settings". Names are case-blind as in the registry: a name keeps the case
// it was first written with and is found whatever the case of later calls.
//
// The three programs are separate processes that share the application "Halvik", so every write
// is a read-modify-write under a lock file with an atomic replace of the file, and every read reads
// the file again: one process sees another's writes at once and no write is lost.
//
// A file that cannot be read or is not a valid settings file reads as empty (readers get their
// defaults); a write to it raises VbError 75 and leaves the file as it is.
#include "platform/vb/variant.h"
#include <QList>
#include <QString>
#include <utility>

namespace vb {

constexpr int SettingsAccessError = 75;   // "Path/File access error"

// The stored text, or the default converted to text (an empty text when none is given).
QString GetSetting(const QString &app, const QString &section, const QString &key, const Variant &def = Variant());

// Stores the value as text (Booleans as "True"/"False", numbers as CStr writes them); Null raises 94.
void SaveSetting(const QString &app, const QString &section, const QString &key, const Variant &value);

// Several values stored in one write of the file: all of them, or none when the write fails
// (a program killed in the middle never leaves half of them).
struct SettingValue {
    QString section, key, value;
};
void SaveSettings(const QString &app, const QList<SettingValue> &values);

// Removes a whole section, or one key of it. Removing what does not exist does nothing and returns
// false (the registry raises error 5 there; no caller wants that). True when something was removed.
bool DeleteSetting(const QString &app, const QString &section);
bool DeleteSetting(const QString &app, const QString &section, const QString &key);

// The keys of a section with their values, in the order they were first written; empty when the
// section does not exist.
QList<std::pair<QString, QString>> GetAllSettings(const QString &app, const QString &section);

// The file that holds the application's settings: the existing one (whatever the case of its
// name) or the one the first write will create. Every write leaves it readable by its owner only
// (it holds the password hashes).
QString SettingsFilePath(const QString &app);

// Makes an existing settings file readable by its owner only (one written by an earlier version
// may be readable by others).
void RestrictSettingsFile(const QString &app);

// Why the application's settings file cannot be used ("line 3: line without '='", "it is a
// folder", ...), or an empty text when it can; a missing file can (it reads as empty).
QString SettingsFileProblem(const QString &app);

} // namespace vb
