#pragma once
// Reading a settings file once and keeping it until it changes on disk (internal to
// platform/registry).
//
// A file read is kept with its stamp: device, inode, size, modification and status-change times.
// A later read that finds the same stamp uses what was kept, without reading the file, once the
// stamp is safe to trust: a write within the file system's time granularity of the reading
// could leave every part of the stamp as it was (the same size, the same inode reused by an
// atomic replace). Until then (for a moment after each write) a read compares the file's bytes
// with those kept, which costs a read of the file but no parsing of it.
#include "platform/registry/inifile.h"
#include <QString>
#include <memory>

namespace vb::ini {

// The settings of the file at `path` as it is now (Missing when there is no file, Unreadable
// when it cannot be read, with the reason in problem).
std::shared_ptr<const Parsed> ReadSettingsFile(const QString &path);
// The same of one section only: the file is checked whole, only that section is decoded (and
// kept, with the file, until the file changes).
std::shared_ptr<const Parsed> ReadSettingsSection(const QString &path, const QString &section);

// What this process has just written to `path` (an atomic replace, under the lock): kept for the
// next reads, which still compare bytes until the stamp is safe to trust.
void RememberWritten(const QString &path, const QByteArray &bytes, const Settings &settings);

// Tests: file times as a file system that keeps them to `nanoseconds` gives them (FAT: two
// seconds), so that writes close together leave the same stamp. 0 or 1: as the disk gives them.
void SetTimeGranularityForTests(qint64 nanoseconds);

} // namespace vb::ini
