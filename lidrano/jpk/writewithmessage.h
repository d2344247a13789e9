#pragma once
// Writing a JPK file from a window or a menu command: under the busy cursor, with a failure
// shown to the user, never reported as a file written.
#include <QString>
#include <functional>
#include <optional>

namespace lidrano::jpk {

// Runs `write` (which returns the path of the file written) and returns the path; nothing when
// it failed, after the message `heading` + the reason of a JpkError, or the error box for any
// other error.
std::optional<QString> WriteWithMessage(const std::function<QString()> &write, const QString &heading);

// Whether a file may be written to `path`: yes when there is none; when there is one (a file of
// the same period and filing written the same day), the user is asked whether to replace it.
bool MayReplace(const QString &path);

} // namespace lidrano::jpk
